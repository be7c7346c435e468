// Two candidates on the kernel's workload, compared the way a Google
// Benchmark user compares them: one benchmark each, one pass of 22 x 22 x 9
// calls per iteration, the library choosing the iterations, repetitions in
// random interleaving, so that neither candidate has the quiet minutes to
// itself.  bench_compare runs it as separate processes beside the tool's
// comparisons and reads the ratio of the two medians from its JSON.
//
//   bench_compare_gbench --candidates A,B [--load FILE] [benchmark flags]
#include "BenchmarkKernel.h"
#include "ChosenCandidate.h"
#include "LiteralLoopNest.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <cstdio>

namespace {

void WorkloadPass(benchmark::State &State, TCandidateFunction Candidate)
{
    LiteralCandidate = Candidate;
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
    QString File;
    QStringList Names;
    std::vector<char *> Rest = {argv[0]};
    for (int Index = 1; Index < argc; ++Index) {
        const QString Argument = QString::fromLocal8Bit(argv[Index]);
        if (Argument == QLatin1String("--load") && Index + 1 < argc)
            File = QString::fromLocal8Bit(argv[++Index]);
        else if (Argument == QLatin1String("--candidates") && Index + 1 < argc)
            Names = QString::fromLocal8Bit(argv[++Index]).split(u',');
        else
            Rest.push_back(argv[Index]);
    }
    BuildBenchmarkText();
    LiteralText = BenchmarkText.Data();
    for (const QString &Name : Names) {
        QString Error;
        const TCandidateFunction Candidate = ChosenCandidate(File, Name, &Error);
        File.clear();   // loaded once
        if (Candidate == nullptr) {
            std::fprintf(stderr, "bench_compare_gbench: %s\n", qPrintable(Error));
            return 1;
        }
        benchmark::RegisterBenchmark(Name.toStdString().c_str(),
                                     [Candidate](benchmark::State &State) { WorkloadPass(State, Candidate); });
    }
    int RestCount = int(Rest.size());
    benchmark::Initialize(&RestCount, Rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
