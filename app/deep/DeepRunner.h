#pragma once
// The deep validation's engine room: batches of calls on one text each,
// run under one fault guard and one time limit per block, every call
// through ConventionCall and compared with TarveskReference.
#include "ConventionCall.h"
#include "DeepArena.h"
#include "DeepValidation.h"

#include "FaultGuard.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
};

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
    explicit TDeepRunner(TCandidateFunction Candidate) : Candidate(Candidate) { RecordCallerState(Record); }

    // Runs the batches in order, each call checked; true when every call
    // kept the contract.  Otherwise the first call that did not is
    // FailingCase, its batch's random case number FailingRandomCase, and
    // what it did is Outcome.
    bool Run(const std::vector<TDeepBatch> &Batches);
    // One case alone; the outcome says whether it failed.
    TCallOutcome Evaluate(const TDeepCase &Case);

    TDeepCase FailingCase;
    int64_t FailingRandomCase = -1;
    TCallOutcome Outcome;
    int64_t Calls = 0;

private:
    void Classify(const TarveskError &Error);

    TCandidateFunction Candidate;
    TTextArena Arena;
    TConventionRecord Record = {};
};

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
