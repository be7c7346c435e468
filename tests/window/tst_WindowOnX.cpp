// The window on a real X server, used as a person uses it: every click and
// key is an X event made by xdotool while the window runs in this process,
// so the events arrive the way they do for a user (on the connection,
// whenever the window's thread gets round to reading them), not posted
// into the toolkit's queue.
#include "CandidateSelection.h"
#include "ChartForm.h"
#include "MainUnit.h"
#include "WindowFixture.h"
#include "WorkerJobs.h"
#include "WorkerProcess.h"
#include "XInput.h"
#include "XServer.h"

#include <QChartView>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

namespace {

// Correct, but its first call takes six seconds: a Validate that is still
// running when the clicks of the test come.
std::atomic<bool> SlowFirstCall{true};
int32_t TARVESK_CALL SlowAtFirst(uint8_t Character, const char *Text, int32_t Count, int32_t Start)
{
    if (SlowFirstCall.exchange(false))
        std::this_thread::sleep_for(std::chrono::seconds(6));
    return TarveskReference(Character, Text, Count, Start);
}

// Correct, and runs Once at its first call.
std::function<void()> Once;
int32_t TARVESK_CALL CallsBackOnce(uint8_t Character, const char *Text, int32_t Count, int32_t Start)
{
    if (Once)
        std::exchange(Once, nullptr)();
    return TarveskReference(Character, Text, Count, Start);
}

// Never returns by itself.
volatile bool HangReleased = false;
int32_t TARVESK_CALL Hangs(uint8_t, const char *, int32_t, int32_t)
{
    while (!HangReleased) {
    }
    return 0;
}

} // namespace

class WindowOnXTest : public QObject, public TWindowFixture {
    Q_OBJECT

    QTemporaryDir Folder;
    QString Before;

    const TXServer &X() { return *XServerOfTest(); }

    // The centre of a widget on the screen, as xdotool wants it.
    static QStringList At(const QWidget *Widget)
    {
        const QPoint Centre = Widget->mapToGlobal(Widget->rect().center());
        return {QStringLiteral("mousemove"), QString::number(Centre.x()), QString::number(Centre.y())};
    }
    static QStringList Click(const QWidget *Widget)
    {
        return At(Widget) << QStringLiteral("click") << QStringLiteral("1");
    }
    static QStringList Pause(double Seconds)
    {
        return {QStringLiteral("sleep"), QString::number(Seconds)};
    }

