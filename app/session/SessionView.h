#pragma once
// What a command of the session tells whoever watches it: the window shows
// it in its controls, the unattended run's console view on the terminal,
// the validation worker sends some of it to its parent.  Every notification
// has an empty default, so a view takes only what it shows.  The report's
// own changes come from TReport's signals.
#include "Progress.h"
#include "SpreadAnalysis.h"
#include "ValidationChecks.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The commands whose buttons show "Running" while they work.
enum class TCommand { Validate, ValidateAll, Benchmark, BenchmarkAll, BenchTest, SpreadTest };

class TSessionView {
public:
    virtual ~TSessionView() = default;

    virtual void CommandStarted(TCommand) {}
    virtual void CommandEnded(TCommand) {}
    // A full run made catalogue entry Index the current one.
    virtual void EntrySelected(int /*Index*/) {}

    virtual void ValidationTextShown(const QString & /*Text*/) {}
    virtual void ValidationStateShown(TValidationState) {}
    // The error trap's "Validation Failure" box; it waits for the user.
    // Failure is the mismatch it is shown for.
    virtual void ValidationFailureShown(int32_t /*CheckNumber*/, const TCheckFailure & /*Failure*/) {}
    // A candidate's validation failed, after its report line: why.
    virtual void ValidationFailed(const QString & /*Name*/, const TCheckFailure & /*Failure*/) {}
    // A candidate's benchmark failed, after its report line: the fault or
    // the time limit that ended it.
    virtual void BenchmarkFailed(const QString & /*Name*/, const QString & /*Reason*/) {}
    // A deep validation failed: what to tell the user, lines ending in line
    // feeds (what failed, the smallest input, the replay command).
    virtual void DeepFailureShown(const QString & /*Report*/) {}

    // A benchmark's figure and what its repetitions mean in plain units.
    virtual void RuntimeShown(int32_t /*Figure*/, const QString & /*Meaning*/) {}
    // The result of a repetition's last call, outside the timed stretch.
    virtual void RetainedResultShown(int32_t /*Result*/) {}
    virtual void MeasurementSpreadShown(const TMeasurementSpread &) {}
    virtual void AlignmentSpreadShown(const TAlignmentSpread &) {}

    // A long run: its start, the candidate it moves on to, its end.
    virtual void RunStarted(const QString & /*Command*/, int /*Total*/) {}
    virtual void ProgressShown(const TRunProgress &) {}
    virtual void RunEnded() {}
    // A short notice of the commands (the status area's first line).
    virtual void StatusShown(const QString & /*Text*/) {}
    // The warnings about a set-up that disturbs benchmarks, replacing the
    // earlier ones (an empty list clears them).
    virtual void WarningsShown(const QStringList & /*Warnings*/) {}

    // A place where a command wants what it showed painted at once.
    virtual void RepaintPoint() {}
    // Between two candidates of a long run: the moment to answer the system
    // and take in a Stop.  Never inside a candidate's run.
    virtual void AnswerSystem() {}
};
