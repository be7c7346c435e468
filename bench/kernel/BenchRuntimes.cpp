// The runtime figure of every implementation on this machine, and how much
// code placement alone moves it: each of the four copies of every
// implementation is timed (each run is already the best of five
// repetitions; bench_runtimes N takes the best of N runs), and the table
// shows the four figures and the spread between the fastest and the slowest
// copy.
#include "BenchmarkKernel.h"
#include "CandidateSelection.h"
#include "Catalogue.h"
#include "SpreadAnalysis.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    const int Runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    BuildBenchmarkText();
    Kernel::ReadPerformanceFrequency();
    SizeBenchmarkTicks();
    std::printf("%-22s %6s %6s %6s %6s %8s\n", "implementation", "a", "b", "c", "d", "spread%");
    for (int First = 0; First < CatalogueSize; First += 4) {
        int32_t Best[4];
        for (int Copy = 0; Copy < 4; ++Copy) {
            CurrentCandidate = Catalogue[First + Copy].Entry;
            Best[Copy] = INT32_MAX;
            for (int Run = 0; Run < Runs; ++Run)
                Best[Copy] = std::min(Best[Copy], BenchmarkFigure(Kernel::RunBenchmark(TKernelMode::Runtime, nullptr)));
        }
        const int32_t Low = *std::min_element(Best, Best + 4), High = *std::max_element(Best, Best + 4);
        QString Name = QString::fromLatin1(Catalogue[First].Name);
        Name.chop(2);
        const double Spread = Low + High > 0 ? SpreadOf(High, Low) : 0.0;
        std::printf("%-22s %6d %6d %6d %6d %8.1f\n", qPrintable(Name), Best[0], Best[1], Best[2],
                    Best[3], Spread);
    }
    return 0;
}
