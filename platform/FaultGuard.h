#pragma once
// Turns a processor fault inside a candidate into an exception, so that the
// command that ran it records a "Failed" line and the program goes on.
//
// RunWithFaultGuard runs Body(Context).  A SIGSEGV, SIGBUS, SIGILL or SIGFPE
// raised on this thread while Body runs ends Body at once and becomes a
// TarveskError thrown from RunWithFaultGuard, whose message names the fault:
// "Access violation at address 0804A1B2. Read of address 00000000",
// "Illegal instruction at address ...", "Floating point fault at address ...".
// The x87 unit is reinitialised after a caught fault.  A C++ exception from
// Body passes through unchanged.
//
// A signal that was sent (kill, raise, sigqueue) rather than raised by the
// processor is no fault: it keeps the effect its sender asked for.
//
// Guards nest; a fault belongs to the innermost guard of its thread.  The
// signal handlers are installed while any guard is active and the previous
// ones are put back when the outermost guard ends; a fault outside every
// guard keeps its normal effect.
//
// A guard that ends by a fault, by the time limit or by an exception also
// disarms this thread's time limit (below), so that no timer outlives it.
//
// Body is left by a jump, not by unwinding: destructors of objects created
// inside Body after the guard started do not run when a fault ends it, and
// what they owned is lost.  Keep Body's own allocations few; the texts a
// guarded run works on belong outside it (module-level or the caller's).
#include "Error.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

void RunWithFaultGuard(void (*Body)(void *), void *Context);

// The same for any callable, e.g. RunGuarded([&] { Passed = RunValidationSuite(); }).
template <typename TBody>
void RunGuarded(TBody &&Body)
{
    using TCallable = std::remove_reference_t<TBody>;
    RunWithFaultGuard([](void *Context) { (*static_cast<TCallable *>(Context))(); },
                      const_cast<void *>(static_cast<const void *>(std::addressof(Body))));
}

// What the last fault that a guard of this thread caught touched, for a
// caller that names it in its own terms (the deep validation relates the
// address to the text it handed over).  Signal is 0 when the last guard
// that ended abnormally was ended by the time limit, or none has.
enum class TFaultAccess { Unknown, Read, Write, Execute };
struct TCaughtFault {
    int Signal = 0;
    uint32_t InstructionAddress = 0;
    uint32_t DataAddress = 0;     // the address whose access faulted (page faults, bus errors)
    TFaultAccess Access = TFaultAccess::Unknown;   // known for page faults only
};
TCaughtFault LastCaughtFault();

// Puts the x87 unit back into its start state: empty register stack, status
// cleared, control word 0x037F (80-bit precision, round to nearest, every
// exception masked).  The toolkit's own x87 code relies on the masks.
void ReinitialiseFloatingPointUnit();

// 1 while this thread runs candidate code, 0 otherwise: ProtectedCall sets
// it around every call, the benchmark kernel around its timed passes (its
// own loop is as safe to leave as the candidate).  Only there may the time
// limit end a run; anywhere else the tool may hold a lock or half an
// allocation.  A fault guard that catches something puts it back to 0.
extern "C" [[gnu::tls_model("initial-exec")]] thread_local volatile int CandidateRunning;

// The time limit of one validation check or one benchmark repetition, in
// the processor time of the thread that runs it, so that a machine busy
// with other work (or with more workers than processors) fails no candidate
// that would finish.
//
// 60 s.  Tests set the environment variable TARVESKBV_TIME_LIMIT to a
// number of seconds (a decimal fraction is allowed) to wait less; it is
// read whenever a limit is armed.
double TimeLimitSeconds();
// "did not finish within 60 s", with the limit in force.
std::string TimeLimitText();

// Thrown by RunWithFaultGuard when the time limit ended its body; the
// message is TimeLimitText().
struct TTimeLimitExpired : TarveskError {
    using TarveskError::TarveskError;
};

// Arms this thread's one-shot timer for TimeLimitSeconds.  It costs nothing
// until it expires.  It also puts back what a candidate may have changed of
// the guard's and the limit's signals: their handlers, and this thread's
// signal mask for them.  When it expires while CandidateRunning is set, the
// innermost fault guard of the thread ends its body as a fault would, and
// RunWithFaultGuard throws TTimeLimitExpired.  When it expires in the
// tool's own code (between two calls of a check), it tries again 10 ms
// later; outside every guard it does nothing.
void ArmTimeLimit();
void DisarmTimeLimit();

// Whether a candidate changed those signals since the last call: an arming
// of the limit on this thread had to put them back, or they need it now
// (and are put back).  Inside a guard the fault handlers count too.  For
// the command that ran the candidate, whose code must leave the process as
// it found it.
bool TakeGuardSignalsChanged();
// Stops the clock, keeping the time that was left, and starts it again;
// for a wait that is the user's, not the candidate's (a message box).
// Without an armed limit both do nothing.
void PauseTimeLimit();
void ResumeTimeLimit();

// A user's Stop, from another thread, ends a guarded run the way the time
// limit does: at the thread's next moment in candidate code, which is at
// once when it is in candidate code now.
//
// RequestInterrupt signals Thread and leaves the request standing; when the
// signal finds the thread in the tool's own code, nothing happens.  The
// caller then signals again with RepeatInterrupt, every few milliseconds,
// for as long as it answers true: false means the request was taken or
// withdrawn.  When the request is taken, RunWithFaultGuard on Thread throws
// TRunInterrupted ("stopped").  CancelInterrupt withdraws a request that
// was not taken, so that it can never end a later run.
using TGuardedThread = int;   // the kernel's thread id
TGuardedThread CurrentGuardedThread();
void RequestInterrupt(TGuardedThread Thread);
bool RepeatInterrupt();
void CancelInterrupt();

struct TRunInterrupted : TarveskError {
    using TarveskError::TarveskError;
};

// Thrown by RunWithFaultGuard for a processor fault (LastCaughtFault tells
// where); its message names the fault.
struct TProcessorFault : TarveskError {
    using TarveskError::TarveskError;
};
