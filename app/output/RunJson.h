#pragma once
// The JSON file of a run (--json FILE), a reporter of the run record.  A
// benchmark run is written in Google Benchmark's schema, so that its
// compare.py and our own result reader compare two runs candidate by
// candidate; a validation run lists the outcome of every candidate.  Plain
// values in, bytes out.
#include "Fallible.h"
#include "RunRecord.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// tarvesk_machine: the name (Name, else the host name), the fingerprint and
// the facts it covers.
QJsonObject MachineIdentity(const QString &Name, const TMachineFacts &Facts);

// The context of every file of a run: MachineContext's fields and the
// tarvesk_* fields of its context.
QJsonObject ContextJson(const TRunContext &Context);
// The context of the record's file: ContextJson, and for a benchmark the
// figure and what its layout facts mean.
QJsonObject RunContextJson(const TRunRecord &Record);

// The whole file.  Context is written as it stands.  A failed candidate is
// no entry of "benchmarks" but one of "tarvesk_failures", so that no reader
// takes it for a time.  A self-reported outcome carries
// tarvesk_self_reported (benchmarks, failures) or self_reported
// (validations): true.
QByteArray BenchmarkJson(const QJsonObject &Context, const QList<TCandidateOutcome> &Outcomes,
                         const TBenchmarkScale &Scale);
QByteArray ValidationJson(const QJsonObject &Context, const QList<TCandidateOutcome> &Outcomes);
// The file of a record, by its kind.
QByteArray RunJson(const TRunRecord &Record);

// Whether FileName can be written as WriteJsonFile writes it: the failure
// names why not (a folder, a missing or read-only folder, a read-only file,
// a file of several hard links).  Probes with the write's own mechanism and
// leaves nothing behind.
TFallible<void> CheckJsonFileWritable(const QString &FileName);

// Replaces FileName atomically, as Save Report replaces a file
// (SaveFileReplacing).  Raises TarveskError naming the file and the reason.
void WriteJsonFile(const QString &FileName, const QByteArray &Bytes);
