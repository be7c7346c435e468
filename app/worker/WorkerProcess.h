#pragma once
// Worker processes: this program started again for one job whose code must
// not run in the tool's own process (a routine of a loaded object, the
// loading of the object itself).  Whatever the job's code does ends only
// its worker; the parent learns why from how the worker ended.
//
// The parent gives every worker a token on its standard input, read before
// any loaded code runs; a message counts only when it carries the token, so
// that text a routine writes to standard output is no result.  A worker runs
// in a process group of its own, which the parent kills whole when the
// worker ends (a routine that forked leaves nothing behind), and it dies
// with its parent.  Its address space is limited (SetAddressSpaceLimit),
// and its standard error is shown escaped, line by line, under the name of
// what it runs (WorkerErrorLines.h).  When it has ended, this process
// checks that its own limits and scheduling are as they were when the
// worker started, and refuses to go on (exit code 3) when they are not.
#include "ProcessLimits.h"
#include "WorkerErrorLines.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

// How a worker ended without the answer it was started for.
struct TWorkerEnd {
    // The reason, beginning with What ("The validation worker ..."), and
    // the worker's own last word on standard error when it had one.
    QString Reason;
    // Ended by a signal that came from outside (killed or terminated, or
    // stopped and then given up): no candidate's doing.
    bool FromOutside = false;
};

// How long a worker may stay silent without running at all: it never waits
// on anything but a processor, so this long asleep or stopped, it hangs.
constexpr qint64 WorkerIdleLimitMilliseconds = 90 * 1000;

// How much processor time a worker may take between two of its messages:
// one check's or one repetition's time limit, which the worker enforces
// itself, and a margin for its start and its sign of life.  Beyond it the
// candidate has put the worker's own limit out of action.
qint64 WorkerProcessorLimitMilliseconds();

// The program every worker runs: this program itself, started again with a
// worker's option.  A test program, which cannot be a worker, names the
// tool's own program instead.
QString WorkerProgram();
void SetWorkerProgram(const QString &Program);

// The address space a worker may use by default, in MiB (--worker-memory
// sets another): enough for the largest texts of the deep validation, its
// threads and the tool's libraries several times over, and little enough
// that many workers at once cannot take a machine's memory.  An allocation
// beyond it fails in the worker, which names the limit.
constexpr int DefaultWorkerAddressSpaceMiB = 1024;
constexpr int LargestWorkerAddressSpaceMiB = 4096;

class TWorkerProcess : public QObject {
    Q_OBJECT

public:
    // What: "validation worker", "benchmark worker", ... for the reasons.
    // Shown: the name its standard error lines are shown under.
    TWorkerProcess(const QString &What, const QString &Program, const QStringList &Arguments,
                   const QString &Shown);
    ~TWorkerProcess() override;

    // How long the worker may go without a message before it is given up,
    // both counted from its last message (0: no limit): Idle, the time it
    // does not run at all (asleep, stopped, waiting for what will not come);
    // Processor, the processor time it takes.  A worker that waits for a
    // processor, on a machine busy with other work or with more workers than
    // processors, uses up neither.  Set before Start.
    void SetAnswerLimits(qint64 IdleMilliseconds, qint64 ProcessorMilliseconds);
    // The address space the worker may use, in MiB (0: the default).  Set
    // before Start.
    void SetAddressSpaceLimit(int MiB);
    void Start();
    bool IsRunning() const;
    // "validation worker", as the reasons name it.
    const QString &Kind() const { return What; }
    // Ends the worker and its group; Finished then reports Reason.
    void Kill(const QString &Reason);

signals:
    // Every message the worker sent with its token, in order.
    void Message(const QJsonObject &Message);
    // The worker has ended, normally (exit code 0, Reason empty) or not.
    void Finished(const TWorkerEnd &End);

private:
    void read();
    void readErrors();
    void watch();
    // Kill for a worker that has been idle too long: a worker that someone
    // stopped counts as ended from outside.
    void giveUp(const QString &Reason);
    void finished(int ExitCode, QProcess::ExitStatus Status);
    void killGroup();
    // The refusal to go on when the worker changed this process's limits.
    void checkOwnLimits() const;

    QString What;
    QString Shown;
    QString Program;
    QStringList Arguments;
    QByteArray Token;
    std::unique_ptr<QProcess> Process;
    qint64 Group = 0;
    // Standard output not yet read to a line end; whether the line it
    // begins has grown too long to be a message and is being dropped.
    QByteArray Pending;
    bool SkippingLine = false;
    static constexpr qsizetype MessageSizeLimit = 1 << 20;
    // The end of what the worker wrote to standard error, and its lines
    // as shown.
    QByteArray LastErrors;
    static constexpr qsizetype ErrorTailSize = 64 * 1024;
    TWorkerErrorLines ErrorLines;
    TProcessLimits LimitsAtStart;
    QTimer Watch;
    QElapsedTimer SinceWatch;
    qint64 IdleLimit = 0, ProcessorLimit = 0;
    int AddressSpaceMiB = DefaultWorkerAddressSpaceMiB;
    // Since the last message: the time the worker did not run; the
    // processor time it had at that message.
    qint64 Idle = 0, ProcessorAtMessage = 0;
    QString KilledBecause;
    bool StoppedFromOutside = false;
    bool Done = false;
};

// The worker's side.  Reads the token (the first line of standard input)
// and then sends messages that carry it, one JSON object per line on
// standard output, flushed at once.  Thread-safe.
class TWorkerChannel {
public:
    TWorkerChannel();
    void Send(QJsonObject Message);

private:
    QByteArray Token;
};

// Called first thing in a worker: the worker dies with its parent and is
// confined to itself (ProcessConfinement.h).  An allocation through new
// that fails from then on ends the worker, naming the address-space limit.
void BindWorkerToParent();

// What a worker says when its address space ran out: the limit, and how
// to raise it.
QString AddressSpaceExhaustedText();
// Said of a failure in a worker whose address space came within reach of
// its limit (a routine's allocation failed and it went on as if it had
// not): the note that says so; nothing otherwise.
std::optional<QString> AddressSpaceNote();

// Runs a worker to its end inside a local event loop that takes no user
// input: Accept sees every message and answers true once the worker has
// given what it was started for.  Returns how it ended when it did not
// (an empty reason when Accept took its answer).  Cancelled is asked every
// tenth of a second; when it answers a text, the worker is killed with it.
TWorkerEnd RunWorker(TWorkerProcess &Worker, const std::function<bool(const QJsonObject &)> &Accept,
                     const std::function<QString()> &Cancelled = {});
