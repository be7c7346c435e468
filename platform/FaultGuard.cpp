#include "FaultGuard.h"

#include "Error.h"

#include <pthread.h>
#include <signal.h>
#include <setjmp.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

extern "C" {
[[gnu::tls_model("initial-exec")]] thread_local volatile int CandidateRunning = 0;
}

namespace {

constexpr int GuardedSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
constexpr int GuardedSignalCount = int(sizeof GuardedSignals / sizeof GuardedSignals[0]);

// Trap number of a page fault, and the bits of its error code.
constexpr uint32_t PageFaultTrap = 14;
constexpr uint32_t PageFaultWrite = 0x02;
constexpr uint32_t PageFaultInstructionFetch = 0x10;

// The handler runs on a stack of its own: a candidate that wrecked ESP
// before faulting would otherwise leave the kernel no place to put the
// signal frame, and the process would die instead of failing one run.
constexpr size_t AlternateStackSize = 64 * 1024;

struct TFaultRecord {
    int Signal = 0;
    int Code = 0;
    uint32_t InstructionAddress = 0;
    uint32_t DataAddress = 0;
    uint32_t Trap = 0;
    uint32_t ErrorCode = 0;
};

struct TGuardFrame {
    sigjmp_buf Jump;
    TGuardFrame *Outer = nullptr;
};

// Used by the signal handler, hence initial-exec: no lazy TLS allocation
// may happen inside it.  The handler itself pops the faulting guard and
// leaves the fault here, so that nothing the guard reads after the jump
// back lives in its own frame (locals changed after sigsetjmp are
// indeterminate after the jump).
[[gnu::tls_model("initial-exec")]] thread_local TGuardFrame *InnermostGuard = nullptr;
[[gnu::tls_model("initial-exec")]] thread_local TFaultRecord CaughtFault;
[[gnu::tls_model("initial-exec")]] thread_local int ThreadGuardDepth = 0;
thread_local bool ThreadAlternateStackOurs = false;

// This thread's time-limit timer; the handler re-arms it, hence initial-exec.
[[gnu::tls_model("initial-exec")]] thread_local timer_t ThreadTimer;
[[gnu::tls_model("initial-exec")]] thread_local bool ThreadTimerCreated = false;
[[gnu::tls_model("initial-exec")]] thread_local bool ThreadTimerArmed = false;
thread_local timespec PausedRemainder = {};
thread_local bool ThreadTimerPaused = false;

// Deletes the thread's timer when the thread ends: a timer outlives the
// thread it signals, and each holds a queued signal of the user's allowance.
struct TThreadTimerOwner {
    ~TThreadTimerOwner()
    {
        if (ThreadTimerCreated)
            timer_delete(ThreadTimer);
        ThreadTimerCreated = false;
    }
};
thread_local TThreadTimerOwner ThreadTimerOwner;

// The signal of the time limit, one the toolkit and the C library leave alone.
int TimeLimitSignal()
{
    return SIGRTMIN;
}
// The thread a Stop is to interrupt, 0 for none; the marker of a run that
// the interrupt ended.
std::atomic<int> InterruptTarget{0};
constexpr int InterruptedSignal = -1;
// How soon a limit that expired in the tool's own code looks again.
constexpr long TimeLimitRetryNanoseconds = 10 * 1000 * 1000;
std::once_flag TimeLimitHandlerOnce;
thread_local std::unique_ptr<char[]> ThreadAlternateStack;

// The handlers are process-wide; they stay installed while a guard is
// active on any thread.
std::mutex InstallMutex;
int ActiveGuards = 0;
struct sigaction PreviousActions[GuardedSignalCount];

int SignalSlot(int Signal)
{
    for (int Slot = 0; Slot < GuardedSignalCount; ++Slot) {
        if (GuardedSignals[Slot] == Signal)
            return Slot;
    }
    return 0;
}

// A fault outside every guard of its thread: what the previous disposition
// would have done.  Ignoring a fault the processor raised is not something
// the kernel honours either, so that ends the process like the default.
void PassOn(int Signal, siginfo_t *Info, void *Context)
{
    const struct sigaction &Previous = PreviousActions[SignalSlot(Signal)];
    if (Previous.sa_handler != SIG_DFL && Previous.sa_handler != SIG_IGN) {
        if (Previous.sa_flags & SA_SIGINFO)
            Previous.sa_sigaction(Signal, Info, Context);
        else
            Previous.sa_handler(Signal);
        return;
    }
    const bool SentByProcess = Info->si_code <= 0;
    if (Previous.sa_handler == SIG_IGN && SentByProcess)
        return;
    signal(Signal, SIG_DFL);
    raise(Signal);   // delivered with the default action as soon as this handler returns
}

void SetTimer(const timespec &Value)
{
    itimerspec Setting = {};
    Setting.it_value = Value;
    timer_settime(ThreadTimer, 0, &Setting, nullptr);
}

void FaultHandler(int Signal, siginfo_t *Info, void *Context)
{
    TGuardFrame *Frame = InnermostGuard;
    // a signal someone sent (kill, raise, sigqueue) is no fault of the
    // candidate's: it has the effect its sender asked for
    if (Frame == nullptr || Info->si_code <= 0) {
        PassOn(Signal, Info, Context);
        return;
    }
    CandidateRunning = 0;
    const auto *Machine = static_cast<const ucontext_t *>(Context);
    CaughtFault.Signal = Signal;
    CaughtFault.Code = Info->si_code;
    CaughtFault.InstructionAddress = uint32_t(Machine->uc_mcontext.gregs[REG_EIP]);
    CaughtFault.DataAddress = uint32_t(reinterpret_cast<uintptr_t>(Info->si_addr));
    CaughtFault.Trap = uint32_t(Machine->uc_mcontext.gregs[REG_TRAPNO]);
    CaughtFault.ErrorCode = uint32_t(Machine->uc_mcontext.gregs[REG_ERR]);
    InnermostGuard = Frame->Outer;
    siglongjmp(Frame->Jump, 1);
}

// The time limit ends only candidate code; the tool's own code is given
// another moment, since the call it is heading for will come.  The same
// signal, sent by another thread rather than the timer, is a Stop.
void TimeLimitHandler(int Signal, siginfo_t *Info, void *)
{
    TGuardFrame *Frame = InnermostGuard;
    if (Info->si_code == SI_TKILL) {
        int Target = int(gettid());
        // only candidate code may be left by a jump; the sender tries again
        if (Frame == nullptr || !CandidateRunning || !InterruptTarget.compare_exchange_strong(Target, 0))
            return;
        CandidateRunning = 0;
        CaughtFault = TFaultRecord();
        CaughtFault.Signal = InterruptedSignal;
        InnermostGuard = Frame->Outer;
        siglongjmp(Frame->Jump, 1);
    }
    if (!ThreadTimerArmed || Frame == nullptr || Info->si_code != SI_TIMER)
        return;
    if (!CandidateRunning) {
        SetTimer(timespec{0, TimeLimitRetryNanoseconds});
        return;
    }
    ThreadTimerArmed = false;
    CandidateRunning = 0;
    CaughtFault = TFaultRecord();
    CaughtFault.Signal = Signal;
    InnermostGuard = Frame->Outer;
    siglongjmp(Frame->Jump, 1);
}

void InstallTimeLimitHandler()
{
    struct sigaction Action = {};
    Action.sa_sigaction = TimeLimitHandler;
    Action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    sigemptyset(&Action.sa_mask);
    sigaction(TimeLimitSignal(), &Action, nullptr);
}

void InstallHandlers()
{
    struct sigaction Action = {};
    Action.sa_sigaction = FaultHandler;
    Action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&Action.sa_mask);
    for (int Slot = 0; Slot < GuardedSignalCount; ++Slot)
        sigaction(GuardedSignals[Slot], &Action, &PreviousActions[Slot]);
}

