/*
 * Builds the names of the result files and the header lines of their blocks, and takes such names,
 * headers and candidate lines apart again. Writer and reader are tied by fixed texts: the name
 * formats by the two name patterns, the header formats by the markers of the header readers, so
 * both sides of a pair must change together. The readers answer a line they do not recognise with
 * an empty value or a refusal and leave the reaction to the caller. Candidate lines in bytes and
 * in UTF-16 text pass through one template, which keeps their grammar the same.
 */
#include "ResultFormat.h"

#include "KelvraneCPUID.h"
#include "SystemInfoUnit.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>

#include <initializer_list>

QString MakeProcessorTag()
{
    const QString TargetName = QString::fromLatin1(TuningTargetNames[TuningTarget]);
    // targets above the generic ones name one processor generation
    if (TuningTarget > LastGenericTarget)
        return TargetName;
    // The casts hand each %d the int it reads; a variadic call would pass a wider type on
    // unchanged.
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
    // The order must follow the fields of TResultFileNames, since they are filled by position:
    // Validation, Benchmark, Results, BenchmarkFloor.
    return {Name("%s_%s_Validation_%s.txt"), Name("%s_%s_Benchmark_%s.txt"), Name("%s_%s_Results_%s.txt"),
            Name("%s_%s_Benchmark_%s_Floor.txt")};
}

QString ProcessorTagOfFileName(const QString &FileName)
{
    // The benchmark tag is matched lazily so that a final _Floor falls to the optional group:
    // Tarvesk_1.3.1_Benchmark_X_F6_M5_Floor.txt gives X_F6_M5. The version must hold no
    // underscore, while the tag may. A Results name does not match.
    static const QRegularExpression Pattern(
        QStringLiteral("^Tarvesk_[^_]+_(?:Validation_(.+)|Benchmark_(.+?)(?:_Floor)?)\\.txt$"));
    const QRegularExpressionMatch Match = Pattern.match(QFileInfo(FileName).fileName());
    if (!Match.hasMatch())
        return QString();
    // Only one alternative takes part in a match, and its group holds at least one character, so
    // an empty first group means a benchmark name.
    return Match.captured(1).isEmpty() ? Match.captured(2) : Match.captured(1);
}

bool IsFloorResultFile(const QString &FileName)
{
    // A tag is required before the mark: Tarvesk_1.3.1_Benchmark_Floor.txt is an ordinary file
    // whose tag is Floor, which agrees with ProcessorTagOfFileName.
    static const QRegularExpression Pattern(QStringLiteral("^Tarvesk_[^_]+_Benchmark_.+_Floor\\.txt$"));
    return Pattern.match(QFileInfo(FileName).fileName()).hasMatch();
}

// Date and time share the brackets with a blank between them, so ReadRunHeader returns them as one
// text.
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
            // Once the arguments are used up, a further %s is copied as it stands; surplus
            // arguments are dropped.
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

namespace {

// The last occurrence of Part in Line that ends at or before End, or -1.
qsizetype LastEndingBy(QStringView Line, QLatin1StringView Part, qsizetype End)
{
    // From is the last start at which Part still ends by End. A negative start must not reach
    // lastIndexOf, which would count it from the end of the line.
    const qsizetype From = End - Part.size();
    return From < 0 ? -1 : Line.lastIndexOf(Part, From);
}

} // namespace

std::optional<TRunHeader> ReadRunHeader(QStringView Line)
{
    // Each (.*) as long as the rest allows: the last settings marker before
    // the closing quote, the last version marker before it, the last
    // "Running" marker before that.
    static constexpr QLatin1StringView Running("] Running \"");
    static constexpr QLatin1StringView ValidationVersion("\" validation version ");
    static constexpr QLatin1StringView BenchmarkVersion("\" benchmark version ");
    static constexpr QLatin1StringView Settings(" with compiler settings: \"");
    if (!Line.startsWith(u'[') || !Line.endsWith(QLatin1StringView("\".")) || Line.contains(u'\n'))
        return std::nullopt;
    // Index of the closing quote, which is followed only by the full stop.
    const qsizetype End = Line.size() - 2;
    const qsizetype SettingsAt = LastEndingBy(Line, Settings, End);
    if (SettingsAt < 0)
        return std::nullopt;
    const qsizetype ValidationAt = LastEndingBy(Line, ValidationVersion, SettingsAt);
    const qsizetype BenchmarkAt = LastEndingBy(Line, BenchmarkVersion, SettingsAt);
    // The marker further right wins, so a program name that contains the other marker does not
    // change the kind. Both are -1 when neither is found.
    const bool Validation = ValidationAt > BenchmarkAt;
    const qsizetype VersionAt = std::max(ValidationAt, BenchmarkAt);
    if (VersionAt < 0)
        return std::nullopt;
    const qsizetype RunningAt = LastEndingBy(Line, Running, VersionAt);
    // Keeps the length of the date slice from going below zero; an empty date passes.
    if (RunningAt < 1)
        return std::nullopt;
    const qsizetype VersionEnd = VersionAt + (Validation ? ValidationVersion : BenchmarkVersion).size();
    const qsizetype SettingsEnd = SettingsAt + Settings.size();
    // Each marker was searched so that it ends where the next begins or earlier, so no slice
    // length below is negative, and empty parts are allowed.
    TRunHeader Header;
    Header.Date = Line.sliced(1, RunningAt - 1).toString();
    Header.ProgramFileName = Line.sliced(RunningAt + Running.size(), VersionAt - RunningAt - Running.size()).toString();
    Header.Validation = Validation;
    Header.Version = Line.sliced(VersionEnd, SettingsAt - VersionEnd).toString();
    Header.Settings = Line.sliced(SettingsEnd, End - SettingsEnd).toString();
    return Header;
}

