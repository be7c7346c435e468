#include "ResultFormat.h"

#include "KelvraneCPUID.h"
#include "SystemInfoUnit.h"

#include <QFileInfo>

#include <initializer_list>

QString MakeProcessorTag()
{
    const QString TargetName = QString::fromLatin1(TuningTargetNames[TuningTarget]);
    // targets above the generic ones name one processor generation
    if (TuningTarget > LastGenericTarget)
        return TargetName;
    return QString::asprintf("%s_%s_F%d_M%d", qPrintable(TargetName),
                             ProcessorVendorNames[ProcessorIdentity.Vendor],
                             int(ProcessorIdentity.Family), int(ProcessorIdentity.Model));
}

TResultFileNames MakeResultFileNames(const QString &ProcessorTag)
{
    const QString Version = QString::fromStdString(ProgramVersion());
    auto Name = [&](const char *Format) {
        return QString::asprintf(Format, "Tarvesk", qPrintable(Version), qPrintable(ProcessorTag));
    };
    return {Name("%s_%s_Validation_%s.txt"), Name("%s_%s_Benchmark_%s.txt"), Name("%s_%s_Results_%s.txt"),
            Name("%s_%s_Benchmark_%s_Floor.txt")};
}

QString ProcessorTagOfFileName(const QString &FileName)
{
    static const QRegularExpression Pattern(
        QStringLiteral("^Tarvesk_[^_]+_(?:Validation_(.+)|Benchmark_(.+?)(?:_Floor)?)\\.txt$"));
    const QRegularExpressionMatch Match = Pattern.match(QFileInfo(FileName).fileName());
    if (!Match.hasMatch())
        return QString();
    return Match.captured(1).isEmpty() ? Match.captured(2) : Match.captured(1);
}

bool IsFloorResultFile(const QString &FileName)
{
    static const QRegularExpression Pattern(QStringLiteral("^Tarvesk_[^_]+_Benchmark_.+_Floor\\.txt$"));
    return Pattern.match(QFileInfo(FileName).fileName()).hasMatch();
}

const char ValidationHeaderFormat[] =
    "[%s %s] Running \"%s\" validation version %s with compiler settings: \"%s\".";
const char BenchmarkHeaderFormat[] =
    "[%s %s] Running \"%s\" benchmark version %s with compiler settings: \"%s\".";
const char MachineHeaderFormat[] = "OS: \"%s\". CPU :\"%s / %s\".";

namespace {

// One pass over the format, so that an argument's own "%s" stays as it is.
QString FillFormat(const QString &Format, std::initializer_list<QString> Arguments)
{
    QString Result;
    auto Next = Arguments.begin();
    for (qsizetype I = 0; I < Format.size(); ++I) {
        if (Format[I] == u'%' && I + 1 < Format.size()) {
            if (Format[I + 1] == u's' && Next != Arguments.end()) {
                Result += *Next++;
                ++I;
                continue;
            }
            if (Format[I + 1] == u'%') {
                Result += u'%';
                ++I;
                continue;
            }
        }
        Result += Format[I];
    }
    return Result;
}

} // namespace

QString ResultHeaderLine1(const QString &Format, const QString &Date, const QString &Time,
    const QString &ProgramFileName, const QString &Version, const QString &Settings)
{
    return FillFormat(Format, {Date, Time, ProgramFileName, Version, Settings});
}

QString ResultHeaderLine2(const QString &Os, const QString &Cpu, const QString &InstructionSet)
{
    return FillFormat(QLatin1String(MachineHeaderFormat), {Os, Cpu, InstructionSet});
}

const QRegularExpression &RunHeaderPattern()
{
    static const QRegularExpression Pattern(QStringLiteral(
        "^\\[(.*)\\] Running \"(.*)\" (validation|benchmark) version (.*) with compiler "
        "settings: \"(.*)\"\\.$"));
    return Pattern;
}

const QRegularExpression &MachineHeaderPattern()
{
    static const QRegularExpression Pattern(
        QStringLiteral("^OS: \"(.*)\"\\. CPU :\"(.*) / ([^/]*)\"\\.$"));
    return Pattern;
}

bool ReadResultEntry(const QString &Line, TResultEntry &Entry)
{
    static const QRegularExpression Pattern(
        QStringLiteral("^([^\\t]+)\\t([0-9A-F])\\t(Passed|Failed|Failed\\t9999|[0-9]+)$"));
    const QRegularExpressionMatch Match = Pattern.match(Line);
    if (!Match.hasMatch())
        return false;
    Entry.Name = Match.captured(1);
    Entry.Alignment = Match.captured(2);
    const QString Result = Match.captured(3);
    Entry.Value = 0;
    if (Result == QLatin1String("Passed"))
        Entry.Outcome = TResultEntry::Passed;
    else if (Result == QLatin1String("Failed"))
        Entry.Outcome = TResultEntry::Failed;
    else if (Result.startsWith(QLatin1String("Failed")))
        Entry.Outcome = TResultEntry::FailedRun;
    else {
        Entry.Outcome = TResultEntry::Figure;
        Entry.Value = Result.toDouble();
    }
    return true;
}
