// The same candidate on the same workload, timed the way a Google Benchmark
// user would time it: one pass of 22 x 22 x 9 calls per iteration, the
// library choosing the iterations, five repetitions with their mean,
// median, spread and least.  bench_floor runs it as separate processes
// beside its own figures.
//
//   bench_floor_gbench [--load FILE] [--candidate NAME] [benchmark flags]
#include "BenchmarkKernel.h"
#include "ChosenCandidate.h"
#include "LiteralLoopNest.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

void WorkloadPass(benchmark::State &State)
{
    for (auto _ : State) {
        LiteralPass();
        benchmark::DoNotOptimize(LiteralResult);
    }
    State.SetItemsProcessed(State.iterations() * CallsPerPass);
}

} // namespace

int main(int argc, char *argv[])
{
    // our own two options first; the library takes the rest
    QString File, Name = QStringLiteral("TarveskReference");
    std::vector<char *> Rest = {argv[0]};
    for (int Index = 1; Index < argc; ++Index) {
        const QString Argument = QString::fromLocal8Bit(argv[Index]);
        if ((Argument == QLatin1String("--load") || Argument == QLatin1String("--candidate")) && Index + 1 < argc)
            (Argument == QLatin1String("--load") ? File : Name) = QString::fromLocal8Bit(argv[++Index]);
        else
            Rest.push_back(argv[Index]);
    }
    QString Error;
    LiteralCandidate = ChosenCandidate(File, Name, &Error);
    if (LiteralCandidate == nullptr) {
        std::fprintf(stderr, "bench_floor_gbench: %s\n", qPrintable(Error));
        return 1;
    }
    BuildBenchmarkText();
    LiteralText = BenchmarkText.Data();

    benchmark::RegisterBenchmark("WorkloadPass", WorkloadPass)
        ->Repetitions(5)
        ->ComputeStatistics("min", [](const std::vector<double> &Times) {
            return *std::min_element(Times.begin(), Times.end());
        });
    int RestCount = int(Rest.size());
    benchmark::Initialize(&RestCount, Rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
