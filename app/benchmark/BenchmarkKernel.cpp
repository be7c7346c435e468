#include "BenchmarkKernel.h"

#include "BenchmarkPass.h"
#include "CandidateSelection.h"
#include "Error.h"
#include "FaultGuard.h"
#include "PerformanceCounter.h"
#include "ReferenceChain.h"

#include <algorithm>
#include <cmath>

TCandidateText BenchmarkText;
uint8_t BenchmarkChar = 0;
int64_t PerformanceFrequency = 0;

// What the timed loops (BenchmarkWorkload.inc) read and write besides
// BenchmarkChar and CurrentCandidate (BenchmarkPass.h).
const char *BenchmarkTextData = nullptr;
int32_t BenchmarkRetainedResult = 0;

// A whole repetition.
extern "C" void BenchmarkLoopNest();

namespace {

static_assert(BenchmarkBlockSize == 22 && BenchmarkBlockCopies == 9 && BenchmarkPasses == 4000,
              "BenchmarkWorkload.inc loops 22 x 22 x 9, BenchmarkLoopNest.S 4000 passes");

// The readings around one repetition.  The time-stamp counter is read just
// outside the performance counter's readings, to find its rate.
struct TRepetitionReadings {
    int64_t CyclesBefore = 0;
    int64_t Start = 0;
    int64_t End = 0;
    int64_t CyclesAfter = 0;
};

// Working storage of a run.  It belongs to the module, not to the run, and
// is sized before the first call: a candidate that faults or runs out of
// time leaves the run by a jump that no destructor sees.  The record is
// filled from it after the last call.
std::vector<int64_t> RepetitionScratch;
std::vector<int64_t> PassScratch;
std::vector<int64_t> ChainScratch;
std::vector<double> ClockScratch;
TRepetitionReadings FirstReadings, LastReadings;

// The timed stretch of a runtime repetition: the loop nest and nothing
// else.  All of it counts as candidate code for the time limit: it holds
// no lock and allocates nothing, so a run that is ended in the middle
// loses nothing.
[[gnu::noinline]] bool TimedRepetition(TRepetitionReadings &Readings)
{
    Readings.CyclesBefore = ReadCycleCounter();
    bool Read = QueryPerformanceCounter(&Readings.Start);
    CandidateRunning = 1;
    BenchmarkLoopNest();
    CandidateRunning = 0;
    Read &= QueryPerformanceCounter(&Readings.End);
    Readings.CyclesAfter = ReadCycleCounter();
    return Read;
}

// The loop nest once, untimed, before a runtime run's repetitions.  For a
// second or so after the processor starts running a routine it has not
// run lately (the first benchmark of a process, another candidate, even
// another copy of the same code), the loop nest takes 2 to 6 % longer; a
// run that starts timing at once has fewer settled repetitions to take
// its best from, and its figure scatters between processes more than one
// whose harness warms up first.
[[gnu::noinline]] void UntimedRepetition()
{
    CandidateRunning = 1;
    BenchmarkLoopNest();
    CandidateRunning = 0;
}

// A floor repetition: every pass, its time-stamp count, then the reference
// chain's.  The chain runs between two passes, outside both.
[[gnu::noinline]] bool TimedPasses(TRepetitionReadings &Readings, int64_t *Passes, int64_t *Chains)
{
    Readings.CyclesBefore = ReadCycleCounter();
    bool Read = QueryPerformanceCounter(&Readings.Start);
    CandidateRunning = 1;
    int64_t Mark = ReadCycleCounter();
    for (int32_t Pass = 0; Pass < BenchmarkPasses; ++Pass) {
        BenchmarkPass();
        Passes[Pass] = ReadCycleCounter() - Mark;
        Chains[Pass] = TimeReferenceChain();
        Mark = ReadCycleCounter();
    }
    CandidateRunning = 0;
    Read &= QueryPerformanceCounter(&Readings.End);
    Readings.CyclesAfter = ReadCycleCounter();
    return Read;
}

// The clock between two runtime repetitions: the median of a few chains,
// so that an interruption of one does not count.
double SampleClockCount()
{
    constexpr int Chains = 9;
    int64_t Counts[Chains];
    for (int64_t &Count : Counts)
        Count = TimeReferenceChain();
    std::nth_element(Counts, Counts + Chains / 2, Counts + Chains);
    return double(Counts[Chains / 2]);
}

// Elapsed ticks of one repetition, with the kernel's failures.  A failed
// reading is only remembered in the timed stretch and raised here, so the
// stretch carries no branch of its own.
int64_t ElapsedTicks(bool Read, const TRepetitionReadings &Readings)
{
    if (!Read)
        throw TarveskError("QueryPerformanceCounter failed");
    const int64_t Elapsed = Readings.End - Readings.Start;
    if (Elapsed < 0)
        throw TarveskError("Tick counter wrapped around");
    return Elapsed;
}

// The time-stamp counter's rate over the run; 0 where the performance
// counter did not advance (a replayed counter in a test).
double CycleCounterRate(int64_t Frequency)
{
    const int64_t Ticks = LastReadings.End - FirstReadings.Start;
    const int64_t Cycles = LastReadings.CyclesAfter - FirstReadings.CyclesBefore;
    if (Ticks <= 0 || Cycles <= 0)
        return 0.0;
    return double(Cycles) / double(Ticks) * double(Frequency);
}

void EnsurePrepared()
{
    // Without the start-up preparation there is nothing to time against.
    if (PerformanceFrequency <= 0)
        throw TarveskError("QueryPerformanceFrequency failed");
    if (BenchmarkTextData == nullptr)
        BuildBenchmarkText();
}

// One repetition of either kind, its time limit and what a candidate may
// have left in the floating-point unit.
template <typename TTimed>
int64_t Repetition(int Index, TTimed &&Timed)
{
    TRepetitionReadings Readings;
    // armed outside the timed stretch; it costs nothing until it expires
    ArmTimeLimit();
    const bool Read = Timed(Readings);
    DisarmTimeLimit();
    // MMX state a candidate left would spoil the figure's arithmetic and the
    // next register check
    ReinitialiseFloatingPointUnit();
    const int64_t Elapsed = ElapsedTicks(Read, Readings);
    if (Index == 0)
        FirstReadings = Readings;
    LastReadings = Readings;
    return Elapsed;
}

// The warm-up under the same time limit as a repetition.
void WarmUp()
{
    ArmTimeLimit();
    UntimedRepetition();
    DisarmTimeLimit();
    ReinitialiseFloatingPointUnit();
}

void RunRuntimeRepetitions(TBenchmarkRun &Run, int Repetitions, const std::function<void(int32_t)> &AfterRepetition)
{
    WarmUp();
    ClockScratch.assign(size_t(Repetitions) + 1, 0.0);
    ClockScratch[0] = SampleClockCount();
    for (int Index = 0; Index < Repetitions; ++Index) {
        RepetitionScratch[size_t(Index)] = Repetition(Index, TimedRepetition);
        ClockScratch[size_t(Index) + 1] = SampleClockCount();
        if (AfterRepetition)
            AfterRepetition(BenchmarkRetainedResult);
    }
    Run.RepetitionTicks.assign(RepetitionScratch.begin(), RepetitionScratch.begin() + Repetitions);
    Run.CycleCounterHz = CycleCounterRate(Run.Frequency);
    std::vector<double> Clocks;
    for (double Count : ClockScratch)
        Clocks.push_back(ClockHzOfChain(Count, Run.CycleCounterHz));
    const TClockRange Range = ClockRangeOf(Clocks);
    Run.ClockBestHz = Range.BestHz;
    Run.ClockLowestHz = Range.LowestHz;
    // the figure's repetition at the clock measured on either side of it
    const auto Best = size_t(std::min_element(Run.RepetitionTicks.begin(), Run.RepetitionTicks.end())
                             - Run.RepetitionTicks.begin());
    const double Clock = (Clocks[Best] + Clocks[Best + 1]) / 2;
    Run.CyclesPerCall = double(Run.RepetitionTicks[Best]) / double(Run.Frequency) * Clock / double(CallsPerRepetition);
}

void RunFloorRepetitions(TBenchmarkRun &Run, int Repetitions, const std::function<void(int32_t)> &AfterRepetition)
{
    const size_t Counts = size_t(Repetitions) * BenchmarkPasses;
    PassScratch.resize(std::max(PassScratch.size(), Counts));
    ChainScratch.resize(std::max(ChainScratch.size(), Counts));
    for (int Index = 0; Index < Repetitions; ++Index) {
        int64_t *Passes = &PassScratch[size_t(Index) * BenchmarkPasses];
        int64_t *Chains = &ChainScratch[size_t(Index) * BenchmarkPasses];
        RepetitionScratch[size_t(Index)] = Repetition(Index, [&](TRepetitionReadings &Readings) {
            return TimedPasses(Readings, Passes, Chains);
        });
        // a time-stamp counter that runs backwards between processors
        // cannot count a pass
        for (int32_t Pass = 0; Pass < BenchmarkPasses; ++Pass) {
            if (Passes[Pass] < 0 || Chains[Pass] <= 0)
                throw TarveskError("Tick counter wrapped around");
        }
        if (AfterRepetition)
            AfterRepetition(BenchmarkRetainedResult);
    }
    Run.RepetitionTicks.assign(RepetitionScratch.begin(), RepetitionScratch.begin() + Repetitions);
    Run.PassCounts.assign(PassScratch.begin(), PassScratch.begin() + ptrdiff_t(Counts));
    Run.ChainCounts.assign(ChainScratch.begin(), ChainScratch.begin() + ptrdiff_t(Counts));
    Run.CycleCounterHz = CycleCounterRate(Run.Frequency);
    Run.FloorCycles = FloorOfPasses(PassCycles(Run.PassCounts, Run.ChainCounts, BenchmarkPasses), Repetitions,
                                    BenchmarkPasses);
    // one fixed rate for the machine, so that floors of different runs and
    // processes compare whatever clock each of them had
    if (Run.CycleCounterHz > 0)
        Run.FloorTicks = std::llround(Run.FloorCycles / Run.CycleCounterHz * double(Run.Frequency));
    const TClockRange Range = ClockRangeOfChains(Run.ChainCounts, ClockBlockPasses, Run.CycleCounterHz);
    Run.ClockBestHz = Range.BestHz;
    Run.ClockLowestHz = Range.LowestHz;
    Run.CyclesPerCall = Run.FloorCycles / double(CallsPerRepetition);
}

} // namespace

