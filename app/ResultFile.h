#pragma once
// Result file blocks: the two header lines that describe a Validate All or
// Benchmark All run and the machine, and the appending of a whole block
// (header lines, report lines, empty line) to a result file.
#include <QString>
#include <QStringList>

// The first header line of a block, one per command.  Filled with the date,
// the time, the program's file name without its folder, the program version
// and the compiler settings.
extern const char ValidationHeaderFormat[];
extern const char BenchmarkHeaderFormat[];
// The second header line: OS description, processor description and
// instruction-set text.
extern const char MachineHeaderFormat[];

// Fills the "%s" of Format in order with the arguments.  The arguments are
// inserted as they stand: a "%s" inside one of them is not filled again.
QString ResultHeaderLine1(const QString &Format, const QString &Date, const QString &Time,
    const QString &ProgramFileName, const QString &Version, const QString &Settings);
QString ResultHeaderLine2(const QString &Os, const QString &Cpu, const QString &InstructionSet);

// The current date in the user's short date format and the current time in
// the user's long time format; each reads the clock once.
QString ShortDateText();
QString LongTimeText();

// Appends BlockLines to the file FileName (a path, relative to the current
// folder unless absolute), each line ended by CR LF and encoded as UTF-8.
// What the file held is kept byte for byte; a last line without a line
// break is ended by CR LF first so that it stays a line of its own.
//
// The file is replaced atomically (a temporary file in the same folder,
// flushed to disk, renamed over the old file; the old file's permissions
// are kept), under an exclusive lock on the containing folder, so that two
// programs appending at once lose neither block and a crash never leaves a
// truncated file.
//
// Raises TarveskError naming the file and the system's reason when the file
// cannot be read or written, e.g. Cannot create file "X". Permission denied;
// the file is then left exactly as it was and no temporary file remains.
void AppendResultFileBlock(const QString &FileName, const QStringList &BlockLines);
