#include "ProcessConfinement.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/landlock.h>
#include <linux/sched.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <dirent.h>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Leaving the tool's session, terminal and descriptors.

// Every descriptor from 3 on; close_range where the kernel has it (5.9),
// else each one /proc lists.
void CloseInheritedDescriptors()
{
    if (::syscall(__NR_close_range, 3U, ~0U, 0U) == 0)
        return;
    std::vector<int> Open;
    if (DIR *Folder = ::opendir("/proc/self/fd")) {
        while (const dirent *Entry = ::readdir(Folder)) {
            const int Descriptor = std::atoi(Entry->d_name);
            if (Descriptor > 2 && Descriptor != ::dirfd(Folder))
                Open.push_back(Descriptor);
        }
        ::closedir(Folder);
    }
    for (const int Descriptor : Open)
        ::close(Descriptor);
}

bool DropCapabilities()
{
    __user_cap_header_struct Header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct None[_LINUX_CAPABILITY_U32S_3] = {};
    return ::syscall(__NR_capset, &Header, None) == 0;
}

bool Detach()
{
    // a session of its own: no controlling terminal; the parent made the
    // worker the leader of one already, and then setsid has nothing to do
    const bool Leader = ::getsid(0) == ::getpid() || ::setsid() >= 0;
    CloseInheritedDescriptors();
    if (::isatty(STDIN_FILENO)) {
        const int Nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (Nothing >= 0) {
            ::dup2(Nothing, STDIN_FILENO);
            ::close(Nothing);
        }
    }
    // no core file of its memory, and no process of the user may trace it
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    const rlimit NoCore = {0, 0};
    ::setrlimit(RLIMIT_CORE, &NoCore);
    return Leader && DropCapabilities() && !::isatty(STDIN_FILENO);
}

// ---------------------------------------------------------------------------
// Landlock.

// The rights and scopes of versions later than the system's headers know.
constexpr uint64_t ReferRight = 1ULL << 13;                 // 2
constexpr uint64_t TruncateRight = 1ULL << 14;              // 3
constexpr uint64_t TcpRights = (1ULL << 0) | (1ULL << 1);   // 4: bind, connect
constexpr uint64_t DeviceIoctlRight = 1ULL << 15;           // 5
constexpr uint64_t AbstractUnixScope = 1ULL << 0;           // 6
constexpr uint64_t SignalScope = 1ULL << 1;                 // 6

struct TRulesetAttributes {
    uint64_t Files = 0;
    uint64_t Network = 0;
    uint64_t Scoped = 0;
};

