/*
 * Gathers facts about the machine and the program, and turns the outcomes of a benchmark or
 * validation run into JSON bytes. RunJsonContext extends MachineContext with the machine's
 * identity, and its object is meant to be handed in as the context of BenchmarkJson or
 * ValidationJson; BenchmarkBmf takes no context. Both benchmark writers send the raw ticks through
 * StatisticsOfRun with the same scale, so their times per call agree. System files that cannot be
 * read give empty text, which becomes a default or a left out entry. JsonFileError can test a
 * destination before WriteJsonFile replaces it.
 */
#include "RunJson.h"

#include "BenchmarkKernel.h"
#include "KelvraneCPUID.h"
#include "ResultFile.h"
#include "ResultFormat.h"
#include "RunStatistics.h"
#include "SystemInfoUnit.h"

#include "Error.h"
#include "FileVersion.h"
#include "NoisySetUp.h"
#include "ProcessorSet.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSysInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// ISO 8601 in local time with its offset, "2026-12-22T10:15:00+01:00";
// Qt would write "Z" for a zero offset, which Google Benchmark never does.
QString LocalDateText()
{
    // The clock is read once, so that the time and its offset belong to the same instant even
    // around a daylight saving change.
    const QDateTime Now = QDateTime::currentDateTime();
    // The offset is in seconds and may be negative. Its sign is printed separately, so the
    // division works on the absolute value: -12600 gives 210 minutes and "-03:30".
    const int Offset = Now.offsetFromUtc();
    const int Minutes = std::abs(Offset) / 60;
    return Now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
        + QString::asprintf("%c%02d:%02d", Offset < 0 ? '-' : '+', Minutes / 60, Minutes % 60);
}

// Gives the first line without its line end. A file that cannot be opened and an empty one both
// give empty text, and the callers take either as "not known".
QString ReadLine(const QString &Path)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(File.readLine()).trimmed();
}

// "32K" -> 32768, as the kernel writes cache sizes.
qint64 CacheSize(const QString &Text)
{
    // The place in this string is the power of 1024: K at 0 shifts by 10 bits, M at 1 by 20, G at
    // 2 by 30. The order of the letters therefore matters.
    static const QString Units = QStringLiteral("KMG");
    qint64 Scale = 1;
    QString Digits = Text;
    // The test for empty text must come first, because back() may not be called on an empty
    // string.
    if (!Digits.isEmpty() && Units.contains(Digits.back())) {
        Scale = qint64(1) << (10 * (Units.indexOf(Digits.back()) + 1));
        Digits.chop(1);
    }
    // Text that is no number converts to 0, which ProcessorCaches takes as a cache without a known
    // size.
    return Digits.toLongLong() * Scale;
}

// "0-3,8" -> 5
int CpuListCount(const QString &List)
{
    int Count = 0;
    // "0-3" counts 3 - 0 + 1 = 4 and "8" counts 1. Empty parts are skipped, so an empty list gives
    // 0 and not 1.
    for (const QString &Range : List.split(u',', Qt::SkipEmptyParts)) {
        const QStringList Ends = Range.split(u'-');
        Count += Ends.size() == 2 ? Ends[1].toInt() - Ends[0].toInt() + 1 : 1;
    }
    return Count;
}

// As Google Benchmark decides it: a frequency governor other than
// "performance" scales the clock.
bool CpuScalingEnabled(int Processor)
{
    const QString Governor = ReadLine(
        QStringLiteral("/sys/devices/system/cpu/cpu%1/cpufreq/scaling_governor").arg(Processor));
    // An empty governor means the file could not be read or held nothing; this counts as no
    // scaling.
    return !Governor.isEmpty() && Governor != QLatin1String("performance");
}

