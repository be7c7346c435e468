#pragma once
// The high-resolution performance counter.  On Linux it is
// CLOCK_MONOTONIC_RAW counted in nanoseconds.  Both operations report
// failure through their result, as the system calls they stand for do; the
// callers turn a failure into their own error text.
#include <cstdint>

bool QueryPerformanceFrequency(int64_t *Frequency);
bool QueryPerformanceCounter(int64_t *Count);

// Where the two operations get their values.  Tests replace it to replay a
// failing read, a counter that runs backwards or a chosen tick count.
struct TPerformanceCounterSource {
    bool (*Frequency)(int64_t *Frequency);
    bool (*Counter)(int64_t *Count);
};
extern TPerformanceCounterSource PerformanceCounterSource;
extern const TPerformanceCounterSource SystemPerformanceCounter;
