#pragma once
// The results page: one HTML file that holds everything it shows (its
// style, its charts as inline SVG and one small script of its own that the
// page's policy names by its hash; nothing from the network), so that it
// can be mailed, published as it is, or opened from a share.  It shows the
// changes found, the most significant first; the latest run of every
// machine side by side; per implementation and figure a trend over time
// with a line per machine, its noise band and its change points; and per
// machine the table and the chart of its latest benchmark run, how much
// each implementation's figure depends on where its copy stands in
// memory, its marks and its validation outcomes; then every comparison
// with its intervals drawn.  A box filters all of it by name.
#include "Fallible.h"
#include "ResultChanges.h"
#include "ResultComparisons.h"
#include "ResultData.h"
#include "ResultHistory.h"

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

// The page's one script (the filter by name), and the policy's source for
// it: 'sha256-...' of its text.
QString PageScript();
QString PageScriptSource();

QString ResultPage(const TResultHistory &History, const TChangeSettings &Settings = {});
QString ResultPage(const QList<TResultBlock> &Blocks, const QList<TStoredComparison> &Comparisons = {});

// Writes the page atomically.
TFallible<void> WriteResultPage(const TResultHistory &History, const TChangeSettings &Settings,
    const QString &FileName);
TFallible<void> WriteResultPage(const QList<TResultBlock> &Blocks, const QString &FileName);

// The page's section of comparisons: one table per comparison, newest
// first, each row with its interval drawn around 1 on the comparison's
// scale.  Empty without comparisons.
QString ComparisonsSection(const QList<TStoredComparison> &Comparisons);
