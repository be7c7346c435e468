#pragma once
// Change points of one series of figures: the runs of one implementation on
// one machine, oldest first.  A pure function of the figures, so that the
// change report, the page and the synthetic histories of the tests all see
// the same.
//
// The method is of the E-Divisive family as Hunter uses it: the split of a
// stretch of runs is where the energy distance between the runs before and
// the runs after is largest (E-Divisive means, alpha = 1), and whether it is
// a change is decided by Student's t-test of the two sides' mean logarithm,
// with the p-value corrected for the split having been chosen among all the
// places it could be (Sidak over those places).  The stretches are split
// again until no split is significant, and then every change is tested once
// more between its neighbours, dropping the weakest until all hold.
//
// The noise is each series' own: the scatter of its runs about their level
// (pooled over the two sides of a change), never a figure fixed for all.
// Each run's figure is already the best of the implementation's copies and
// repeated lines, as the tool's figure is the best of its repetitions.
#include <QList>

// The default significance: a series of noise alone shows a change with
// at most this probability.  The synthetic histories chose it
// (bench/changes/bench_change_points, 1000 series each, from real figures
// with 0.3 % noise): at 0.01, 0.3 % of A/A series of 60 runs and none of
// 500 runs report a change, and a step of 1 % is found in 98 % of series
// five runs after it (95 % after four); at 0.001 no A/A series reports one
// but only 94 % of the steps are found after five runs; at 0.05 the A/A
// share is 1.9 %, too close to the 2 % that the tests allow.  Hunter's
// plain t-test, without the correction for the choice of the split, shows
// 2 to 3.5 % at 0.001 and 12 to 22 % at 0.01.
inline constexpr double DefaultChangePValue = 0.01;
// The interval given with each change.
inline constexpr double ChangeConfidence = 0.95;

struct TChangePointSettings {
    double PValue = DefaultChangePValue;
    // The figures are whole numbers of this step (1 for runtime and floor
    // figures), so that a series with hardly any noise cannot make a
    // change out of its rounding; 0 for figures that are not rounded (the
    // ratios of comparisons).
    double Resolution = 1;
};

// A stretch of runs at one level: [From, To).
struct TSeriesSegment {
    qsizetype From = 0, To = 0;
    double Level = 0;   // the geometric mean of its figures
};

struct TChangePoint {
    qsizetype Index = 0;          // the first run at the new level
    qsizetype From = 0, To = 0;   // the runs compared: [From, Index) and [Index, To)
    double Before = 0, After = 0; // the two levels (geometric means)
    // After / Before, with its ChangeConfidence interval
    double Ratio = 1, Low = 1, High = 1;
    double PValue = 1;
    double TValue = 0;            // Student's t of the change, for ordering
    bool AtBreak = false;         // at a known break of the series (a machine's mark)
    int Confirmations = 0;        // runs after the first that lie nearer the new level

    double Percent() const { return (Ratio - 1) * 100; }
    double LowPercent() const { return (Low - 1) * 100; }
    double HighPercent() const { return (High - 1) * 100; }
};

struct TSeriesFit {
    QList<TSeriesSegment> Segments;   // every run in one, in order
    QList<TChangePoint> Changes;      // in order of Index
    // The series' noise: the standard deviation of its logarithms about
    // their segments' levels (about the relative noise: 0.003 is 0.3 %);
    // 0 when the series has too few runs to tell.
    double Noise = 0;
};

// Fits the series.  Figures are positive, oldest first.  Breaks are the
// indexes of the first runs after known changes of the machine: the
// series is always split there, a change across a break is reported with
// AtBreak set (when significant), and changes of the code are looked for
// between the breaks.  A change needs two runs on either side, except
// that the latest run alone may be a change (not yet confirmed).
TSeriesFit FitChangePoints(const QList<double> &Figures, const QList<qsizetype> &Breaks = {},
    const TChangePointSettings &Settings = {});

// Student's t distribution: the probability of |T| >= t, and the t that
// |T| exceeds with probability Probability (two-sided).
double StudentTwoSided(double T, double DegreesOfFreedom);
double StudentTwoSidedQuantile(double Probability, double DegreesOfFreedom);

// The E-Divisive statistic of every split of X: element k is that of the
// split before X[k] (k = 1 .. size - 1; element 0 is 0).  O(n log n).
QList<double> EnergySplitStatistics(const QList<double> &X);
