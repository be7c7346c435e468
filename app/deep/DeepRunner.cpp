/*
 * Calls a candidate function in blocks and checks each result against a reference, stopping at the
 * first call that differs or breaks the calling convention. Run places each batch's text, makes
 * its calls under one guard and one time limit, and turns a wrong result, a fault or an expired
 * limit into Outcome and FailingCase. Evaluate hands Run a single case, repeated when it needs
 * signals or other threads, while TBatchQueue hands it gathered blocks. The next Run overwrites
 * Outcome, so a caller that needs it longer must copy it.
 */
#include "DeepRunner.h"

#include "DeepThreads.h"

#include <algorithm>
#include <chrono>
#include <csignal>

namespace {

// A block's size: few enough calls that the time limit of one block is
// the time limit of a call for any candidate that is not stuck, enough
// that the guard's cost vanishes.
constexpr size_t BlockBatches = 256;
constexpr int64_t BlockCalls = 100000;
constexpr int64_t BlockBytes = 64 << 20;

// The repetitions of one call a block of a repeated case holds: a few
// milliseconds' work.
constexpr int64_t RepeatBlockBytes = 4 << 20;
constexpr int64_t RepeatBlockCalls = 4096;

} // namespace

TDeepRunner::TDeepRunner(TCandidateFunction Candidate)
    : Candidate(Candidate)
{
    // Run's catch blocks restore the caller's state from Record, so it must hold a real state even
    // if a block ends before its first call.
    RecordCallerState(Record);
}

// Defined here because the header only declares TDeepTeam, and unique_ptr needs the whole type to
// delete it.
TDeepRunner::~TDeepRunner() = default;

TDeepTeam &TDeepRunner::Team()
{
    if (!Helpers)
        Helpers = std::make_unique<TDeepTeam>(Candidate);
    return *Helpers;
}

int64_t TDeepRunner::AllCalls() const
{
    return Calls + (Helpers ? Helpers->Calls() : 0);
}

bool TDeepRunner::Run(const std::vector<TDeepBatch> &Batches)
{
    int32_t Longest = 0;
    bool Signals = false;
    for (const TDeepBatch &Batch : Batches) {
        Longest = std::max(Longest, Batch.Text.Length());
        Signals |= Batch.Under == TCallCondition::Signals;
    }
    Arena.Reserve(Longest);
    // Prepare throws a TarveskError when it gets no timer. Out here that reaches the caller;
    // inside the try block it would be classified as the candidate's fault.
    if (Signals)
        Stream.Prepare();

    // Written inside the guard and read after a jump out of it: memory, not registers.
    volatile size_t BatchIndex = 0, CallIndex = 0;
    volatile int64_t Made = 0;
    Outcome = TCallOutcome();
    TCallOutcome &Broken = Outcome;
    ArmTimeLimit();
    try {
        RunGuarded([&] {
            for (size_t Index = 0; Index < Batches.size(); ++Index) {
                BatchIndex = Index;
                const TDeepBatch &Batch = Batches[Index];
                const size_t Class = size_t(Batch.Placement.At);
                if (!Arena.Place(Batch.Text, Batch.Placement)) {
                    // A refused text is no failure: Run may return true without having made a
                    // call, which Repeat detects by this counter.
                    ++Refused[Class];
                    continue;
                }
                ++Placed[Class];
                const char *Text = Arena.Text();
                const bool Signalled = Batch.Under == TCallCondition::Signals;
                if (Signalled)
                    Stream.Start();
                // No uint8_t equals -1, so the first call of a batch sets the surroundings, and
                // later ones only when the character changes.
                int Surrounding = -1;
                for (size_t Step = 0; Step < Batch.Calls.size(); ++Step) {
                    CallIndex = Step;
                    const TDeepCall &Call = Batch.Calls[Step];
                    if (Call.Character != Surrounding) {
                        Arena.Surround(Call.Character);
                        Surrounding = Call.Character;
                    }
                    // Counted before the call, so that one which faults or hangs is in the total
                    // too.
                    Made = Made + 1;
                    const int32_t Returned = ConventionCall(Candidate, Batch.EaxHigh << 8 | Call.Character, Text,
                                                            Call.Count, Call.StartIndex, &Record);
                    const uint32_t Breaches = ConventionBreaches(Record);
                    const int32_t Expected = TarveskReference(Call.Character, Text, Call.Count, Call.StartIndex);
                    // A breach outranks a wrong result: a call that shows both is reported as
                    // Convention, with both values kept.
                    if (Breaches != 0 || Returned != Expected) {
                        Stream.Stop();
                        Broken.Failed = true;
                        Broken.Kind = Breaches != 0 ? TDeepFailureKind::Convention : TDeepFailureKind::WrongResult;
                        Broken.Expected = Expected;
                        Broken.Returned = Returned;
                        Broken.Breaches = Breaches;
                        Broken.Record = Record;
                        return;
                    }
                }
                if (Signalled)
                    Stream.Stop();
            }
        });
        // The return above leaves only the lambda, so a block with a wrong result gets here as
        // well.
        DisarmTimeLimit();
    } catch (const TTimeLimitExpired &Expired) {
        Stream.Stop();
        RestoreCallerState(Record);
        Outcome.Failed = true;
        Outcome.Kind = TDeepFailureKind::TimeLimit;
        Outcome.Message = Expired.what();
    } catch (const TRunInterrupted &) {
        // the user's Stop is no fault of the candidate's: the run ends
        Stream.Stop();
        RestoreCallerState(Record);
        // The rethrow bypasses the addition below, so the calls made are added here.
        Calls += Made;
        throw;
    } catch (const TarveskError &Error) {
        Stream.Stop();
        RestoreCallerState(Record);
        Classify(Error);
    }
    Calls += Made;
    if (!Outcome.Failed)
        return true;

    const TDeepBatch &Batch = Batches[BatchIndex];
    const TDeepCall &Call = Batch.Calls[CallIndex];
    FailingCase.Text = Batch.Text;
    FailingCase.Placement = Batch.Placement;
    FailingCase.EaxHigh = Batch.EaxHigh;
    FailingCase.Character = Call.Character;
    FailingCase.Count = Call.Count;
    FailingCase.StartIndex = Call.StartIndex;
    FailingCase.Under = Batch.Under;
    FailingRandomCase = Batch.RandomCase;
    Outcome.Text = uintptr_t(Arena.Text());
    Outcome.Length = Arena.Length();
    // These kinds ended the call before it could be compared, so the expected value is worked out
    // now and Returned stays empty.
    if (Outcome.Kind == TDeepFailureKind::TimeLimit || Outcome.Kind == TDeepFailureKind::Fault
        || Outcome.Kind == TDeepFailureKind::ReadOutside || Outcome.Kind == TDeepFailureKind::Write) {
        Outcome.Expected = TarveskReference(Call.Character, Arena.Text(), Call.Count, Call.StartIndex);
    }
    return false;
}

