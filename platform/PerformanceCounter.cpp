/*
 * Reads the raw monotonic clock as a count of nanoseconds, going through a replaceable pair of
 * function pointers that starts out as the system's own.
 */
#include "PerformanceCounter.h"

#include <time.h>

namespace {

bool SystemFrequency(int64_t *Frequency)
{
    timespec Resolution;
    // Only success matters here: ticks are counted in nanoseconds whatever the clock's resolution
    // is, so that value goes unused.
    if (clock_getres(CLOCK_MONOTONIC_RAW, &Resolution) != 0)
        return false;
    *Frequency = 1000000000;
    return true;
}

bool SystemCounter(int64_t *Count)
{
    timespec Now;
    if (clock_gettime(CLOCK_MONOTONIC_RAW, &Now) != 0)
        return false;
    *Count = int64_t(Now.tv_sec) * 1000000000 + Now.tv_nsec;
    return true;
}

} // namespace

const TPerformanceCounterSource SystemPerformanceCounter = {SystemFrequency, SystemCounter};
TPerformanceCounterSource PerformanceCounterSource = SystemPerformanceCounter;

bool QueryPerformanceFrequency(int64_t *Frequency)
{
    return PerformanceCounterSource.Frequency(Frequency);
}

bool QueryPerformanceCounter(int64_t *Count)
{
    return PerformanceCounterSource.Counter(Count);
}
