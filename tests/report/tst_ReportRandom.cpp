// SortReport and the two spread analyses against the plain algorithms they
// stand for (the bubble sort, the visit of every pair), over seeded random
// reports full of ties, repeats, validation lines and zeros.  Besides the
// outcome, the progress shown and the point of an error have to agree.
#include "Error.h"
#include "ReportLines.h"
#include "SpreadAnalysis.h"

#include <QtTest>

#include <cmath>
#include <random>

namespace {

// --- The plain algorithms -------------------------------------------------

void BubbleSort(QStringList &Lines, const QLocale &Locale)
{
    // A Read that throws leaves the list with the exchanges made so far, and RecordSort compares
    // that half-sorted order too. A list of one line enters no comparison, so an unreadable result
    // there raises nothing.
    const TNumberReader Reader(Locale);
    bool Exchanged;
    do {
        Exchanged = false;
        for (qsizetype Index = 0; Index + 1 < Lines.size(); ++Index) {
            // The upper neighbour is read before the lower, and both are read again on each pass.
            // This order decides after which exchanges an unreadable line ends the sort.
            const double Upper = Reader.Read(LineResultText(Lines[Index]));
            const double Lower = Reader.Read(LineResultText(Lines[Index + 1]));
            // The comparison is strict, so lines with equal results keep their order. With <= two
            // equal neighbours would be exchanged on each pass and the loop would not end.
            if (Lower < Upper) {
                Lines.swapItemsAt(Index, Index + 1);
                Exchanged = true;
            }
        }
    } while (Exchanged);
}

// Difference as a percentage of the mean of both values: 100 and 104 give 100 * 4 / 102, about
// 3.92. The order of the arguments does not matter.
double PlainSpread(double Upper, double Lower)
{
    // Without this test 0/0 would yield NaN, which fails each comparison with the maximum, and the
    // pair would pass unnoticed. A single zero is valid: 0 and 500 give 100 * 500 / 250 = 200.
    if (Upper == 0 && Lower == 0)
        throw TarveskError("Invalid floating point operation");
    const double Difference = std::fabs(Upper - Lower);
    const double Mean = (Upper + Lower) / 2;
    return 100 * Difference / Mean;
}

QString PlainPercent(double Spread, const QLocale &Locale)
{
    // The options are set on a copy because the caller's locale is const. The decimal sign stays
    // that of the locale, so 3.92 becomes "3.9" or, in German, "3,9".
    QLocale Plain = Locale;
    Plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return Plain.toString(Spread, 'f', 1);
}

// Visits the pairs with I < J in line order. That order is part of the expected behaviour, because
// it settles which tie wins and which states were shown before an error.
TMeasurementSpread PlainMaxSpread(const QStringList &Lines, const QLocale &Locale,
    const TMeasurementSpreadShown &Shown)
{
    TMeasurementSpread State;
    if (Lines.size() < 2)
        return State;
    // Set before the search, so a report of two or more lines counts as changed even when no names
    // match and the texts stay empty.
    State.Changed = true;
    double Maximum = 0;
    for (qsizetype I = 0; I + 1 < Lines.size(); ++I) {
        for (qsizetype J = I + 1; J < Lines.size(); ++J) {
            // Names are compared before any value is used, so two zeros under different names
            // never reach the division.
            if (LineName(Lines[I]) != LineName(Lines[J]))
                continue;
            const double Spread = PlainSpread(SpreadValue(Lines[I], Locale), SpreadValue(Lines[J], Locale));
            // With >= a tie moves the result to the pair visited last, and a spread of 0 is
            // accepted against the starting maximum of 0. Three lines of 100 under one name
            // therefore show three states.
            if (Spread >= Maximum) {
                State.Bench1 = ShortResultText(Lines[I]);
                State.Bench2 = ShortResultText(Lines[J]);
                Maximum = Spread;
                State.Percentage = PlainPercent(Maximum, Locale);
                State.FunctionName = LineName(Lines[I]);
                // The level follows the unrounded spread and its limits are exclusive. 200 and 202
                // give 0.995, which is printed as 1.0 but stays Small; exactly 3.0 is still
                // Middle.
                State.Level = TSpreadLevel::Small;
                if (Maximum > 1.0)
                    State.Level = TSpreadLevel::Middle;
                if (Maximum > 3.0)
                    State.Level = TSpreadLevel::Large;
                Shown(State);
            }
        }
    }
    return State;
}

// One or two lower-case letters after the name's last underscore.
bool IsCopyOracle(const QString &Name)
{
    // For a name without an underscore section returns the whole name, so "a" would look like a
    // suffix. The contains test below rules that out, while "_b" passes.
    const QString Suffix = Name.section(u'_', -1);
    if (!Name.contains(u'_') || Suffix.isEmpty() || Suffix.size() > 2)
        return false;
    return std::all_of(Suffix.begin(), Suffix.end(), [](QChar Letter) { return Letter >= u'a' && Letter <= u'z'; });
}

// Works like PlainMaxSpread, but pairs lines by equal stem and copy suffix, so the two names may
// differ.
TAlignmentSpread PlainMaxAlignSpread(const QStringList &Lines, const QLocale &Locale,
    const TAlignmentSpreadShown &Shown)
{
    TAlignmentSpread State;
    if (Lines.size() < 2)
        return State;
    State.Changed = true;
    double Maximum = 0;
    for (qsizetype I = 0; I + 1 < Lines.size(); ++I) {
        for (qsizetype J = I + 1; J < Lines.size(); ++J) {
            const QString Upper = LineName(Lines[I]), Lower = LineName(Lines[J]);
            if (NameStem(Upper) != NameStem(Lower))
                continue;
            // Both suffixes are checked before the spread is computed; otherwise two zeros under
            // names that are no copies would end the analysis with an error.
            if (!IsCopyOracle(Upper) || !IsCopyOracle(Lower))
                continue;
            const double Spread = PlainSpread(SpreadValue(Lines[I], Locale), SpreadValue(Lines[J], Locale));
            // Strict, unlike the measurement spread: of equal spreads the first one visited stays,
            // and a spread of 0 is never shown.
            if (Spread > Maximum) {
                State.Bench1 = ShortResultText(Lines[I]);
                State.Bench2 = ShortResultText(Lines[J]);
                Maximum = Spread;
                State.Percentage = PlainPercent(Maximum, Locale);
                State.FunctionName1 = Upper;
                State.FunctionName2 = Lower;
                Shown(State);
            }
        }
    }
    return State;
}

// --- Comparable records of a run -----------------------------------------

QString Describe(const TMeasurementSpread &State)
{
    // One joined string lets two runs be compared with a single ==, and makes a difference
    // readable in the failure message. The level appears as its enum number.
    return QStringList{State.Changed ? "changed" : "unchanged", State.Bench1, State.Bench2,
                       State.Percentage, State.FunctionName,
                       QString::number(int(State.Level))}
        .join(QLatin1Char('|'));
}

QString Describe(const TAlignmentSpread &State)
{
    return QStringList{State.Changed ? "changed" : "unchanged", State.Bench1, State.Bench2,
                       State.Percentage, State.FunctionName1, State.FunctionName2}
        .join(QLatin1Char('|'));
}

// Every state shown, then the result or the error, one per line.
template <typename TState, typename TAnalysis>
QString Record(TAnalysis Analysis, const QStringList &Lines, const QLocale &Locale)
{
    QStringList Events;
    try {
        // The state is turned into text inside the callback, because the analysis goes on changing
        // the same object after the call returns.
        const TState Result = Analysis(Lines, Locale,
            [&Events](const TState &State) { Events.append(QStringLiteral("shown ") + Describe(State)); });
        Events.append(QStringLiteral("result ") + Describe(Result));
    } catch (const TarveskError &Error) {
        // An error takes the place of the result line, while the states shown before it stay in
        // the record. Two runs thus agree only if they fail after the same progress.
        Events.append(QStringLiteral("error ") + QString::fromUtf8(Error.what()));
    }
    return Events.join(QLatin1Char('\n'));
}

// Lines is taken by value, so each run sorts its own copy and both sorts start from the same
// order. The list is recorded after an error as well.
QString RecordSort(void (*Sort)(QStringList &, const QLocale &), QStringList Lines, const QLocale &Locale)
{
    QString Error;
    try {
        Sort(Lines, Locale);
    } catch (const TarveskError &E) {
        Error = QStringLiteral("error ") + QString::fromUtf8(E.what());
    }
    return Lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + Error;
}

// Gives SortReport the plain function type that RecordSort expects.
void FastSort(QStringList &Lines, const QLocale &Locale)
{
    ReportOperations::SortReport(Lines, Locale);
}

// --- Random reports -------------------------------------------------------

struct TReportMaker {
    // Each helper below draws from this one generator, so a report depends on the seed and on the
    // order of calls. An added or moved draw changes the reports that follow from a seed.
    std::mt19937 Random;
    double Unconvertible = 0;  // share of result texts that are no number
    double Zero = 0;           // share of results that count 0

