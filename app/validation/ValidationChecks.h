#pragma once
// The validation suite: 25 numbered checks that call CurrentCandidate with
// inputs they build themselves and compare every result with what the
// routine contract demands.  Each answers true when it passed.  A failing
// check reports its number through ErrorTrap and, except for checks 15 and
// 17, stops at its first mismatch.
//
// Every call of the candidate goes through ProtectedCall (ProtectedCall.h).
// A fault raised by the candidate is not caught here; the command runs the
// suite under RunGuarded (FaultGuard.h).  The texts the checks build are
// module-level, so a fault that ends a check loses nothing.
//
// A failing check records its first mismatching call in LastCheckFailure
// (CheckFailure.h) before it reports; the calls that match cost nothing
// more.
#include "CandidateText.h"
#include "CheckFailure.h"
#include "ProtectedCall.h"

#include <QString>

#include <atomic>
#include <cstdint>

// The state a validation shows, which the window gives ValidationEdit as
// its colour.
enum class TValidationState { Running, Passed, Failed };

// What the checks need of whoever runs them (the session).
struct TValidationHost {
    virtual ~TValidationHost() = default;
    virtual void SetValidationText(const QString &Text) = 0;
    virtual void SetValidationState(TValidationState State) = 0;
    virtual bool ErrorTrapOn() const = 0;                        // "Errortrap On" ticked?
    // The "Validation Failure" box; Failure is the mismatch it is shown for.
    virtual void ShowValidationFailure(int32_t CheckNumber, const TCheckFailure &Failure) = 0;
};

// The host of the suite that runs now.  The checks are free functions, run
// inside the fault guard, that reach their host through this pointer; only
// a TValidationHostScope around a suite sets it.  Null outside one: then
// the checks' texts go nowhere and ErrorTrap shows nothing.
extern TValidationHost *ValidationHost;

// Makes Host the checks' host for as long as it lives, and gives the one
// before back when it ends.
class TValidationHostScope {
public:
    explicit TValidationHostScope(TValidationHost *Host) : Before(ValidationHost) { ValidationHost = Host; }
    ~TValidationHostScope() { ValidationHost = Before; }
    TValidationHostScope(const TValidationHostScope &) = delete;
    TValidationHostScope &operator=(const TValidationHostScope &) = delete;

private:
    TValidationHost *Before;
};

// Shows "ValidateFunction: N" through the host, only when Errortrap is on,
// with LastCheckFailure when it is check N's.
void ErrorTrap(int32_t CheckNumber);

// Why the last suite failed (or the check last run on its own): cleared
// when a suite starts, filled by the failing check; Kind None after a pass.
extern TCheckFailure LastCheckFailure;

// The number each check reports.
constexpr int32_t NullTextCheck = 1;
constexpr int32_t CountZeroCheck = 2;
constexpr int32_t SingleMatchCheck = 3;
constexpr int32_t CountBeyondCheck = 4;
constexpr int32_t AbsentCountZeroCheck = 5;
constexpr int32_t AbsentCheck = 6;
constexpr int32_t AbsentCountTwoCheck = 7;
constexpr int32_t AbsentCountsCheck = 8;
constexpr int32_t AbsentCodeOneCheck = 9;
constexpr int32_t MovingSingleCheck = 10;
constexpr int32_t MovingPairCheck = 11;
constexpr int32_t MovingTripleCheck = 12;
constexpr int32_t CountRunCheck = 13;
constexpr int32_t AllCodesCheck = 14;
constexpr int32_t RegisterCheck = 15;
constexpr int32_t ZeroLengthCheck = 16;
constexpr int32_t FirstOccurrenceCheck = 17;
constexpr int32_t LongTextCheck = 18;
constexpr int32_t StartAndCountCheck = 19;
constexpr int32_t NegativeStartCheck = 20;
constexpr int32_t NegativeCountCheck = 21;
constexpr int32_t TerminatorCheck = 22;
constexpr int32_t TerminatorCountCheck = 23;
constexpr int32_t ZeroRunCheck = 24;
constexpr int32_t ReferenceCheck = 25;
constexpr int32_t ValidationCheckCount = 25;

