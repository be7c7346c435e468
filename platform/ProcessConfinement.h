#pragma once
// Confines a process that is about to run code from outside (a worker, the
// probe of a loaded object) to itself, for good: nothing it does later can
// lift what is set here.
//
// First it leaves the tool's session and terminal: a session of its own
// (setsid), no descriptor but its standard input, output and error (the
// pipes to its parent; an input that is a terminal becomes /dev/null), no
// capability (as root too), no core dump and no tracer of its own user.
//
// Then a system-call filter of allowed calls; every other call ends the
// process at once by SIGSYS, which its parent reports as the signal that
// ended it.  Allowed are what a routine needs to run and answer and what
// the worker's own checks need: memory (mmap, mprotect, munmap, mremap,
// brk, madvise, at any address), threads of its own (clone with
// CLONE_VM|CLONE_THREAD|CLONE_SIGHAND, futex, set_robust_list, rseq, TLS),
// signals to its own threads (rt_sigaction, rt_sigprocmask, sigaltstack,
// kill, tgkill and rt_(tg)sigqueueinfo to its own process, and none of the
// signals that only ever come from outside), timers and clocks, reading
// files (open and openat only without a write, create, truncate or append
// flag), its pipes, files in memory (memfd_create, ftruncate), its own
// limits and scheduling.  So it cannot
//   - create a process or run a program (fork, vfork, clone without
//     CLONE_THREAD, execve): nothing it starts outlives its worker;
//   - open a socket of any family (socket and the i386 socketcall
//     multiplexer), use System V IPC (ipc) or reach into another process
//     (ptrace, process_vm_*, pidfd_*);
//   - signal, limit (prlimit), schedule or prioritise another process;
//   - change its user, group or capabilities (set*uid, set*gid, capset),
//     which would also clear its death signal, or give up the death signal;
//   - use ioctl at all (answered ENOTTY): no terminal can be typed into;
//   - create, write, truncate, remove or rename a file;
//   - make system calls of another instruction set than i386 (a far jump
//     into 64-bit code).
// clone3 and openat2 answer ENOSYS, so that the C library falls back to
// clone and openat, whose arguments the filter can see; prctl answers
// EINVAL but for naming threads and reading settings.
//
// Where the kernel has Landlock, it adds what it offers: the file systems
// read-only (from version 1, refer and truncate from 2 and 3), no TCP port
// bound or connected to (4), no ioctl on devices (5), no abstract Unix
// socket and no signal outside the process (6).
#include <optional>
#include <string>

// What a process could be confined by, or was.
struct TConfinement {
    bool Detached = false;        // own session, descriptors closed, no capability
    bool SystemCallFilter = false;
    int LandlockVersion = 0;      // 0: the kernel has none
    bool LandlockApplied = false;

    // What of the confinement the system does not offer, in words ("the
    // kernel has no Landlock ..."); nothing when nothing is missing.
    std::optional<std::string> Shortfall() const;
};

// What this system offers a worker, without confining anything: for the
// tool's one warning when a worker would be less confined than described.
TConfinement AvailableConfinement();

// Confines the calling process as above, with as much as the system
// offers; the answer says what took effect.  Call it first thing, while
// the process has one thread.
TConfinement ConfineToOwnProcess();
