#pragma once
// This process's own limits and scheduling, as another process of its user
// could change them from outside (prlimit, sched_setscheduler,
// sched_setaffinity, setpriority, ioprio_set): a record to take before a
// worker runs and to compare with after it ended.
#include <sys/resource.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct TProcessLimits {
    std::array<rlimit, RLIM_NLIMITS> Limits{};
    int Policy = 0;
    int Priority = 0;          // the static priority of the policy
    int Nice = 0;
    int InputOutputPriority = 0;
    std::array<uint8_t, 1024> Processors{};   // the affinity mask, up to 8192 processors

    friend bool operator==(const TProcessLimits &, const TProcessLimits &) = default;
};

// The calling process's (its main thread's) limits and scheduling.
TProcessLimits ReadProcessLimits();

// What differs, in words ("RLIMIT_FSIZE 0 / 0 (was unlimited / unlimited);
// the scheduling policy"); nothing when nothing does.
std::optional<std::string> ProcessLimitChanges(const TProcessLimits &Before, const TProcessLimits &After);

// Puts back what it may of Before (a lowered hard limit stays lowered for
// a process without the privilege to raise it).
void RestoreProcessLimits(const TProcessLimits &Before);