void TDeepRunner::Classify(const TarveskError &Error)
{
    Outcome.Failed = true;
    Outcome.Message = Error.what();
    Outcome.Fault = LastCaughtFault();
    switch (Outcome.Fault.Access) {
    case TFaultAccess::Read:
        Outcome.Kind = TDeepFailureKind::ReadOutside;
        break;
    case TFaultAccess::Write:
        Outcome.Kind = TDeepFailureKind::Write;
        break;
    default:
        Outcome.Kind = TDeepFailureKind::Fault;
        break;
    }
}

// RandomCase stays -1, so a failing Evaluate overwrites FailingRandomCase; the search's number
// must be copied before shrinking.
TDeepBatch CaseBatch(const TDeepCase &Case)
{
    TDeepBatch Batch;
    Batch.Text = Case.Text;
    Batch.Placement = Case.Placement;
    Batch.EaxHigh = Case.EaxHigh;
    Batch.Under = Case.Under;
    Batch.Calls.push_back({Case.Character, Case.Count, Case.StartIndex});
    return Batch;
}

TCallOutcome TDeepRunner::Evaluate(const TDeepCase &Case)
{
    TDeepBatch Batch = CaseBatch(Case);
    if (Case.Under != TCallCondition::Quiet)
        return Repeat(std::move(Batch));
    const bool Kept = Run({Batch});
    if (Working)
        Working();
    return Kept ? TCallOutcome() : Outcome;
}

TCallOutcome TDeepRunner::Repeat(TDeepBatch Batch)
{
    // An empty text gives 4194304 / 64 = 65536, held to 4096 calls; 1 MiB gives 3; 8 MiB gives 0,
    // raised to 1.
    const int64_t Repetitions = std::clamp<int64_t>(RepeatBlockBytes / (int64_t(Batch.Text.Length()) + 64), 1,
                                                    RepeatBlockCalls);
    Batch.Calls.assign(size_t(Repetitions), Batch.Calls.front());
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(RepeatSeconds);
    const size_t Class = size_t(Batch.Placement.At);
    bool Failed = false;
    const auto Calling = [&] {
        // Without this count a refused text would spin through empty rounds until the deadline.
        const int64_t RefusedBefore = Refused[Class];
        do {
            Failed = !Run({Batch});
            if (Working)
                Working();
        } while (!Failed && Refused[Class] == RefusedBefore && std::chrono::steady_clock::now() < Deadline);
    };
    if (Batch.Under == TCallCondition::Threads)
        Team().RunBeside(Calling);
    else
        Calling();
    return Failed ? Outcome : TCallOutcome();
}

bool TBatchQueue::Add(TDeepBatch Batch)
{
    // A long text's calls are spread over blocks of their own, each placing
    // the text again, so that a block is a few seconds' work at most even
    // for a slow candidate, well inside the time limit.
    const size_t PerBlock = size_t(std::max<int64_t>(BlockBytes / std::max(Batch.Text.Length(), 1), 1));
    if (Batch.Calls.size() <= PerBlock)
        return AddWhole(std::move(Batch));
    std::vector<TDeepCall> Calls = std::move(Batch.Calls);
    for (size_t First = 0; First < Calls.size(); First += PerBlock) {
        TDeepBatch Part = Batch;
        Part.Calls.assign(Calls.begin() + ptrdiff_t(First),
                          Calls.begin() + ptrdiff_t(std::min(Calls.size(), First + PerBlock)));
        if (!AddWhole(std::move(Part)))
            return false;
    }
    return true;
}

bool TBatchQueue::AddWhole(TDeepBatch Batch)
{
    PendingCalls += int64_t(Batch.Calls.size());
    // The extra one counts the placing of the text: 64 calls on 1 MiB count as 65 MiB, which fills
    // a block by itself.
    PendingBytes += int64_t(Batch.Text.Length()) * int64_t(Batch.Calls.size() + 1);
    Pending.push_back(std::move(Batch));
    if (Pending.size() >= BlockBatches || PendingCalls >= BlockCalls || PendingBytes >= BlockBytes)
        return Flush();
    return true;
}

// Add leaves a block that is not yet full pending, so the last one runs only if the caller ends
// with Flush.
bool TBatchQueue::Flush()
{
    if (Pending.empty())
        return true;
    const bool Kept = Runner.Run(Pending);
    Pending.clear();
    PendingCalls = PendingBytes = 0;
    if (Working)
        Working();
    return Kept;
}
