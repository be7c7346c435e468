/*
 * Drives the searches against one candidate in a fixed order and turns the first broken contract
 * into a failure record in words. RunSearches puts one runner and one batch queue behind the
 * phases; a search that returns false ends the run, and RecordFailure takes the failing case from
 * the runner, shrinks it and describes it. RunDeepCase evaluates a single given case on a runner
 * of its own, without queue or shrinking. Both paths share MakeFailure, so a replayed failure
 * reads like a found one.
 */
#include "DeepValidation.h"

#include "DeepPhases.h"
#include "DeepShrink.h"

#include "Error.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace {

// A negative number brings its own sign: -4 gives text-4, while 7 gives text+7.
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
        // The subtraction is done in 64 signed bits, so a fault one byte below a text at
        // 0x80000000 gives -1 instead of wrapping. The null text has no first byte to measure
        // from, and FaultOffset stays empty.
        if (!Null)
            Failure.FaultOffset = int64_t(Outcome.Fault.DataAddress) - int64_t(Outcome.Text);
    }
    const std::string Readable = " (readable: text-4 .. " + Offset(int64_t(Outcome.Length) + 2) + ")";
    switch (Outcome.Kind) {
    case TDeepFailureKind::WrongResult:
        Failure.What = "wrong result";
        break;
    // Null is tested before FaultOffset is dereferenced, since the offset is empty then; the
    // absolute address is reported instead.
    case TDeepFailureKind::ReadOutside:
        Failure.What = Null ? "read of address " + Address(Failure.FaultAddress) + " with the null text"
                            : "read outside the readable bytes at " + Offset(*Failure.FaultOffset) + Readable;
        break;
    // The bounds are those of the readable bytes: for a text of length 4, a write at offset 6
    // counts as into the text and one at 7 as outside.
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
    // Goes by the reported case, which after shrinking need not have the condition the failure was
    // first found under.
    if (Failure.Case.Under == TCallCondition::Signals)
        Failure.What += " while a signal arrived";
    else if (Failure.Case.Under == TCallCondition::Threads)
        Failure.What += " when called from several threads at once";
}

TDeepFailure MakeFailure(const TDeepCase &Case, const TCallOutcome &Outcome)
{
    TDeepFailure Failure;
    Failure.Kind = Outcome.Kind;
    // Has to be set before Describe, which reads Case.Under for its closing words. Phase and
    // FirstFound are left to the callers, which know where the case came from.
    Failure.Case = Case;
    Failure.TextAddress = uint32_t(Outcome.Text);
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
    // At least one piece, so that the division is defined; a budget of 10 s in 4 pieces gives this
    // run 2.5 s.
    const int Pieces = std::max(Settings.Share.Pieces, 1);
    return SearchRandom(Queue, Settings.Seed, std::chrono::duration<double>(Settings.RandomSeconds / Pieces),
                        Settings.Share.Piece, Pieces, Result.RandomCases);
}

// The call the runner found breaking the contract, shrunk, as the result's
// failure.
void RecordFailure(TDeepRunner &Runner, const TDeepSettings &Settings, TDeepPhase Phase, TDeepResult &Result)
{
    // Both are copied before ShrinkCase, which tries its smaller inputs on this same runner and
    // may overwrite them.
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
    case TDeepPhase::PageEnds:
        return "page ends";
    case TDeepPhase::Extremes:
        return "extremes";
    case TDeepPhase::AddressSpace:
        return "texts across the address space";
    case TDeepPhase::Signals:
        return "calls under signals";
    case TDeepPhase::Threads:
        return "calls from several threads";
    case TDeepPhase::Random:
        return "random comparison";
    case TDeepPhase::Replay:
        break;
    }
    // Replay leaves the switch to reach this return, so the function returns a string for every
    // value, and with no default label a compiler can still warn about an enumerator that was not
    // handled.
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
    // Joins two 32-bit draws into one 64-bit seed. The cast comes before the shift, because
    // shifting a 32-bit value by 32 is undefined.
    return uint64_t(Source()) << 32 | Source();
}

