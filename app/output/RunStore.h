#pragma once
// The run in the results store (--store), a reporter of the run record: the
// block the record's result file now holds, as a reader of the file makes
// it, goes into the store without the file being read again.
#include "ResultData.h"
#include "RunRecord.h"

#include <QString>

// The record's block as a reader of its result file gives it: where it is,
// its header's fields and one entry per report line, marked as
// self-reported where the record's outcome is.  The record's run time and
// machine are its own, never read out of its texts (the machine is the
// --machine name where one was given); it carries the machine's
// fingerprint and the run's provenance, which no text file holds.
TResultBlock ResultBlockOf(const TRunRecord &Record);
// Where the record's run comes from: the tool's version and build, the
// machine's kernel, microcode and threads, each candidate's code.
TRunProvenance ProvenanceOf(const TRunRecord &Record);

// Adds the record's block to the store at DatabaseUrl.  Done when the
// store holds it, else the reason (a store that cannot be reached or
// written).
TFallible<void> StoreRunRecord(const QString &DatabaseUrl, const TRunRecord &Record);
