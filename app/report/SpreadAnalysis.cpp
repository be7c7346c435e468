#include "SpreadAnalysis.h"

#include "Error.h"
#include "ReportLines.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The program's floating-point convention traps invalid operations, zero
// divides and overflows.  SSE2 arithmetic does not trap, so each case is
// tested for before the operation that would raise it.
inline double Spread(double Upper, double Lower)
{
    if (Upper == 0 && Lower == 0)
        throw TarveskError("Invalid floating point operation");
    const double Difference = std::fabs(Upper - Lower);
    const double Mean = (Upper + Lower) / 2;
    if (!std::isfinite(Difference) || !std::isfinite(Mean))
        throw TarveskError("Floating point overflow");
    if (Mean == 0)
        throw TarveskError("Floating point division by zero");
    const double Result = 100 * Difference / Mean;
    if (!std::isfinite(Result))
        throw TarveskError("Floating point overflow");
    return Result;
}

// One result as both analyses read it, with its value converted once.  The
// views point into the caller's lines or samples.
struct TSpreadLine {
    TReportLineParts Parts;
    double Value;
};

std::vector<TSpreadLine> ReadLines(const QStringList &Lines, const QLocale &Locale)
{
    const TNumberReader Reader(Locale);
    std::vector<TSpreadLine> Read;
    Read.reserve(Lines.size());
    for (const QString &Line : Lines) {
        TSpreadLine Spread{ParseReportLine(Line), 0};
        Reader.TryRead(Spread.Parts.Short, Spread.Value);  // 0 when it does not convert
        Read.push_back(Spread);
    }
    return Read;
}

std::vector<TSpreadLine> ReadSamples(const QList<TSpreadSample> &Samples)
{
    std::vector<TSpreadLine> Read;
    Read.reserve(Samples.size());
    for (const TSpreadSample &Sample : Samples)
        Read.push_back({NameParts(Sample.Name, Sample.Text), Sample.Value});
    return Read;
}

// Lines with equal keys, in report order.  A pair (i, j) of the analyses
// only ever joins two lines of one group, so the visit in report order
// "i, then every later j" becomes "i, then every later line of its group":
// the same pairs in the same order, without the unrelated ones.
struct TGroups {
    std::vector<std::vector<int>> Members;
    std::vector<int> Group;     // per line; -1 for a line in no group
    std::vector<int> Position;  // per line: its index within its group
    // Per line, over the later lines of its group: the smallest and largest
    // value, and whether all of them lie in the plain range below.
    std::vector<double> LaterLow, LaterHigh;
    std::vector<char> LaterPlain;
};

// Values whose spreads can neither fail nor leave the double range.
// Benchmark figures are always plain.
bool IsPlain(double Value)
{
    return Value >= 1e-300 && Value <= 1e300;
}

// Key(Line, GroupKey) answers whether the line takes part, and its key.
template <typename TKey>
TGroups GroupLines(const std::vector<TSpreadLine> &Lines, TKey Key)
{
    const size_t Count = Lines.size();
    TGroups Groups;
    Groups.Group.assign(Count, -1);
    Groups.Position.assign(Count, -1);
    QHash<QStringView, int> Ids;
    Ids.reserve(qsizetype(Count));
    for (int Index = 0; Index < int(Count); ++Index) {
        QStringView GroupKey;
        if (!Key(Lines[Index].Parts, GroupKey))
            continue;
        auto Found = Ids.constFind(GroupKey);
        if (Found == Ids.constEnd()) {
            Found = Ids.insert(GroupKey, int(Groups.Members.size()));
            Groups.Members.emplace_back();
        }
        std::vector<int> &Members = Groups.Members[*Found];
        Groups.Group[Index] = *Found;
        Groups.Position[Index] = int(Members.size());
        Members.push_back(Index);
    }

    Groups.LaterLow.assign(Count, 0);
    Groups.LaterHigh.assign(Count, 0);
    Groups.LaterPlain.assign(Count, 0);
    for (const std::vector<int> &Members : Groups.Members) {
        double Low = HUGE_VAL, High = -HUGE_VAL;
        bool Plain = true;
        for (auto Member = Members.rbegin(); Member != Members.rend(); ++Member) {
            Groups.LaterLow[*Member] = Low;
            Groups.LaterHigh[*Member] = High;
            Groups.LaterPlain[*Member] = Plain;
            const double Value = Lines[*Member].Value;
            Low = std::min(Low, Value);
            High = std::max(High, Value);
            Plain = Plain && IsPlain(Value);
        }
    }
    return Groups;
}