    explicit TReportMaker(unsigned Seed) : Random(Seed) {}

    // Yields 0 to Bound - 1; Bound must be at least 1.
    int Below(int Bound) { return std::uniform_int_distribution<int>(0, Bound - 1)(Random); }
    // The draw lies in [0, 1), so a share of 0 gives false and a share of 1 gives true.
    bool Chance(double Share) { return std::uniform_real_distribution<double>(0, 1)(Random) < Share; }

    QString Name()
    {
        // One stem continues another with "_2", which tests that only whole stems are matched.
        static const char *const Stems[] = {"Tarvesk_WEV_PAS", "Tarvesk_WEV_PAS_2", "Tarvesk_Tib_Asm_1", "Q"};
        // copies a to d, a placement copy, two-letter copies, and suffixes
        // that make no copy
        static const char *const Suffixes[] = {"a", "a", "b", "b", "c", "c", "d", "d", "e", "A", "ab", "abc"};
        // Three of the forty values give odd names: an empty one, one without an underscore and
        // one with nothing before it.
        switch (Below(40)) {
        case 0: return QString();
        case 1: return QStringLiteral("a");
        case 2: return QStringLiteral("_b");
        default:
            return QString::fromLatin1(Stems[Below(4)]) + QLatin1Char('_') + QLatin1String(Suffixes[Below(12)]);
        }
    }

