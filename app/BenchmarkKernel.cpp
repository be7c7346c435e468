#include "BenchmarkKernel.h"

#include "CandidateSelection.h"
#include "Error.h"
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

namespace {

// The address of BenchmarkText's first byte, kept beside it so that the
// timed loop reads the text argument with one load, as it reads the routine
// and the character.
const char *BenchmarkTextData = nullptr;

// The retained result of the last call.  The timed loop stores every result
// here, so no call can be optimised away.
int32_t RetainedResult = 0;

// Counter readings of the running repetition: its start, then the end of
// every pass.
int64_t PassReadings[BenchmarkPasses + 1];

// The loop nest that is timed, and nothing else but one counter reading
// after each pass.  Every call reads the routine, the text and the
// character afresh from module state: the call is opaque to the compiler,
// so each of them is loaded again after it.  A failed reading is only
// remembered here and raised after the repetition, so the loop carries no
// branch of its own.  Answers whether every reading succeeded.
[[gnu::noinline]] bool TimedPasses()
{
    bool Read = QueryPerformanceCounter(&PassReadings[0]);
    for (int32_t Pass = 0; Pass < BenchmarkPasses; ++Pass) {
        for (int32_t Code = 1; Code <= BenchmarkBlockSize; ++Code) {
            BenchmarkChar = uint8_t(Code);
            for (int32_t Start = 1; Start <= BenchmarkBlockSize; ++Start) {
                for (int32_t Count = 1; Count <= BenchmarkBlockCopies; ++Count)
                    RetainedResult = CurrentCandidate(BenchmarkChar, BenchmarkTextData, Count, Start);
            }
        }
        Read &= QueryPerformanceCounter(&PassReadings[Pass + 1]);
    }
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

void ReadPerformanceFrequency()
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

int32_t RunBenchmark(const std::function<void(int32_t)> &SetTarveskEdit)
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
        if (!TimedPasses())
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
            SetTarveskEdit(RetainedResult);
    }
    // Best of five, not the mean: interruptions only ever add time.  The
    // floor applies the same reasoning to every pass on its own, so that an
    // interruption costs only the passes it touched, not its repetition.
    BenchmarkFloorTicks = FloorTicks(BenchmarkPassTicks, BenchmarkRepetitions, BenchmarkPasses);
    const int64_t Best = *std::min_element(BenchmarkTicks.begin(), BenchmarkTicks.end());
    return RuntimeFigure(Best, PerformanceFrequency);
}
