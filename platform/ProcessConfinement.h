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
//     pidfd_open/getfd/send_signal) or making system calls of another
//     instruction set than i386 (a far jump into 64-bit code).
// clone3 answers ENOSYS, so that the C library creates threads with clone,
// whose flags the filter can see.
//
// Answers false where the system has no such filter (the process then runs
// as before, still in a process group of its own that its parent kills).
bool ConfineToOwnProcess();
