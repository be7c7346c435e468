// The window while a command works: input that arrives meanwhile is dropped,
// Stop ends a long run after the current candidate, and the Benchmark
// caption shows while the kernel runs.
#include "BenchmarkKernel.h"
#include "CandidateSelection.h"
#include "Catalogue.h"
#include "MainUnit.h"
#include "WindowFixture.h"
#include "ResultFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <memory>

namespace {

// Runs once, from inside the first call of the fixture candidate.
std::function<void()> OnFirstCall;

// Fails validation check 3 quickly: the command is short, but it is running
// when the first call comes.
int32_t TARVESK_CALL CallsBackOnce(uint8_t, const char *, int32_t, int32_t)
{
    if (OnFirstCall) {
        const std::function<void()> Call = std::move(OnFirstCall);
        OnFirstCall = nullptr;
        Call();
    }
    return 0;
}

// A click as the window system queues it: delivered when events are next
// processed, not now.
void QueueClick(QWidget *Widget)
{
    const QPointF Inside = QPointF(Widget->rect().center());
    const QPointF Global = QPointF(Widget->mapToGlobal(Inside.toPoint()));
    QCoreApplication::postEvent(Widget, new QMouseEvent(QEvent::MouseButtonPress, Inside, Global,
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(Widget, new QMouseEvent(QEvent::MouseButtonRelease, Inside, Global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

void QueueKey(QWidget *Widget, Qt::Key Key)
{
    QCoreApplication::postEvent(Widget, new QKeyEvent(QEvent::KeyPress, Key, Qt::NoModifier));
    QCoreApplication::postEvent(Widget, new QKeyEvent(QEvent::KeyRelease, Key, Qt::NoModifier));
}

} // namespace

class WindowWhileWorkingTest : public QObject, public TWindowFixture {
    Q_OBJECT

    QTemporaryDir Folder;
    QString Before;

    void ShowForm()
    {
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        Form->activateWindow();
    }

    QImage Grab(const QWidget *Widget)
    {
        // what the window shows: its backing store, not a fresh rendering
        const QRect Area(Widget->mapTo(Form.get(), QPoint(0, 0)), Widget->size());
        return Form->screen()->grabWindow(Form->winId(), Area.x(), Area.y(), Area.width(),
                                          Area.height()).toImage();
    }

private slots:
    void initTestCase()
    {
        // the result files are bare names: they go to the current folder
        QVERIFY(Folder.isValid());
        Before = QDir::currentPath();
        QDir::setCurrent(Folder.path());
    }
    void cleanupTestCase() { QDir::setCurrent(Before); }

    void init()
    {
        OnFirstCall = nullptr;
        CreateForm();
    }
    void cleanup()
    {
        DestroyForm();
        OnFirstCall = nullptr;
    }

    void inputDuringACommandIsDropped_data()
    {
        QTest::addColumn<QString>("Input");
        QTest::newRow("second Validate click") << "validate";
        QTest::newRow("Validate by the space key") << "space";
        QTest::newRow("Clear click") << "clear";
        QTest::newRow("Close click") << "close";
        QTest::newRow("window's close box") << "close box";
    }

    void inputDuringACommandIsDropped()
    {
        // Regression: clicks and keys queued during a Validate were carried
        // out after it, starting a second run or closing the window late.
        QFETCH(QString, Input);
        ShowForm();
        Session->Report().SetLines({QStringLiteral("Earlier_a\t8\tPassed")});
        CurrentCandidate = CallsBackOnce;
        OnFirstCall = [&] {
            QVERIFY(Form->CommandRunning());
            if (Input == QLatin1String("validate"))
                QueueClick(Control<QPushButton>("ValidateButton"));
            else if (Input == QLatin1String("space"))
                QueueKey(Control<QPushButton>("ValidateButton"), Qt::Key_Space);
            else if (Input == QLatin1String("clear"))
                QueueClick(Control<QPushButton>("ClearButton"));
            else if (Input == QLatin1String("close"))
                QueueClick(Control<QPushButton>("BitBtn1"));
            else
                QCoreApplication::postEvent(Form->windowHandle(), new QCloseEvent);
        };
        QTest::mouseClick(Control<QPushButton>("ValidateButton"), Qt::LeftButton);
        QVERIFY(!OnFirstCall);   // the candidate ran
        QTest::qWait(200);       // whatever survived the command arrives now
        QCOMPARE(Session->Report().Lines().size(), 2);
        QVERIFY(Session->Report().Lines().last().endsWith(QStringLiteral("\tFailed")));
        QVERIFY(Form->isVisible());
        QVERIFY(!Form->CommandRunning());
        // and afterwards the window takes input again
        QTest::mouseClick(Control<QPushButton>("ClearButton"), Qt::LeftButton);
        QVERIFY(Session->Report().Lines().isEmpty());
        QVERIFY(Errors.isEmpty());
    }

    void stopDuringValidateAll()
    {
        // the Stop button, clicked while the first candidate is validated:
        // that candidate's line stays, no block is written, and it says so
        ShowForm();
        bool Queued = false;
        connect(Control<QLineEdit>("ValidationEdit"), &QLineEdit::textChanged, Form.get(), [&] {
            if (!Queued && Control<QPushButton>("StopButton")->isEnabled()) {
                Queued = true;
                QueueClick(Control<QPushButton>("StopButton"));
            }
        });
        QVERIFY(!Control<QPushButton>("StopButton")->isEnabled());
        QTest::mouseClick(Control<QPushButton>("ValidateAllButton"), Qt::LeftButton);
        QVERIFY(Queued);
        QTest::qWait(100);
        const QStringList Lines = Session->Report().Lines();
        QCOMPARE(Lines.size(), 1);
        QCOMPARE(Lines.front(), QString::fromLatin1(Catalogue[0].Name) + QLatin1Char('\t')
                                    + AlignmentDigit(Catalogue[0].Entry) + QStringLiteral("\tPassed"));
        QVERIFY(!QFileInfo::exists(Session->FileNames().Validation));
        QCOMPARE(Form->StatusText(),
                 QStringLiteral("Validate All stopped after 1 of %1: no result file block written")
                     .arg(CatalogueItems().size()));
        QCOMPARE(Control<QPushButton>("ValidateAllButton")->text(), QStringLiteral("Validate All"));
        QVERIFY(!Control<QPushButton>("StopButton")->isEnabled());
        QVERIFY(!Control<QProgressBar>("ProgressBar")->isVisible());
        QTest::mouseClick(Control<QPushButton>("ClearButton"), Qt::LeftButton);
        QVERIFY(Session->Report().Lines().isEmpty());
        QVERIFY(Errors.isEmpty());
    }

    void filterOfTheCommandLineIsNotTheWindows()
    {
        // Regression: started with --filter but without -B or -V, the
        // window's full runs swept only the matching entries, silently.  The
        // filter belongs to -B and -V; the window says so and runs them all.
        DestroyForm();
        CreateForm(ParseRunOptions({QStringLiteral("--filter"), QStringLiteral("WEV_PAS_2")}));
        ShowForm();
        QCoreApplication::processEvents();   // the start-up message: no run
        QCOMPARE(Form->StatusText(), QStringLiteral("--filter \"WEV_PAS_2\" is for -B and -V only: the "
                                                    "window's commands run every candidate"));
        bool Queued = false;
        connect(Control<QLineEdit>("ValidationEdit"), &QLineEdit::textChanged, Form.get(), [&] {
            if (!Queued && Control<QPushButton>("StopButton")->isEnabled()) {
                Queued = true;
                QueueClick(Control<QPushButton>("StopButton"));
            }
        });
        QTest::mouseClick(Control<QPushButton>("ValidateAllButton"), Qt::LeftButton);
        QVERIFY(Queued);
        QCOMPARE(Form->StatusText(), QStringLiteral("Validate All stopped after 1 of %1: no result file block written")
                                         .arg(CatalogueItems().size()));
        QVERIFY(Session->Report().Lines().front().startsWith(QString::fromLatin1(Catalogue[0].Name) + u'\t'));
    }

    void stopDuringBenchmarkAll()
    {
        // Escape, typed while the first candidate is timed
        ShowForm();
        bool Queued = false;
        QString ProgressSeen;
        connect(Control<QLineEdit>("TarveskEdit"), &QLineEdit::textChanged, Form.get(), [&] {
            if (!Queued) {
                Queued = true;
                ProgressSeen = Form->StatusText();
                QueueKey(Control<QPushButton>("BenchmarkAllButton"), Qt::Key_Escape);
            }
        });
        QTest::mouseClick(Control<QPushButton>("BenchmarkAllButton"), Qt::LeftButton);
        QVERIFY(Queued);
        QVERIFY2(ProgressSeen.startsWith(QStringLiteral("Benchmark All: 1 of %1, %2; 0:0")
                                             .arg(CatalogueItems().size())
                                             .arg(QString::fromLatin1(Catalogue[0].Name))),
                 qPrintable(ProgressSeen));
        QTest::qWait(100);
        const QStringList Lines = Session->Report().Lines();
        QCOMPARE(Lines.size(), 1);
        QVERIFY(Lines.front().startsWith(QString::fromLatin1(Catalogue[0].Name) + QLatin1Char('\t')));
        QVERIFY(!QFileInfo::exists(Session->FileNames().Benchmark));
        QVERIFY(Form->StatusText().startsWith(QStringLiteral("Benchmark All stopped after 1 of ")));
        QVERIFY(Form->StatusText().endsWith(QStringLiteral(": no result file block written")));
        QCOMPARE(Control<QPushButton>("BenchmarkAllButton")->text(), QStringLiteral("Benchmark All"));
        QCOMPARE(Control<QPushButton>("BenchmarkButton")->text(), QStringLiteral("Benchmark"));
        QVERIFY(!Control<QPushButton>("StopButton")->isEnabled());
        QTest::mouseClick(Control<QPushButton>("ClearButton"), Qt::LeftButton);
        QVERIFY(Session->Report().Lines().isEmpty());
        QVERIFY(Errors.isEmpty());
    }

    void runningIsPaintedDuringABenchmark()
    {
        // Regression: the caption was set but not painted before the kernel ran.
        ShowForm();
        Form->repaint();
        const QImage Idle = Grab(Control<QPushButton>("BenchmarkButton"));
        QImage During;
        CurrentCandidate = CallsBackOnce;
        OnFirstCall = [&] { During = Grab(Control<QPushButton>("BenchmarkButton")); };
        Form->BenchmarkButtonClick();
        QVERIFY(!During.isNull());
        // the same button showing "Running", painted at rest
        Control<QPushButton>("BenchmarkButton")->setText(QStringLiteral("Running"));
        Form->repaint();
        const QImage Running = Grab(Control<QPushButton>("BenchmarkButton"));
        Control<QPushButton>("BenchmarkButton")->setText(QStringLiteral("Benchmark"));
        QVERIFY(Running != Idle);
        QCOMPARE(During, Running);

        // what the figure means: the best repetition is the figure's 2 ms units
        const QString Meaning = Control<QLineEdit>("RuntimeEdit")->toolTip();
        QCOMPARE(Form->StatusText(), Meaning);
        const QRegularExpressionMatch Best = QRegularExpression(
            QStringLiteral("^Best repetition ([0-9.,]+) ms, ([0-9.,]+) ns per call, "
                           "spread of the 5 repetitions ([0-9.,]+) %$")).match(Meaning);
        QVERIFY2(Best.hasMatch(), qPrintable(Meaning));
        const double Milliseconds = QLocale::system().toDouble(Best.captured(1));
        QVERIFY(qAbs(Milliseconds - 2.0 * Control<QLineEdit>("RuntimeEdit")->text().toInt()) <= 1.0);
        const double PerCall = QLocale::system().toDouble(Best.captured(2));
        QVERIFY(qAbs(PerCall * 17424000 / 1e6 - Milliseconds) <= 0.01 * Milliseconds + 0.01);
    }

    void resultFileNamedWhereTheUserSeesIt()
    {
        Session->Report().SetLines({QStringLiteral("A_a\t8\tPassed")});
        const QString File = Folder.filePath(QStringLiteral("block.txt"));
        Session->WriteResultFileBlock(QStringLiteral("block.txt"), QString::fromLatin1(ValidationHeaderFormat));
        QCOMPARE(Form->StatusText(), QStringLiteral("Result file written: ")
                                         + QDir::toNativeSeparators(QFileInfo(File).absoluteFilePath()));
        QVERIFY(QFileInfo::exists(File));
    }
};

QTEST_MAIN(WindowWhileWorkingTest)
#include "tst_WindowWhileWorking.moc"
