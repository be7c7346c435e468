#pragma once
// One batch of a comparison: the current candidate (CurrentCandidate) on
// the benchmark kernel's workload for a few milliseconds, every pass
// counted with the time-stamp counter beside the reference chain after it,
// as the floor kernel counts its passes (BenchmarkKernel.h), so that the
// batch can be read in core clocks whatever the clock did.
//
// The batch begins with one pass that is not counted: the candidate before
// it in the round has just trained the branch predictors and filled the
// caches with its own code, and this pass puts the current candidate back
// into the state in which every other pass of it runs.
#include <cstdint>

// Times WarmUp passes that are not counted and then Passes passes; pass p's
// count goes to PassCounts[p] and the reference chain's after it to
// ChainCounts[p].  The caller arms the time limit and holds the fault guard;
// a fault or the time limit leaves by the guard's jump, which this function
// survives (it allocates nothing).  Raises nothing itself.
void TimeBatch(int32_t WarmUp, int32_t Passes, int64_t *PassCounts, int64_t *ChainCounts);
