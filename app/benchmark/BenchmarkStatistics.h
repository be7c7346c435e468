#pragma once
// What the benchmark kernel's counts become: the floor in core clocks, the
// clock a run had, and the warning when it moved.  Plain numbers in, plain
// numbers out; the kernel hands its counts over, tests hand literal ones.
//
// Counts of a run are laid out repetition after repetition: pass p of
// repetition r is at r * Passes + p.
#include <QString>

#include <cstdint>
#include <vector>

// Core clocks of the reference chain (ReferenceChain.S): 2048 dependent
// multiplications of 3 clocks.
constexpr double ReferenceChainCycles = 6144.0;

// A pass's chain estimate takes in the chains of the passes within this
// many places on either side, in the same repetition.  The clock wanders
// over milliseconds, a pass lasts tens of microseconds: five chains share
// one clock, and their median passes over a chain that an interruption
// lengthened.
constexpr int32_t ChainReach = 2;

// The clock range of a floor run is taken over blocks of this many passes,
// each the median of its chains, so that one interrupted chain does not
// pose as a slower clock.
constexpr int32_t ClockBlockPasses = 64;

// A clock whose lowest fell more than this share below its best makes the
// run's figures suspect.
constexpr double ClockMoveLimit = 0.05;

// The median of Values (changes their order); the mean of the middle two
// for an even count.  Values must not be empty.
double MedianOf(std::vector<double> &Values);

// The median of the chain counts within Reach of every pass of one
// repetition (fewer at its ends).
std::vector<double> ChainEstimates(const int64_t *ChainCounts, int32_t Passes, int32_t Reach);

// Every pass in core clocks: its count over its chain estimate, times the
// chain's length.  Both counts come from one counter, so its rate cancels.
std::vector<double> PassCycles(const std::vector<int64_t> &PassCounts, const std::vector<int64_t> &ChainCounts,
                               int32_t Passes, int32_t Reach = ChainReach);

// The floor: the sum over the passes of each pass's least value among the
// repetitions.  An interruption, or a slower clock in time units, only
// ever adds, so the least is the pass as it runs undisturbed.
double FloorOfPasses(const std::vector<double> &PassValues, int Repetitions, int32_t Passes);
int64_t FloorTicks(const std::vector<int64_t> &PassTicks, int Repetitions, int32_t Passes);

// The clock that ReferenceChainCycles took ChainCount counts of a counter
// with CountsPerSecond; 0 without a count or a rate.
double ClockHzOfChain(double ChainCount, double CountsPerSecond);

struct TClockRange {
    double BestHz = 0;
    double LowestHz = 0;
};

// The best and the lowest clock of chain counts taken in blocks of
// BlockPasses (the last block may be shorter), each block's clock from
// the median of its chains.
TClockRange ClockRangeOfChains(const std::vector<int64_t> &ChainCounts, int32_t BlockPasses,
                               double CountsPerSecond);

// The best and the lowest of single clock readings; zeros are ignored.
TClockRange ClockRangeOf(const std::vector<double> &ClocksHz);

// The lowest clock as a share of the best, 1 without a clock.
double LowestClockShare(const TClockRange &Clock);

// The warning to show when the clock moved by more than ClockMoveLimit
// within a run, empty otherwise: "the processor clock moved by more than
// 5 % during the run: its lowest, 2710 MHz, was 88.0 % of its best,
// 3080 MHz, so the figure may not compare with others".
QString ClockWarningText(const TClockRange &Clock);
