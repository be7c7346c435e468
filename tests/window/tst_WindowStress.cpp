// The program's window under random input, as a person who does not wait
// gives it: clicks on every control and anywhere, and the keys of the
// window (Ctrl+G, Ctrl+S, Ctrl+P, Escape, Tab, Return, space, Ctrl+W),
// during commands and between them, on a private X server without a
// window manager.  The window runs as the program itself, with core dumps
// allowed and the broken-pipe signal at its default, so that whatever would
// end it for a user ends it here.  It must still run at the end, and close
// when asked.
//
// The sequence is seeded: TARVESK_STRESS_SEED repeats one (the seed is
// printed), TARVESK_STRESS_SECONDS sets how long it goes on (default 150).
// A program that ends by a signal fails the test with the events that led
// there and, where a core file was written and gdb is installed, the stack.
#include "XServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace {

// Places of the form's controls in its own pixels (the form's design), as
// the centre of each.  The Close button is not among them: the test asks
// for the end itself.
struct TTarget {
    const char *Name;
    int X, Y;
};
const TTarget Targets[] = {
    {"Validate", 69, 132},      {"Benchmark", 69, 220},        {"Errortrap On", 24, 264},
    {"Floor timing", 24, 288},  {"Deep validation", 24, 312},  {"Clear", 517, 620},
    {"Validate All", 616, 628}, {"Benchmark All", 728, 628},   {"Spread Test", 852, 236},
    {"Bench Test", 852, 268},   {"Clean Results", 852, 508},   {"Save", 27, 19},
    {"Print", 59, 19},          {"Chart", 91, 19},             {"Max Spread", 851, 162},
    {"report", 632, 330},       {"Validation edit", 68, 98},
};
// The Stop button, clicked more often than the rest: stopping is what a
// user under way does most.
const TTarget Stop = {"Stop", 893, 20};
// The catalogue, whose items fill it in two columns.
const QRect Catalogue(144, 88, 322, 556);
// The Close button and a margin around it.
const QRect CloseArea(839, 600, 91, 41);

const char *const Keys[] = {"ctrl+g", "ctrl+s", "ctrl+p", "Escape", "Tab",   "shift+Tab",
                            "Return", "space",  "ctrl+w", "Up",     "Down"};

QString EnvironmentText(const char *Name)
{
    return QString::fromLocal8Bit(qgetenv(Name));
}

} // namespace

class WindowStressTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TXServer> X;
    QTemporaryDir Folder;
    QString Program;
    QStringList Events;

    // Starts the program in the folder, with core dumps on and the signals a
    // terminal would leave at their defaults; answers the window's place.
    bool Start(QProcess &Window, const QStringList &Arguments, QPoint *Origin)
    {
        Window.setWorkingDirectory(Folder.path());
        Window.setProcessEnvironment(X->Environment());
        Window.setProcessChannelMode(QProcess::MergedChannels);
        Window.setChildProcessModifier([] {
            const rlimit Unlimited = {RLIM_INFINITY, RLIM_INFINITY};
            setrlimit(RLIMIT_CORE, &Unlimited);
            signal(SIGPIPE, SIG_DFL);
            // a test that is ended leaves no window behind
            prctl(PR_SET_PDEATHSIG, SIGKILL);
        });
        Window.start(Program, Arguments);
        if (!Window.waitForStarted())
            return false;
        QProcess Search;
        Search.setProcessEnvironment(X->Environment());
        Search.start(QStringLiteral("xdotool"),
                     {"search", "--sync", "--onlyvisible", "--pid", QString::number(Window.processId()), "--name",
                      "Tarvesk B & V Tool", "getwindowgeometry"});
        if (!Search.waitForFinished(60000))
            return false;
        const QRegularExpressionMatch Place =
            QRegularExpression(QStringLiteral("Position: (\\d+),(\\d+)")).match(QString::fromLatin1(Search.readAll()));
        if (!Place.hasMatch())
            return false;
        *Origin = QPoint(Place.captured(1).toInt(), Place.captured(2).toInt());
        return true;
    }

    // What ended the program, for the failure message: the signal, the
    // events before it, the stack from its core file.
    QString Obituary(const QProcess &Window)
    {
        QString Text = QStringLiteral("the program ended by signal %1 after %2 events; the last of them:\n  ")
                           .arg(Window.exitCode())
                           .arg(Events.size());
        Text += Events.mid(qMax(0, int(Events.size()) - 25)).join(QStringLiteral("\n  "));
        const QStringList Cores = QDir(Folder.path()).entryList({QStringLiteral("core*")}, QDir::Files);
        if (!Cores.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("gdb")).isEmpty()) {
            QProcess Debugger;
            Debugger.setProcessChannelMode(QProcess::MergedChannels);
            Debugger.start(QStringLiteral("gdb"), {"-batch", "-ex", "thread apply all bt 30", Program,
                                                   Folder.filePath(Cores.front())});
            Debugger.waitForFinished(120000);
            Text += QStringLiteral("\nstack:\n") + QString::fromLocal8Bit(Debugger.readAll());
        }
        Folder.setAutoRemove(false);
        return Text + QStringLiteral("\nfolder kept: ") + Folder.path();
    }