int LandlockVersion()
{
    const long Version = ::syscall(__NR_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return Version < 0 ? 0 : int(Version);
}

// A ruleset that handles every right of writing and grants none: nothing
// created, written, truncated, removed or renamed.  Reading stays, and so
// does writing to what is open already (the pipes to the parent).
bool RestrictWithLandlock(int Version)
{
    TRulesetAttributes Rights;
    Rights.Files = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE
        | LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG
        | LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK
        | LANDLOCK_ACCESS_FS_MAKE_SYM;
    size_t Size = offsetof(TRulesetAttributes, Network);
    if (Version >= 2)
        Rights.Files |= ReferRight;
    if (Version >= 3)
        Rights.Files |= TruncateRight;
    if (Version >= 4) {
        Rights.Network = TcpRights;
        Size = offsetof(TRulesetAttributes, Scoped);
    }
    if (Version >= 5)
        Rights.Files |= DeviceIoctlRight;
    if (Version >= 6) {
        Rights.Scoped = AbstractUnixScope | SignalScope;
        Size = sizeof Rights;
    }
    const long Ruleset = ::syscall(__NR_landlock_create_ruleset, &Rights, Size, 0);
    if (Ruleset < 0)
        return false;
    const bool Restricted = ::syscall(__NR_landlock_restrict_self, Ruleset, 0) == 0;
    ::close(int(Ruleset));
    return Restricted;
}

// ---------------------------------------------------------------------------
// The system-call filter.

constexpr uint32_t End = SECCOMP_RET_KILL_PROCESS;
constexpr uint32_t Allow = SECCOMP_RET_ALLOW;
constexpr uint32_t Refuse(int Error)
{
    return SECCOMP_RET_ERRNO | uint32_t(Error);
}

// An argument's low word: on i386 the whole argument.
constexpr uint32_t Argument(int Index)
{
    return uint32_t(offsetof(seccomp_data, args) + 8 * size_t(Index));
}
constexpr uint32_t CallNumber = offsetof(seccomp_data, nr);

// Calls allowed whatever their arguments: they touch only the process
// itself, its memory, its threads, its descriptors, or read.
constexpr uint32_t AllowedCalls[] = {
    // memory
    __NR_brk, __NR_mmap, __NR_mmap2, __NR_munmap, __NR_mprotect, __NR_mremap, __NR_madvise, __NR_mincore,
    __NR_msync, __NR_memfd_create, __NR_ftruncate, __NR_ftruncate64,
    // threads and their synchronisation
    __NR_set_thread_area, __NR_get_thread_area, __NR_set_tid_address, __NR_set_robust_list,
    __NR_get_robust_list, __NR_rseq, __NR_futex, __NR_futex_time64, __NR_sched_yield, __NR_gettid,
    __NR_exit, __NR_exit_group, __NR_membarrier,
    // signals of its own
    __NR_rt_sigaction, __NR_sigaction, __NR_rt_sigprocmask, __NR_sigprocmask, __NR_rt_sigreturn,
    __NR_sigreturn, __NR_sigaltstack, __NR_rt_sigpending, __NR_sigpending, __NR_rt_sigsuspend,
    __NR_sigsuspend, __NR_rt_sigtimedwait, __NR_rt_sigtimedwait_time64, __NR_pause, __NR_signal,
    // timers and clocks
    __NR_alarm, __NR_setitimer, __NR_getitimer, __NR_timer_create, __NR_timer_settime, __NR_timer_settime64,
    __NR_timer_gettime, __NR_timer_gettime64, __NR_timer_getoverrun, __NR_timer_delete, __NR_clock_gettime,
    __NR_clock_gettime64, __NR_clock_getres, __NR_clock_getres_time64, __NR_clock_nanosleep,
    __NR_clock_nanosleep_time64, __NR_nanosleep, __NR_gettimeofday, __NR_time, __NR_times, __NR_getrusage,
    // descriptors it has and files it reads
    __NR_read, __NR_readv, __NR_pread64, __NR_preadv, __NR_write, __NR_writev, __NR_close, __NR_lseek,
    __NR__llseek, __NR_dup, __NR_dup2, __NR_dup3, __NR_fcntl, __NR_fcntl64, __NR_pipe, __NR_pipe2,
    __NR_eventfd, __NR_eventfd2, __NR_poll, __NR_ppoll, __NR_ppoll_time64, __NR_select, __NR__newselect,
    __NR_pselect6, __NR_pselect6_time64, __NR_fstat, __NR_fstat64, __NR_stat, __NR_stat64, __NR_lstat,
    __NR_lstat64, __NR_fstatat64, __NR_statx, __NR_statfs, __NR_statfs64, __NR_fstatfs, __NR_fstatfs64,
    __NR_access, __NR_faccessat, __NR_faccessat2, __NR_readlink, __NR_readlinkat, __NR_getdents,
    __NR_getdents64, __NR_getcwd, __NR_chdir, __NR_fchdir, __NR_umask,
    // facts about itself and the system
    __NR_getpid, __NR_getppid, __NR_getuid, __NR_getuid32, __NR_geteuid, __NR_geteuid32, __NR_getgid,
    __NR_getgid32, __NR_getegid, __NR_getegid32, __NR_getgroups, __NR_getgroups32, __NR_getresuid,
    __NR_getresuid32, __NR_getresgid, __NR_getresgid32, __NR_getpgrp, __NR_getpgid, __NR_getsid,
    __NR_uname, __NR_sysinfo, __NR_getrandom, __NR_getcpu, __NR_getpriority, __NR_capget,
    // its own limits, read or lowered (the hard limits stay: no capability)
    __NR_getrlimit, __NR_ugetrlimit, __NR_setrlimit, __NR_sched_getparam, __NR_sched_getscheduler,
    __NR_sched_get_priority_max, __NR_sched_get_priority_min, __NR_sched_rr_get_interval,
    __NR_sched_rr_get_interval_time64, __NR_sched_getattr,
};

// Calls on a process named by their first argument: allowed on the caller
// (0 or its own id) only.
constexpr uint32_t OwnProcessCalls[] = {
    __NR_prlimit64, __NR_sched_setaffinity, __NR_sched_getaffinity, __NR_sched_setscheduler,
    __NR_sched_setparam, __NR_sched_setattr,
};

// Signals that say someone else ended or stopped the process.
constexpr uint32_t OutsideSignals[] = {SIGKILL, SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU};

// Settings of prctl that name a thread or read something.
constexpr uint32_t ReadingSettings[] = {PR_SET_NAME, PR_GET_NAME, PR_GET_PDEATHSIG, PR_GET_DUMPABLE,
                                        PR_GET_KEEPCAPS, PR_GET_TIMERSLACK, PR_GET_SECCOMP, PR_CAPBSET_READ,
                                        PR_GET_NO_NEW_PRIVS, PR_GET_THP_DISABLE};

// Flags of open that would write, create or empty a file.
constexpr uint32_t WritingOpenFlags = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND;

// Flags a thread is made with, and flags no thread of a confined worker
// may have: new namespaces, a vfork, another parent.
constexpr uint32_t ThreadFlags = CLONE_VM | CLONE_THREAD | CLONE_SIGHAND;
constexpr uint32_t ForeignCloneFlags = CLONE_NEWNS | CLONE_NEWUTS | CLONE_NEWIPC | CLONE_NEWUSER | CLONE_NEWPID
    | CLONE_NEWNET | CLONE_NEWCGROUP | CLONE_VFORK | CLONE_PARENT | CLONE_PIDFD | CLONE_UNTRACED;

class TFilter {
public:
    void Load(uint32_t Offset) { Code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Offset)); }
    void Return(uint32_t Action) { Code.push_back(BPF_STMT(BPF_RET | BPF_K, Action)); }
    // Jumps over the next Skip instructions unless the word loaded is Value.
    void Unless(uint32_t Value, uint8_t Skip) { Code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, Value, 0, Skip)); }
    // Returns Action when the word loaded is Value.
    void ReturnIf(uint32_t Value, uint32_t Action)
    {
        Unless(Value, 1);
        Return(Action);
    }
    // Returns Action when the word loaded has any of Bits.
    void ReturnIfAny(uint32_t Bits, uint32_t Action)
    {
        Code.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, Bits, 0, 1));
        Return(Action);
    }

    // Runs Body (which returns in every path) for call Call only; the
    // other calls go on with the call's number loaded.
    template <typename TBody>
    void ForCall(uint32_t Call, TBody Body)
    {
        const size_t Test = Code.size();
        Code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, Call, 0, 0));
        Body();
        Code[Test].jf = uint8_t(Code.size() - Test - 1);
        Load(CallNumber);
    }

    // Allows the call when its argument Target is the caller (0 or Self).
    void OnOwnProcess(uint32_t Call, int Target, uint32_t Self)
    {
        ForCall(Call, [&] {
            Load(Argument(Target));
            ReturnIf(0, Allow);
            ReturnIf(Self, Allow);
            Return(End);
        });
    }

    // A call whose argument Signal is a signal for the process that its
    // argument Target names: only for this one, and none of the signals
    // from outside.
    void SignalToSelfOnly(uint32_t Call, int Target, int Signal, uint32_t Self)
    {
        ForCall(Call, [&] {
            Load(Argument(Target));
            Code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, Self, 1, 0));
            Return(End);
            Load(Argument(Signal));
            for (const uint32_t Outside : OutsideSignals)
                ReturnIf(Outside, End);
            Return(Allow);
        });
    }

    // open and openat: reading only.
    void ReadingOnly(uint32_t Call, int Flags)
    {
        ForCall(Call, [&] {
            Load(Argument(Flags));
            ReturnIfAny(WritingOpenFlags, Refuse(EACCES));
            Return(Allow);
        });
    }

    std::vector<sock_filter> Code;
};

