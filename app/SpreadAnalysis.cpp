#include "SpreadAnalysis.h"

#include "Error.h"
#include "ReportLines.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QColor Green(0, 128, 0);
const QColor Yellow(255, 255, 0);
const QColor Red(255, 0, 0);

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

// One report line as both analyses read it.  The views point into the
// caller's lines, which outlive the analysis.
struct TSpreadLine {
    QStringView Name;
    QStringView Short;
    double Value;
};

std::vector<TSpreadLine> ReadLines(const QStringList &Lines, const QLocale &Locale)
{
    const TNumberReader Reader(Locale);
    std::vector<TSpreadLine> Read;
    Read.reserve(Lines.size());
    for (const QString &Line : Lines) {
        const QStringView View(Line);
        const qsizetype Tab = View.indexOf(QLatin1Char('\t'));
        const QStringView Name = Tab < 0 ? QStringView() : View.left(Tab);
        const QStringView Short = View.mid(View.lastIndexOf(QLatin1Char('\t')) + 1).left(5);
        double Value;
        Reader.TryRead(Short, Value);  // 0 when it does not convert
        Read.push_back({Name, Short, Value});
    }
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
        if (!Key(Lines[Index], GroupKey))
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
// the bound is below the running maximum no pair of the row ties with it,
// let alone beats it.
double RowBound(const TGroups &Groups, const std::vector<TSpreadLine> &Lines, int Upper)
{
    const double Value = Lines[Upper].Value;
    if (!Groups.LaterPlain[Upper] || !IsPlain(Value))
        return HUGE_VAL;
    return std::max(Spread(Value, Groups.LaterLow[Upper]), Spread(Value, Groups.LaterHigh[Upper]))
        * (1 + 1e-12);
}

// Visits the pairs of every group in the order i outer, j inner over the
// whole report, leaving out the rows where Worth(i) says no pair of the row
// can change what is shown.  Visit(i, j) throws to end the visit.
template <typename TWorth, typename TVisit>
void VisitPairs(const TGroups &Groups, TWorth Worth, TVisit Visit)
{
    for (int Upper = 0; Upper < int(Groups.Group.size()); ++Upper) {
        if (Groups.Group[Upper] < 0)
            continue;
        const std::vector<int> &Members = Groups.Members[Groups.Group[Upper]];
        const size_t First = size_t(Groups.Position[Upper]) + 1;
        if (First == Members.size() || !Worth(Upper))
            continue;
        for (size_t Later = First; Later < Members.size(); ++Later)
            Visit(Upper, Members[Later]);
    }
}

QColor ColorOf(double Maximum)
{
    QColor Color = Green;
    if (Maximum > 1.0)
        Color = Yellow;
    if (Maximum > 3.0)
        Color = Red;
    return Color;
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
    TNumberReader(Locale).TryRead(ShortResultText(Line), Value);
    return Value;
}

TMeasurementSpread FindMaxSpread(const QStringList &Lines, const QLocale &Locale,
    const TMeasurementSpreadShown &Shown)
{
    TMeasurementSpread State;
    if (Lines.size() < 2)
        return State;
    State.Changed = true;

    const std::vector<TSpreadLine> Read = ReadLines(Lines, Locale);
    const TGroups Groups = GroupLines(Read, [](const TSpreadLine &Line, QStringView &Key) {
        Key = Line.Name;
        return true;
    });

    double Maximum = 0;
    int BestUpper = -1, BestLower = -1;
    auto Show = [&] {
        State.Bench1 = Read[BestUpper].Short.toString();
        State.Bench2 = Read[BestLower].Short.toString();
        State.Percentage = PercentText(Maximum, Locale);
        State.FunctionName = Read[BestUpper].Name.toString();
        State.Color = ColorOf(Maximum);
    };
    // A row is left out only when every spread in it stays below the running
    // maximum: a tie would be shown.
    auto Worth = [&](int Upper) { return !(RowBound(Groups, Read, Upper) < Maximum); };
    VisitPairs(Groups, Worth, [&](int Upper, int Lower) {
        const double Value = Spread(Read[Upper].Value, Read[Lower].Value);
        if (Value >= Maximum) {
            Maximum = Value;
            BestUpper = Upper;
            BestLower = Lower;
            if (Shown) {
                Show();
                Shown(State);
            }
        }
    });
    if (BestUpper >= 0 && !Shown)
        Show();
    return State;
}

TAlignmentSpread FindMaxAlignSpread(const QStringList &Lines, const QLocale &Locale,
    const TAlignmentSpreadShown &Shown)
{
    TAlignmentSpread State;
    if (Lines.size() < 2)
        return State;
    State.Changed = true;

    const std::vector<TSpreadLine> Read = ReadLines(Lines, Locale);
    const TGroups Groups = GroupLines(Read, [](const TSpreadLine &Line, QStringView &Key) {
        if (Line.Name.isEmpty())
            return false;
        const char16_t Letter = Line.Name.back().unicode();
        if (Letter < u'a' || Letter > u'd')
            return false;
        Key = Line.Name.left(std::max<qsizetype>(Line.Name.size() - 2, 0));
        return true;
    });

    double Maximum = 0;
    int BestUpper = -1, BestLower = -1;
    auto Show = [&] {
        State.Bench1 = Read[BestUpper].Short.toString();
        State.Bench2 = Read[BestLower].Short.toString();
        State.Percentage = PercentText(Maximum, Locale);
        State.FunctionName1 = Read[BestUpper].Name.toString();
        State.FunctionName2 = Read[BestLower].Name.toString();
    };
    // Here a tie is not shown, so a row that at best ties is left out too.
    auto Worth = [&](int Upper) { return RowBound(Groups, Read, Upper) > Maximum; };
    VisitPairs(Groups, Worth, [&](int Upper, int Lower) {
        const double Value = Spread(Read[Upper].Value, Read[Lower].Value);
        if (Value > Maximum) {
            Maximum = Value;
            BestUpper = Upper;
            BestLower = Lower;
            if (Shown) {
                Show();
                Shown(State);
            }
        }
    });
    if (BestUpper >= 0 && !Shown)
        Show();
    return State;
}
