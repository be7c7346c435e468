#pragma once
// The searches of the deep validation, each feeding its batches to a
// queue (the threads to runners of their own); each answers false as soon
// as a call failed (the runner then holds the failing case).
#include "DeepRunner.h"

#include <chrono>
#include <cstdint>

// The upper 24 bits of EAX at every call of the searches: not zero, with
// the top bit set, so that a candidate that looks beyond AL is caught.
constexpr uint32_t DeepEaxHigh = 0xA5C3E1;

bool SearchSmallCases(TBatchQueue &Queue);
bool SearchMemoryEdges(TBatchQueue &Queue);
bool SearchPageEnds(TBatchQueue &Queue);
bool SearchExtremes(TBatchQueue &Queue);
// The address classes other than anywhere; the runner counts the texts the
// kernel placed and refused.
bool SearchAddressSpace(TBatchQueue &Queue);
bool SearchSignals(TBatchQueue &Queue);
// Runner and its team at once; Working is told after each of Runner's blocks.
bool SearchThreads(TDeepRunner &Runner, const std::function<void()> &Working);
// Cases First, First + Step, First + 2 Step, ... of Seed until Budget has
// passed; Made counts them.
bool SearchRandom(TBatchQueue &Queue, uint64_t Seed, std::chrono::duration<double> Budget, int64_t First,
                  int64_t Step, int64_t &Made);

// The random comparison's case Number of Seed (a text and its calls); one
// case in four runs under the signal stream.
TDeepBatch RandomBatch(uint64_t Seed, int64_t Number);

// Case Number of Seed for calls under a condition: a text of up to 8 KiB,
// most of them short, and 16 calls on it that mostly find something.
TDeepBatch ConditionBatch(uint64_t Seed, int64_t Number, TCallCondition Under);

// 0, 1, 2, Length - 1 .. Length + 2, 2^k - 1, 2^k, 2^k + 1 for k = 8, 16, 24,
// 30, the negatives of all these, INT32_MAX - 1, INT32_MAX, INT32_MIN,
// INT32_MIN + 1; in increasing order, each once.
std::vector<int32_t> ExtremeValues(int32_t Length);
