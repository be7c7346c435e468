/*
 * Turns batch counts into ratios to a baseline with 95 % intervals. Each batch becomes core
 * clocks, then a logarithm; batches far from their candidate's usual level are flagged, and the
 * rounds left give one log ratio each. Those are cut into blocks in time order, whose medians
 * yield a mean and a Student interval, taken back through the exponential. The same path serves a
 * candidate, the average of several copies, and one copy against another.
 */
#include "ComparisonStatistics.h"

#include "BenchmarkStatistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// In logarithms a ratio is a difference, so twice as slow and twice as fast cancel out when
// averaged.
double LogClocks(const TComparisonBatch &Batch)
{
    return std::log(Batch.Clocks());
}

} // namespace

double TComparisonBatch::Clocks() const
{
    // Pass and chain are counted by the same counter, so its rate cancels: 3000 counts over a
    // chain of 100 are 30 reference chains, whatever a count lasts. A zero chain gives 0 instead
    // of a division by zero.
    return ChainCounts > 0 ? double(LeastPassCounts) / ChainCounts * ReferenceChainCycles : 0.0;
}

double TRatioInterval::RelativeHalfWidth() const
{
    // Infinite while High is infinite, which keeps ComparisonMayStop from ending a run on
    // precision when a candidate has fewer than two usable rounds.
    return (High - Low) / 2 / Ratio;
}

// The whole interval must lie on one side of 1: 0.98 to 0.995 is Faster, while 0.99 to 1.01, or
// one that just touches 1, is Same.
TVerdict VerdictOf(const TRatioInterval &Interval)
{
    if (Interval.High < 1)
        return TVerdict::Faster;
    if (Interval.Low > 1)
        return TVerdict::Slower;
    return TVerdict::Same;
}

const char *VerdictText(TVerdict Verdict)
{
    switch (Verdict) {
    case TVerdict::Faster:
        return "faster";
    case TVerdict::Slower:
        return "slower";
    case TVerdict::Same:
        break;
    }
    return "same";
}

// The two-sided 95 % factor. Twelve blocks leave 11 degrees and read 2.201; no degrees give
// infinity, as no spread can be estimated.
double StudentT975(int Degrees)
{
    static const double Table[] = {12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
                                   2.201,  2.179, 2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086};
    if (Degrees < 1)
        return std::numeric_limits<double>::infinity();
    if (Degrees <= 20)
        return Table[Degrees - 1];
    // the normal quantile with the first term of its expansion in 1 / Degrees
    return 1.95996 + 2.3722 / Degrees;
}

// Flags are indexed by round, then candidate. Each candidate is judged against its own level over
// all rounds, so every round must hold as many batches as the first.
std::vector<std::vector<bool>> DisturbedBatches(const std::vector<TComparisonRound> &Rounds)
{
    std::vector<std::vector<bool>> Disturbed(Rounds.size());
    if (Rounds.empty())
        return Disturbed;
    const size_t Candidates = Rounds.front().size();
    for (auto &Round : Disturbed)
        Round.assign(Candidates, false);
    std::vector<double> Levels(Rounds.size());
    for (size_t Candidate = 0; Candidate < Candidates; ++Candidate) {
        for (size_t Round = 0; Round < Rounds.size(); ++Round)
            Levels[Round] = LogClocks(Rounds[Round][Candidate]);
        const TUndisturbedLevel Level = UndisturbedLevelOf(Levels);
        // Deviations count in both directions: an implausibly fast batch is flagged like a slow
        // one.
        for (size_t Round = 0; Round < Rounds.size(); ++Round)
            Disturbed[Round][Candidate] = std::abs(Levels[Round] - Level.Centre) > DisturbanceLimit * Level.Spread;
    }
    return Disturbed;
}

