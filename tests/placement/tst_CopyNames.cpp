// Copy names: the suffixes in address order, and the stem by which the
// report groups the copies of one implementation.
#include "CopyNames.h"
#include "ReportLines.h"

#include <QSet>
#include <QTest>

// Checks that a copy's index and the letters at the end of its name convert into each other
// without loss. suffix() pins CopySuffix() and CopyName() around the indexes where a letter is
// added or carried, everyCopyNameLeadsBackToItsRoutine() sends the one- and two-letter names back
// through NameStem(), CopySuffixOf() and CopyIndexOf(), and stem() fixes which endings count as a
// suffix at all. Rows come from the _data() slot of the same name.
class TCopyNamesTest : public QObject {
    Q_OBJECT

private slots:
    void suffix_data();
    void suffix();
    void everyCopyNameLeadsBackToItsRoutine();
    void stem_data();
    void stem();
};

void TCopyNamesTest::suffix_data()
{
    QTest::addColumn<int>("Index");
    QTest::addColumn<QString>("Suffix");
    QTest::newRow("first") << 0 << QStringLiteral("a");
    QTest::newRow("fourth, as the built-ins' d") << 3 << QStringLiteral("d");
    QTest::newRow("26th") << 25 << QStringLiteral("z");
    QTest::newRow("27th") << 26 << QStringLiteral("aa");
    QTest::newRow("28th") << 27 << QStringLiteral("ab");
    QTest::newRow("52nd") << 51 << QStringLiteral("az");
    // The one-letter suffixes use up indexes 0 to 25, so two-letter ones count from 26: 52 - 26 =
    // 26 = 1 * 26 + 0, "b" then "a". Likewise 63 - 26 = 37 = 1 * 26 + 11, "bl".
    QTest::newRow("53rd") << 52 << QStringLiteral("ba");
    QTest::newRow("64th, the last of --placements") << 63 << QStringLiteral("bl");
    QTest::newRow("last of two letters") << 701 << QStringLiteral("zz");
    QTest::newRow("first of three letters") << 702 << QStringLiteral("aaa");
}

void TCopyNamesTest::suffix()
{
    QFETCH(int, Index);
    QFETCH(QString, Suffix);
    QCOMPARE(CopySuffix(Index), Suffix);
    QCOMPARE(CopyName(u"Tarvesk_Mine", Index), QStringLiteral("Tarvesk_Mine_") + Suffix);
}

// All two-letter names are different, and each one's stem is the routine.
void TCopyNamesTest::everyCopyNameLeadsBackToItsRoutine()
{
    QSet<QString> Names;
    for (int Index = 0; Index < 26 + 26 * 26; ++Index) {
        const QString Name = CopyName(u"Tarvesk_Mine_Asm", Index);
        Names.insert(Name);
        QCOMPARE(NameStem(Name), QStringLiteral("Tarvesk_Mine_Asm"));
        QCOMPARE(CopyIndexOf(CopySuffixOf(Name)), Index);
    }
    // The set drops duplicates, so the full size of 702 shows that no two indexes share a name.
    QCOMPARE(Names.size(), 26 + 26 * 26);
}

void TCopyNamesTest::stem_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Stem");
    QTest::newRow("built-in copy") << QStringLiteral("Tarvesk_WEV_PAS_a") << QStringLiteral("Tarvesk_WEV_PAS");
    QTest::newRow("built-in with a number") << QStringLiteral("Tarvesk_WEV_IA32_3_d") << QStringLiteral("Tarvesk_WEV_IA32_3");
    QTest::newRow("two-letter copy") << QStringLiteral("Tarvesk_Mine_ab") << QStringLiteral("Tarvesk_Mine");
    QTest::newRow("loaded, no copies") << QStringLiteral("Tarvesk_Example_Cpp") << QStringLiteral("Tarvesk_Example_Cpp");
    // Three letters stay part of the name, although CopySuffix() yields them from index 702 on; a
    // stem therefore leads back to the routine for indexes 0 to 701.
    QTest::newRow("three lower-case letters") << QStringLiteral("Tarvesk_Mine_abc") << QStringLiteral("Tarvesk_Mine_abc");
    QTest::newRow("upper-case letter") << QStringLiteral("Tarvesk_Mine_A") << QStringLiteral("Tarvesk_Mine_A");
    QTest::newRow("digit") << QStringLiteral("Tarvesk_Mine_2") << QStringLiteral("Tarvesk_Mine_2");
    QTest::newRow("trailing underscore") << QStringLiteral("Tarvesk_Mine_") << QStringLiteral("Tarvesk_Mine_");
    QTest::newRow("no underscore") << QStringLiteral("Mine") << QStringLiteral("Mine");
}

void TCopyNamesTest::stem()
{
    QFETCH(QString, Name);
    QFETCH(QString, Stem);
    QCOMPARE(NameStem(Name), Stem);
}

QTEST_APPLESS_MAIN(TCopyNamesTest)
#include "tst_CopyNames.moc"
