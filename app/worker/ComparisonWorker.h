#pragma once
// A comparison with a loaded routine among its candidates runs in one
// worker process, so that all of them are interleaved with each other and
// none of the loaded code runs in the tool's own process.  Both sides of
// the job are here; its messages are ComparisonMessages.h.  The worker
// sends the rounds it has taken at every check of them (ComparisonRun.h);
// the parent works out the figures from the rounds itself, with the same
// statistics.
#include "CommandLine.h"
#include "ComparisonRun.h"

#include <QStringList>

#include <functional>

// The candidate of catalogue entry Index as this process can compare it:
// its name, its entry, and its bytes when the decoder shows that they can
// be moved (ComparisonCopies.h).
TComparedCandidate ComparedCandidate(int Index);

// The worker's side: compares the entries of its catalogue and sends the
// rounds; the exit code.
int RunComparisonWorker(const TComparisonWorkerRequest &Request);

// The parent's side: the rounds of Request taken in a worker started with
// Arguments before the option (the --load files and their placements), in
// an address space of AddressSpaceMiB (0: the default).  Checked gets the
// rounds at every message.  Raises TarveskError with the worker's error or
// the reason it ended without its end; LostFromOutside says whether
// someone else killed or stopped it.
TComparisonRounds ComparisonInWorker(const QStringList &Arguments, const TComparisonWorkerRequest &Request,
                                     int AddressSpaceMiB, const std::function<void(const TComparisonRounds &)> &Checked,
                                     bool *LostFromOutside);
