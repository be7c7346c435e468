#pragma once
// The result files' format, in one place for the program that writes them
// and for tarvesk-results that reads them: the names of the files (made from
// the processor tag, and the tag and the floor mark read back out of a
// name), the two header lines of a block with the patterns that recognise
// them, and the strict reading of a candidate's line.
#include <QRegularExpression>
#include <QString>

// ---------------------------------------------------------------------------
// File names.  The names are bare, so the files lie in the current folder.

struct TResultFileNames {
    QString Validation, Benchmark, Results;
    // Benchmark All's file under floor timing: the two kinds of figure
    // never share a file.
    QString BenchmarkFloor;
};

// The target name alone for a specific processor, else target, vendor,
// family and model.
QString MakeProcessorTag();
TResultFileNames MakeResultFileNames(const QString &ProcessorTag);

// The processor tag of a result file name ("Tarvesk_1.3.1_Benchmark_<tag>.txt",
// with or without a folder), empty for any other name.
QString ProcessorTagOfFileName(const QString &FileName);
// Whether FileName names a benchmark result file of floor figures.
bool IsFloorResultFile(const QString &FileName);

// ---------------------------------------------------------------------------
// Header lines.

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

// The header lines read back.  RunHeaderPattern's captures: 1 date and
// time, 2 program file name, 3 "validation" or "benchmark", 4 version,
// 5 compiler settings.  MachineHeaderPattern's: 1 OS, 2 processor, 3
// instruction set (the processor description may hold " / " itself; the
// instruction-set text after the last one never does).
const QRegularExpression &RunHeaderPattern();
const QRegularExpression &MachineHeaderPattern();

// ---------------------------------------------------------------------------
// Candidate lines.

// One candidate's line of a block.
struct TResultEntry {
    // Figure and FailedRun come from benchmarks, Passed and Failed from
    // validations.
    enum TOutcome { Figure, FailedRun, Passed, Failed };
    QString Name;
    QString Alignment;   // the alignment digit
    TOutcome Outcome = Failed;

    bool IsBenchmark() const { return Outcome == Figure || Outcome == FailedRun; }
    double Value = 0;    // the figure, when Outcome is Figure
    // What only a JSON file tells: the entry address modulo 64 (-1 when not
    // known), the SHA-256 of a loaded routine's code bytes as hex, and the
    // error of a failure listed in tarvesk_failures.
    int Placement = -1;
    QString CodeSha256{};
    QString Error{};

    friend bool operator==(const TResultEntry &, const TResultEntry &) = default;
};

// A report line read strictly, as a file's reader must: name TAB digit TAB
// Passed|Failed|figure, or name TAB digit TAB Failed TAB 9999 for a
// benchmark that failed.  false for any other text (the report's own
// ParseReportLine takes any line apart, as the report's commands do).
bool ReadResultEntry(const QString &Line, TResultEntry &Entry);
