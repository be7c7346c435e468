// How long validation takes: one full suite, and checks 18, 19 and 25 on
// their own, for the reference and copy a of every portable
// implementation.  Each figure is one run (the suite is deterministic up to
// check 25's text), in seconds.  A candidate that fails stops the suite
// early, so its suite time is only as far as it got; the outcome column
// says where.  Faults are caught and reported, not measured.
#include "CandidateSelection.h"
#include "Error.h"
#include "FaultGuard.h"
#include "PerformanceCounter.h"
#include "ValidationChecks.h"

#include <cstdio>
#include <string>

namespace {

constexpr int PortableEntries[] = {0, 4, 8, 16, 32, 40, 48, 52, 64};

// Remembers the first failing check number, shows nothing.
struct TQuietHost : TValidationHost {
    int32_t FirstFailure = 0;
    void SetValidationText(const QString &) override {}
    void SetValidationState(TValidationState) override {}
    bool ErrorTrapOn() const override { return true; }
    void ShowValidationFailure(int32_t CheckNumber, const TCheckFailure &) override
    {
        if (FirstFailure == 0)
            FirstFailure = CheckNumber;
    }
};

TQuietHost Host;

struct TTiming {
    double Seconds = 0;
    std::string Outcome;
};

int64_t Now()
{
    int64_t Count = 0;
    if (!QueryPerformanceCounter(&Count))
        throw TarveskError("QueryPerformanceCounter failed");
    return Count;
}

TTiming Time(bool (*Run)())
{
    int64_t Frequency = 0;
    QueryPerformanceFrequency(&Frequency);
    Host.FirstFailure = 0;
    TTiming Timing;
    bool Passed = false;
    const int64_t Start = Now();
    try {
        RunGuarded([&] { Passed = Run(); });
        Timing.Outcome = Passed ? "passed" : "failed " + std::to_string(Host.FirstFailure);
    } catch (const TarveskError &Error) {
        Timing.Outcome = std::string("fault: ") + Error.what();
    }
    Timing.Seconds = double(Now() - Start) / double(Frequency);
    return Timing;
}

void PrintRow(const char *Name, TCandidateFunction Candidate)
{
    CurrentCandidate = Candidate;
    const TTiming Suite = Time(RunValidationSuite);
    const TTiming Check18 = Time(ValidateFunction18);
    const TTiming Check19 = Time(ValidateFunction19);
    const TTiming Check25 = Time(ValidateFunction25);
    std::printf("%-22s %9.3f %9.3f %9.3f %9.3f   suite %s; 18 %s, 19 %s, 25 %s\n", Name,
                Suite.Seconds, Check18.Seconds, Check19.Seconds, Check25.Seconds, Suite.Outcome.c_str(),
                Check18.Outcome.c_str(), Check19.Outcome.c_str(), Check25.Outcome.c_str());
    std::fflush(stdout);
}

} // namespace

int main()
{
    const TValidationHostScope Hosting(&Host);
    std::printf("%-22s %9s %9s %9s %9s   %s\n", "candidate", "suite s", "check18", "check19", "check25",
                "outcome");
    PrintRow("TarveskReference", TarveskReference);
    for (int Entry : PortableEntries)
        PrintRow(Catalogue[Entry].Name, Catalogue[Entry].Entry);
    return 0;
}
