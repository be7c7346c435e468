/*
 * Turns a history of runs into one HTML page that needs nothing beside it: style, script and SVG
 * charts are all written inline. ResultPage fits the series once, finds the changes from those
 * fits, and hands both to part builders that each return a finished piece of HTML, joined in page
 * order. Text from the results is escaped at the moment it enters the markup, by Cell, Text,
 * SvgOpen or a direct HtmlEscaped, so the builders pass plain text around. Rows and figures that
 * carry a data-name attribute are what the page's filter script hides and shows. WriteResultPage
 * puts the result into a file.
 */
#include "ResultPage.h"

#include "ResultChart.h"
#include "ResultLayout.h"
#include "ResultRuns.h"
#include "ResultTable.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace {

// The class names here are the ones the builders below write out, such as num, failed, pair and
// facts. The rule for hidden elements is marked important so that no other display rule can bring
// back what the filter script hides.
const char Style[] =
    "body{font-family:sans-serif;margin:24px;color:#222;max-width:1300px}"
    "h1{font-size:22px}h2{font-size:19px;border-bottom:1px solid #bbb;padding-bottom:4px;margin-top:40px}"
    "h3{font-size:16px;margin-top:28px}h4{font-size:14px;margin-bottom:4px}"
    "table{border-collapse:collapse;font-size:13px;margin:6px 0}"
    "th,td{border:1px solid #ccc;padding:2px 8px;text-align:left;vertical-align:top}"
    "th{background:#f2f2f2}td.num{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}"
    "td.failed{color:#b00020;font-weight:bold}p.facts{font-size:13px;line-height:1.5}"
    ".pair{display:flex;flex-wrap:wrap;gap:24px;align-items:flex-start}"
    "svg{background:#fff}svg text{font-family:sans-serif;font-size:11px;fill:#222}"
    "svg text.title{font-size:13px;font-weight:bold}figure{margin:16px 0}[hidden]{display:none!important}"
    "p.filter input{font-size:14px;padding:3px 6px;width:320px}";

// Fixed notation with a point as decimal sign whatever the locale, which SVG coordinates need;
// large values never turn into exponents. With no decimals given the value is rounded to a whole
// number.
QString Number(double Value, int Decimals = 0)
{
    return QString::number(Value, 'f', Decimals);
}

// A round step for about Ticks intervals over Range: 1, 2 or 5 times a
// power of ten, at least Least.
double NiceStep(double Range, int Ticks, double Least = 1)
{
    // Zero, negative and NaN ranges end here, before the logarithm, and give 1 whatever Least is.
    if (!(Range > 0))
        return 1;
    // For a range of 575 and 5 ticks the raw step is 115, its magnitude 100 and the normalised
    // value 1.15; that rounds up to 2, so the step is 200. Rounding up means that the range never
    // takes more than the wished number of steps.
    const double Raw = Range / Ticks;
    const double Magnitude = std::pow(10.0, std::floor(std::log10(Raw)));
    const double Normal = Raw / Magnitude;
    const double Step = Normal <= 1 ? 1 : Normal <= 2 ? 2 : Normal <= 5 ? 5 : 10;
    return std::max(Least, Step * Magnitude);
}

// Twenty colours, after which they start again: index 20 looks like index 0. The index must not be
// negative.
QString LineColor(int Index)
{
    static const char *Colors[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b",
        "#e377c2", "#7f7f7f", "#bcbd22", "#17becf", "#393b79", "#637939", "#8c6d31", "#843c39",
        "#7b4173", "#3182bd", "#e6550d", "#31a354", "#756bb1", "#636363"};
    constexpr int Count = int(sizeof Colors / sizeof *Colors);
    return QLatin1String(Colors[Index % Count]);
}

// Takes plain text and escapes it here, so a caller that escaped it as well would show the
// entities themselves. Y is the baseline of the text, not its top, hence the small offsets that
// callers add to centre a label on a line or a bar.
QString Text(double X, double Y, const QString &Content, const char *Anchor = "start",
    const char *Class = nullptr)
{
    // All values go into one arg() call, so a percent sign followed by a digit inside Content is
    // not taken for a placeholder.
    return QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"%3\"%4>%5</text>")
        .arg(Number(X, 1), Number(Y, 1), QLatin1String(Anchor),
            Class ? QStringLiteral(" class=\"%1\"").arg(QLatin1String(Class)) : QString(),
            HtmlEscaped(Content));
}

// Leaves the element open; the chart that calls it appends the closing tag. The label serves both
// as the accessible name and as the tool tip of the whole drawing, and it is filled in last so
// that no later arg() can replace anything within it.
QString SvgOpen(int Width, int Height, const QString &Label)
{
    return QStringLiteral("<svg width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" role=\"img\" "
                          "aria-label=\"%3\"><title>%3</title>")
        .arg(Width)
        .arg(Height)
        .arg(HtmlEscaped(Label));
}

