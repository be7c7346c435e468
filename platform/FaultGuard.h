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
// Guards nest; a fault belongs to the innermost guard of its thread.  The
// signal handlers are installed while any guard is active and the previous
// ones are put back when the outermost guard ends; a fault outside every
// guard keeps its normal effect.
//
// Body is left by a jump, not by unwinding: destructors of objects created
// inside Body after the guard started do not run when a fault ends it, and
// what they owned is lost.  Keep Body's own allocations few; the texts a
// guarded run works on belong outside it (module-level or the caller's).
#include <memory>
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

// Puts the x87 unit back into its start state: empty register stack, status
// cleared, control word 0x037F (80-bit precision, round to nearest, every
// exception masked).  The toolkit's own x87 code relies on the masks.
void ReinitialiseFloatingPointUnit();
