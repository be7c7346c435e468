#pragma once
// The layout facts beside the figures of a run (tarvesk_layout of its JSON
// file): for each implementation whose copies differ by more than their own
// spread, the facts that differ between its fastest and its slowest copy.
// Facts, not causes: they are shown beside the figures, never as the
// reason for them.
#include "ResultData.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TLayoutContrast {
    QString Implementation;
    TResultEntry Fastest, Slowest;   // the copies' best figures
    double Percent = 0;              // the slowest over the fastest, minus one
    // The larger of the two copies' repetition spreads, in per cent; 0 when
    // neither is known.
    double OwnSpread = 0;
    QStringList Differences;         // LayoutDifferences
};

// Whether any entry of Block carries layout facts.
bool HasLayouts(const TResultBlock &Block);

// Over the best figure of each copy with layout facts: every implementation
// with two such copies whose slowest lies more than OwnSpread above its
// fastest, the largest difference first.
QList<TLayoutContrast> LayoutContrasts(const TResultBlock &Block);

// "Tarvesk_Example_Asm: copy c 575 over copy a 350, +64.3 % (repetitions
// within 1.2 %)"
QString LayoutContrastHeading(const TLayoutContrast &Contrast);

// The differences, or the one line that says none of the facts differs.
QStringList LayoutContrastLines(const TLayoutContrast &Contrast);
