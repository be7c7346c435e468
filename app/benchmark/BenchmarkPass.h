#pragma once
// One pass of the benchmark kernel's workload (BenchmarkPass.S): 22 x 22 x 9
// protected calls of CurrentCandidate on BenchmarkText, for the kernels
// that time pass by pass (the floor, the comparison's batches).  Needs the
// start-up preparation (BuildBenchmarkText); leaves by the caller's fault
// guard when a candidate faults or runs out of time.
#include <cstdint>

extern "C" {
// The address of BenchmarkText's first byte, kept beside it so that the
// timed loop reads the text argument with one load, as it reads the routine
// and the character.
extern const char *BenchmarkTextData;
// The retained result of the last call.  The timed loop stores every result
// here, so no call can be optimised away.
extern int32_t BenchmarkRetainedResult;

void BenchmarkPass();
}