// The fields that repetitions and aggregates have in common. Each candidate is a family of its
// own, so the index within the family stays 0. AppendCandidate overwrites the name for an
// aggregate but leaves run_name, which ties the aggregate to its candidate.
QJsonObject Entry(const TBenchmarkOutcome &Outcome, int Family)
{
    return QJsonObject{{QStringLiteral("name"), Outcome.Name},
                       {QStringLiteral("family_index"), Family},
                       {QStringLiteral("per_family_instance_index"), 0},
                       {QStringLiteral("run_name"), Outcome.Name},
                       {QStringLiteral("repetitions"), int(Outcome.Ticks.size())},
                       {QStringLiteral("threads"), 1},
                       // compare.py compares only the entries of the first
                       // entry's unit: one unit for every entry
                       {QStringLiteral("time_unit"), QStringLiteral("ms")},
                       {QStringLiteral("tarvesk_alignment"), Outcome.Alignment},
                       {QStringLiteral("tarvesk_placement"), Outcome.Placement}};
}

// An outcome holds one time per repetition, so both of the format's time fields get the same
// value, and a reader may compare either.
void SetTime(QJsonObject &Object, double Value)
{
    Object.insert(QStringLiteral("real_time"), Value);
    Object.insert(QStringLiteral("cpu_time"), Value);
}

// An outcome without an error text still gets "Failed", so the error field is not empty for a
// reader.
QJsonObject Failure(const TBenchmarkOutcome &Outcome)
{
    return QJsonObject{{QStringLiteral("name"), Outcome.Name},
                       {QStringLiteral("alignment"), Outcome.Alignment},
                       {QStringLiteral("placement"), Outcome.Placement},
                       {QStringLiteral("error"), Outcome.Error.isEmpty() ? QStringLiteral("Failed") : Outcome.Error}};
}

// Appends one entry for each repetition and then six aggregates: five repetitions make eleven
// entries, all with the same family index. The outcome must not be a failed one; BenchmarkJson
// sorts those out first.
void AppendCandidate(QJsonArray &Benchmarks, const TBenchmarkOutcome &Outcome, int Family,
                     const TBenchmarkScale &Scale)
{
    const TRunStatistics Statistics =
        StatisticsOfRun(Outcome.Ticks, Outcome.FloorTicks, Scale.Frequency, Scale.CallsPerRepetition);
    for (size_t Repetition = 0; Repetition < Statistics.RepetitionMilliseconds.size(); ++Repetition) {
        QJsonObject Iteration = Entry(Outcome, Family);
        Iteration.insert(QStringLiteral("run_type"), QStringLiteral("iteration"));
        Iteration.insert(QStringLiteral("repetition_index"), int(Repetition));
        Iteration.insert(QStringLiteral("iterations"), 1);
        SetTime(Iteration, Statistics.RepetitionMilliseconds[Repetition]);
        // user counters, as Google Benchmark writes them: beside the time,
        // in the units a reader of one call wants
        if (Repetition < Statistics.RepetitionNanosecondsPerCall.size()) {
            // The list of times per call is checked apart from the milliseconds, as it may be
            // shorter; a repetition without such a value keeps its time and gets no counters.
            const double Nanoseconds = Statistics.RepetitionNanosecondsPerCall[Repetition];
            Iteration.insert(QStringLiteral("ns_per_call"), Nanoseconds);
            // at the core clock the kernel's reference chain saw in this run,
            // else at the processor's nominal clock
            const double ClockHz = Outcome.ClockBestHz > 0 ? Outcome.ClockBestHz : Scale.ClockHz;
            // Nanoseconds times clocks per second, over 1e9: 2 ns at 3.5 GHz are 7 clocks. With no
            // clock known the counter is left out, as a 0 would read like a measurement.
            if (ClockHz > 0)
                Iteration.insert(QStringLiteral("cycles_per_call"), Nanoseconds * ClockHz / 1e9);
        }
        Benchmarks.append(Iteration);
    }

    // The unit is only a label for the reader and converts nothing. It marks cv as a ratio,
    // although its value goes into the same time fields as the others.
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
        // Replaces the plain name that Entry has set, so "X" becomes "X_mean" here while run_name
        // stays "X".
        Object.insert(QStringLiteral("name"), Outcome.Name + u'_' + QLatin1String(Aggregate.Name));
        Object.insert(QStringLiteral("run_type"), QStringLiteral("aggregate"));
        Object.insert(QStringLiteral("aggregate_name"), QLatin1String(Aggregate.Name));
        Object.insert(QStringLiteral("aggregate_unit"), QLatin1String(Aggregate.Unit));
        // For an aggregate this is the number of repetitions it sums up, whereas the entry of a
        // single repetition says 1.
        Object.insert(QStringLiteral("iterations"), int(Statistics.RepetitionMilliseconds.size()));
        SetTime(Object, Aggregate.Value);
        Benchmarks.append(Object);
    }
}