void BuildBenchmarkText()
{
    BenchmarkText.Clear();
    for (int32_t Copy = 0; Copy < BenchmarkBlockCopies; ++Copy) {
        for (int32_t Code = 1; Code <= BenchmarkBlockSize; ++Code)
            BenchmarkText.Append(uint8_t(Code));
    }
    BenchmarkTextData = BenchmarkText.Data();
}

void Kernel::ReadPerformanceFrequency()
{
    int64_t Frequency;
    if (!QueryPerformanceFrequency(&Frequency))
        throw TarveskError("QueryPerformanceFrequency failed");
    PerformanceFrequency = Frequency;
}

void SizeBenchmarkTicks()
{
    RepetitionScratch.assign(size_t(std::max(BenchmarkRepetitions, FloorRepetitions)), 0);
    PassScratch.assign(size_t(FloorRepetitions) * BenchmarkPasses, 0);
    ChainScratch.assign(size_t(FloorRepetitions) * BenchmarkPasses, 0);
}

int32_t RuntimeFigure(int64_t BestTicks, int64_t Frequency)
{
    const double Seconds = double(BestTicks) / double(Frequency);
    // nearbyint rounds in the current mode, which is to-nearest-even
    return int32_t(std::nearbyint(Seconds * RuntimeScale));
}