// The bar chart of one run, drawn as the program's chart draws it: one
// group per implementation, fastest on top, its copies in their colours.
QString BarChart(const TResultBlock &Block)
{
    TChartData Data = ChartDataOfBlock(Block);
    // the section names the machine already
    Data.Title = QStringLiteral("%1 figures, %2").arg(Block.FigureName, Block.Date);
    // Only slots that some group uses get a row, so a run with two copies does not leave room for
    // all the others. From here on Row counts within Slots, while Slots[Row] is the slot that
    // figures, names and colours are looked up by.
    QList<int> Slots;
    for (int Slot = 0; Slot < ChartSlots; ++Slot)
        if (Data.UsesSlot(Slot))
            Slots.append(Slot);
    constexpr int Width = 760, Left = 210, Right = 30, Top = 30, Bar = 8, Gap = 10;
    // Each group is as high as all used slots, with or without a figure: four slots make 4 * 8 +
    // 10 = 42 pixels.
    const int GroupHeight = int(Slots.size()) * Bar + Gap;
    // At least one group high, so that a run without groups still gets a frame.
    const int PlotHeight = std::max(GroupHeight, int(Data.Groups.size()) * GroupHeight);
    // the legend: as many copies to a row as the width holds
    constexpr int LegendStep = 60;
    // 550 pixels at 60 each hold 9 entries. The next line rounds the rows up: 12 slots give (12 +
    // 8) / 9 = 2 rows.
    const int LegendPerRow = (Width - Left) / LegendStep;
    const int LegendRows = (int(Slots.size()) + LegendPerRow - 1) / LegendPerRow;
    // The 52 pixels below the plot take the tick labels at 14 and the axis title at 32, then the
    // legend rows of 14 each follow; one row is reserved even when no slot is used.
    const int Height = Top + PlotHeight + 52 + 14 * std::max(LegendRows, 1);
    double Largest = 0;
    for (const TChartGroup &Group : Data.Groups)
        for (const std::optional<double> &Figure : Group.Figures)
            if (Figure)
                Largest = std::max(Largest, *Figure);
    // The axis starts at 0 and ends at the first multiple of the step that reaches the largest
    // figure. For 575 the step is 200 and the end 600, so that bar is 575 / 600 * 520 = 498.3
    // pixels long. With no figure at all both are 1, which keeps X from dividing by zero.
    const double Step = NiceStep(Largest, 5);
    const double AxisMax = std::max(Step, std::ceil(Largest / Step) * Step);
    auto X = [&](double Value) { return Left + Value / AxisMax * (Width - Left - Right); };

    QString Svg = SvgOpen(Width, Height, Data.Title);
    Svg += Text(Left, 18, Data.Title, "start", "title");
    for (double Tick = 0; Tick <= AxisMax + Step / 2; Tick += Step) {
        Svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" stroke=\"#ddd\"/>")
                   .arg(Number(X(Tick), 1))
                   .arg(Top)
                   .arg(Top + PlotHeight);
        Svg += Text(X(Tick), Top + PlotHeight + 14, Number(Tick), "middle");
    }
    for (qsizetype Index = 0; Index < Data.Groups.size(); ++Index) {
        const TChartGroup &Group = Data.Groups[Index];
        const double GroupTop = Top + Index * GroupHeight + Gap / 2.0;
        Svg += Text(Left - 6, GroupTop + Slots.size() * Bar / 2.0 + 4, Group.Name, "end");
        for (qsizetype Row = 0; Row < Slots.size(); ++Row) {
            // A copy without a figure leaves its row blank instead of moving the others up, so a
            // copy has the same place in every group.
            const std::optional<double> &Figure = Group.Figures[Slots[Row]];
            if (!Figure)
                continue;
            // Slots below ChartCopies stand for copies and get the slot's name as a suffix; a slot
            // from there on stands for the implementation's plain name.
            const QString Name = Slots[Row] < ChartCopies
                ? Group.Name + QLatin1Char('_') + SlotName(Slots[Row]) : Group.Name;
            // The figure's own position is only the bar's end; the tool tip gives the name and the
            // number. The name is filled in by the last arg() call, after which nothing more is
            // replaced.
            Svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\">"
                                  "<title>%6: %7</title></rect>")
                       .arg(Left)
                       .arg(Number(GroupTop + Row * Bar, 1), Number(X(*Figure) - Left, 1))
                       .arg(Bar - 1)
                       .arg(CopyColor(Slots[Row]).name(), HtmlEscaped(Name), Number(*Figure));
        }
    }
    Svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" stroke=\"#444\"/>")
               .arg(Left)
               .arg(Top)
               .arg(Top + PlotHeight);
    Svg += Text((Left + Width - Right) / 2.0, Top + PlotHeight + 32, Data.AxisTitle, "middle");
    for (qsizetype Index = 0; Index < Slots.size(); ++Index) {
        const double LegendX = Left + double(Index % LegendPerRow) * LegendStep;
        // Rows are placed upward from the bottom edge: with two rows the first stands 14 pixels
        // above the second, and the last is always 20 pixels above the edge.
        const int LegendY = Height - 20 - 14 * (LegendRows - 1 - int(Index / LegendPerRow));
        Svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"10\" height=\"10\" fill=\"%3\"/>")
                   .arg(Number(LegendX, 1))
                   .arg(LegendY)
                   .arg(CopyColor(Slots[Index]).name());
        Svg += Text(LegendX + 14, LegendY + 9, SlotName(Slots[Index]));
    }
    return Svg + QStringLiteral("</svg>");
}

// One machine's line in a trend: its series, its fit and its colour.
struct TTrendLine {
    // Points into the list of fits without owning it; that list has to outlive the line and must
    // not be changed meanwhile.
    const TFittedSeries *Fitted = nullptr;
    QString Color;
};

// A run time on the time axis: the day, and the time of day too when the
// axis spans less than two days.
QString AxisDate(qint64 Time, qint64 Span)
{
    // UTC, so the same history gives the same labels wherever the page is made. A span of 30 hours
    // shows the time of day, one of 48 hours only the day.
    return QDateTime::fromSecsSinceEpoch(Time, Qt::UTC)
        .toString(Span < 2 * 86400 ? QStringLiteral("yyyy-MM-dd HH:mm") : QStringLiteral("yyyy-MM-dd"));
}