    QString Result(const QLocale &Locale)
    {
        if (Chance(Unconvertible)) {
            static const char *const Words[] = {"Passed", "Failed", "", "12a"};
            return QString::fromLatin1(Words[Below(4)]);
        }
        if (Chance(Zero))
            return QStringLiteral("0");
        switch (Below(12)) {
        case 0: return QStringLiteral("Failed\t9999");
        case 1: return QString::number(100000 + Below(3) * 4000);  // cut to five characters
        case 2: return Locale.toString(1.25 + Below(4) * 0.25, 'f', 2);
        case 3: return QStringLiteral(" ") + QString::number(100 + Below(3));
        // Ten close values make ties frequent and straddle both level limits: 99 and 100 differ by
        // 1.005 percent, 100 and 101 by 0.995.
        default: return QString::number(97 + Below(10));
        }
    }

    QStringList Report(int Size, const QLocale &Locale)
    {
        QStringList Lines;
        for (int Index = 0; Index < Size; ++Index) {
            if (Below(60) == 0)
                Lines.append(QString::number(100 + Below(3)));  // a line without TAB
            else
                Lines.append(Name() + QStringLiteral("\t0\t") + Result(Locale));
        }
        return Lines;
    }
};

QLocale LocaleFor(unsigned Seed)
{
    return Seed % 3 == 0 ? QLocale(QLocale::German) : QLocale::c();
}

} // namespace

class TReportRandomTest : public QObject {
    Q_OBJECT

private slots:
    void sortMatchesBubbleSort()
    {
        for (unsigned Seed = 1; Seed <= 4000; ++Seed) {
            TReportMaker Maker(Seed);
            // The share must be set before Report is called. Four shares against the three-step
            // rule of LocaleFor let each share meet both locales.
            Maker.Unconvertible = std::array{0.0, 0.01, 0.05, 0.2}[Seed % 4];
            const QLocale Locale = LocaleFor(Seed);
            const QStringList Lines = Maker.Report(Maker.Below(45), Locale);
            const QString Expected = RecordSort(BubbleSort, Lines, Locale);
            const QString Actual = RecordSort(FastSort, Lines, Locale);
            QVERIFY2(Actual == Expected, qPrintable(QStringLiteral("seed %1\n%2\n--- expected\n%3\n--- actual\n%4")
                .arg(Seed).arg(Lines.join('\n'), Expected, Actual)));
        }
    }

