/*
 * Prepares the benchmark text, clock frequency and tick count once, in a static initialiser, then
 * measures the routine through the shared CurrentCandidate, which stays set afterwards.
 */
#include "RuntimeFigure.h"

#include "BenchmarkKernel.h"
#include "CandidateSelection.h"

int32_t RuntimeFigureOf(TCandidateFunction Entry)
{
    static const bool Ready = [] {
        BuildBenchmarkText();
        Kernel::ReadPerformanceFrequency();
        SizeBenchmarkTicks();
        return true;
    }();
    Q_UNUSED(Ready);
    CurrentCandidate = Entry;
    return BenchmarkFigure(Kernel::RunBenchmark(TKernelMode::Runtime, nullptr));
}
