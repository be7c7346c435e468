// The measurement and alignment spreads: which pair is shown, its texts and
// colour, the progress shown on the way, and where 0/0 ends an analysis.
#include "Error.h"
#include "ReportLines.h"
#include "SpreadAnalysis.h"

#include <QtTest>

namespace {

constexpr TSpreadLevel Green = TSpreadLevel::Small, Yellow = TSpreadLevel::Middle, Red = TSpreadLevel::Large;

// "Name=Result" items as report lines with alignment digit 0.
QStringList Report(std::initializer_list<const char *> Items)
{
    // Splits at the first equals sign, so a later one stays in the result. An item needs the sign:
    // without it indexOf gives -1, and the whole text would serve as both name and result.
    QStringList Lines;
    for (const char *Item : Items) {
        const QString Text = QString::fromUtf8(Item);
        const qsizetype Split = Text.indexOf(QLatin1Char('='));
        Lines.append(Text.left(Split) + QStringLiteral("\t0\t") + Text.mid(Split + 1));
    }
    return Lines;
}

template <typename TState>
struct TRun {
    // Copies of the states in the order they were shown, including those shown before an error.
    QList<TState> Shown;
    // Keeps its default value when the analysis throws, so it means something only while Error is
    // empty.
    TState Result;
    QString Error;
};

template <typename TState, typename TAnalysis>
TRun<TState> Run(TAnalysis Analysis, const QStringList &Lines, const QLocale &Locale)
{
    TRun<TState> Run;
    try {
        // The callback appends to the local Run, not to a returned value, so the progress survives
        // an exception thrown later in the analysis.
        Run.Result = Analysis(Lines, Locale, [&Run](const TState &State) { Run.Shown.append(State); });
    } catch (const TarveskError &Error) {
        Run.Error = QString::fromUtf8(Error.what());
    }
    return Run;
}

// Runs the measurement analysis and turns an exception into text, so a test can check the error
// and the progress together.
TRun<TMeasurementSpread> Measurement(const QStringList &Lines, const QLocale &Locale = QLocale::c())
{
    return Run<TMeasurementSpread>(
        [](const QStringList &L, const QLocale &Lc, const TMeasurementSpreadShown &S) {
            return SpreadAnalysis::FindMaxSpread(L, Lc, S);
        },
        Lines, Locale);
}

TRun<TAlignmentSpread> Alignment(const QStringList &Lines, const QLocale &Locale = QLocale::c())
{
    return Run<TAlignmentSpread>(
        [](const QStringList &L, const QLocale &Lc, const TAlignmentSpreadShown &S) {
            return SpreadAnalysis::FindMaxAlignSpread(L, Lc, S);
        },
        Lines, Locale);
}

} // namespace

