#pragma once
// The JSON file of an unattended run (--json FILE).  A benchmark run is
// written in Google Benchmark's schema, so that its compare.py and our own
// result reader compare two runs candidate by candidate; a validation run
// lists the outcome of every candidate.  Plain values in, bytes out: the
// window gathers the outcomes and the machine's description.
#include "CheckFailure.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

// One candidate of a benchmark run.  Error is empty when the kernel
// completed; then Ticks holds the five repetitions and FloorTicks their floor.
struct TBenchmarkOutcome {
    QString Name, Alignment;
    std::vector<int64_t> Ticks;
    int64_t FloorTicks = 0;
    QString Error;
};

// One candidate of a validation run.  FailedCheck is the number of the
// check that failed or faulted, 0 when it passed or failed outside a check;
// Failure says why it failed.
struct TValidationOutcome {
    QString Name, Alignment;
    bool Passed = false;
    int32_t FailedCheck = 0;
    QString Error;
    TCheckFailure Failure;
};

// What the machine says of itself, in Google Benchmark's context fields:
// date, host_name, executable, num_cpus, mhz_per_cpu, cpu_scaling_enabled,
// caches (where the system tells), load_avg and library_build_type.
QJsonObject MachineContext(double ClockHz);

// The whole file.  Context is written as it stands (MachineContext plus the
// tarvesk_* fields); Frequency is the counter's counts per second.
QByteArray BenchmarkJson(const QJsonObject &Context, const QList<TBenchmarkOutcome> &Outcomes,
                         int64_t Frequency);
QByteArray ValidationJson(const QJsonObject &Context, const QList<TValidationOutcome> &Outcomes);

// Why FileName cannot be written (a folder, a missing or read-only
// folder, a read-only file), empty when it can.  Leaves nothing behind.
QString JsonFileError(const QString &FileName);

// Replaces FileName atomically, as Save Report replaces a file
// (SaveFileReplacing).  Raises TarveskError naming the file and the reason.
void WriteJsonFile(const QString &FileName, const QByteArray &Bytes);