// Sizes of the generated inputs.
constexpr int32_t AbsentCountsHighest = 5000;      // check 8: counts 0..5000
constexpr int32_t CountRunLength = 1000;           // check 13: "x" text length and highest count
constexpr int32_t LongTextLength = 1000000;        // check 18: "S" text length
constexpr int32_t StartAndCountLength = 5000;      // check 19: "h" text length
constexpr int32_t StartAndCountHighest = StartAndCountLength / 2;   // its starts and counts
constexpr int32_t NegativeStartLength = 100;       // check 20: "Q" text length
constexpr int32_t NegativeStartLowest = -1000;     // check 20: starts 0 down to this
constexpr int32_t NegativeCountLength = 10;        // check 21: "y" text length
constexpr int32_t NegativeCountLowest = -1200;     // check 21: counts 0 down to this
constexpr int32_t ReferenceHighestCount = 10;      // check 25: counts 0..10
constexpr int32_t ReferenceHighestStart = 10;      // check 25: start indexes 0..10

// Check 16's text: stored length 0 over the storage of "z".  Replaced at
// every run of the check.
extern TCandidateText ZeroLengthText;

bool ValidateFunction1();
bool ValidateFunction2();
bool ValidateFunction3();
bool ValidateFunction4();
bool ValidateFunction5();
bool ValidateFunction6();
bool ValidateFunction7();
bool ValidateFunction8();
bool ValidateFunction9();
bool ValidateFunction10();
bool ValidateFunction11();
bool ValidateFunction12();
bool ValidateFunction13();
bool ValidateFunction14();
bool ValidateFunction15();
bool ValidateFunction16();
bool ValidateFunction17();
bool ValidateFunction18();
bool ValidateFunction19();
bool ValidateFunction20();
bool ValidateFunction21();
bool ValidateFunction22();
bool ValidateFunction23();
bool ValidateFunction24();
bool ValidateFunction25();

// Checks 1..25 in order; stops at the first that fails.  Each check runs
// under the time limit (FaultGuard.h): one that does not finish in time
// ends the suite by TTimeLimitExpired from the fault guard around it.
//
// The x87 state a candidate leaves goes on from one check to the next, as
// it would in its callers, so that check 15 sees what the earlier calls
// left; the unit is reinitialised when the suite ends, so that nothing of
// it reaches the next candidate.  (A fault or the time limit ends the
// suite through the guard, which reinitialises it too.)
bool RunValidationSuite();

// After the time limit ended a check: records it, says in the validation
// text which check did not finish, and reports its number through ErrorTrap.
void ReportUnfinishedCheck();
// After a fault ended the suite: records it against the check that ran,
// with the guard's message.  Shows nothing.
void RecordFaultedCheck(const QString &Message);
// The number of the check the suite is running; once the suite has
// stopped, the check that failed (or faulted), 0 when every check passed.
// Atomic, so that another thread may watch the suite's progress.
extern std::atomic<int32_t> ValidationCheckNumber;
// Counts the steps of a validation that goes on without moving to another
// check (the deep validation's blocks of calls), so that a watcher sees it
// is alive.
extern std::atomic<uint32_t> ValidationSteps;

// The program's one pseudo-random generator: codes 0..254 from a fixed
// start state, never reseeded, so every program start replays the same
// sequence and each run of check 25 goes on where the last one stopped.
uint8_t NextRandomCode();

// The generator's state, so that a validation in another process can go on
// from the code where a run of the whole catalogue in one process would be.
uint32_t RandomCodeState();
void SetRandomCodeState(uint32_t State);
// The codes one complete run of check 25 draws.
constexpr uint32_t ReferenceCheckCodes = uint32_t(ReferenceHighestCount + 1) * (ReferenceHighestStart + 1) * 256;
