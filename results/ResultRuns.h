#pragma once
// Blocks seen as runs of a machine: which machine ran them, when, and which
// of them a reader asked for.  The store, the page and the change report
// all group and order by these, so that a table from the store and one
// from the files agree.
#include "ResultData.h"

#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <optional>

// The machine a block was run on: its processor description without the
// measured clock (which differs from run to run by a few tenths of a MHz),
// else the processor tag, else the file name.
QString MachineOf(const TResultBlock &Block);

// The moment a header's date text gives, read as the result files write
// it: ISO 8601 (JSON, with its offset turned into UTC), or the short date
// of the user's locale and the long time ("21.03.24 14:05:09",
// "3/21/24 2:05:09 PM").  A day-month order that cannot be told from the
// numbers is read day first, as the C locale writes it.  Empty when the
// text holds no date.
std::optional<QDateTime> ParseRunTime(const QString &Text);

// The blocks in the order of their run times, blocks without a date first
// (nobody asks for them as the latest run); equal times keep their order.
QList<TResultBlock> InRunOrder(QList<TResultBlock> Blocks);

// An implementation's name: a candidate's name without its copy letter
// ("Tarvesk_WEV_PAS" for "Tarvesk_WEV_PAS_b"); a name without one is its
// own implementation.
QString ImplementationOf(const QString &CandidateName);

// Whether the block's machine, processor description or tag holds Text,
// in any case; an empty Text holds for every block.
bool IsOfMachine(const TResultBlock &Block, const QString &Text);

struct TBlockFilter {
    QString Machine;                     // a part of the machine or tag, any case
    std::optional<QRegularExpression> Candidate;  // matches a part of the name
    std::optional<QDateTime> Since;      // runs at or after it
    int Last = 0;                        // the latest N runs, 0 for all

    bool IsEmpty() const { return Machine.isEmpty() && !Candidate && !Since && Last == 0; }
};

// The blocks the filter lets through, in their given order.  A candidate
// filter keeps only the matching entries and drops blocks left with none.
QList<TResultBlock> FilterBlocks(const QList<TResultBlock> &Blocks, const TBlockFilter &Filter);
