#pragma once
// The four searches of the deep validation, each feeding its batches to a
// queue; each answers false as soon as a call failed (the runner then holds
// the failing case).
#include "DeepRunner.h"

#include <chrono>
#include <cstdint>

// The upper 24 bits of EAX at every call of the searches: not zero, with
// the top bit set, so that a candidate that looks beyond AL is caught.
constexpr uint32_t DeepEaxHigh = 0xA5C3E1;

bool SearchSmallCases(TBatchQueue &Queue);
bool SearchMemoryEdges(TBatchQueue &Queue);
bool SearchExtremes(TBatchQueue &Queue);
// Cases First, First + Step, First + 2 Step, ... of Seed until Budget has
// passed; Made counts them.
bool SearchRandom(TBatchQueue &Queue, uint64_t Seed, std::chrono::duration<double> Budget, int64_t First,
                  int64_t Step, int64_t &Made);

// The random comparison's case Number of Seed (a text and its calls).
TDeepBatch RandomBatch(uint64_t Seed, int64_t Number);

// 0, 1, 2, Length - 1 .. Length + 2, 2^k - 1, 2^k, 2^k + 1 for k = 8, 16, 24,
// 30, the negatives of all these, INT32_MAX - 1, INT32_MAX, INT32_MIN,
// INT32_MIN + 1; in increasing order, each once.
std::vector<int32_t> ExtremeValues(int32_t Length);
