#pragma once
// One record of a run's choices, filled once: from the parsed command line
// by SettingsOf, then changed only by the window's check boxes for the
// commands a user starts.  Every caller hands it to the session, which
// passes it down; nothing below the session reads a widget or argv.  A
// worker gets the choices it needs as arguments (WorkerArgumentsOf), which
// its own SettingsOf turns back into the same settings.
#include "CommandLine.h"
#include "DeepValidation.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

struct TRunSettings {
    // Every benchmark figure is the floor figure, and Benchmark All writes
    // to the floor result file.
    bool FloorTiming = false;
    // A failing check shows the "Validation Failure" box.
    bool ErrorTrap = false;
    // The full runs sweep only the entries whose names match Filter.
    bool FilterEntries = false;
    QString Filter;
    // Validate All in this many worker processes.
    int Jobs = 1;
    // The objects whose routines joined the catalogue, and the copies of
    // each routine: every worker loads the same, so that it has the same
    // catalogue.
    QStringList Load;
    int Placements = 0;
    // The address space of every worker, in MiB; 0: the default
    // (WorkerProcess.h).  The parent sets it for the worker it starts.
    int WorkerMemory = 0;
    // Gather every candidate's outcome and write them to this JSON file at
    // the end of the unattended run; empty: none.
    QString JsonFile;
    // Benchmark All also writes the figures to this file in Bencher's
    // Metric Format; empty: none.
    QString BmfFile;
    // The machine's name in the JSON file; empty: the host name.
    QString MachineName;
    // The results store the unattended run also goes into; empty: none.
    QString Store;
    // Every report line also goes to standard output as it is added.
    bool EchoToStandardOutput = false;
    // The deep validation after the 25 checks: its seed (one for the whole
    // run, so that every worker draws the same cases), its random budget,
    // and a case to replay instead of the search.
    bool Deep = false;
    quint64 DeepSeed = 0;
    double DeepSeconds = 10;
    QString DeepCase;
    // A worker's part of the random comparison when a parallel run splits
    // it (ParallelValidation.h), from its worker option; the whole of it
    // otherwise.
    TRandomShare DeepShare;

    friend bool operator==(const TRunSettings &, const TRunSettings &) = default;
};

// The settings a command line gives.  The choices of -B and -V (--floor,
// --filter, --json, --deep, ...) hold only where the command line runs
// something unattended: -B or -V, or a worker of them; a window starts with
// the check boxes clear and runs every entry.  A deep seed not given is
// chosen here, once.
TRunSettings SettingsOf(const TRunOptions &Options);

// What a worker is given before its own option so that its SettingsOf
// gives the settings it needs of these: the catalogue (--load,
// --placements), the floor timing and the deep validation's choices.
QStringList WorkerArgumentsOf(const TRunSettings &Settings);
