/*
 * Serialises a run to JSON and writes the bytes to a file. RunJson builds the context first, then
 * goes by the run's kind: BenchmarkJson splits the outcomes into timed entries and failures, while
 * ValidationJson lists them together in one array. Entry supplies the fields that iterations and
 * aggregates share, and AppendCandidate adds to them or overwrites them. Checking the target file
 * and replacing it are separate calls, independent of how the bytes were made.
 */
#include "RunJson.h"

#include "BenchmarkKernel.h"
#include "KelvraneCPUID.h"
#include "ResultFile.h"
#include "RunStatistics.h"
#include "SystemInfoUnit.h"

#include "Error.h"
#include "LockedFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSysInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The SHA-256 of the candidate's code under Key, where it is known.
void InsertCode(QJsonObject &Object, const char *Key, const TCandidateOutcome &Outcome)
{
    if (!Outcome.CodeSha256.isEmpty())
        Object.insert(QLatin1String(Key), Outcome.CodeSha256);
}

// The facts of the copy's layout beside its figures, in every entry.
void AddLayout(QJsonObject &Object, const TCandidateOutcome &Outcome)
{
    if (Outcome.Layout)
        Object.insert(QStringLiteral("tarvesk_layout"), LayoutJson(*Outcome.Layout));
}

// The fields common to a candidate's iterations and aggregates. Outcome.Benchmark is dereferenced
// without a test, so the caller must have ruled out a failed benchmark, as BenchmarkJson does.
QJsonObject Entry(const TCandidateOutcome &Outcome, int Family)
{
    QJsonObject Object{{QStringLiteral("name"), Outcome.Name},
                       {QStringLiteral("family_index"), Family},
                       {QStringLiteral("per_family_instance_index"), 0},
                       {QStringLiteral("run_name"), Outcome.Name},
                       {QStringLiteral("repetitions"), int(Outcome.Benchmark->RepetitionTicks.size())},
                       {QStringLiteral("threads"), 1},
                       // compare.py compares only the entries of the first
                       // entry's unit: one unit for every entry
                       {QStringLiteral("time_unit"), QStringLiteral("ms")},
                       {QStringLiteral("tarvesk_alignment"), Outcome.Alignment},
                       {QStringLiteral("tarvesk_placement"), Outcome.Placement}};
    InsertCode(Object, "tarvesk_code_sha256", Outcome);
    if (Outcome.SelfReported)
        Object.insert(QStringLiteral("tarvesk_self_reported"), true);
    AddLayout(Object, Outcome);
    return Object;
}

// The schema has a wall time and a CPU time. One measured value fills both, so a reader gets the
// same result whichever it compares.
void SetTime(QJsonObject &Object, double Value)
{
    Object.insert(QStringLiteral("real_time"), Value);
    Object.insert(QStringLiteral("cpu_time"), Value);
}

// Entry cannot serve here, as it dereferences Outcome.Benchmark, which a failed candidate may
// lack. An empty Error becomes "Failed", so the field has a text in either case. The keys
// alignment and placement go without the tarvesk_ prefix they have in Entry.
QJsonObject Failure(const TCandidateOutcome &Outcome)
{
    QJsonObject Object{{QStringLiteral("name"), Outcome.Name},
                       {QStringLiteral("alignment"), Outcome.Alignment},
                       {QStringLiteral("placement"), Outcome.Placement},
                       {QStringLiteral("error"), Outcome.Error.isEmpty() ? QStringLiteral("Failed") : Outcome.Error}};
    InsertCode(Object, "tarvesk_code_sha256", Outcome);
    if (Outcome.SelfReported)
        Object.insert(QStringLiteral("tarvesk_self_reported"), true);
    AddLayout(Object, Outcome);
    return Object;
}

