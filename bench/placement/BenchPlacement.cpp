// How much placement alone moves the figure of a routine brought in as a
// shared object: the two examples and one built-in implementation built as
// an object of its own are checked for movability, copied to the 16
// placements of CopyPlacements(16), and each copy is timed with the
// benchmark kernel, beside the routine at the address the loader gave it.
// Each run is the kernel's best of five repetitions; bench_placement N
// (default 3) takes the best of N rounds, and a round times every entry
// once, so that a burst of load on a shared machine spoils one figure of
// each entry rather than all figures of one.
#include "Movability.h"
#include "RoutineCopies.h"
#include "RoutineFacts.h"
#include "RuntimeFigure.h"
#include "SpreadAnalysis.h"

#include <QFile>

#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Placements = 16;

struct TSubject {
    const char *Path;
    const char *Routine;
    int Size = 0;
    std::vector<TRoutineCopy> Copies;   // then the loaded routine, at its own placement
    std::vector<int32_t> Best;
};

// The copies and the loaded routine of Subject; false, with the reason on
// standard error, for a routine that cannot be copied.
bool Prepare(TSubject *Subject)
{
    QFile File(QString::fromLocal8Bit(Subject->Path));
    if (!File.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", Subject->Path, qPrintable(File.errorString()));
        return false;
    }
    TRoutineFacts Facts;
    QString Error = ReadRoutineFacts(File.readAll(), Subject->Routine, &Facts);
    if (Error.isEmpty())
        Error = MovabilityRefusal(Subject->Routine, CheckMovable(Facts));
    if (Error.isEmpty())
        Error = PlaceRoutineCopies(Facts.Bytes, Placements, &Subject->Copies);
    void *Handle = Error.isEmpty() ? dlopen(Subject->Path, RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (Error.isEmpty() && Handle == nullptr)
        Error = QString::fromLocal8Bit(dlerror());
    if (!Error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", Subject->Path, qPrintable(Error));
        return false;
    }
    const auto Loaded = reinterpret_cast<TCandidateFunction>(dlsym(Handle, Subject->Routine));
    Subject->Copies.push_back({Loaded, int(reinterpret_cast<uintptr_t>(Loaded) % 64)});
    Subject->Size = int(Facts.Bytes.size());
    Subject->Best.assign(Subject->Copies.size(), INT32_MAX);
    return true;
}

void Report(const TSubject &Subject)
{
    std::printf("%s (%d bytes)\n  %-9s %5s %6s\n", Subject.Routine, Subject.Size, "placement", "digit", "figure");
    for (size_t Index = 0; Index < Subject.Copies.size(); ++Index) {
        const int Placement = Subject.Copies[Index].Placement;
        if (Index < Placements)
            std::printf("  %9d %5X %6d\n", Placement, Placement % 16, Subject.Best[Index]);
        else
            std::printf("  %9s %5X %6d   (the loader's address, placement %d)\n", "loaded", Placement % 16,
                        Subject.Best[Index], Placement);
    }
    const auto Copies = Subject.Best.begin() + Placements;
    const int32_t Low = *std::min_element(Subject.Best.begin(), Copies);
    const int32_t High = *std::max_element(Subject.Best.begin(), Copies);
    std::printf("  spread over the 16 placements: %.1f%% (%d to %d)\n\n",
                Low + High > 0 ? SpreadOf(High, Low) : 0.0, Low, High);
}

} // namespace

int main(int argc, char *argv[])
{
    const int Rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    TSubject Subjects[] = {{EXAMPLE_CPP_PATH, "Tarvesk_Example_Cpp", 0, {}, {}},
                           {EXAMPLE_ASM_PATH, "Tarvesk_Example_Asm", 0, {}, {}},
                           {PORTABLE_OBJECT_PATH, PORTABLE_ROUTINE, 0, {}, {}}};
    bool AllPrepared = true;
    for (TSubject &Subject : Subjects)
        AllPrepared = Prepare(&Subject) && AllPrepared;
    if (!AllPrepared)
        return 2;
    for (int Round = 0; Round < Rounds; ++Round) {
        for (TSubject &Subject : Subjects) {
            for (size_t Index = 0; Index < Subject.Copies.size(); ++Index)
                Subject.Best[Index] = std::min(Subject.Best[Index], RuntimeFigureOf(Subject.Copies[Index].Entry));
        }
    }
    for (const TSubject &Subject : Subjects)
        Report(Subject);
    return 0;
}