// One measure of Bencher's Metric Format from the values of the
// repetitions: the least is the value, as the best repetition makes the
// figure, and their range goes beside it where there are several.
QJsonObject Metric(const std::vector<double> &Values)
{
    // Values must hold at least one element: for an empty vector both iterators are the end, which
    // may not be dereferenced.
    const auto [Least, Most] = std::minmax_element(Values.begin(), Values.end());
    QJsonObject Object{{QStringLiteral("value"), *Least}};
    // The values 3, 5 and 4 give value 3, lower 3 and upper 5; a single value has no range to
    // show.
    if (Values.size() > 1) {
        Object.insert(QStringLiteral("lower_value"), *Least);
        Object.insert(QStringLiteral("upper_value"), *Most);
    }
    return Object;
}

// The first line of a /proc file that begins with Key and a colon, the
// text after the colon; empty when there is none.
QString ProcField(const QString &Path, const QString &Key)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return QString();
    // /proc files tell no size: read until the end, never by size
    const QList<QByteArray> Lines = File.readAll().split('\n');
    for (const QByteArray &Line : Lines) {
        // A line without a colon gives -1 and one that begins with it gives 0; neither has a key,
        // so both are passed over.
        const qsizetype Colon = Line.indexOf(':');
        // The key is trimmed because /proc/cpuinfo pads its names with tabs before the colon. The
        // comparison is exact, so a longer name that begins with Key does not match.
        if (Colon > 0 && QString::fromLatin1(Line.left(Colon)).trimmed() == Key)
            return QString::fromLatin1(Line.mid(Colon + 1)).trimmed();
    }
    return QString();
}

} // namespace

// The added keys carry a prefix that keeps them apart from the fields of Google Benchmark's own
// context. An empty MachineName ends up as the host name, through MachineIdentity.
QJsonObject RunJsonContext(const QString &MachineName)
{
    QJsonObject Context = MachineContext(ProcessorClockHz());
    Context.insert(QStringLiteral("tarvesk_machine"), MachineIdentity(MachineName, ReadMachineFacts()));
    Context.insert(QStringLiteral("tarvesk_hypervisor"), HypervisorPresent());
    // the program file's whole version, build number included
    const TFileVersion Version = ReadFileVersion("/proc/self/exe");
    Context.insert(QStringLiteral("tarvesk_version"), QStringLiteral("%1.%2.%3.%4")
                       .arg(Version.Major).arg(Version.Minor).arg(Version.Release).arg(Version.Build));
    Context.insert(QStringLiteral("tarvesk_processor"), QString::fromStdString(DescribeProcessor()));
    Context.insert(QStringLiteral("tarvesk_processor_tag"), MakeProcessorTag());
    Context.insert(QStringLiteral("tarvesk_os"), QString::fromStdString(DescribeWindowsVersion()));
    return Context;
}