void RestoreHandlers()
{
    for (int Slot = 0; Slot < GuardedSignalCount; ++Slot)
        sigaction(GuardedSignals[Slot], &PreviousActions[Slot], nullptr);
}

// Gives the thread an alternate signal stack for the time of its guards,
// unless it already has one (then that one serves).
void EnterAlternateStack()
{
    stack_t Current;
    if (sigaltstack(nullptr, &Current) != 0 || !(Current.ss_flags & SS_DISABLE))
        return;
    if (!ThreadAlternateStack)
        ThreadAlternateStack.reset(new char[AlternateStackSize]);
    stack_t Ours = {};
    Ours.ss_sp = ThreadAlternateStack.get();
    Ours.ss_size = AlternateStackSize;
    ThreadAlternateStackOurs = sigaltstack(&Ours, nullptr) == 0;
}

void LeaveAlternateStack()
{
    if (!ThreadAlternateStackOurs)
        return;
    stack_t Off = {};
    Off.ss_flags = SS_DISABLE;
    sigaltstack(&Off, nullptr);
    ThreadAlternateStackOurs = false;
}

// Lives across the jump back: it is created before sigsetjmp in the same
// function, so its destructor runs on every way out of the guard.
class TGuardActivation {
public:
    TGuardActivation()
    {
        if (ThreadGuardDepth++ == 0)
            EnterAlternateStack();
        std::lock_guard<std::mutex> Lock(InstallMutex);
        if (ActiveGuards++ == 0)
            InstallHandlers();
    }
    ~TGuardActivation()
    {
        {
            std::lock_guard<std::mutex> Lock(InstallMutex);
            if (--ActiveGuards == 0)
                RestoreHandlers();
        }
        if (--ThreadGuardDepth == 0)
            LeaveAlternateStack();
    }
    TGuardActivation(const TGuardActivation &) = delete;
    TGuardActivation &operator=(const TGuardActivation &) = delete;
};

