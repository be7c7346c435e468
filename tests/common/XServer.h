#pragma once
// A private X server for tests that use the window as a person does: Xvfb on
// a display number nobody holds, without a window manager, and xdotool to
// move the pointer, click and type there.  The server lives as long as the
// object and is ended through its own process.
//
// For a test program whose window runs in the test process itself,
// TARVESK_X_TEST_MAIN starts the server before the toolkit and points the
// toolkit at it; MissingXServer() then says why a test must skip.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

#include <signal.h>
#include <sys/prctl.h>

class TXServer {
public:
    TXServer()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
            Missing = QStringLiteral("Xvfb is not installed");
            return;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            Missing = QStringLiteral("xdotool is not installed");
            return;
        }
        // a number whose lock file and socket nobody has; another program
        // may take it between the look and the start, so the server has to
        // say that it is ready on that number (it writes the number to
        // -displayfd then), or the next number is tried
        for (int Number = 90; Number < 190; ++Number) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(Number))
                || QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(Number)))
                continue;
            Server.setReadChannel(QProcess::StandardOutput);
            // a test that is ended leaves no server behind
            Server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
            Server.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(Number), QStringLiteral("-displayfd"),
                                                  QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                                                  QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                                  QStringLiteral("tcp")});
            QByteArray Ready;
            while (Server.waitForReadyRead(10000) && !Ready.contains('\n'))
                Ready += Server.readAllStandardOutput();
            if (Ready.trimmed() == QByteArray::number(Number)) {
                Name = QStringLiteral(":%1").arg(Number);
                return;
            }
            Stop();
        }
        Missing = QStringLiteral("no display number was free for Xvfb");
    }
    ~TXServer() { Stop(); }
    TXServer(const TXServer &) = delete;
    TXServer &operator=(const TXServer &) = delete;

    // Why there is no server, empty when there is one.
    QString MissingReason() const { return Missing; }
    QString Display() const { return Name; }

    // The environment of a program started on this display.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment Result = QProcessEnvironment::systemEnvironment();
        Result.insert(QStringLiteral("DISPLAY"), Name);
        Result.remove(QStringLiteral("WAYLAND_DISPLAY"));
        Result.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return Result;
    }

    // Starts xdotool with Arguments on this display; a sequence with sleeps
    // in it goes on while the test waits for the window.
    void StartXdotool(QProcess &Process, const QStringList &Arguments) const
    {
        Process.setProcessEnvironment(Environment());
        Process.start(QStringLiteral("xdotool"), Arguments);
    }
    // The same, waiting for it; false when it failed.
    bool Xdotool(const QStringList &Arguments) const
    {
        QProcess Process;
        StartXdotool(Process, Arguments);
        const bool Done = Process.waitForFinished(60000) && Process.exitStatus() == QProcess::NormalExit
            && Process.exitCode() == 0;
        if (!Done)
            qWarning("xdotool %s: %s", qPrintable(Arguments.join(u' ')), Process.readAllStandardError().constData());
        return Done;
    }

private:
    void Stop()
    {
        if (Server.state() == QProcess::NotRunning)
            return;
        Server.terminate();
        if (!Server.waitForFinished(5000)) {
            Server.kill();
            Server.waitForFinished(5000);
        }
    }

    QProcess Server;
    QString Name, Missing;
};

// The server TARVESK_X_TEST_MAIN started for the program.
inline TXServer *&XServerOfTest()
{
    static TXServer *Server = nullptr;
    return Server;
}

// Why the window of this test program cannot run on a private X server;
// empty when it runs on one.
inline QString MissingXServer()
{
    return XServerOfTest() == nullptr ? QStringLiteral("no X server") : XServerOfTest()->MissingReason();
}

#ifdef QT_WIDGETS_LIB
#include <QApplication>

#define TARVESK_X_TEST_MAIN(TestObject)                                                                       \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        TXServer Server;                                                                                     \
        XServerOfTest() = &Server;                                                                           \
        if (Server.MissingReason().isEmpty()) {                                                              \
            qputenv("DISPLAY", Server.Display().toLocal8Bit());                                              \
            qputenv("QT_QPA_PLATFORM", "xcb");                                                               \
        }                                                                                                    \
        QApplication Application(argc, argv);                                                                \
        TestObject Test;                                                                                     \
        return QTest::qExec(&Test, argc, argv);                                                              \
    }
#endif