std::vector<sock_filter> AllowList(uint32_t Self)
{
    TFilter Filter;
    // a call of another instruction set has other numbers: none passes
    Filter.Load(offsetof(seccomp_data, arch));
    Filter.Code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_I386, 1, 0));
    Filter.Return(End);
    Filter.Load(CallNumber);
    for (const uint32_t Call : AllowedCalls)
        Filter.ReturnIf(Call, Allow);
    Filter.ReturnIf(__NR_clone3, Refuse(ENOSYS));
    Filter.ReturnIf(__NR_openat2, Refuse(ENOSYS));
    Filter.ReturnIf(__NR_ioctl, Refuse(ENOTTY));
    Filter.ReadingOnly(__NR_open, 1);
    Filter.ReadingOnly(__NR_openat, 2);
    // clone's first argument is its flags on i386
    Filter.ForCall(__NR_clone, [&] {
        Filter.Load(Argument(0));
        Filter.ReturnIfAny(ForeignCloneFlags, End);
        Filter.Code.push_back(BPF_STMT(BPF_ALU | BPF_AND | BPF_K, ThreadFlags));
        Filter.ReturnIf(ThreadFlags, Allow);
        Filter.Return(End);
    });
    for (const uint32_t Call : OwnProcessCalls)
        Filter.OnOwnProcess(Call, 0, Self);
    // setpriority(which, who, ...): a process, and that the caller
    Filter.ForCall(__NR_setpriority, [&] {
        Filter.Load(Argument(0));
        Filter.Code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, PRIO_PROCESS, 1, 0));
        Filter.Return(End);
        Filter.Load(Argument(1));
        Filter.ReturnIf(0, Allow);
        Filter.ReturnIf(Self, Allow);
        Filter.Return(End);
    });
    Filter.ForCall(__NR_prctl, [&] {
        Filter.Load(Argument(0));
        for (const uint32_t Setting : ReadingSettings)
            Filter.ReturnIf(Setting, Allow);
        Filter.ReturnIf(PR_SET_PDEATHSIG, End);
        Filter.Return(Refuse(EINVAL));
    });
    Filter.SignalToSelfOnly(__NR_kill, 0, 1, Self);
    Filter.SignalToSelfOnly(__NR_tgkill, 0, 2, Self);
    Filter.SignalToSelfOnly(__NR_rt_sigqueueinfo, 0, 1, Self);
    Filter.SignalToSelfOnly(__NR_rt_tgsigqueueinfo, 0, 2, Self);
    Filter.Return(End);
    return Filter.Code;
}