// An upper bound of every spread that line Upper forms with the later lines
// of its group, or infinity where none is known.  For positive a the spread
// 200 |a - b| / (a + b) falls while b rises to a and rises after it, so over
// b in [low, high] it is largest at an end.  A computed spread is within
// four roundings of the exact one and the margin covers far more, so when
// the bound does not beat the running maximum no pair of the row does.
double RowBound(const TGroups &Groups, const std::vector<TSpreadLine> &Lines, int Upper)
{
    const double Value = Lines[Upper].Value;
    if (!Groups.LaterPlain[Upper] || !IsPlain(Value))
        return HUGE_VAL;
    return std::max(Spread(Value, Groups.LaterLow[Upper]), Spread(Value, Groups.LaterHigh[Upper]))
        * (1 + 1e-12);
}

// Which of two equal spreads is shown: the measurement spread shows a tie
// (so the last pair visited wins), the alignment spread does not.
enum class TTieRule { LaterPairWins, FirstPairWins };

// The one search of both analyses: every pair (i, j), i < j, of lines with
// equal keys, i the outer index, in report order; NewMaximum(i, j, spread)
// at every pair that beats the running maximum (starting at 0) under Tie.
// A row whose bound cannot beat the maximum is left out; on 5,000 lines
// that makes the search about ten times faster for one candidate's lines
// and twice as fast for a whole catalogue's.  A spread that cannot be
// computed throws and ends the search.
template <typename TKey, typename TNewMaximum>
void SearchLargestSpread(const std::vector<TSpreadLine> &Lines, TKey Key, TTieRule Tie,
                         TNewMaximum NewMaximum)
{
    const TGroups Groups = GroupLines(Lines, Key);
    double Maximum = 0;
    auto Beats = [&](double Value) {
        return Tie == TTieRule::LaterPairWins ? Value >= Maximum : Value > Maximum;
    };
    for (int Upper = 0; Upper < int(Groups.Group.size()); ++Upper) {
        if (Groups.Group[Upper] < 0)
            continue;
        const std::vector<int> &Members = Groups.Members[size_t(Groups.Group[Upper])];
        const size_t First = size_t(Groups.Position[Upper]) + 1;
        if (First == Members.size() || !Beats(RowBound(Groups, Lines, Upper)))
            continue;
        for (size_t Later = First; Later < Members.size(); ++Later) {
            const int Lower = Members[Later];
            const double Value = Spread(Lines[Upper].Value, Lines[Lower].Value);
            if (Beats(Value)) {
                Maximum = Value;
                NewMaximum(Upper, Lower, Value);
            }
        }
    }
}

TSpreadLevel LevelOf(double Maximum)
{
    if (Maximum > 3.0)
        return TSpreadLevel::Large;
    if (Maximum > 1.0)
        return TSpreadLevel::Middle;
    return TSpreadLevel::Small;
}

} // namespace

double SpreadOf(double Upper, double Lower)
{
    return Spread(Upper, Lower);
}

QString PercentText(double Spread, const QLocale &Locale)
{
    const QString Fixed = QLocale::c().toString(std::fabs(Spread), 'f', 1);
    if (Fixed.indexOf(QLatin1Char('.')) <= 9) {
        QLocale Plain = Locale;
        Plain.setNumberOptions(Locale.numberOptions() | QLocale::OmitGroupSeparator);
        return Plain.toString(Spread, 'f', 1);
    }
    // Beyond nine digits before the separator the platform's fixed format of
    // precision 9 turns to its general one: nine significant digits, no
    // trailing zeros, the exponent without sign or leading zeros.
    const QString Scientific = QLocale::c().toString(Spread, 'e', 8);  // "-1.23456789e+10"
    const qsizetype ExponentAt = Scientific.indexOf(QLatin1Char('e'));
    QString Mantissa = Scientific.left(ExponentAt);
    while (Mantissa.endsWith(QLatin1Char('0')))
        Mantissa.chop(1);
    if (Mantissa.endsWith(QLatin1Char('.')))
        Mantissa.chop(1);
    Mantissa.replace(QLatin1Char('.'), Locale.decimalPoint());
    if (Mantissa.startsWith(QLatin1Char('-')))
        Mantissa.replace(0, 1, Locale.negativeSign());
    return Mantissa + QLatin1Char('E') + QString::number(Scientific.mid(ExponentAt + 1).toInt());
}