std::string Format(const char *Pattern, uint32_t First, uint32_t Second = 0)
{
    char Text[128];
    std::snprintf(Text, sizeof Text, Pattern, unsigned(First), unsigned(Second));
    return Text;
}

// What a page fault's error code says the access was.
TFaultAccess FaultAccess(const TFaultRecord &Fault)
{
    if (Fault.Signal != SIGSEGV || Fault.Trap != PageFaultTrap)
        return TFaultAccess::Unknown;
    if (Fault.ErrorCode & PageFaultInstructionFetch)
        return TFaultAccess::Execute;
    if (Fault.ErrorCode & PageFaultWrite)
        return TFaultAccess::Write;
    return TFaultAccess::Read;
}

std::string DescribeFault(const TFaultRecord &Fault)
{
    const uint32_t At = Fault.InstructionAddress;
    switch (Fault.Signal) {
    case SIGSEGV:
        switch (FaultAccess(Fault)) {
        case TFaultAccess::Unknown:
            return Format("General protection fault at address %08X", At);
        case TFaultAccess::Execute:
            return Format("Access violation at address %08X. Execution of address %08X", At, Fault.DataAddress);
        case TFaultAccess::Write:
            return Format("Access violation at address %08X. Write of address %08X", At, Fault.DataAddress);
        case TFaultAccess::Read:
            return Format("Access violation at address %08X. Read of address %08X", At, Fault.DataAddress);
        }
        break;
    case SIGBUS:
        return Format("Bus error at address %08X. Access of address %08X", At, Fault.DataAddress);
    case SIGILL:
        return Format("Illegal instruction at address %08X", At);
    case SIGFPE:
        if (Fault.Code == FPE_INTDIV)
            return Format("Integer division by zero at address %08X", At);
        if (Fault.Code == FPE_INTOVF)
            return Format("Integer overflow at address %08X", At);
        return Format("Floating point fault at address %08X", At);
    default:
        break;
    }
    return Format("Processor fault at address %08X", At);
}

} // namespace

double TimeLimitSeconds()
{
    constexpr double Default = 60.0;
    const char *Setting = std::getenv("TARVESKBV_TIME_LIMIT");
    if (Setting == nullptr || *Setting == 0)
        return Default;
    // not strtod: the toolkit sets the C library's locale from the user's
    double Value = 0;
    const char *End = Setting + std::strlen(Setting);
    const std::from_chars_result Read = std::from_chars(Setting, End, Value);
    return Read.ec == std::errc() && Read.ptr == End && std::isfinite(Value) && Value > 0 ? Value : Default;
}

std::string TimeLimitText()
{
    char Text[64];
    std::snprintf(Text, sizeof Text, "did not finish within %g s", TimeLimitSeconds());
    return Text;
}

TGuardedThread CurrentGuardedThread()
{
    return TGuardedThread(gettid());
}

void RequestInterrupt(TGuardedThread Thread)
{
    InstallTimeLimitHandler();
    InterruptTarget = Thread;
    tgkill(getpid(), Thread, TimeLimitSignal());
}

bool RepeatInterrupt()
{
    const int Thread = InterruptTarget;
    if (Thread == 0)
        return false;
    tgkill(getpid(), Thread, TimeLimitSignal());
    return true;
}

void CancelInterrupt()
{
    InterruptTarget = 0;
}

// Whether an arming of the limit on this thread had to put something back
// since TakeGuardSignalsChanged last asked.
static thread_local bool GuardSignalsWereChanged = false;

// A candidate may have blocked the signals, ignored them or put handlers of
// its own in place; the next candidate gets the guard and the limit as they
// were.  Before every check and every benchmark repetition: that costs a
// few system calls, where every call would cost millions.  Answers whether
// anything had to be put back.
static bool RestoreGuardSignals()
{
    sigset_t Ours, Before;
    sigemptyset(&Ours);
    for (const int Signal : GuardedSignals)
        sigaddset(&Ours, Signal);
    sigaddset(&Ours, TimeLimitSignal());
    pthread_sigmask(SIG_UNBLOCK, &Ours, &Before);
    bool Changed = false;
    for (const int Signal : GuardedSignals)
        Changed |= sigismember(&Before, Signal) == 1;
    Changed |= sigismember(&Before, TimeLimitSignal()) == 1;
    const std::lock_guard<std::mutex> Lock(InstallMutex);
    for (int Slot = 0; Slot < GuardedSignalCount && ActiveGuards > 0; ++Slot) {
        struct sigaction Current;
        if (sigaction(GuardedSignals[Slot], nullptr, &Current) == 0 && Current.sa_sigaction != FaultHandler) {
            struct sigaction Action = {};
            Action.sa_sigaction = FaultHandler;
            Action.sa_flags = SA_SIGINFO | SA_ONSTACK;
            sigemptyset(&Action.sa_mask);
            sigaction(GuardedSignals[Slot], &Action, nullptr);
            Changed = true;
        }
    }
    struct sigaction Current;
    if (sigaction(TimeLimitSignal(), nullptr, &Current) == 0 && Current.sa_sigaction != TimeLimitHandler) {
        InstallTimeLimitHandler();
        Changed = true;
    }
    return Changed;
}

