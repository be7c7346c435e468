// The Chart speed button and the chart window: where the button sits, what
// the window shows, how it follows the report, and saving the chart.
#include "ChartForm.h"
#include "MainUnit.h"
#include "WindowFixture.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QApplication>
#include <QFileDialog>
#include <QHelpEvent>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <memory>

// One test object serves the whole run, so nothing may carry over between tests except through the
// fixture. QObject has to stay the first base, because moc requires it.
class ChartWindowTest : public QObject, public TWindowFixture {
    Q_OBJECT


    QStringList Groups() const
    {
        // Keeps the order of the chart's data. Chart() is null until the speed button has been
        // clicked, so open the window before calling this.
        QStringList Names;
        for (const TChartGroup &Group : Chart()->Data().Groups)
            Names.append(Group.Name);
        return Names;
    }

private slots:
    // Qt Test calls this before each data row too, so the three rows of saveAsPngAndSvg each start
    // with a new session and form.
    void init() { CreateForm(); }
    void cleanup() { DestroyForm(); }

    void buttonBesideTheOthers()
    {
        QToolButton *Button = Form->findChild<QToolButton *>(QStringLiteral("ChartSpeedButton"));
        QVERIFY(Button);
        QCOMPARE(Button->parentWidget(), Control<QFrame>("Panel1"));
        // The coordinates are relative to the parent, Panel1, not to the form.
        QCOMPARE(Button->geometry(), QRect(80, 8, 23, 22));
        QVERIFY(!Button->icon().pixmap(16, 16).isNull());
        QVERIFY(Button->icon().pixmap(16, 16).toImage() != Control<QToolButton>("PrintReportSpeedButton")->icon().pixmap(16, 16).toImage());
    }

    void toolTipShowsTheCopysFacts()
    {
        // a built-in copy's bar: its figure, placement and layout facts; a
        // name the catalogue does not hold: its figure alone
        Session->Report().SetLines({"Tarvesk_WEV_IA32_3_a\t8\t213", "Tarvesk_WEV_IA32_3_b\tC\t290", "Tarvesk_A_a\t0\t300"});
        Control<QToolButton>("ChartSpeedButton")->click();
        QVERIFY(Errors.isEmpty());
        QList<QAbstractBarSeries *> Series = Chart()->Chart()->findChildren<QAbstractBarSeries *>();
        QCOMPARE(Series.size(), 1);
        // Finds a bar set by its label, the last part of a copy's name. A missing label gives
        // null, hence the check before the first use.
        auto SetNamed = [&](const QString &Label) -> QBarSet * {
            for (QBarSet *Set : Series.front()->barSets())
                if (Set->label() == Label)
                    return Set;
            return nullptr;
        };
        QVERIFY(SetNamed("b"));
        // the categories from the bottom up: Tarvesk_A, then Tarvesk_WEV_IA32_3 on top
        emit Series.front()->hovered(true, 1, SetNamed("b"));
        const QString Tip = Chart()->ChartView->toolTip();
        // Only the start is compared: the digits after "loop +0x" are left open.
        QVERIFY2(Tip.startsWith(QStringLiteral("Tarvesk_WEV_IA32_3_b: 290\nentry at 28 modulo 64\nloop +0x")), qPrintable(Tip));
        QVERIFY2(Tip.contains(QStringLiteral("\non a 32-byte boundary: ")), qPrintable(Tip));
        QVERIFY2(Tip.contains(QStringLiteral("\nacross 64: ")), qPrintable(Tip));
        // the tip that shows over the plot is the copy's
        QChartView *View = Chart()->ChartView;
        // The plot area is in the chart's own coordinates, so the point goes through the scene to
        // the view before the help event can use it.
        const QPoint OnThePlot = View->mapFromScene(View->chart()->mapToScene(View->chart()->plotArea().center()));
        QHelpEvent Help(QEvent::ToolTip, OnThePlot, View->viewport()->mapToGlobal(OnThePlot));
        // sendEvent delivers before it returns, so the tip can be read on the next line without
        // running an event loop.
        QApplication::sendEvent(Chart()->ChartView->viewport(), &Help);
        QCOMPARE(QToolTip::text(), Tip);
        emit Series.front()->hovered(false, 1, SetNamed("b"));
        QVERIFY(Chart()->ChartView->toolTip().isEmpty());
        // Both groups have an "a", so the category index picks the copy: index 0 gives Tarvesk_A_a
        // with 300, where index 1 would mean the copy with 213.
        emit Series.front()->hovered(true, 0, SetNamed("a"));
        QCOMPARE(Chart()->ChartView->toolTip(), QStringLiteral("Tarvesk_A_a: 300"));
    }

