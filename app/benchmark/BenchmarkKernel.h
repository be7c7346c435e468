#pragma once
// The benchmark kernel: times the current candidate on a fixed workload and
// returns the runtime figure, the best of five repetitions in units of
// 2 milliseconds.
#include "CandidateText.h"

#include <cstdint>
#include <functional>
#include <vector>

constexpr int32_t BenchmarkPasses = 4000;
constexpr int BenchmarkRepetitions = 5;
constexpr double RuntimeScale = 500.0;
constexpr int32_t BenchmarkBlockSize = 22;
constexpr int32_t BenchmarkBlockCopies = 9;

// The codes 1..22, nine times: 198 characters.
extern TCandidateText BenchmarkText;
// The search character the character loop is using.
extern uint8_t BenchmarkChar;
// Counts per second of the performance counter, read once at start-up.
extern int64_t PerformanceFrequency;
// Elapsed ticks of each repetition of the last run, in repetition order.
extern std::vector<int64_t> BenchmarkTicks;
// Elapsed ticks of every pass of the last run, repetition after repetition:
// pass p of repetition r is at r * BenchmarkPasses + p.
extern std::vector<int64_t> BenchmarkPassTicks;
// The floor of the last run: the sum over the passes of the smallest of
// that pass's times among the repetitions.
extern int64_t BenchmarkFloorTicks;

// Kernel:: sets two functions apart from others of their names: the
// window's RunBenchmark command, and the processor clock's own
// ReadPerformanceFrequency, which keeps the rate to itself.

// The three start-up steps, in the order the window runs them.
void BuildBenchmarkText();
namespace Kernel {
void ReadPerformanceFrequency();       // "QueryPerformanceFrequency failed"
}
void SizeBenchmarkTicks();       // also sizes BenchmarkPassTicks

// One run: five timed repetitions of 4000 x 22 x 22 x 9 calls of
// CurrentCandidate.  The counter is read before the first pass and after
// every pass; a repetition lasts from its first reading to its last.
// SetTarveskEdit receives the retained result after each repetition,
// outside the timed stretch.  Returns the runtime figure of the best
// repetition; BenchmarkFloorTicks holds the floor of the same repetitions.
// Raises "QueryPerformanceCounter failed" and "Tick counter wrapped around".
namespace Kernel {
int32_t RunBenchmark(const std::function<void(int32_t)> &SetTarveskEdit);
}

// Seconds x 500 of the best tick count, rounded half to even.
int32_t RuntimeFigure(int64_t BestTicks, int64_t Frequency);

// The floor figure of the last run: seconds x 500 of BenchmarkFloorTicks,
// rounded as the runtime figure is.
int32_t FloorFigure();

// The floor of pass times laid out as BenchmarkPassTicks is, over the
// given number of repetitions.
int64_t FloorTicks(const std::vector<int64_t> &PassTicks, int Repetitions, int32_t Passes);
