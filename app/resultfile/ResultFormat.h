#pragma once
// The result files' format, in one place for the program that writes them
// and for tarvesk-results that reads them: the names of the files (made from
// the processor tag, and the tag and the floor mark read back out of a
// name), the two header lines of a block with the patterns that recognise
// them, and the strict reading of a candidate's line.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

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

// The longest line a reader of a result file takes as a line; a longer one
// is a fault, and never a header.
inline constexpr qsizetype TextLineLimit = 1 << 20;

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

// The header lines read back, exactly as the patterns
//   ^\[(.*)\] Running "(.*)" (validation|benchmark) version (.*) with compiler settings: "(.*)"\.$
//   ^OS: "(.*)"\. CPU :"(.*) / ([^/]*)"\.$
// would take them apart (each (.*) as long as the rest allows, from the
// left; the processor description may hold " / " itself, the
// instruction-set text after the last one never does), but in one pass:
// a line read from a file may be of any length and make any pattern
// backtrack.  Line is one line without its line end.
struct TRunHeader {
    QString Date;            // date and time, as the writer's locale gave them
    QString ProgramFileName;
    bool Validation = false; // else benchmark
    QString Version;
    QString Settings;        // the compiler settings
};
struct TMachineHeader {
    QString Os;
    QString Processor;
    QString InstructionSet;
};
std::optional<TRunHeader> ReadRunHeader(QStringView Line);
std::optional<TMachineHeader> ReadMachineHeader(QStringView Line);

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
    // known), the SHA-256 of a loaded routine's code bytes as hex, the
    // error of a failure listed in tarvesk_failures, and whether the
    // outcome is its worker's word alone (the run's record tells it too;
    // the store keeps it as it goes in, and its reading gives it not back).
    int Placement = -1;
    QString CodeSha256{};
    QString Error{};
    bool SelfReported = false;
    // The copy's layout facts as compact JSON (tarvesk_layout,
    // LayoutRecord.h), empty when not known; and how far its slowest
    // repetition lies above its fastest, in per cent (-1 when not known).
    QString Layout{};
    double RepetitionSpread = -1;

    friend bool operator==(const TResultEntry &, const TResultEntry &) = default;
};

// The largest figure a line may carry: the writer's figures are 32-bit
// integers, so a longer number is a damaged line, not a measurement.
inline constexpr qint64 LargestFigure = 2147483647;

// What a strict reading made of a line.
enum class TEntryReading { Entry, NotAnEntry, FigureOutOfRange };

// A report line's parts, for a reader that makes the name's text itself.
struct TEntryParts {
    qsizetype NameLength = 0;   // the name is the line's first NameLength units
    char Alignment = 0;         // '0'..'9', 'A'..'F'
    TResultEntry::TOutcome Outcome = TResultEntry::Failed;
    qint32 Figure = 0;          // when Outcome is Figure
};

// A report line read strictly, as a file's reader must: name TAB digit TAB
// Passed|Failed|figure, or name TAB digit TAB Failed TAB 9999 for a
// benchmark that failed; the name is not empty and holds no TAB, the digit
// is 0-9 or A-F, the figure is decimal digits of at most LargestFigure.
// The bytes and the text forms read the same grammar.
TEntryReading SplitResultEntry(QByteArrayView Line, TEntryParts &Parts);
TEntryReading SplitResultEntry(QStringView Line, TEntryParts &Parts);
// The same, into an entry; false for any other text (the report's own
// ParseReportLine takes any line apart, as the report's commands do).
bool ReadResultEntry(const QString &Line, TResultEntry &Entry);
