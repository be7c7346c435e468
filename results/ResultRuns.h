#pragma once
// Blocks seen as runs of a machine: which machine ran them, when, and which
// of them a reader asked for.  The store, the page and the change report
// all group and order by these, so that a table from the store and one
// from the files agree.
#include "ResultData.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <memory>
#include <optional>

// The machine a block was run on, as its texts tell it: its processor
// description without the measured clock (which differs from run to run by
// a few tenths of a MHz, and is written with the decimal separator of the
// writer's locale), else the processor tag, else the file name.
QString MachineOf(const TResultBlock &Block);

// What a reader does once for each block it reads from texts: the run time
// from the date text (ParseRunTime) and the machine (MachineOf).
void FillRunFacts(TResultBlock &Block);

// The moment a header's date text gives, read as the result files write
// it: ISO 8601 (JSON, with its offset turned into UTC), or the short date
// of the user's locale and the long time ("21.03.24 14:05:09",
// "3/21/24 2:05:09 PM").  A day-month order that cannot be told from the
// numbers is read day first, as the C locale writes it.  Empty when the
// text holds no date.
std::optional<QDateTime> ParseRunTime(const QString &Text);

// The blocks in the order of their run times (RunTime), blocks without a date first
// (nobody asks for them as the latest run); equal times keep their order.
QList<TResultBlock> InRunOrder(QList<TResultBlock> Blocks);

// An implementation's name: a candidate's name without its copy letter
// ("Tarvesk_WEV_PAS" for "Tarvesk_WEV_PAS_b"); a name without one is its
// own implementation.
QString ImplementationOf(const QString &CandidateName);

// Whether the block's machine (MachineName), processor description or tag holds Text,
// in any case; an empty Text holds for every block.
bool IsOfMachine(const TResultBlock &Block, const QString &Text);

// The --candidate pattern.  The regular expression library gives up on a
// match that outgrows its stack or its step limit (a very long name and a
// pattern that backtracks over it); such a name counts as not matching,
// and it is counted, so that the program can say so.  Each distinct name is
// matched once.
class TCandidatePattern {
public:
    TCandidatePattern(const QRegularExpression &Expression);

    // Whether the pattern matches a part of Name.
    bool Matches(const QString &Name) const;
    const QRegularExpression &Expression() const { return Pattern; }
    // The names the library gave up on, and the length of the longest.
    int Failures() const { return Failed; }
    qsizetype LongestFailure() const { return Longest; }

private:
    QRegularExpression Pattern;
    mutable QHash<QString, bool> Known;
    mutable int Failed = 0;
    mutable qsizetype Longest = 0;
};

struct TBlockFilter {
    QString Machine;                     // a part of the machine or tag, any case
    std::optional<TCandidatePattern> Candidate;  // matches a part of the name
    std::optional<QDateTime> Since;      // runs at or after it
    int Last = 0;                        // the latest N runs, 0 for all

    bool IsEmpty() const { return Machine.isEmpty() && !Candidate && !Since && Last == 0; }
};

// The blocks the filter lets through, in their given order.  A candidate
// filter keeps only the matching entries and drops blocks left with none.
QList<TResultBlock> FilterBlocks(const QList<TResultBlock> &Blocks, const TBlockFilter &Filter);

// FilterBlocks as the blocks are read: passes on to Next what Filter lets
// through.  Without Last it holds nothing; with Last it holds the latest
// Last blocks so far and passes them on in Finish, in the order they came.
// Problems go straight on.
class TFilterReceiver : public TResultReceiver {
public:
    TFilterReceiver(const TBlockFilter &Filter, TResultReceiver &Next);
    ~TFilterReceiver() override;

    void BeginBlock(const TResultBlock &Header) override;
    void AddEntry(const TResultEntry &Entry) override;
    void EndBlock() override;
    void Problem(const TReadProblem &Problem) override;
    void Comparison(const TStoredComparison &Comparison) override;
    // After the last file.
    void Finish();

private:
    struct TPrivate;
    std::unique_ptr<TPrivate> D;
};
