#pragma once
// The jobs a worker process does for its parent besides validating
// (ValidationWorker.h): benchmarking one entry, and probing a loaded object
// for its routines.  Each side of each job is here: the hidden option that
// starts the worker, what the worker sends, and what the parent makes of it.
#include "BenchmarkKernel.h"
#include "Catalogue.h"
#include "Fallible.h"
#include "WorkerProcess.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TSession;

// --benchmark-worker=ENTRY (BenchmarkMessages.h): benchmarks catalogue
// entry ENTRY (under floor timing with --floor) and sends the record, or
// the error that ended it.
int RunBenchmarkWorker(TSession &Session, int Entry);

// The parent's side: the record of entry Entry measured in a worker started
// with Arguments before the option (WorkerArgumentsOf: --floor for the
// floor kernel), in an address space of AddressSpaceMiB (0: the default).
// Raises TarveskError with the worker's error or the reason it ended
// without one, and for a record at another counter rate than this
// process's or below the workload's physical floor (CheckPhysicalFloor);
// LostFromOutside says whether someone else killed or stopped it.
// Cancelled as for RunWorker.
TBenchmarkRun BenchmarkInWorker(const QStringList &Arguments, int Entry, int AddressSpaceMiB, bool *LostFromOutside,
                                const std::function<QString()> &Cancelled = {});

// --probe-object=FILE (ProbeMessages.h): loads FILE in the worker and
// sends each routine's name and entry address, then ends.
int RunObjectProbe(const QString &FileName);

// The parent's side of --load: reads FileName with the program's own ELF
// reader, has a probe load it in a worker under a time limit, and adds its
// routines as entries that run in workers.  Done when every routine was
// added; else the refusal, naming the file, when the file cannot be brought
// in or the probe crashed, hung, ended early or reported anything but the
// routines the file holds.  With Placements, the copies of every routine are the
// entries (CandidateLoader.h), laid out here as the workers lay them out.
// The probe's address space is AddressSpaceMiB (0: the default).
TFallible<void> BringInCandidates(const QString &FileName, int Placements = 0, int AddressSpaceMiB = 0);
// How long the probe may take, in processor time or in time it does not run.
constexpr int ObjectProbeSeconds = 10;
