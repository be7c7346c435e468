#include "ReportLines.h"

#include "Error.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

const QString FailedRunResult = QStringLiteral("Failed\t9999");

QString MakeLine(const QString &Name, QChar Digit, const QString &Result)
{
    return Name + QLatin1Char('\t') + Digit + QLatin1Char('\t') + Result;
}

int PosOfChar(QChar Character, const QString &Text)
{
    return int(Text.indexOf(Character)) + 1;
}

namespace {

QStringView SuffixOf(QStringView Name)
{
    const qsizetype Underscore = Name.lastIndexOf(u'_');
    const QStringView Suffix = Underscore < 0 ? QStringView() : Name.mid(Underscore + 1);
    if (Suffix.isEmpty() || Suffix.size() > 2)
        return {};
    for (const QChar Letter : Suffix) {
        if (Letter < u'a' || Letter > u'z')
            return {};
    }
    return Suffix;
}

QStringView StemOf(QStringView Name)
{
    const QStringView Suffix = SuffixOf(Name);
    return Suffix.isEmpty() ? Name : Name.left(Name.size() - Suffix.size() - 1);
}

} // namespace

TReportLineParts ParseReportLine(QStringView Line)
{
    // A line without TAB has an empty name, as every reader that copies
    // "up to the TAB" would see it.
    const qsizetype FirstTab = Line.indexOf(QLatin1Char('\t'));
    return NameParts(FirstTab < 0 ? QStringView() : Line.left(FirstTab),
                     Line.mid(Line.lastIndexOf(QLatin1Char('\t')) + 1));
}

TReportLineParts NameParts(QStringView Name, QStringView Result)
{
    TReportLineParts Parts;
    Parts.Name = Name;
    Parts.Result = Result;
    Parts.Short = Result.left(5);
    Parts.Stem = StemOf(Name);
    Parts.Copy = SuffixOf(Name);
    return Parts;
}

QString LineName(const QString &Line)
{
    return ParseReportLine(Line).Name.toString();
}

QString LineResultText(const QString &Line)
{
    return ParseReportLine(Line).Result.toString();
}

QString ShortResultText(const QString &Line)
{
    return ParseReportLine(Line).Short.toString();
}

QString NameStem(const QString &Name)
{
    return StemOf(Name).toString();
}

QString CopySuffixOf(const QString &Name)
{
    return SuffixOf(Name).toString();
}

int CopyIndexOf(QStringView Suffix)
{
    if (Suffix.isEmpty())
        return -1;
    int Index = 0;
    for (const QChar Letter : Suffix)
        Index = Index * 26 + (Letter.unicode() - u'a' + 1);
    return Index - 1;
}

// ---------------------------------------------------------------------------

TNumberReader::TNumberReader(const QLocale &Locale)
    : Locale(Locale)
{
    // The locale's own parser takes "1,234" as one thousand two hundred and
    // thirty-four; a result text is a plain number, so a separator in it
    // makes it no number at all.
    this->Locale.setNumberOptions(Locale.numberOptions() | QLocale::RejectGroupSeparator);
}

bool TNumberReader::TryRead(QStringView Text, double &Value) const
{
    // Runtime figures are plain digits, and every locale reads ASCII digits
    // as themselves; reading them here saves the locale parser's cost on
    // reports of thousands of lines.  Fifteen digits stay exact in a double.
    if (!Text.isEmpty() && Text.size() <= 15) {
        int64_t Integer = 0;
        bool Digits = true;
        for (QChar Character : Text) {
            const char16_t Code = Character.unicode();
            if (Code < u'0' || Code > u'9') {
                Digits = false;
                break;
            }
            Integer = Integer * 10 + (Code - u'0');
        }
        if (Digits) {
            Value = double(Integer);
            return true;
        }
    }
    bool Ok = false;
    const double Read = Locale.toDouble(Text, &Ok);
    // "inf" and "nan" are words to the locale parser, not figures; a value
    // beyond the double range is out of range, not infinite.
    if (!Ok || !std::isfinite(Read)) {
        Value = 0;
        return false;
    }
    Value = Read;
    return true;
}

double TNumberReader::Read(const QString &Text) const
{
    double Value;
    if (!TryRead(Text, Value))
        throw TarveskError(InvalidFloatMessage(Text).toStdString());
    return Value;
}

QString InvalidFloatMessage(const QString &Text)
{
    return QLatin1Char('\'') + Text + QLatin1String("' is not a valid floating point value");
}

// ---------------------------------------------------------------------------

void ReportOperations::SortReport(QStringList &Lines, const QLocale &Locale)
{
    const int Count = int(Lines.size());
    if (Count < 2)
        return;

    // The bubble sort's first pass reads the lines in their order (line i,
    // then line i + 1, carrying the largest value so far down), so the
    // first text that does not convert stops it in that pass, after the
    // pass has run over the lines above it, and before any later pass.
    // Each line is therefore converted once, here.
    const TNumberReader Reader(Locale);
    std::vector<double> Values(Count);
    for (int Index = 0; Index < Count; ++Index) {
        if (Reader.TryRead(ParseReportLine(Lines[Index]).Result, Values[Index]))
            continue;
        for (int Pair = 0; Pair + 1 < Index; ++Pair) {
            if (Values[Pair + 1] < Values[Pair]) {
                std::swap(Values[Pair], Values[Pair + 1]);
                Lines.swapItemsAt(Pair, Pair + 1);
            }
        }
        throw TarveskError(InvalidFloatMessage(LineResultText(Lines[Index])).toStdString());
    }

    // Without a failing text the passes end in the one ascending order that
    // keeps equal values in their order: that of a stable sort.  The values
    // are finite, so "less" is a strict weak order.
    if (std::is_sorted(Values.begin(), Values.end()))
        return;
    std::vector<int> Order(Count);
    std::iota(Order.begin(), Order.end(), 0);
    std::stable_sort(Order.begin(), Order.end(),
        [&Values](int Left, int Right) { return Values[Left] < Values[Right]; });
    QStringList Sorted;
    Sorted.reserve(Count);
    for (int Index : Order)
        Sorted.append(Lines[Index]);
    Lines.swap(Sorted);
}

void ReportOperations::CleanReport(QStringList &Lines)
{
    QSet<QString> Seen;
    Seen.reserve(Lines.size());
    QStringList Kept;
    Kept.reserve(Lines.size());
    for (const QString &Line : Lines) {
        const QString Name = ParseReportLine(Line).Name.toString();
        if (Seen.contains(Name))
            continue;
        Seen.insert(Name);
        Kept.append(Line);
    }
    if (Kept.size() != Lines.size())
        Lines.swap(Kept);
}