// The trend of one implementation's figure: a line per machine over time
// (over the runs, oldest left, when a run has no date), each segment of
// the fit as a band of twice the series' noise about its level, the
// changes circled (grey at a mark of the machine), the marks as dashed
// lines.  A line of more runs than the plot has pixels is drawn by the
// mean of the runs that fall on one pixel, so that the page stays small
// for any number of runs.
QString TrendChart(const QString &Label, const QList<TTrendLine> &Lines, const TResultHistory &History)
{
    // One undated run in any line switches the whole chart to run numbers, because all lines share
    // one x axis. First and Last are used only while ByTime holds, and then every point has
    // contributed to them, so their extreme starting values never reach the drawing.
    bool ByTime = true;
    qint64 First = std::numeric_limits<qint64>::max(), Last = std::numeric_limits<qint64>::min();
    qsizetype Longest = 0;
    double Low = std::numeric_limits<double>::infinity(), High = -Low;
    for (const TTrendLine &Line : Lines) {
        const THistorySeries &Series = *Line.Fitted->Series;
        Longest = std::max(Longest, Series.Points.size());
        for (const THistoryPoint &Point : Series.Points) {
            ByTime = ByTime && Point.Time.has_value();
            if (Point.Time)
                First = std::min(First, *Point.Time), Last = std::max(Last, *Point.Time);
            Low = std::min(Low, Point.Figure), High = std::max(High, Point.Figure);
        }
        // The noise is applied as an exponent, so the band is a factor rather than a distance:
        // noise 0.01 gives exp(0.02) = 1.0202, and the band runs from the level divided by that to
        // the level times that. The bands count for the value range too, or they would stick out
        // of the plot.
        const double Band = std::exp(2 * Line.Fitted->Fit.Noise);
        for (const TSeriesSegment &Segment : Line.Fitted->Fit.Segments)
            Low = std::min(Low, Segment.Level / Band), High = std::max(High, Segment.Level * Band);
    }
    // Also covers an empty list of lines, which the call of front() below could not take.
    if (Longest == 0)
        return QString();
    // a chart holds series of one kind: figures, whole numbers, or ratios
    const bool Ratios = Lines.front().Fitted->Series->IsRatio;
    // Ratios lie close together and need steps below 1, down to 0.0001; whole figures never get a
    // step below 1. Ratios over a range of 0.08 give a raw step of 0.016, which becomes 0.02.
    const double Step = NiceStep(High - Low, 5, Ratios ? 0.0001 : 1);
    // Just as many decimals as the step needs: 0.02 has a negated logarithm of 1.7, so 2 decimals.
    // The subtracted 1e-9 stops a rounding error from turning an exact 1 into 2 for a step of 0.1.
    const int TickDecimals = Ratios ? std::max(0, int(std::ceil(-std::log10(Step) - 1e-9))) : 0;
    // Unlike the bar chart, the axis does not start at 0 but at the multiple of the step just
    // below the lowest value, so that small changes remain visible.
    const double Bottom = std::floor(Low / Step) * Step;
    // If every value is 350 and the noise is 0, floor and ceiling both give 350; the axis is then
    // widened by one step to 351, since Y divides by the difference.
    double Ceiling = std::ceil(High / Step) * Step;
    if (Ceiling <= Bottom)
        Ceiling = Bottom + Step;

    constexpr int Width = 820, Left = 56, Right = 280, Top = 30, PlotHeight = 200, LegendLine = 14;
    // The legend stands to the right of the plot, a line for each series, and stretches the
    // drawing once it is longer than the plot: 16 lines fit into the 276 pixels, the 17th makes it
    // 278.
    const int Height = std::max(Top + PlotHeight + 46, Top + int(Lines.size()) * LegendLine + 10);
    const int PlotWidth = Width - Left - Right;
    // Gives the x position of a run for bands, line and circles alike, which keeps them aligned.
    // Without dates the runs are spread by the longest series, so a shorter one ends before the
    // right edge: of 11 runs, number 5 lies at 56 + 5 * 484 / 10 = 298. A single time or a single
    // run goes to the middle, where the division would otherwise be by zero.
    auto XOf = [&](const THistorySeries &Series, qsizetype Index) {
        if (ByTime)
            return Last == First ? Left + PlotWidth / 2.0
                                 : Left + double(*Series.Points[Index].Time - First) * PlotWidth / double(Last - First);
        return Longest == 1 ? Left + PlotWidth / 2.0 : Left + double(Index) * PlotWidth / double(Longest - 1);
    };
    // SVG counts y downward, so the value's share of the height is taken off the bottom edge.
    auto Y = [&](double Value) { return Top + PlotHeight - (Value - Bottom) / (Ceiling - Bottom) * PlotHeight; };

    QString Svg = SvgOpen(Width, Height, Label);
    Svg += Text(Left, 18, Label, "start", "title");
    // The step is added up repeatedly, and fractional steps gather rounding errors; the extra half
    // step makes sure that the topmost tick is still drawn, without letting in another one.
    for (double Tick = Bottom; Tick <= Ceiling + Step / 2; Tick += Step) {
        Svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#ddd\"/>")
                   .arg(Left)
                   .arg(Number(Y(Tick), 1))
                   .arg(Left + PlotWidth);
        Svg += Text(Left - 6, Y(Tick) + 4, Number(Tick, TickDecimals), "end");
    }
    // A chart whose runs all share one time gets a single date label, as the second would repeat
    // it.
    if (ByTime) {
        Svg += Text(Left, Top + PlotHeight + 16, AxisDate(First, Last - First), "start");
        if (Last != First)
            Svg += Text(Left + PlotWidth, Top + PlotHeight + 16, AxisDate(Last, Last - First), "end");
        Svg += Text(Left + PlotWidth / 2.0, Top + PlotHeight + 34, QStringLiteral("run date"), "middle");
    } else {
        Svg += Text(Left + PlotWidth / 2.0, Top + PlotHeight + 34,
            QStringLiteral("runs, oldest left (some have no date)"), "middle");
    }

    // SVG paints later elements over earlier ones, so each series goes from back to front: marks,
    // bands, line, points and then the circles of its changes.
    for (qsizetype Index = 0; Index < Lines.size(); ++Index) {
        const TTrendLine &Line = Lines[Index];
        const THistorySeries &Series = *Line.Fitted->Series;
        const TSeriesFit &Fit = Line.Fitted->Fit;
        const double Band = std::exp(2 * Fit.Noise);
        // a machine known only by its comparisons has no marks
        const auto Machine = History.Machines.find(Series.Machine);
        // Marks have a time but no run number, so they can only be placed on a time axis. Those
        // outside the charted time are skipped, as they would land beside the plot.
        if (ByTime && Machine != History.Machines.end())
            for (const TMachineMark &Mark : Machine->second.Marks) {
                if (Mark.Time < First || Mark.Time > Last)
                    continue;
                const double X = Last == First ? Left + PlotWidth / 2.0
                                               : Left + double(Mark.Time - First) * PlotWidth / double(Last - First);
                Svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" stroke=\"%4\" "
                                      "stroke-dasharray=\"4 3\"><title>%5</title></line>")
                           .arg(Number(X, 1))
                           .arg(Top)
                           .arg(Top + PlotHeight)
                           .arg(Line.Color, HtmlEscaped(Series.Machine + QStringLiteral(", ") + Mark.Date
                                   + QStringLiteral(": ") + Mark.Text));
            }
        for (const TSeriesSegment &Segment : Fit.Segments) {
            // Segment.To is one past the segment's last run, hence the - 1. A segment of runs 0 to
            // 9 has From 0 and To 10.
            const double From = XOf(Series, Segment.From), To = XOf(Series, Segment.To - 1);
            // The rectangle starts at the band's upper value, which has the smaller y. A segment
            // of one run would have no width and a series without noise no height, so at least 2
            // and 1 pixels are drawn.
            Svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" fill-opacity=\"0.15\">"
                                  "<title>%6</title></rect>")
                       .arg(Number(From, 1), Number(Y(Segment.Level * Band), 1), Number(std::max(To - From, 2.0), 1),
                           Number(std::max(Y(Segment.Level / Band) - Y(Segment.Level * Band), 1.0), 1), Line.Color,
                           HtmlEscaped(QStringLiteral("%1: level %2, noise band %3 % (twice the noise)")
                                           .arg(Series.Machine,
                                               Ratios ? SeriesValueText(Segment.Level, true) : Number(Segment.Level, 1),
                                               QString::number((Band - 1) * 100, 'f', 1))));
        }
        // the line, a point per pixel at most
        QStringList Points;
        // Runs are gathered while they round to the same pixel, and Flush writes their mean as one
        // point. Runs at 100.2, 100.4 and 101.1 make two points: the mean of the first two at 100
        // and the third at 101. This relies on the points being in run order, so that runs of one
        // pixel follow each other. The start value -1 lies left of the plot, so the first run
        // flushes an empty sum, which adds nothing.
        double Pixel = -1, Sum = 0;
        int Count = 0;
        auto Flush = [&] {
            if (Count > 0)
                Points.append(Number(Pixel, 1) + QLatin1Char(',') + Number(Y(Sum / Count), 1));
            Sum = 0, Count = 0;
        };
        for (qsizetype Run = 0; Run < Series.Points.size(); ++Run) {
            const double X = std::round(XOf(Series, Run));
            if (X != Pixel)
                Flush();
            Pixel = X;
            Sum += Series.Points[Run].Figure;
            ++Count;
        }
        // The loop flushes only when the pixel changes, so the last group is still pending here;
        // without this call the line would lack its end.
        Flush();
        Svg += QStringLiteral("<polyline fill=\"none\" stroke=\"%1\" stroke-width=\"1.5\" points=\"%2\">"
                              "<title>%3</title></polyline>")
                   .arg(Line.Color, Points.join(QLatin1Char(' ')), HtmlEscaped(Series.Machine));
        // Dots with a tool tip for each run only up to 60 runs; beyond that they would cover the
        // line and swell the page. They show the run's own figure, not the mean of its pixel.
        if (Series.Points.size() <= 60)
            for (qsizetype Run = 0; Run < Series.Points.size(); ++Run)
                Svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"2.5\" fill=\"%3\"><title>%4</title></circle>")
                           .arg(Number(XOf(Series, Run), 1), Number(Y(Series.Points[Run].Figure), 1), Line.Color,
                               HtmlEscaped(QStringLiteral("%1, %2: %3")
                                               .arg(Series.Machine, Series.Points[Run].Date,
                                                   SeriesValueText(Series.Points[Run].Figure, Ratios))));
        // The circle sits at the level after the change, not at the figure of that one run, so it
        // can lie a little off the line.
        for (const TChangePoint &Change : Fit.Changes)
            Svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"6\" fill=\"none\" stroke=\"%3\" stroke-width=\"2.5\">"
                                  "<title>%4</title></circle>")
                       .arg(Number(XOf(Series, Change.Index), 1), Number(Y(Change.After), 1),
                           Change.AtBreak ? QStringLiteral("#888") : Line.Color,
                           HtmlEscaped(QStringLiteral("%1, %2: %3 -> %4 (%5 %, %6)%7")
                                           .arg(Series.Machine, Series.Points[Change.Index].Date,
                                               Number(Change.Before), Number(Change.After),
                                               QString::number(Change.Percent(), 'f', 1), PValuePhrase(Change.PValue),
                                               Change.AtBreak ? QStringLiteral(", at a mark of the machine") : QString())));
        // One legend row per series, in the order of Lines, beside the plot and in the same colour
        // as the line.
        const double LegendY = Top + Index * LegendLine;
        Svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"%4\" stroke-width=\"3\"/>")
                   .arg(Width - Right + 12)
                   .arg(Number(LegendY + 6, 1))
                   .arg(Width - Right + 28)
                   .arg(Line.Color);
        // the legend's room: the whole name stands in the line's tool tip
        const QString Name = Series.Machine.size() > 24 ? Series.Machine.left(23) + QChar(0x2026) : Series.Machine;
        Svg += Text(Width - Right + 32, LegendY + 10,
            QStringLiteral("%1, noise %2 %").arg(Name, QString::number(Fit.Noise * 100, 'f', 1)));
    }
    // Drawn last so that the bands which begin at the left edge do not cover the axis.
    Svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" stroke=\"#444\"/>")
               .arg(Left)
               .arg(Top)
               .arg(Top + PlotHeight);
    return Svg + QStringLiteral("</svg>");
}
// Takes plain text, which it escapes; markup handed in would appear as text. The class is written
// as it is, so it must be one of the fixed names from Style.
QString Cell(const QString &Content, const char *Class = nullptr)
{
    return Class ? QStringLiteral("<td class=\"%1\">%2</td>").arg(QLatin1String(Class), HtmlEscaped(Content))
                 : QStringLiteral("<td>%1</td>").arg(HtmlEscaped(Content));
}

