#include "WorkerProcess.h"

#include "FaultGuard.h"
#include "ProcessConfinement.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

#include <sys/prctl.h>
#include <sys/resource.h>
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

TWorkerProcess::TWorkerProcess(const QString &Kind, const QString &ProgramFile, const QStringList &ProgramArguments,
                               const QString &ShownName)
    : What(Kind), Shown(ShownName), Program(ProgramFile), Arguments(ProgramArguments),
      ErrorLines(ShownName, [](const QByteArray &Line) {
          std::fwrite(Line.constData(), 1, size_t(Line.size()), stderr);
          std::fflush(stderr);
      })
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

void TWorkerProcess::SetAddressSpaceLimit(int MiB)
{
    AddressSpaceMiB = MiB > 0 ? MiB : DefaultWorkerAddressSpaceMiB;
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
    LimitsAtStart = ReadProcessLimits();
    // In the child before the program starts: a session and so a group of
    // its own, without the tool's terminal; death with the parent; the
    // address space it may use, for good (soft and hard), and as much for
    // a file in memory that it fills with write(), which no mapping counts.
    const rlim_t AddressSpace = rlim_t(AddressSpaceMiB) << 20;
    Process->setChildProcessModifier([AddressSpace] {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const rlimit Limit = {AddressSpace, AddressSpace};
        ::setrlimit(RLIMIT_AS, &Limit);
        ::setrlimit(RLIMIT_FSIZE, &Limit);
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
    const QByteArray Said = Process->readAllStandardError();
    ErrorLines.Add(Said);
    LastErrors += Said;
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
    readErrors();
    ErrorLines.Finish();
    checkOwnLimits();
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
        // the worker's own last word, if it had one, as text that only
        // prints; not the toolkit's chatter
        for (const QByteArray &Line : LastErrors.right(ErrorTailSize).split('\n')) {
            if (QByteArrayView(Line).startsWith(TWorkerErrorLines::Hidden))
                End.Reason += QStringLiteral(": ")
                    + QString::fromUtf8(EscapedLine(QByteArrayView(Line).sliced(TWorkerErrorLines::Hidden.size())));
        }
    }
    emit Finished(End);
}

void TWorkerProcess::checkOwnLimits() const
{
    const std::optional<std::string> Changes = ProcessLimitChanges(LimitsAtStart, ReadProcessLimits());
    if (!Changes)
        return;
    // what was done to this process may be meant to end it as it says so
    // (a file size limit of 0 on standard error): undone first, where it can be
    std::signal(SIGXFSZ, SIG_IGN);
    RestoreProcessLimits(LimitsAtStart);
    std::fprintf(stderr, "TarveskBV: while the %s of %s ran, this program's own limits or scheduling were changed "
                         "(%s): the run cannot go on\n",
                 qPrintable(What), qPrintable(Shown), Changes->c_str());
    std::fflush(nullptr);
    ::_exit(3);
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

namespace {

// The worker's last word when an allocation failed, made before one can:
// "TarveskBV: " and the text, a line.
char AddressSpaceExhaustedLine[256];
size_t AddressSpaceExhaustedLength = 0;

// A failed allocation of the worker's own or of a routine's ends the
// worker with its last word: an exception could not leave a routine,
// whose frames the protected call's thunk makes unknown to the unwinder.
void EndForWantOfAddressSpace()
{
    if (::write(STDERR_FILENO, AddressSpaceExhaustedLine, AddressSpaceExhaustedLength) < 0)
        ::_exit(1);
    ::_exit(1);
}

qint64 AddressSpaceLimitMiB()
{
    rlimit Limit{};
    return ::getrlimit(RLIMIT_AS, &Limit) == 0 && Limit.rlim_cur != RLIM_INFINITY ? qint64(Limit.rlim_cur >> 20) : 0;
}

} // namespace

QString AddressSpaceExhaustedText()
{
    return QStringLiteral("the worker's address space is used up: it may use %1 MiB (--worker-memory MIB raises "
                          "the limit)")
        .arg(AddressSpaceLimitMiB());
}

std::optional<QString> AddressSpaceNote()
{
    const qint64 Limit = AddressSpaceLimitMiB();
    QFile Status(QStringLiteral("/proc/self/status"));
    if (Limit == 0 || !Status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &Line : Status.readAll().split('\n')) {
        if (!Line.startsWith("VmPeak:"))
            continue;
        // within an allocation's reach: a 64th of the limit, at least 16 MiB
        const qint64 PeakMiB = Line.mid(7).trimmed().split(' ').value(0).toLongLong() >> 10;
        if (PeakMiB + std::max<qint64>(16, Limit / 64) < Limit)
            return std::nullopt;
        return QStringLiteral("the worker's address space reached its limit of %1 MiB (--worker-memory MIB raises it)")
            .arg(Limit);
    }
    return std::nullopt;
}

void BindWorkerToParent()
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int Length = std::snprintf(AddressSpaceExhaustedLine, sizeof AddressSpaceExhaustedLine, "TarveskBV: %s\n",
                                     AddressSpaceExhaustedText().toUtf8().constData());
    AddressSpaceExhaustedLength = size_t(std::clamp(Length, 0, int(sizeof AddressSpaceExhaustedLine) - 1));
    std::set_new_handler(EndForWantOfAddressSpace);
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
