#include "WorkerProcess.h"

#include "FaultGuard.h"
#include "ProcessConfinement.h"

#include <QCoreApplication>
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
    if (Close < 0 || Close + 2 >= Line.size())
        return false;
    const char State = Line[Close + 2];
    return State == 'T' || State == 't';
}

// What /proc says of a process: whether it runs or waits for a processor
// (state R), and the processor time of all its threads.
struct TProcessSample {
    bool Running = false;
    qint64 ProcessorMilliseconds = 0;
};

bool SampleProcess(qint64 Pid, TProcessSample *Sample)
{
    QFile Stat(QStringLiteral("/proc/%1/stat").arg(Pid));
    if (!Stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray Line = Stat.readAll();
    // state is the first field after the name, utime and stime the 12th and 13th
    const QList<QByteArray> Fields = Line.mid(Line.lastIndexOf(')') + 2).split(' ');
    if (Fields.size() < 13)
        return false;
    static const qint64 TicksPerSecond = ::sysconf(_SC_CLK_TCK);
    Sample->Running = Fields[0] == "R";
    Sample->ProcessorMilliseconds = (Fields[11].toLongLong() + Fields[12].toLongLong()) * 1000 / TicksPerSecond;
    return true;
}

} // namespace

namespace {
QString &WorkerProgramSetting()
{
    static QString Program;
    return Program;
}
} // namespace

QString WorkerProgram()
{
    const QString &Program = WorkerProgramSetting();
    return Program.isEmpty() ? QCoreApplication::applicationFilePath() : Program;
}

void SetWorkerProgram(const QString &Program)
{
    WorkerProgramSetting() = Program;
}

qint64 WorkerProcessorLimitMilliseconds()
{
    return qint64(TimeLimitSeconds() * 1250) + 2000;
}

TWorkerProcess::TWorkerProcess(const QString &Kind, const QString &ProgramFile, const QStringList &ProgramArguments)
    : What(Kind), Program(ProgramFile), Arguments(ProgramArguments)
{
    const quint64 Random[2] = {QRandomGenerator::system()->generate64(), QRandomGenerator::system()->generate64()};
    Token = QByteArray(reinterpret_cast<const char *>(Random), sizeof Random).toHex();
    connect(&Watch, &QTimer::timeout, this, &TWorkerProcess::watch);
}

void TWorkerProcess::SetAnswerLimits(qint64 IdleMilliseconds, qint64 ProcessorMilliseconds)
{
    IdleLimit = IdleMilliseconds;
    ProcessorLimit = ProcessorMilliseconds;
}

TWorkerProcess::~TWorkerProcess()
{
    if (Process && Process->state() != QProcess::NotRunning) {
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
    connect(Process.get(), &QProcess::readyReadStandardError, this, &TWorkerProcess::readErrors);
    connect(Process.get(), &QProcess::finished, this, &TWorkerProcess::finished);
    connect(Process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError Error) {
        if (Error != QProcess::FailedToStart || Done)
            return;
        Done = true;
        emit Finished({QStringLiteral("The %1 could not be started: %2").arg(What, Process->errorString()), false});
    });
    Process->start(Program, Arguments);
    Group = Process->processId();
    if (Process->state() != QProcess::NotRunning) {
        Process->write(Token + '\n');
        Process->closeWriteChannel();
        SinceWatch.start();
        Watch.start(200);
    }
}

bool TWorkerProcess::IsRunning() const
{
    return Process && Process->state() != QProcess::NotRunning;
}

void TWorkerProcess::Kill(const QString &Reason)
{
    if (!IsRunning() || !KilledBecause.isEmpty())
        return;
    KilledBecause = Reason;
    killGroup();
    Process->kill();
}

void TWorkerProcess::giveUp(const QString &Reason)
{
    if (IsRunning() && KilledBecause.isEmpty())
        StoppedFromOutside = IsStopped(Process->processId());
    Kill(Reason);
}

void TWorkerProcess::killGroup()
{
    if (Group > 0)
        ::kill(-pid_t(Group), SIGKILL);
}

