/*
 * Draws random series from a shape, and reduces a results file to one figure per implementation;
 * callers put such a figure into a shape to get a realistic level.
 */
#include "SyntheticHistories.h"

#include "ResultData.h"
#include "ResultRuns.h"

#include <QHash>

#include <cmath>

QList<double> SyntheticHistory(const THistoryShape &Shape, std::mt19937 &Random)
{
    std::normal_distribution<double> Noise(0, Shape.Noise);
    QList<double> Figures;
    Figures.reserve(Shape.Runs);
    for (qsizetype Run = 0; Run < Shape.Runs; ++Run) {
        // With Figure 400 and Step 0.01 the level is 404 from run StepAt on; a negative StepAt
        // keeps it at 400.
        const double Level = Shape.StepAt >= 0 && Run >= Shape.StepAt ? Shape.Figure * (1 + Shape.Step) : Shape.Figure;
        // The floor of 1 keeps a small figure from rounding to zero.
        Figures.append(std::max(1.0, std::round(Level * std::exp(Noise(Random)))));
    }
    return Figures;
}

QString RealBlockFile()
{
    return QStringLiteral(STORE_FIXTURES "/Tarvesk_1.3.1_Benchmark_Real.txt");
}

QList<double> RealFigures()
{
    QList<double> Figures;
    // Maps to positions in Figures, so that first-seen order survives when a later copy lowers a
    // figure.
    QHash<QString, qsizetype> IndexOf;
    for (const TResultBlock &Block : ReadResultFile(RealBlockFile()).Blocks)
        for (const TResultEntry &Entry : Block.Entries) {
            if (Entry.Outcome != TResultEntry::Figure)
                continue;
            const QString Implementation = ImplementationOf(Entry.Name);
            const auto Found = IndexOf.constFind(Implementation);
            if (Found == IndexOf.cend()) {
                IndexOf.insert(Implementation, Figures.size());
                Figures.append(Entry.Value);
            } else {
                Figures[*Found] = std::min(Figures[*Found], Entry.Value);
            }
        }
    return Figures;
}
