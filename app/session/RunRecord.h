#pragma once
// The record of a run: its context, made once (RunContext.cpp), and every
// candidate's outcome, appended as the run goes.  The outputs of a run (the
// report line, the result file block, the JSON, the BMF file, the store;
// app/output/) are reporters: each only formats the record it is handed,
// and none reads another's output back.
#include "BenchmarkKernel.h"
#include "CheckFailure.h"
#include "FileVersion.h"
#include "LayoutRecord.h"
#include "ResultFile.h"
#include "SystemInfoUnit.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What identifies the machine a run comes from and stays the same from
// run to run: the processor (vendor text, signature, name), its microcode,
// the memory size and the kernel, and whether sibling threads run.  Nothing
// that moves between runs (clock, load, free memory) belongs here.
struct TMachineFacts {
    QString Vendor;          // leaf 0's vendor text
    QString Signature;       // leaf 1 EAX, eight hexadecimal digits
    QString ModelName;       // DescribeProcessorName
    QString Microcode;       // /proc/cpuinfo "microcode"; empty where not readable
    qint64 MemoryKiB = 0;    // /proc/meminfo MemTotal; 0 where not readable
    QString Kernel;          // the kernel release
    // "on", "off" or "not supported" (SimultaneousMultithreading); empty
    // where the kernel does not tell.  Beside the fingerprint, not in it:
    // the fingerprints of the files written before it stay the machine's.
    QString Smt = {};

    friend bool operator==(const TMachineFacts &, const TMachineFacts &) = default;
};

// The facts of a run, each made once when the run's block is written: the
// result file block, the JSON and the store all take them from here.
struct TRunContext {
    QDateTime Time;               // local time
    QString DateText, TimeText;   // Time in the locale's short date and long time
    QString ProgramFileName;      // the program file's name without its folder
    TFileVersion Version;         // the program file's version, build included
    // The first 16 hexadecimal digits of the SHA-256 of the program file:
    // which build ran, where every build has the same version.
    QString ProgramDigest;
    QString CompilerSettings;     // "R- Q- O+"
    QString Os;                   // "Linux (6.1.0) Debian GNU/Linux 12 (bookworm)"
    TProcessorDescription Processor;
    QString DecimalPoint;         // the locale's, which the block's clock uses
    QString InstructionSet;
    QString ProcessorTag;         // the tag of the result file names
    // The machine: its name (the --machine name or the host name), its
    // facts and their fingerprint.
    QString MachineName;
    bool MachineNamed = false;    // MachineName is the --machine name
    TMachineFacts Machine;
    QString Fingerprint;
    bool Hypervisor = false;
    // Whether the processor is of the families whose microcode keeps
    // branches on a 32-byte boundary out of its decoded cache, which is
    // what the layout facts' branches on a boundary may mean.
    bool JccErratumFamily = false;
    // What the machine says of itself in Google Benchmark's context fields
    // (MachineContext).
    QJsonObject MachineFields;

    // "1.3.1", as the result file names and headers give it, and
    // "1.3.1.55", the whole version.
    QString VersionText() const;
    QString FullVersionText() const;
    // The processor description with the locale's decimal point (the block)
    // or with "." (the machine-readable files).
    QString ProcessorText() const;
    QString ProcessorTextC() const;
};

// What a validation gave: whether it passed, the number of the check that
// failed or faulted (0 when it passed or failed outside a check), the record
// of why, and the deep validation's record (empty when it did not run).
struct TValidationResult {
    bool Passed = false;
    int32_t FailedCheck = 0;
    TCheckFailure Failure = {};
    QJsonObject Deep = {};

    friend bool operator==(const TValidationResult &, const TValidationResult &) = default;
};

// One candidate of a run: its name, alignment digit and placement (the
// entry address modulo 64: where in its cache line it begins, which the
// digit tells only modulo 16), the SHA-256 of its code bytes where known,
// then the benchmark's kernel run when it completed (without the floor's
// pass counts) or the validation, the error that ended it (empty when it
// did not fail, or when its benchmark's times stand), its copy's layout
// facts where its bytes are known, and whether its worker's word is all
// there is for it.
struct TCandidateOutcome {
    QString Name;
    QString Alignment;
    int32_t Placement = 0;
    QString CodeSha256 = {};
    std::optional<TBenchmarkRun> Benchmark = {};
    TValidationResult Validation = {};
    QString Error = {};
    std::optional<TLayoutFacts> Layout = {};
    // Measured or validated and reported by a worker that ran code from
    // outside, which could have found the worker's token and reported what
    // it liked.
    bool SelfReported = false;

    // A benchmark failure carries no time: it is never an entry with a
    // figure.
    bool BenchmarkFailed() const { return !Error.isEmpty() || !Benchmark || Benchmark->RepetitionTicks.empty(); }
    bool Passed() const { return Validation.Passed; }
};

// What turns a run's ticks into times per call: the counter's counts per
// second, the calls each repetition makes, and the processor clock in Hz
// (0 when unknown: then no cycles are given).
struct TBenchmarkScale {
    int64_t Frequency = 0;
    int64_t CallsPerRepetition = 0;
    double ClockHz = 0;
};

enum class TRunKind { Validation, Benchmark };

struct TRunRecord {
    TRunKind Kind = TRunKind::Validation;
    // Benchmark figures are floors (and the block went to the floor file).
    bool Floor = false;
    QList<TCandidateOutcome> Outcomes;
    // Made when the block is written; until then empty.
    TRunContext Context;
    TBenchmarkScale Scale;
    // The report's lines as the block holds them, and where the block went
    // (empty: no block was written).
    QStringList ReportLines;
    QString ResultFileName;
    TBlockPosition Position;
};

// The context of a run on this machine, now: MachineName names the machine
// (empty: the host name).  Raises the error of a processor description
// that fails.
TRunContext MakeRunContext(const QString &MachineName);

// The facts of this machine; ProcFolder stands for /proc.
TMachineFacts ReadMachineFacts(const QString &ProcFolder = QStringLiteral("/proc"));
// The first 16 hexadecimal digits of the SHA-256 of the facts.
QString MachineFingerprint(const TMachineFacts &Facts);

// What the machine says of itself, in Google Benchmark's context fields:
// date (Time in ISO 8601 with its offset), host_name, executable, num_cpus,
// mhz_per_cpu, cpu_scaling_enabled, caches (empty where the system does not
// tell), load_avg, library_build_type and json_schema_version.
QJsonObject MachineContext(double ClockHz, const QDateTime &Time = QDateTime::currentDateTime());
// The caches a processor's sysfs folder (/sys/devices/system/cpu/cpuN/cache)
// describes, in Google Benchmark's form; empty when it describes none.
QJsonArray ProcessorCaches(const QString &CacheFolder);
