// Time of the deep validation per candidate, for the reference and copy a
// of a few built-in implementations: each fixed search on its own, and the
// whole run without and with the random comparison's budget.
//
//   bench_deep [SECONDS]    the random comparison's budget (default 10)
#include "DeepValidation.h"

#include "Catalogue.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// PhaseSeconds is indexed by the numeric value of TDeepPhase, so it needs a slot for each phase
// that can be announced.
struct TTimedRun {
    TDeepResult Result;
    double PhaseSeconds[4] = {};
};

// Splits the run's time by phase: each PhaseStarted call ends the phase before it and starts the
// next.
TTimedRun TimedRun(TCandidateFunction Candidate, double RandomSeconds)
{
    TTimedRun Run;
    auto Last = std::chrono::steady_clock::now();
    int Current = -1;
    // Charges the time since the last boundary to the current phase. Time before the first phase,
    // while Current is -1, is dropped.
    const auto Close = [&] {
        const auto Now = std::chrono::steady_clock::now();
        if (Current >= 0)
            Run.PhaseSeconds[Current] += std::chrono::duration<double>(Now - Last).count();
        Last = Now;
    };
    TDeepSettings Settings;
    Settings.Seed = 1;
    Settings.RandomSeconds = RandomSeconds;
    Settings.PhaseStarted = [&](TDeepPhase Phase) {
        // Must come before Current changes, or the elapsed time would go to the new phase.
        Close();
        Current = int(Phase);
    };
    Run.Result = RunDeepValidation(Candidate, Settings);
    // No further phase start follows the last phase, so its time is added here.
    Close();
    return Run;
}

} // namespace

int main(int ArgumentCount, char **Arguments)
{
    // Text that is not a number gives 0, which makes the second run use the same budget as the
    // fixed one.
    const double Budget = ArgumentCount > 1 ? std::atof(Arguments[1]) : DefaultDeepSeconds;
    struct TSubject {
        std::string Name;
        TCandidateFunction Entry;
    };
    std::vector<TSubject> Subjects = {{"TarveskReference", TarveskReference}};
    for (const char *Name : {"Tarvesk_Tib_Pas_1_a", "Tarvesk_Tib_Asm_1_a", "Tarvesk_QRN_IA32_19_a",
                             "Tarvesk_WEV_PAS_4_a", "Tarvesk_WEV_IA32_4_a"}) {
        // A name the catalogue lacks adds no row and no message.
        for (const TCatalogueEntry &Entry : Catalogue) {
            if (std::strcmp(Entry.Name, Name) == 0)
                Subjects.push_back({Name, Entry.Entry});
        }
    }
    std::printf("%-24s %8s %8s %8s %9s %11s %10s %12s\n", "candidate", "small s", "edges s", "extrem s",
                "fixed s", "calls", "budget s", "with it s");
    for (const TSubject &Subject : Subjects) {
        // The phase columns and the call count come from this run with budget 0; the second
        // supplies only its total time and whether it passed.
        const TTimedRun Fixed = TimedRun(Subject.Entry, 0);
        const TTimedRun Whole = TimedRun(Subject.Entry, Budget);
        std::printf("%-24s %8.2f %8.2f %8.2f %9.2f %11lld %10.1f %12.2f%s\n", Subject.Name.c_str(),
                    Fixed.PhaseSeconds[0], Fixed.PhaseSeconds[1], Fixed.PhaseSeconds[2], Fixed.Result.Seconds,
                    static_cast<long long>(Fixed.Result.Calls), Budget, Whole.Result.Seconds,
                    Fixed.Result.Passed && Whole.Result.Passed ? "" : "  (failed)");
        std::fflush(stdout);
    }
    return 0;
}
