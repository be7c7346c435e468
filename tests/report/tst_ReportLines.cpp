// Reading report lines, converting result texts, and the two operations
// that reorder the report.
#include "Error.h"
#include "ReportLines.h"

#include <QtTest>

namespace {

// Builds a report line of name, a fixed middle field "0" and result, parted by TABs. A Result such
// as "Failed\t9999" brings a TAB of its own and so makes a line of four fields.
QString Line(const char *Name, const char *Result)
{
    return QString::fromUtf8(Name) + QStringLiteral("\t0\t") + QString::fromUtf8(Result);
}

// Runs the sort and returns its error message, empty when it ended well.
QString SortError(QStringList &Lines, const QLocale &Locale)
{
    // Lines is sorted in place, and an error does not undo the exchanges made before it; callers
    // check the list after a failure as well.
    try {
        ReportOperations::SortReport(Lines, Locale);
    } catch (const TarveskError &Error) {
        return QString::fromUtf8(Error.what());
    }
    return QString();
}

} // namespace

class TReportLinesTest : public QObject {
    Q_OBJECT

private slots:
    // Positions count from 1, which leaves 0 free for "not found". In "banana" the first a is at
    // 2, and the later ones do not matter.
    void posOfChar_data()
    {
        QTest::addColumn<QChar>("Character");
        QTest::addColumn<QString>("Text");
        QTest::addColumn<int>("Position");
        QTest::newRow("first of several") << QChar('a') << "banana" << 2;
        QTest::newRow("at the start") << QChar('b') << "banana" << 1;
        QTest::newRow("at the end") << QChar('\t') << "Name\t" << 5;
        QTest::newRow("absent") << QChar('x') << "banana" << 0;
        QTest::newRow("empty text") << QChar('a') << "" << 0;
        QTest::newRow("case counts") << QChar('B') << "banana" << 0;
    }
    void posOfChar()
    {
        QFETCH(QChar, Character);
        QFETCH(QString, Text);
        QFETCH(int, Position);
        QCOMPARE(PosOfChar(Character, Text), Position);
    }

    // The name ends at the first TAB and the result starts after the last one. Short is the result
    // cut to five characters. Stem and Copy split the name at its last underscore, but only where
    // one or two lower-case letters follow it.
    void readingRules_data()
    {
        QTest::addColumn<QString>("Text");
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QString>("Result");
        QTest::addColumn<QString>("Short");
        QTest::addColumn<QString>("Stem");
        QTest::addColumn<QString>("Copy");
        QTest::newRow("benchmark") << "Tarvesk_QRN_IA32_16_b\t4\t1234" << "Tarvesk_QRN_IA32_16_b"
                                   << "1234" << "1234" << "Tarvesk_QRN_IA32_16" << "b";
        // Four fields: the result is the 9999 after the last TAB, not the word "Failed" before it.
        QTest::newRow("failed benchmark") << "Tarvesk_Tib_Pas_1_a\t0\tFailed\t9999"
                                          << "Tarvesk_Tib_Pas_1_a" << "9999" << "9999"
                                          << "Tarvesk_Tib_Pas_1" << "a";
        // The cut to five characters applies to words too, so "Passed" becomes "Passe".
        QTest::newRow("validation") << "Tarvesk_WEV_PAS_d\tC\tPassed" << "Tarvesk_WEV_PAS_d"
                                    << "Passed" << "Passe" << "Tarvesk_WEV_PAS" << "d";
        QTest::newRow("six digits cut to five") << "X_a\t0\t123456" << "X_a" << "123456" << "12345"
                                                << "X" << "a";
        // A TAB at the very end leaves an empty result, not the field before it.
        QTest::newRow("empty result") << "X_a\t0\t" << "X_a" << "" << "" << "X" << "a";
        // the placements of a loaded routine go on past d, then to two letters
        QTest::newRow("placement copy") << "Tarvesk_Mine_p\t3\t77" << "Tarvesk_Mine_p" << "77" << "77"
                                        << "Tarvesk_Mine" << "p";
        QTest::newRow("two-letter copy") << "Tarvesk_Mine_bl\tF\t80" << "Tarvesk_Mine_bl" << "80" << "80"
                                         << "Tarvesk_Mine" << "bl";
        // What follows the last underscore, "Mine", is too long for a copy suffix, so the whole
        // name is its own stem and the suffix is empty.
        QTest::newRow("loaded, no copies") << "Tarvesk_Mine\t3\t77" << "Tarvesk_Mine" << "77" << "77"
                                           << "Tarvesk_Mine" << "";
        QTest::newRow("three letters are no copy") << "Tarvesk_Mine_abc\t3\t7" << "Tarvesk_Mine_abc" << "7"
                                                   << "7" << "Tarvesk_Mine_abc" << "";
        QTest::newRow("upper case is no copy") << "Tarvesk_Mine_A\t3\t7" << "Tarvesk_Mine_A" << "7" << "7"
                                               << "Tarvesk_Mine_A" << "";
        QTest::newRow("one-character name") << "a\t0\t5" << "a" << "5" << "5" << "a" << "";
        // Without a TAB the name is empty and the whole text counts as the result.
        QTest::newRow("no TAB") << "12345678" << "" << "12345678" << "12345" << "" << "";
    }
    void readingRules()
    {
        QFETCH(QString, Text);
        QFETCH(QString, Name);
        // Name is checked first and then serves as the input for the stem and the copy suffix, so
        // those two are tested on a name known to match.
        QCOMPARE(LineName(Text), Name);
        QTEST(LineResultText(Text), "Result");
        QTEST(ShortResultText(Text), "Short");
        QTEST(NameStem(Name), "Stem");
        QTEST(CopySuffixOf(Name), "Copy");
    }

