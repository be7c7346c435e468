/*
 * Turns benchmark figures into bar charts and saves them as PNG or SVG pictures. Entries are
 * folded into groups by name, where a slot number stands for the copy suffix; the same number
 * later picks the bar's figure, colour and legend text. A group keeps the smallest figure per
 * slot, and the groups are sorted by their best before FillChart turns them into bar sets and
 * axes. SaveCharts builds a fresh chart from each data set and stacks them top to bottom in one
 * picture.
 */
#include "ResultChart.h"

#include "Error.h"
#include "ReportLines.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QFileInfo>
#include <QHash>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>

namespace {

QString AxisTitleOf(const QString &FigureName)
{
    // Both figures are 500 times seconds: one unit is 2 ms.
    return FigureName == QLatin1String("floor") ? QStringLiteral("Floor figure [2 ms]")
                                                 : QStringLiteral("Runtime figure [2 ms]");
}

// A name without a copy index, or with one beyond the range, shares the last slot, whose number is
// ChartCopies itself; Figures therefore needs ChartCopies + 1 places.
int SlotOf(const QString &Name)
{
    const int Copy = CopyIndexOf(CopySuffixOf(Name));
    return Copy >= 0 && Copy < ChartCopies ? Copy : ChartCopies;
}

} // namespace

bool TChartData::UsesSlot(int Slot) const
{
    return std::any_of(Groups.cbegin(), Groups.cend(),
        [Slot](const TChartGroup &Group) { return Group.Figures[Slot].has_value(); });
}

QColor CopyColor(int Slot)
{
    // the built-ins' four copies in four colours that stay apart in print;
    // further placements around the colour circle; grey for no copy
    static const QColor First[] = {QColor(31, 119, 180), QColor(255, 127, 14), QColor(44, 160, 44),
                                   QColor(214, 39, 40)};
    if (Slot >= ChartCopies)
        return QColor(127, 127, 127);
    if (Slot < 4)
        return First[Slot];
    // Steps of 137 degrees put neighbouring slots far apart in hue: slot 4 gets 548 % 360 = 188,
    // slot 5 gets 685 % 360 = 325. Saturation and brightness cycle with the slot as well.
    return QColor::fromHsv((Slot * 137) % 360, 160 + (Slot % 3) * 40, 200 - (Slot % 2) * 50);
}

QString SlotName(int Slot)
{
    if (Slot >= ChartCopies)
        return QStringLiteral("other");
    QString Suffix;
    // Counts like spreadsheet columns, with no digit for zero, hence the minus one in each round:
    // slot 0 is a, 25 is z, 26 is aa and 27 is ab.
    for (int Rest = Slot + 1; Rest > 0; Rest = (Rest - 1) / 26)
        Suffix.prepend(QChar(u'a' + (Rest - 1) % 26));
    return Suffix;
}

void TChartGrouping::Add(const TResultEntry &Entry)
{
    if (Entry.Outcome != TResultEntry::Figure)
        return;
    const int Slot = SlotOf(Entry.Name);
    // A name in the shared slot stays whole, so different names there get groups of their own
    // instead of competing for one figure.
    const QString Name = Slot < ChartCopies ? NameStem(Entry.Name) : Entry.Name;
    auto Found = GroupOf.constFind(Name);
    if (Found == GroupOf.cend()) {
        // The size before the append is the index the new group is about to get. Indices stay
        // valid when the list grows, which pointers to groups would not.
        Found = GroupOf.insert(Name, Data.Groups.size());
        Data.Groups.append({Name, {}, 0});
    }
    std::optional<double> &Figure = Data.Groups[*Found].Figures[Slot];
    if (!Figure || Entry.Value < *Figure)
        Figure = Entry.Value;
}

TChartData TChartGrouping::Take(const QString &FigureName)
{
    TChartData Taken = std::move(Data);
    // Data and GroupOf are emptied together, since the indices would otherwise refer to groups
    // that have been handed out; the grouping can then be filled again.
    Data = TChartData();
    GroupOf.clear();
    Taken.AxisTitle = AxisTitleOf(FigureName);
    for (TChartGroup &Group : Taken.Groups) {
        Group.Best = std::numeric_limits<double>::infinity();
        for (const std::optional<double> &Figure : Group.Figures)
            if (Figure && *Figure < Group.Best)
                Group.Best = *Figure;
    }
    // Stable, so groups with equal bests stay in the order in which they were first added.
    std::stable_sort(Taken.Groups.begin(), Taken.Groups.end(),
        [](const TChartGroup &A, const TChartGroup &B) { return A.Best < B.Best; });
    return Taken;
}