TBenchmarkRun Kernel::RunBenchmark(TKernelMode Mode, const std::function<void(int32_t)> &AfterRepetition,
                                   int Repetitions)
{
    EnsurePrepared();
    if (Repetitions <= 0)
        Repetitions = Mode == TKernelMode::Floor ? FloorRepetitions : BenchmarkRepetitions;
    RepetitionScratch.resize(std::max(RepetitionScratch.size(), size_t(Repetitions)));

    TBenchmarkRun Run;
    Run.Mode = Mode;
    Run.Frequency = PerformanceFrequency;
    if (Mode == TKernelMode::Floor)
        RunFloorRepetitions(Run, Repetitions, AfterRepetition);
    else
        RunRuntimeRepetitions(Run, Repetitions, AfterRepetition);
    Run.RetainedResult = BenchmarkRetainedResult;
    return Run;
}

int64_t BestRepetitionTicks(const TBenchmarkRun &Run)
{
    // Best, not the mean: interruptions only ever add time.
    return Run.RepetitionTicks.empty() ? 0
                                       : *std::min_element(Run.RepetitionTicks.begin(), Run.RepetitionTicks.end());
}

int32_t BenchmarkFigure(const TBenchmarkRun &Run)
{
    return RuntimeFigure(Run.Mode == TKernelMode::Floor ? Run.FloorTicks : BestRepetitionTicks(Run), Run.Frequency);
}

TFallible<void> CheckPhysicalFloor(const TBenchmarkRun &Run, double ClockHz)
{
    const double FastestClockHz = ClockHz > 0 ? 2 * ClockHz : 10e9;
    const int64_t Ticks = Run.Mode == TKernelMode::Floor ? Run.FloorTicks : BestRepetitionTicks(Run);
    const double Seconds = Run.Frequency > 0 ? double(Ticks) / double(Run.Frequency) : 0;
    const double ClocksPerCall = Seconds * FastestClockHz / double(CallsPerRepetition);
    if (BenchmarkFigure(Run) > 0 && ClocksPerCall >= 1 && (Run.CyclesPerCall == 0 || Run.CyclesPerCall >= 1))
        return {};
    return TFailure{QStringLiteral("the figure is below the physical floor of the workload: %1 calls in %2 ns is %3 "
                                   "core clocks per call at %4 GHz (%5), and every call takes at least one")
                        .arg(CallsPerRepetition)
                        .arg(Seconds * 1e9, 0, 'f', 0)
                        .arg(ClocksPerCall, 0, 'g', 3)
                        .arg(FastestClockHz / 1e9, 0, 'f', 1)
                        .arg(ClockHz > 0 ? QStringLiteral("twice this processor's clock")
                                         : QStringLiteral("its clock is not known"))};
}

QString ClockWarning(const TBenchmarkRun &Run)
{
    return ClockWarningText(Run.Clock());
}