class TSpreadAnalysisTest : public QObject {
    Q_OBJECT

private slots:
    void measurement_data()
    {
        // QFETCH and QTEST find these columns by name and type at run time, and each row must give
        // its values in this order.
        QTest::addColumn<QLocale>("Locale");
        QTest::addColumn<QStringList>("Lines");
        QTest::addColumn<QString>("Bench1");
        QTest::addColumn<QString>("Bench2");
        QTest::addColumn<QString>("Percentage");
        QTest::addColumn<QString>("FunctionName");
        QTest::addColumn<TSpreadLevel>("Level");
        const QLocale C = QLocale::c(), German(QLocale::German);
        // 100 * 4 / 102 is about 3.92, above the limit of 3.0.
        QTest::newRow("100 and 104") << C << Report({"A=100", "A=104"}) << "100" << "104" << "3.9" << "A" << Red;
        QTest::newRow("100 and 102") << C << Report({"A=100", "A=102"}) << "100" << "102" << "2.0" << "A" << Yellow;
        // 100 * 1 / 100.5 is about 0.995: the text rounds to 1.0, but the level follows the
        // unrounded value and stays green.
        QTest::newRow("100 and 101") << C << Report({"A=100", "A=101"}) << "100" << "101" << "1.0" << "A" << Green;
        QTest::newRow("equal values") << C << Report({"A=100", "A=100"}) << "100" << "100" << "0.0" << "A" << Green;
        QTest::newRow("0.995 is green") << C << Report({"A=200", "A=202"}) << "200" << "202" << "1.0" << "A" << Green;
        // 100 * 2 / 200 is exactly 1.0, and a level begins only above its limit. The next row does
        // the same for 3.0 with 100 * 6 / 200.
        QTest::newRow("exactly 1.0 is green") << C << Report({"A=199", "A=201"}) << "199" << "201" << "1.0" << "A" << Green;
        QTest::newRow("exactly 3.0 is yellow") << C << Report({"A=197", "A=203"}) << "197" << "203" << "3.0" << "A" << Yellow;
        // The value is cut as well as the text: 10000 against 10400 gives 3.9, whereas the full
        // 100000 would give about 162.
        QTest::newRow("five-character cut") << C << Report({"A=100000", "A=10400"}) << "10000" << "10400" << "3.9" << "A" << Red;
        // A value of 0 against 500 gives 100 * 500 / 250, and the shown text is cut to five
        // characters like a number.
        QTest::newRow("validation line counts 0") << C << Report({"A=Passed", "A=500"}) << "Passe" << "500" << "200.0" << "A" << Red;
        // Written out as whole lines because the failed one has a further TAB: its value stands
        // behind the word.
        QTest::newRow("failed benchmark counts 9999") << C << QStringList{"A\t0\tFailed\t9999", "A\t0\t9999"} << "9999" << "9999" << "0.0" << "A" << Green;
        // The A pair is visited first, since its upper line is the first of the report. 4 / 102
        // and 8 / 204 are equal, so the later B pair replaces it.
        QTest::newRow("tie shows the pair visited last") << C << Report({"A=100", "B=200", "B=208", "A=104"}) << "200" << "208" << "3.9" << "B" << Red;
        // The later pairs give about 0.995 and 2.93, both below 3.92.
        QTest::newRow("a smaller spread later does not replace") << C << Report({"A=100", "A=104", "A=101"}) << "100" << "104" << "3.9" << "A" << Red;
        // Without a pair the texts stay empty and the level is None, yet the result still counts
        // as changed.
        QTest::newRow("names differing in case are no pair") << C << Report({"A=100", "a=104"}) << "" << "" << "" << "" << TSpreadLevel::None;
        QTest::newRow("no equal names") << C << Report({"A=100", "B=104", "C=Passed"}) << "" << "" << "" << "" << TSpreadLevel::None;
        QTest::newRow("comma: 100 and 104") << German << Report({"A=100", "A=104"}) << "100" << "104" << "3,9" << "A" << Red;
        QTest::newRow("comma: 100 and 102") << German << Report({"A=100", "A=102"}) << "100" << "102" << "2,0" << "A" << Yellow;
        QTest::newRow("comma: 0.995") << German << Report({"A=200", "A=202"}) << "200" << "202" << "1,0" << "A" << Green;
        QTest::newRow("comma: equal values") << German << Report({"A=100", "A=100"}) << "100" << "100" << "0,0" << "A" << Green;
        QTest::newRow("comma: validation line") << German << Report({"A=Passed", "A=500"}) << "Passe" << "500" << "200,0" << "A" << Red;
        // The comma is needed both to read the results and to print the percentage: 100 * 0.1 /
        // 1.55 is about 6.45, rounded to 6,5.
        QTest::newRow("comma: decimal results") << German << Report({"A=1,5", "A=1,6"}) << "1,5" << "1,6" << "6,5" << "A" << Red;
    }
    void measurement()
    {
        QFETCH(QLocale, Locale);
        QFETCH(QStringList, Lines);
        const TRun<TMeasurementSpread> Run = Measurement(Lines, Locale);
        // Checked first, because after an error the result would hold only default values.
        QCOMPARE(Run.Error, QString());
        QVERIFY(Run.Result.Changed);
        QTEST(Run.Result.Bench1, "Bench1");
        QTEST(Run.Result.Bench2, "Bench2");
        QTEST(Run.Result.Percentage, "Percentage");
        QTEST(Run.Result.FunctionName, "FunctionName");
        QTEST(Run.Result.Level, "Level");
        // The window's last repaint shows the result, with or without one.
        if (!Run.Shown.isEmpty())
            QVERIFY(Run.Shown.last() == Run.Result);
        // The call without a callback must give the same result, so showing progress has no
        // influence on the search.
        QVERIFY(SpreadAnalysis::FindMaxSpread(Lines, Locale) == Run.Result);
    }

