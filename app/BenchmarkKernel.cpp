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

namespace {

// The address of BenchmarkText's first byte, kept beside it so that the
// timed loop reads the text argument with one load, as it reads the routine
// and the character.
const char *BenchmarkTextData = nullptr;

// The retained result of the last call.  The timed loop stores every result
// here, so no call can be optimised away.
int32_t RetainedResult = 0;

// The loop nest that is timed, and nothing else.  Every call reads the
// routine, the text and the character afresh from module state: the call is
// opaque to the compiler, so each of them is loaded again after it.
[[gnu::noinline]] void TimedPasses()
{
    for (int32_t Pass = 0; Pass < BenchmarkPasses; ++Pass) {
        for (int32_t Code = 1; Code <= BenchmarkBlockSize; ++Code) {
            BenchmarkChar = uint8_t(Code);
            for (int32_t Start = 1; Start <= BenchmarkBlockSize; ++Start) {
                for (int32_t Count = 1; Count <= BenchmarkBlockCopies; ++Count)
                    RetainedResult = CurrentCandidate(BenchmarkChar, BenchmarkTextData, Count, Start);
            }
        }
    }
}

int64_t ReadCounter()
{
    int64_t Count;
    if (!QueryPerformanceCounter(&Count))
        throw TarveskError("QueryPerformanceCounter failed");
    return Count;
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
}

int32_t RuntimeFigure(int64_t BestTicks, int64_t Frequency)
{
    const double Seconds = double(BestTicks) / double(Frequency);
    // nearbyint rounds in the current mode, which is to-nearest-even
    return int32_t(std::nearbyint(Seconds * RuntimeScale));
}

int32_t RunBenchmark(const std::function<void(int32_t)> &SetTarveskEdit)
{
    // Without the start-up preparation there is nothing to time against.
    if (BenchmarkTicks.size() != size_t(BenchmarkRepetitions) || PerformanceFrequency <= 0)
        throw TarveskError("QueryPerformanceFrequency failed");
    if (BenchmarkTextData == nullptr)
        BuildBenchmarkText();

    for (int Repetition = 0; Repetition < BenchmarkRepetitions; ++Repetition) {
        const int64_t StartCount = ReadCounter();
        TimedPasses();
        const int64_t EndCount = ReadCounter();
        const int64_t Elapsed = EndCount - StartCount;
        if (Elapsed < 0)
            throw TarveskError("Tick counter wrapped around");
        BenchmarkTicks[size_t(Repetition)] = Elapsed;
        if (SetTarveskEdit)
            SetTarveskEdit(RetainedResult);
    }
    // best of five, not the mean: interruptions only ever add time
    const int64_t Best = *std::min_element(BenchmarkTicks.begin(), BenchmarkTicks.end());
    return RuntimeFigure(Best, PerformanceFrequency);
}
