// The fault guard: each kind of processor fault inside a guarded run becomes
// a TarveskError that names it at the right instruction, guards nest, the
// program keeps working after a caught fault, and outside the guards a
// fault keeps its normal effect.
#include <QtTest>

#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "Error.h"
#include "FaultGuard.h"
#include "X87State.h"

extern "C" {
void ReadAt(uint32_t Address);
void WriteAt(uint32_t Address);
void ExecuteIllegal();
void DivideByZero();
void WreckStackAndRead();
void FillX87AndRead();
extern char ReadAtInstruction[];
extern char WriteAtInstruction[];
extern char IllegalInstruction[];
extern char DivideInstruction[];
extern char WreckedReadInstruction[];
extern char FillX87ReadInstruction[];
}

using TFaultingCall = void (*)(uint32_t Argument);
Q_DECLARE_METATYPE(TFaultingCall)

namespace {

QString Hex(const void *Address)
{
    return QString::asprintf("%08X", unsigned(reinterpret_cast<uintptr_t>(Address)));
}

QString Hex(uint32_t Value)
{
    return QString::asprintf("%08X", unsigned(Value));
}

// The message of the TarveskError that the guarded call raises, or a note
// that it raised none.
QString GuardedFaultMessage(TFaultingCall Call, uint32_t Argument)
{
    try {
        RunGuarded([&] { Call(Argument); });
    } catch (const TarveskError &Error) {
        return QString::fromStdString(Error.what());
    }
    return QStringLiteral("(no error)");
}

bool SameHandler(const struct sigaction &A, const struct sigaction &B)
{
    return A.sa_sigaction == B.sa_sigaction;
}

// Runs Child in a forked process and returns its wait status.  Core dumps
// are switched off there: the child is expected to die of its signal.
int WaitStatusOfChild(void (*Child)())
{
    const pid_t Pid = fork();
    if (Pid == 0) {
        rlimit NoCore = {0, 0};
        setrlimit(RLIMIT_CORE, &NoCore);
        Child();
        _exit(0);
    }
    int Status = 0;
    waitpid(Pid, &Status, 0);
    return Status;
}

int CustomSegvCalls = 0;
void CustomSegvHandler(int, siginfo_t *, void *) { ++CustomSegvCalls; }
void CustomIllHandler(int) {}

} // namespace

class FaultGuardTest : public QObject {
    Q_OBJECT

private:
    void *ReadOnlyPage = nullptr;
    void *TruncatedMapping = nullptr;

private slots:
    void initTestCase()
    {
        const long Page = sysconf(_SC_PAGESIZE);
        ReadOnlyPage = mmap(nullptr, size_t(Page), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        QVERIFY(ReadOnlyPage != MAP_FAILED);
        // A shared mapping of an empty file: touching it is a bus error.
        const int File = memfd_create("fault-guard-test", 0);
        QVERIFY(File >= 0);
        TruncatedMapping = mmap(nullptr, size_t(Page), PROT_READ, MAP_SHARED, File, 0);
        close(File);
        QVERIFY(TruncatedMapping != MAP_FAILED);
    }

    void faultBecomesError_data()
    {
        QTest::addColumn<TFaultingCall>("call");
        QTest::addColumn<uint32_t>("argument");
        QTest::addColumn<QString>("message");
        const auto ReadOnly = uint32_t(reinterpret_cast<uintptr_t>(ReadOnlyPage));
        const auto Truncated = uint32_t(reinterpret_cast<uintptr_t>(TruncatedMapping));

        QTest::newRow("null read") << TFaultingCall(ReadAt) << 0u
            << "Access violation at address " + Hex(ReadAtInstruction) + ". Read of address 00000000";
        QTest::newRow("read at the top of the address space") << TFaultingCall(ReadAt) << 0xFFFFFFF0u
            << "Access violation at address " + Hex(ReadAtInstruction) + ". Read of address FFFFFFF0";
        QTest::newRow("null write") << TFaultingCall(WriteAt) << 0u
            << "Access violation at address " + Hex(WriteAtInstruction) + ". Write of address 00000000";
        QTest::newRow("write to a read-only page") << TFaultingCall(WriteAt) << ReadOnly
            << "Access violation at address " + Hex(WriteAtInstruction) + ". Write of address " + Hex(ReadOnly);
        QTest::newRow("jump to address 0") << reinterpret_cast<TFaultingCall>(uintptr_t(0)) << 0u
            << "Access violation at address 00000000. Execution of address 00000000";
        QTest::newRow("illegal instruction") << TFaultingCall([](uint32_t) { ExecuteIllegal(); }) << 0u
            << "Illegal instruction at address " + Hex(IllegalInstruction);
        QTest::newRow("integer division by zero") << TFaultingCall([](uint32_t) { DivideByZero(); }) << 0u
            << "Integer division by zero at address " + Hex(DivideInstruction);
        QTest::newRow("bus error") << TFaultingCall(ReadAt) << Truncated
            << "Bus error at address " + Hex(ReadAtInstruction) + ". Access of address " + Hex(Truncated);
    }

    void faultBecomesError()
    {
        QFETCH(TFaultingCall, call);
        QFETCH(uint32_t, argument);
        QFETCH(QString, message);
        QCOMPARE(GuardedFaultMessage(call, argument), message);
    }

    void normalReturnRunsBodyOnce()
    {
        int Runs = 0;
        RunGuarded([&] { ++Runs; });
        QCOMPARE(Runs, 1);

        // The plain form hands its context through.
        int Value = 0;
        RunWithFaultGuard([](void *Context) { *static_cast<int *>(Context) = 42; }, &Value);
        QCOMPARE(Value, 42);
    }

    void exceptionFromBodyPassesUnchanged()
    {
        struct sigaction Before;
        sigaction(SIGSEGV, nullptr, &Before);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, RunGuarded([] { throw std::logic_error("from the body"); }));
        // The guard ended with the exception: its handler is gone again.
        struct sigaction After;
        sigaction(SIGSEGV, nullptr, &After);
        QVERIFY(SameHandler(Before, After));
        QCOMPARE(GuardedFaultMessage(ReadAt, 8),
                 "Access violation at address " + Hex(ReadAtInstruction) + ". Read of address 00000008");
    }

