#pragma once
// A comparison with a loaded routine among its candidates runs in one
// worker process, so that all of them are interleaved with each other and
// none of the loaded code runs in the tool's own process.  Both sides are
// here: the hidden option that starts the worker, the messages it sends
// (each key a named constant, both directions in one codec), and what the
// parent makes of them.
//
// The worker sends the rounds it has taken at every check (ComparisonRun.h),
// which is also its sign of life, and one message at its end; the parent
// works out the figures from the rounds itself, with the same statistics.
#include "ComparisonRun.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TSession;

// What the parent asks of the worker: the entries in comparison order and
// the settings.
struct TComparisonWorkerRequest {
    std::vector<int> Entries;
    TComparisonSettings Settings;
};

// --comparison-worker=SEED:PRECISION:SECONDS:BASELINE:ENTRY,ENTRY,...
extern const char ComparisonWorkerOption[];
QString ComparisonWorkerArgument(const TComparisonWorkerRequest &Request);
// Entries empty when the command line asks for no comparison worker or the
// request does not parse.
TComparisonWorkerRequest ParseComparisonWorkerOption(const QStringList &Arguments);

// The messages.  Rounds: the rounds from From on, the passes per batch and
// the seconds so far.  End: the rounds in all and the seconds.
QJsonObject ComparisonRoundsMessage(const TComparisonRounds &Run, size_t From);
QJsonObject ComparisonEndMessage(const TComparisonRounds &Run);
// Appends the rounds of a rounds message of Candidates batches each to Run;
// false when the message is none, or holds a round that is no round of
// Candidates candidates with counts more than nothing and less than a day
// of the time-stamp counter (a routine that found the token could send
// anything).
bool ReadComparisonRoundsMessage(const QJsonObject &Message, size_t Candidates, TComparisonRounds *Run);
// The rounds an end message counts; -1 when it is none.
int ReadComparisonEndMessage(const QJsonObject &Message, double *Seconds);

// The worker's side: runs the comparison of the loaded catalogue's entries
// and sends its rounds; the exit code.
int RunComparisonWorker(const TComparisonWorkerRequest &Request);

// The parent's side: the rounds of Request measured in a worker started
// with Arguments before the option.  Checked as RunComparisonRounds calls
// it.  Raises TarveskError with the worker's error or the reason it ended
// without its end message; LostFromOutside says whether someone else
// killed or stopped it.
TComparisonRounds ComparisonInWorker(const QStringList &Arguments, const TComparisonWorkerRequest &Request,
                                     const std::function<void(const TComparisonRounds &)> &Checked,
                                     bool *LostFromOutside);

// The candidate of catalogue entry Index as this process can compare it:
// its name, entry, and its bytes when they can be moved.
TComparedCandidate ComparedCandidate(int Index);
