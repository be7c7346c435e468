// How closely the kernel's runtime figure matches the loop nest it times,
// written in plain C++ (LiteralLoopNest.cpp, -O2): what the protection of
// the calls costs, and nothing else.
//
//   bench_kernel [--runs N] [--load FILE]...
//
// For a routine that returns at once (the kernel's overhead against a
// minimal loop of the same shape), the built-in reference routine and every
// routine of the shared objects given with --load (by default the two
// examples): N runs (7) of the kernel and of the plain loop nest,
// interleaved, each run the best of five repetitions with the counter read
// around each; the table shows the best of the N of each and their ratio,
// the median run's ratio, and the same ratio in core clocks per call (the
// clock measured through the reference chain before and after every
// repetition), which a clock the host moves between runs does not blur.
#include "BenchmarkKernel.h"
#include "CandidateLoader.h"
#include "CandidateSelection.h"
#include "LiteralLoopNest.h"
#include "PerformanceCounter.h"
#include "ReferenceChain.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int32_t TARVESK_CALL ReturnsAtOnce(uint8_t, const char *, int32_t, int32_t)
{
    return 0;
}

struct TRunTimes {
    double Seconds = 0;        // the best repetition
    double CyclesPerCall = 0;
};

double MedianChainCount()
{
    int64_t Counts[9];
    for (int64_t &Count : Counts)
        Count = TimeReferenceChain();
    std::nth_element(Counts, Counts + 4, Counts + 9);
    return double(Counts[4]);
}

// Five repetitions of the plain loop nest, as the kernel times its own.
TRunTimes TimeLiteral(double CycleCounterHz)
{
    TRunTimes Best{1e30, 0};
    double Before = MedianChainCount();
    for (int Repetition = 0; Repetition < BenchmarkRepetitions; ++Repetition) {
        int64_t Start, End;
        QueryPerformanceCounter(&Start);
        LiteralLoopNest();
        QueryPerformanceCounter(&End);
        const double After = MedianChainCount();
        const double Seconds = double(End - Start) / double(PerformanceFrequency);
        if (Seconds < Best.Seconds) {
            const double Clock = (ClockHzOfChain(Before, CycleCounterHz) + ClockHzOfChain(After, CycleCounterHz)) / 2;
            Best = {Seconds, Seconds * Clock / double(CallsPerRepetition)};
        }
        Before = After;
    }
    return Best;
}

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

void Compare(const QString &Name, TCandidateFunction Candidate, int Runs)
{
    CurrentCandidate = Candidate;
    LiteralCandidate = Candidate;
    std::vector<double> Kernel, Literal, Ratios;
    double KernelCycles = 1e30, LiteralCycles = 1e30;
    for (int Run = 0; Run < Runs; ++Run) {
        const TBenchmarkRun Timed = Kernel::RunBenchmark(TKernelMode::Runtime, nullptr);
        Kernel.push_back(double(BestRepetitionTicks(Timed)) / double(Timed.Frequency));
        KernelCycles = std::min(KernelCycles, Timed.CyclesPerCall);
        const TRunTimes Plain = TimeLiteral(Timed.CycleCounterHz);
        Literal.push_back(Plain.Seconds);
        LiteralCycles = std::min(LiteralCycles, Plain.CyclesPerCall);
        Ratios.push_back(Kernel.back() / Literal.back());
    }
    const double BestKernel = *std::min_element(Kernel.begin(), Kernel.end());
    const double BestLiteral = *std::min_element(Literal.begin(), Literal.end());
    std::printf("%-22s %6d %6d %9.2f %9.2f %7.3f %7.3f %8.2f %8.2f %7.3f\n", qPrintable(Name),
                int(std::nearbyint(BestKernel * RuntimeScale)), int(std::nearbyint(BestLiteral * RuntimeScale)),
                BestKernel * 1e3, BestLiteral * 1e3, BestKernel / BestLiteral, Median(Ratios), KernelCycles,
                LiteralCycles, KernelCycles / LiteralCycles);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication Application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int Runs = 7;
    QStringList Files;
    const QStringList Arguments = Application.arguments();
    for (qsizetype Index = 1; Index + 1 < Arguments.size(); Index += 2) {
        if (Arguments[Index] == QLatin1String("--runs"))
            Runs = std::max(1, Arguments[Index + 1].toInt());
        else if (Arguments[Index] == QLatin1String("--load"))
            Files.append(Arguments[Index + 1]);
    }
    if (Files.isEmpty())
        Files = {QStringLiteral(EXAMPLE_CPP), QStringLiteral(EXAMPLE_ASM)};
    for (const QString &File : Files) {
        if (const TFallible<void> Loaded = LoadCandidates(File); !Loaded) {
            std::fprintf(stderr, "bench_kernel: %s\n", qPrintable(Loaded.Failure()));
            return 1;
        }
    }
    BuildBenchmarkText();
    Kernel::ReadPerformanceFrequency();
    SizeBenchmarkTicks();
    LiteralText = BenchmarkText.Data();

    std::printf("runtime figure against the plain loop nest, best of %d runs each, interleaved\n", Runs);
    std::printf("%-22s %6s %6s %9s %9s %7s %7s %8s %8s %7s\n", "routine", "kernel", "plain", "kernel ms",
                "plain ms", "ratio", "median", "k cyc", "p cyc", "cycles");
    Compare(QStringLiteral("returns at once"), ReturnsAtOnce, Runs);
    Compare(QStringLiteral("TarveskReference"), TarveskReference, Runs);
    const QStringList Names = CatalogueEntryNames();
    for (int Index = CatalogueSize; Index < CatalogueEntryCount(); ++Index)
        Compare(Names[Index], CandidateForIndex(Index), Runs);
    return 0;
}
