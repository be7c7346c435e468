// The unattended run of -B and -V: the run with every report line on
// standard output, and then what the command line asked for besides the
// result file block (the JSON, the BMF file, the store).
#include "Unattended.h"

#include "ConsoleView.h"
#include "RunBmf.h"
#include "RunJson.h"
#include "RunStore.h"

#include <QScopeGuard>

#include <cstdio>

std::optional<int> RunStartCommands(TSession &Session, const TSwitches &Switches)
{
    if (Switches.C)
        Session.DeleteResultFiles();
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
    if (Benchmarking)
        BenchmarkAll();
    else
        ValidateAll();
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
    return 0;
}
