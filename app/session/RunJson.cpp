#include "RunJson.h"

#include "ResultFile.h"
#include "RunStatistics.h"

#include "Error.h"
#include "ProcessorSet.h"

#include <QCoreApplication>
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
    const QDateTime Now = QDateTime::currentDateTime();
    const int Offset = Now.offsetFromUtc();
    const int Minutes = std::abs(Offset) / 60;
    return Now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
        + QString::asprintf("%c%02d:%02d", Offset < 0 ? '-' : '+', Minutes / 60, Minutes % 60);
}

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
    static const QString Units = QStringLiteral("KMG");
    qint64 Scale = 1;
    QString Digits = Text;
    if (!Digits.isEmpty() && Units.contains(Digits.back())) {
        Scale = qint64(1) << (10 * (Units.indexOf(Digits.back()) + 1));
        Digits.chop(1);
    }
    return Digits.toLongLong() * Scale;
}

// "0-3,8" -> 5
int CpuListCount(const QString &List)
{
    int Count = 0;
    for (const QString &Range : List.split(u',', Qt::SkipEmptyParts)) {
        const QStringList Ends = Range.split(u'-');
        Count += Ends.size() == 2 ? Ends[1].toInt() - Ends[0].toInt() + 1 : 1;
    }
    return Count;
}

QJsonArray Caches(int Processor)
{
    QJsonArray Result;
    const QDir Folder(QStringLiteral("/sys/devices/system/cpu/cpu%1/cache").arg(Processor));
    for (const QString &Index : Folder.entryList({QStringLiteral("index*")}, QDir::Dirs, QDir::Name)) {
        const QString Base = Folder.filePath(Index) + u'/';
        const QString Type = ReadLine(Base + QStringLiteral("type"));
        const qint64 Size = CacheSize(ReadLine(Base + QStringLiteral("size")));
        if (Type.isEmpty() || Size <= 0)
            continue;
        Result.append(QJsonObject{{QStringLiteral("type"), Type},
                                  {QStringLiteral("level"), ReadLine(Base + QStringLiteral("level")).toInt()},
                                  {QStringLiteral("size"), Size},
                                  {QStringLiteral("num_sharing"),
                                   std::max(1, CpuListCount(ReadLine(Base + QStringLiteral("shared_cpu_list"))))}});
    }
    return Result;
}

// As Google Benchmark decides it: a frequency governor other than
// "performance" scales the clock.
bool CpuScalingEnabled(int Processor)
{
    const QString Governor = ReadLine(
        QStringLiteral("/sys/devices/system/cpu/cpu%1/cpufreq/scaling_governor").arg(Processor));
    return !Governor.isEmpty() && Governor != QLatin1String("performance");
}

QJsonObject Entry(const TBenchmarkOutcome &Outcome, int Family)
{
    return QJsonObject{{QStringLiteral("name"), Outcome.Name},
                       {QStringLiteral("family_index"), Family},
                       {QStringLiteral("per_family_instance_index"), 0},
                       {QStringLiteral("run_name"), Outcome.Name},
                       {QStringLiteral("repetitions"), int(Outcome.Ticks.empty() ? 5 : Outcome.Ticks.size())},
                       {QStringLiteral("threads"), 1},
                       {QStringLiteral("time_unit"), QStringLiteral("ms")},
                       {QStringLiteral("tarvesk_alignment"), Outcome.Alignment}};
}

void SetTime(QJsonObject &Object, double Value)
{
    Object.insert(QStringLiteral("real_time"), Value);
    Object.insert(QStringLiteral("cpu_time"), Value);
}

