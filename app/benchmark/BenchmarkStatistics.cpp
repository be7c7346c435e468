/*
 * Plain arithmetic on counts laid out repetition after repetition, with no state kept between
 * calls. PassCycles scales each pass by the median of its neighbouring chains and keeps the
 * layout, so FloorOfPasses can reduce its result directly. Chain counts also become clocks, whose
 * range feeds the share and the warning; a missing clock travels through as 0.
 */
#include "BenchmarkStatistics.h"

#include <algorithm>
#include <cmath>

namespace {

// Each pass picks its own best repetition, so the sum can be lower than any whole repetition. With
// two passes and repetitions {10, 30} and {12, 20} it is 10 + 20 = 30, though the faster
// repetition took 32. PassValues must hold Repetitions * Passes values, and repetition 0 is read
// without a check.
template <typename TValue>
TValue LeastPerPassSum(const std::vector<TValue> &PassValues, int Repetitions, int32_t Passes)
{
    TValue Sum = 0;
    for (int32_t Pass = 0; Pass < Passes; ++Pass) {
        TValue Least = PassValues[size_t(Pass)];
        for (int Repetition = 1; Repetition < Repetitions; ++Repetition)
            Least = std::min(Least, PassValues[size_t(Repetition) * size_t(Passes) + size_t(Pass)]);
        Sum += Least;
    }
    return Sum;
}

} // namespace

// The median of Values (changes their order); the mean of the middle two
// for an even count.
double MedianOf(std::vector<double> &Values)
{
    const size_t Middle = Values.size() / 2;
    // Only the element at Middle is put in its sorted place, with nothing greater before it; the
    // lower middle is therefore the largest of the front part. {4, 1, 3, 2} gives 3 and 2, so 2.5.
    std::nth_element(Values.begin(), Values.begin() + ptrdiff_t(Middle), Values.end());
    const double Upper = Values[Middle];
    if (Values.size() % 2)
        return Upper;
    const double Lower = *std::max_element(Values.begin(), Values.begin() + ptrdiff_t(Middle));
    return (Lower + Upper) / 2;
}

std::vector<double> ChainEstimates(const int64_t *ChainCounts, int32_t Passes, int32_t Reach)
{
    std::vector<double> Estimates(size_t(std::max(Passes, 0)));
    std::vector<double> Window;
    for (int32_t Pass = 0; Pass < Passes; ++Pass) {
        Window.clear();
        // Clipped at both ends: with a reach of 2, pass 0 sees passes 0 to 2. The pass itself is
        // included, so MedianOf never gets an empty window.
        for (int32_t Other = std::max(0, Pass - Reach); Other <= std::min(Passes - 1, Pass + Reach); ++Other)
            Window.push_back(double(ChainCounts[Other]));
        Estimates[size_t(Pass)] = MedianOf(Window);
    }
    return Estimates;
}

std::vector<double> PassCycles(const std::vector<int64_t> &PassCounts, const std::vector<int64_t> &ChainCounts,
                               int32_t Passes, int32_t Reach)
{
    std::vector<double> Cycles(PassCounts.size());
    // Passes must be positive, since First advances by it. A pass of 3000 counts beside chains of
    // 6000 becomes 3000 / 6000 * 6144 = 3072 clocks.
    for (size_t First = 0; First + size_t(Passes) <= PassCounts.size(); First += size_t(Passes)) {
        const std::vector<double> Chains = ChainEstimates(&ChainCounts[First], Passes, Reach);
        for (size_t Pass = 0; Pass < size_t(Passes); ++Pass)
            Cycles[First + Pass] = Chains[Pass] > 0
                ? double(PassCounts[First + Pass]) / Chains[Pass] * ReferenceChainCycles : 0.0;
    }
    return Cycles;
}

double FloorOfPasses(const std::vector<double> &PassValues, int Repetitions, int32_t Passes)
{
    return LeastPerPassSum(PassValues, Repetitions, Passes);
}

int64_t FloorTicks(const std::vector<int64_t> &PassTicks, int Repetitions, int32_t Passes)
{
    return LeastPerPassSum(PassTicks, Repetitions, Passes);
}

double ClockHzOfChain(double ChainCount, double CountsPerSecond)
{
    // Written as negated comparisons so that a NaN is turned away as well.
    if (!(ChainCount > 0) || !(CountsPerSecond > 0))
        return 0.0;
    return ReferenceChainCycles * CountsPerSecond / ChainCount;
}

TClockRange ClockRangeOfChains(const std::vector<int64_t> &ChainCounts, int32_t BlockPasses,
                               double CountsPerSecond)
{
    std::vector<double> Clocks;
    std::vector<double> Block;
    for (size_t First = 0; First < ChainCounts.size(); First += size_t(BlockPasses)) {
        const size_t End = std::min(ChainCounts.size(), First + size_t(BlockPasses));
        Block.assign(ChainCounts.begin() + ptrdiff_t(First), ChainCounts.begin() + ptrdiff_t(End));
        Clocks.push_back(ClockHzOfChain(MedianOf(Block), CountsPerSecond));
    }
    return ClockRangeOf(Clocks);
}

TClockRange ClockRangeOf(const std::vector<double> &ClocksHz)
{
    TClockRange Range;
    for (double Clock : ClocksHz) {
        if (!(Clock > 0))
            continue;
        Range.BestHz = std::max(Range.BestHz, Clock);
        // A lowest of 0 means none seen yet; a plain minimum would stay at 0.
        Range.LowestHz = Range.LowestHz > 0 ? std::min(Range.LowestHz, Clock) : Clock;
    }
    return Range;
}

double LowestClockShare(const TClockRange &Clock)
{
    return Clock.BestHz > 0 ? Clock.LowestHz / Clock.BestHz : 1.0;
}

QString ClockWarningText(const TClockRange &Clock)
{
    const double Share = LowestClockShare(Clock);
    if (!(Share < 1.0 - ClockMoveLimit))
        return QString();
    return QStringLiteral("the processor clock moved by more than %1 % during the run: its lowest, %2 MHz, "
                          "was %3 % of its best, %4 MHz, so the figure may not compare with others")
        .arg(std::lround(ClockMoveLimit * 100))
        .arg(std::lround(Clock.LowestHz / 1e6))
        .arg(Share * 100, 0, 'f', 1)
        .arg(std::lround(Clock.BestHz / 1e6));
}
