#pragma once
// Confines a process that is about to run code from outside (a worker, the
// probe of a loaded object) to itself, with a system-call filter that the
// process can never lift again.  Whatever then tries one of these is ended
// at once by SIGSYS, which its parent reports as the signal that ended it:
//   - creating a process (fork, vfork, clone without CLONE_THREAD) or
//     running another program (execve, execveat): nothing it starts could
//     outlive its worker or answer in its name;
//   - sending a signal to any other process, or to itself one that only
//     ever comes from outside (SIGKILL, SIGTERM, SIGINT, SIGHUP, SIGQUIT, the
//     stop signals): its end is never taken for someone else's doing;
//   - reaching into another process (ptrace, process_vm_readv/writev,
//     pidfd_open/getfd/send_signal), giving up its death signal
//     (PR_SET_PDEATHSIG), or making system calls of another instruction set
//     than i386 (a far jump into 64-bit code).
// clone3 answers ENOSYS, so that the C library creates threads with clone,
// whose flags the filter can see.
//
// Where the kernel has Landlock, the file systems also become read-only for
// the process (nothing created, written, truncated, removed or renamed; no
// TCP port bound or connected to); what is open already, the pipes to the
// parent, stays writable.  Refused accesses fail with EACCES.
//
// Answers false where the system lacks either (the process then runs with
// what it has, at the least in a process group of its own that its parent
// kills).
bool ConfineToOwnProcess();
