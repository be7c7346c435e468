#include "RunRecord.h"

#include "KelvraneCPUID.h"
#include "Multithreading.h"
#include "NoisySetUp.h"
#include "ProcessorSet.h"
#include "ResultFormat.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// ISO 8601 in local time with its offset, "2026-12-22T10:15:00+01:00";
// Qt would write "Z" for a zero offset, which Google Benchmark never does.
QString LocalDateText(const QDateTime &Now)
{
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

// As Google Benchmark decides it: a frequency governor other than
// "performance" scales the clock.
bool CpuScalingEnabled(int Processor)
{
    const QString Governor = ReadLine(
        QStringLiteral("/sys/devices/system/cpu/cpu%1/cpufreq/scaling_governor").arg(Processor));
    return !Governor.isEmpty() && Governor != QLatin1String("performance");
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
        const qsizetype Colon = Line.indexOf(':');
        if (Colon > 0 && QString::fromLatin1(Line.left(Colon)).trimmed() == Key)
            return QString::fromLatin1(Line.mid(Colon + 1)).trimmed();
    }
    return QString();
}

// The running program file's digest, read once: the file cannot change
// under the running process (/proc/self/exe is the file it runs, even
// after a rename or a replacement on disk).
QString ProgramDigest()
{
    static const QString Digest = [] {
        QFile File(QStringLiteral("/proc/self/exe"));
        QCryptographicHash Hash(QCryptographicHash::Sha256);
        if (!File.open(QIODevice::ReadOnly) || !Hash.addData(&File))
            return QString();
        return QString::fromLatin1(Hash.result().toHex().left(16));
    }();
    return Digest;
}

} // namespace

QString TRunContext::VersionText() const
{
    return QStringLiteral("%1.%2.%3").arg(Version.Major).arg(Version.Minor).arg(Version.Release);
}

QString TRunContext::FullVersionText() const
{
    return VersionText() + QStringLiteral(".%1").arg(Version.Build);
}

QString TRunContext::ProcessorText() const
{
    return QString::fromStdString(Processor.Text(DecimalPoint.toStdString()));
}

QString TRunContext::ProcessorTextC() const
{
    return QString::fromStdString(Processor.Text("."));
}

TRunContext MakeRunContext(const QString &MachineName)
{
    TRunContext Context;
    const QLocale Locale = QLocale::system();
    Context.Time = QDateTime::currentDateTime();
    Context.DateText = Locale.toString(Context.Time.date(), QLocale::ShortFormat);
    Context.TimeText = Locale.toString(Context.Time.time(), QLocale::LongFormat);
    Context.ProgramFileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // /proc/self/exe opens the running file itself, even after it was
    // renamed or replaced on disk
    Context.Version = ReadFileVersion("/proc/self/exe");
    Context.ProgramDigest = ProgramDigest();
    Context.CompilerSettings = QString::fromStdString(CompilerSettings());
    Context.Os = QString::fromStdString(DescribeWindowsVersion());
    Context.Processor = ReadProcessorDescription();
    // the clock's decimal separator from the same locale as the report's numbers
    Context.DecimalPoint = Locale.decimalPoint();
    Context.InstructionSet = QString::fromStdString(DescribeInstructionSet());
    Context.ProcessorTag = MakeProcessorTag();
    Context.MachineName = MachineName.isEmpty() ? QSysInfo::machineHostName() : MachineName;
    Context.MachineNamed = !MachineName.isEmpty();
    Context.Machine = ReadMachineFacts();
    Context.Fingerprint = MachineFingerprint(Context.Machine);
    Context.Hypervisor = HypervisorPresent();
    Context.JccErratumFamily = IsJccErratumFamily(ProcessorIdentity);
    Context.MachineFields = MachineContext(Context.Processor.ClockHz, Context.Time);
    return Context;
}

QJsonObject MachineContext(double ClockHz, const QDateTime &Time)
{
    const std::vector<int> Processors = AllowedProcessors();
    const int First = Processors.empty() ? 0 : Processors.front();
    QJsonArray Load;
    double Averages[3] = {0, 0, 0};
    if (getloadavg(Averages, 3) == 3) {
        for (double Average : Averages)
            Load.append(Average);
    }
    return QJsonObject{{QStringLiteral("date"), LocalDateText(Time)},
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

QJsonArray ProcessorCaches(const QString &CacheFolder)
{
    QJsonArray Result;
    const QDir Folder(CacheFolder);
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

TMachineFacts ReadMachineFacts(const QString &ProcFolder)
{
    TMachineFacts Facts;
    if (ProcessorProbes.HasCpuidInstruction()) {
        const TCpuidResult Leaf0 = QueryCpuid(0);
        Facts.Vendor = QString::fromStdString(VendorTextOf(Leaf0));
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
    Facts.Smt = QString::fromStdString(SimultaneousMultithreading());
    return Facts;
}

QString MachineFingerprint(const TMachineFacts &Facts)
{
    // one fact a line, named, so that no two sets of facts run together
    // into the same text
    const QString Text = QStringLiteral("vendor=%1\nsignature=%2\nmodel_name=%3\nmicrocode=%4\n"
                                        "memory_kib=%5\nkernel=%6\n")
                             .arg(Facts.Vendor, Facts.Signature, Facts.ModelName, Facts.Microcode,
                                  QString::number(Facts.MemoryKiB), Facts.Kernel);
    return QString::fromLatin1(
        QCryptographicHash::hash(Text.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