double SpreadValue(const QString &Line, const QLocale &Locale)
{
    double Value;
    TNumberReader(Locale).TryRead(ParseReportLine(Line).Short, Value);
    return Value;
}

namespace {

// Both analyses around the one search: the edits' state at the end, and
// Shown with it at every new maximum.  Fill(State, Upper, Lower, Maximum)
// writes the fields of the analysis's edits for the best pair so far; with
// nobody to show the steps to, it runs only once, for the last maximum.
template <typename TState, typename TKey, typename TFill>
TState AnalyseSpread(const std::vector<TSpreadLine> &Read, TKey Key, TTieRule Tie,
                     TFill Fill, const std::function<void(const TState &)> &Shown)
{
    TState State;
    if (Read.size() < 2)
        return State;
    State.Changed = true;

    double Maximum = 0;
    int BestUpper = -1, BestLower = -1;
    auto Show = [&] { Fill(State, Read[BestUpper].Parts, Read[BestLower].Parts, Maximum); };
    SearchLargestSpread(Read, Key, Tie, [&](int Upper, int Lower, double Value) {
        Maximum = Value;
        BestUpper = Upper;
        BestLower = Lower;
        if (Shown) {
            Show();
            Shown(State);
        }
    });
    if (BestUpper >= 0 && !Shown)
        Show();
    return State;
}

} // namespace

TMeasurementSpread SpreadAnalysis::FindMaxSpread(const QStringList &Lines, const QLocale &Locale,
    const TMeasurementSpreadShown &Shown)
{
    if (Lines.size() < 2)
        return TMeasurementSpread{};
    auto ByName = [](const TReportLineParts &Line, QStringView &Key) {
        Key = Line.Name;
        return true;
    };
    auto Fill = [&Locale](TMeasurementSpread &State, const TReportLineParts &Upper,
                          const TReportLineParts &Lower, double Maximum) {
        State.Bench1 = Upper.Short.toString();
        State.Bench2 = Lower.Short.toString();
        State.Percentage = PercentText(Maximum, Locale);
        State.FunctionName = Upper.Name.toString();
        State.Level = LevelOf(Maximum);
    };
    return AnalyseSpread<TMeasurementSpread>(ReadLines(Lines, Locale), ByName, TTieRule::LaterPairWins, Fill,
                                             Shown);
}

namespace {

TAlignmentSpread AlignSpreadOf(const std::vector<TSpreadLine> &Read, const QLocale &Locale,
                               const TAlignmentSpreadShown &Shown)
{
    auto ByStemOfACopy = [](const TReportLineParts &Line, QStringView &Key) {
        Key = Line.Stem;
        return !Line.Copy.isEmpty();
    };
    auto Fill = [&Locale](TAlignmentSpread &State, const TReportLineParts &Upper,
                          const TReportLineParts &Lower, double Maximum) {
        State.Bench1 = Upper.Short.toString();
        State.Bench2 = Lower.Short.toString();
        State.Percentage = PercentText(Maximum, Locale);
        State.FunctionName1 = Upper.Name.toString();
        State.FunctionName2 = Lower.Name.toString();
    };
    return AnalyseSpread<TAlignmentSpread>(Read, ByStemOfACopy, TTieRule::FirstPairWins, Fill, Shown);
}

} // namespace

TAlignmentSpread SpreadAnalysis::FindMaxAlignSpread(const QStringList &Lines, const QLocale &Locale,
    const TAlignmentSpreadShown &Shown)
{
    if (Lines.size() < 2)
        return TAlignmentSpread{};
    return AlignSpreadOf(ReadLines(Lines, Locale), Locale, Shown);
}

TAlignmentSpread SpreadAnalysis::FindMaxAlignSpread(const QList<TSpreadSample> &Samples, const QLocale &Locale)
{
    return AlignSpreadOf(ReadSamples(Samples), Locale, {});
}
