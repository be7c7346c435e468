// The unattended run of -B and -V: the run with every report line on
// standard output, and then what the command line asked for besides the
// result file block (the JSON, the BMF file, the store).
#include "Unattended.h"

#include "ConsoleView.h"
#include "RunBmf.h"
#include "RunJson.h"
#include "RunStore.h"

#include <QDir>
#include <QScopeGuard>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include <signal.h>
#include <unistd.h>

namespace {

// Set by the handler of SIGINT and SIGTERM while an unattended run goes on,
// and read by the run between candidates: a signal handler may do no more
// than that, so the flag has to be a global of its own.
volatile std::sig_atomic_t InterruptSignal = 0;

void InterruptHandler(int Signal)
{
    if (InterruptSignal != 0) {
        // the second: at once, as without the handler
        ::signal(Signal, SIG_DFL);
        ::raise(Signal);
        return;
    }
    InterruptSignal = Signal;
    static const char Notice[] = "TarveskBV: interrupted: the run ends after the current candidate "
                                 "(interrupt again to end it at once)\n";
    const ssize_t Written = ::write(STDERR_FILENO, Notice, sizeof Notice - 1);
    (void)Written;
}

// SIGINT and SIGTERM end the run cleanly for as long as it lives; the
// dispositions before come back afterwards.
class TInterruptScope {
public:
    TInterruptScope()
    {
        InterruptSignal = 0;
        struct sigaction Action = {};
        Action.sa_handler = InterruptHandler;
        Action.sa_flags = SA_RESTART;
        sigemptyset(&Action.sa_mask);
        for (int Index = 0; Index < 2; ++Index) {
            ::sigaction(Signals[Index], &Action, &Before[Index]);
            // ignored when started (nohup, a script's background job): it stays so
            if (Before[Index].sa_handler == SIG_IGN)
                ::sigaction(Signals[Index], &Before[Index], nullptr);
        }
    }
    ~TInterruptScope()
    {
        for (int Index = 0; Index < 2; ++Index)
            ::sigaction(Signals[Index], &Before[Index], nullptr);
    }
    TInterruptScope(const TInterruptScope &) = delete;
    TInterruptScope &operator=(const TInterruptScope &) = delete;

private:
    static constexpr int Signals[2] = {SIGINT, SIGTERM};
    struct sigaction Before[2];
};

// Whether any candidate of the run failed: a validation that did not pass,
// a benchmark without its figure.
bool AnyFailed(const TRunRecord &Record)
{
    return std::any_of(Record.Outcomes.begin(), Record.Outcomes.end(), [&](const TCandidateOutcome &Outcome) {
        return Record.Kind == TRunKind::Benchmark ? Outcome.BenchmarkFailed() : !Outcome.Passed();
    });
}

} // namespace

std::optional<int> RunStartCommands(TSession &Session, const TSwitches &Switches)
{
    if (Switches.C) {
        // the user is told what went, and what could not
        const TResultFileDeletion Deletion = Session.DeleteResultFiles();
        for (const QString &File : Deletion.Deleted)
            std::fprintf(stderr, "TarveskBV: -C deleted %s\n", qPrintable(QDir::toNativeSeparators(File)));
        for (const QString &Failure : Deletion.Failures)
            std::fprintf(stderr, "TarveskBV: -C: %s\n", qPrintable(Failure));
        if (Deletion.Deleted.isEmpty() && Deletion.Failures.isEmpty())
            std::fprintf(stderr, "TarveskBV: -C: no result file to delete\n");
        std::fflush(stderr);
    }
    if (!Switches.B && !Switches.V)
        return std::nullopt;
    return Session.RunUnattended(Switches.B ? TUnattendedRun::BenchmarkAll : TUnattendedRun::ValidateAll);
}

int TSession::RunUnattended(TUnattendedRun Run)
{
    const bool Benchmarking = Run == TUnattendedRun::BenchmarkAll;
    // a replayed case is the same whatever the seed
    if (RunSettings.Deep && !Benchmarking && RunSettings.DeepCase.isEmpty()) {
        std::fprintf(stderr, "TarveskBV: deep validation with seed %llu (--seed %llu replays it)\n",
                     static_cast<unsigned long long>(RunSettings.DeepSeed),
                     static_cast<unsigned long long>(RunSettings.DeepSeed));
        std::fflush(stderr);
    }
    Lost.clear();

    TConsoleView Console(TheReport, RunSettings);
    Attach(&Console);
    const auto Quiet = qScopeGuard([this, &Console] { Detach(&Console); });
    const TInterruptScope Signals;
    Interrupt = &InterruptSignal;
    const auto Unwatched = qScopeGuard([this] { Interrupt = nullptr; });
    const int Total = entriesToRun();
    if (Benchmarking)
        BenchmarkAll();
    else
        ValidateAll();
    if (Stopping && interrupted()) {
        // as a Stop: no block; but what finished is in the JSON and BMF (a
        // signal after the last candidate ends nothing: the run is whole)
        std::fprintf(stderr, "TarveskBV: interrupted after %d of %d\n", int(Record.Outcomes.size()), Total);
        std::fflush(stderr);
        completeRecord();
        if (!RunSettings.JsonFile.isEmpty())
            WriteJsonFile(RunSettings.JsonFile, RunJson(Record));
        if (!RunSettings.BmfFile.isEmpty())
            WriteJsonFile(RunSettings.BmfFile, RunBmf(Record));
        return 130;
    }
    if (Stopping) {
        // a stopped run is no finished run: say so, and let a script see it
        std::fprintf(stderr, "TarveskBV: %s\n", qPrintable(Status));
        std::fflush(stderr);
        return 1;
    }
    // every output of the run is a reporter of its record
    if (!RunSettings.JsonFile.isEmpty())
        WriteJsonFile(RunSettings.JsonFile, RunJson(Record));
    if (!RunSettings.BmfFile.isEmpty())
        WriteJsonFile(RunSettings.BmfFile, RunBmf(Record));
    if (!RunSettings.Store.isEmpty()) {
        // the block is in its file already: a store that fails loses nothing
        const QString &File = Record.ResultFileName;
        if (const TFallible<void> Stored = StoreRunRecord(RunSettings.Store, Record); !Stored) {
            std::fprintf(stderr, "TarveskBV: the run is in %s but not in the results store: %s\n", qPrintable(File),
                         qPrintable(Stored.Failure()));
            std::fflush(stderr);
            return 1;
        }
    }
    if (!Lost.isEmpty()) {
        // a worker someone else ended gave no real outcome: say whose
        for (const QString &Name : Lost)
            std::fprintf(stderr, "TarveskBV: the worker of %s was killed or stopped from outside: its line is no real %s\n",
                         qPrintable(Name), Benchmarking ? "benchmark" : "validation");
        std::fflush(stderr);
        return 3;
    }
    // a script sees a failed candidate as it sees a failed command
    return AnyFailed(Record) ? 1 : 0;
}