namespace {

std::vector<TAddressClassTally> Tallies(const TDeepRunner &Runner)
{
    std::vector<TAddressClassTally> Tallies;
    for (TAddressClass Class : {TAddressClass::Low, TAddressClass::Straddle, TAddressClass::High}) {
        // The enumerator's value is the index into both of the runner's counters, so the two have
        // to stay in step.
        const size_t Slot = size_t(Class);
        Tallies.push_back({Class, AddressClassMark(Class), Runner.Placed[Slot], Runner.Refused[Slot]});
    }
    return Tallies;
}

// The searches in their order, or the random comparison's part alone.
TDeepResult RunSearches(TCandidateFunction Candidate, const TDeepSettings &Settings, bool RandomOnly)
{
    const auto Started = std::chrono::steady_clock::now();
    // Landed is a running total for the thread, over earlier runs too; the difference at the end
    // is this run's count.
    const int64_t LandedBefore = TSignalStream::Landed();
    TDeepResult Result;
    Result.Seed = Settings.Seed;
    TDeepRunner Runner(Candidate);
    Runner.Working = Settings.Working;
    // Built on Runner and declared after it, so it is destroyed first. The threads search takes
    // the runner directly instead of going through the queue.
    TBatchQueue Queue(Runner, Settings.Working);
    // the fixed searches in order, then the random comparison for its budget
    const std::pair<TDeepPhase, std::function<bool()>> Searches[] = {
        {TDeepPhase::SmallCases, [&] { return SearchSmallCases(Queue); }},
        {TDeepPhase::MemoryEdges, [&] { return SearchMemoryEdges(Queue); }},
        {TDeepPhase::PageEnds, [&] { return SearchPageEnds(Queue); }},
        {TDeepPhase::Extremes, [&] { return SearchExtremes(Queue); }},
        {TDeepPhase::AddressSpace, [&] { return SearchAddressSpace(Queue); }},
        {TDeepPhase::Signals, [&] { return SearchSignals(Queue); }},
        {TDeepPhase::Threads, [&] { return SearchThreads(Runner, Settings.Working); }},
        {TDeepPhase::Random, [&] { return SearchShare(Queue, Settings, Result); }},
    };
    // Declared outside the loop because RecordFailure needs the phase that was running when a
    // search failed.
    TDeepPhase Phase = TDeepPhase::SmallCases;
    bool Kept = true;
    for (const auto &[Next, Search] : Searches) {
        // Random is the last entry, so breaking here skips no other search. With RandomOnly and a
        // budget of 0 no search runs at all, and the result keeps its default, Passed.
        if (Next == TDeepPhase::Random && Settings.RandomSeconds <= 0)
            break;
        if (RandomOnly && Next != TDeepPhase::Random)
            continue;
        Phase = Next;
        if (Settings.PhaseStarted)
            Settings.PhaseStarted(Phase);
        if (!(Kept = Search()))
            break;
        // Taken as soon as this phase has passed, before later phases can add to the counters. A
        // failure in this phase or an earlier one leaves Addresses empty.
        if (Phase == TDeepPhase::AddressSpace)
            Result.Addresses = Tallies(Runner);
    }
    if (!Kept)
        RecordFailure(Runner, Settings, Phase, Result);
    // Read after RecordFailure, so the calls, signals and seconds of the shrinking are included.
    Result.Calls = Runner.AllCalls();
    Result.SignalsLanded = TSignalStream::Landed() - LandedBefore;
    Result.Seconds = SecondsSince(Started);
    return Result;
}

} // namespace

TDeepResult RunDeepValidation(TCandidateFunction Candidate, const TDeepSettings &Settings)
{
    return RunSearches(Candidate, Settings, false);
}

TDeepResult RunDeepRandomShare(TCandidateFunction Candidate, const TDeepSettings &Settings)
{
    return RunSearches(Candidate, Settings, true);
}

TDeepResult RunDeepCase(TCandidateFunction Candidate, const TDeepCase &Case, const std::function<void()> &Working)
{
    const auto Started = std::chrono::steady_clock::now();
    const int64_t LandedBefore = TSignalStream::Landed();
    TDeepResult Result;
    TDeepRunner Runner(Candidate);
    Runner.RepeatSeconds = ReplayRepeatSeconds;
    Runner.Working = Working;
    const TCallOutcome Outcome = Runner.Evaluate(Case);
    const size_t Class = size_t(Case.Placement.At);
    // Refused with nothing placed means the candidate never saw this text, so neither a pass nor a
    // failure would be true. A refusal beside a successful placement does not stop the replay.
    if (Runner.Refused[Class] > 0 && Runner.Placed[Class] == 0)
        throw TarveskError(std::string("The deep case cannot be replayed: the kernel has no room for its text at the ")
                           + AddressClassWord(Case.Placement.At) + " addresses");
    if (Outcome.Failed) {
        TDeepFailure Failure = MakeFailure(Case, Outcome);
        Failure.Phase = TDeepPhase::Replay;
        // Nothing is shrunk here, so the first input and the reported one are the same; RandomCase
        // keeps its default of -1.
        Failure.FirstFound = Case;
        Result.Passed = false;
        Result.Failure = std::move(Failure);
    }
    Result.Calls = Runner.AllCalls();
    Result.SignalsLanded = TSignalStream::Landed() - LandedBefore;
    Result.Seconds = SecondsSince(Started);
    return Result;
}