TChartData ChartDataOf(const QList<TResultEntry> &Entries, const QString &FigureName)
{
    TChartGrouping Grouping;
    for (const TResultEntry &Entry : Entries)
        Grouping.Add(Entry);
    return Grouping.Take(FigureName);
}

TChartData ChartDataOfReport(const QStringList &Lines)
{
    QList<TResultEntry> Entries;
    for (const QString &Line : Lines) {
        TResultEntry Entry;
        if (ReadResultEntry(Line, Entry))
            Entries.append(Entry);
    }
    return ChartDataOf(Entries);
}

QString ChartTitleOf(const TResultBlock &Block)
{
    return Block.Date.isEmpty() ? Block.Machine() : QStringLiteral("%1, %2").arg(Block.Machine(), Block.Date);
}

TChartData ChartDataOfBlock(const TResultBlock &Block)
{
    TChartData Data = ChartDataOf(Block.Entries, Block.FigureName);
    Data.Title = ChartTitleOf(Block);
    return Data;
}

void FillChart(QChart &Chart, const TChartData &Data)
{
    Chart.removeAllSeries();
    // removeAxis hands the axis back to the caller, so refilling a chart would leak it without the
    // delete.
    for (QAbstractAxis *Axis : Chart.axes())
        Chart.removeAxis(Axis), delete Axis;
    Chart.setTitle(Data.Title);
    Chart.setAnimationOptions(QChart::NoAnimation);

    // Horizontal bars keep the long names readable; the categories run
    // from the bottom up, so the fastest group goes in last to stand on top.
    auto *Series = new QHorizontalBarSeries;
    QStringList Categories;
    for (auto Group = Data.Groups.crbegin(); Group != Data.Groups.crend(); ++Group)
        Categories.append(Group->Name);
    for (int Slot = 0; Slot < ChartSlots; ++Slot) {
        if (!Data.UsesSlot(Slot))
            continue;
        auto *Set = new QBarSet(SlotName(Slot));
        Set->setColor(CopyColor(Slot));
        Set->setBorderColor(CopyColor(Slot));
        // Values go in by position, in the same reversed order as Categories. A missing figure
        // must still add a 0, or the later bars would slide to the wrong group.
        for (auto Group = Data.Groups.crbegin(); Group != Data.Groups.crend(); ++Group)
            Set->append(Group->Figures[Slot].value_or(0));
        Series->append(Set);
    }
    Chart.addSeries(Series);

    auto *Names = new QBarCategoryAxis;
    Names->append(Categories);
    Chart.addAxis(Names, Qt::AlignLeft);
    // Attaching works only once both the series and the axis belong to the chart, so it follows
    // addSeries and addAxis.
    Series->attachAxis(Names);
    auto *Figures = new QValueAxis;
    Figures->setTitleText(Data.AxisTitle);
    Figures->setLabelFormat(QStringLiteral("%.0f"));
    Chart.addAxis(Figures, Qt::AlignBottom);
    Series->attachAxis(Figures);
    Figures->setMin(0);
    // round tick values (0, 200, 400 rather than 0, 176, 352); an empty
    // chart has no range to round
    if (!Data.Groups.isEmpty())
        Figures->applyNiceNumbers();
    Chart.legend()->setAlignment(Qt::AlignBottom);
}

QChart *CreateChart(const TChartData &Data)
{
    auto *Chart = new QChart;
    FillChart(*Chart, Data);
    return Chart;
}

namespace {

// Qt's messages while a picture is drawn, held back: a picture of many
// items can give one per item.  The first is passed on with the count.
class TDrawingMessages {
public:
    TDrawingMessages() : Previous(qInstallMessageHandler(&TDrawingMessages::Take)) {}
    ~TDrawingMessages()
    {
        // Restored first, so that the summary below reaches the previous handler instead of being
        // counted by Take.
        qInstallMessageHandler(Previous);
        if (Count == 1)
            qWarning("%s", qPrintable(First));
        else if (Count > 1)
            qWarning("%s (and %d more messages while drawing)", qPrintable(First), Count - 1);
        Count = 0;
        First.clear();
    }
    TDrawingMessages(const TDrawingMessages &) = delete;
    TDrawingMessages &operator=(const TDrawingMessages &) = delete;

private:
    static void Take(QtMsgType, const QMessageLogContext &, const QString &Message)
    {
        if (Count++ == 0)
            First = Message;
    }

