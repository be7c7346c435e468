#pragma once
// The JSON files of an unattended run (--json FILE, --bmf FILE).  A
// benchmark run is written in Google Benchmark's schema, so that its
// compare.py and our own result reader compare two runs candidate by
// candidate, and in Bencher's Metric Format for the services that track
// measures over time; a validation run lists the outcome of every candidate.
// Plain values in, bytes out: the session gathers the outcomes and the
// machine's description.
#include "CheckFailure.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

// One candidate of a benchmark run.  Error is empty when the kernel
// completed; then Ticks holds the five repetitions and FloorTicks their floor.
// Placement is the entry address modulo 64: where in its cache line the
// candidate begins, which the alignment digit tells only modulo 16.
struct TBenchmarkOutcome {
    QString Name, Alignment;
    std::vector<int64_t> Ticks;
    int64_t FloorTicks = 0;
    QString Error;
    int32_t Placement = 0;
    // The core clocks per call the kernel counted through its reference
    // chain, and the core clock it saw (best and lowest); 0 where unknown.
    double CyclesPerCall = 0;
    double ClockBestHz = 0, ClockLowestHz = 0;

    // A failure carries no time: it is never a benchmark entry or a figure.
    bool Failed() const { return !Error.isEmpty() || Ticks.empty(); }
};

// What turns a run's ticks into times per call: the counter's counts per
// second, the calls each repetition makes, and the processor clock in Hz
// (0 when unknown: then no cycles are given).
struct TBenchmarkScale {
    int64_t Frequency = 0;
    int64_t CallsPerRepetition = 0;
    double ClockHz = 0;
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
    // The deep validation's record, empty when it did not run.
    QJsonObject Deep = {};
};

// What the machine says of itself, in Google Benchmark's context fields:
// date, host_name, executable, num_cpus, mhz_per_cpu, cpu_scaling_enabled,
// caches (empty where the system does not tell), load_avg,
// library_build_type and json_schema_version.
QJsonObject MachineContext(double ClockHz);

// The caches a processor's sysfs folder (/sys/devices/system/cpu/cpuN/cache)
// describes, in Google Benchmark's form; empty when it describes none.
QJsonArray ProcessorCaches(const QString &CacheFolder);

// What identifies the machine a file comes from and stays the same from
// run to run: the processor (vendor text, signature, name), its microcode,
// the memory size and the kernel.  Nothing that moves between runs (clock,
// load, free memory) belongs here.
struct TMachineFacts {
    QString Vendor;          // leaf 0's vendor text
    QString Signature;       // leaf 1 EAX, eight hexadecimal digits
    QString ModelName;       // DescribeProcessorName
    QString Microcode;       // /proc/cpuinfo "microcode"; empty where not readable
    qint64 MemoryKiB = 0;    // /proc/meminfo MemTotal; 0 where not readable
    QString Kernel;          // the kernel release
};

// The facts of this machine; ProcFolder stands for /proc.
TMachineFacts ReadMachineFacts(const QString &ProcFolder = QStringLiteral("/proc"));

// The first 16 hexadecimal digits of the SHA-256 of the facts.
QString MachineFingerprint(const TMachineFacts &Facts);

// tarvesk_machine: the name (Name, else the host name), the fingerprint and
// the facts it covers.
QJsonObject MachineIdentity(const QString &Name, const TMachineFacts &Facts);

// The context of every JSON file of a run: MachineContext at the clock the
// processor description measures, and the tool's own fields
// (tarvesk_machine with MachineName, tarvesk_hypervisor, tarvesk_version,
// tarvesk_processor, tarvesk_processor_tag, tarvesk_os).
QJsonObject RunJsonContext(const QString &MachineName);

// The whole file.  Context is written as it stands (MachineContext plus the
// tarvesk_* fields).  A failed candidate is no entry of "benchmarks" but one
// of "tarvesk_failures", so that no reader takes it for a time.
QByteArray BenchmarkJson(const QJsonObject &Context, const QList<TBenchmarkOutcome> &Outcomes,
                         const TBenchmarkScale &Scale);
QByteArray ValidationJson(const QJsonObject &Context, const QList<TValidationOutcome> &Outcomes);

// The run in Bencher's Metric Format: per candidate that ran, its measures
// runtime_figure, floor_figure and ns_per_call, each a value with the
// repetitions' range where they give one.  Failures have no entry.
QByteArray BenchmarkBmf(const QList<TBenchmarkOutcome> &Outcomes, const TBenchmarkScale &Scale);

// Why FileName cannot be written (a folder, a missing or read-only
// folder, a read-only file), empty when it can.  Leaves nothing behind.
QString JsonFileError(const QString &FileName);

// Replaces FileName atomically, as Save Report replaces a file
// (SaveFileReplacing).  Raises TarveskError naming the file and the reason.
void WriteJsonFile(const QString &FileName, const QByteArray &Bytes);