// Centre and spread come from the fast end alone, so slow batches above the lower quartile cannot
// widen the limit that is meant to catch them. Takes a copy because it sorts.
TUndisturbedLevel UndisturbedLevelOf(std::vector<double> Levels)
{
    if (Levels.empty())
        return {};
    std::sort(Levels.begin(), Levels.end());
    // The index is rounded down: of 9 levels, 0.25 picks index 2 and 0.10 picks index 0.
    const auto Quantile = [&](double Share) { return Levels[size_t(Share * double(Levels.size() - 1))]; };
    TUndisturbedLevel Level;
    Level.Centre = Quantile(0.25);
    // Without the floor, levels that agree at the fast end would give a spread of zero, and the
    // slightest deviation would count as a disturbance.
    Level.Spread = std::max((Level.Centre - Quantile(0.10)) / NormalQuartileToDecile, LeastDisturbanceSpread);
    return Level;
}

// LogRatios must be in time order, since the blocks are consecutive stretches of it. With no
// values, or just one, the interval runs from 0 to infinity.
TRatioInterval IntervalOfLogRatios(const std::vector<double> &LogRatios, double Allowance)
{
    TRatioInterval Interval;
    Interval.RoundsUsed = int(LogRatios.size());
    if (LogRatios.empty())
        return {1, 0, std::numeric_limits<double>::infinity(), 0};
    if (LogRatios.size() < 2) {
        Interval.Ratio = std::exp(LogRatios.front());
        Interval.Low = 0;
        Interval.High = std::numeric_limits<double>::infinity();
        return Interval;
    }
    const int Blocks = int(std::min<size_t>(ComparisonBlocks,
                                            std::max<size_t>(2, LogRatios.size() / LeastRoundsPerBlock)));
    std::vector<double> Medians;
    for (int Block = 0; Block < Blocks; ++Block) {
        // Multiplying before dividing spreads the remainder without gaps or overlaps: 7 values in
        // 2 blocks split into 0 to 2 and 3 to 6.
        const size_t First = LogRatios.size() * size_t(Block) / size_t(Blocks);
        const size_t Last = LogRatios.size() * size_t(Block + 1) / size_t(Blocks);
        std::vector<double> Values(LogRatios.begin() + ptrdiff_t(First), LogRatios.begin() + ptrdiff_t(Last));
        Medians.push_back(MedianOf(Values));
    }
    const double Mean = std::accumulate(Medians.begin(), Medians.end(), 0.0) / Blocks;
    double Squares = 0;
    for (double Median : Medians)
        Squares += (Median - Mean) * (Median - Mean);
    // Medians 0.01 and 0.03 have squares of 0.0002 and a standard error of 0.01. At least two
    // blocks are needed here, or the divisor would be zero.
    const double StandardError = std::sqrt(Squares / (Blocks - 1) / Blocks);
    // the blocks' own spread, and what repeating the run would add to it
    const double Blocked = StudentT975(Blocks - 1) * StandardError;
    // Independent errors add as squares: parts of 0.003 and 0.004 make 0.005.
    const double HalfWidth = std::sqrt(Blocked * Blocked + NormalQuantile975 * NormalQuantile975 * Allowance * Allowance);
    Interval.Ratio = std::exp(Mean);
    Interval.Low = std::exp(Mean - HalfWidth);
    Interval.High = std::exp(Mean + HalfWidth);
    return Interval;
}

// A round counts only if the baseline and all Members are undisturbed in it, so the result can be
// shorter than Rounds. The mean of logarithms is a geometric mean: members at 200 and 800 clocks
// against a baseline at 400 give 0, a ratio of 1.
std::vector<double> KeptLogRatios(const std::vector<TComparisonRound> &Rounds,
                                  const std::vector<std::vector<bool>> &Disturbed, const std::vector<int> &Members,
                                  int Baseline)
{
    std::vector<double> Values;
    for (size_t Round = 0; Round < Rounds.size(); ++Round) {
        bool Kept = !Disturbed[Round][size_t(Baseline)];
        double Sum = 0;
        for (int Member : Members) {
            Kept = Kept && !Disturbed[Round][size_t(Member)];
            Sum += LogClocks(Rounds[Round][size_t(Member)]);
        }
        if (Kept)
            Values.push_back(Sum / double(Members.size()) - LogClocks(Rounds[Round][size_t(Baseline)]));
    }
    return Values;
}

