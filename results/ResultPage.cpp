#include "ResultPage.h"

#include "ResultChart.h"
#include "ResultLayout.h"
#include "ResultRuns.h"
#include "ResultTable.h"

#include <QHash>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace {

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
    "svg text.title{font-size:13px;font-weight:bold}";

QString Number(double Value, int Decimals = 0)
{
    return QString::number(Value, 'f', Decimals);
}

// A round step for about Ticks intervals over Range: 1, 2 or 5 times a
// power of ten.
double NiceStep(double Range, int Ticks)
{
    if (!(Range > 0))
        return 1;
    const double Raw = Range / Ticks;
    const double Magnitude = std::pow(10.0, std::floor(std::log10(Raw)));
    const double Normal = Raw / Magnitude;
    const double Step = Normal <= 1 ? 1 : Normal <= 2 ? 2 : Normal <= 5 ? 5 : 10;
    return std::max(1.0, Step * Magnitude);
}

QString LineColor(int Index)
{
    static const char *Colors[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b",
        "#e377c2", "#7f7f7f", "#bcbd22", "#17becf", "#393b79", "#637939", "#8c6d31", "#843c39",
        "#7b4173", "#3182bd", "#e6550d", "#31a354", "#756bb1", "#636363"};
    constexpr int Count = int(sizeof Colors / sizeof *Colors);
    return QLatin1String(Colors[Index % Count]);
}

QString Text(double X, double Y, const QString &Content, const char *Anchor = "start",
    const char *Class = nullptr)
{
    return QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"%3\"%4>%5</text>")
        .arg(Number(X, 1), Number(Y, 1), QLatin1String(Anchor),
            Class ? QStringLiteral(" class=\"%1\"").arg(QLatin1String(Class)) : QString(),
            HtmlEscaped(Content));
}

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
    QList<int> Slots;
    for (int Slot = 0; Slot < ChartSlots; ++Slot)
        if (Data.UsesSlot(Slot))
            Slots.append(Slot);
    constexpr int Width = 760, Left = 210, Right = 30, Top = 30, Bar = 8, Gap = 10;
    const int GroupHeight = int(Slots.size()) * Bar + Gap;
    const int PlotHeight = std::max(GroupHeight, int(Data.Groups.size()) * GroupHeight);
    // the legend: as many copies to a row as the width holds
    constexpr int LegendStep = 60;
    const int LegendPerRow = (Width - Left) / LegendStep;
    const int LegendRows = (int(Slots.size()) + LegendPerRow - 1) / LegendPerRow;
    const int Height = Top + PlotHeight + 52 + 14 * std::max(LegendRows, 1);
    double Largest = 0;
    for (const TChartGroup &Group : Data.Groups)
        for (const std::optional<double> &Figure : Group.Figures)
            if (Figure)
                Largest = std::max(Largest, *Figure);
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
            const std::optional<double> &Figure = Group.Figures[Slots[Row]];
            if (!Figure)
                continue;
            const QString Name = Slots[Row] < ChartCopies
                ? Group.Name + QLatin1Char('_') + SlotName(Slots[Row]) : Group.Name;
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
        const int LegendY = Height - 20 - 14 * (LegendRows - 1 - int(Index / LegendPerRow));
        Svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"10\" height=\"10\" fill=\"%3\"/>")
                   .arg(Number(LegendX, 1))
                   .arg(LegendY)
                   .arg(CopyColor(Slots[Index]).name());
        Svg += Text(LegendX + 14, LegendY + 9, SlotName(Slots[Index]));
    }
    return Svg + QStringLiteral("</svg>");
}

// The best figure of every implementation in one run.
QHash<QString, double> BestOfImplementations(const TResultBlock &Block)
{
    QHash<QString, double> Best;
    for (const TResultEntry &Entry : Block.Entries) {
        if (Entry.Outcome != TResultEntry::Figure)
            continue;
        const QString Implementation = ImplementationOf(Entry.Name);
        const auto Found = Best.constFind(Implementation);
        if (Found == Best.cend() || Entry.Value < *Found)
            Best.insert(Implementation, Entry.Value);
    }
    return Best;
}

