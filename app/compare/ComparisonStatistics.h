#pragma once
// What the rounds of a comparison become: each compared candidate's ratio to
// the baseline with its 95 % interval, which rounds were set aside as
// disturbed, the ratio of an implementation over its copies and the effect
// of placement.  Plain numbers in, plain numbers out: the run loop hands
// over its rounds, tests hand over literal ones.
//
// The method, chosen by measurement (bench/compare/bench_compare, whose
// README gives the figures):
//   - every round gives each candidate one batch, in random order, and the
//     batch's value is its least pass in core clocks: interruptions (a
//     timer tick inside a virtual machine costs a pass a third of its time)
//     only ever add, so the least of the batch's passes is the batch as it
//     runs undisturbed;
//   - a candidate's ratio is taken round by round, log(candidate) -
//     log(baseline) within the same round, so that whatever changes slowly
//     (the clock, the host's load) is the same on both sides;
//   - a batch is disturbed when its value lies more than DisturbanceLimit
//     spreads from its candidate's undisturbed level, taken from the
//     faster part of its batches (UndisturbedLevelOf).  What slows a batch
//     while the reference chain keeps its count is a neighbour on the same
//     core (the chain is a chain of dependent multiplications, which
//     another thread beside it hardly slows), or a copy whose address
//     collides in the branch predictors with the code that times it: some
//     addresses make a routine 16 % slower for the whole run, and which
//     ones differs from process to process.  Both only ever add time, so
//     the level is taken where the batches are fastest in numbers: the
//     lower quartile, whatever share of them (up to three quarters) was
//     slowed.  A ratio uses only the rounds in which neither of its two
//     batches is disturbed, so that a neighbour who slows one candidate
//     more than the other, or an unlucky copy, can neither widen nor bias
//     it;
//   - the kept rounds are cut into ComparisonBlocks blocks of consecutive
//     rounds, each block gives the median of its rounds' log-ratios, and the
//     ratio is the mean of the block medians with a Student t interval over
//     them.  Rounds are not independent: a candidate runs faster or slower
//     for seconds at a time (a state of the branch predictors shared with
//     other work, a neighbour), so an interval over single rounds is far too
//     narrow.  A fixed number of blocks that grow with the run keeps the
//     interval honest whatever the span of that dependence, as long as it is
//     shorter than the run, and the medians keep one odd round out of it;
//   - the interval holds, beside the blocks' own spread, what repeating the
//     comparison minutes later adds (RunToRunAllowance): two different
//     routines answer the machine's changing load differently, so their
//     ratio moves between runs by more than the blocks of one run see.  It
//     also keeps every interval wider than nothing.
#include <cstdint>
#include <vector>

// Blocks of consecutive rounds the interval is taken over.  Twelve give an
// interval whose width is itself known to about a fifth (11 degrees of
// freedom, t = 2.201) while each block still spans a twelfth of the run.
constexpr int ComparisonBlocks = 12;
// A batch this many spreads from its candidate's undisturbed level is
// disturbed.
constexpr double DisturbanceLimit = 5.0;
// The spread is never taken below this share, so that a quiet machine
// whose batches agree to the counter step sets nothing aside.
constexpr double LeastDisturbanceSpread = 0.002;
// Between the lower quartile and the lower decile of a normal
// distribution: 1.2816 - 0.6745 standard deviations.
constexpr double NormalQuartileToDecile = 0.6071;
// The standard error, as a share of the ratio, that runs of one comparison
// minutes apart add to that of one run.  Measured on this project's build
// machine while others built on its other processors (bench_compare bar):
// ten runs of two built-ins spread with a standard deviation of 0.23 %
// where one run's blocks gave 0.095 %, so 0.21 % came from between the
// runs; the known pair gave 0.12 %.  Two byte-identical routines, which
// answer any load alike, moved by 0.03 %.
constexpr double RunToRunAllowance = 0.0015;
constexpr double NormalQuantile975 = 1.95996;
// The fewest kept rounds a block takes its median of; with fewer rounds
// there are fewer blocks (and a wider t).
constexpr int LeastRoundsPerBlock = 3;