QString LatestTable(const TResultBlock &Block)
{
    // The same block is tabulated twice, once as figures and once as relative values. The loop
    // below reads both by the same row number, so it depends on the two tables listing their
    // candidates in the same order. With one block there is one column, hence index 0.
    const TResultTable Figures = MakeResultTable({Block}, false);
    const TResultTable Ratios = MakeResultTable({Block}, true);
    // A candidate can have several benchmark entries; the alignment of the first one is shown, and
    // later ones do not replace it.
    QHash<QString, QString> Alignment;
    for (const TResultEntry &Entry : Block.Entries)
        if (Entry.IsBenchmark() && !Alignment.contains(Entry.Name))
            Alignment.insert(Entry.Name, Entry.Alignment);
    QString Html = QStringLiteral("<table><thead><tr><th>Candidate</th><th>Alignment</th><th>Figure</th>"
                                  "<th>Relative</th></tr></thead><tbody>");
    for (qsizetype Row = 0; Row < Figures.Rows.size(); ++Row) {
        // A cell without a number holds some other outcome as text and is marked failed. The
        // relative column stays blank in that case instead of repeating the text.
        const TTableCell &Figure = Figures.Cells[Row][0];
        const TTableCell &Ratio = Ratios.Cells[Row][0];
        Html += QStringLiteral("<tr data-name=\"%1\">").arg(HtmlEscaped(Figures.Rows[Row])) + Cell(Figures.Rows[Row])
            + Cell(Alignment.value(Figures.Rows[Row]))
            + (Figure.Number ? Cell(Figure.Text, "num") : Cell(Figure.Text, "failed"))
            + Cell(Ratio.Number ? Ratio.Text : QString(), "num") + QStringLiteral("</tr>");
    }
    return Html + QStringLiteral("</tbody></table>");
}

