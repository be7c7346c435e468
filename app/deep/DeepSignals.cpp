/*
 * Interrupts a thread with timer signals while the candidate runs and overwrites the stack just
 * below its ESP, so that anything the candidate left there is lost. Prepare must come before Start
 * on the same thread, since the timer is bound to it. Start arms the handler and Stop disarms it,
 * through state local to the thread.
 */
#include "DeepSignals.h"

#include "Error.h"
#include "FaultGuard.h"

#include <csignal>
#include <cstring>
#include <pthread.h>
#include <string>
#include <ucontext.h>
#include <unistd.h>

namespace {

// How far from where the stream began the candidate's ESP may be and still
// be taken for the same stack.
constexpr uintptr_t StackReach = 64 * 1024;

int StreamSignal()
{
    return SIGRTMIN + 1;
}

// Read by the signal handler, hence initial-exec: no lazy TLS allocation may
// happen inside it.  The stream belongs to one thread, and so does its state.
[[gnu::tls_model("initial-exec")]] thread_local volatile bool StreamArmed = false;
[[gnu::tls_model("initial-exec")]] thread_local volatile uintptr_t StreamTop = 0;
[[gnu::tls_model("initial-exec")]] thread_local volatile int64_t StreamLanded = 0;

void StreamHandler(int, siginfo_t *Info, void *Context)
{
    if (Info->si_code != SI_TIMER || !StreamArmed || !CandidateRunning)
        return;
    const auto *Machine = static_cast<const ucontext_t *>(Context);
    const uintptr_t Esp = uintptr_t(uint32_t(Machine->uc_mcontext.gregs[REG_ESP]));
    const uintptr_t Here = uintptr_t(__builtin_frame_address(0));
    if (Esp > StreamTop + StackReach || Esp + StackReach < StreamTop)
        return;
    if (Here < Esp && Esp - Here < StackReach + StreamClobberBytes)
        return;   // on the thread's own stack: its frame is what lies below ESP
    const int64_t Count = StreamLanded + 1;
    StreamLanded = Count;
    const uint32_t Pattern = 0xA5000001u ^ (uint32_t(Count) * 0x9E3779B8u);
    // Rounded down to a word, the area ends at or below ESP, so the live stack is untouched: for
    // ESP 0x1006 it ends at 0x1004.
    auto *Word = reinterpret_cast<volatile uint32_t *>((Esp & ~uintptr_t(3)) - StreamClobberBytes);
    for (uint32_t Index = 0; Index < StreamClobberBytes / 4; ++Index)
        Word[Index] = Pattern;
}

// Zero disarms the timer; the interval must stay under a second, or tv_nsec is out of range.
void SetTimer(timer_t Timer, long Microseconds)
{
    itimerspec Setting = {};
    Setting.it_value.tv_nsec = Microseconds * 1000;
    Setting.it_interval.tv_nsec = Microseconds * 1000;
    timer_settime(Timer, 0, &Setting, nullptr);
}

} // namespace

TSignalStream::~TSignalStream()
{
    if (Created)
        timer_delete(Timer);
}

void TSignalStream::Prepare()
{
    const int Self = int(gettid());
    if (Created && Thread == Self)
        return;
    if (Created)
        timer_delete(Timer);
    // Cleared first, so that a failed timer_create does not make the destructor delete the old
    // timer again.
    Created = false;
    sigevent Event = {};
    Event.sigev_notify = SIGEV_THREAD_ID;
    Event.sigev_signo = StreamSignal();
    Event._sigev_un._tid = Self;
    if (timer_create(CLOCK_MONOTONIC, &Event, &Timer) != 0)
        throw TarveskError(std::string("The deep validation cannot send its signals: timer_create failed (")
                           + std::strerror(errno) + ")");
    Created = true;
    Thread = Self;
}

void TSignalStream::Start()
{
    struct sigaction Action = {};
    Action.sa_sigaction = StreamHandler;
    Action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    sigemptyset(&Action.sa_mask);
    // The handler goes in before the timer starts, since the default action of a real-time signal
    // ends the process.
    sigaction(StreamSignal(), &Action, nullptr);
    sigset_t Ours;
    sigemptyset(&Ours);
    sigaddset(&Ours, StreamSignal());
    pthread_sigmask(SIG_UNBLOCK, &Ours, nullptr);
    StreamTop = uintptr_t(__builtin_frame_address(0));
    StreamArmed = true;
    SetTimer(Timer, StreamIntervalMicroseconds);
}

// Does nothing unless this thread has a stream running, so Run's catch blocks can call it for
// quiet batches too.
void TSignalStream::Stop()
{
    if (!StreamArmed)
        return;
    StreamArmed = false;
    SetTimer(Timer, 0);
}

// Adds up over the calling thread's streams, since Start does not reset the count.
int64_t TSignalStream::Landed()
{
    return StreamLanded;
}