    void followsTheReport()
    {
        Session->Report().SetLines({"Tarvesk_A_a\t0\t200", "Tarvesk_B_b\t8\t150", "Tarvesk_A_c\t4\tPassed"});
        QVERIFY(Chart() == nullptr);
        Control<QToolButton>("ChartSpeedButton")->click();
        QVERIFY(Errors.isEmpty());
        QVERIFY(Chart());
        QVERIFY(Chart()->isVisible());
        // The smaller figure comes first, whatever the report's order: 150 puts Tarvesk_B ahead of
        // Tarvesk_A with 200.
        QCOMPARE(Groups(), (QStringList{"Tarvesk_B", "Tarvesk_A"}));

        // No click and no event loop in between: the open window has to follow the append at once,
        // and 100 goes to the front.
        Session->Report().Append(QStringLiteral("Tarvesk_C_d\t4\t100"));
        QCOMPARE(Groups(), (QStringList{"Tarvesk_C", "Tarvesk_B", "Tarvesk_A"}));
        auto *Names = qobject_cast<QBarCategoryAxis *>(
            Chart()->Chart()->axes(Qt::Vertical).front());
        QVERIFY(Names);
        // The axis lists categories from the bottom up, so the first group in the data is the last
        // category.
        QCOMPARE(Names->categories().back(), QStringLiteral("Tarvesk_C"));

        Form->ClearButtonClick();
        QVERIFY(Groups().isEmpty());

        // closed, it no longer reads the report; opened again, it catches up
        Chart()->close();
        // Closing must not delete the window, since Groups() still reads it here.
        Session->Report().Append(QStringLiteral("Tarvesk_D_a\t0\t50"));
        QVERIFY(Groups().isEmpty());
        Control<QToolButton>("ChartSpeedButton")->click();
        // The earlier lines went with the clear, so only the one appended while the window was
        // closed appears.
        QCOMPARE(Groups(), QStringList{"Tarvesk_D"});
    }

    void saveAsPngAndSvg_data()
    {
        QTest::addColumn<QString>("Chosen");
        QTest::addColumn<QString>("Filter");
        QTest::addColumn<QString>("Written");
        QTest::newRow("PNG") << "chart.png" << "PNG image (*.png)" << "chart.png";
        QTest::newRow("SVG") << "chart.svg" << "SVG image (*.svg)" << "chart.svg";
        // With no suffix in the chosen name, the selected filter decides it: "chart" is written as
        // chart.svg.
        QTest::newRow("no suffix, SVG filter") << "chart" << "SVG image (*.svg)" << "chart.svg";
    }

    void saveAsPngAndSvg()
    {
        QFETCH(QString, Chosen);
        QFETCH(QString, Filter);
        QFETCH(QString, Written);
        QTemporaryDir Folder;
        Session->Report().SetLines({"Tarvesk_A_a\t0\t200", "Tarvesk_A_b\t8\t150"});
        Control<QToolButton>("ChartSpeedButton")->click();
        // Stands in for running the dialog, and true means the user accepted. It holds references
        // to this function's locals, so it must not be called after the test returns.
        Chart()->ExecSaveDialog = [&](QFileDialog &Dialog) {
            Dialog.selectNameFilter(Filter);
            Dialog.selectFile(Folder.filePath(Chosen));
            return true;
        };
        Chart()->SaveChartButton->click();
        QVERIFY2(Errors.isEmpty(), qPrintable(Errors.join('\n')));
        QVERIFY(QFile::exists(Folder.filePath(Written)));
        // An SVG is only checked for existence; a PNG must also measure the same as the view, one
        // pixel per unit of its size.
        if (Written.endsWith(QStringLiteral(".png")))
            QCOMPARE(QImage(Folder.filePath(Written)).size(), Chart()->ChartView->size());
    }

    void unwritableFileIsReported()
    {
        // The report is empty here, and the window must open and offer saving all the same.
        Control<QToolButton>("ChartSpeedButton")->click();
        Chart()->ExecSaveDialog = [](QFileDialog &Dialog) {
            Dialog.selectFile(QStringLiteral("/nonexistent-folder/chart.png"));
            return true;
        };
        Chart()->SaveChartButton->click();
        // The fixture collects the message instead of showing it; one failed save must give
        // exactly one report, with the path in it.
        QCOMPARE(Errors.size(), 1);
        QVERIFY(Errors.front().contains(QStringLiteral("/nonexistent-folder/chart.png")));
    }
};

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(ChartWindowTest)
#include "tst_ChartWindow.moc"