    void alignment_data()
    {
        QTest::addColumn<QLocale>("Locale");
        QTest::addColumn<QStringList>("Lines");
        QTest::addColumn<QString>("Bench1");
        QTest::addColumn<QString>("Bench2");
        QTest::addColumn<QString>("Percentage");
        QTest::addColumn<QString>("FunctionName1");
        QTest::addColumn<QString>("FunctionName2");
        const QLocale C = QLocale::c(), German(QLocale::German);
        // 100 * 10 / 105 is about 9.52. The alignment result carries two names, since the copies
        // of a pair may differ in theirs.
        QTest::newRow("copies a and b") << C << Report({"X_1_a=100", "X_1_b=110"}) << "100" << "110" << "9.5" << "X_1_a" << "X_1_b";
        QTest::newRow("validation line of copy a") << C << Report({"X_1_a=Passed", "X_1_b=500"}) << "Passe" << "500" << "200.0" << "X_1_a" << "X_1_b";
        // Equal names count here too, as long as they end in a copy suffix.
        QTest::newRow("one copy measured twice") << C << Report({"X_1_c=100", "X_1_c=110"}) << "100" << "110" << "9.5" << "X_1_c" << "X_1_c";
        // Both pairs give about 3.92. The X pair starts on the first line and stays, the opposite
        // of the tie rule for the measurement spread.
        QTest::newRow("tie shows the pair visited first") << C << Report({"X_a=100", "Y_a=200", "Y_b=208", "X_d=104"}) << "100" << "104" << "3.9" << "X_a" << "X_d";
        QTest::newRow("five-character cut") << C << Report({"X_a=100000", "X_b=11000"}) << "10000" << "11000" << "9.5" << "X_a" << "X_b";
        // A spread of 0 does not exceed the starting maximum, so no pair is named although the two
        // lines are copies.
        QTest::newRow("every spread 0") << C << Report({"X_a=100", "X_b=100"}) << "" << "" << "" << "" << "";
        // a loaded routine's placements go on past d; other suffixes make no copy
        QTest::newRow("placement copies past d") << C << Report({"X_e=100", "X_b=110", "X_A=120"}) << "100" << "110" << "9.5" << "X_e" << "X_b";
        QTest::newRow("suffixes that make no copy") << C << Report({"X_A=100", "X_abc=110", "X_2=120", "X=130"}) << "" << "" << "" << "" << "";
        // Both names end in "_a", but what stands before it differs. Taken as a pair they would
        // give 40.0.
        QTest::newRow("stems of different implementations") << C << Report({"Tarvesk_WEV_PAS_a=100", "Tarvesk_WEV_PAS_2_a=150"}) << "" << "" << "" << "" << "";
        QTest::newRow("comma: copies a and b") << German << Report({"X_1_a=100", "X_1_b=110"}) << "100" << "110" << "9,5" << "X_1_a" << "X_1_b";
        QTest::newRow("comma: validation line") << German << Report({"X_1_a=Passed", "X_1_b=500"}) << "Passe" << "500" << "200,0" << "X_1_a" << "X_1_b";
    }
    void alignment()
    {
        QFETCH(QLocale, Locale);
        QFETCH(QStringList, Lines);
        const TRun<TAlignmentSpread> Run = Alignment(Lines, Locale);
        QCOMPARE(Run.Error, QString());
        QVERIFY(Run.Result.Changed);
        QTEST(Run.Result.Bench1, "Bench1");
        QTEST(Run.Result.Bench2, "Bench2");
        QTEST(Run.Result.Percentage, "Percentage");
        QTEST(Run.Result.FunctionName1, "FunctionName1");
        QTEST(Run.Result.FunctionName2, "FunctionName2");
        if (!Run.Shown.isEmpty())
            QVERIFY(Run.Shown.last() == Run.Result);
        // As for the measurement spread, the result must not depend on a callback being passed.
        QVERIFY(SpreadAnalysis::FindMaxAlignSpread(Lines, Locale) == Run.Result);
    }