    void nestedGuards()
    {
        // The inner guard takes the inner fault; the outer body goes on and
        // its own fault reaches the outer guard.
        QString Inner;
        QString Outer;
        try {
            RunGuarded([&] {
                Inner = GuardedFaultMessage(ReadAt, 4);
                ReadAt(12);
            });
        } catch (const TarveskError &Error) {
            Outer = QString::fromStdString(Error.what());
        }
        QCOMPARE(Inner, "Access violation at address " + Hex(ReadAtInstruction) + ". Read of address 00000004");
        QCOMPARE(Outer, "Access violation at address " + Hex(ReadAtInstruction) + ". Read of address 0000000C");

        // An inner error that the outer body does not catch leaves the outer
        // guard as it is.
        QString Passed;
        try {
            RunGuarded([] { RunGuarded([] { ExecuteIllegal(); }); });
        } catch (const TarveskError &Error) {
            Passed = QString::fromStdString(Error.what());
        }
        QCOMPARE(Passed, "Illegal instruction at address " + Hex(IllegalInstruction));
    }

    void keepsWorkingAfterFaults()
    {
        // The signal is unblocked again after every catch.
        for (int Round = 0; Round < 3; ++Round)
            QVERIFY(GuardedFaultMessage(ReadAt, 0).startsWith("Access violation"));

        // A fault that left the x87 stack full and exceptions unmasked.
        QVERIFY(GuardedFaultMessage([](uint32_t) { FillX87AndRead(); }, 0)
                    .endsWith(Hex(FillX87ReadInstruction) + ". Read of address 00000000"));
        const TX87State State = ReadX87State();
        QCOMPARE(State.Control, uint16_t(0x037F));
        QCOMPARE(State.Tag, uint16_t(0xFFFF));
        QCOMPARE(double(X87Product()), 6.0);

        int Runs = 0;
        RunGuarded([&] { ++Runs; });
        QCOMPARE(Runs, 1);
    }

    void previousHandlersRestored()
    {
        struct sigaction Custom = {};
        Custom.sa_sigaction = CustomSegvHandler;
        Custom.sa_flags = SA_SIGINFO;
        struct sigaction CustomIll = {};
        CustomIll.sa_handler = CustomIllHandler;
        struct sigaction SavedSegv, SavedIll;
        sigaction(SIGSEGV, &Custom, &SavedSegv);
        sigaction(SIGILL, &CustomIll, &SavedIll);

        const QString Message = GuardedFaultMessage(ReadAt, 0);
        struct sigaction AfterSegv, AfterIll;
        sigaction(SIGSEGV, nullptr, &AfterSegv);
        sigaction(SIGILL, nullptr, &AfterIll);

        sigaction(SIGSEGV, &SavedSegv, nullptr);
        sigaction(SIGILL, &SavedIll, nullptr);
        QVERIFY(Message.startsWith("Access violation"));
        QCOMPARE(CustomSegvCalls, 0);   // the guard, not the previous handler, took the fault
        QVERIFY(SameHandler(AfterSegv, Custom));
        QVERIFY(AfterIll.sa_handler == CustomIllHandler);
    }

