#include "DeepValidation.h"

#include "DeepPhases.h"
#include "DeepShrink.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace {

std::string Offset(int64_t Value)
{
    return std::string(Value < 0 ? "text" : "text+") + std::to_string(Value);
}

std::string Address(uint32_t Value)
{
    char Text[16];
    std::snprintf(Text, sizeof Text, "0x%08X", unsigned(Value));
    return Text;
}

// The failure in the words of the record; FaultOffset relates a faulting
// address to the text.
void Describe(TDeepFailure &Failure, const TCallOutcome &Outcome)
{
    const bool Null = Outcome.Text == 0;
    if (Outcome.Kind == TDeepFailureKind::ReadOutside || Outcome.Kind == TDeepFailureKind::Write) {
        Failure.FaultAddress = Outcome.Fault.DataAddress;
        if (!Null)
            Failure.FaultOffset = int64_t(Outcome.Fault.DataAddress) - int64_t(Outcome.Text);
    }
    const std::string Readable = " (readable: text-4 .. " + Offset(int64_t(Outcome.Length) + 2) + ")";
    switch (Outcome.Kind) {
    case TDeepFailureKind::WrongResult:
        Failure.What = "wrong result";
        break;
    case TDeepFailureKind::ReadOutside:
        Failure.What = Null ? "read of address " + Address(Failure.FaultAddress) + " with the null text"
                            : "read outside the readable bytes at " + Offset(*Failure.FaultOffset) + Readable;
        break;
    case TDeepFailureKind::Write:
        if (Null)
            Failure.What = "write of address " + Address(Failure.FaultAddress) + " with the null text";
        else if (*Failure.FaultOffset >= -4 && *Failure.FaultOffset <= int64_t(Outcome.Length) + 2)
            Failure.What = "write into the text at " + Offset(*Failure.FaultOffset);
        else
            Failure.What = "write outside the readable bytes at " + Offset(*Failure.FaultOffset) + Readable;
        break;
    case TDeepFailureKind::Convention:
        Failure.Breaches = DescribeConventionBreaches(Outcome.Record);
        for (const std::string &Breach : Failure.Breaches)
            Failure.What += (Failure.What.empty() ? "" : "; ") + Breach;
        break;
    case TDeepFailureKind::Fault:
    case TDeepFailureKind::TimeLimit:
        Failure.What = Outcome.Message;
        break;
    }
}

TDeepFailure MakeFailure(const TDeepCase &Case, const TCallOutcome &Outcome)
{
    TDeepFailure Failure;
    Failure.Kind = Outcome.Kind;
    Failure.Case = Case;
    Failure.AddressModulo64 = uint32_t(Outcome.Text % 64);
    Failure.Expected = Outcome.Expected;
    Failure.Returned = Outcome.Returned;
    Describe(Failure, Outcome);
    return Failure;
}

double SecondsSince(std::chrono::steady_clock::time_point Start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// The random comparison's part that Settings.Share names, for that part of
// the budget.
bool SearchShare(TBatchQueue &Queue, const TDeepSettings &Settings, TDeepResult &Result)
{
    const int Pieces = std::max(Settings.Share.Pieces, 1);
    return SearchRandom(Queue, Settings.Seed, std::chrono::duration<double>(Settings.RandomSeconds / Pieces),
                        Settings.Share.Piece, Pieces, Result.RandomCases);
}

// The call the runner found breaking the contract, shrunk, as the result's
// failure.
void RecordFailure(TDeepRunner &Runner, const TDeepSettings &Settings, TDeepPhase Phase, TDeepResult &Result)
{
    const TDeepCase Found = Runner.FailingCase;
    const int64_t RandomCase = Runner.FailingRandomCase;
    const TShrunkCase Shrunk = ShrinkCase(Runner, Found, Runner.Outcome);
    TDeepFailure Failure = MakeFailure(Shrunk.Case, Shrunk.Outcome);
    Failure.Phase = Phase;
    Failure.Seed = Settings.Seed;
    Failure.RandomSeconds = Settings.RandomSeconds;
    Failure.RandomCase = RandomCase;
    Failure.FirstFound = Found;
    Failure.ShrinkTrials = Shrunk.Trials;
    Result.Passed = false;
    Result.Failure = std::move(Failure);
}

} // namespace