QString SensitivityTable(const TResultBlock &Block)
{
    const QList<TPlacementSpread> Spreads = PlacementSensitivity(Block);
    if (Spreads.isEmpty())
        return QStringLiteral("<p>No implementation has two copies with figures in this run.</p>");
    QString Html = QStringLiteral("<table><thead><tr><th>Implementation</th><th>Smallest</th><th>Largest</th>"
                                  "<th>Sensitivity</th><th>Copies</th></tr></thead><tbody>");
    for (const TPlacementSpread &Spread : Spreads)
        Html += QStringLiteral("<tr data-name=\"%1\">").arg(HtmlEscaped(Spread.Implementation))
            + Cell(Spread.Implementation) + Cell(Number(Spread.Smallest), "num")
            + Cell(Number(Spread.Largest), "num") + Cell(Number(Spread.Percent(), 1) + QStringLiteral(" %"), "num")
            + Cell(Spread.Copies.join(QStringLiteral(", "))) + QStringLiteral("</tr>");
    return Html + QStringLiteral("</tbody></table>");
}

// The layout facts beside the figures, for a run whose JSON carried them.
QString LayoutList(const TResultBlock &Block)
{
    // MachineSection calls this only for a run that has layout facts, but such a run can still
    // have no contrast, for instance when its copies are equally fast.
    const QList<TLayoutContrast> Contrasts = LayoutContrasts(Block);
    if (Contrasts.isEmpty())
        return QStringLiteral("<p>No implementation's copies differ beyond their own spread.</p>");
    QString Html = QStringLiteral("<p>Facts of the copies' bytes at their placements, not causes: for each "
                                  "implementation whose copies differ by more than their own repetitions, what "
                                  "differs between its slowest and its fastest copy.</p><ul>");
    for (const TLayoutContrast &Contrast : Contrasts) {
        Html += QStringLiteral("<li>") + HtmlEscaped(LayoutContrastHeading(Contrast)) + QStringLiteral("<ul>");
        for (const QString &Line : LayoutContrastLines(Contrast))
            Html += QStringLiteral("<li>") + HtmlEscaped(Line) + QStringLiteral("</li>");
        Html += QStringLiteral("</ul></li>");
    }
    return Html + QStringLiteral("</ul>");
}

// The changes found, the most significant first.
QString ChangesPart(const QList<TRunChange> &Changes, const TChangeSettings &Settings, qsizetype Series)
{
    QString Html = QStringLiteral("<div class=\"part\" id=\"changes\"><h2>Changes</h2>");
    // one arg() for all: a later one would fill in a "%1" of the texts
    Html += QStringLiteral("<p>Per machine, figure and implementation, the changes that the runs show with a p-value "
                           "below %1 (E-Divisive splits tested by Student's t, corrected for the choice of the "
                           "split; each series' noise from its own runs), the most significant first.  A change "
                           "larger than %2 % that is not at a mark of its machine is the code's; "
                           "<code>changes --fail</code> fails on it.</p>")
                .arg(QString::number(Settings.PValue), QString::number(Settings.ThresholdPercent));
    // The arg() applies to the literal alone, not to the Html before it, so percent signs already
    // in the page are left as they are.
    if (Changes.isEmpty())
        return Html + QStringLiteral("<p>No change in %1 series.</p></div>").arg(Series);
    // Limits the table, not the search: the heading of the page still counts all changes. Cutting
    // off the end leaves out the least significant ones only because the list comes sorted; with
    // 412 changes, 300 are shown and the note speaks of 112.
    constexpr qsizetype Shown = 300;
    Html += QStringLiteral("<table><thead><tr><th>Machine</th><th>Implementation</th><th>Figure</th>"
                           "<th>Last run before</th><th>First run after</th><th>Before</th><th>After</th>"
                           "<th>Change</th><th>%1 % interval</th><th>p-value</th><th>Whose</th><th>Confirmed</th>"
                           "</tr></thead><tbody>")
                .arg(ChangeConfidence * 100);
    for (qsizetype Index = 0; Index < Changes.size() && Index < Shown; ++Index) {
        const TRunChange &Change = Changes[Index];
        const TChangePoint &Point = Change.Change;
        // The mark is asked first, so a change at a mark counts as the machine's however large it
        // is; the threshold only divides the rest.
        const QString Whose = Point.AtBreak ? QStringLiteral("the machine's: ") + Change.Mark
            : Change.BeyondThreshold         ? QStringLiteral("the code's")
                                             : QStringLiteral("the code's, within the threshold");
        // The row is filtered by its implementation. The percentage is set in the failed style
        // just when Change.Fails() says so, while every other number keeps the plain one.
        Html += QStringLiteral("<tr data-name=\"%1\">").arg(HtmlEscaped(Change.Implementation)) + Cell(Change.Machine)
            + Cell(Change.Implementation) + Cell(Change.FigureName) + Cell(Change.DateBefore)
            + Cell(Change.DateAfter) + Cell(SeriesValueText(Point.Before, Change.IsRatio), "num")
            + Cell(SeriesValueText(Point.After, Change.IsRatio), "num")
            + Cell(QString::number(Point.Percent(), 'f', 1) + QStringLiteral(" %"), Change.Fails() ? "failed" : "num")
            + Cell(QStringLiteral("%1 to %2 %").arg(QString::number(Point.LowPercent(), 'f', 1),
                       QString::number(Point.HighPercent(), 'f', 1)), "num")
            + Cell(PValueText(Point.PValue), "num") + Cell(Whose)
            + Cell(Point.Confirmations > 0 ? QStringLiteral("by %1 later runs").arg(Point.Confirmations)
                                           : QStringLiteral("not yet"))
            + QStringLiteral("</tr>");
    }
    Html += QStringLiteral("</tbody></table>");
    if (Changes.size() > Shown)
        Html += QStringLiteral("<p>%1 less significant changes are not shown (<code>tarvesk-results changes</code> "
                               "lists them all).</p>").arg(Changes.size() - Shown);
    return Html + QStringLiteral("</div>");
}

