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
#include "CommandLine.h"
#include "RunRecord.h"
#include "ValidationMessages.h"
#include "WorkerProcess.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>

// The hidden option that makes the program a validation worker
// (ValidationMessages.h) validates one catalogue entry with the random
// sequence at a given state and writes its progress and result to stdout.
// The request of a command line (ParseRunOptions' ValidationWorker).
TValidationWorkerRequest ParseValidationWorkerOption(const QStringList &Arguments);

// What one entry's validation gave: the report line and the outcome.
struct TEntryValidation {
    QString Line;
    TCandidateOutcome Outcome;
    uint32_t EndState = 0;    // the random sequence after it
    // Its worker was killed or stopped from outside: the line is no
    // validation, and the run must say so.
    bool LostFromOutside = false;
    // What a failed deep validation tells the user, lines for standard error.
    QString DeepReport = {};
};

// The worker's side: its answer, the record ValidationMessages.h sends.
TValidationAnswer ValidationAnswerOf(const TEntryValidation &Result);

struct TParallelEntry {
    int Entry;                // catalogue index
    QString Name, Alignment;
    int32_t Placement = 0;    // the entry address modulo 64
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
    // The address space of every worker, in MiB (0: the default).
    int AddressSpaceMiB = 0;
    // Asked every half second; a text ends every worker with it as the reason.
    std::function<QString()> Cancelled;
};

// Validates Entries in Settings.Jobs workers at once, starting the random
// sequence at StartState, and hands each result to Accept in the order of
// Entries.
void RunParallelValidation(const TParallelValidationSettings &Settings, const QList<TParallelEntry> &Entries,
                           uint32_t StartState, const std::function<void(const TEntryValidation &)> &Accept);
