#pragma once
// The deep validation's engine room: batches of calls on one text each,
// run under one fault guard and one time limit per block, every call
// through ConventionCall and compared with TarveskReference.
#include "ConventionCall.h"
#include "DeepArena.h"
#include "DeepSignals.h"
#include "DeepValidation.h"

#include "FaultGuard.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TDeepTeam;

struct TDeepCall {
    uint8_t Character;
    int32_t Count;
    int32_t StartIndex;
};

// One text in one place, and the calls made on it.
struct TDeepBatch {
    TDeepText Text;
    TPlacement Placement;
    uint32_t EaxHigh = 0;
    std::vector<TDeepCall> Calls;
    int64_t RandomCase = -1;   // the random comparison's case number, -1 elsewhere
    // Signals: the calls run under the signal stream.  Threads: made beside
    // other threads' calls, which the caller of the runner arranges.
    TCallCondition Under = TCallCondition::Quiet;
};

// How a call that is wrong only now and then is looked for again: the same
// call over and over, under its condition, for this long at most.
constexpr double ShrinkRepeatSeconds = 0.05;
constexpr double ReplayRepeatSeconds = 10;

// What the call that broke the contract did.
struct TCallOutcome {
    bool Failed = false;
    TDeepFailureKind Kind = TDeepFailureKind::WrongResult;
    int32_t Expected = 0;
    std::optional<int32_t> Returned;
    uint32_t Breaches = 0;
    TConventionRecord Record = {};
    TCaughtFault Fault;
    std::string Message;           // the fault guard's words for a fault or the time limit
    uintptr_t Text = 0;            // the text's address as it was placed, 0 for the null text
    int32_t Length = 0;
};

class TDeepRunner {
public:
    explicit TDeepRunner(TCandidateFunction Candidate);
    ~TDeepRunner();

    // Runs the batches in order, each call checked; true when every call
    // kept the contract.  Otherwise the first call that did not is
    // FailingCase, its batch's random case number FailingRandomCase, and
    // what it did is Outcome.  A batch whose address class the kernel
    // refuses is left out and counted in Refused.  A user's Stop
    // (TRunInterrupted) passes through.
    bool Run(const std::vector<TDeepBatch> &Batches);
    // One case; the outcome says whether it failed.  A case under signals
    // or beside other threads is called over and over under its condition
    // until it fails, for RepeatSeconds at most.
    TCallOutcome Evaluate(const TDeepCase &Case);

    // The threads that call beside this one (DeepThreads.h), made when
    // first asked for and ended with the runner.
    TDeepTeam &Team();
    // Calls of the candidate by this runner and its team's.
    int64_t AllCalls() const;

    TDeepCase FailingCase;
    int64_t FailingRandomCase = -1;
    TCallOutcome Outcome;
    int64_t Calls = 0;
    double RepeatSeconds = ShrinkRepeatSeconds;
    // Told after every case Evaluate ran and every round of a repeated one
    // (a sign of life while the shrinking runs); may be empty.
    std::function<void()> Working;
    // Texts placed and refused by the kernel, by address class.
    int64_t Placed[4] = {};
    int64_t Refused[4] = {};

private:
    void Classify(const TarveskError &Error);
    TCallOutcome Repeat(TDeepBatch Batch);

    TCandidateFunction Candidate;
    TTextArena Arena;
    TSignalStream Stream;
    TConventionRecord Record = {};
    std::unique_ptr<TDeepTeam> Helpers;
};

// The batch of one case's single call.
TDeepBatch CaseBatch(const TDeepCase &Case);

// Gathers batches into blocks, so that the cost of the guard and the time
// limit is paid once for many calls, and runs each block when it is full.
class TBatchQueue {
public:
    // Working, when given, is told after every block.
    TBatchQueue(TDeepRunner &Runner, std::function<void()> Working) : Runner(Runner), Working(std::move(Working)) {}
    // False once a call failed; then the search stops.
    bool Add(TDeepBatch Batch);
    bool Flush();

private:
    bool AddWhole(TDeepBatch Batch);

    TDeepRunner &Runner;
    std::function<void()> Working;
    std::vector<TDeepBatch> Pending;
    int64_t PendingCalls = 0;
    int64_t PendingBytes = 0;
};