// Appends an iteration per repetition and then six aggregates, under one family index: three
// repetition times give nine entries.
void AppendCandidate(QJsonArray &Benchmarks, const TCandidateOutcome &Outcome, int Family,
                     const TBenchmarkScale &Scale)
{
    const TRunStatistics Statistics =
        StatisticsOfRun(Outcome.Benchmark->RepetitionTicks, Outcome.Benchmark->FloorTicks, Scale.Frequency,
                        Scale.CallsPerRepetition);
    for (size_t Repetition = 0; Repetition < Statistics.RepetitionMilliseconds.size(); ++Repetition) {
        QJsonObject Iteration = Entry(Outcome, Family);
        Iteration.insert(QStringLiteral("run_type"), QStringLiteral("iteration"));
        Iteration.insert(QStringLiteral("repetition_index"), int(Repetition));
        Iteration.insert(QStringLiteral("iterations"), 1);
        SetTime(Iteration, Statistics.RepetitionMilliseconds[Repetition]);
        // user counters, as Google Benchmark writes them: beside the time,
        // in the units a reader of one call wants
        if (Repetition < Statistics.RepetitionNanosecondsPerCall.size()) {
            // The values per call are a vector of their own, which may be empty, hence the index
            // test above. An iteration without such a value keeps its time and lacks both
            // counters.
            const double Nanoseconds = Statistics.RepetitionNanosecondsPerCall[Repetition];
            Iteration.insert(QStringLiteral("ns_per_call"), Nanoseconds);
            // at the core clock the kernel's reference chain saw in this run,
            // else at the processor's nominal clock
            const double ClockHz = Outcome.Benchmark->ClockBestHz > 0 ? Outcome.Benchmark->ClockBestHz : Scale.ClockHz;
            // Nanoseconds times Hz over 1e9 gives cycles: 2.5 ns at 4,000,000,000 Hz are 10
            // cycles. With neither clock known the counter is left out, as a zero would read like
            // a measurement.
            if (ClockHz > 0)
                Iteration.insert(QStringLiteral("cycles_per_call"), Nanoseconds * ClockHz / 1e9);
        }
        Benchmarks.append(Iteration);
    }

    // The first four are aggregates Google Benchmark itself reports; min and floor are added in
    // the same form. The unit of cv marks its value as a ratio, although it goes through SetTime
    // like the times.
    const struct {
        const char *Name;
        double Value;
        const char *Unit;
    } Aggregates[] = {{"mean", Statistics.MeanMilliseconds, "time"},
                      {"median", Statistics.MedianMilliseconds, "time"},
                      {"stddev", Statistics.StddevMilliseconds, "time"},
                      {"cv", Statistics.Cv, "percentage"},
                      {"min", Statistics.BestMilliseconds, "time"},
                      {"floor", Statistics.FloorMilliseconds, "time"}};
    for (const auto &Aggregate : Aggregates) {
        QJsonObject Object = Entry(Outcome, Family);
        // This replaces the name that Entry set, while run_name keeps the plain one, so that a
        // reader can group aggregates with their iterations: candidate Foo gives name Foo_mean and
        // run_name Foo.
        Object.insert(QStringLiteral("name"), Outcome.Name + u'_' + QLatin1String(Aggregate.Name));
        Object.insert(QStringLiteral("run_type"), QStringLiteral("aggregate"));
        Object.insert(QStringLiteral("aggregate_name"), QLatin1String(Aggregate.Name));
        Object.insert(QStringLiteral("aggregate_unit"), QLatin1String(Aggregate.Unit));
        // For an aggregate this is the number of repetitions it sums up, not the 1 that an
        // iteration carries.
        Object.insert(QStringLiteral("iterations"), int(Statistics.RepetitionMilliseconds.size()));
        SetTime(Object, Aggregate.Value);
        Benchmarks.append(Object);
    }
}

} // namespace

