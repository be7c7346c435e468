#include "RunSettings.h"

#include "DeepValidation.h"
#include "ParallelValidation.h"

TRunSettings SettingsOf(const TRunOptions &Options)
{
    const bool Worker = Options.ValidationWorker.Entry >= 0 || Options.BenchmarkWorker >= 0;
    const bool Unattended = Options.Switches.B || Options.Switches.V || Worker;
    TRunSettings Settings;
    Settings.Load = Options.Load;
    Settings.Placements = Options.Placements;
    // the window's workers are limited as an unattended run's are
    Settings.WorkerMemory = Options.WorkerMemory;
    // one seed for the whole run, or for every deep validation of the
    // window's life, unless one was given
    Settings.DeepSeed = Options.HasSeed ? Options.Seed : NewDeepSeed();
    if (Options.DeepSeconds >= 0)
        Settings.DeepSeconds = Options.DeepSeconds;
    Settings.DeepCase = Options.DeepCase;
    if (!Unattended)
        return Settings;
    // --floor belongs to the benchmarks of -B and of its workers
    Settings.FloorTiming = Options.Floor && (Options.Switches.B || Worker);
    Settings.Deep = Options.Deep;
    Settings.FilterEntries = Options.HasFilter;
    Settings.Filter = Options.Filter;
    Settings.Jobs = Options.Jobs > 0 ? Options.Jobs : DefaultValidationJobs();
    Settings.JsonFile = Options.Json;
    Settings.BmfFile = Options.Switches.B ? Options.Bmf : QString();
    Settings.MachineName = Options.Machine;
    Settings.Store = Options.Store;
    Settings.EchoToStandardOutput = !Worker;
    return Settings;
}

QStringList WorkerArgumentsOf(const TRunSettings &Settings)
{
    QStringList Arguments;
    for (const QString &File : Settings.Load)
        Arguments << QStringLiteral("--load") << File;
    if (Settings.Placements > 0)
        Arguments << QStringLiteral("--placements") << QString::number(Settings.Placements);
    if (Settings.FloorTiming)
        Arguments << QStringLiteral("--floor");
    if (Settings.Deep) {
        // the whole run's seed, so that a worker draws the cases this
        // process would have drawn
        Arguments << QStringLiteral("--deep") << QStringLiteral("--seed") << QString::number(Settings.DeepSeed)
                  << QStringLiteral("--deep-seconds") << QString::number(Settings.DeepSeconds, 'g', 17);
        if (!Settings.DeepCase.isEmpty())
            Arguments << QStringLiteral("--deep-case") << Settings.DeepCase;
    }
    return Arguments;
}