std::optional<TMachineHeader> ReadMachineHeader(QStringView Line)
{
    static constexpr QLatin1StringView Start("OS: \"");
    static constexpr QLatin1StringView Cpu("\". CPU :\"");
    if (!Line.startsWith(Start) || !Line.endsWith(QLatin1StringView("\".")) || Line.contains(u'\n'))
        return std::nullopt;
    const qsizetype End = Line.size() - 2;
    // The instruction-set text holds no "/": its " / " is the last "/".
    const qsizetype Slash = End > 0 ? Line.lastIndexOf(u'/', End - 1) : -1;
    // The slash needs a blank on both sides, before the closing quote. "A / B / SSE2" is split at
    // its second slash into "A / B" and "SSE2".
    if (Slash < 1 || Slash + 1 >= End || Line[Slash - 1] != u' ' || Line[Slash + 1] != u' ')
        return std::nullopt;
    const qsizetype CpuAt = LastEndingBy(Line, Cpu, Slash - 1);
    // Also covers -1. A marker found further left would overlap the opening text; at exactly
    // Start.size() the OS text is empty.
    if (CpuAt < Start.size())
        return std::nullopt;
    const qsizetype CpuEnd = CpuAt + Cpu.size();
    return TMachineHeader{Line.sliced(Start.size(), CpuAt - Start.size()).toString(),
        Line.sliced(CpuEnd, Slash - 1 - CpuEnd).toString(), Line.sliced(Slash + 2, End - Slash - 2).toString()};
}

namespace {

template <typename TChar>
bool Equals(const TChar *Text, qsizetype Size, const char *Literal)
{
    const qsizetype Length = qsizetype(std::strlen(Literal));
    if (Size != Length)
        return false;
    for (qsizetype I = 0; I < Size; ++I)
        if (Text[I] != TChar(Literal[I]))
            return false;
    return true;
}

// Parts is filled before the result is fully checked, so its content counts only when the answer
// is Entry.
template <typename TChar>
TEntryReading SplitEntry(const TChar *Text, qsizetype Size, TEntryParts &Parts)
{
    // Without a TAB, Name stops at Size and the length test refuses the line before anything past
    // its end is read.
    qsizetype Name = 0;
    while (Name < Size && Text[Name] != TChar('\t'))
        ++Name;
    // name, TAB, digit, TAB, and at least one unit of result
    if (Name == 0 || Name + 4 > Size || Text[Name + 2] != TChar('\t'))
        return TEntryReading::NotAnEntry;
    const auto Digit = Text[Name + 1];
    if (!((Digit >= TChar('0') && Digit <= TChar('9')) || (Digit >= TChar('A') && Digit <= TChar('F'))))
        return TEntryReading::NotAnEntry;
    // In "Foo TAB 4 TAB 123" Name is 3, the digit stands at 4 and the result starts at 6 with
    // Length 9 - 6 = 3.
    const TChar *Result = Text + Name + 3;
    const qsizetype Length = Size - Name - 3;
    Parts.NameLength = Name;
    Parts.Alignment = char(Digit);
    Parts.Figure = 0;
    if (Equals(Result, Length, "Passed")) {
        Parts.Outcome = TResultEntry::Passed;
    } else if (Equals(Result, Length, "Failed")) {
        Parts.Outcome = TResultEntry::Failed;
    } else if (Equals(Result, Length, "Failed\t9999")) {
        Parts.Outcome = TResultEntry::FailedRun;
    } else {
        qint64 Figure = 0;
        // The loop runs to the end even when the figure is already too large, so that a later
        // non-digit still makes the line NotAnEntry rather than FigureOutOfRange. The cap of
        // 2147483648 keeps the multiplication by ten far inside 64 bits.
        for (qsizetype I = 0; I < Length; ++I) {
            if (Result[I] < TChar('0') || Result[I] > TChar('9'))
                return TEntryReading::NotAnEntry;
            // leading zeros add nothing; any other digit past the limit
            // makes the figure too large, whatever follows
            Figure = std::min(Figure * 10 + (Result[I] - TChar('0')), LargestFigure + 1);
        }
        if (Figure > LargestFigure)
            return TEntryReading::FigureOutOfRange;
        Parts.Outcome = TResultEntry::Figure;
        Parts.Figure = qint32(Figure);
    }
    return TEntryReading::Entry;
}

} // namespace

// NameLength counts bytes here but UTF-16 units in the text form, so it fits only the line it was
// read from.
TEntryReading SplitResultEntry(QByteArrayView Line, TEntryParts &Parts)
{
    return SplitEntry(Line.data(), Line.size(), Parts);
}

TEntryReading SplitResultEntry(QStringView Line, TEntryParts &Parts)
{
    return SplitEntry(Line.utf16(), Line.size(), Parts);
}

bool ReadResultEntry(const QString &Line, TResultEntry &Entry)
{
    // A refused line leaves Entry untouched. An accepted one sets four fields only; Placement,
    // CodeSha256 and Error keep what they held.
    TEntryParts Parts;
    if (SplitResultEntry(QStringView(Line), Parts) != TEntryReading::Entry)
        return false;
    Entry.Name = Line.left(Parts.NameLength);
    Entry.Alignment = QString(QLatin1Char(Parts.Alignment));
    Entry.Outcome = Parts.Outcome;
    Entry.Value = Parts.Figure;
    return true;
}
