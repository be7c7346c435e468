// What the benchmark kernel adds to what it measures, and how far repeated
// measurements of one routine scatter.
//
//   overhead: RunBenchmark on a routine that returns at once, against a
//             minimal loop that makes the same calls with the same arguments
//             read from memory; best of five repetitions each.
//   spread:   20 runs of TarveskReference in a row, as Spread Test does, and
//             the largest measurement spread among them in percent, of the
//             runtime figure and of the floor figure of the same runs;
//             three rounds.
#include "BenchmarkKernel.h"
#include "CandidateSelection.h"
#include "SpreadAnalysis.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

int32_t TARVESK_CALL ReturnsAtOnce(uint8_t, const char *, int32_t, int32_t)
{
    return 0;
}

} // namespace

// The minimal loop's arguments live in memory with external linkage, so the
// compiler cannot see through the call and must read them for every call.
TCandidateFunction MinimalRoutine = ReturnsAtOnce;
const char *MinimalText = nullptr;
uint8_t MinimalChar = 0;
int32_t MinimalResult = 0;

namespace {

[[gnu::noinline]] void MinimalLoop()
{
    for (int32_t Pass = 0; Pass < BenchmarkPasses; ++Pass)
        for (int32_t Code = 1; Code <= 22; ++Code) {
            MinimalChar = uint8_t(Code);
            for (int32_t Start = 1; Start <= 22; ++Start)
                for (int32_t Count = 1; Count <= 9; ++Count)
                    MinimalResult = MinimalRoutine(MinimalChar, MinimalText, Count, Start);
        }
}

double Seconds()
{
    timespec Now;
    clock_gettime(CLOCK_MONOTONIC_RAW, &Now);
    return double(Now.tv_sec) + double(Now.tv_nsec) * 1e-9;
}

} // namespace

int main()
{
    // a round takes minutes: show each line as it comes, also into a file
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BuildBenchmarkText();
    Kernel::ReadPerformanceFrequency();
    SizeBenchmarkTicks();
    MinimalText = BenchmarkText.Data();

    // overhead, three rounds so that a disturbed round shows
    std::printf("kernel overhead (routine that returns at once)\n");
    std::printf("%8s %14s %14s %8s\n", "round", "kernel [ms]", "minimal [ms]", "ratio");
    for (int Round = 1; Round <= 3; ++Round) {
        CurrentCandidate = ReturnsAtOnce;
        Kernel::RunBenchmark(nullptr);
        const double Kernel = double(*std::min_element(BenchmarkTicks.begin(), BenchmarkTicks.end()))
                              / double(PerformanceFrequency);
        double Minimal = 1e9;
        for (int Repetition = 0; Repetition < BenchmarkRepetitions; ++Repetition) {
            const double Start = Seconds();
            MinimalLoop();
            Minimal = std::min(Minimal, Seconds() - Start);
        }
        std::printf("%8d %14.2f %14.2f %8.3f\n", Round, Kernel * 1e3, Minimal * 1e3, Kernel / Minimal);
    }

    // measurement spread over 20 runs of the reference routine, both figures
    // from the same runs, three rounds so that a busier minute shows
    CurrentCandidate = TarveskReference;
    std::printf("\n20 runs of TarveskReference, largest measurement spread of each figure\n");
    std::printf("%8s %22s %22s\n", "round", "runtime figure [%]", "floor figure [%]");
    for (int Round = 1; Round <= 3; ++Round) {
        QStringList Runtimes, Floors;
        for (int Run = 0; Run < 20; ++Run) {
            Runtimes.append(QStringLiteral("TarveskReference_a\t0\t%1").arg(Kernel::RunBenchmark(nullptr)));
            Floors.append(QStringLiteral("TarveskReference_a\t0\t%1").arg(FloorFigure()));
        }
        Runtimes.sort();
        Floors.sort();
        const TMeasurementSpread Runtime = SpreadAnalysis::FindMaxSpread(Runtimes, QLocale::c(), nullptr);
        const TMeasurementSpread Floor = SpreadAnalysis::FindMaxSpread(Floors, QLocale::c(), nullptr);
        auto Range = [](const TMeasurementSpread &Spread) {
            return QStringLiteral("%1 (%2..%3)").arg(Spread.Percentage, 5).arg(Spread.Bench1, Spread.Bench2);
        };
        std::printf("%8d %22s %22s\n", Round, qPrintable(Range(Runtime)), qPrintable(Range(Floor)));
        auto Figures = [](const char *Kind, const QStringList &Lines) {
            std::printf("    %s:", Kind);
            for (const QString &Line : Lines)
                std::printf(" %s", qPrintable(Line.section('\t', 2)));
            std::printf("\n");
        };
        Figures("runtime", Runtimes);
        Figures("floor  ", Floors);
    }
    return 0;
}