const char *DeepPhaseName(TDeepPhase Phase)
{
    switch (Phase) {
    case TDeepPhase::SmallCases:
        return "exhaustive small cases";
    case TDeepPhase::MemoryEdges:
        return "memory edges";
    case TDeepPhase::Extremes:
        return "extremes";
    case TDeepPhase::Random:
        return "random comparison";
    case TDeepPhase::Replay:
        break;
    }
    return "replay";
}

const char *DeepFailureKindName(TDeepFailureKind Kind)
{
    switch (Kind) {
    case TDeepFailureKind::WrongResult:
        return "wrong result";
    case TDeepFailureKind::ReadOutside:
        return "read outside the readable bytes";
    case TDeepFailureKind::Write:
        return "write";
    case TDeepFailureKind::Convention:
        return "calling convention";
    case TDeepFailureKind::Fault:
        return "fault";
    case TDeepFailureKind::TimeLimit:
        break;
    }
    return "time limit";
}

uint64_t NewDeepSeed()
{
    std::random_device Source;
    return uint64_t(Source()) << 32 | Source();
}

namespace {

// The searches in their order, or the random comparison's part alone.
TDeepResult Search(TCandidateFunction Candidate, const TDeepSettings &Settings, bool RandomOnly)
{
    const auto Started = std::chrono::steady_clock::now();
    TDeepResult Result;
    Result.Seed = Settings.Seed;
    TDeepRunner Runner(Candidate);
    TBatchQueue Queue(Runner, Settings.Working);
    const auto Enter = [&Settings](TDeepPhase Phase) {
        if (Settings.PhaseStarted)
            Settings.PhaseStarted(Phase);
        return Phase;
    };

    TDeepPhase Phase = TDeepPhase::Random;
    bool Kept = true;
    if (!RandomOnly) {
        Phase = Enter(TDeepPhase::SmallCases);
        Kept = SearchSmallCases(Queue);
        if (Kept) {
            Phase = Enter(TDeepPhase::MemoryEdges);
            Kept = SearchMemoryEdges(Queue);
        }
        if (Kept) {
            Phase = Enter(TDeepPhase::Extremes);
            Kept = SearchExtremes(Queue);
        }
    }
    if (Kept && Settings.RandomSeconds > 0) {
        Phase = Enter(TDeepPhase::Random);
        Kept = SearchShare(Queue, Settings, Result);
    }
    if (!Kept)
        RecordFailure(Runner, Settings, Phase, Result);
    Result.Calls = Runner.Calls;
    Result.Seconds = SecondsSince(Started);
    return Result;
}

} // namespace

TDeepResult RunDeepValidation(TCandidateFunction Candidate, const TDeepSettings &Settings)
{
    return Search(Candidate, Settings, false);
}

TDeepResult RunDeepRandomShare(TCandidateFunction Candidate, const TDeepSettings &Settings)
{
    return Search(Candidate, Settings, true);
}

TDeepResult RunDeepCase(TCandidateFunction Candidate, const TDeepCase &Case)
{
    const auto Started = std::chrono::steady_clock::now();
    TDeepResult Result;
    TDeepRunner Runner(Candidate);
    const TCallOutcome Outcome = Runner.Evaluate(Case);
    if (Outcome.Failed) {
        TDeepFailure Failure = MakeFailure(Case, Outcome);
        Failure.Phase = TDeepPhase::Replay;
        Failure.FirstFound = Case;
        Result.Passed = false;
        Result.Failure = std::move(Failure);
    }
    Result.Calls = Runner.Calls;
    Result.Seconds = SecondsSince(Started);
    return Result;
}
