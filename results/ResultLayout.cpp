/*
 * Compares the copies of each implementation within one run: the best figures that carry layout
 * facts are grouped by name stem, and the slowest copy of a group is set against its fastest.
 * HasLayouts answers beforehand whether there are facts at all; LayoutContrasts then yields the
 * contrasts, and the heading and line functions turn one of them into text.
 */
#include "ResultLayout.h"

#include "LayoutRecord.h"
#include "ReportLines.h"
#include "ResultTable.h"

#include <algorithm>

namespace {

struct TCopy {
    TResultEntry Entry;
    TLayoutFacts Facts;
};

// figures are whole numbers of units of 2 ms
QString FigureText(double Value)
{
    return QString::number(Value, 'f', 0);
}

} // namespace

// Asks the raw entries, so it can be true where LayoutContrasts still comes back empty, as with a
// single copy.
bool HasLayouts(const TResultBlock &Block)
{
    return std::any_of(Block.Entries.cbegin(), Block.Entries.cend(),
                       [](const TResultEntry &Entry) { return !Entry.Layout.isEmpty(); });
}

QList<TLayoutContrast> LayoutContrasts(const TResultBlock &Block)
{
    QStringList Stems;
    QList<QList<TCopy>> Implementations;
    for (const TResultEntry &Entry : BestFigures(Block)) {
        // A name without a copy suffix has no counterpart to compare, and a fastest figure of 0
        // would be a divisor below.
        if (CopySuffixOf(Entry.Name).isEmpty() || Entry.Value <= 0)
            continue;
        std::optional<TLayoutFacts> Facts = LayoutFromJsonText(Entry.Layout);
        if (!Facts)
            continue;
        Facts->Placement = Entry.Placement;
        const QString Stem = NameStem(Entry.Name);
        qsizetype Index = Stems.indexOf(Stem);
        if (Index < 0) {
            Index = Stems.size();
            Stems.append(Stem);
            Implementations.append(QList<TCopy>());
        }
        Implementations[Index].append({Entry, *Facts});
    }
    QList<TLayoutContrast> Contrasts;
    for (qsizetype Index = 0; Index < Implementations.size(); ++Index) {
        const QList<TCopy> &Copies = Implementations[Index];
        if (Copies.size() < 2)
            continue;
        const auto ByFigure = [](const TCopy &A, const TCopy &B) { return A.Entry.Value < B.Entry.Value; };
        // Equal figures give the first copy both times; Percent is then 0 and the test below drops
        // the group.
        const int Fastest = int(std::min_element(Copies.begin(), Copies.end(), ByFigure) - Copies.begin());
        const int Slowest = int(std::max_element(Copies.begin(), Copies.end(), ByFigure) - Copies.begin());
        TLayoutContrast Contrast;
        Contrast.Implementation = Stems[Index];
        Contrast.Fastest = Copies[Fastest].Entry;
        Contrast.Slowest = Copies[Slowest].Entry;
        // A slowest of 575 over a fastest of 350 is 1.643, so 64.3 %.
        Contrast.Percent = (Contrast.Slowest.Value / Contrast.Fastest.Value - 1) * 100;
        // The 0.0 keeps a negative spread from lowering the bar.
        Contrast.OwnSpread = std::max({0.0, Contrast.Fastest.RepetitionSpread, Contrast.Slowest.RepetitionSpread});
        if (!(Contrast.Percent > Contrast.OwnSpread))
            continue;
        QList<TCopyLayout> Layouts;
        for (const TCopy &Copy : Copies)
            Layouts.append({CopySuffixOf(Copy.Entry.Name), Copy.Facts});
        // Slowest and Fastest index Layouts too, which therefore has to keep the order of Copies.
        Contrast.Differences = LayoutDifferences(Layouts, Slowest, Fastest);
        Contrasts.append(Contrast);
    }
    // Stable, so equal percentages stay in the order in which their implementations first came up.
    std::stable_sort(Contrasts.begin(), Contrasts.end(),
                     [](const TLayoutContrast &A, const TLayoutContrast &B) { return A.Percent > B.Percent; });
    return Contrasts;
}

QString LayoutContrastHeading(const TLayoutContrast &Contrast)
{
    return QStringLiteral("%1: copy %2 %3 over copy %4 %5, +%6 % (repetitions within %7 %)")
        .arg(Contrast.Implementation, CopySuffixOf(Contrast.Slowest.Name), FigureText(Contrast.Slowest.Value),
             CopySuffixOf(Contrast.Fastest.Name), FigureText(Contrast.Fastest.Value),
             QString::number(Contrast.Percent, 'f', 1), QString::number(Contrast.OwnSpread, 'f', 1));
}

QStringList LayoutContrastLines(const TLayoutContrast &Contrast)
{
    if (Contrast.Differences.isEmpty())
        return {QStringLiteral("no layout fact differs between copy %1 and copy %2")
                    .arg(CopySuffixOf(Contrast.Slowest.Name), CopySuffixOf(Contrast.Fastest.Name))};
    return Contrast.Differences;
}
