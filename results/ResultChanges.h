#pragma once
// Changes of a machine's figures from one run to the next that stand out
// of the noise: the runs themselves show how far an implementation's
// figures scatter (its copies and repeated lines in one run), and a change
// counts only when it is larger than that and holds in the run after.
#include "ResultData.h"

#include <QList>
#include <QString>

struct TRunChange {
    QString Machine;
    QString Implementation;
    QString FigureName;                  // runtime or floor
    QString DateBefore, DateAfter, DateNext;
    double Before = 0, After = 0, Next = 0;  // the implementation's best figures
    double Spread = 0;                   // the largest spread of the runs compared

    double Percent() const { return Before > 0 ? (After / Before - 1) * 100 : 0; }
};

// Per machine, figure and implementation, over the benchmark runs in run
// order: a change from run i to run i + 1 is one when the best figures
// differ by more than the larger spread of the two runs (and by more than
// one unit, the figures' resolution), run i + 2 differs from run i the
// same way by more than their spread, and run i itself is in line with run
// i - 1 where there is one.  A single run out of line is noise, and so is
// the way back from it.
QList<TRunChange> FindRunChanges(const QList<TResultBlock> &Blocks);

// One line per change, or a line saying there is none.
QString RunChangesReport(const QList<TRunChange> &Changes);
