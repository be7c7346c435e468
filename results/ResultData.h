#pragma once
// Reading result files: the text blocks that Validate All and Benchmark All
// append, and the JSON files of an unattended run with --json.  A reader
// never gives up on a file at the first fault: it notes the fault with the
// file and line and goes on with what it can still read.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

enum class TBlockKind { Validation, Benchmark };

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

struct TResultBlock {
    QString FileName;
    int Index = 0;        // 1-based within its file
    int Line = 0;         // the line its header (or the JSON object) begins on
    TBlockKind Kind = TBlockKind::Benchmark;
    QString Date;         // as the header gives it: date and time
    QString Processor;    // the processor description
    QString ProcessorTag; // the tag of the result file names
    QString Os;
    QString FigureName = QStringLiteral("runtime");  // runtime or floor
    QList<TResultEntry> Entries;  // in the order of the file

    // The processor description, else the tag, else the file name.
    QString Machine() const;
};

struct TReadProblem {
    QString FileName;
    int Line = 0;         // 0 when the fault is the file as a whole
    QString Message;

    // "FILE:LINE: message", or "FILE: message" without a line.
    QString Text() const;
};

struct TReadResult {
    QList<TResultBlock> Blocks;
    QList<TReadProblem> Problems;
};

// Reads one file, as JSON when its first character other than white space
// is "{", otherwise as text blocks.
TReadResult ReadResultFile(const QString &FileName);
TReadResult ReadResultBytes(const QByteArray &Bytes, const QString &FileName);

// A report line read strictly, as a file's reader must: name TAB digit TAB
// Passed|Failed|figure, or name TAB digit TAB Failed TAB 9999 for a
// benchmark that failed.  false for any other text (the window's own
// ParseReportLine takes any line apart, as the report's commands do).
bool ReadResultEntry(const QString &Line, TResultEntry &Entry);

// A header or report line as text: UTF-8 where the bytes are UTF-8, else
// Latin-1, so that no byte is lost or turned into a replacement character.
QString DecodeLine(const QByteArray &Bytes);

// The processor tag of a result file name ("Tarvesk_1.3.1_Benchmark_<tag>.txt"),
// empty for any other name.
QString ProcessorTagOfFileName(const QString &FileName);
// Whether FileName names a benchmark result file of floor figures.
bool IsFloorResultFile(const QString &FileName);
