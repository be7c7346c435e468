#pragma once
// The runtime figure of one run of a routine in this process: the benchmark
// kernel's best of five repetitions, as Benchmark reports it.  The kernel is
// prepared on the first call.
#include "Catalogue.h"

#include <cstdint>

int32_t RuntimeFigureOf(TCandidateFunction Entry);
