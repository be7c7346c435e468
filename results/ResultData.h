#pragma once
// Reading result files: the text blocks that Validate All and Benchmark All
// append, and the JSON files of an unattended run with --json.  A reader
// never gives up on a file at the first fault: it notes the fault with the
// file and line and goes on with what it can still read.
#include "ResultComparisons.h"
#include "ResultFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

enum class TBlockKind { Validation, Benchmark };

// Where a run comes from, beyond what its block's texts and the machine's
// fingerprint (TResultBlock) say: which build of the tool ran, the facts
// of the machine that changed its fingerprint, whether sibling threads ran,
// and the code of each candidate, so that a figure that moved with the
// machine is never taken for a change of the code.  Empty for a block of a
// text file; no part of the block's identity in the store (BlockDigest).
struct TRunProvenance {
    QString ToolVersion;   // "1.3.1.55"
    QString ToolBuild;     // the first 16 hexadecimal digits of the program file's SHA-256
    QString Kernel;
    QString Microcode;
    QString Smt;           // "on", "off", "not supported", or empty where unknown
    QMap<QString, QString> CodeSha256;   // candidate name -> SHA-256 of its code, where known

    bool IsEmpty() const { return *this == TRunProvenance{}; }
    friend bool operator==(const TRunProvenance &, const TRunProvenance &) = default;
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
    // The machine's fingerprint (its facts: processor, microcode, memory,
    // kernel), where a JSON file's tarvesk_machine or the run's record
    // (--store) gives it.
    QString Fingerprint;
    QList<TResultEntry> Entries;  // in the order of the file
    // Read once per block, where the block is read (FillRunFacts for a
    // block read from its texts): the run's time, none when the date text
    // holds none, and the machine it ran on, by which every reader groups
    // and filters.
    std::optional<QDateTime> RunTime = {};
    QString MachineName = {};
    // False for a block cut short (no closing empty line before the next
    // header or the end of the file): shown, never stored.
    bool Complete = true;
    TRunProvenance Provenance = {};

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
    // The comparisons of --compare JSON files, which hold no block.
    QList<TStoredComparison> Comparisons;
};

// Takes a file's content as it is read, so that a caller keeps only what it
// needs: whole blocks, a table's cells, or nothing but a count.  A reader
// calls BeginBlock with a block's header fields (its Entries empty),
// AddEntry for each of the block's candidate lines in the order of the
// file, and EndBlock when the block is complete or cut short; Problem comes
// in between, in the order of the lines.
class TResultReceiver {
public:
    virtual ~TResultReceiver() = default;
    virtual void BeginBlock(const TResultBlock &Header) = 0;
    virtual void AddEntry(const TResultEntry &Entry) = 0;
    virtual void EndBlock() = 0;
    virtual void Problem(const TReadProblem &Problem) = 0;
    // Comes just before EndBlock for a block cut short.
    virtual void BlockCutShort() {}
    // A comparison file's comparison; only readers that show comparisons
    // take it.
    virtual void Comparison(const TStoredComparison &) {}
};

// A receiver that looks at a block only once it is whole.  The block's
// entries take no more room than they need.
class TBlockReceiver : public TResultReceiver {
public:
    void BeginBlock(const TResultBlock &Header) override;
    void AddEntry(const TResultEntry &Entry) override;
    void EndBlock() override;
    void BlockCutShort() override;

protected:
    virtual void Block(TResultBlock &&Block) = 0;

private:
    TResultBlock Current;
};

// Keeps every block and problem.
class TResultCollector : public TBlockReceiver {
public:
    TReadResult Result;
    void Problem(const TReadProblem &Problem) override;
    void Comparison(const TStoredComparison &Comparison) override;

protected:
    void Block(TResultBlock &&Block) override;
};

// The limits of what a reader takes in.  A text file is read line by line
// and may be of any size; a line longer than TextLineLimit (ResultFormat.h)
// is a fault and skipped.  A JSON file is read whole (the JSON parser needs all of it), so
// a larger one than JsonFileLimit is refused.  Of a file's faults the first
// ProblemLimit are reported one by one, the rest as one count.
inline constexpr qint64 JsonFileLimit = qint64(128) << 20;
inline constexpr int ProblemLimit = 1000;

// Reads one file, as JSON when its first character other than white space
// is "{", otherwise as text blocks.  Only a regular file is read: a FIFO, a
// device or a folder is refused at once, without waiting for a writer.
void ReadResultFile(const QString &FileName, TResultReceiver &Receiver);
void ReadResultBytes(const QByteArray &Bytes, const QString &FileName, TResultReceiver &Receiver);
// The same, keeping every block and problem.
TReadResult ReadResultFile(const QString &FileName);
TReadResult ReadResultBytes(const QByteArray &Bytes, const QString &FileName);
// Hands blocks already read to Receiver as a reader would.
void SendBlocks(const QList<TResultBlock> &Blocks, TResultReceiver &Receiver);

// A header or report line as text: UTF-8 where the bytes are UTF-8, else
// Latin-1, so that no byte is lost or turned into a replacement character.
QString DecodeLine(QByteArrayView Bytes);
