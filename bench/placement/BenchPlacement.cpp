// How much placement alone moves the figure of a routine brought in as a
// shared object: the two examples and one built-in implementation built as
// an object of its own are checked for movability, copied to the 16
// placements of CopyPlacements(16), and each copy is timed with the
// benchmark kernel (each run is the best of five repetitions;
// bench_placement N takes the best of N runs).  The figure at the address
// the loader gave the routine is shown beside them.
#include "BenchmarkKernel.h"
#include "CandidateSelection.h"
#include "Movability.h"
#include "RoutineCopies.h"
#include "RoutineFacts.h"
#include "SpreadAnalysis.h"

#include <QFile>

#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Placements = 16;

// The one place this program uses the benchmark kernel: the runtime
// figure of Entry, the best of Runs runs.
int32_t RuntimeFigureOf(TCandidateFunction Entry, int Runs)
{
    static const bool Ready = [] {
        BuildBenchmarkText();
        Kernel::ReadPerformanceFrequency();
        SizeBenchmarkTicks();
        return true;
    }();
    Q_UNUSED(Ready);
    CurrentCandidate = Entry;
    int32_t Best = INT32_MAX;
    for (int Run = 0; Run < Runs; ++Run)
        Best = std::min(Best, Kernel::RunBenchmark(nullptr));
    return Best;
}

struct TSubject {
    const char *Path;
    const char *Routine;
};

// Answers false, with the reason on standard error, for a routine that
// cannot be copied.
bool MeasureSubject(const TSubject &Subject, int Runs)
{
    QFile File(QString::fromLocal8Bit(Subject.Path));
    if (!File.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", Subject.Path, qPrintable(File.errorString()));
        return false;
    }
    TRoutineFacts Facts;
    QString Error = ReadRoutineFacts(File.readAll(), Subject.Routine, &Facts);
    const TMovability Movability = Error.isEmpty() ? CheckMovable(Facts) : TMovability();
    if (Error.isEmpty())
        Error = MovabilityRefusal(Subject.Routine, Movability);
    std::vector<TRoutineCopy> Copies;
    if (Error.isEmpty())
        Error = PlaceRoutineCopies(Facts.Bytes, Placements, &Copies);
    void *Handle = Error.isEmpty() ? dlopen(Subject.Path, RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (Error.isEmpty() && Handle == nullptr)
        Error = QString::fromLocal8Bit(dlerror());
    if (!Error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", Subject.Path, qPrintable(Error));
        return false;
    }
    const auto Loaded = reinterpret_cast<TCandidateFunction>(dlsym(Handle, Subject.Routine));

    std::printf("%s (%d bytes)\n", Subject.Routine, int(Facts.Bytes.size()));
    std::printf("  %-9s %5s %6s\n", "placement", "digit", "figure");
    int32_t Low = INT32_MAX, High = 0;
    for (const TRoutineCopy &Copy : Copies) {
        const int32_t Figure = RuntimeFigureOf(Copy.Entry, Runs);
        Low = std::min(Low, Figure);
        High = std::max(High, Figure);
        std::printf("  %9d %5X %6d\n", Copy.Placement, Copy.Placement % 16, Figure);
    }
    const uintptr_t LoadedAt = reinterpret_cast<uintptr_t>(Loaded);
    std::printf("  %9s %5X %6d   (the loader's address, placement %d)\n", "loaded", unsigned(LoadedAt % 16),
                RuntimeFigureOf(Loaded, Runs), int(LoadedAt % 64));
    std::printf("  spread over the 16 placements: %.1f%% (%d to %d)\n\n",
                Low + High > 0 ? SpreadOf(High, Low) : 0.0, Low, High);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    const int Runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const TSubject Subjects[] = {{EXAMPLE_CPP_PATH, "Tarvesk_Example_Cpp"},
                                 {EXAMPLE_ASM_PATH, "Tarvesk_Example_Asm"},
                                 {PORTABLE_OBJECT_PATH, PORTABLE_ROUTINE}};
    bool AllMeasured = true;
    for (const TSubject &Subject : Subjects)
        AllMeasured = MeasureSubject(Subject, Runs) && AllMeasured;
    return AllMeasured ? 0 : 2;
}