    // Rows that do not convert expect the value 0.0, since TryRead has to set its output on
    // failure as well.
    void conversion_data()
    {
        QTest::addColumn<QLocale>("Locale");
        QTest::addColumn<QString>("Text");
        QTest::addColumn<bool>("Converts");
        QTest::addColumn<double>("Value");
        const QLocale C = QLocale::c(), English(QLocale::English), German(QLocale::German);
        QTest::newRow("runtime figure") << C << "1234" << true << 1234.0;
        QTest::newRow("leading zeros") << C << "0012" << true << 12.0;
        QTest::newRow("point in C") << C << "1.5" << true << 1.5;
        QTest::newRow("comma in C") << C << "1,5" << false << 0.0;
        QTest::newRow("comma in German") << German << "1,5" << true << 1.5;
        // In German the point separates groups and is no decimal sign, so "1.5" is refused instead
        // of being read as 15.
        QTest::newRow("point in German") << German << "1.5" << false << 0.0;
        // Group separators are refused even where they stand in the right place for the locale.
        QTest::newRow("group separator") << English << "1,234" << false << 0.0;
        QTest::newRow("blanks around") << C << "  12 " << true << 12.0;
        QTest::newRow("blank inside") << C << "1 2" << false << 0.0;
        QTest::newRow("signs") << C << "-12" << true << -12.0;
        QTest::newRow("plus sign") << C << "+12" << true << 12.0;
        QTest::newRow("exponent") << C << "1e3" << true << 1000.0;
        QTest::newRow("exponent in German") << German << "2,5E+2" << true << 250.0;
        // The largest double is about 1.8e308. A text beyond it counts as a failure and does not
        // become infinity.
        QTest::newRow("beyond the double range") << C << "1e400" << false << 0.0;
        QTest::newRow("infinity word") << C << "inf" << false << 0.0;
        QTest::newRow("nan word") << C << "nan" << false << 0.0;
        QTest::newRow("passed") << C << "Passed" << false << 0.0;
        QTest::newRow("empty") << C << "" << false << 0.0;
        // The value is above the signed 64-bit maximum of about 9.22e18, so reading such a text
        // through that integer type would overflow.
        QTest::newRow("twenty digits") << C << "12345678901234567890" << true << 12345678901234567890.0;
    }
    void conversion()
    {
        QFETCH(QLocale, Locale);
        QFETCH(QString, Text);
        QFETCH(bool, Converts);
        QFETCH(double, Value);
        // Starts at -1, a value no row expects, so a TryRead that leaves its output untouched is
        // noticed.
        double Read = -1;
        QCOMPARE(TNumberReader(Locale).TryRead(Text, Read), Converts);
        QCOMPARE(Read, Value);
        // Read must agree with TryRead: the same value where the text converts, an exception where
        // it does not.
        if (Converts) {
            QCOMPARE(TNumberReader(Locale).Read(Text), Value);
        } else {
            QVERIFY_THROWS_EXCEPTION(TarveskError, TNumberReader(Locale).Read(Text));
        }
    }