// Each implementation's best figure over the runs, one line each, in the
// order of the latest run's figures.
QString HistoryChart(const QList<TResultBlock> &Runs, const QString &Label)
{
    QList<QHash<QString, double>> Best;
    for (const TResultBlock &Run : Runs)
        Best.append(BestOfImplementations(Run));
    QStringList Names;
    for (qsizetype Index = Runs.size() - 1; Index >= 0; --Index) {
        QStringList Newer;
        for (auto It = Best[Index].cbegin(); It != Best[Index].cend(); ++It)
            if (!Names.contains(It.key()))
                Newer.append(It.key());
        std::sort(Newer.begin(), Newer.end(), [&](const QString &A, const QString &B) {
            return std::pair(Best[Index].value(A), A) < std::pair(Best[Index].value(B), B);
        });
        Names += Newer;
    }
    double Low = std::numeric_limits<double>::infinity(), High = -Low;
    for (const QHash<QString, double> &Run : Best)
        for (const double Value : Run)
            Low = std::min(Low, Value), High = std::max(High, Value);
    if (Names.isEmpty())
        return QString();
    const double Step = NiceStep(High - Low, 5);
    double Bottom = std::floor(Low / Step) * Step, Ceiling = std::ceil(High / Step) * Step;
    if (Ceiling <= Bottom)
        Ceiling = Bottom + Step;

    constexpr int Width = 760, Left = 56, Right = 220, Top = 30, PlotHeight = 220, LegendLine = 14;
    const int Height = std::max(Top + PlotHeight + 46, Top + int(Names.size()) * LegendLine + 10);
    const int PlotWidth = Width - Left - Right;
    const qsizetype Count = Runs.size();
    auto X = [&](qsizetype Index) {
        return Count == 1 ? Left + PlotWidth / 2.0 : Left + double(Index) * PlotWidth / double(Count - 1);
    };
    auto Y = [&](double Value) { return Top + PlotHeight - (Value - Bottom) / (Ceiling - Bottom) * PlotHeight; };

    QString Svg = SvgOpen(Width, Height, Label);
    Svg += Text(Left, 18, Label, "start", "title");
    for (double Tick = Bottom; Tick <= Ceiling + Step / 2; Tick += Step) {
        Svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#ddd\"/>")
                   .arg(Left)
                   .arg(Number(Y(Tick), 1))
                   .arg(Left + PlotWidth);
        Svg += Text(Left - 6, Y(Tick) + 4, Number(Tick), "end");
    }
    // the first, the last and, where there is room, the middle run's date
    QList<qsizetype> Labelled{0};
    if (Count >= 5)
        Labelled.append((Count - 1) / 2);
    if (Count > 1)
        Labelled.append(Count - 1);
    for (const qsizetype Index : Labelled) {
        const char *Anchor = Count == 1 ? "middle" : Index == 0 ? "start" : Index == Count - 1 ? "end" : "middle";
        Svg += Text(X(Index), Top + PlotHeight + 16, Runs[Index].Date, Anchor);
    }
    Svg += Text(Left + PlotWidth / 2.0, Top + PlotHeight + 34,
        Count == 1 ? QStringLiteral("1 run") : QStringLiteral("%1 runs, oldest left").arg(Count), "middle");
    for (qsizetype Line = 0; Line < Names.size(); ++Line) {
        const QString &Name = Names[Line];
        const QString Color = LineColor(int(Line));
        // a run without the implementation breaks its line
        QStringList Points;
        auto Flush = [&] {
            if (Points.size() > 1)
                Svg += QStringLiteral("<polyline fill=\"none\" stroke=\"%1\" stroke-width=\"1.5\" points=\"%2\"/>")
                           .arg(Color, Points.join(QLatin1Char(' ')));
            Points.clear();
        };
        for (qsizetype Index = 0; Index < Count; ++Index) {
            if (!Best[Index].contains(Name)) {
                Flush();
                continue;
            }
            const double Value = Best[Index].value(Name);
            Points.append(Number(X(Index), 1) + QLatin1Char(',') + Number(Y(Value), 1));
            Svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"2.5\" fill=\"%3\"><title>%4, %5: %6</title></circle>")
                       .arg(Number(X(Index), 1), Number(Y(Value), 1), Color, HtmlEscaped(Name),
                           HtmlEscaped(Runs[Index].Date), Number(Value));
        }
        Flush();
        const double LegendY = Top + Line * LegendLine;
        Svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"%4\" stroke-width=\"3\"/>")
                   .arg(Width - Right + 12)
                   .arg(Number(LegendY + 6, 1))
                   .arg(Width - Right + 28)
                   .arg(Color);
        Svg += Text(Width - Right + 32, LegendY + 10, Name);
    }
    return Svg + QStringLiteral("</svg>");
}