// The fingerprint is computed from Facts alone, so giving the machine another name leaves it
// unchanged.
QJsonObject MachineIdentity(const QString &Name, const TMachineFacts &Facts)
{
    return QJsonObject{{QStringLiteral("name"), Name.isEmpty() ? QSysInfo::machineHostName() : Name},
                       {QStringLiteral("fingerprint"), MachineFingerprint(Facts)},
                       {QStringLiteral("vendor"), Facts.Vendor},
                       {QStringLiteral("signature"), Facts.Signature},
                       {QStringLiteral("model_name"), Facts.ModelName},
                       {QStringLiteral("microcode"), Facts.Microcode},
                       {QStringLiteral("memory_kib"), Facts.MemoryKiB},
                       {QStringLiteral("kernel"), Facts.Kernel},
                       {QStringLiteral("smt"), Facts.Smt}};
}

QByteArray BenchmarkJson(const QJsonObject &Context, const QList<TCandidateOutcome> &Outcomes,
                         const TBenchmarkScale &Scale)
{
    QJsonArray Benchmarks, Failures;
    // the families are the candidates that ran, numbered without gaps as
    // Google Benchmark numbers the benchmarks it runs
    int Family = 0;
    // Zero stands for "no clock seen yet". Lowest therefore takes the first reading as it is,
    // since a minimum against the initial 0 would stay 0.
    double Best = 0, Lowest = 0;
    for (const TCandidateOutcome &Outcome : Outcomes) {
        // This test must come before AppendCandidate and the dereference of Outcome.Benchmark
        // below. As it also skips Family++, the outcomes ran, failed, ran give the families 0 and
        // 1.
        if (Outcome.BenchmarkFailed()) {
            Failures.append(Failure(Outcome));
            continue;
        }
        AppendCandidate(Benchmarks, Outcome, Family++, Scale);
        const TBenchmarkRun &Run = *Outcome.Benchmark;
        // A run without a clock reading is passed over, or its zero could end up as the lowest
        // clock.
        if (Run.ClockBestHz > 0) {
            Best = std::max(Best, Run.ClockBestHz);
            Lowest = Lowest > 0 ? std::min(Lowest, Run.ClockLowestHz) : Run.ClockLowestHz;
        }
    }
    // the core clock the run had, through the kernel's reference chain
    QJsonObject WithClock = Context;
    // The condition also keeps the division from a zero divisor. Best and Lowest may come from
    // different candidates: 4.0e9 in one and 3.6e9 in another give a share of 0.9.
    if (Best > 0)
        WithClock.insert(QStringLiteral("tarvesk_clock"),
                         QJsonObject{{QStringLiteral("best_hz"), Best}, {QStringLiteral("lowest_hz"), Lowest},
                                     {QStringLiteral("lowest_share"), Lowest / Best}});
    return QJsonDocument(QJsonObject{{QStringLiteral("context"), WithClock},
                                     {QStringLiteral("benchmarks"), Benchmarks},
                                     {QStringLiteral("tarvesk_failures"), Failures}})
        .toJson(QJsonDocument::Indented);
}

// Passed and failed outcomes share the array and are told apart by passed. The fields failed_check
// and error are written even when blank, whereas the code hash, failure, deep and self_reported
// appear just where they have something to say, so a reader must treat those four as optional.
QByteArray ValidationJson(const QJsonObject &Context, const QList<TCandidateOutcome> &Outcomes)
{
    QJsonArray Validations;
    for (const TCandidateOutcome &Outcome : Outcomes) {
        QJsonObject Validation{{QStringLiteral("name"), Outcome.Name},
                               {QStringLiteral("alignment"), Outcome.Alignment},
                               {QStringLiteral("passed"), Outcome.Validation.Passed},
                               {QStringLiteral("failed_check"), Outcome.Validation.FailedCheck},
                               {QStringLiteral("error"), Outcome.Error}};
        InsertCode(Validation, "tarvesk_code_sha256", Outcome);
        if (Outcome.Validation.Failure.Kind != TCheckFailureKind::None)
            Validation.insert(QStringLiteral("failure"), CheckFailureJson(Outcome.Validation.Failure));
        if (!Outcome.Validation.Deep.isEmpty())
            Validation.insert(QStringLiteral("deep"), Outcome.Validation.Deep);
        if (Outcome.SelfReported)
            Validation.insert(QStringLiteral("self_reported"), true);
        Validations.append(Validation);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("context"), Context},
                                     {QStringLiteral("validations"), Validations}})
        .toJson(QJsonDocument::Indented);
}

