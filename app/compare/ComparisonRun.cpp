#include "ComparisonRun.h"

#include "BenchmarkKernel.h"
#include "BenchmarkPass.h"
#include "CandidateSelection.h"
#include "ComparisonBatch.h"
#include "ComparisonCopies.h"
#include "Error.h"
#include "FaultGuard.h"
#include "PerformanceCounter.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <tuple>

namespace {

// The batch's counts.  Module storage, sized before the first batch: a
// candidate that faults leaves the batch by a jump that no destructor sees.
std::vector<int64_t> PassScratch, ChainScratch;

double Now()
{
    int64_t Count = 0;
    if (!QueryPerformanceCounter(&Count))
        throw TarveskError("QueryPerformanceCounter failed");
    return double(Count) / double(PerformanceFrequency);
}

// The mean of the middle half of Counts (changes their order): a chain that
// an interruption lengthened stays out, and the mean resolves finer than
// the counter's step.
double InterquartileMean(int64_t *Counts, int32_t Size)
{
    std::sort(Counts, Counts + Size);
    const int32_t Quarter = Size / 4;
    const int32_t Kept = Size - 2 * Quarter;
    return double(std::accumulate(Counts + Quarter, Counts + Quarter + Kept, int64_t(0))) / double(Kept);
}

// A stack where none is asked for.
constexpr size_t StackAsGiven = ~size_t(0);

// One batch of Entry on Text, guarded, with the frames below at Stack
// modulo 4096 (unless StackAsGiven); the candidate's name in the error.
[[gnu::noinline]] TComparisonBatch Batch(const QString &Name, TCandidateFunction Entry, const char *Text,
                                         size_t Stack, int32_t Passes)
{
    CurrentCandidate = Entry;
    BenchmarkTextData = Text;
    // the room is never read: it moves the frames of the calls below, by the
    // same amount in every process whatever the stack's own start
    const size_t Here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    void *Room = __builtin_alloca(Stack == StackAsGiven ? 1 : ((Here - Stack) & 4095) + 1);
    asm volatile("" : : "r"(Room) : "memory");
    try {
        RunGuarded([&] {
            ArmTimeLimit();
            TimeBatch(1, Passes, PassScratch.data(), ChainScratch.data());
            DisarmTimeLimit();
        });
    } catch (const TarveskError &Error) {
        ReinitialiseFloatingPointUnit();
        throw TarveskError(QStringLiteral("%1: %2").arg(Name, QString::fromUtf8(Error.what())).toStdString());
    }
    // MMX state a candidate left would spoil the arithmetic below
    ReinitialiseFloatingPointUnit();
    TComparisonBatch Counted;
    for (int32_t Pass = 0; Pass < Passes; ++Pass) {
        if (PassScratch[size_t(Pass)] <= 0 || ChainScratch[size_t(Pass)] <= 0)
            throw TarveskError("Tick counter wrapped around");
    }
    Counted.MeanPassCounts = double(std::accumulate(PassScratch.begin(), PassScratch.begin() + Passes, int64_t(0)))
        / double(Passes);
    std::sort(PassScratch.begin(), PassScratch.begin() + Passes);
    Counted.LeastPassCounts = PassScratch.front();
    Counted.MedianPassCounts = double(PassScratch[size_t(Passes / 2)]);
    Counted.ChainCounts = InterquartileMean(ChainScratch.data(), Passes);
    return Counted;
}

} // namespace

int32_t PassesPerBatchFor(double SlowestClocks)
{
    if (!(SlowestClocks > 0))
        return BatchPasses;
    return std::clamp(int32_t(BatchClockLimit / SlowestClocks), LeastBatchPasses, BatchPasses);
}

bool ComparisonMayStop(const TComparisonFigures &Figures, double Elapsed, const TComparisonSettings &Settings)
{
    if (Elapsed >= Settings.Seconds)
        return true;
    return Elapsed >= std::min(LeastComparisonSeconds, Settings.Seconds) && Figures.Rounds > 0
        && Figures.WidestHalfWidth <= Settings.Precision;
}

