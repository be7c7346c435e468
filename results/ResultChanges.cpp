/*
 * Turns a history of measured series into a list of significant level changes and a text report.
 * Data runs one way: each series is fitted on its own, the fits' change points are joined with
 * machine names, dates and mark texts, and the sorted list is then written out line by line with a
 * closing tally. The fits point into the history they were made from, so that history must stay
 * alive and unaltered while they are in use. The significance limit acts during fitting, whereas
 * the percentage threshold only labels changes and removes none.
 */
#include "ResultChanges.h"

#include <algorithm>
#include <cmath>

namespace {

// The sign is chosen before rounding, so 0.04 gives "+0.0", while an exact 0 gives "0.0".
QString Signed(double Percent)
{
    return (Percent > 0 ? QStringLiteral("+") : QString()) + QString::number(Percent, 'f', 1);
}

// The texts of the machine's marks that split the series at Index.
QString MarkText(const THistorySeries &Series, const QList<TMachineMark> &Marks, qsizetype Index)
{
    QStringList Texts;
    // Asks for the breaks of one mark at a time, because the combined indexes do not tell which
    // mark gave them; several marks may share Index, and their texts are joined.
    for (const TMachineMark &Mark : Marks)
        if (BreaksOf(Series, {Mark}).contains(Index))
            Texts.append(Mark.Text);
    return Texts.join(QStringLiteral("; "));
}

} // namespace

QList<TFittedSeries> FitHistory(const TResultHistory &History, const TChangeSettings &Settings)
{
    QList<TFittedSeries> Fits;
    Fits.reserve(History.Series.size());
    for (const THistorySeries &Series : History.Series) {
        const auto Machine = History.Machines.find(Series.Machine);
        TFittedSeries Fitted;
        Fitted.Series = &Series;
        // A series whose machine has no entry is fitted without breaks.
        if (Machine != History.Machines.end())
            Fitted.Breaks = BreaksOf(Series, Machine->second.Marks);
        QList<double> Figures;
        Figures.reserve(Series.Points.size());
        for (const THistoryPoint &Point : Series.Points)
            Figures.append(Point.Figure);
        TChangePointSettings Fitting;
        Fitting.PValue = Settings.PValue;
        // The rounding step belongs to the series, so it is set anew for each one, unlike the
        // common p-value limit.
        Fitting.Resolution = Series.Resolution;
        Fitted.Fit = FitChangePoints(Figures, Fitted.Breaks, Fitting);
        Fits.append(std::move(Fitted));
    }
    return Fits;
}

QList<TRunChange> FindRunChanges(const TResultHistory &History, const QList<TFittedSeries> &Fits,
    const TChangeSettings &Settings)
{
    QList<TRunChange> Changes;
    for (const TFittedSeries &Fitted : Fits) {
        const THistorySeries &Series = *Fitted.Series;
        for (const TChangePoint &Point : Fitted.Fit.Changes) {
            TRunChange Change;
            Change.Machine = Series.Machine;
            Change.Implementation = Series.Name;
            Change.FigureName = Series.FigureName;
            Change.IsRatio = Series.IsRatio;
            // Index - 1 is valid because a fit reports changes only at the starts of segments
            // after the first, so Index is at least 1.
            Change.DateBefore = Series.Points[Point.Index - 1].Date;
            Change.DateAfter = Series.Points[Point.Index].Date;
            Change.Change = Point;
            // The lookup with at() finds its entry: AtBreak needs a known break, and FitHistory
            // takes breaks only from a machine it found.
            if (Point.AtBreak)
                Change.Mark = MarkText(Series, History.Machines.at(Series.Machine).Marks, Point.Index);
            // Strictly greater: a change of exactly the threshold, up or down, counts as within
            // it.
            Change.BeyondThreshold = std::abs(Point.Percent()) > Settings.ThresholdPercent;
            Changes.append(std::move(Change));
        }
    }
    // Most significant first. P-values can tie at 0, where the size of t decides: t = -60 comes
    // before t = 40. Full ties keep the history's order.
    std::stable_sort(Changes.begin(), Changes.end(), [](const TRunChange &A, const TRunChange &B) {
        if (A.Change.PValue != B.Change.PValue)
            return A.Change.PValue < B.Change.PValue;
        return std::abs(A.Change.TValue) > std::abs(B.Change.TValue);
    });
    return Changes;
}