    // The digits-only shortcut must agree with the locale's parser in
    // locales with digits of their own too.
    void digitTextsReadAsTheLocaleReadsThem()
    {
        for (const QLocale &Locale : {QLocale::c(), QLocale(QLocale::German),
                 QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::Marathi)}) {
            // The last two texts have 15 and 16 digits. Both values lie below 2^53 =
            // 9,007,199,254,740,992, so a double holds them exactly and the comparison with == is
            // sound.
            for (const char *Text : {"0", "007", "9999", "123456789012345", "1234567890123456"}) {
                bool Ok = false;
                const double Expected = Locale.toDouble(QLatin1String(Text), &Ok);
                double Read = -1;
                QVERIFY(TNumberReader(Locale).TryRead(QString::fromLatin1(Text), Read));
                QVERIFY2(Ok && Read == Expected, Text);
            }
        }
    }

    void conversionErrorNamesTheText()
    {
        try {
            TNumberReader(QLocale::c()).Read(QStringLiteral("Passed"));
            // Reached only when Read did not throw. Without it the test would pass with no message
            // checked at all.
            QFAIL("no error");
        } catch (const TarveskError &Error) {
            QCOMPARE(QString::fromUtf8(Error.what()),
                     QStringLiteral("'Passed' is not a valid floating point value"));
        }
    }

    // Sorted is the order after the call, also in rows that expect an error. An empty Error means
    // that the sort ran to its end.
    void sortReport_data()
    {
        QTest::addColumn<QStringList>("Lines");
        QTest::addColumn<QStringList>("Sorted");
        QTest::addColumn<QString>("Error");
        QTest::newRow("empty") << QStringList() << QStringList() << QString();
        // A single line has no neighbour to be compared with, so "Passed" is never converted and
        // no error arises.
        QTest::newRow("one validation line") << QStringList{Line("V_a", "Passed")}
                                             << QStringList{Line("V_a", "Passed")} << QString();
        // The sort is stable: B and C both have 200 and stay in that order while A moves behind
        // them.
        QTest::newRow("equal values keep their order")
            << QStringList{Line("A", "300"), Line("B", "200"), Line("C", "200")}
            << QStringList{Line("B", "200"), Line("C", "200"), Line("A", "300")} << QString();
        QTest::newRow("appended line moves to its place")
            << QStringList{Line("A", "100"), Line("B", "200"), Line("C", "300"), Line("D", "150")}
            << QStringList{Line("A", "100"), Line("D", "150"), Line("B", "200"), Line("C", "300")}
            << QString();
        // The order is numeric: 500, 9998, 9999, 10000. Compared as text, "10000" would come
        // first.
        QTest::newRow("failed benchmark sorts as 9999")
            << QStringList{Line("F", "Failed\t9999"), Line("A", "10000"), Line("B", "9998"),
                           Line("C", "500")}
            << QStringList{Line("C", "500"), Line("B", "9998"), Line("F", "Failed\t9999"),
                           Line("A", "10000")}
            << QString();
        // The first comparison already needs the value of "Passed", so the error comes before any
        // exchange and the list stays as it was, though 300 and 200 are out of order.
        QTest::newRow("validation line first")
            << QStringList{Line("V", "Passed"), Line("A", "300"), Line("B", "200")}
            << QStringList{Line("V", "Passed"), Line("A", "300"), Line("B", "200")}
            << "'Passed' is not a valid floating point value";
        QTest::newRow("validation line second")
            << QStringList{Line("A", "300"), Line("V", "Failed"), Line("B", "200")}
            << QStringList{Line("A", "300"), Line("V", "Failed"), Line("B", "200")}
            << "'Failed' is not a valid floating point value";
        // One pass carries 300 down to the line above the validation line.
        QTest::newRow("exchanges before the error stay")
            << QStringList{Line("A", "300"), Line("B", "200"), Line("C", "100"), Line("V", "Failed"),
                           Line("D", "50")}
            << QStringList{Line("B", "200"), Line("C", "100"), Line("A", "300"), Line("V", "Failed"),
                           Line("D", "50")}
            << "'Failed' is not a valid floating point value";
        // 300 and 100 are exchanged first. Then 300 meets "Passed", and the error leaves B, A, V
        // behind.
        QTest::newRow("runtime line then validation line at the end")
            << QStringList{Line("A", "300"), Line("B", "100"), Line("V", "Passed")}
            << QStringList{Line("B", "100"), Line("A", "300"), Line("V", "Passed")}
            << "'Passed' is not a valid floating point value";
    }
    void sortReport()
    {
        QFETCH(QStringList, Lines);
        // The sort has to run before Lines is compared in the next statement, for it changes that
        // same list.
        QTEST(SortError(Lines, QLocale::c()), "Error");
        QTEST(Lines, "Sorted");
    }

    void sortReadsTheLocale()
    {
        // In German the values are 10, 2.5 and 2.25 and sort to 2.25, 2.5, 10. In the C locale 10
        // can be read but "2,5" cannot, so the error names that text and nothing has moved. Each
        // locale gets its own copy because the sort works in place.
        const QStringList Lines{Line("A", "10"), Line("B", "2,5"), Line("C", "2,25")};
        QStringList German = Lines;
        QCOMPARE(SortError(German, QLocale(QLocale::German)), QString());
        QCOMPARE(German, (QStringList{Line("C", "2,25"), Line("B", "2,5"), Line("A", "10")}));
        QStringList C = Lines;
        QCOMPARE(SortError(C, QLocale::c()), QStringLiteral("'2,5' is not a valid floating point value"));
        QCOMPARE(C, Lines);
    }

    // The first line of each name stays and later ones go; the remaining lines keep their order.
    void cleanReport_data()
    {
        QTest::addColumn<QStringList>("Lines");
        QTest::addColumn<QStringList>("Cleaned");
        QTest::newRow("empty") << QStringList() << QStringList();
        QTest::newRow("one line") << QStringList{Line("A", "1")} << QStringList{Line("A", "1")};
        QTest::newRow("first of a name stays, whatever its result")
            << QStringList{Line("A", "300"), Line("B", "200"), Line("A", "100")}
            << QStringList{Line("A", "300"), Line("B", "200")};
        // Repeats need not be adjacent: A with 5 goes although B stands between it and the earlier
        // A lines.
        QTest::newRow("runs of repeats")
            << QStringList{Line("A", "1"), Line("A", "2"), Line("A", "3"), Line("B", "4"), Line("A", "5"),
                           Line("B", "6"), Line("C", "7")}
            << QStringList{Line("A", "1"), Line("B", "4"), Line("C", "7")};
        QTest::newRow("names differing in case")
            << QStringList{Line("Tarvesk_a", "1"), Line("tarvesk_a", "2")}
            << QStringList{Line("Tarvesk_a", "1"), Line("tarvesk_a", "2")};
        // Only the name decides. A validation line therefore displaces the benchmark lines of the
        // same candidate that come after it.
        QTest::newRow("validation and benchmark of one candidate")
            << QStringList{Line("A", "Passed"), Line("A", "120"), Line("A", "Failed\t9999")}
            << QStringList{Line("A", "Passed")};
        // The two names share the start "Tarvesk_WEV_PAS_" and the copy letter a, yet both stay,
        // because whole names are compared.
        QTest::newRow("a name is not its prefix")
            << QStringList{Line("Tarvesk_WEV_PAS_a", "1"), Line("Tarvesk_WEV_PAS_2_a", "2")}
            << QStringList{Line("Tarvesk_WEV_PAS_a", "1"), Line("Tarvesk_WEV_PAS_2_a", "2")};
    }
    void cleanReport()
    {
        QFETCH(QStringList, Lines);
        // Removes lines from the list it is given, so the fetched copy itself is compared
        // afterwards.
        ReportOperations::CleanReport(Lines);
        QTEST(Lines, "Cleaned");
    }
};

QTEST_APPLESS_MAIN(TReportLinesTest)
#include "tst_ReportLines.moc"