    // Plays Steps and waits until they are done and the window is idle
    // again, the commands they started having run meanwhile.
    void Play(const QStringList &Steps, int TimeoutMs = 60000)
    {
        QProcess Xdotool;
        X().StartXdotool(Xdotool, Steps);
        QVERIFY(Xdotool.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(Xdotool.state() == QProcess::NotRunning && !Form->CommandRunning(), TimeoutMs);
        QCOMPARE(Xdotool.exitCode(), 0);
        // whatever the server still held for the window arrives now
        QTest::qWait(1000);
    }

    // Starts Command ("Validate" or "Benchmark") on a candidate that hangs,
    // stops it 1.5 s later with a click on Stop or with Escape, and checks
    // that the run ended at once with Name's failed line.
    void StopAHang(const QString &Command, const QString &Stop, const QString &Name)
    {
        const bool Validate = Command == QLatin1String("Validate");
        QPushButton *Button = Validate ? Control<QPushButton>("ValidateButton") : Control<QPushButton>("BenchmarkButton");
        QStringList Steps = Click(Button) + Pause(1.5);
        Steps += Stop == QLatin1String("click") ? Click(Control<QPushButton>("StopButton")) : QStringList{"key", "Escape"};
        QElapsedTimer Clock;
        Clock.start();
        Play(Steps, 40000);
        // ended well within the 30 s limit: 1.5 s of waiting, the press, and
        // the second the test gives the server afterwards
        QVERIFY2(Clock.elapsed() < 10000, qPrintable(QString::number(Clock.elapsed())));
        QCOMPARE(Session->Report().Lines(), QStringList{Name + (Validate ? QStringLiteral("\tFailed")
                                                                   : QStringLiteral("\tFailed\t9999"))});
        if (Validate)
            QVERIFY2(Control<QLineEdit>("ValidationEdit")->text().contains(QLatin1String("stopped")),
                     qPrintable(Control<QLineEdit>("ValidationEdit")->text()));
        else
            QVERIFY2(Form->StatusText().endsWith(QLatin1String(" stopped")), qPrintable(Form->StatusText()));
        QCOMPARE(Button->text(), Command);
        QVERIFY(!Control<QPushButton>("StopButton")->isEnabled());
        QVERIFY(Errors.isEmpty());
    }

    // What the X server shows of a window, not a fresh rendering.
    static QImage OnScreen(QWidget *Window)
    {
        return Window->screen()->grabWindow(Window->winId()).toImage();
    }

private slots:
    void initTestCase()
    {
        if (!MissingXServer().isEmpty())
            QSKIP(qPrintable(MissingXServer()));
        QVERIFY(Folder.isValid());
        Before = QDir::currentPath();
        QDir::setCurrent(Folder.path());
        // a candidate that does not stop when asked would fail, not hang
        qputenv("TARVESKBV_TIME_LIMIT", "30");
    }
    void cleanupTestCase() { QDir::setCurrent(Before); }

    void init()
    {
        CreateForm();
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
    }
    void cleanup() { DestroyForm(); }

    void inputDuringACommandIsDropped_data()
    {
        QTest::addColumn<QString>("Input");
        QTest::newRow("Validate clicked again at +2 s and +4 s") << "validate";
        QTest::newRow("Clear clicked at +2 s") << "clear";
        QTest::newRow("Ctrl+S typed at +2 s") << "save";
    }

    void inputDuringACommandIsDropped()
    {
        // Regression: X events still waiting on the connection when the
        // command ended were carried out afterwards: three clicks on
        // Validate gave three lines.
        QFETCH(QString, Input);
        Session->Report().SetLines({QStringLiteral("Earlier_a\t8\tPassed")});
        int Dialogs = 0;
        Form->ExecSaveDialog = [&](QFileDialog &) {
            ++Dialogs;
            return false;
        };
        SlowFirstCall = true;
        CurrentCandidate = SlowAtFirst;
        QStringList Steps = Click(Control<QPushButton>("ValidateButton")) + Pause(2);
        if (Input == QLatin1String("validate"))
            Steps += QStringList{"click", "1"} + Pause(2) + QStringList{"click", "1"};
        else if (Input == QLatin1String("clear"))
            Steps += Click(Control<QPushButton>("ClearButton"));
        else
            Steps += QStringList{"key", "ctrl+s"};
        Play(Steps);
        QVERIFY(!SlowFirstCall);   // the Validate ran, and took longer than the clicks
        const QStringList Lines = Session->Report().Lines();
        QCOMPARE(Lines.size(), 2);
        QVERIFY(Lines.last().endsWith(QStringLiteral("\tPassed")));
        QCOMPARE(Dialogs, 0);
        QVERIFY(Errors.isEmpty());
        // and input made afterwards is the user's next command
        Play(Click(Control<QPushButton>("ClearButton")));
        QVERIFY(Session->Report().Lines().isEmpty());
    }

    void inputReadAfterTheEndGoesByItsTime()
    {
        // A click made during the command that the toolkit reads off the
        // connection only after the command ended, as a busy machine does:
        // its X time stamp says when it was made, and it goes.  A click made
        // afterwards is the next command.
        TXServerClock Clock;
        QVERIFY(Clock.Available());
        uint32_t During = 0;
        Once = [&] { During = Clock.Now(); };
        CurrentCandidate = CallsBackOnce;
        Play(Click(Control<QPushButton>("ValidateButton")));
        QVERIFY(During != 0);
        QCOMPARE(Session->Report().Lines().size(), 1);
        auto ClickAt = [&](uint32_t Time) {
            const QPointF Inside = QPointF(Control<QPushButton>("ValidateButton")->mapTo(Form.get(), Control<QPushButton>("ValidateButton")->rect().center()));
            const QPointF Global = QPointF(Form->mapToGlobal(Inside.toPoint()));
            qt_handleMouseEvent(Form->windowHandle(), Inside, Global, Qt::LeftButton, Qt::LeftButton,
                                QEvent::MouseButtonPress, Qt::NoModifier, int(Time));
            qt_handleMouseEvent(Form->windowHandle(), Inside, Global, Qt::NoButton, Qt::LeftButton,
                                QEvent::MouseButtonRelease, Qt::NoModifier, int(Time));
            QTRY_VERIFY(!Form->CommandRunning());
        };
        ClickAt(During);
        QCOMPARE(Session->Report().Lines().size(), 1);
        ClickAt(Clock.Now());
        QCOMPARE(Session->Report().Lines().size(), 2);
    }

    void stopEndsAHangingCandidate_data()
    {
        QTest::addColumn<QString>("Command");
        QTest::addColumn<QString>("Stop");
        QTest::newRow("Validate, Stop clicked") << "Validate" << "click";
        QTest::newRow("Validate, Escape") << "Validate" << "Escape";
        QTest::newRow("Benchmark, Stop clicked") << "Benchmark" << "click";
        QTest::newRow("Benchmark, Escape") << "Benchmark" << "Escape";
    }

    void stopEndsAHangingCandidate()
    {
        // Regression: a candidate that hung inside a single Validate kept the
        // window frozen for the whole time limit, Stop or not.  Now the
        // candidate's run ends at once, as the time limit would end it.
        QFETCH(QString, Command);
        QFETCH(QString, Stop);
        HangReleased = false;
        CurrentCandidate = Hangs;
        StopAHang(Command, Stop, CatalogueItems().front()->text() + QLatin1Char('\t') + AlignmentDigit(Hangs));
        if (QTest::currentTestFailed())
            return;
        // the tool is whole: the next Validate passes
        CurrentCandidate = TarveskReference;
        Play(Click(Control<QPushButton>("ValidateButton")));
        QCOMPARE(Session->Report().Lines().size(), 2);
        QVERIFY(Session->Report().Lines().last().endsWith(QStringLiteral("\tPassed")));
    }

    void toolBarFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("Keys");
        QTest::addColumn<QString>("Button");
        QTest::newRow("Save Report") << "ctrl+s" << "SaveReportSpeedButton";
        QTest::newRow("Print") << "ctrl+p" << "PrintReportSpeedButton";
        QTest::newRow("Chart") << "ctrl+g" << "ChartSpeedButton";
    }

