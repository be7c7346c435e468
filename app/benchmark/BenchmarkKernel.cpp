#include "BenchmarkKernel.h"

#include "CandidateSelection.h"
#include "Error.h"
#include "FaultGuard.h"
#include "PerformanceCounter.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

TCandidateText BenchmarkText;
uint8_t BenchmarkChar = 0;
int64_t PerformanceFrequency = 0;
std::vector<int64_t> BenchmarkTicks;
std::vector<int64_t> BenchmarkPassTicks;
int64_t BenchmarkFloorTicks = 0;

// What BenchmarkPass.S reads and writes besides BenchmarkChar and
// CurrentCandidate.
extern "C" {
// The address of BenchmarkText's first byte, kept beside it so that the
// timed loop reads the text argument with one load, as it reads the routine
// and the character.
const char *BenchmarkTextData = nullptr;

// The retained result of the last call.  The timed loop stores every result
// here, so no call can be optimised away.
int32_t BenchmarkRetainedResult = 0;

// One pass over the workload: 22 x 22 x 9 protected calls.
void BenchmarkPass();
}

namespace {

// Counter readings of the running repetition: its start, then the end of
// every pass.
int64_t PassReadings[BenchmarkPasses + 1];

static_assert(BenchmarkBlockSize == 22 && BenchmarkBlockCopies == 9, "BenchmarkPass.S loops 22 x 22 x 9");

// The passes that are timed, and nothing else but one counter reading
// after each pass.  The loop nest of a pass is BenchmarkPass.S, which
// protects the tool's registers from the candidate.  A failed reading is
// only remembered here and raised after the repetition, so the loop
// carries no branch of its own.  Answers whether every reading succeeded.
//
// All of it counts as candidate code for the time limit: it holds no lock
// and allocates nothing, so a run that is ended in the middle loses
// nothing.
[[gnu::noinline]] bool TimedPasses()
{
    bool Read = QueryPerformanceCounter(&PassReadings[0]);
    CandidateRunning = 1;
    for (int32_t Pass = 0; Pass < BenchmarkPasses; ++Pass) {
        BenchmarkPass();
        Read &= QueryPerformanceCounter(&PassReadings[Pass + 1]);
    }
    CandidateRunning = 0;
    return Read;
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
    BenchmarkTicks.assign(BenchmarkRepetitions, 0);
    BenchmarkPassTicks.assign(size_t(BenchmarkRepetitions) * BenchmarkPasses, 0);
}

int32_t RuntimeFigure(int64_t BestTicks, int64_t Frequency)
{
    const double Seconds = double(BestTicks) / double(Frequency);
    // nearbyint rounds in the current mode, which is to-nearest-even
    return int32_t(std::nearbyint(Seconds * RuntimeScale));
}

int32_t FloorFigure()
{
    return RuntimeFigure(BenchmarkFloorTicks, PerformanceFrequency);
}

int64_t FloorTicks(const std::vector<int64_t> &PassTicks, int Repetitions, int32_t Passes)
{
    int64_t Sum = 0;
    for (int32_t Pass = 0; Pass < Passes; ++Pass) {
        int64_t Least = PassTicks[size_t(Pass)];
        for (int Repetition = 1; Repetition < Repetitions; ++Repetition)
            Least = std::min(Least, PassTicks[size_t(Repetition) * size_t(Passes) + size_t(Pass)]);
        Sum += Least;
    }
    return Sum;
}

int32_t Kernel::RunBenchmark(const std::function<void(int32_t)> &SetTarveskEdit)
{
    // Without the start-up preparation there is nothing to time against.
    if (BenchmarkTicks.size() != size_t(BenchmarkRepetitions)
        || BenchmarkPassTicks.size() != size_t(BenchmarkRepetitions) * BenchmarkPasses
        || PerformanceFrequency <= 0)
        throw TarveskError("QueryPerformanceFrequency failed");
    if (BenchmarkTextData == nullptr)
        BuildBenchmarkText();

    BenchmarkFloorTicks = 0;
    for (int Repetition = 0; Repetition < BenchmarkRepetitions; ++Repetition) {
        // armed outside the timed stretch; it costs nothing until it expires
        ArmTimeLimit();
        const bool Read = TimedPasses();
        DisarmTimeLimit();
        // MMX state a candidate left would spoil the figure's arithmetic,
        // whose result comes back on the x87 stack, and the next register check
        ReinitialiseFloatingPointUnit();
        if (!Read)
            throw TarveskError("QueryPerformanceCounter failed");
        const int64_t Elapsed = PassReadings[BenchmarkPasses] - PassReadings[0];
        if (Elapsed < 0)
            throw TarveskError("Tick counter wrapped around");
        int64_t *Passes = &BenchmarkPassTicks[size_t(Repetition) * BenchmarkPasses];
        for (int32_t Pass = 0; Pass < BenchmarkPasses; ++Pass) {
            Passes[Pass] = PassReadings[Pass + 1] - PassReadings[Pass];
            if (Passes[Pass] < 0)
                throw TarveskError("Tick counter wrapped around");
        }
        BenchmarkTicks[size_t(Repetition)] = Elapsed;
        if (SetTarveskEdit)
            SetTarveskEdit(BenchmarkRetainedResult);
    }
    // Best of five, not the mean: interruptions only ever add time.  The
    // floor applies the same reasoning to every pass on its own, so that an
    // interruption costs only the passes it touched, not its repetition.
    BenchmarkFloorTicks = FloorTicks(BenchmarkPassTicks, BenchmarkRepetitions, BenchmarkPasses);
    const int64_t Best = *std::min_element(BenchmarkTicks.begin(), BenchmarkTicks.end());
    return RuntimeFigure(Best, PerformanceFrequency);
}
