// The chart: its groups, their order and the copies' colours, and the
// pictures drawn offscreen.
#include "ResultChart.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QFile>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>

#include <memory>
#include <set>

namespace {

using TFigures = std::array<std::optional<double>, ChartSlots>;

// Nine report lines leave three groups: Tarvesk_A with copies a, b and d, Tarvesk_B with a and c,
// and Loaded in the slot for names without a copy letter. Tarvesk_C has no figure left and so
// makes no group. The five slots are all in use, which the list of labels in chartSeries relies
// on.
TChartData ReportData()
{
    return ChartDataOfReport({
        "Tarvesk_B_c\t4\t90",
        "Tarvesk_A_a\t0\t100",
        "Tarvesk_A_b\t8\t120",
        "Tarvesk_B_a\t0\t95",
        "Tarvesk_A_a\t0\t99",        // a repeat: the smaller figure counts
        "Tarvesk_C_d\t4\tFailed\t9999",
        "Tarvesk_C_a\t0\tPassed",     // validation lines draw no bar
        "Loaded\t0\t150",            // no copy letter
        "Tarvesk_A_d\t4\t101",
    });
}

} // namespace

class TResultChartTest : public QObject {
    Q_OBJECT

private slots:
    void groupsInOrderOfBestCopy();
    void chartSeries();
    void picture_data();
    void picture();
    void svg();
};

void TResultChartTest::groupsInOrderOfBestCopy()
{
    const TChartData Data = ReportData();
    QStringList Names;
    for (const TChartGroup &Group : Data.Groups)
        Names.append(Group.Name);
    // Groups stand in the order of their smallest figure: 90 for Tarvesk_B, 99 for Tarvesk_A, 150
    // for Loaded.
    QCOMPARE(Names, (QStringList{"Tarvesk_B", "Tarvesk_A", "Loaded"}));
    // The slots run a, b, c, d, other. A copy without a figure stays empty, which is not the same
    // as 0.
    QCOMPARE(Data.Groups[0].Figures, (TFigures{{95.0, {}, 90.0, {}, {}}}));
    QCOMPARE(Data.Groups[1].Figures, (TFigures{{99.0, 120.0, {}, 101.0, {}}}));
    TFigures Other{};
    // The slot for other names follows the lettered copies, so its index is ChartCopies.
    Other[ChartCopies] = 150.0;
    QCOMPARE(Data.Groups[2].Figures, Other);
    QCOMPARE(Data.Groups[1].Best, 99.0);
    QCOMPARE(Data.AxisTitle, QStringLiteral("Runtime figure [2 ms]"));

    TResultBlock Floor;
    Floor.FigureName = QStringLiteral("floor");
    Floor.Processor = QStringLiteral("P4");
    Floor.Date = QStringLiteral("today");
    Floor.Entries = {{"X_a", "0", TResultEntry::Figure, 7}};
    // The axis title takes the block's figure name with a capital letter, and the title below
    // joins processor and date.
    QCOMPARE(ChartDataOfBlock(Floor).AxisTitle, QStringLiteral("Floor figure [2 ms]"));
    QCOMPARE(ChartDataOfBlock(Floor).Title, QStringLiteral("P4, today"));
}

void TResultChartTest::chartSeries()
{
    // CreateChart hands over a bare pointer, and the test owns the chart from here on.
    const std::unique_ptr<QChart> Chart(CreateChart(ReportData()));
    QCOMPARE(Chart->series().size(), 1);
    auto *Series = qobject_cast<QHorizontalBarSeries *>(Chart->series().front());
    QVERIFY(Series);
    // one set per copy used, each in its own colour; the categories run
    // upwards, so the fastest group is the last
    QStringList Labels;
    std::set<QRgb> Colors;
    for (QBarSet *Set : Series->barSets()) {
        Labels.append(Set->label());
        // The label is already appended, so a size of 5 means the set "other". The sets before it
        // give their slot by letter: "c" less 'a' is 2.
        QCOMPARE(Set->color(), CopyColor(Labels.size() == 5 ? ChartCopies : int(Set->label()[0].unicode() - u'a')));
        Colors.insert(Set->color().rgb());
    }
    QCOMPARE(Labels, (QStringList{"a", "b", "c", "d", "other"}));
    QCOMPARE(Colors.size(), size_t(5));
    // A set has one value per group, also for Loaded, which has no copy a. Without it the values
    // would slip against the categories.
    QCOMPARE(Series->barSets()[0]->count(), 3);
    QCOMPARE(Series->barSets()[0]->at(2), 95.0);    // group B, copy a, on top
    QCOMPARE(Series->barSets()[2]->at(2), 90.0);    // group B, copy c

    auto *Names = qobject_cast<QBarCategoryAxis *>(Chart->axes(Qt::Vertical).front());
    QVERIFY(Names);
    QCOMPARE(Names->categories(), (QStringList{"Loaded", "Tarvesk_A", "Tarvesk_B"}));
    auto *Figures = qobject_cast<QValueAxis *>(Chart->axes(Qt::Horizontal).front());
    QVERIFY(Figures);
    QCOMPARE(Figures->titleText(), QStringLiteral("Runtime figure [2 ms]"));

    // filled anew, the chart holds only the new data
    FillChart(*Chart, ChartDataOfReport({"Tarvesk_Z_b\t8\t10"}));
    // Two axes, not four: filling must take the old pair away. The series is fetched again below
    // because the earlier pointer belongs to the old content.
    QCOMPARE(Chart->axes().size(), 2);
    Series = qobject_cast<QHorizontalBarSeries *>(Chart->series().front());
    QVERIFY(Series);
    QCOMPARE(Series->barSets().size(), 1);
    QCOMPARE(Series->barSets()[0]->label(), QStringLiteral("b"));
    // The colour goes with the copy's letter and not with the set's place: b is the first set here
    // but keeps colour 1.
    QCOMPARE(Series->barSets()[0]->color(), CopyColor(1));
}

