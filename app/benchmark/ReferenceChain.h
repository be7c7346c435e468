#pragma once
// The cycle counter and the reference chain of the benchmark kernel
// (ReferenceChain.S).  Both count with the time-stamp counter; only the
// ratio of two such counts means anything to the kernel, so its rate
// cancels.
#include <cstdint>

extern "C" {
// The time-stamp counter, once everything before it has completed.
int64_t ReadCycleCounter();
// Time-stamp counts of the chain of ReferenceChainCycles core clocks
// (BenchmarkStatistics.h).
int64_t TimeReferenceChain();
}