QList<TRunChange> FindRunChanges(const TResultHistory &History, const TChangeSettings &Settings)
{
    return FindRunChanges(History, FitHistory(History, Settings), Settings);
}

QString PValueText(double PValue)
{
    return PValue < 1e-15 ? QStringLiteral("< 1e-15") : QString::number(PValue, 'g', 2);
}

QString PValuePhrase(double PValue)
{
    // The small case is spelled out here, since prefixing PValueText would give "p = < 1e-15".
    return PValue < 1e-15 ? QStringLiteral("p < 1e-15") : QStringLiteral("p = ") + PValueText(PValue);
}

QString RunChangesReport(const QList<TRunChange> &Changes, const TChangeSettings &Settings, qsizetype Series)
{
    const QString Criteria = QStringLiteral("p-value below %1").arg(Settings.PValue);
    if (Changes.isEmpty())
        return QStringLiteral("No change in %1 series (%2).\n").arg(Series).arg(Criteria);
    QString Text;
    qsizetype Code = 0, Machine = 0;
    for (const TRunChange &Change : Changes) {
        const TChangePoint &Point = Change.Change;
        // each text goes in by one arg(): a later one would fill in a "%1"
        // that a machine's name holds
        Text += QStringLiteral("%1: %2 %3 %4 -> %5 (%6 %, %7 % interval %8 to %9 %, %10), %11, "
                               "from %12 to %13")
                    .arg(Change.Machine, Change.Implementation,
                        Change.IsRatio ? Change.FigureName : Change.FigureName + QStringLiteral(" figure"),
                        SeriesValueText(Point.Before, Change.IsRatio), SeriesValueText(Point.After, Change.IsRatio),
                        Signed(Point.Percent()), QString::number(ChangeConfidence * 100, 'f', 0),
                        Signed(Point.LowPercent()), Signed(Point.HighPercent()),
                        Point.Ratio > 1 ? QStringLiteral("slower") : QStringLiteral("faster"),
                        PValuePhrase(Point.PValue), Change.DateBefore, Change.DateAfter);
        // Zero confirmations can also mean that later runs exist but none lies nearer the new
        // level.
        Text += Point.Confirmations == 0 ? QStringLiteral("; not yet confirmed by a later run")
                                         : Point.Confirmations == 1
                ? QStringLiteral("; confirmed by 1 later run")
                : QStringLiteral("; confirmed by %1 later runs").arg(Point.Confirmations);
        // The mark is tested before the threshold, so a change at a break counts as the machine's
        // whatever its size.
        if (Point.AtBreak) {
            ++Machine;
            Text += QStringLiteral("; the machine's change: ") + Change.Mark;
        } else if (!Change.BeyondThreshold) {
            Text += QStringLiteral("; within the threshold of %1 %").arg(Settings.ThresholdPercent);
        } else {
            ++Code;
        }
        Text += QLatin1Char('\n');
    }
    // Changes within the threshold are what remains: of 5 changes with 2 of the code and 1 at a
    // mark, 2 are left.
    Text += QStringLiteral("%1 of %2 series: %3 of the code beyond the threshold of %4 %, %5 at a mark of "
                           "its machine, %6 within the threshold (%7).\n")
                .arg(Changes.size() == 1 ? QStringLiteral("1 change") : QStringLiteral("%1 changes").arg(Changes.size()))
                .arg(Series)
                .arg(Code)
                .arg(Settings.ThresholdPercent)
                .arg(Machine)
                .arg(Changes.size() - Code - Machine)
                .arg(Criteria);
    return Text;
}