// Every machine's latest benchmark run of each figure, side by side.
QString AcrossMachinesPart(const TResultHistory &History)
{
    // Both maps are filled in the same step, so the machine at a given position belongs to the
    // block at that position, and the column headings below rely on it. The keys are those of
    // Latest, which puts the runtime table first.
    std::map<QString, QList<TResultBlock>> ByFigure;
    std::map<QString, QStringList> Machines;    // the columns' machines, by figure
    for (const auto &[Name, Machine] : History.Machines)
        for (const auto &[Key, Block] : Machine.Latest) {
            ByFigure[Key].append(Block);
            Machines[Key].append(Name);
        }
    QString Html = QStringLiteral("<div class=\"part\" id=\"latest\"><h2>Latest runs across machines</h2>");
    if (ByFigure.empty())
        return Html + QStringLiteral("<p>No benchmark run.</p></div>");
    for (const auto &[Key, Blocks] : ByFigure) {
        const TResultTable Table = MakeResultTable(Blocks, false);
        // The key serves for sorting and is not shown; all blocks under one key have the same
        // figure, so the first one's name will do as heading.
        Html += QStringLiteral("<h3>%1 figures</h3><table><thead><tr><th>Candidate</th>")
                    .arg(HtmlEscaped(Blocks.front().FigureName));
        for (qsizetype Column = 0; Column < Table.Columns.size(); ++Column)
            Html += QStringLiteral("<th>%1<br>%2</th>")
                        .arg(HtmlEscaped(Machines[Key][Column]), HtmlEscaped(Table.Columns[Column].Date));
        Html += QStringLiteral("</tr></thead><tbody>");
        for (qsizetype Row = 0; Row < Table.Rows.size(); ++Row) {
            Html += QStringLiteral("<tr data-name=\"%1\">").arg(HtmlEscaped(Table.Rows[Row])) + Cell(Table.Rows[Row]);
            // A candidate can be missing from one machine's run; its empty cell gets the ordinary
            // style, and only a text that is not a number is shown as failed.
            for (const TTableCell &TableCell : Table.Cells[Row])
                Html += Cell(TableCell.Text, TableCell.Number || TableCell.Text.isEmpty() ? "num" : "failed");
            Html += QStringLiteral("</tr>");
        }
        Html += QStringLiteral("</tbody></table>");
    }
    return Html + QStringLiteral("</div>");
}

// Per figure and implementation, the trend over every machine.
QString TrendsPart(const TResultHistory &History, const QList<TFittedSeries> &Fits)
{
    // One colour for a machine in all charts, so that a reader can follow it from one to the next.
    // The size is read before the insertion and so counts up from 0. Machines that only
    // comparisons know come afterwards and do not shift the colours of the others.
    QHash<QString, QString> Colors;
    for (const auto &[Name, Machine] : History.Machines)
        Colors.insert(Name, LineColor(int(Colors.size())));
    for (const TFittedSeries &Fitted : Fits)
        if (!Colors.contains(Fitted.Series->Machine))
            Colors.insert(Fitted.Series->Machine, LineColor(int(Colors.size())));
    // Ordered by the key of the figure, runtime first, and then by implementation. The lines keep
    // addresses of elements of Fits, which is why that list is taken by reference and must stay as
    // it is until the charts are drawn.
    std::map<std::pair<QString, QString>, QList<TTrendLine>> Charts;   // by figure and implementation
    for (const TFittedSeries &Fitted : Fits) {
        // one comparison's ratio is its table's line already
        if (Fitted.Series->IsRatio && Fitted.Series->Points.size() < 2)
            continue;
        Charts[{LatestKey(Fitted.Series->FigureName), Fitted.Series->Name}].append(
            {&Fitted, Colors.value(Fitted.Series->Machine)});
    }
    QString Html = QStringLiteral("<div class=\"part\" id=\"trends\"><h2>Trends</h2>");
    if (Charts.empty())
        return Html + QStringLiteral("<p>No figures.</p></div>");
    Html += QStringLiteral("<p>Each implementation's best figure per run (the best of its copies), and each "
                           "compared candidate's ratio to its baseline per comparison, a line per "
                           "machine; the bands are twice each series' noise about its levels, the circles its "
                           "changes (grey at a mark of the machine), the dashed lines the marks.</p>");
    for (const auto &[Key, Lines] : Charts) {
        // All lines of a chart share figure and name, so the first one can speak for them. A
        // ratio's figure name already begins with "ratio to", which makes the title read as the
        // candidate's name, "its ratio to" and the baseline.
        const THistorySeries &Series = *Lines.front().Fitted->Series;
        Html += QStringLiteral("<figure data-name=\"%1\">").arg(HtmlEscaped(Series.Name))
            + TrendChart((Series.IsRatio ? QStringLiteral("%1: its %2") : QStringLiteral("%1: %2 figure"))
                             .arg(Series.Name, Series.FigureName),
                Lines, History)
            + QStringLiteral("</figure>");
    }
    return Html + QStringLiteral("</div>");
}

