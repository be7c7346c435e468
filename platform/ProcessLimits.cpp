/*
 * Takes a snapshot of what the kernel allows the caller (resource limits, scheduling policy and
 * priority, nice value, input/output priority, processors), words the differences between two
 * snapshots, and puts an earlier one back. The snapshot has to be read before the code that may
 * change these settings runs, since both the comparison and the restoring take it as their
 * reference.
 */
#include "ProcessLimits.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Indexed by the kernel's resource number, so the order must stay that of the RLIMIT_ constants:
// RLIMIT_NOFILE is 7 and finds the eighth name.
constexpr const char *LimitNames[RLIM_NLIMITS] = {
    "RLIMIT_CPU",    "RLIMIT_FSIZE",   "RLIMIT_DATA",     "RLIMIT_STACK",    "RLIMIT_CORE",   "RLIMIT_RSS",
    "RLIMIT_NPROC",  "RLIMIT_NOFILE",  "RLIMIT_MEMLOCK",  "RLIMIT_AS",       "RLIMIT_LOCKS",  "RLIMIT_SIGPENDING",
    "RLIMIT_MSGQUEUE", "RLIMIT_NICE",  "RLIMIT_RTPRIO",   "RLIMIT_RTTIME"};

// ioprio_get(IOPRIO_WHO_PROCESS, 0)
constexpr int WhoProcess = 1;

std::string LimitText(rlim_t Value)
{
    return Value == RLIM_INFINITY ? std::string("unlimited") : std::to_string(static_cast<unsigned long long>(Value));
}

} // namespace

TProcessLimits ReadProcessLimits()
{
    TProcessLimits Limits;
    for (int Resource = 0; Resource < RLIM_NLIMITS; ++Resource)
        ::getrlimit(__rlimit_resource(Resource), &Limits.Limits[size_t(Resource)]);
    // From here on 0 means the calling thread, as Linux keeps these settings per thread; reading
    // and restoring therefore belong on the same thread.
    Limits.Policy = ::sched_getscheduler(0);
    sched_param Parameters{};
    if (::sched_getparam(0, &Parameters) == 0)
        Limits.Priority = Parameters.sched_priority;
    errno = 0;
    Limits.Nice = ::getpriority(PRIO_PROCESS, 0);
    Limits.InputOutputPriority = int(::syscall(__NR_ioprio_get, WhoProcess, 0));
    ::sched_getaffinity(0, Limits.Processors.size(), reinterpret_cast<cpu_set_t *>(Limits.Processors.data()));
    return Limits;
}

std::optional<std::string> ProcessLimitChanges(const TProcessLimits &Before, const TProcessLimits &After)
{
    std::string Changes;
    auto Add = [&Changes](const std::string &What) {
        if (!Changes.empty())
            Changes += "; ";
        Changes += What;
    };
    // A change of either the soft or the hard limit reports both: a soft limit lowered from 1024
    // to 256 under a hard one of 4096 gives "RLIMIT_NOFILE 256 / 4096 (was 1024 / 4096)".
    for (int Resource = 0; Resource < RLIM_NLIMITS; ++Resource) {
        const rlimit &Was = Before.Limits[size_t(Resource)], &Is = After.Limits[size_t(Resource)];
        if (Was.rlim_cur != Is.rlim_cur || Was.rlim_max != Is.rlim_max)
            Add(std::string(LimitNames[Resource]) + " " + LimitText(Is.rlim_cur) + " / " + LimitText(Is.rlim_max)
                + " (was " + LimitText(Was.rlim_cur) + " / " + LimitText(Was.rlim_max) + ")");
    }
    if (Before.Policy != After.Policy || Before.Priority != After.Priority)
        Add("the scheduling policy " + std::to_string(After.Policy) + " priority " + std::to_string(After.Priority)
            + " (was " + std::to_string(Before.Policy) + " priority " + std::to_string(Before.Priority) + ")");
    if (Before.Nice != After.Nice)
        Add("the nice value " + std::to_string(After.Nice) + " (was " + std::to_string(Before.Nice) + ")");
    if (Before.InputOutputPriority != After.InputOutputPriority)
        Add("the input/output priority");
    if (Before.Processors != After.Processors)
        Add("the processors it may run on");
    if (Changes.empty())
        return std::nullopt;
    return Changes;
}

// Results are not looked at, so one refused call does not stop the rest. Raising a lowered hard
// limit takes a privilege; without it that resource keeps both its present values.
void RestoreProcessLimits(const TProcessLimits &Before)
{
    for (int Resource = 0; Resource < RLIM_NLIMITS; ++Resource)
        ::setrlimit(__rlimit_resource(Resource), &Before.Limits[size_t(Resource)]);
    sched_param Parameters{};
    Parameters.sched_priority = Before.Priority;
    ::sched_setscheduler(0, Before.Policy, &Parameters);
    ::setpriority(PRIO_PROCESS, 0, Before.Nice);
    ::syscall(__NR_ioprio_set, WhoProcess, 0, Before.InputOutputPriority);
    ::sched_setaffinity(0, Before.Processors.size(), reinterpret_cast<const cpu_set_t *>(Before.Processors.data()));
}
