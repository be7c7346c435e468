#pragma once
// One record of a run's choices, filled once: from the parsed command line
// for an unattended run or a worker, from the window's check boxes for the
// commands a user starts.  Every caller hands it to the session, which
// passes it down; nothing below the session reads a widget or argv.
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
    // The arguments every worker gets before its own option (the --load
    // files and their placements, so that it has the same catalogue).
    QStringList WorkerArguments;
    int Placements = 0;
    // Gather every candidate's outcome and write them to this JSON file at
    // the end of the unattended run; empty: none.
    QString JsonFile;
    // Benchmark All also writes the figures to this file in Bencher's
    // Metric Format; empty: none.
    QString BmfFile;
    // The machine's name in the JSON file; empty: the host name.
    QString MachineName;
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
    // it (ParallelValidation.h); the whole of it otherwise.
    TRandomShare DeepShare;
};
