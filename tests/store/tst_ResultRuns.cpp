// Blocks as runs: the date texts the result files hold, the machine a
// block belongs to, the order by date and the reading commands' filters.
#include "ResultRuns.h"

#include <QtTest>

namespace {

TResultBlock Block(const QString &Date, const QString &Processor = QStringLiteral("CPU, 1000.0 MHz"))
{
    TResultBlock Block;
    Block.Date = Date;
    Block.Processor = Processor;
    Block.Entries.append({QStringLiteral("Tarvesk_WEV_PAS_a"), QStringLiteral("0"), TResultEntry::Figure, 400});
    return Block;
}

QStringList Dates(const QList<TResultBlock> &Blocks)
{
    QStringList Result;
    for (const TResultBlock &Block : Blocks)
        Result.append(Block.Date);
    return Result;
}

} // namespace

class TResultRunsTest : public QObject {
    Q_OBJECT

private slots:
    void parseRunTime_data();
    void parseRunTime();
    void machineOf_data();
    void machineOf();
    void runOrder();
    void latestKeepTheirOrder();
    void implementationOf_data();
    void implementationOf();
};

void TResultRunsTest::parseRunTime_data()
{
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QDateTime>("Expected");   // invalid: no date
    auto At = [](int Y, int M, int D, int H, int Min, int S) {
        return QDateTime(QDate(Y, M, D), QTime(H, Min, S), Qt::UTC);
    };
    QTest::newRow("JSON, with its offset") << "2026-12-22T10:15:00+01:00" << At(2026, 12, 22, 9, 15, 0);
    QTest::newRow("ISO without offset") << "2026-12-22T10:15:00" << At(2026, 12, 22, 10, 15, 0);
    QTest::newRow("ISO date alone") << "2026-12-22" << At(2026, 12, 22, 0, 0, 0);
    QTest::newRow("German short date") << "21.03.24 14:05:09" << At(2024, 3, 21, 14, 5, 9);
    QTest::newRow("US short date, afternoon") << "3/21/24 2:05:09 PM" << At(2024, 3, 21, 14, 5, 9);
    QTest::newRow("US short date, past midnight") << "3/21/24 12:05:09 AM" << At(2024, 3, 21, 0, 5, 9);
    QTest::newRow("US order by the numbers alone") << "5/3/24 10:00:00 AM" << At(2024, 5, 3, 10, 0, 0);
    QTest::newRow("slashes, day first by the numbers") << "21/3/24 10:00:00" << At(2024, 3, 21, 10, 0, 0);
    QTest::newRow("British short date") << "05/03/2024 10:00:00" << At(2024, 3, 5, 10, 0, 0);
    QTest::newRow("Dutch short date") << "21-03-2024 14:05:09" << At(2024, 3, 21, 14, 5, 9);
    QTest::newRow("C locale, with time zone") << "21 Mar 2024 14:05:09 CET" << At(2024, 3, 21, 14, 5, 9);
    QTest::newRow("year first with a space") << "2024-03-21 14:05:09" << At(2024, 3, 21, 14, 5, 9);
    QTest::newRow("Japanese") << "2024/03/21 14時05分09秒 JST" << At(2024, 3, 21, 14, 5, 9);
    QTest::newRow("Hungarian") << "2024. 03. 21. 14:05:09" << At(2024, 3, 21, 14, 5, 9);
    QTest::newRow("no date") << "d t" << QDateTime();
    QTest::newRow("no such day") << "31.02.24 10:00:00" << QDateTime();
}

void TResultRunsTest::parseRunTime()
{
    QFETCH(QString, Text);
    QFETCH(QDateTime, Expected);
    const std::optional<QDateTime> Time = ParseRunTime(Text);
    if (!Expected.isValid()) {
        QVERIFY(!Time);
        return;
    }
    QVERIFY(Time);
    QCOMPARE(*Time, Expected);
}

void TResultRunsTest::machineOf_data()
{
    QTest::addColumn<QString>("Processor");
    QTest::addColumn<QString>("Tag");
    QTest::addColumn<QString>("Machine");
    QTest::newRow("clock in the middle") << "AMD EPYC 7763 64-Core Processor, 2445.4 MHz, 15 logical CPUs"
                                         << "Blended" << "AMD EPYC 7763 64-Core Processor, 15 logical CPUs";
    QTest::newRow("clock at the end") << "Intel(R) Pentium(R) 4 CPU 3.06GHz, 3066.2 MHz" << ""
                                      << "Intel(R) Pentium(R) 4 CPU 3.06GHz";
    QTest::newRow("no description: the tag") << "" << "Northwood" << "Northwood";
    QTest::newRow("neither: the file") << "" << "" << "results.txt";
}

void TResultRunsTest::machineOf()
{
    QFETCH(QString, Processor);
    QFETCH(QString, Tag);
    QFETCH(QString, Machine);
    TResultBlock Block;
    Block.FileName = QStringLiteral("/some/where/results.txt");
    Block.Processor = Processor;
    Block.ProcessorTag = Tag;
    QCOMPARE(MachineOf(Block), Machine);
    // the next run measured another clock: the same machine
    Block.Processor.replace(QStringLiteral(".4 MHz"), QStringLiteral(".9 MHz"));
    QCOMPARE(MachineOf(Block), Machine);
}

void TResultRunsTest::runOrder()
{
    const QList<TResultBlock> Blocks{Block(QStringLiteral("22.03.24 09:00:00")), Block(QStringLiteral("broken")),
        Block(QStringLiteral("2024-03-21T14:05:09Z")), Block(QStringLiteral("21.03.24 14:05:09")),
        Block(QStringLiteral("3/20/24 11:00:00 PM"))};
    QCOMPARE(Dates(InRunOrder(Blocks)),
        (QStringList{"broken", "3/20/24 11:00:00 PM", "2024-03-21T14:05:09Z", "21.03.24 14:05:09",
            "22.03.24 09:00:00"}));
}

void TResultRunsTest::latestKeepTheirOrder()
{
    const QList<TResultBlock> Blocks{Block(QStringLiteral("2024-03-23")), Block(QStringLiteral("2024-03-21")),
        Block(QStringLiteral("2024-03-24")), Block(QStringLiteral("2024-03-22"))};
    TBlockFilter Filter;
    Filter.Last = 2;
    QCOMPARE(Dates(FilterBlocks(Blocks, Filter)), (QStringList{"2024-03-23", "2024-03-24"}));
    Filter.Since = ParseRunTime(QStringLiteral("2024-03-22"));
    Filter.Last = 0;
    QCOMPARE(Dates(FilterBlocks(Blocks, Filter)), (QStringList{"2024-03-23", "2024-03-24", "2024-03-22"}));
}

void TResultRunsTest::implementationOf_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Implementation");
    QTest::newRow("built-in copy") << "Tarvesk_WEV_IA32_3_b" << "Tarvesk_WEV_IA32_3";
    QTest::newRow("placement beyond d") << "my_memchr_f" << "my_memchr";
    QTest::newRow("no copy letter") << "my_memchr" << "my_memchr";
    QTest::newRow("capital is no copy letter") << "my_memchr_A" << "my_memchr_A";
}

void TResultRunsTest::implementationOf()
{
    QFETCH(QString, Name);
    QFETCH(QString, Implementation);
    QCOMPARE(ImplementationOf(Name), Implementation);
}

QTEST_APPLESS_MAIN(TResultRunsTest)
#include "tst_ResultRuns.moc"