    // Static because a message handler is a plain function without an object; two instances alive
    // at once would mix their counts.
    static inline int Count = 0;
    static inline QString First;
    QtMessageHandler Previous;
};

} // namespace

void SaveCharts(const QList<TChartData> &Charts, QSize Size, const QString &FileName)
{
    const QString Suffix = QFileInfo(FileName).suffix().toLower();
    if (Suffix != QLatin1String("png") && Suffix != QLatin1String("svg"))
        throw TarveskError(QStringLiteral("Cannot write \"%1\": the name must end in .png or .svg")
                               .arg(FileName).toStdString());
    if (Charts.isEmpty() || Size.isEmpty())
        throw TarveskError(QStringLiteral("Cannot write \"%1\": nothing to draw").arg(FileName).toStdString());
    if (Charts.size() > ChartLimit)
        throw TarveskError(QStringLiteral("Cannot write \"%1\": %2 charts, one picture holds at most %3")
                               .arg(FileName).arg(Charts.size()).arg(ChartLimit).toStdString());
    // The product is taken in 64 bits: 50000 x 50000 is 2.5 billion, more than an int holds. The
    // limit is for PNG alone, which needs a buffer of all its pixels.
    if (Suffix == QLatin1String("png") && qint64(Size.width()) * Size.height() > ChartPixelLimit)
        throw TarveskError(QStringLiteral("Cannot write \"%1\": a picture of %2x%3 pixels is larger than %4 "
                                          "million pixels")
                               .arg(FileName).arg(Size.width()).arg(Size.height())
                               .arg(ChartPixelLimit / 1000000).toStdString());
    const TDrawingMessages Messages;

    auto Draw = [&](QPainter &Painter) {
        const int Count = int(Charts.size());
        for (int Index = 0; Index < Count; ++Index) {
            // Both edges come from the same formula, so the bands meet without gaps: a height of
            // 100 with three charts gives tops 0, 33 and 66 and heights 33, 33 and 34.
            const int Top = Size.height() * Index / Count;
            const QRectF Target(0, Top, Size.width(), Size.height() * (Index + 1) / Count - Top);
            QGraphicsScene Scene;
            QChart *Chart = CreateChart(Charts[Index]);
            // The scene takes ownership of the chart and deletes it at the end of each round.
            Scene.addItem(Chart);
            Chart->setGeometry(QRectF(QPointF(0, 0), Target.size()));
            // The chart lays itself out on posted events; drawing before
            // they ran would show it half built.
            QCoreApplication::sendPostedEvents();
            Chart->layout()->activate();
            Scene.render(&Painter, Target, QRectF(QPointF(0, 0), Target.size()));
        }
    };

    // Written beside the target and renamed over it, so that a failed
    // drawing never leaves half a picture.
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        throw TarveskError(QStringLiteral("Cannot write \"%1\": %2").arg(FileName, File.errorString()).toStdString());
    bool Written = true;
    if (Suffix == QLatin1String("png")) {
        QImage Image(Size, QImage::Format_ARGB32_Premultiplied);
        if (Image.isNull())
            throw TarveskError(QStringLiteral("Cannot write \"%1\": no memory for a picture of %2x%3 pixels")
                                   .arg(FileName).arg(Size.width()).arg(Size.height()).toStdString());
        Image.fill(Qt::white);
        QPainter Painter(&Image);
        Draw(Painter);
        Painter.end();
        Written = Image.save(&File, "PNG");
    } else {
        QSvgGenerator Generator;
        Generator.setOutputDevice(&File);
        Generator.setSize(Size);
        Generator.setViewBox(QRect(QPoint(0, 0), Size));
        Generator.setTitle(Charts.front().Title);
        QPainter Painter(&Generator);
        Draw(Painter);
        // Ending the painter is what makes the generator write its document to File, so it must
        // come before the commit.
        Written = Painter.end();
    }
    // A failed drawing skips the commit, and File then discards its temporary file, leaving an
    // existing target as it was.
    if (!Written || !File.commit())
        throw TarveskError(QStringLiteral("Cannot write \"%1\": %2").arg(FileName, File.errorString()).toStdString());
}
