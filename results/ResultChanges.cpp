#include "ResultChanges.h"

#include "ResultRuns.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

// One implementation in one run.
struct TPoint {
    QString Date;
    double Best = 0;
    double Spread = 0;   // largest minus smallest figure of its copies and repeats
};

double Threshold(const TPoint &A, const TPoint &B)
{
    return std::max({A.Spread, B.Spread, 1.0});
}

} // namespace

QList<TRunChange> FindRunChanges(const QList<TResultBlock> &Blocks)
{
    using TSeriesKey = std::tuple<QString, QString, QString>;   // machine, figure, implementation
    std::map<TSeriesKey, QList<TPoint>> Series;
    for (const TResultBlock &Block : InRunOrder(Blocks)) {
        if (Block.Kind != TBlockKind::Benchmark)
            continue;
        QHash<QString, std::pair<double, double>> Range;   // implementation: smallest, largest
        QStringList Order;
        for (const TResultEntry &Entry : Block.Entries) {
            if (Entry.Outcome != TResultEntry::Figure)
                continue;
            const QString Implementation = ImplementationOf(Entry.Name);
            auto Found = Range.find(Implementation);
            if (Found == Range.end()) {
                Range.insert(Implementation, {Entry.Value, Entry.Value});
                Order.append(Implementation);
            } else {
                Found->first = std::min(Found->first, Entry.Value);
                Found->second = std::max(Found->second, Entry.Value);
            }
        }
        const QString &Machine = Block.MachineName;
        for (const QString &Implementation : Order) {
            const auto [Smallest, Largest] = Range.value(Implementation);
            Series[{Machine, Block.FigureName, Implementation}].append(
                {Block.Date, Smallest, Largest - Smallest});
        }
    }

    QList<TRunChange> Changes;
    for (const auto &[Key, Points] : Series) {
        for (qsizetype I = 0; I + 2 < Points.size(); ++I) {
            const TPoint &A = Points[I], &B = Points[I + 1], &C = Points[I + 2];
            const double Step = B.Best - A.Best, Held = C.Best - A.Best;
            if (std::abs(Step) <= Threshold(A, B) || std::abs(Held) <= Threshold(A, C)
                || (Step > 0) != (Held > 0))
                continue;
            // the way back from a run out of line is no change
            if (I > 0 && std::abs(A.Best - Points[I - 1].Best) > Threshold(Points[I - 1], A))
                continue;
            const auto &[Machine, Figure, Implementation] = Key;
            Changes.append({Machine, Implementation, Figure, A.Date, B.Date, C.Date, A.Best, B.Best,
                C.Best, std::max({A.Spread, B.Spread, C.Spread})});
        }
    }
    return Changes;
}

QString RunChangesReport(const QList<TRunChange> &Changes)
{
    if (Changes.isEmpty())
        return QStringLiteral("No change beyond the spread of the runs.\n");
    QString Text;
    // each text goes in by one arg(): a later one would fill in a "%1"
    // that a machine's name holds
    for (const TRunChange &Change : Changes)
        Text += QStringLiteral("%1: %2 %3 figure %4 -> %5 (%6%7 %, %8)")
                    .arg(Change.Machine, Change.Implementation, Change.FigureName,
                        QString::number(Change.Before, 'f', 0), QString::number(Change.After, 'f', 0),
                        Change.Percent() > 0 ? QStringLiteral("+") : QString(),
                        QString::number(Change.Percent(), 'f', 1),
                        Change.After > Change.Before ? QStringLiteral("slower") : QStringLiteral("faster"))
            + QStringLiteral(" from %1 to %2, again %3 on %4; the runs' spread is at most %5\n")
                  .arg(Change.DateBefore, Change.DateAfter, QString::number(Change.Next, 'f', 0),
                      Change.DateNext, QString::number(Change.Spread, 'f', 0));
    return Text;
}