TComparisonRounds RunComparisonRounds(const std::vector<TComparedCandidate> &Candidates,
                                      const TComparisonSettings &Settings, const TComparisonHooks &Hooks)
{
    if (PerformanceFrequency <= 0)
        throw TarveskError("QueryPerformanceFrequency failed");
    if (BenchmarkText.Length() == 0)
        BuildBenchmarkText();
    PassScratch.assign(size_t(std::max(BatchPasses, Settings.Passes)), 0);
    ChainScratch.assign(size_t(std::max(BatchPasses, Settings.Passes)), 0);
    std::mt19937_64 Draw(Settings.Seed);
    TComparisonTexts Texts;
    const bool Drawn = Settings.Layout == TDataLayout::Drawn;
    if (Settings.Layout != TDataLayout::AsGiven) {
        const TFallible<void> Placed = Texts.Place(BenchmarkText.Data(), BenchmarkText.Length(),
                                                   Drawn ? ComparisonLayouts : 1, Draw(),
                                                   Drawn ? -1 : int(QuietTextOffset / 64));
        if (!Placed)
            throw TarveskError(
                QStringLiteral("The benchmark text cannot be copied: %1").arg(Placed.Failure()).toStdString());
    }
    const auto Restore = qScopeGuard([] { BenchmarkTextData = BenchmarkText.Data(); });
    TComparisonCode Code;
    std::vector<int> Sets;
    for (const TComparedCandidate &Candidate : Candidates)
        Sets.push_back(Code.Add(Candidate.Bytes, uint32_t(reinterpret_cast<uintptr_t>(Candidate.Entry) % 64)));
    const auto PlaceCopies = [&] {
        if (const TFallible<void> Placed = Code.Place(Draw()); !Placed)
            throw TarveskError(
                QStringLiteral("The candidates cannot be copied: %1").arg(Placed.Failure()).toStdString());
    };
    PlaceCopies();
    // where the next batch runs: a copy of the candidate, the text, the stack
    const auto Layout = [&](size_t Candidate) {
        TCandidateFunction Entry = Candidates[Candidate].Entry;
        if (Sets[Candidate] >= 0) {
            const std::vector<TCandidateFunction> &Copies = Code.Copies(Sets[Candidate]);
            Entry = Copies[size_t(Draw() % Copies.size())];
        }
        switch (Settings.Layout) {
        case TDataLayout::AsGiven:
            return std::make_tuple(Entry, BenchmarkText.Data(), StackAsGiven);
        case TDataLayout::Drawn:
            return std::make_tuple(Entry, Texts.Copies()[size_t(Draw() % Texts.Copies().size())],
                                   size_t(Draw() % ComparisonLayouts) * 64);
        case TDataLayout::Quiet:
            break;
        }
        return std::make_tuple(Entry, Texts.Copies().front(), QuietStackOffset);
    };
    TComparisonRounds Run;
    const double Start = Now();

    // One short batch of each, not kept: the slowest sets the batch length.
    double Slowest = 0;
    for (size_t Candidate = 0; Candidate < Candidates.size(); ++Candidate) {
        const auto [Entry, Text, Stack] = Layout(Candidate);
        Slowest = std::max(Slowest, Batch(Candidates[Candidate].Name, Entry, Text, Stack, 2).Clocks());
    }
    Run.PassesPerBatch = Settings.Passes > 0 ? Settings.Passes : PassesPerBatchFor(Slowest);

    std::vector<size_t> Order(Candidates.size());
    double NextCheck = Start + ComparisonCheckSeconds;
    for (;;) {
        std::iota(Order.begin(), Order.end(), size_t(0));
        std::shuffle(Order.begin(), Order.end(), Draw);
        TComparisonRound Round(Candidates.size());
        for (size_t Candidate : Order) {
            const auto [Entry, Text, Stack] = Layout(Candidate);
            Round[Candidate] = Batch(Candidates[Candidate].Name, Entry, Text, Stack, Run.PassesPerBatch);
        }
        Run.Rounds.push_back(std::move(Round));
        if (Hooks.AfterRound)
            Hooks.AfterRound();
        const double Time = Now();
        if (Time < NextCheck)
            continue;
        NextCheck = Time + ComparisonCheckSeconds;
        Run.Seconds = Time - Start;
        const TComparisonFigures Figures = ComparisonFiguresOf(Run.Rounds, Settings.Baseline);
        if (Hooks.Checked)
            Hooks.Checked(Run, Figures);
        if (ComparisonMayStop(Figures, Run.Seconds, Settings))
            break;
        PlaceCopies();
    }
    return Run;
}
