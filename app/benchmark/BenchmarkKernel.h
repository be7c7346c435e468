#pragma once
// The benchmark kernel: times the current candidate on a fixed workload.
//
// Two kernels share the workload and its one protected call site
// (BenchmarkWorkload.inc):
//   runtime  the loop nest as it stands, 4000 passes of 22 x 22 x 9 calls,
//            the counter read only before and after each of five
//            repetitions; the figure is the best repetition in units of
//            2 milliseconds.  One untimed repetition goes first, so that
//            all five are timed on a settled processor.
//   floor    the same passes timed one by one, each beside a reference
//            chain of fixed length in core clocks, so that every pass is
//            counted in core clocks whatever the clock did; the figure is
//            the sum of each pass's least count over the repetitions,
//            converted to units of 2 milliseconds at the time-stamp
//            counter's fixed rate.
#include "BenchmarkStatistics.h"
#include "CandidateText.h"
#include "Fallible.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

constexpr int32_t BenchmarkPasses = 4000;
constexpr int BenchmarkRepetitions = 5;
constexpr double RuntimeScale = 500.0;
constexpr int32_t BenchmarkBlockSize = 22;
constexpr int32_t BenchmarkBlockCopies = 9;
constexpr int32_t CallsPerPass = BenchmarkBlockSize * BenchmarkBlockSize * BenchmarkBlockCopies;
constexpr int64_t CallsPerRepetition = int64_t(BenchmarkPasses) * CallsPerPass;

// Repetitions of a floor run: as many as fit in 2.5 times the five timed
// repetitions of a runtime run on average, since each helps.  Twelve with
// their chains take 2 to 2.7 times, about 2.4 (the most when the machine is
// quiet and the runtime run at its shortest).  On a busy virtual machine, where the other hyperthread of the
// same core takes up to a third of its clocks for seconds at a time, the
// floor's largest spread over 20 processes fell from 13.9 % at ten
// repetitions to 2.0 % at twelve and 1.6 % at sixteen.
constexpr int FloorRepetitions = 12;

// The codes 1..22, nine times: 198 characters.
extern TCandidateText BenchmarkText;
// The search character the character loop is using.
extern uint8_t BenchmarkChar;
// Counts per second of the performance counter, read once at start-up.
extern int64_t PerformanceFrequency;

enum class TKernelMode { Runtime, Floor };

// One run, as the kernel saw it.
struct TBenchmarkRun {
    TKernelMode Mode = TKernelMode::Runtime;
    // Performance-counter ticks of each repetition, first reading to last;
    // in a floor run they include the reference chains.
    std::vector<int64_t> RepetitionTicks;
    // The performance counter's counts per second.
    int64_t Frequency = 0;
    // The result of the last call.
    int32_t RetainedResult = 0;

    // Floor runs only.  Time-stamp counts of every pass and of the
    // reference chain after it, repetition after repetition (pass p of
    // repetition r at r * BenchmarkPasses + p).
    std::vector<int64_t> PassCounts;
    std::vector<int64_t> ChainCounts;
    // The floor in core clocks, and in performance-counter ticks at the
    // fixed rate CycleCounterHz.
    double FloorCycles = 0;
    int64_t FloorTicks = 0;

    // The time-stamp counter's counts per second, measured against the
    // performance counter over the run; invariant, so the same for every
    // run on the machine.
    double CycleCounterHz = 0;
    // The core clock through the reference chain: the best and the lowest
    // seen during the run (a runtime run samples it before and after each
    // repetition, a floor run beside every pass).
    double ClockBestHz = 0;
    double ClockLowestHz = 0;
    // Core clocks per call of the figure's repetition (runtime) or of the
    // floor.
    double CyclesPerCall = 0;

    TClockRange Clock() const { return {ClockBestHz, ClockLowestHz}; }
    // The lowest clock as a share of the best.
    double ClockLowestShare() const { return LowestClockShare(Clock()); }
};

// Kernel:: sets two functions apart from others of their names: the
// window's RunBenchmark command, and the processor clock's own
// ReadPerformanceFrequency, which keeps the rate to itself.

// The three start-up steps, in the order the window runs them.
void BuildBenchmarkText();
namespace Kernel {
void ReadPerformanceFrequency();       // "QueryPerformanceFrequency failed"
}
void SizeBenchmarkTicks();

namespace Kernel {
// One run in the given mode: BenchmarkRepetitions (runtime) or
// FloorRepetitions (floor) repetitions, or Repetitions when it is given.
// AfterRepetition receives the retained result after each repetition,
// outside the timed stretch.  Raises "QueryPerformanceFrequency failed"
// without the start-up preparation, "QueryPerformanceCounter failed" and
// "Tick counter wrapped around"; a fault or the time limit inside the
// candidate leaves by the caller's fault guard (FaultGuard.h).  Nothing
// the run allocates is lost when it is left that way.
TBenchmarkRun RunBenchmark(TKernelMode Mode, const std::function<void(int32_t)> &AfterRepetition,
                           int Repetitions = 0);
}

// The run's figure: the best repetition (runtime) or the floor, in units
// of 2 milliseconds.
int32_t BenchmarkFigure(const TBenchmarkRun &Run);
// The shortest repetition's ticks.
int64_t BestRepetitionTicks(const TBenchmarkRun &Run);
// The clock warning of ClockWarningText for this run, empty when the clock
// held.
QString ClockWarning(const TBenchmarkRun &Run);

// Whether a record that a process other than this one measured can be a
// measurement of the workload.  It cannot when its figure is 0 or it gives
// a call fewer than one core clock (each call takes at least three taken
// branches, the call, the return and the loop's, and no x86 core takes
// more than two in a clock), counted at twice ClockHz (room for a clock
// above the one this processor was measured at) or at 10 GHz where the
// clock is unknown: the failure says so.
TFallible<void> CheckPhysicalFloor(const TBenchmarkRun &Run, double ClockHz);

// Seconds x 500 of the best tick count, rounded half to even.
int32_t RuntimeFigure(int64_t BestTicks, int64_t Frequency);
