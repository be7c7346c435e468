#pragma once
// Validate All spread over worker processes (--jobs N with -V).  Each worker
// is this program started again to validate one catalogue entry; its result
// comes back on its standard output.  Results are accepted in catalogue
// order, and each is exactly what the sequential run would have produced:
//
// Check 25 draws from one pseudo-random sequence that goes on from candidate
// to candidate, so a worker is started at the code where the sequential run
// would be.  That place depends on how far the earlier candidates got; it is
// assumed that each of them drew a whole check 25, and a worker whose start
// turns out wrong is discarded and started again from the right place.
//
// A worker that dies or stops answering is that candidate's Failed line; the
// others go on.
//
// The slowest candidates start first (the lowest StartRank), so that the
// run does not end waiting for one of them alone.  With the deep
// validation, each candidate's random comparison is split into parts run
// by workers of their own once every candidate has started, so that the
// run's last seconds keep every worker busy.
#include "DeepValidation.h"
#include "RunJson.h"
#include "WorkerProcess.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>

// The hidden option that makes the program a validation worker:
// --validation-worker=ENTRY:STATE validates catalogue entry ENTRY with the
// random sequence at STATE and writes its progress and result to stdout;
// --validation-worker=ENTRY:STATE:PIECE:PIECES does the same with part
// PIECE of PIECES of the deep validation's random comparison, and for a
// PIECE above 0 only that part.
extern const char ValidationWorkerOption[];

struct TValidationWorkerRequest {
    int Entry = -1;           // -1: the command line asks for no worker
    uint32_t State = 0;
    TRandomShare Share;
};
TValidationWorkerRequest ParseValidationWorkerOption(const QStringList &Arguments);

// What one entry's validation gave: the report line and the outcome.
struct TEntryValidation {
    QString Line;
    TValidationOutcome Outcome;
    uint32_t EndState = 0;    // the random sequence after it
    // Its worker was killed or stopped from outside: the line is no
    // validation, and the run must say so.
    bool LostFromOutside = false;
    // What a failed deep validation tells the user, lines for standard error.
    QString DeepReport = {};
};

// The worker's side: progress messages while the suite runs, then the
// result (WorkerProcess.h sends them).
QJsonObject WorkerProgressMessage(int32_t CheckNumber);
QJsonObject WorkerResultMessage(const TEntryValidation &Result);

struct TParallelEntry {
    int Entry;                // catalogue index
    QString LineStart;        // "name TAB digit TAB", for the Failed line of a lost worker
    QString Name, Alignment;
    // Workers start in the order of this rank, catalogue order within one
    // rank: the candidates expected to take longest get the lowest.
    int StartRank = 0;
};

// How many workers -V uses when --jobs does not say: one per processor of
// the process's affinity set, at most 256.
int DefaultValidationJobs();

// Into how many parts a candidate's random comparison of Seconds is split
// on Jobs workers: as many as there are workers, but no part shorter than a
// second, so that a worker's start stays a small cost beside its part.
int RandomSharesFor(int Jobs, double Seconds);

struct TParallelValidationSettings {
    QString Program;              // the program file
    QStringList Arguments;        // given to every worker before the worker option
    int Jobs = 1;
    // The parts of the deep validation's random comparison (RandomSharesFor);
    // 1 without the deep validation or its random comparison.
    int RandomShares = 1;
    // A worker that sends nothing for this long without running, or for this
    // much processor time, is taken for hung (TWorkerProcess::SetAnswerLimits).
    std::chrono::milliseconds StallLimit{WorkerIdleLimitMilliseconds};
    std::chrono::milliseconds ProcessorLimit{WorkerProcessorLimitMilliseconds()};
    // Asked every half second; a text ends every worker with it as the reason.
    std::function<QString()> Cancelled;
};

// Validates Entries in Settings.Jobs workers at once, starting the random
// sequence at StartState, and hands each result to Accept in the order of
// Entries.
void RunParallelValidation(const TParallelValidationSettings &Settings, const QList<TParallelEntry> &Entries,
                           uint32_t StartState, const std::function<void(const TEntryValidation &)> &Accept);