// A success describes the moment of the check. The file system can change before the write, so
// WriteJsonFile may still raise and its caller has to be ready for that.
TFallible<void> CheckJsonFileWritable(const QString &FileName)
{
    if (QFileInfo(FileName).isDir())
        return TFailure{QStringLiteral("it is a folder")};
    // The write's own way up to its temporary file tells every reason at
    // once (links followed, hard links refused); the temporary file goes
    // again and FileName stays untouched.
    try {
        CheckFileReplaceable(QFile::encodeName(FileName).toStdString());
    } catch (const TarveskError &Error) {
        // the system's reason after 'Cannot create file "NAME". '
        const QString Text = QString::fromUtf8(Error.what());
        // Reason + 3 steps over the quote, the full stop and the space: 'Cannot create file
        // "a.json". Permission denied' becomes 'Permission denied'. A message of another form is
        // passed on whole.
        const qsizetype Reason = Text.indexOf(QLatin1String("\". "));
        return TFailure{Reason < 0 ? Text : Text.mid(Reason + 3)};
    }
    return {};
}

void WriteJsonFile(const QString &FileName, const QByteArray &Bytes)
{
    // the result files' replacement: flushed before the rename, links followed
    SaveFileReplacing(FileName, Bytes);
}

QJsonObject ContextJson(const TRunContext &Facts)
{
    // The work is done on a copy of the machine fields. As insert replaces an equal key, a value
    // set below wins over one that MachineFields already holds.
    QJsonObject Context = Facts.MachineFields;
    Context.insert(QStringLiteral("tarvesk_machine"), MachineIdentity(Facts.MachineName, Facts.Machine));
    Context.insert(QStringLiteral("tarvesk_hypervisor"), Facts.Hypervisor);
    // the program file's whole version, build number included, and which
    // build of it ran
    Context.insert(QStringLiteral("tarvesk_version"), Facts.FullVersionText());
    Context.insert(QStringLiteral("tarvesk_build"), Facts.ProgramDigest);
    Context.insert(QStringLiteral("tarvesk_processor"), Facts.ProcessorTextC());
    Context.insert(QStringLiteral("tarvesk_processor_tag"), Facts.ProcessorTag);
    Context.insert(QStringLiteral("tarvesk_os"), Facts.Os);
    return Context;
}

// A validation gets the plain context, as it has no figure to name and its entries carry no layout
// facts.
QJsonObject RunContextJson(const TRunRecord &Record)
{
    const TRunContext &Facts = Record.Context;
    QJsonObject Context = ContextJson(Facts);
    if (Record.Kind == TRunKind::Benchmark) {
        // This names the figure of the run and does not change the entries: the iterations and the
        // floor aggregate are written in both cases.
        Context.insert(QStringLiteral("tarvesk_figure"), Record.Floor ? QStringLiteral("floor") : QStringLiteral("runtime"));
        // what the layout facts of the entries mean on this processor
        Context.insert(QStringLiteral("tarvesk_jcc_erratum_family"), Facts.JccErratumFamily);
    }
    return Context;
}

// The scale goes to the benchmark branch alone, where ticks have to be turned into times.
QByteArray RunJson(const TRunRecord &Record)
{
    const QJsonObject Context = RunContextJson(Record);
    return Record.Kind == TRunKind::Benchmark ? BenchmarkJson(Context, Record.Outcomes, Record.Scale)
                                              : ValidationJson(Context, Record.Outcomes);
}