void TResultChartTest::picture_data()
{
    QTest::addColumn<QSize>("Size");
    QTest::addColumn<int>("Charts");
    QTest::newRow("one chart") << QSize(640, 480) << 1;
    QTest::newRow("two blocks, one below the other") << QSize(500, 900) << 2;
}

void TResultChartTest::picture()
{
    QFETCH(QSize, Size);
    QFETCH(int, Charts);
    QTemporaryDir Folder;
    const QString Name = Folder.filePath(QStringLiteral("chart.png"));
    SaveCharts(QList<TChartData>(Charts, ReportData()), Size, Name);
    const QImage Image(Name);
    QCOMPARE(Image.size(), Size);
    // every copy's colour is drawn in every chart's part of the picture
    for (int Part = 0; Part < Charts; ++Part) {
        // Collected anew for each part, so a colour in the first chart cannot stand in for one
        // lacking in the second.
        std::set<QRgb> Seen;
        // Both bounds come from the same division, so the parts meet without gap or overlap: for
        // 900 rows and two charts, 0 to 449 and 450 to 899.
        for (int Y = Size.height() * Part / Charts; Y < Size.height() * (Part + 1) / Charts; ++Y)
            for (int X = 0; X < Size.width(); ++X)
                Seen.insert(Image.pixel(X, Y) & 0xFFFFFF);
        for (int Slot = 0; Slot < ChartSlots; ++Slot)
            QVERIFY2(!ReportData().UsesSlot(Slot) || Seen.count(CopyColor(Slot).rgb() & 0xFFFFFF),
                qPrintable(QStringLiteral("part %1 lacks %2").arg(Part).arg(SlotName(Slot))));
    }
}

void TResultChartTest::svg()
{
    QTemporaryDir Folder;
    const QString Name = Folder.filePath(QStringLiteral("chart.svg"));
    SaveCharts({ReportData()}, QSize(800, 600), Name);
    QFile File(Name);
    QVERIFY(File.open(QIODevice::ReadOnly));
    const QByteArray Svg = File.readAll();
    QVERIFY(Svg.contains("<svg"));
    QVERIFY(Svg.contains("viewBox=\"0 0 800 600\""));
    QVERIFY(Svg.contains(CopyColor(3).name().toLatin1()));
    QVERIFY(Svg.contains("Tarvesk_A"));

    // The suffix picks the format, and one that is not supported must throw before a file is made,
    // as the check on chart.gif below shows.
    QVERIFY_THROWS_EXCEPTION(std::exception,
        SaveCharts({ReportData()}, QSize(800, 600), Folder.filePath(QStringLiteral("chart.gif"))));
    QVERIFY_THROWS_EXCEPTION(std::exception,
        SaveCharts({ReportData()}, QSize(800, 600), Folder.filePath(QStringLiteral("no/such/chart.png"))));
    QVERIFY(!QFile::exists(Folder.filePath(QStringLiteral("chart.gif"))));

    // what a picture holds: a PNG is made whole in memory first
    const QString Png = Folder.filePath(QStringLiteral("limits.png"));
    QVERIFY_THROWS_EXCEPTION(std::exception,
        SaveCharts(QList<TChartData>(ChartLimit + 1, ReportData()), QSize(800, 600), Png));
    // 70 million pixels are too many for a PNG, while the last line saves an SVG of the same size,
    // which must not throw.
    QVERIFY_THROWS_EXCEPTION(std::exception, SaveCharts({ReportData()}, QSize(10000, 7000), Png));
    QVERIFY(!QFile::exists(Png));
    SaveCharts({ReportData()}, QSize(10000, 7000), Folder.filePath(QStringLiteral("large.svg")));
}

// Charts need a QApplication, which this macro creates before it runs the slots.
QTEST_MAIN(TResultChartTest)
#include "tst_ResultChart.moc"