    // The Benchmark command's case: one line appended to a sorted report.
    void sortOfAppendedLineMatchesBubbleSort()
    {
        for (unsigned Seed = 1; Seed <= 300; ++Seed) {
            TReportMaker Maker(Seed);
            const QLocale Locale = LocaleFor(Seed);
            QStringList Lines = Maker.Report(Maker.Below(300), Locale);
            BubbleSort(Lines, Locale);
            // Raised only after the report is built and sorted, so it affects the appended line
            // alone. On each fifth seed that line is certain to hold one of the words.
            Maker.Unconvertible = Seed % 5 == 0 ? 1.0 : 0.0;
            Lines.append(Maker.Name() + QStringLiteral("\t0\t") + Maker.Result(Locale));
            const QString Expected = RecordSort(BubbleSort, Lines, Locale);
            QVERIFY2(RecordSort(FastSort, Lines, Locale) == Expected, qPrintable(QString::number(Seed)));
        }
    }

    void measurementMatchesQuadratic()
    {
        for (unsigned Seed = 1; Seed <= 4000; ++Seed) {
            TReportMaker Maker(Seed);
            Maker.Unconvertible = std::array{0.0, 0.02, 0.1}[Seed % 3];
            Maker.Zero = std::array{0.0, 0.0, 0.03, 0.15}[Seed % 4];
            // Dividing the seed keeps the locale independent of Seed % 3. With LocaleFor(Seed)
            // German would always come with an unconvertible share of 0.
            const QLocale Locale = LocaleFor(Seed / 7);
            // Each fiftieth seed makes a report of 200 to 399 lines. The plain search then visits
            // up to 79401 pairs, so larger sizes are kept rare.
            const QStringList Lines = Maker.Report(Seed % 50 == 0 ? 200 + Maker.Below(200) : Maker.Below(45), Locale);
            const QString Expected = Record<TMeasurementSpread>(PlainMaxSpread, Lines, Locale);
            const QString Actual = Record<TMeasurementSpread>(
                [](const QStringList &L, const QLocale &Lc, const TMeasurementSpreadShown &S) {
                    return SpreadAnalysis::FindMaxSpread(L, Lc, S);
                },
                Lines, Locale);
            QVERIFY2(Actual == Expected, qPrintable(QStringLiteral("seed %1\n%2\n--- expected\n%3\n--- actual\n%4")
                .arg(Seed).arg(Lines.join('\n'), Expected, Actual)));
        }
    }

    void alignmentMatchesQuadratic()
    {
        for (unsigned Seed = 1; Seed <= 4000; ++Seed) {
            TReportMaker Maker(Seed);
            Maker.Unconvertible = std::array{0.0, 0.02, 0.1}[Seed % 3];
            Maker.Zero = std::array{0.0, 0.0, 0.03, 0.15}[Seed % 4];
            const QLocale Locale = LocaleFor(Seed / 7);
            // Seed, shares, locale and size are drawn as in measurementMatchesQuadratic, so both
            // analyses are tested on the same reports.
            const QStringList Lines = Maker.Report(Seed % 50 == 0 ? 200 + Maker.Below(200) : Maker.Below(45), Locale);
            const QString Expected = Record<TAlignmentSpread>(PlainMaxAlignSpread, Lines, Locale);
            const QString Actual = Record<TAlignmentSpread>(
                [](const QStringList &L, const QLocale &Lc, const TAlignmentSpreadShown &S) {
                    return SpreadAnalysis::FindMaxAlignSpread(L, Lc, S);
                },
                Lines, Locale);
            QVERIFY2(Actual == Expected, qPrintable(QStringLiteral("seed %1\n%2\n--- expected\n%3\n--- actual\n%4")
                .arg(Seed).arg(Lines.join('\n'), Expected, Actual)));
        }
    }
};

// The tests run without an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_APPLESS_MAIN(TReportRandomTest)
#include "tst_ReportRandom.moc"