bool TakeGuardSignalsChanged()
{
    std::call_once(TimeLimitHandlerOnce, InstallTimeLimitHandler);
    const bool Changed = RestoreGuardSignals() || GuardSignalsWereChanged;
    GuardSignalsWereChanged = false;
    return Changed;
}

void ArmTimeLimit()
{
    std::call_once(TimeLimitHandlerOnce, InstallTimeLimitHandler);
    GuardSignalsWereChanged |= RestoreGuardSignals();
    if (!ThreadTimerCreated) {
        sigevent Event = {};
        Event.sigev_notify = SIGEV_THREAD_ID;
        Event.sigev_signo = TimeLimitSignal();
        Event._sigev_un._tid = gettid();
        // the thread's own processor time: a candidate is not failed for the
        // time other work took the processor from it
        if (timer_create(CLOCK_THREAD_CPUTIME_ID, &Event, &ThreadTimer) != 0)
            throw TarveskError("The time limit cannot be set: timer_create failed");
        (void)&ThreadTimerOwner;   // its first use on the thread arranges its end
        ThreadTimerCreated = true;
    }
    const double Seconds = TimeLimitSeconds();
    const double Whole = std::floor(Seconds);
    ThreadTimerPaused = false;
    ThreadTimerArmed = true;
    SetTimer(timespec{time_t(Whole), long((Seconds - Whole) * 1e9)});
}

void DisarmTimeLimit()
{
    if (!ThreadTimerCreated)
        return;
    ThreadTimerArmed = false;
    ThreadTimerPaused = false;
    SetTimer(timespec{0, 0});
}

void PauseTimeLimit()
{
    if (!ThreadTimerArmed)
        return;
    itimerspec Left = {};
    timer_gettime(ThreadTimer, &Left);
    ThreadTimerArmed = false;
    SetTimer(timespec{0, 0});
    PausedRemainder = Left.it_value;
    // a limit that ran out in the very moment still ends the next call
    if (PausedRemainder.tv_sec == 0 && PausedRemainder.tv_nsec == 0)
        PausedRemainder.tv_nsec = 1;
    ThreadTimerPaused = true;
}

void ResumeTimeLimit()
{
    if (!ThreadTimerPaused)
        return;
    ThreadTimerPaused = false;
    ThreadTimerArmed = true;
    SetTimer(PausedRemainder);
}

TCaughtFault LastCaughtFault()
{
    TCaughtFault Fault;
    if (CaughtFault.Signal == 0 || CaughtFault.Signal == TimeLimitSignal())
        return Fault;
    Fault.Signal = CaughtFault.Signal;
    Fault.InstructionAddress = CaughtFault.InstructionAddress;
    Fault.DataAddress = CaughtFault.DataAddress;
    Fault.Access = FaultAccess(CaughtFault);
    return Fault;
}

void ReinitialiseFloatingPointUnit()
{
    asm volatile("fninit" ::: "memory");
}

void RunWithFaultGuard(void (*Body)(void *), void *Context)
{
    TGuardFrame Frame;
    TGuardActivation Activation;
    // savemask: the jump back from the handler also unblocks the signal,
    // so the next guard catches the next fault.
    if (sigsetjmp(Frame.Jump, 1) == 0) {
        Frame.Outer = InnermostGuard;
        InnermostGuard = &Frame;
        try {
            Body(Context);
        } catch (...) {
            InnermostGuard = Frame.Outer;
            DisarmTimeLimit();
            throw;
        }
        InnermostGuard = Frame.Outer;
        return;
    }
    // The candidate may have left the x87 stack full or exceptions unmasked.
    ReinitialiseFloatingPointUnit();
    DisarmTimeLimit();
    if (CaughtFault.Signal == TimeLimitSignal())
        throw TTimeLimitExpired(TimeLimitText());
    if (CaughtFault.Signal == InterruptedSignal)
        throw TRunInterrupted("stopped");
    throw TarveskError(DescribeFault(CaughtFault));
}
