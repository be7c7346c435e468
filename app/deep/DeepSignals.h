#pragma once
// A stream of timer signals at the calling thread while the candidate runs:
// what a program with interval timers, or with threads that signal each
// other, does to a routine it calls.  IA-32 has no red zone: a signal
// handler that runs on the thread's own stack puts its frame right below
// ESP and destroys whatever the routine kept there.
//
// The stream's handler runs on the fault guard's alternate stack and does
// that on purpose: it fills the StreamClobberBytes below the interrupted
// ESP with a pattern, a new one every time; only while the candidate runs
// (CandidateRunning), only when that ESP lies in the stack the stream began
// on (a candidate that moved ESP elsewhere is left alone), and never when
// the handler finds itself on that stack.  Each signal that does it is one
// that landed.
//
// The timer is the thread's own: timer_create on CLOCK_MONOTONIC with
// SIGEV_THREAD_ID, signal SIGRTMIN + 1, every StreamInterval.
#include <cstdint>
#include <ctime>

constexpr long StreamIntervalMicroseconds = 40;
constexpr uint32_t StreamClobberBytes = 4096;

class TSignalStream {
public:
    TSignalStream() = default;
    ~TSignalStream();
    TSignalStream(const TSignalStream &) = delete;
    TSignalStream &operator=(const TSignalStream &) = delete;

    // Makes the calling thread's timer, once.  Raises TarveskError when the
    // system refuses it; call it outside every fault guard's body.
    void Prepare();
    // Starts the stream at the thread that prepared it: puts the handler
    // back in place and unblocks the signal (a candidate may have changed
    // either), and arms the timer.  Only inside a fault guard, whose
    // alternate stack the handler runs on.
    void Start();
    void Stop();

    // Signals that landed on this thread since it began (all its streams).
    static int64_t Landed();

private:
    timer_t Timer = {};
    bool Created = false;
    int Thread = 0;
};