private slots:
    void initTestCase()
    {
        X = std::make_unique<TXServer>();
        if (!X->MissingReason().isEmpty())
            QSKIP(qPrintable(X->MissingReason()));
        QVERIFY(Folder.isValid());
        // a copy of the program in the folder: its save dialog opens where
        // the program lies, and whatever it saves stays in the folder
        Program = Folder.filePath(QStringLiteral("TarveskBV"));
        QVERIFY(QFile::copy(QStringLiteral(TARVESKBV_PATH), Program));
    }

    void randomInput()
    {
        const quint32 Seed = qEnvironmentVariableIsSet("TARVESK_STRESS_SEED")
            ? EnvironmentText("TARVESK_STRESS_SEED").toUInt()
            : QRandomGenerator::global()->generate();
        const int Seconds = qEnvironmentVariableIsSet("TARVESK_STRESS_SECONDS")
            ? EnvironmentText("TARVESK_STRESS_SECONDS").toInt()
            : 150;
        qInfo("seed %u (TARVESK_STRESS_SEED=%u repeats it), %d s", Seed, Seed, Seconds);
        QRandomGenerator Random(Seed);
        // a loaded routine that passes, and routines that fail checks,
        // fault and hang: the window runs workers as well as built-ins
        const QStringList Arguments = {"--load", QStringLiteral(EXAMPLE_CPP_PATH), "--load",
                                       QStringLiteral(LOAD_FIXTURE_FAULTS_PATH)};
        QProcess Window;
        QPoint Origin;
        QVERIFY(Start(Window, Arguments, &Origin));
        // the time limit stays the program's; nothing here waits for it

        QElapsedTimer Clock;
        Clock.start();
        int Restarts = 0;
        while (Clock.elapsed() < Seconds * 1000) {
            QStringList Steps;
            QString Event;
            const double Choice = Random.generateDouble();
            QPoint At;
            if (Choice < 0.45) {
                const TTarget &Target = Random.bounded(4) == 0 ? Stop : Targets[Random.bounded(int(std::size(Targets)))];
                At = Origin + QPoint(Target.X, Target.Y);
                Event = QStringLiteral("click %1").arg(QLatin1String(Target.Name));
            } else if (Choice < 0.6) {
                At = Origin + QPoint(Catalogue.left() + Random.bounded(Catalogue.width()),
                                     Catalogue.top() + Random.bounded(Catalogue.height()));
                Event = QStringLiteral("click the catalogue");
            } else if (Choice < 0.9) {
                const char *Key = Keys[Random.bounded(int(std::size(Keys)))];
                Steps = {"key", QLatin1String(Key)};
                Event = QStringLiteral("key %1").arg(QLatin1String(Key));
            } else {
                At = QPoint(Random.bounded(1280), Random.bounded(1024));
                if (CloseArea.translated(Origin).contains(At))
                    continue;
                Event = QStringLiteral("click at %1,%2").arg(At.x()).arg(At.y());
            }
            if (Steps.isEmpty())
                Steps = {"mousemove", QString::number(At.x()), QString::number(At.y()), "click", "1"};
            QVERIFY(X->Xdotool(Steps));
            Events.append(QStringLiteral("%1 s: %2").arg(Clock.elapsed() / 1000.0, 0, 'f', 1).arg(Event));
            static const int Pauses[] = {50, 200, 500, 1000, 2000};
            QTest::qWait(Pauses[Random.bounded(int(std::size(Pauses)))]);

            if (Window.state() == QProcess::Running)
                continue;
            if (Window.exitStatus() == QProcess::CrashExit)
                QFAIL(qPrintable(Obituary(Window)));
            // Tab and space reach the Close button as a user's keys do:
            // a window that closed when asked, which starts again
            QVERIFY2(Window.exitCode() == 0, qPrintable(QStringLiteral("exit code %1 after: %2")
                                                           .arg(Window.exitCode()).arg(Events.last())));
            Events.append(QStringLiteral("the window closed; started again"));
            ++Restarts;
            QVERIFY(Start(Window, Arguments, &Origin));
        }
        qInfo("%d events, %d times closed by them", int(Events.size()), Restarts);
        QVERIFY2(Window.state() == QProcess::Running, qPrintable(Obituary(Window)));

        // The end as a user makes it: boxes and dialogs away, Stop, then
        // Close, until it has gone.
        for (int Attempt = 0; Attempt < 30 && Window.state() == QProcess::Running; ++Attempt) {
            X->Xdotool({"key", "Escape", "sleep", "0.3", "key", "Escape", "sleep", "0.3", "key", "Escape",
                        "mousemove", QString::number(Origin.x() + Stop.X), QString::number(Origin.y() + Stop.Y),
                        "click", "1"});
            QTest::qWait(2000);
            X->Xdotool({"mousemove", QString::number(Origin.x() + CloseArea.center().x()),
                        QString::number(Origin.y() + CloseArea.center().y()), "click", "1"});
            Window.waitForFinished(3000);
        }
        if (Window.state() == QProcess::Running) {
            Window.kill();
            Window.waitForFinished();
            QFAIL("the window did not close when asked");
        }
        QVERIFY2(Window.exitStatus() == QProcess::NormalExit, qPrintable(Obituary(Window)));
        QCOMPARE(Window.exitCode(), 0);
        QVERIFY(QDir(Folder.path()).entryList({QStringLiteral("core*")}, QDir::Files).isEmpty());
    }
};

int main(int argc, char *argv[])
{
    // a run longer than the test's usual time gets the time it asks for
    const int Seconds = EnvironmentText("TARVESK_STRESS_SECONDS").toInt();
    if (Seconds > 0 && EnvironmentText("QTEST_FUNCTION_TIMEOUT").toLongLong() < (Seconds + 300) * 1000LL)
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number((Seconds + 300) * 1000LL));
    QCoreApplication Application(argc, argv);
    WindowStressTest Test;
    return QTest::qExec(&Test, argc, argv);
}
#include "tst_WindowStress.moc"