    void toolBarFromTheKeyboard()
    {
        // the speed buttons take no focus; their shortcuts, named in their
        // tool tips, reach them from anywhere in the window
        QFETCH(QString, Keys);
        QFETCH(QString, Button);
        auto *Speed = Form->findChild<QToolButton *>(Button);
        QVERIFY(Speed);
        QVERIFY2(Speed->toolTip().endsWith(QStringLiteral(" (%1)").arg(Speed->shortcut().toString())),
                 qPrintable(Speed->toolTip()));
        QCOMPARE(Speed->shortcut().toString().toLower(), Keys);
        if (Button == QLatin1String("PrintReportSpeedButton") && !QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer would print the report");
        int Dialogs = 0;
        Form->ExecSaveDialog = [&](QFileDialog &) {
            ++Dialogs;
            return false;
        };
        QSignalSpy Clicks(Speed, &QToolButton::clicked);
        Control<QTextEdit>("ReportRichEdit")->setFocus();
        Play({"key", Keys});
        QCOMPARE(Clicks.size(), 1);
        if (Button == QLatin1String("SaveReportSpeedButton"))
            QCOMPARE(Dialogs, 1);
        else if (Button == QLatin1String("ChartSpeedButton"))
            QVERIFY(Chart() && Chart()->isVisible());
        else
            QCOMPARE(Errors, QStringList{QStringLiteral("There is no default printer currently selected")});
    }

    void chartRepaintsWhileTheThreadIsBusy()
    {
        // Regression: following Benchmark All, the chart drew over itself
        // (labels doubled, axes piled up) until the pointer passed over it.
        // After every line, with no return to the event loop in between, the
        // screen shows what a fresh painting of the chart shows.
        Play(Click(Control<QToolButton>("ChartSpeedButton")));
        QVERIFY(Chart() && Chart()->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(Chart()));
        const QStringList Figures = {"320", "310", "400", "200", "330", "150", "600", "90"};
        const QStringList Names = {"Tarvesk_WEV_IA32_3_a", "Tarvesk_WEV_IA32_3_b", "Tarvesk_WEV_PAS_a",
                                   "Tarvesk_QRN_Pas_6_c", "Tarvesk_WEV_IA32_3_c", "Tarvesk_Tib_Asm_1_d",
                                   "Tarvesk_Tib_Pas_1_a", "Tarvesk_QRN_IA32_19_b"};
        for (int Index = 0; Index < Names.size(); ++Index) {
            // as Benchmark does it: the line, then the ordering
            Session->Report().Append(Names[Index] + QStringLiteral("\t0\t") + Figures[Index]);
            Session->SortReport();
            const QImage Busy = OnScreen(Chart());
            QTest::qWait(300);
            Chart()->ChartView->viewport()->update();
            QTest::qWait(300);
            const QImage Clean = OnScreen(Chart());
            if (Busy != Clean) {
                Busy.save(Folder.filePath(QStringLiteral("busy.png")));
                Clean.save(Folder.filePath(QStringLiteral("clean.png")));
                Folder.setAutoRemove(false);
                QFAIL(qPrintable(QStringLiteral("after line %1 the screen differs from a fresh painting: see %2")
                                     .arg(Index + 1).arg(Folder.path())));
            }
        }
    }

    // Last: the routine it brings in stays in the catalogue.
    void stopEndsAHangingLoadedCandidate_data()
    {
        QTest::addColumn<QString>("Command");
        QTest::addColumn<QString>("Stop");
        QTest::newRow("Validate, Stop clicked") << "Validate" << "click";
        QTest::newRow("Benchmark, Escape") << "Benchmark" << "Escape";
    }

    void stopEndsAHangingLoadedCandidate()
    {
        // Regression: a routine from a loaded object runs in a worker, and
        // while the window waited for it neither Stop nor Escape reached
        // the session: the window stayed frozen until the worker's limit.
        QFETCH(QString, Command);
        QFETCH(QString, Stop);
        SetWorkerProgram(QStringLiteral(TARVESKBV_PATH));
        const QString Object = QStringLiteral(LOAD_FIXTURE_FAULTS_PATH);
        const QString Hangs = QStringLiteral("Tarvesk_Fault_LoopsOnCountNine");
        if (!CatalogueEntryNames().contains(Hangs)) {
            const TFallible<void> Brought = BringInCandidates(Object, 0);
            QVERIFY2(Brought, qPrintable(Brought.Failure()));
        }
        DestroyForm();
        TRunOptions Options;
        Options.Load = {Object};
        CreateForm(Options);
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        Form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
        const int Entry = int(CatalogueEntryNames().indexOf(Hangs));
        QVERIFY(Entry >= 0 && RunsInWorker(Entry));
        CatalogueItems()[Entry]->click();
        QCOMPARE(Form->ItemIndex(), Entry);

        StopAHang(Command, Stop, Hangs + QLatin1Char('\t') + AlignmentDigit(EntryAddress(Entry)));
        if (QTest::currentTestFailed())
            return;
        // no worker is left, and a Stop that came for this one ends nothing
        // later: a built-in candidate validates
        CatalogueItems().front()->click();
        CurrentCandidate = TarveskReference;
        Play(Click(Control<QPushButton>("ValidateButton")));
        QCOMPARE(Session->Report().Lines().size(), 2);
        QVERIFY2(Session->Report().Lines().last().endsWith(QStringLiteral("\tPassed")), qPrintable(Session->Report().Lines().last()));
    }
};

TARVESK_X_TEST_MAIN(WindowOnXTest)
#include "tst_WindowOnX.moc"