QString Cell(const QString &Content, const char *Class = nullptr)
{
    return Class ? QStringLiteral("<td class=\"%1\">%2</td>").arg(QLatin1String(Class), HtmlEscaped(Content))
                 : QStringLiteral("<td>%1</td>").arg(HtmlEscaped(Content));
}

QString LatestTable(const TResultBlock &Block)
{
    const TResultTable Figures = MakeResultTable({Block}, false);
    const TResultTable Ratios = MakeResultTable({Block}, true);
    QHash<QString, QString> Alignment;
    for (const TResultEntry &Entry : Block.Entries)
        if (Entry.IsBenchmark() && !Alignment.contains(Entry.Name))
            Alignment.insert(Entry.Name, Entry.Alignment);
    QString Html = QStringLiteral("<table><thead><tr><th>Candidate</th><th>Alignment</th><th>Figure</th>"
                                  "<th>Relative</th></tr></thead><tbody>");
    for (qsizetype Row = 0; Row < Figures.Rows.size(); ++Row) {
        const TTableCell &Figure = Figures.Cells[Row][0];
        const TTableCell &Ratio = Ratios.Cells[Row][0];
        Html += QStringLiteral("<tr>") + Cell(Figures.Rows[Row]) + Cell(Alignment.value(Figures.Rows[Row]))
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
        Html += QStringLiteral("<tr>") + Cell(Spread.Implementation) + Cell(Number(Spread.Smallest), "num")
            + Cell(Number(Spread.Largest), "num") + Cell(Number(Spread.Percent(), 1) + QStringLiteral(" %"), "num")
            + Cell(Spread.Copies.join(QStringLiteral(", "))) + QStringLiteral("</tr>");
    return Html + QStringLiteral("</tbody></table>");
}

// The layout facts beside the figures, for a run whose JSON carried them.
QString LayoutList(const TResultBlock &Block)
{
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

QString ValidationTable(const QList<TResultBlock> &Runs)
{
    if (Runs.isEmpty())
        return QStringLiteral("<p>No validation run.</p>");
    constexpr qsizetype Shown = 20;
    QString Html = QStringLiteral("<table><thead><tr><th>Date</th><th>Passed</th><th>Failed</th>"
                                  "<th>Failures</th></tr></thead><tbody>");
    for (qsizetype Index = Runs.size() - 1; Index >= 0 && Index >= Runs.size() - Shown; --Index) {
        const TResultBlock &Run = Runs[Index];
        QStringList Names, Failures;
        QSet<QString> Failed;
        for (const TResultEntry &Entry : Run.Entries) {
            if (Entry.IsBenchmark())
                continue;
            if (!Names.contains(Entry.Name))
                Names.append(Entry.Name);
            if (Entry.Outcome == TResultEntry::Failed && !Failed.contains(Entry.Name)) {
                Failed.insert(Entry.Name);
                Failures.append(Entry.Error.isEmpty() ? Entry.Name
                                                      : QStringLiteral("%1 (%2)").arg(Entry.Name, Entry.Error));
            }
        }
        Html += QStringLiteral("<tr>") + Cell(Run.Date) + Cell(QString::number(Names.size() - Failed.size()), "num")
            + Cell(QString::number(Failed.size()), Failed.isEmpty() ? "num" : "failed")
            + Cell(Failures.join(QStringLiteral(", "))) + QStringLiteral("</tr>");
    }
    Html += QStringLiteral("</tbody></table>");
    if (Runs.size() > Shown)
        Html += QStringLiteral("<p>%1 earlier runs are not shown.</p>").arg(Runs.size() - Shown);
    return Html;
}

QString MachineSection(const QString &Machine, const QList<TResultBlock> &Runs, int Number)
{
    QList<TResultBlock> Validations;
    std::map<QString, QList<TResultBlock>> Benchmarks;   // by figure: floor after runtime
    for (const TResultBlock &Run : Runs) {
        if (Run.Kind == TBlockKind::Validation)
            Validations.append(Run);
        else
            Benchmarks[Run.FigureName == QLatin1String("runtime") ? QString() : Run.FigureName].append(Run);
    }
    const TResultBlock &Latest = Runs.back();
    QString Html = QStringLiteral("<section id=\"machine-%1\"><h2>%2</h2>").arg(Number).arg(HtmlEscaped(Machine));
    // one arg() for all: a later one would fill in a "%1" of the texts
    Html += QStringLiteral("<p class=\"facts\">Processor: %1<br>OS: %2<br>Benchmark runs: %3, validation "
                           "runs: %4, from %5 to %6</p>")
                .arg(HtmlEscaped(Latest.Processor.isEmpty() ? Latest.ProcessorTag : Latest.Processor),
                    HtmlEscaped(Latest.Os), QString::number(Runs.size() - Validations.size()),
                    QString::number(Validations.size()), HtmlEscaped(Runs.front().Date), HtmlEscaped(Latest.Date));
    for (const auto &[Key, Blocks] : Benchmarks) {
        const TResultBlock &Newest = Blocks.back();
        const QString Figure = Newest.FigureName;
        Html += QStringLiteral("<h3>Latest %1 run: %2</h3><div class=\"pair\">")
                    .arg(HtmlEscaped(Figure), HtmlEscaped(Newest.Date))
            + LatestTable(Newest) + BarChart(Newest) + QStringLiteral("</div>");
        Html += QStringLiteral("<h4>Placement sensitivity</h4>") + SensitivityTable(Newest);
        if (HasLayouts(Newest))
            Html += QStringLiteral("<h4>Layout beside the figures</h4>") + LayoutList(Newest);
        Html += QStringLiteral("<h4>History of the best %1 figures</h4>").arg(HtmlEscaped(Figure));
        const QString History = HistoryChart(Blocks, QStringLiteral("%1: best %2 figure per run").arg(Machine, Figure));
        Html += History.isEmpty() ? QStringLiteral("<p>No figures.</p>") : History;
    }
    Html += QStringLiteral("<h3>Validation</h3>") + ValidationTable(Validations);
    return Html + QStringLiteral("</section>");
}

} // namespace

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
        Spread.Smallest = Entries.front().Value;
        Spread.Largest = Entries.back().Value;
        for (const TResultEntry &Entry : Entries)
            Spread.Copies.append(Entry.Placement >= 0
                    ? QStringLiteral("%1 %2 (at %3)").arg(Entry.Name, Number(Entry.Value),
                        QString::number(Entry.Placement))
                    : QStringLiteral("%1 %2").arg(Entry.Name, Number(Entry.Value)));
    }
    for (qsizetype Index = Spreads.size() - 1; Index >= 0; --Index)
        if (Copies[Index].size() < 2)
            Spreads.removeAt(Index);
    std::stable_sort(Spreads.begin(), Spreads.end(),
        [](const TPlacementSpread &A, const TPlacementSpread &B) { return A.Percent() > B.Percent(); });
    return Spreads;
}