bool HasSystemCallFilter()
{
    // filters whose verdict can end the whole process (Linux 4.14)
    uint32_t Action = End;
    return ::syscall(__NR_seccomp, SECCOMP_GET_ACTION_AVAIL, 0, &Action) == 0;
}

} // namespace

std::optional<std::string> TConfinement::Shortfall() const
{
    std::string Missing;
    auto Add = [&Missing](const char *What) {
        if (!Missing.empty())
            Missing += "; ";
        Missing += What;
    };
    if (!Detached)
        Add("a worker cannot leave the tool's session or give up its capabilities");
    if (!SystemCallFilter)
        Add("the kernel has no system-call filter (seccomp): a worker may start processes, open sockets and "
            "signal, limit or reschedule other processes of its user");
    if (LandlockVersion < 1)
        Add("the kernel has no Landlock: only the system-call filter keeps the files read-only");
    if (LandlockVersion >= 1 && LandlockVersion < 6)
        Add("the kernel's Landlock (version < 6) cannot scope abstract Unix sockets and signals: only the "
            "system-call filter keeps them out");
    if (Missing.empty())
        return std::nullopt;
    return Missing;
}

TConfinement AvailableConfinement()
{
    TConfinement Offered;
    Offered.Detached = true;
    Offered.SystemCallFilter = HasSystemCallFilter();
    Offered.LandlockVersion = LandlockVersion();
    Offered.LandlockApplied = Offered.LandlockVersion >= 1;
    return Offered;
}

TConfinement ConfineToOwnProcess()
{
    TConfinement Done;
    Done.Detached = Detach();
    const std::vector<sock_filter> Code = AllowList(uint32_t(::getpid()));
    const sock_fprog Program = {static_cast<unsigned short>(Code.size()), const_cast<sock_filter *>(Code.data())};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return Done;
    Done.LandlockVersion = LandlockVersion();
    Done.LandlockApplied = Done.LandlockVersion >= 1 && RestrictWithLandlock(Done.LandlockVersion);
    Done.SystemCallFilter =
        ::syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &Program) == 0;
    return Done;
}
