#pragma once
// The results page: one HTML file that holds everything it shows (its
// style and its charts as inline SVG; no script, nothing from the network),
// so that it can be mailed, published as it is, or opened from a share.
// Per machine and figure: the table and the chart of the latest benchmark
// run, how much each implementation's figure depends on where its copy
// stands in memory, the history of each implementation's best figure; and
// the machine's validation outcomes; then every comparison.
#include "Fallible.h"
#include "ResultComparisons.h"
#include "ResultData.h"

#include <QList>
#include <QString>

// An implementation's figures across its copies in one run.
struct TPlacementSpread {
    QString Implementation;
    QStringList Copies;      // "Tarvesk_WEV_PAS_a 400", in order of the figures
    double Smallest = 0, Largest = 0;

    // largest over smallest, minus one, in per cent
    double Percent() const { return Smallest > 0 ? (Largest / Smallest - 1) * 100 : 0; }
};

// For every implementation with two copies or more that have figures, by
// their best figures; the most sensitive first.
QList<TPlacementSpread> PlacementSensitivity(const TResultBlock &Block);

// Text for HTML content and attribute values alike.
QString HtmlEscaped(const QString &Text);

// The page; the comparisons in a section of their own after the machines.
QString ResultPage(const QList<TResultBlock> &Blocks, const QList<TStoredComparison> &Comparisons = {});

// Writes the page atomically; empty on success, else the reason.
TFallible<void> WriteResultPage(const QList<TResultBlock> &Blocks, const QString &FileName,
                                const QList<TStoredComparison> &Comparisons = {});

// The page's section of comparisons: one table per comparison, newest
// first, each row with its interval drawn around 1 on the comparison's
// scale.  Empty without comparisons.
QString ComparisonsSection(const QList<TStoredComparison> &Comparisons);