QJsonObject MachineContext(double ClockHz)
{
    // The size of this list becomes num_cpus, and its first processor stands for the machine when
    // the governor and the caches are read. An empty list falls back to processor 0.
    const std::vector<int> Processors = AllowedProcessors();
    const int First = Processors.empty() ? 0 : Processors.front();
    QJsonArray Load;
    double Averages[3] = {0, 0, 0};
    // getloadavg may deliver fewer samples than asked for, or -1. Only a full set of three is
    // used; otherwise load_avg is written as an empty list.
    if (getloadavg(Averages, 3) == 3) {
        for (double Average : Averages)
            Load.append(Average);
    }
    return QJsonObject{{QStringLiteral("date"), LocalDateText()},
                       {QStringLiteral("host_name"), QSysInfo::machineHostName()},
                       {QStringLiteral("executable"), QCoreApplication::applicationFilePath()},
                       {QStringLiteral("num_cpus"), int(Processors.size())},
                       {QStringLiteral("mhz_per_cpu"), int(std::lround(ClockHz / 1e6))},
                       {QStringLiteral("cpu_scaling_enabled"), CpuScalingEnabled(First)},
                       // a list even where the system tells nothing (some
                       // virtual machines): readers refuse a context without
                       {QStringLiteral("caches"),
                        ProcessorCaches(QStringLiteral("/sys/devices/system/cpu/cpu%1/cache").arg(First))},
                       {QStringLiteral("load_avg"), Load},
#ifdef NDEBUG
                       {QStringLiteral("library_build_type"), QStringLiteral("release")},
#else
                       {QStringLiteral("library_build_type"), QStringLiteral("debug")},
#endif
                       // the schema version Google Benchmark writes since it
                       // began to write one (its 1.7 writes none)
                       {QStringLiteral("json_schema_version"), 1}};
}

// Each "index" folder describes one cache. A folder that does not exist has no entries, so the
// result is an empty array and no error.
QJsonArray ProcessorCaches(const QString &CacheFolder)
{
    QJsonArray Result;
    const QDir Folder(CacheFolder);
    for (const QString &Index : Folder.entryList({QStringLiteral("index*")}, QDir::Dirs, QDir::Name)) {
        const QString Base = Folder.filePath(Index) + u'/';
        const QString Type = ReadLine(Base + QStringLiteral("type"));
        const qint64 Size = CacheSize(ReadLine(Base + QStringLiteral("size")));
        // A missing or unreadable size arrives here as 0, so this one test covers both; the cache
        // is then left out rather than listed with a false size.
        if (Type.isEmpty() || Size <= 0)
            continue;
        // The processor itself uses the cache, so at least one is reported even where the list of
        // sharing processors cannot be read.
        Result.append(QJsonObject{{QStringLiteral("type"), Type},
                                  {QStringLiteral("level"), ReadLine(Base + QStringLiteral("level")).toInt()},
                                  {QStringLiteral("size"), Size},
                                  {QStringLiteral("num_sharing"),
                                   std::max(1, CpuListCount(ReadLine(Base + QStringLiteral("shared_cpu_list"))))}});
    }
    return Result;
}

// ProcFolder stands in for /proc only: the vendor, signature and model name come from the
// processor itself. What cannot be read stays empty, and the memory size becomes 0.
TMachineFacts ReadMachineFacts(const QString &ProcFolder)
{
    TMachineFacts Facts;
    if (ProcessorProbes.HasCpuidInstruction()) {
        const TCpuidResult Leaf0 = QueryCpuid(0);
        Facts.Vendor = QString::fromStdString(VendorTextOf(Leaf0));
        // Leaf 0 returns the highest basic leaf in EAX, so leaf 1 is asked for only where it
        // exists. The signature has eight upper case hex digits, as in "000906EA".
        if (Leaf0.Eax >= 1)
            Facts.Signature = QString::asprintf("%08X", unsigned(QueryCpuid(1).Eax));
        Facts.ModelName = QString::fromStdString(DescribeProcessorName());
    }
    // the first processor's: an update loads one microcode into every one
    Facts.Microcode = ProcField(ProcFolder + QStringLiteral("/cpuinfo"), QStringLiteral("microcode"));
    // "16334212 kB"
    Facts.MemoryKiB = ProcField(ProcFolder + QStringLiteral("/meminfo"), QStringLiteral("MemTotal"))
                          .section(u' ', 0, 0).toLongLong();
    Facts.Kernel = ReadLine(ProcFolder + QStringLiteral("/sys/kernel/osrelease"));
    return Facts;
}

