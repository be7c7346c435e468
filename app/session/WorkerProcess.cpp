/*
 * Starts a job in a child process, passes its messages on and reports how it ended. TWorkerProcess
 * writes a random token to the child's standard input; TWorkerChannel in the child reads it and
 * puts it into each JSON line it sends, which is how the parent tells messages from other output.
 * RunWorker ties this together in a local event loop: it hands messages to the caller until one is
 * accepted, and kills a worker that falls silent, is cancelled or lingers after its answer. The
 * child leads a process group of its own, so that a kill also reaches what it forked.
 */
#include "WorkerProcess.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Signals that only ever come from outside a worker's own doing: someone
// killed or terminated it.
bool IsOutsideSignal(int Signal)
{
    // Faults such as SIGSEGV or SIGABRT are missing here on purpose: they count as the worker's
    // own end.
    return Signal == SIGKILL || Signal == SIGTERM || Signal == SIGINT || Signal == SIGHUP || Signal == SIGQUIT;
}

// Whether the process is stopped (by a signal or a tracer): state T or t.
bool IsStopped(qint64 Pid)
{
    QFile Stat(QStringLiteral("/proc/%1/stat").arg(Pid));
    if (!Stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray Line = Stat.readAll();
    // "pid (name) S ...": the name may hold anything, the state follows the last ')'
    const qsizetype Close = Line.lastIndexOf(')');
    // The state is two characters behind the parenthesis, after a space. In "12 (a) b) T 1" the
    // last ')' is the one before " T", so the name "a) b" does no harm.
    if (Close < 0 || Close + 2 >= Line.size())
        return false;
    const char State = Line[Close + 2];
    return State == 'T' || State == 't';
}

} // namespace

TWorkerProcess::TWorkerProcess(const QString &Kind, const QString &ProgramFile, const QStringList &ProgramArguments)
    : What(Kind), Program(ProgramFile), Arguments(ProgramArguments)
{
    const quint64 Random[2] = {QRandomGenerator::system()->generate64(), QRandomGenerator::system()->generate64()};
    // The 16 random bytes become 32 hexadecimal digits, which contain no line break and so fit the
    // one-line handover in Start.
    Token = QByteArray(reinterpret_cast<const char *>(Random), sizeof Random).toHex();
}

TWorkerProcess::~TWorkerProcess()
{
    if (Process && Process->state() != QProcess::NotRunning) {
        // Disconnected first, so that the kill does not call finished() on an object that is being
        // destroyed. The wait then lets the child be reaped, for 5 seconds at most.
        Process->disconnect();
        killGroup();
        Process->kill();
        Process->waitForFinished(5000);
    }
}

void TWorkerProcess::Start()
{
    Process = std::make_unique<QProcess>();
    // In the child before the program starts: a group of its own, and
    // death with the parent.
    Process->setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    connect(Process.get(), &QProcess::readyReadStandardOutput, this, &TWorkerProcess::read);
    connect(Process.get(), &QProcess::finished, this, &TWorkerProcess::finished);
    // QProcess emits no finished signal for a program that failed to start, so this case has to
    // report the end itself. Other errors are left to finished().
    connect(Process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError Error) {
        if (Error != QProcess::FailedToStart || Done)
            return;
        Done = true;
        emit Finished({QStringLiteral("The %1 could not be started: %2").arg(What, Process->errorString()), false});
    });
    // Started before the process, so that the time it takes to start counts as silence too.
    Silence.start();
    Process->start(Program, Arguments);
    // Kept in a field because QProcess no longer gives the id once the process has ended, while
    // killGroup is still needed then. The child made itself group leader, so its process id is
    // also the group's.
    Group = Process->processId();
    if (Process->state() != QProcess::NotRunning) {
        Process->write(Token + '\n');
        // The token is all the worker gets; any further read of its standard input meets the end
        // of the file.
        Process->closeWriteChannel();
    }
}

bool TWorkerProcess::IsRunning() const
{
    return Process && Process->state() != QProcess::NotRunning;
}

// The first reason stays: a second call changes nothing. The end is not reported here but by
// finished(), which takes an empty KilledBecause for no kill, so Reason must not be empty.
void TWorkerProcess::Kill(const QString &Reason)
{
    if (!IsRunning() || !KilledBecause.isEmpty())
        return;
    KilledBecause = Reason;
    killGroup();
    Process->kill();
}

void TWorkerProcess::GiveUp(const QString &Reason)
{
    // Looked up before the kill, as the state is gone afterwards. A worker that someone stopped is
    // silent through no doing of its own, and finished() passes this on as FromOutside.
    if (IsRunning() && KilledBecause.isEmpty())
        StoppedFromOutside = IsStopped(Process->processId());
    Kill(Reason);
}

void TWorkerProcess::killGroup()
{
    // The check is essential: kill with 0 would signal this process's own group. Group is 0 when
    // the program did not start.
    if (Group > 0)
        ::kill(-pid_t(Group), SIGKILL);
}

void TWorkerProcess::read()
{
    // Any output counts as a sign of life, with or without the token.
    Silence.restart();
    Pending += Process->readAllStandardOutput();
    // Output arrives in arbitrary pieces, so only whole lines are taken and the rest waits in
    // Pending for the next call.
    for (qsizetype End; (End = Pending.indexOf('\n')) >= 0;) {
        QJsonObject Said = QJsonDocument::fromJson(Pending.left(End)).object();
        Pending.remove(0, End + 1);
        // anything without the token is text of the job's own, not ours
        if (Said.value(QStringLiteral("token")).toString().toLatin1() != Token)
            continue;
        Said.remove(QStringLiteral("token"));
        emit Message(Said);
    }
}