    // Every new maximum is shown as it is found; ties count for the
    // measurement spread only.
    void progressIsShownAtEveryNewMaximum()
    {
        // 100 with 101 gives 0.995 and 100 with 104 gives 3.92; the remaining pairs stay below
        // that, so two states are shown.
        const TRun<TMeasurementSpread> Rising = Measurement(Report({"A=100", "A=101", "A=104", "A=102"}));
        QCOMPARE(Rising.Shown.size(), 2);
        QCOMPARE(Rising.Shown[0].Percentage, QStringLiteral("1.0"));
        QCOMPARE(Rising.Shown[0].Level, Green);
        QCOMPARE(Rising.Shown[1].Percentage, QStringLiteral("3.9"));
        QCOMPARE(Rising.Shown[1].Level, Red);

        // Three equal lines form three pairs with spread 0, and each tie is shown again.
        QCOMPARE(Measurement(Report({"A=100", "A=100", "A=100"})).Shown.size(), 3);

        // The first pair reaches 9.52. Later pairs of 100 and 110 only equal it, so nothing more
        // is shown.
        const TRun<TAlignmentSpread> Aligned = Alignment(Report({"X_a=100", "X_b=110", "X_c=100", "X_d=110"}));
        QCOMPARE(Aligned.Shown.size(), 1);
        QCOMPARE(Aligned.Shown[0].FunctionName2, QStringLiteral("X_b"));
    }

    void zeroByZero_data()
    {
        QTest::addColumn<QStringList>("Lines");
        QTest::addColumn<bool>("Measurement");
        QTest::addColumn<QString>("Error");
        QTest::addColumn<int>("ShownBefore");
        const QString Invalid = QStringLiteral("Invalid floating point operation");
        // The A pair is shown before the two validation lines of B meet, which gives 0/0 after one
        // state.
        QTest::newRow("measurement: after a shown pair") << Report({"A=100", "A=104", "B=Passed", "B=Failed"}) << true << Invalid << 1;
        // B stands on the first line, so its zero pair is visited before the A pair and the
        // analysis ends with nothing shown.
        QTest::newRow("measurement: zero pair visited first") << Report({"B=Passed", "A=100", "B=Failed", "A=104"}) << true << Invalid << 0;
        // Zeros are harmless while their names do not match, because no spread is computed for
        // them.
        QTest::newRow("measurement: zeros of different names") << Report({"A=Passed", "B=Passed"}) << true << QString() << 0;
        QTest::newRow("alignment: after a shown pair") << Report({"X_a=100", "X_b=110", "Y_a=Passed", "Y_c=Failed"}) << false << Invalid << 1;
        // A result of 0 counts like the validation text, so the pair of Y_a and Y_b fails before
        // the X pair is reached.
        QTest::newRow("alignment: zero pair visited first") << Report({"Y_a=Passed", "X_a=100", "Y_b=0", "X_b=110"}) << false << Invalid << 0;
        // The upper-case suffixes are rejected before any division, so no error is expected.
        QTest::newRow("alignment: zeros of names that are no copies") << Report({"Y_E=Passed", "Y_F=Passed"}) << false << QString() << 0;
    }
    void zeroByZero()
    {
        QFETCH(QStringList, Lines);
        QFETCH(bool, Measurement);
        QFETCH(QString, Error);
        QFETCH(int, ShownBefore);
        if (Measurement) {
            // The scope operator is needed because the fetched bool Measurement hides the function
            // of that name.
            const TRun<TMeasurementSpread> Run = ::Measurement(Lines);
            QCOMPARE(Run.Error, Error);
            QCOMPARE(Run.Shown.size(), ShownBefore);
            // last() must not be called on an empty list, so the text is checked only where a
            // state is expected.
            if (ShownBefore)
                QCOMPARE(Run.Shown.last().Percentage, QStringLiteral("3.9"));
        } else {
            const TRun<TAlignmentSpread> Run = Alignment(Lines);
            QCOMPARE(Run.Error, Error);
            QCOMPARE(Run.Shown.size(), ShownBefore);
            if (ShownBefore)
                QCOMPARE(Run.Shown.last().Percentage, QStringLiteral("9.5"));
        }
    }

    // Clean Results on a report of validation lines: the measurement spread
    // finds no pair, the alignment spread meets two copies that count 0.
    void cleanResultsOnValidationLines()
    {
        QStringList Lines = Report({"X_a=Passed", "X_b=Passed", "X_a=Failed", "Y_a=Passed"});
        // The second X_a line is dropped although its result differs: the first line of a name
        // stays, and the order is kept.
        ReportOperations::CleanReport(Lines);
        QCOMPARE(Lines, Report({"X_a=Passed", "X_b=Passed", "Y_a=Passed"}));
        const TRun<TMeasurementSpread> Spread = Measurement(Lines);
        QCOMPARE(Spread.Error, QString());
        // Three lines are left, enough for the search to run, so the result is changed even though
        // no names are equal.
        QVERIFY(Spread.Result.Changed);
        QVERIFY(Spread.Shown.isEmpty());
        const TRun<TAlignmentSpread> Aligned = Alignment(Lines);
        // X_a and X_b have different names but one stem, so their two zeros are divided here.
        QCOMPARE(Aligned.Error, QStringLiteral("Invalid floating point operation"));
        QVERIFY(Aligned.Shown.isEmpty());
    }