void TWorkerProcess::watch()
{
    if (!IsRunning() || !KilledBecause.isEmpty())
        return;
    const qint64 Elapsed = SinceWatch.restart();
    TProcessSample Sample;
    // without a view into the worker, all the time it is silent counts
    const bool Seen = SampleProcess(Process->processId(), &Sample);
    if (!Seen || !Sample.Running)
        Idle += Elapsed;
    if (Seen && ProcessorLimit > 0 && Sample.ProcessorMilliseconds - ProcessorAtMessage > ProcessorLimit)
        Kill(QStringLiteral("The %1 ran for %2 s of processor time without an answer")
                 .arg(What).arg(ProcessorLimit / 1000));
    else if (IdleLimit > 0 && Idle > IdleLimit)
        giveUp(QStringLiteral("The %1 stopped answering for %2 s").arg(What).arg(IdleLimit / 1000));
}

void TWorkerProcess::read()
{
    Pending += Process->readAllStandardOutput();
    for (qsizetype End; (End = Pending.indexOf('\n')) >= 0;) {
        const bool Ours = !SkippingLine;
        SkippingLine = false;
        QJsonObject Said = Ours ? QJsonDocument::fromJson(Pending.left(End)).object() : QJsonObject();
        Pending.remove(0, End + 1);
        // anything without the token is text of the job's own, not ours
        if (Said.value(QStringLiteral("token")).toString().toLatin1() != Token)
            continue;
        Said.remove(QStringLiteral("token"));
        // a sign of life only when it is one of ours: a routine that prints
        // does not keep its worker from being given up
        Idle = 0;
        if (TProcessSample Sample; SampleProcess(Process->processId(), &Sample))
            ProcessorAtMessage = Sample.ProcessorMilliseconds;
        emit Message(Said);
    }
    // no message of ours is this long: what a routine writes without end
    // is dropped as it comes, up to its next line end
    if (Pending.size() > MessageSizeLimit) {
        Pending.clear();
        SkippingLine = true;
    }
}

void TWorkerProcess::readErrors()
{
    // only the end is of use, the worker's last word; a routine that
    // writes without end must not fill this process's memory
    LastErrors += Process->readAllStandardError();
    if (LastErrors.size() > 2 * ErrorTailSize)
        LastErrors = LastErrors.right(ErrorTailSize);
}

void TWorkerProcess::finished(int ExitCode, QProcess::ExitStatus Status)
{
    if (Done)
        return;
    Done = true;
    Watch.stop();
    read();
    // what a routine forked goes with its worker
    killGroup();
    TWorkerEnd End;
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
        readErrors();
        const QStringList Said = QString::fromLocal8Bit(LastErrors.right(ErrorTailSize)).split(u'\n');
        for (const QString &Line : Said) {
            if (Line.startsWith(QLatin1String("TarveskBV: ")))
                End.Reason += QStringLiteral(": ") + Line.mid(11);
        }
    }
    emit Finished(End);
}

TWorkerChannel::TWorkerChannel()
{
    char Line[128] = {};
    if (std::fgets(Line, sizeof Line, stdin) != nullptr)
        Token = QByteArray(Line).trimmed();
}

void TWorkerChannel::Send(QJsonObject Message)
{
    static std::mutex Output;
    Message.insert(QStringLiteral("token"), QString::fromLatin1(Token));
    const QByteArray Bytes = QJsonDocument(Message).toJson(QJsonDocument::Compact) + '\n';
    const std::lock_guard<std::mutex> Lock(Output);
    std::fwrite(Bytes.constData(), 1, size_t(Bytes.size()), stdout);
    std::fflush(stdout);
}

void BindWorkerToParent()
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // before any code of a loaded object runs
    ConfineToOwnProcess();
}

TWorkerEnd RunWorker(TWorkerProcess &Worker, const std::function<bool(const QJsonObject &)> &Accept,
                     const std::function<QString()> &Cancelled)
{
    QEventLoop Loop;
    bool Accepted = false;
    TWorkerEnd End;
    QElapsedTimer SinceAnswer;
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
            if (const QString Why = Cancelled(); !Why.isEmpty())
                Worker.Kill(Why);
        }
    });
    Watch.start(100);
    Worker.Start();
    if (Worker.IsRunning())
        Loop.exec(QEventLoop::ExcludeUserInputEvents);
    else if (End.Reason.isEmpty())
        End.Reason = QStringLiteral("The %1 could not be started").arg(Worker.Kind());
    if (Accepted)
        return {};
    if (End.Reason.isEmpty())
        End.Reason = QStringLiteral("The %1 ended without a result (exit code 0)").arg(Worker.Kind());
    return End;
}
