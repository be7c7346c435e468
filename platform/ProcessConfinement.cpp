#include "ProcessConfinement.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/landlock.h>
#include <linux/sched.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t End = SECCOMP_RET_KILL_PROCESS;
constexpr uint32_t Allow = SECCOMP_RET_ALLOW;

// An argument's low word: on i386 the whole argument.
constexpr uint32_t Argument(int Index)
{
    return uint32_t(offsetof(seccomp_data, args) + 8 * size_t(Index));
}

// Signals that say someone else ended or stopped the process.
constexpr uint32_t OutsideSignals[] = {SIGKILL, SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU};

class TFilter {
public:
    void Load(uint32_t Offset) { Code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Offset)); }
    void Return(uint32_t Action) { Code.push_back(BPF_STMT(BPF_RET | BPF_K, Action)); }
    // Jumps over the next Skip instructions unless the word loaded is Value.
    void Unless(uint32_t Value, uint8_t Skip) { Code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, Value, 0, Skip)); }
    // Ends the process when the word loaded is Value.
    void EndIf(uint32_t Value)
    {
        Unless(Value, 1);
        Return(End);
    }

    // A system call whose argument Signal is a signal for the process that
    // its argument Target names: only for this one, and none of the signals
    // from outside.  The other calls go on with the call's number loaded.
    void SignalToSelfOnly(uint32_t Call, int Target, int Signal, uint32_t Self)
    {
        constexpr uint8_t Body = 4 + 2 * (sizeof OutsideSignals / sizeof OutsideSignals[0]) + 1;
        Unless(Call, Body);
        Load(Argument(Target));
        Code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, Self, 1, 0));
        Return(End);
        Load(Argument(Signal));
        for (const uint32_t Outside : OutsideSignals)
            EndIf(Outside);
        Return(Allow);
    }

    std::vector<sock_filter> Code;
};

// The rights Landlock knows of besides those of the first version, by the
// version that brought them, for headers older than the kernel.
constexpr uint64_t ReferRight = 1ULL << 13;        // 2
constexpr uint64_t TruncateRight = 1ULL << 14;     // 3
constexpr uint64_t TcpRights = (1ULL << 0) | (1ULL << 1);   // 4: bind, connect

// Nothing may be created, written, truncated, removed or renamed in any
// file system, nor a TCP port bound or connected to: a ruleset that handles
// those rights and grants none.  Reading stays, and so does writing to what
// is open already (the pipes to the parent).
bool MakeFilesReadOnly()
{
    const long Version = ::syscall(__NR_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (Version < 1)
        return false;
    struct {
        uint64_t Files = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE
            | LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG
            | LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK
            | LANDLOCK_ACCESS_FS_MAKE_SYM;
        uint64_t Network = 0;
    } Rights;
    size_t Size = sizeof Rights.Files;
    if (Version >= 2)
        Rights.Files |= ReferRight;
    if (Version >= 3)
        Rights.Files |= TruncateRight;
    if (Version >= 4) {
        Rights.Network = TcpRights;
        Size = sizeof Rights;
    }
    const long Ruleset = ::syscall(__NR_landlock_create_ruleset, &Rights, Size, 0);
    if (Ruleset < 0)
        return false;
    const bool Restricted = ::syscall(__NR_landlock_restrict_self, Ruleset, 0) == 0;
    ::close(int(Ruleset));
    return Restricted;
}

} // namespace

bool ConfineToOwnProcess()
{
    const auto Self = uint32_t(::getpid());
    TFilter Filter;
    Filter.Load(offsetof(seccomp_data, arch));
    Filter.Code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_I386, 1, 0));
    Filter.Return(End);
    Filter.Load(offsetof(seccomp_data, nr));
    for (const uint32_t Call : {__NR_fork, __NR_vfork, __NR_execve, __NR_execveat, __NR_ptrace, __NR_process_vm_readv,
                                __NR_process_vm_writev, __NR_tkill, __NR_pidfd_open, __NR_pidfd_getfd,
                                __NR_pidfd_send_signal})
        Filter.EndIf(Call);
    // the death signal, which the worker's parent relies on, stays
    Filter.Unless(__NR_prctl, 4);
    Filter.Load(Argument(0));
    Filter.EndIf(PR_SET_PDEATHSIG);
    Filter.Load(offsetof(seccomp_data, nr));
    Filter.Unless(__NR_clone3, 1);
    Filter.Return(SECCOMP_RET_ERRNO | ENOSYS);
    // clone's first argument is its flags on i386
    Filter.Unless(__NR_clone, 4);
    Filter.Load(Argument(0));
    Filter.Code.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, 0, 1));
    Filter.Return(Allow);
    Filter.Return(End);
    Filter.SignalToSelfOnly(__NR_kill, 0, 1, Self);
    Filter.SignalToSelfOnly(__NR_tgkill, 0, 2, Self);
    Filter.SignalToSelfOnly(__NR_rt_sigqueueinfo, 0, 1, Self);
    Filter.SignalToSelfOnly(__NR_rt_tgsigqueueinfo, 0, 2, Self);
    Filter.Return(Allow);

    const sock_fprog Program = {static_cast<unsigned short>(Filter.Code.size()), Filter.Code.data()};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    const bool ReadOnly = MakeFilesReadOnly();
    return ::syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &Program) == 0 && ReadOnly;
}
