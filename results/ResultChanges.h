#pragma once
// Changes of the figures over a machine's runs, found with confidence: per
// series (a machine, a figure, an implementation) the change points of
// ChangePoints.h, each with the levels before and after, the relative
// change with its interval and its p-value, whether later runs confirmed
// it, and whether it lies at a mark of its machine (then it is the
// machine's change, not the code's).
#include "ChangePoints.h"
#include "ResultHistory.h"

#include <QList>
#include <QString>

// The smallest change, in per cent, that changes --fail counts.
inline constexpr double DefaultChangeThreshold = 0.5;

struct TChangeSettings {
    double PValue = DefaultChangePValue;
    double ThresholdPercent = DefaultChangeThreshold;
};

// A series with its fit and the breaks its machine's marks made.
struct TFittedSeries {
    const THistorySeries *Series = nullptr;
    QList<qsizetype> Breaks;
    TSeriesFit Fit;
};

struct TRunChange {
    QString Machine;
    QString Implementation;
    QString FigureName;                // runtime or floor, or a comparison's "ratio to NAME"
    bool IsRatio = false;              // of a comparison's ratio
    QString DateBefore, DateAfter;     // the last run at the old level and the first at the new
    TChangePoint Change;
    QString Mark;                      // at a mark: what changed on the machine
    bool BeyondThreshold = false;

    // What changes --fail counts: a change of the code larger than the
    // threshold (every change here is significant).
    bool Fails() const { return !Change.AtBreak && BeyondThreshold; }
};

// Every series of History fitted, in History's order.
QList<TFittedSeries> FitHistory(const TResultHistory &History, const TChangeSettings &Settings);

// The changes of the fitted series, the most significant first.
QList<TRunChange> FindRunChanges(const TResultHistory &History, const QList<TFittedSeries> &Fits,
    const TChangeSettings &Settings);
QList<TRunChange> FindRunChanges(const TResultHistory &History, const TChangeSettings &Settings = {});

// A p-value as the report and the page write it: "0.0012", "< 1e-15";
// and with its name, "p = 0.0012", "p < 1e-15".
QString PValueText(double PValue);
QString PValuePhrase(double PValue);

// One line per change and a line that counts them, or a line saying there
// is none.
QString RunChangesReport(const QList<TRunChange> &Changes, const TChangeSettings &Settings, qsizetype Series);