    void faultOutsideGuardKeepsNormalEffect()
    {
        const int Status = WaitStatusOfChild([] {
            signal(SIGSEGV, SIG_DFL);
            GuardedFaultMessage(ReadAt, 0);
            ReadAt(0);
        });
        QVERIFY(WIFSIGNALED(Status));
        QCOMPARE(WTERMSIG(Status), SIGSEGV);
    }

    // Regression: a candidate that wrecked ESP before faulting left the
    // kernel no stack for the signal frame and killed the process.
    void stopFromAnotherThread()
    {
        // A Stop ends candidate code at once, as the time limit does, but
        // waits through the tool's own code; once taken it is gone.
        using namespace std::chrono;
        const TGuardedThread Self = CurrentGuardedThread();
        std::atomic<bool> Asked{false};
        std::thread Stopper([&] {
            RequestInterrupt(Self);
            Asked = true;
            do
                std::this_thread::sleep_for(milliseconds(5));
            while (RepeatInterrupt());
        });
        steady_clock::time_point InCandidate, Ended;
        QString Message;
        try {
            RunGuarded([&] {
                // the tool's own code between two calls: not ended here
                while (!Asked) {
                }
                const steady_clock::time_point Until = steady_clock::now() + milliseconds(200);
                while (steady_clock::now() < Until) {
                }
                InCandidate = steady_clock::now();
                CandidateRunning = 1;
                while (CandidateRunning) {
                }
            });
        } catch (const TRunInterrupted &Error) {
            Ended = steady_clock::now();
            Message = QString::fromStdString(Error.what());
        }
        Stopper.join();
        QCOMPARE(Message, QStringLiteral("stopped"));
        QCOMPARE(CandidateRunning, 0);
        QVERIFY(InCandidate != steady_clock::time_point());
        QVERIFY(Ended - InCandidate < milliseconds(500));
        QVERIFY(!RepeatInterrupt());

        // one withdrawn is never taken: the next run goes undisturbed
        RequestInterrupt(Self);
        CancelInterrupt();
        QVERIFY(!RepeatInterrupt());
        bool Finished = false;
        RunGuarded([&] {
            CandidateRunning = 1;
            const steady_clock::time_point Until = steady_clock::now() + milliseconds(100);
            while (steady_clock::now() < Until) {
            }
            CandidateRunning = 0;
            Finished = true;
        });
        QVERIFY(Finished);
    }

    // Regression: every thread that armed a time limit left its timer
    // behind, each holding a queued signal of the user's allowance.
    void endedThreadsLeaveNoTimers()
    {
        const auto Timers = [] {
            QFile File(QStringLiteral("/proc/self/timers"));
            return File.open(QIODevice::ReadOnly) ? int(File.readAll().count("ID:")) : -1;
        };
        const int Before = Timers();
        if (Before < 0)
            QSKIP("this kernel does not list a process's timers");
        for (int Round = 0; Round < 8; ++Round) {
            std::thread Armer([] {
                ArmTimeLimit();
                DisarmTimeLimit();
            });
            Armer.join();
        }
        QCOMPARE(Timers(), Before);
    }

    void wreckedStackPointerIsCaught()
    {
        const int Status = WaitStatusOfChild([] {
            stack_t Off = {};
            Off.ss_flags = SS_DISABLE;
            sigaltstack(&Off, nullptr);
            const QString Expected = "Access violation at address " + Hex(WreckedReadInstruction)
                + ". Read of address 00000000";
            _exit(GuardedFaultMessage([](uint32_t) { WreckStackAndRead(); }, 0) == Expected ? 0 : 1);
        });
        QVERIFY(WIFEXITED(Status));
        QCOMPARE(WEXITSTATUS(Status), 0);
    }
};

QTEST_APPLESS_MAIN(FaultGuardTest)
#include "tst_FaultGuard.moc"