// A digest over exactly these lines: a change to a label, the order or the number format gives
// every machine a new fingerprint, which no longer matches those already written. A new kernel or
// microcode changes it as well.
QString MachineFingerprint(const TMachineFacts &Facts)
{
    // one fact a line, named, so that no two sets of facts run together
    // into the same text
    const QString Text = QStringLiteral("vendor=%1\nsignature=%2\nmodel_name=%3\nmicrocode=%4\n"
                                        "memory_kib=%5\nkernel=%6\n")
                             .arg(Facts.Vendor, Facts.Signature, Facts.ModelName, Facts.Microcode,
                                  QString::number(Facts.MemoryKiB), Facts.Kernel);
    // Sixteen hex digits keep the first 64 bits of the digest.
    return QString::fromLatin1(
        QCryptographicHash::hash(Text.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

// The name is not part of the fingerprint, so renaming a machine leaves that unchanged. The single
// facts stand beside it so that a reader can see which one differs.
QJsonObject MachineIdentity(const QString &Name, const TMachineFacts &Facts)
{
    return QJsonObject{{QStringLiteral("name"), Name.isEmpty() ? QSysInfo::machineHostName() : Name},
                       {QStringLiteral("fingerprint"), MachineFingerprint(Facts)},
                       {QStringLiteral("vendor"), Facts.Vendor},
                       {QStringLiteral("signature"), Facts.Signature},
                       {QStringLiteral("model_name"), Facts.ModelName},
                       {QStringLiteral("microcode"), Facts.Microcode},
                       {QStringLiteral("memory_kib"), Facts.MemoryKiB},
                       {QStringLiteral("kernel"), Facts.Kernel}};
}

// Failed outcomes go to a list of their own and take no family number: with A, a failed B and C, A
// is family 0 and C is family 1.
QByteArray BenchmarkJson(const QJsonObject &Context, const QList<TBenchmarkOutcome> &Outcomes,
                         const TBenchmarkScale &Scale)
{
    QJsonArray Benchmarks, Failures;
    // the families are the candidates that ran, numbered without gaps as
    // Google Benchmark numbers the benchmarks it runs
    int Family = 0;
    // Zero stands for "no clock seen yet" in both.
    double Best = 0, Lowest = 0;
    for (const TBenchmarkOutcome &Outcome : Outcomes) {
        if (Outcome.Failed()) {
            Failures.append(Failure(Outcome));
            continue;
        }
        AppendCandidate(Benchmarks, Outcome, Family++, Scale);
        // Outcomes without a measured clock are kept out, as their zero would spoil the lowest
        // value.
        if (Outcome.ClockBestHz > 0) {
            Best = std::max(Best, Outcome.ClockBestHz);
            // Lowest starts at 0, which a plain minimum would never leave, so the first reading is
            // taken as it is. Readings of 3.1 and 3.0 GHz give 3.0.
            Lowest = Lowest > 0 ? std::min(Lowest, Outcome.ClockLowestHz) : Outcome.ClockLowestHz;
        }
    }
    // the core clock the run had, through the kernel's reference chain
    QJsonObject WithClock = Context;
    // The test also guards the division: a best of 3.3 GHz and a lowest of 3.0 give a share of
    // about 0.91. Without a reading the key is absent.
    if (Best > 0)
        WithClock.insert(QStringLiteral("tarvesk_clock"),
                         QJsonObject{{QStringLiteral("best_hz"), Best}, {QStringLiteral("lowest_hz"), Lowest},
                                     {QStringLiteral("lowest_share"), Lowest / Best}});
    return QJsonDocument(QJsonObject{{QStringLiteral("context"), WithClock},
                                     {QStringLiteral("benchmarks"), Benchmarks},
                                     {QStringLiteral("tarvesk_failures"), Failures}})
        .toJson(QJsonDocument::Indented);
}

// The root object is keyed by the candidate's name alone, so of two outcomes with the same name
// the later one stays. Failed outcomes leave no trace here, unlike in BenchmarkJson.
QByteArray BenchmarkBmf(const QList<TBenchmarkOutcome> &Outcomes, const TBenchmarkScale &Scale)
{
    QJsonObject Root;
    for (const TBenchmarkOutcome &Outcome : Outcomes) {
        if (Outcome.Failed())
            continue;
        // the figures as the report line gives them, in the kernel's own
        // rounding
        std::vector<double> Figures;
        // Every repetition is converted by itself, so that Metric can pick the least and the range
        // from figures that are already rounded.
        for (int64_t Count : Outcome.Ticks)
            Figures.push_back(RuntimeFigure(Count, Scale.Frequency));
        QJsonObject Measures{{QStringLiteral("runtime_figure"), Metric(Figures)}};
        if (Outcome.FloorTicks > 0)
            Measures.insert(QStringLiteral("floor_figure"),
                            Metric({double(RuntimeFigure(Outcome.FloorTicks, Scale.Frequency))}));
        const TRunStatistics Statistics =
            StatisticsOfRun(Outcome.Ticks, Outcome.FloorTicks, Scale.Frequency, Scale.CallsPerRepetition);
        // Metric needs at least one value, so the measure is left out when there is no time per
        // call.
        if (!Statistics.RepetitionNanosecondsPerCall.empty())
            Measures.insert(QStringLiteral("ns_per_call"), Metric(Statistics.RepetitionNanosecondsPerCall));
        Root.insert(Outcome.Name, Measures);
    }
    return QJsonDocument(Root).toJson(QJsonDocument::Indented);
}

// Passed and failed outcomes share one list in the order given. The failure and deep fields appear
// only where there is something to tell, so a reader must expect them to be absent.
QByteArray ValidationJson(const QJsonObject &Context, const QList<TValidationOutcome> &Outcomes)
{
    QJsonArray Validations;
    for (const TValidationOutcome &Outcome : Outcomes) {
        QJsonObject Validation{{QStringLiteral("name"), Outcome.Name},
                               {QStringLiteral("alignment"), Outcome.Alignment},
                               {QStringLiteral("passed"), Outcome.Passed},
                               {QStringLiteral("failed_check"), Outcome.FailedCheck},
                               {QStringLiteral("error"), Outcome.Error}};
        if (Outcome.Failure.Kind != TCheckFailureKind::None)
            Validation.insert(QStringLiteral("failure"), CheckFailureJson(Outcome.Failure));
        if (!Outcome.Deep.isEmpty())
            Validation.insert(QStringLiteral("deep"), Outcome.Deep);
        Validations.append(Validation);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("context"), Context},
                                     {QStringLiteral("validations"), Validations}})
        .toJson(QJsonDocument::Indented);
}

// Empty text means that the file could be written at this moment. It is no promise for later, as
// the folder or the disk may change before WriteJsonFile runs.
QString JsonFileError(const QString &FileName)
{
    if (QFileInfo(FileName).isDir())
        return QStringLiteral("it is a folder");
    // Opening the file as the run will write it tells every reason at once;
    // cancelling removes the temporary file and leaves FileName untouched.
    QSaveFile File(FileName);
    // With the fallback on, a folder that takes no temporary file would make open() write straight
    // into FileName and harm its contents; with it off, this is an error to report.
    File.setDirectWriteFallback(false);
    if (!File.open(QIODevice::WriteOnly))
        return File.errorString();
    File.cancelWriting();
    return QString();
}

// There is no result to check here: how a failed write is reported is up to SaveFileReplacing.
void WriteJsonFile(const QString &FileName, const QByteArray &Bytes)
{
    // the result files' replacement: flushed before the rename, links followed
    SaveFileReplacing(FileName, Bytes);
}