// One round: each compared candidate's batch, in the order the candidates
// are compared (not the order they ran in).
struct TComparisonBatch {
    // The least pass of the batch in time-stamp counts, and the reference
    // chain's count beside it (the interquartile mean of the batch's chains).
    int64_t LeastPassCounts = 0;
    double ChainCounts = 0;
    // The median and the mean pass, for the study of the estimators
    // (bench/compare); the comparison itself reads the least.
    double MedianPassCounts = 0, MeanPassCounts = 0;
    // The least pass in core clocks.
    double Clocks() const;
};
using TComparisonRound = std::vector<TComparisonBatch>;

// A ratio with its 95 % interval; Ratio = High = Low = 1 for the baseline
// against itself.  RoundsUsed: the rounds it was taken over.
struct TRatioInterval {
    double Ratio = 1, Low = 1, High = 1;
    int RoundsUsed = 0;
    // (High - Low) / 2 / Ratio.
    double RelativeHalfWidth() const;
};

enum class TVerdict { Faster, Slower, Same };
// Faster when the whole interval lies below 1, slower when above, the same
// when it contains 1.
TVerdict VerdictOf(const TRatioInterval &Interval);
const char *VerdictText(TVerdict Verdict);

// A candidate's undisturbed level among the logarithms of its batches'
// clocks: the lower quartile, and the standard deviation that the lower
// decile gives it, as a normal distribution of the undisturbed batches
// would have them.
struct TUndisturbedLevel {
    double Centre = 0, Spread = LeastDisturbanceSpread;
};
TUndisturbedLevel UndisturbedLevelOf(std::vector<double> Levels);

// Which batches of every round are disturbed: Disturbed[r][c].
std::vector<std::vector<bool>> DisturbedBatches(const std::vector<TComparisonRound> &Rounds);

// The interval of a mean of per-round values, each of a kept round, in
// order: blocks of consecutive values, their medians, a t interval over
// them, widened by Allowance (a standard error, added in quadrature).  The
// values are logarithms; the answer is back in ratios.  With fewer than two
// values it is the value's own ratio with an unbounded interval (Low 0,
// High infinity).
TRatioInterval IntervalOfLogRatios(const std::vector<double> &LogRatios, double Allowance = RunToRunAllowance);

// The log-ratio of every round in which none of Members' batches nor
// Baseline's is disturbed: the mean of the members' logarithms minus the
// baseline's.  One member is a candidate's ratio, several an
// implementation's over its copies.
std::vector<double> KeptLogRatios(const std::vector<TComparisonRound> &Rounds,
                                  const std::vector<std::vector<bool>> &Disturbed, const std::vector<int> &Members,
                                  int Baseline);

// Everything a comparison reports.
struct TComparisonFigures {
    // Per candidate, in comparison order: its ratio to the baseline, and
    // its core clocks per pass (the median over its undisturbed batches).
    std::vector<TRatioInterval> Ratios;
    std::vector<double> ClocksPerPass;
    // Rounds with at least one disturbed batch, and all rounds.
    int RoundsSetAside = 0;
    int Rounds = 0;
    // The widest relative half-width among the candidates but the baseline.
    double WidestHalfWidth = 0;
};
TComparisonFigures ComparisonFiguresOf(const std::vector<TComparisonRound> &Rounds, int Baseline);

// An implementation over its copies Members: its placement-averaged ratio
// to the baseline, and the placement effect, the slowest copy over the
// fastest (chosen by their ratios in Figures, then measured against each
// other, so that it is never below 1), each with its interval.
struct TImplementationFigures {
    TRatioInterval Averaged;
    TRatioInterval PlacementEffect;
    int Slowest = -1, Fastest = -1;
};
TImplementationFigures ImplementationFiguresOf(const std::vector<TComparisonRound> &Rounds,
                                               const TComparisonFigures &Figures, const std::vector<int> &Members,
                                               int Baseline);

// Student's t at 97.5 % for Degrees degrees of freedom (1 and more).
double StudentT975(int Degrees);