QString ValidationTable(const TMachineHistory &Machine)
{
    if (Machine.Validations.isEmpty())
        return QStringLiteral("<p>No validation run.</p>");
    QString Html = QStringLiteral("<table><thead><tr><th>Date</th><th>Passed</th><th>Failed</th>"
                                  "<th>Failures</th></tr></thead><tbody>");
    // Backwards, since the list is kept oldest first and the newest run belongs on top. The index
    // is signed, so it can reach -1 and end the loop, also for a list of one.
    for (qsizetype Index = Machine.Validations.size() - 1; Index >= 0; --Index) {
        const TValidationBrief &Run = Machine.Validations[Index];
        Html += QStringLiteral("<tr>") + Cell(Run.Date) + Cell(QString::number(Run.Passed), "num")
            + Cell(QString::number(Run.Failures.size()), Run.Failures.isEmpty() ? "num" : "failed")
            + Cell(Run.Failures.join(QStringLiteral(", "))) + QStringLiteral("</tr>");
    }
    Html += QStringLiteral("</tbody></table>");
    // The count covers all runs, the list only the ones kept: with 35 runs and 20 in the list, the
    // note speaks of 15.
    if (Machine.ValidationRuns > Machine.Validations.size())
        Html += QStringLiteral("<p>%1 earlier runs are not shown.</p>").arg(Machine.ValidationRuns - Machine.Validations.size());
    return Html;
}

QString MarksList(const TMachineHistory &Machine)
{
    // Nothing at all is returned, so a machine without marks has no empty heading on the page.
    if (Machine.Marks.isEmpty())
        return QString();
    QString Html = QStringLiteral("<h3>Marks</h3><ul>");
    for (const TMachineMark &Mark : Machine.Marks)
        Html += QStringLiteral("<li>%1: %2%3</li>")
                    .arg(HtmlEscaped(Mark.Date), HtmlEscaped(Mark.Text),
                        Mark.Recorded ? QString() : QStringLiteral(" (found in the runs)"));
    return Html + QStringLiteral("</ul>");
}

// The number becomes the section's anchor and has to be the one that the navigation gave this
// machine; within this function it hides the formatting function of the same name.
QString MachineSection(const TMachineHistory &Machine, int Number)
{
    // The name is filled in by the last arg(), so a percent sign in it cannot be mistaken for a
    // placeholder.
    QString Html = QStringLiteral("<section id=\"machine-%1\"><h2>%2</h2>").arg(Number).arg(HtmlEscaped(Machine.Name));
    // one arg() for all: a later one would fill in a "%1" of the texts
    Html += QStringLiteral("<p class=\"facts\">Processor: %1<br>OS: %2<br>Benchmark runs: %3, validation "
                           "runs: %4, from %5 to %6</p>")
                .arg(HtmlEscaped(Machine.Processor), HtmlEscaped(Machine.Os), QString::number(Machine.BenchmarkRuns),
                    QString::number(Machine.ValidationRuns), HtmlEscaped(Machine.FirstDate),
                    HtmlEscaped(Machine.LastDate));
    Html += MarksList(Machine);
    for (const auto &[Key, Newest] : Machine.Latest) {
        Html += QStringLiteral("<h3>Latest %1 run: %2</h3><div class=\"pair\">")
                    .arg(HtmlEscaped(Newest.FigureName), HtmlEscaped(Newest.Date))
            + LatestTable(Newest) + BarChart(Newest) + QStringLiteral("</div>");
        Html += QStringLiteral("<h4>Placement sensitivity</h4>") + SensitivityTable(Newest);
        // Asked first so that a run without layout facts gets no heading, rather than a sentence
        // about copies that do not differ.
        if (HasLayouts(Newest))
            Html += QStringLiteral("<h4>Layout beside the figures</h4>") + LayoutList(Newest);
    }
    Html += QStringLiteral("<h3>Validation</h3>") + ValidationTable(Machine);
    return Html + QStringLiteral("</section>");
}

} // namespace

// Works for element content and for attribute values, since both kinds of quote are replaced. It
// goes through the text once, so the ampersands it writes are not escaped again, but a second call
// on its result would do that. Line breaks count as control characters here and become U+FFFD; a
// tab stays.
QString HtmlEscaped(const QString &Text)
{
    QString Escaped;
    Escaped.reserve(Text.size());
    for (const QChar C : Text) {
        switch (C.unicode()) {
        case '&': Escaped += QLatin1String("&amp;"); break;
        case '<': Escaped += QLatin1String("&lt;"); break;
        case '>': Escaped += QLatin1String("&gt;"); break;
        case '"': Escaped += QLatin1String("&quot;"); break;
        case '\'': Escaped += QLatin1String("&#39;"); break;
        default:
            // control characters have no place in a page
            Escaped += C.unicode() < 0x20 && C != u'\t' ? QChar(0xFFFD) : C;
        }
    }
    return Escaped;
}

// Spreads and Copies run in parallel: IndexOf gives the position of an implementation in both, and
// each new one is appended to both at once. The spreads are filled in only after all entries are
// grouped, because smallest and largest need the whole group.
QList<TPlacementSpread> PlacementSensitivity(const TResultBlock &Block)
{
    QList<TPlacementSpread> Spreads;
    QHash<QString, qsizetype> IndexOf;
    QList<QList<TResultEntry>> Copies;
    for (const TResultEntry &Entry : BestFigures(Block)) {
        const QString Implementation = ImplementationOf(Entry.Name);
        if (!IndexOf.contains(Implementation)) {
            IndexOf.insert(Implementation, Copies.size());
            Copies.append(QList<TResultEntry>());
            Spreads.append({Implementation, {}, 0, 0});
        }
        Copies[IndexOf.value(Implementation)].append(Entry);
    }
    for (qsizetype Index = 0; Index < Spreads.size(); ++Index) {
        QList<TResultEntry> &Entries = Copies[Index];
        std::stable_sort(Entries.begin(), Entries.end(),
            [](const TResultEntry &A, const TResultEntry &B) { return A.Value < B.Value; });
        TPlacementSpread &Spread = Spreads[Index];
        // Sorted in ascending order, the group has its extremes at its ends. It cannot be empty,
        // as a group is created only when an entry is about to join it.
        Spread.Smallest = Entries.front().Value;
        Spread.Largest = Entries.back().Value;
        // The copies are listed from the smallest figure to the largest. A negative placement
        // means that none is given, and the text then leaves it out.
        for (const TResultEntry &Entry : Entries)
            Spread.Copies.append(Entry.Placement >= 0
                    ? QStringLiteral("%1 %2 (at %3)").arg(Entry.Name, Number(Entry.Value),
                        QString::number(Entry.Placement))
                    : QStringLiteral("%1 %2").arg(Entry.Name, Number(Entry.Value)));
    }
    // From the end, because removing a spread moves only those behind it, which are done by then;
    // going forward, the index would no longer fit Copies, which keeps its full length.
    for (qsizetype Index = Spreads.size() - 1; Index >= 0; --Index)
        if (Copies[Index].size() < 2)
            Spreads.removeAt(Index);
    // Sorted only now, since the loops above need the order that Spreads shares with Copies. Equal
    // percentages stay in the order of the block.
    std::stable_sort(Spreads.begin(), Spreads.end(),
        [](const TPlacementSpread &A, const TPlacementSpread &B) { return A.Percent() > B.Percent(); });
    return Spreads;
}