TComparisonFigures ComparisonFiguresOf(const std::vector<TComparisonRound> &Rounds, int Baseline)
{
    TComparisonFigures Figures;
    Figures.Rounds = int(Rounds.size());
    if (Rounds.empty())
        return Figures;
    const int Candidates = int(Rounds.front().size());
    const std::vector<std::vector<bool>> Disturbed = DisturbedBatches(Rounds);
    // Counts a round once however many of its batches are flagged. Such a round may still serve
    // the ratio of a candidate that was undisturbed in it together with the baseline.
    for (const auto &Round : Disturbed)
        Figures.RoundsSetAside += std::any_of(Round.begin(), Round.end(), [](bool Flag) { return Flag; }) ? 1 : 0;
    for (int Candidate = 0; Candidate < Candidates; ++Candidate) {
        std::vector<double> Clocks;
        for (size_t Round = 0; Round < Rounds.size(); ++Round) {
            if (!Disturbed[Round][size_t(Candidate)])
                Clocks.push_back(Rounds[Round][size_t(Candidate)].Clocks());
        }
        Figures.ClocksPerPass.push_back(Clocks.empty() ? 0.0 : MedianOf(Clocks));
        // The baseline keeps its place in Ratios so that indices match the candidates, but stays
        // out of the widest half-width.
        if (Candidate == Baseline) {
            TRatioInterval Itself;
            Itself.RoundsUsed = int(Rounds.size());
            Figures.Ratios.push_back(Itself);
            continue;
        }
        const TRatioInterval Ratio
            = IntervalOfLogRatios(KeptLogRatios(Rounds, Disturbed, {Candidate}, Baseline));
        Figures.Ratios.push_back(Ratio);
        Figures.WidestHalfWidth = std::max(Figures.WidestHalfWidth, Ratio.RelativeHalfWidth());
    }
    return Figures;
}

// Figures must come from the same Rounds, and Members must be valid candidate indices, as its
// ratios pick the fastest and slowest copy.
TImplementationFigures ImplementationFiguresOf(const std::vector<TComparisonRound> &Rounds,
                                               const TComparisonFigures &Figures, const std::vector<int> &Members,
                                               int Baseline)
{
    TImplementationFigures Implementation;
    if (Members.empty() || Rounds.empty())
        return Implementation;
    const std::vector<std::vector<bool>> Disturbed = DisturbedBatches(Rounds);
    Implementation.Averaged = IntervalOfLogRatios(KeptLogRatios(Rounds, Disturbed, Members, Baseline));
    const auto ByRatio = [&](int Left, int Right) {
        return Figures.Ratios[size_t(Left)].Ratio < Figures.Ratios[size_t(Right)].Ratio;
    };
    Implementation.Fastest = *std::min_element(Members.begin(), Members.end(), ByRatio);
    Implementation.Slowest = *std::max_element(Members.begin(), Members.end(), ByRatio);
    // Both searches return the same member when there is one copy or all ratios are equal; the
    // effect then keeps its default.
    if (Implementation.Slowest != Implementation.Fastest) {
        TRatioInterval &Effect = Implementation.PlacementEffect;
        // The slowest is set directly against the fastest in shared rounds, which keeps the
        // baseline's noise out of the effect.
        Effect = IntervalOfLogRatios(KeptLogRatios(Rounds, Disturbed, {Implementation.Slowest}, Implementation.Fastest));
        // the two copies against each other may order them otherwise than
        // their ratios to the baseline, over other rounds, did
        if (Effect.Ratio < 1) {
            std::swap(Implementation.Slowest, Implementation.Fastest);
            // Inverting also exchanges the ends: 0.8 within 0.625 to 1 becomes 1.25 within 1 to
            // 1.6.
            Effect = {1 / Effect.Ratio, 1 / Effect.High, 1 / Effect.Low, Effect.RoundsUsed};
        }
    }
    return Implementation;
}
