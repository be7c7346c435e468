#pragma once
// The comparison of the command line (--compare REGEX): which candidates,
// against which baseline, with which settings; the rounds in this process,
// or in one worker when a loaded routine is among them; then the lines on
// standard output, the JSON file and the results store.
#include "CommandLine.h"
#include "ComparisonRun.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The most candidates one comparison takes.
constexpr int MostComparedCandidates = 16;

struct TComparisonRequest {
    // Catalogue entries in catalogue order; Settings.Baseline indexes them.
    std::vector<int> Entries;
    TComparisonSettings Settings;
    bool SeedGiven = false;
    // With --placements: a line per implementation over its copies.
    bool Implementations = false;
    QString JsonFile, Store, MachineName;
    // What a worker is given before its own option (--load, --placements),
    // and its address space in MiB (--worker-memory; 0: the default).
    QStringList WorkerArguments;
    int WorkerMemory = 0;
};

// Why the options of a comparison cannot go together, empty when they can:
// --baseline, --precision and --compare-seconds without --compare, and
// --compare with -B or -V (each a run of its own).  Known before any object
// is loaded.
std::optional<QString> ComparisonOptionsRefusal(const TRunOptions &Options);

// The request the options make, against the catalogue as it stands (the
// loaded objects in it); the one-line reason when they make none: no
// candidate matches, only one does, more than MostComparedCandidates do,
// or the baseline is none of them.
std::optional<QString> ComparisonRequestOf(const TRunOptions &Options, TComparisonRequest *Request);

// Runs the comparison and writes its outputs; the exit code: 0, or 1 after
// an error (on standard error: a candidate that faulted, a JSON file or a
// store that could not be written), 3 when its worker was killed or stopped
// from outside.
int RunComparisonCommand(const TComparisonRequest &Request);
