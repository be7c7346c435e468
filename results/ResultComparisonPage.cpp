/*
 * Builds the page's comparisons as one piece of HTML, with the intervals as inline SVG.
 * ComparisonsSection orders the comparisons and joins one ComparisonTable for each; the table
 * takes a single scale from ScaleOf and hands it to IntervalDrawing for every row. Bars can
 * therefore be compared by eye within a table, but not between two tables. Texts from a comparison
 * pass through HtmlEscaped before they enter the markup, and a NaN interval end stands for an
 * unbounded one throughout.
 */
#include "ResultPage.h"

#include <algorithm>
#include <cmath>

namespace {

// The infinity sign stands for every value that is not finite, NaN included, since that is how an
// unbounded end is stored.
QString Decimal(double Value, int Places = 4)
{
    return std::isfinite(Value) ? QString::number(Value, 'f', Places) : QStringLiteral("\u221E");
}

// Grey is the answer for every other text, so "same" and an unknown verdict look alike.
const char *VerdictColor(const QString &Verdict)
{
    if (Verdict == QLatin1String("faster"))
        return "#2ca02c";
    if (Verdict == QLatin1String("slower"))
        return "#d62728";
    if (Verdict == QLatin1String("baseline"))
        return "#222";
    return "#7f7f7f";
}

// The ratios the drawings of one comparison show: every finite end and 1,
// with a margin.
struct TScale {
    // Both ends start at 1, so the dashed line at 1 lies within every scale.
    double Low = 1, High = 1;
    // Divides by the span, so High must be greater than Low; the margin added in ScaleOf ensures
    // it.
    double X(double Ratio, double Width) const { return (Ratio - Low) / (High - Low) * Width; }
};

TScale ScaleOf(const TStoredComparison &Comparison)
{
    TScale Scale;
    for (const TComparisonLine &Line : Comparison.Lines) {
        for (double Value : {Line.Ratio, Line.Low, Line.High}) {
            // Unbounded ends must not stretch the scale, nor do ends at or below zero;
            // IntervalDrawing puts both kinds at an edge.
            if (std::isfinite(Value) && Value > 0) {
                Scale.Low = std::min(Scale.Low, Value);
                Scale.High = std::max(Scale.High, Value);
            }
        }
    }
    // Eight per cent of the span on each side, at least 0.002 so that a comparison with every
    // value at 1 still has a width. Ends of 0.9 and 1.15 span 0.25, which gives a margin of 0.02
    // and a scale from 0.88 to 1.17.
    const double Margin = std::max((Scale.High - Scale.Low) * 0.08, 0.002);
    Scale.Low -= Margin;
    Scale.High += Margin;
    return Scale;
}

// One row's interval, drawn on the comparison's scale: the line at 1, the
// interval as a bar and the ratio as a dot.
QString IntervalDrawing(const TComparisonLine &Line, const TScale &Scale)
{
    constexpr double Width = 260, Height = 16;
    // The clamp keeps an end that ScaleOf left out, such as a low end of 0, at the edge of the
    // drawing. On a scale from 0.88 to 1.17 the ratio 1 falls at 0.12 / 0.29 * 260, written
    // "107.6".
    const auto X = [&](double Ratio) {
        return QString::number(std::clamp(Scale.X(Ratio, Width), 0.0, Width), 'f', 1);
    };
    // A placement line's verdict holds the names of two copies, not a judgement, so it is drawn in
    // the grey of "same".
    const QString Color = QLatin1String(VerdictColor(Line.Kind == TComparisonLine::Placement ? QStringLiteral("same")
                                                                                            : Line.Verdict));
    // The label is filled in last, so a "%1" within a candidate's name is not taken for a marker
    // by a later arg.
    QString Svg = QStringLiteral("<svg width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" role=\"img\" aria-label=\"%3\">")
                      .arg(Width)
                      .arg(Height)
                      .arg(HtmlEscaped(QStringLiteral("%1: %2 (%3 to %4)")
                                           .arg(Line.Name, Decimal(Line.Ratio), Decimal(Line.Low), Decimal(Line.High))));
    // SVG paints in document order: the dashed line comes first and lies under the bar, the dot
    // comes last and lies on top.
    Svg += QStringLiteral("<line x1=\"%1\" y1=\"0\" x2=\"%1\" y2=\"%2\" stroke=\"#999\" stroke-dasharray=\"2,2\"/>")
               .arg(X(1.0))
               .arg(Height);
    // An unbounded end is drawn out to the scale's own edge, 0 on the left or the full width on
    // the right.
    const double Low = std::isfinite(Line.Low) ? Line.Low : Scale.Low;
    const double High = std::isfinite(Line.High) ? Line.High : Scale.High;
    Svg += QStringLiteral("<line x1=\"%1\" y1=\"8\" x2=\"%2\" y2=\"8\" stroke=\"%3\" stroke-width=\"4\"/>")
               .arg(X(Low), X(High), Color);
    Svg += QStringLiteral("<line x1=\"%1\" y1=\"3\" x2=\"%1\" y2=\"13\" stroke=\"%2\"/>").arg(X(Low), Color);
    Svg += QStringLiteral("<line x1=\"%1\" y1=\"3\" x2=\"%1\" y2=\"13\" stroke=\"%2\"/>").arg(X(High), Color);
    Svg += QStringLiteral("<circle cx=\"%1\" cy=\"8\" r=\"3\" fill=\"#fff\" stroke=\"%2\" stroke-width=\"1.5\"/>")
               .arg(X(Line.Ratio), Color);
    return Svg + QStringLiteral("</svg>");
}

// Escapes its content, so markup such as the drawing cannot go through it and gets its td written
// by hand.
QString Cell(const QString &Content, const char *Class = nullptr)
{
    return Class ? QStringLiteral("<td class=\"%1\">%2</td>").arg(QLatin1String(Class), HtmlEscaped(Content))
                 : QStringLiteral("<td>%1</td>").arg(HtmlEscaped(Content));
}

QString ComparisonTable(const TStoredComparison &Comparison)
{
    const TScale Scale = ScaleOf(Comparison);
    QString Html = QStringLiteral("<h3>%1, %2</h3>").arg(HtmlEscaped(Comparison.Machine), HtmlEscaped(Comparison.Date));
    // No rounds gives a share of 0 instead of a division by zero; 3 set aside of 40 give 7.5.
    const double Share = Comparison.Rounds > 0 ? 100.0 * Comparison.RoundsSetAside / Comparison.Rounds : 0.0;
    Html += QStringLiteral("<p class=\"facts\">Each ratio is a time over that of %1; %2 rounds in %3 s, %4 % "
                           "set aside; seed %5</p>")
                .arg(HtmlEscaped(Comparison.Baseline), QString::number(Comparison.Rounds),
                     QString::number(Comparison.Seconds, 'f', 1), QString::number(Share, 'f', 1),
                     HtmlEscaped(Comparison.Seed));
    Html += QStringLiteral("<table><thead><tr><th>Candidate</th><th>Ratio</th><th>95 % interval</th>"
                           "<th>Verdict</th><th>Cycles per call</th><th>Interval drawn: %1 to %2, the dashed "
                           "line at 1</th></tr></thead><tbody>")
                .arg(Decimal(Scale.Low, 3), Decimal(Scale.High, 3));
    // Rows keep the order of Lines. The cycles cell is left empty for lines other than candidates,
    // as the reader fills that figure for candidates only.
    for (const TComparisonLine &Line : Comparison.Lines) {
        QString Name = Line.Name;
        // The suffix is added to the shown name alone. data-name keeps the bare name, which a
        // placement line shares with its implementation, so a filter on it treats the two rows
        // alike.
        if (Line.Kind == TComparisonLine::Implementation)
            Name += QStringLiteral(" (over its copies)");
        else if (Line.Kind == TComparisonLine::Placement)
            Name += QStringLiteral(" (placement: slowest copy / fastest)");
        // the page's filter by name shows or hides it
        Html += QStringLiteral("<tr data-name=\"%1\">").arg(HtmlEscaped(Line.Name)) + Cell(Name)
            + Cell(Decimal(Line.Ratio), "num")
            + Cell(Decimal(Line.Low) + QStringLiteral(" \u2013 ") + Decimal(Line.High), "num") + Cell(Line.Verdict)
            + Cell(Line.Kind == TComparisonLine::Candidate ? QString::number(Line.CyclesPerCall, 'f', 1) : QString(),
                   "num")
            + QStringLiteral("<td>") + IntervalDrawing(Line, Scale) + QStringLiteral("</td></tr>");
    }
    return Html + QStringLiteral("</tbody></table>");
}

} // namespace

QString ComparisonsSection(const QList<TStoredComparison> &Comparisons)
{
    // Without comparisons the page gets no section at all, not even the heading.
    if (Comparisons.isEmpty())
        return QString();
    QString Html = QStringLiteral("<section id=\"comparisons\"><h2>Comparisons</h2>"
                                  "<p>Each candidate's time over the baseline's, measured in interleaved rounds, "
                                  "with its 95 % interval; faster and slower only where the whole interval lies "
                                  "below or above 1.</p>");
    QList<TStoredComparison> Newest = Comparisons;
    // Dates are compared as text, which puts the newest first as long as they are ISO 8601 texts
    // of one form. Comparisons of the same date keep the order they were given in.
    std::stable_sort(Newest.begin(), Newest.end(),
                     [](const TStoredComparison &A, const TStoredComparison &B) { return A.Date > B.Date; });
    for (const TStoredComparison &Comparison : Newest)
        Html += ComparisonTable(Comparison);
    return Html + QStringLiteral("</section>");
}