void TWorkerProcess::finished(int ExitCode, QProcess::ExitStatus Status)
{
    if (Done)
        return;
    Done = true;
    // Takes what is still in the pipe, which may be the answer itself, before the end is
    // announced.
    read();
    // what a routine forked goes with its worker
    killGroup();
    TWorkerEnd End;
    // Asked before the exit status: a kill by this class also ends the worker with SIGKILL and
    // would otherwise pass for one from outside.
    if (!KilledBecause.isEmpty()) {
        End.Reason = KilledBecause;
        End.FromOutside = StoppedFromOutside;
    } else if (Status == QProcess::CrashExit) {
        End.Reason = QStringLiteral("The %1 was ended by a signal: %2 (%3)")
                         .arg(What).arg(ExitCode).arg(QString::fromLocal8Bit(strsignal(ExitCode)));
        End.FromOutside = IsOutsideSignal(ExitCode);
    } else if (ExitCode != 0) {
        End.Reason = QStringLiteral("The %1 ended with exit code %2").arg(What).arg(ExitCode);
    }
    if (!End.Reason.isEmpty()) {
        // the worker's own last word, if it had one; not the toolkit's chatter
        const QStringList Said = QString::fromLocal8Bit(Process->readAllStandardError()).split(u'\n');
        // The prefix is 11 characters long. A line "TarveskBV: no such file" turns "... ended with
        // exit code 1" into "... ended with exit code 1: no such file".
        for (const QString &Line : Said) {
            if (Line.startsWith(QLatin1String("TarveskBV: ")))
                End.Reason += QStringLiteral(": ") + Line.mid(11);
        }
    }
    emit Finished(End);
}

TWorkerChannel::TWorkerChannel()
{
    // The 32 digits and the line break fit well within 128 bytes. Without a line the token stays
    // empty, and the parent ignores whatever is sent.
    char Line[128] = {};
    if (std::fgets(Line, sizeof Line, stdin) != nullptr)
        Token = QByteArray(Line).trimmed();
}

void TWorkerChannel::Send(QJsonObject Message)
{
    static std::mutex Output;
    Message.insert(QStringLiteral("token"), QString::fromLatin1(Token));
    // Compact JSON escapes line breaks inside strings, so the one added here is the only one and
    // ends the message for read().
    const QByteArray Bytes = QJsonDocument(Message).toJson(QJsonDocument::Compact) + '\n';
    const std::lock_guard<std::mutex> Lock(Output);
    std::fwrite(Bytes.constData(), 1, size_t(Bytes.size()), stdout);
    // Standard output to a pipe is buffered in full; without the flush the parent would see
    // silence until the buffer filled.
    std::fflush(stdout);
}

void BindWorkerToParent()
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// Returns an empty end when Accept took a message, and otherwise an end whose Reason is filled.
// Blocks the caller until the worker has ended, while timers and process events go on.
TWorkerEnd RunWorker(TWorkerProcess &Worker, const std::function<bool(const QJsonObject &)> &Accept,
                     qint64 StallMilliseconds, const std::function<QString()> &Cancelled)
{
    QEventLoop Loop;
    bool Accepted = false;
    TWorkerEnd End;
    QElapsedTimer SinceAnswer;
    // Loop is the context of these connections, so they end with it and the references to local
    // variables do not outlive this call.
    QObject::connect(&Worker, &TWorkerProcess::Message, &Loop, [&](const QJsonObject &Message) {
        if (!Accepted && Accept(Message)) {
            Accepted = true;
            SinceAnswer.start();
        }
    });
    QObject::connect(&Worker, &TWorkerProcess::Finished, &Loop, [&](const TWorkerEnd &Ended) {
        End = Ended;
        Loop.quit();
    });
    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, &Loop, [&] {
        if (Accepted) {
            // the answer is in; what the worker does on its way out is no
            // one's business but it must not take long
            if (SinceAnswer.elapsed() > 5000)
                Worker.Kill(QStringLiteral("The %1 did not end after its answer").arg(Worker.Kind()));
            return;
        }
        if (Cancelled) {
            if (const QString Why = Cancelled(); !Why.isEmpty()) {
                Worker.Kill(Why);
                return;
            }
        }
        // Looked at every 100 ms, and only while no answer was accepted. The seconds in the text
        // are rounded down: 2500 ms reads as 2 s.
        if (Worker.SilentFor() > StallMilliseconds)
            Worker.GiveUp(QStringLiteral("The %1 stopped answering for %2 s")
                              .arg(Worker.Kind()).arg(StallMilliseconds / 1000));
    });
    Watch.start(100);
    Worker.Start();
    // A failed start may be reported from within Start, when quitting the loop has no effect yet;
    // entering it then would wait for an end that has already come.
    if (Worker.IsRunning())
        Loop.exec(QEventLoop::ExcludeUserInputEvents);
    else if (End.Reason.isEmpty())
        End.Reason = QStringLiteral("The %1 could not be started").arg(Worker.Kind());
    // An accepted answer outweighs how the worker ended, even by a crash or the kill after 5
    // seconds.
    if (Accepted)
        return {};
    if (End.Reason.isEmpty())
        End.Reason = QStringLiteral("The %1 ended without a result (exit code 0)").arg(Worker.Kind());
    return End;
}