// It looks up the filter field as soon as it runs, so it has to stand after that field in the
// page. An empty filter shows everything again; elements without a data-name, such as headings and
// lists, are left alone.
QString PageScript()
{
    // shows only what holds the text in its name, any case
    return QStringLiteral(
        "document.getElementById('filter').addEventListener('input',function(e){"
        "var t=e.target.value.toLowerCase();"
        "document.querySelectorAll('[data-name]').forEach(function(n){"
        "n.hidden=t!==''&&n.getAttribute('data-name').toLowerCase().indexOf(t)<0;});});");
}

// The browser compares this hash with the exact bytes between the script tags. The script must
// therefore go into the page unchanged, without so much as an added line break, or it is refused
// and the filter stops working.
QString PageScriptSource()
{
    return QStringLiteral("'sha256-%1'").arg(QString::fromLatin1(
        QCryptographicHash::hash(PageScript().toUtf8(), QCryptographicHash::Sha256).toBase64()));
}

QString ResultPage(const TResultHistory &History, const TChangeSettings &Settings)
{
    const QList<TStoredComparison> &Comparisons = History.Comparisons;
    // Fitted once for both uses: the changes in the table and the circles in the charts come from
    // the same fits, so they agree. The trend lines point into this list, which therefore lives
    // until the page is complete.
    const QList<TFittedSeries> Fits = FitHistory(History, Settings);
    const QList<TRunChange> Changes = FindRunChanges(History, Fits, Settings);

    // Nothing may come from elsewhere: the policy makes the browser refuse
    // any script, style sheet, font or image that is not in the page, and
    // any script of the page but its own.
    QString Html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
        "script-src %1\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>Tarvesk B &amp; V Tool results</title><style>").arg(PageScriptSource());
    // Appended after the arg() call above, so nothing in the style sheet is ever searched for
    // placeholders.
    Html += QLatin1String(Style);
    Html += QStringLiteral("</style></head><body><h1>Tarvesk B &amp; V Tool results</h1>");
    Html += QStringLiteral("<p>%1 machines, %2 runs, %3 series.</p>")
                .arg(History.Machines.size())
                .arg(History.Runs)
                .arg(Fits.size());
    Html += QStringLiteral("<nav><ul><li><a href=\"#changes\">Changes</a> (%1)</li>"
                           "<li><a href=\"#latest\">Latest runs across machines</a></li>"
                           "<li><a href=\"#trends\">Trends</a></li>")
                .arg(Changes.size());
    // The anchors are running numbers from 1, not names, which might hold characters unfit for a
    // link. Here and below the same map is walked in the same order and the number starts from 0
    // again, so each link meets its section.
    int Number = 0;
    for (const auto &[Name, Machine] : History.Machines)
        Html += QStringLiteral("<li><a href=\"#machine-%1\">%2</a> (%3 runs)</li>")
                    .arg(QString::number(++Number), HtmlEscaped(Name),
                        QString::number(Machine.BenchmarkRuns + Machine.ValidationRuns));
    // Linked only if there are comparisons, as the link would otherwise lead to an empty list.
    if (!Comparisons.isEmpty())
        Html += QStringLiteral("<li><a href=\"#comparisons\">Comparisons</a> (%1)</li>").arg(Comparisons.size());
    Html += QStringLiteral("</ul></nav><p class=\"filter\"><label>Filter by name: <input id=\"filter\" "
                           "type=\"search\" placeholder=\"part of a candidate's name\"></label></p>");
    Html += ChangesPart(Changes, Settings, Fits.size());
    Html += AcrossMachinesPart(History);
    Html += TrendsPart(History, Fits);
    Number = 0;
    for (const auto &[Name, Machine] : History.Machines)
        Html += MachineSection(Machine, ++Number);
    Html += ComparisonsSection(Comparisons);
    return Html + QStringLiteral("<script>") + PageScript() + QStringLiteral("</script></body></html>\n");
}

// Goes through HistoryOf like any other history, so blocks held in memory and runs gathered one by
// one are drawn by the same code.
QString ResultPage(const QList<TResultBlock> &Blocks, const QList<TStoredComparison> &Comparisons)
{
    return ResultPage(HistoryOf(Blocks, Comparisons));
}

// QSaveFile writes to a temporary file and puts it in place of FileName only at commit, so a
// failure on the way leaves an existing page as it was. An error during write is remembered and
// makes commit fail, which is why the result of write is not asked for itself.
TFallible<void> WriteResultPage(const TResultHistory &History, const TChangeSettings &Settings,
    const QString &FileName)
{
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        return TFailure{QStringLiteral("Cannot write \"%1\": %2").arg(FileName, File.errorString())};
    File.write(ResultPage(History, Settings).toUtf8());
    if (!File.commit())
        return TFailure{QStringLiteral("Cannot write \"%1\": %2").arg(FileName, File.errorString())};
    return {};
}

// Uses default change settings and hands in no comparisons, so the page has neither their link nor
// any ratio among its trends.
TFallible<void> WriteResultPage(const QList<TResultBlock> &Blocks, const QString &FileName)
{
    return WriteResultPage(HistoryOf(Blocks), {}, FileName);
}