    void fewerThanTwoLinesChangeNothing()
    {
        // The lists hold no line, one number and one validation line. Both analyses return before
        // looking for a pair.
        for (const QStringList &Lines : {QStringList(), Report({"A=100"}), Report({"A_a=Passed"})}) {
            const TRun<TMeasurementSpread> Spread = Measurement(Lines);
            QVERIFY(!Spread.Result.Changed);
            QVERIFY(Spread.Shown.isEmpty());
            const TRun<TAlignmentSpread> Aligned = Alignment(Lines);
            QVERIFY(!Aligned.Result.Changed);
            QVERIFY(Aligned.Shown.isEmpty());
        }
    }

    void percentText_data()
    {
        QTest::addColumn<QLocale>("Locale");
        QTest::addColumn<double>("Spread");
        QTest::addColumn<QString>("Text");
        const QLocale C = QLocale::c(), English(QLocale::English), German(QLocale::German);
        QTest::newRow("zero") << C << 0.0 << "0.0";
        // The sign of a negative zero must not appear in the text.
        QTest::newRow("negative zero") << C << -0.0 << "0.0";
        QTest::newRow("rounds down") << C << 3.9215686 << "3.9";
        QTest::newRow("rounds up") << C << 0.995 << "1.0";
        // Group separators are left out even where the locale normally writes them.
        QTest::newRow("no thousands separator") << English << 12345.67 << "12345.7";
        QTest::newRow("comma, no thousands separator") << German << 12345.67 << "12345,7";
        // Nine digits before the decimal sign and one after make ten, the longest text still
        // written without an exponent.
        QTest::newRow("nine digits") << C << 123456789.04 << "123456789.0";
        QTest::newRow("ten digits") << C << 1234567890.0 << "1.23456789E9";
        // The form is chosen after rounding: ten digits turn this value into 1000000000, which has
        // ten digits before the decimal sign and is written with an exponent.
        QTest::newRow("rounds to ten digits") << C << 999999999.96 << "1E9";
        QTest::newRow("comma exponent") << German << 1.5e10 << "1,5E10";
    }
    void percentText()
    {
        QFETCH(QLocale, Locale);
        QFETCH(double, Spread);
        QTEST(PercentText(Spread, Locale), "Text");
    }

    // Cases the platform's floating-point unit trapped; report lines of
    // benchmarks never hold such values, hand-made texts could.
    void spreadErrors_data()
    {
        QTest::addColumn<double>("Upper");
        QTest::addColumn<double>("Lower");
        QTest::addColumn<QString>("Error");
        QTest::newRow("both zero") << 0.0 << 0.0 << "Invalid floating point operation";
        // Negative zero compares equal to zero, so this is 0/0 as well.
        QTest::newRow("zero and negative zero") << 0.0 << -0.0 << "Invalid floating point operation";
        // The difference is 10 and the mean 0, a division by zero that differs from 0/0 and has
        // its own message.
        QTest::newRow("mean zero") << 5.0 << -5.0 << "Floating point division by zero";
        // The difference of 2e308 exceeds the range of double. The mean is 0 too, so the overflow
        // has to be reported ahead of the division by zero.
        QTest::newRow("difference beyond range") << 1e308 << -1e308 << "Floating point overflow";
        // The difference still fits, but a hundred times 3e306 does not, although the finished
        // percentage would be only about 200.
        QTest::newRow("hundredfold beyond range") << 3e306 << 1.0 << "Floating point overflow";
    }
    void spreadErrors()
    {
        QFETCH(double, Upper);
        QFETCH(double, Lower);
        QFETCH(QString, Error);
        // Stays empty when nothing is thrown, so a missing error fails the comparison below.
        QString Raised;
        try {
            // The returned spread is ignored, because these rows are about the error alone.
            SpreadOf(Upper, Lower);
        } catch (const TarveskError &E) {
            Raised = QString::fromUtf8(E.what());
        }
        QCOMPARE(Raised, Error);
    }
};

// Supplies this program's own main without an application object; the generated moc code below
// needs the class defined above it.
QTEST_APPLESS_MAIN(TSpreadAnalysisTest)
#include "tst_SpreadAnalysis.moc"