void AppendCandidate(QJsonArray &Benchmarks, const TBenchmarkOutcome &Outcome, int Family, int64_t Frequency)
{
    if (!Outcome.Error.isEmpty() || Outcome.Ticks.empty()) {
        // Google Benchmark's skipped run; it still carries the time fields,
        // zero, which compare.py needs to read any entry of a name.
        QJsonObject Failed = Entry(Outcome, Family);
        Failed.insert(QStringLiteral("run_type"), QStringLiteral("iteration"));
        Failed.insert(QStringLiteral("repetition_index"), 0);
        Failed.insert(QStringLiteral("iterations"), 0);
        Failed.insert(QStringLiteral("error_occurred"), true);
        Failed.insert(QStringLiteral("error_message"),
                      Outcome.Error.isEmpty() ? QStringLiteral("Failed") : Outcome.Error);
        SetTime(Failed, 0.0);
        Benchmarks.append(Failed);
        return;
    }
    const TRunStatistics Statistics = StatisticsOfRun(Outcome.Ticks, Outcome.FloorTicks, Frequency, 0);
    for (size_t Repetition = 0; Repetition < Statistics.RepetitionMilliseconds.size(); ++Repetition) {
        QJsonObject Iteration = Entry(Outcome, Family);
        Iteration.insert(QStringLiteral("run_type"), QStringLiteral("iteration"));
        Iteration.insert(QStringLiteral("repetition_index"), int(Repetition));
        Iteration.insert(QStringLiteral("iterations"), 1);
        SetTime(Iteration, Statistics.RepetitionMilliseconds[Repetition]);
        Benchmarks.append(Iteration);
    }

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
        Object.insert(QStringLiteral("name"), Outcome.Name + u'_' + QLatin1String(Aggregate.Name));
        Object.insert(QStringLiteral("run_type"), QStringLiteral("aggregate"));
        Object.insert(QStringLiteral("aggregate_name"), QLatin1String(Aggregate.Name));
        Object.insert(QStringLiteral("aggregate_unit"), QLatin1String(Aggregate.Unit));
        Object.insert(QStringLiteral("iterations"), int(Statistics.RepetitionMilliseconds.size()));
        SetTime(Object, Aggregate.Value);
        Benchmarks.append(Object);
    }
}

QByteArray Document(const QJsonObject &Context, const QString &ListName, const QJsonArray &List)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("context"), Context}, {ListName, List}})
        .toJson(QJsonDocument::Indented);
}

} // namespace

QJsonObject MachineContext(double ClockHz)
{
    const std::vector<int> Processors = AllowedProcessors();
    const int First = Processors.empty() ? 0 : Processors.front();
    QJsonArray Load;
    double Averages[3] = {0, 0, 0};
    if (getloadavg(Averages, 3) == 3) {
        for (double Average : Averages)
            Load.append(Average);
    }
    QJsonObject Context{{QStringLiteral("date"), LocalDateText()},
                        {QStringLiteral("host_name"), QSysInfo::machineHostName()},
                        {QStringLiteral("executable"), QCoreApplication::applicationFilePath()},
                        {QStringLiteral("num_cpus"), int(Processors.size())},
                        {QStringLiteral("mhz_per_cpu"), int(std::lround(ClockHz / 1e6))},
                        {QStringLiteral("cpu_scaling_enabled"), CpuScalingEnabled(First)},
                        {QStringLiteral("load_avg"), Load},
#ifdef NDEBUG
                        {QStringLiteral("library_build_type"), QStringLiteral("release")}};
#else
                        {QStringLiteral("library_build_type"), QStringLiteral("debug")}};
#endif
    const QJsonArray Known = Caches(First);
    if (!Known.isEmpty())
        Context.insert(QStringLiteral("caches"), Known);
    return Context;
}

QByteArray BenchmarkJson(const QJsonObject &Context, const QList<TBenchmarkOutcome> &Outcomes,
                         int64_t Frequency)
{
    QJsonArray Benchmarks;
    for (qsizetype Family = 0; Family < Outcomes.size(); ++Family)
        AppendCandidate(Benchmarks, Outcomes[Family], int(Family), Frequency);
    return Document(Context, QStringLiteral("benchmarks"), Benchmarks);
}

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
        Validations.append(Validation);
    }
    return Document(Context, QStringLiteral("validations"), Validations);
}

QString JsonFileError(const QString &FileName)
{
    if (QFileInfo(FileName).isDir())
        return QStringLiteral("it is a folder");
    // Opening the file as the run will write it tells every reason at once;
    // cancelling removes the temporary file and leaves FileName untouched.
    QSaveFile File(FileName);
    File.setDirectWriteFallback(false);
    if (!File.open(QIODevice::WriteOnly))
        return File.errorString();
    File.cancelWriting();
    return QString();
}

void WriteJsonFile(const QString &FileName, const QByteArray &Bytes)
{
    // the result files' replacement: flushed before the rename, links followed
    SaveFileReplacing(FileName, Bytes);
}
