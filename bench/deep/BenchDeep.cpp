// Time of the deep validation per candidate, for the reference and copy a
// of a few built-in implementations: each fixed search on its own, and the
// whole run without and with the random comparison's budget.  The
// signals' column also gives how many signals landed in the candidate.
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

// PhaseSeconds is indexed by int(TDeepPhase) and starts zeroed, so a phase that is not announced
// reads as 0.
struct TTimedRun {
    TDeepResult Result;
    double PhaseSeconds[DeepPhaseCount] = {};
};

TTimedRun TimedRun(TCandidateFunction Candidate, double RandomSeconds)
{
    TTimedRun Run;
    auto Last = std::chrono::steady_clock::now();
    int Current = -1;
    // While Current is still -1 the time before the first phase is dropped, but Last moves on all
    // the same. Adding with += lets a phase that starts twice collect both stretches.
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
        // Must run before Current changes, or the elapsed time would be booked to the phase just
        // starting.
        Close();
        Current = int(Phase);
    };
    Run.Result = RunDeepValidation(Candidate, Settings);
    // No further start follows the last phase, so it is closed here.
    Close();
    return Run;
}

} // namespace

int main(int ArgumentCount, char **Arguments)
{
    // atof turns text that is not a number into 0, which gives a budget of 0.
    const double Budget = ArgumentCount > 1 ? std::atof(Arguments[1]) : DefaultDeepSeconds;
    struct TSubject {
        std::string Name;
        TCandidateFunction Entry;
    };
    std::vector<TSubject> Subjects = {{"TarveskReference", TarveskReference}};
    for (const char *Name : {"Tarvesk_Tib_Pas_1_a", "Tarvesk_Tib_Asm_1_a", "Tarvesk_QRN_IA32_19_a",
                             "Tarvesk_WEV_PAS_4_a", "Tarvesk_WEV_IA32_4_a"}) {
        for (const TCatalogueEntry &Entry : Catalogue) {
            if (std::strcmp(Entry.Name, Name) == 0)
                Subjects.push_back({Name, Entry.Entry});
        }
    }
    // The order must match the column titles printed below.
    const TDeepPhase Fixed[] = {TDeepPhase::SmallCases, TDeepPhase::MemoryEdges, TDeepPhase::PageEnds,
                                TDeepPhase::Extremes, TDeepPhase::AddressSpace, TDeepPhase::Signals,
                                TDeepPhase::Threads};
    std::printf("%-22s %6s %6s %6s %6s %6s %6s %6s %8s %8s %11s %8s %10s\n", "candidate", "small", "edges", "pages",
                "extrem", "addrs", "signal", "thread", "fixed s", "landed", "calls", "budget", "with it s");
    for (const TSubject &Subject : Subjects) {
        // The phase times, signals and calls come from this run without a budget; Whole adds only
        // its total time and its verdict.
        const TTimedRun Run = TimedRun(Subject.Entry, 0);
        const TTimedRun Whole = TimedRun(Subject.Entry, Budget);
        std::printf("%-22s", Subject.Name.c_str());
        for (TDeepPhase Phase : Fixed)
            std::printf(" %6.2f", Run.PhaseSeconds[int(Phase)]);
        std::printf(" %8.2f %8lld %11lld %8.1f %10.2f%s\n", Run.Result.Seconds,
                    static_cast<long long>(Run.Result.SignalsLanded), static_cast<long long>(Run.Result.Calls), Budget,
                    Whole.Result.Seconds, Run.Result.Passed && Whole.Result.Passed ? "" : "  (failed)");
        std::fflush(stdout);
    }
    return 0;
}