QString ResultPage(const QList<TResultBlock> &Blocks, const QList<TStoredComparison> &Comparisons)
{
    const QList<TResultBlock> Ordered = InRunOrder(Blocks);
    std::map<QString, QList<TResultBlock>> Machines;
    for (const TResultBlock &Block : Ordered)
        Machines[Block.MachineName].append(Block);

    // Nothing may come from elsewhere: the policy makes the browser refuse
    // any script, style sheet, font or image that is not in the page.
    QString Html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>Tarvesk B &amp; V Tool results</title><style>");
    Html += QLatin1String(Style);
    Html += QStringLiteral("</style></head><body><h1>Tarvesk B &amp; V Tool results</h1>");
    Html += QStringLiteral("<p>%1 machines, %2 runs.</p>").arg(Machines.size()).arg(Ordered.size());
    if (!Machines.empty() || !Comparisons.isEmpty()) {
        Html += QStringLiteral("<nav><ul>");
        int Number = 0;
        for (const auto &[Machine, Runs] : Machines)
            Html += QStringLiteral("<li><a href=\"#machine-%1\">%2</a> (%3 runs)</li>")
                        .arg(QString::number(++Number), HtmlEscaped(Machine), QString::number(Runs.size()));
        if (!Comparisons.isEmpty())
            Html += QStringLiteral("<li><a href=\"#comparisons\">Comparisons</a> (%1)</li>").arg(Comparisons.size());
        Html += QStringLiteral("</ul></nav>");
    }
    int Number = 0;
    for (const auto &[Machine, Runs] : Machines)
        Html += MachineSection(Machine, Runs, ++Number);
    Html += ComparisonsSection(Comparisons);
    return Html + QStringLiteral("</body></html>\n");
}

TFallible<void> WriteResultPage(const QList<TResultBlock> &Blocks, const QString &FileName,
                                const QList<TStoredComparison> &Comparisons)
{
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        return TFailure{QStringLiteral("Cannot write \"%1\": %2").arg(FileName, File.errorString())};
    File.write(ResultPage(Blocks, Comparisons).toUtf8());
    if (!File.commit())
        return TFailure{QStringLiteral("Cannot write \"%1\": %2").arg(FileName, File.errorString())};
    return {};
}
