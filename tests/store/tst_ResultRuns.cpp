// Blocks as runs: the date texts the result files hold, the machine a
// block belongs to, the order by date and the reading commands' filters.
#include "ResultRuns.h"

#include <QtTest>

namespace {

// FillRunFacts gets the block with its date, processor and one entry already in place, and
// filterWhileReading swaps the entries only after that. Tests that care about order pass just a
// date and share the default processor.
TResultBlock Block(const QString &Date, const QString &Processor = QStringLiteral("CPU, 1000.0 MHz"))
{
    TResultBlock Block;
    Block.Date = Date;
    Block.Processor = Processor;
    Block.Entries.append({QStringLiteral("Tarvesk_WEV_PAS_a"), QStringLiteral("0"), TResultEntry::Figure, 400});
    // as a reader of the block's file leaves it
    FillRunFacts(Block);
    return Block;
}

// Gives the texts unparsed and in list order, so one comparison checks both which blocks were kept
// and how they are ordered. Two spellings of the same moment stay apart, which runOrder relies on.
QStringList Dates(const QList<TResultBlock> &Blocks)
{
    QStringList Result;
    for (const TResultBlock &Block : Blocks)
        Result.append(Block.Date);
    return Result;
}

// Each block as "date: names of its entries".
QStringList Contents(const QList<TResultBlock> &Blocks)
{
    QStringList Result;
    for (const TResultBlock &Block : Blocks) {
        QStringList Names;
        for (const TResultEntry &Entry : Block.Entries)
            Names.append(Entry.Name);
        // A block without entries still gives its date, colon and space, as in "2024-03-23: ", so
        // a kept empty block can be told from a dropped one.
        Result.append(Block.Date + QStringLiteral(": ") + Names.join(QLatin1Char(' ')));
    }
    return Result;
}

TResultEntry Figure(const char *Name)
{
    return {QLatin1String(Name), QStringLiteral("0"), TResultEntry::Figure, 400};
}

} // namespace

class TResultRunsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test and takes the slot of the same name with _data for
    // its rows, so the two names must be changed together.
    void parseRunTime_data();
    void parseRunTime();
    void machineOf_data();
    void machineOf();
    void runOrder();
    void latestKeepTheirOrder();
    void implementationOf_data();
    void implementationOf();
    void filterWhileReading_data();
    void filterWhileReading();
    void longTexts();
};

void TResultRunsTest::parseRunTime_data()
{
    QTest::addColumn<QString>("Text");
    QTest::addColumn<QDateTime>("Expected");   // invalid: no date
    // Builds the expected moment in UTC. A text with an offset is therefore expected converted:
    // 10:15 at +01:00 is 9:15 here, while a text without one keeps its hour.
    auto At = [](int Y, int M, int D, int H, int Min, int S) {
        return QDateTime(QDate(Y, M, D), QTime(H, Min, S), Qt::UTC);
    };
    QTest::newRow("JSON, with its offset") << "2026-12-22T10:15:00+01:00" << At(2026, 12, 22, 9, 15, 0);
    QTest::newRow("ISO without offset") << "2026-12-22T10:15:00" << At(2026, 12, 22, 10, 15, 0);
    QTest::newRow("ISO date alone") << "2026-12-22" << At(2026, 12, 22, 0, 0, 0);
    QTest::newRow("German short date") << "21.03.24 14:05:09" << At(2024, 3, 21, 14, 5, 9);
    QTest::newRow("US short date, afternoon") << "3/21/24 2:05:09 PM" << At(2024, 3, 21, 14, 5, 9);
    // Hour 12 with AM is hour 0, whereas 2 PM in the row above becomes 14.
    QTest::newRow("US short date, past midnight") << "3/21/24 12:05:09 AM" << At(2024, 3, 21, 0, 5, 9);
    // Both 5 and 3 could be a month. This text is read month first, as 3 May, while 05/03/2024
    // without AM or PM is 5 March two rows below.
    QTest::newRow("US order by the numbers alone") << "5/3/24 10:00:00 AM" << At(2024, 5, 3, 10, 0, 0);
    // 21 can't be a month, so the first number has to be the day in spite of the slashes.
    QTest::newRow("slashes, day first by the numbers") << "21/3/24 10:00:00" << At(2024, 3, 21, 10, 0, 0);
    QTest::newRow("British short date") << "05/03/2024 10:00:00" << At(2024, 3, 5, 10, 0, 0);
    QTest::newRow("Dutch short date") << "21-03-2024 14:05:09" << At(2024, 3, 21, 14, 5, 9);
    // The zone's name is not applied: 14:05:09 CET is expected as 14:05:09 UTC, and the JST row
    // below does the same. Only a numeric offset shifts the time.
    QTest::newRow("C locale, with time zone") << "21 Mar 2024 14:05:09 CET" << At(2024, 3, 21, 14, 5, 9);
    QTest::newRow("year first with a space") << "2024-03-21 14:05:09" << At(2024, 3, 21, 14, 5, 9);
    QTest::newRow("Japanese") << "2024/03/21 14時05分09秒 JST" << At(2024, 3, 21, 14, 5, 9);
    QTest::newRow("Hungarian") << "2024. 03. 21. 14:05:09" << At(2024, 3, 21, 14, 5, 9);
    QTest::newRow("no date") << "d t" << QDateTime();
    // The form is right but the day doesn't exist. The result must be no date, not one rolled over
    // into March.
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
    // QVERIFY leaves the function when it fails, so the optional is dereferenced below only if it
    // holds a value.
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
    // Only the measured clock in MHz goes, together with its comma. The 3.06GHz is a part of the
    // processor's name and stays.
    QTest::newRow("clock at the end") << "Intel(R) Pentium(R) 4 CPU 3.06GHz, 3066.2 MHz" << ""
                                      << "Intel(R) Pentium(R) 4 CPU 3.06GHz";
    // Regression: the clock of a locale with decimal commas stayed in the
    // machine, a machine apart from the same one read in another locale.
    QTest::newRow("decimal comma") << "AMD EPYC 7763 64-Core Processor, 2445,4 MHz, 15 logical CPUs"
                                   << "Blended" << "AMD EPYC 7763 64-Core Processor, 15 logical CPUs";
    QTest::newRow("no description: the tag") << "" << "Northwood" << "Northwood";
    // With neither description nor tag the file's name stands in, without its folder:
    // /some/where/results.txt gives results.txt.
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
    // The replacement changes only a clock ending in ".4 MHz", so 2445.4 becomes 2445.9 and then
    // 2445,9. For the other rows it finds nothing, and the same check simply runs again.
    QCOMPARE(MachineOf(Block), Machine);
    // and so does a run in the other kind of locale
    Block.Processor.replace(QStringLiteral(".9 MHz"), QStringLiteral(",9 MHz"));
    QCOMPARE(MachineOf(Block), Machine);
}

void TResultRunsTest::runOrder()
{
    const QList<TResultBlock> Blocks{Block(QStringLiteral("22.03.24 09:00:00")), Block(QStringLiteral("broken")),
        Block(QStringLiteral("2024-03-21T14:05:09Z")), Block(QStringLiteral("21.03.24 14:05:09")),
        Block(QStringLiteral("3/20/24 11:00:00 PM"))};
    // The undated block sorts before every dated one. The two texts for 21 March 14:05:09 are the
    // same moment, so they must keep the order they came in; an unstable sort could swap them.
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
    // Last picks by date but doesn't sort: 23 and 24 are the latest two and come out in the order
    // of the input.
    QCOMPARE(Dates(FilterBlocks(Blocks, Filter)), (QStringList{"2024-03-23", "2024-03-24"}));
    Filter.Since = ParseRunTime(QStringLiteral("2024-03-22"));
    Filter.Last = 0;
    // Last of 0 means no limit. Since includes its own moment, so the block of 22 March at
    // midnight stays and only the 21st goes.
    QCOMPARE(Dates(FilterBlocks(Blocks, Filter)), (QStringList{"2024-03-23", "2024-03-24", "2024-03-22"}));
}

void TResultRunsTest::implementationOf_data()
{
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Implementation");
    QTest::newRow("built-in copy") << "Tarvesk_WEV_IA32_3_b" << "Tarvesk_WEV_IA32_3";
    QTest::newRow("placement beyond d") << "my_memchr_f" << "my_memchr";
    // What follows the last underscore is cut only if it is a single small letter; "memchr" is
    // longer and stays.
    QTest::newRow("no copy letter") << "my_memchr" << "my_memchr";
    QTest::newRow("capital is no copy letter") << "my_memchr_A" << "my_memchr_A";
}

void TResultRunsTest::implementationOf()
{
    QFETCH(QString, Name);
    QFETCH(QString, Implementation);
    QCOMPARE(ImplementationOf(Name), Implementation);
}

void TResultRunsTest::filterWhileReading_data()
{
    QTest::addColumn<QString>("Machine");
    QTest::addColumn<QString>("Candidate");
    QTest::addColumn<QString>("Since");
    QTest::addColumn<int>("Last");
    QTest::addColumn<QStringList>("Kept");
    QTest::newRow("no filter") << "" << "" << "" << 0
        << QStringList{"2024-03-23: A_a B_a", "2024-03-21: A_a", "broken: B_b", "2024-03-23: ", "2024-03-22: A_b"};
    QTest::newRow("machine") << "other" << "" << "" << 0 << QStringList{"2024-03-21: A_a"};
    // A candidate pattern removes entries first and then any block without one, including the
    // block that had no entries to begin with.
    QTest::newRow("candidate, blocks left empty dropped") << "" << "^B_" << "" << 0
        << QStringList{"2024-03-23: B_a", "broken: B_b"};
    QTest::newRow("since, undated dropped") << "" << "" << "2024-03-22" << 0
        << QStringList{"2024-03-23: A_a B_a", "2024-03-23: ", "2024-03-22: A_b"};
    QTest::newRow("latest two, equal dates in their order") << "" << "" << "" << 2
        << QStringList{"2024-03-23: A_a B_a", "2024-03-23: "};
    QTest::newRow("latest four: the undated one is the oldest") << "" << "" << "" << 4
        << QStringList{"2024-03-23: A_a B_a", "2024-03-21: A_a", "2024-03-23: ", "2024-03-22: A_b"};
    // Last counts after the candidate filter. Counting first would choose the two blocks of 23
    // March, of which only one has an A_ entry.
    QTest::newRow("latest of the matching ones") << "" << "^A_" << "" << 2
        << QStringList{"2024-03-23: A_a", "2024-03-22: A_b"};
}

void TResultRunsTest::filterWhileReading()
{
    // The program filters the blocks as they are read, so that a file of
    // any size is never held whole: the same blocks as FilterBlocks gives.
    QFETCH(QString, Machine);
    QFETCH(QString, Candidate);
    QFETCH(QString, Since);
    QFETCH(int, Last);
    QFETCH(QStringList, Kept);
    QList<TResultBlock> Blocks{Block(QStringLiteral("2024-03-23")), Block(QStringLiteral("2024-03-21"), QStringLiteral("Other CPU")),
        Block(QStringLiteral("broken")), Block(QStringLiteral("2024-03-23")), Block(QStringLiteral("2024-03-22"))};
    // Entries are replaced after Block() has run, while dates and processors remain as given
    // there.
    Blocks[0].Entries = {Figure("A_a"), Figure("B_a")};
    Blocks[1].Entries = {Figure("A_a")};
    Blocks[2].Entries = {Figure("B_b")};
    Blocks[3].Entries = {};
    Blocks[4].Entries = {Figure("A_b")};
    TBlockFilter Filter;
    Filter.Machine = Machine;
    if (!Candidate.isEmpty())
        Filter.Candidate = QRegularExpression(Candidate);
    if (!Since.isEmpty())
        Filter.Since = ParseRunTime(Since);
    Filter.Last = Last;
    QCOMPARE(Contents(FilterBlocks(Blocks, Filter)), Kept);

    TResultCollector Collector;
    TFilterReceiver Filtered(Filter, Collector);
    SendBlocks(Blocks, Filtered);
    // Which blocks are the latest is settled only once the last one has been sent, so the end is
    // announced before the collector is read.
    Filtered.Finish();
    QCOMPARE(Contents(Collector.Result.Blocks), Kept);
}

void TResultRunsTest::longTexts()
{
    // Texts of a file may be of any length: the patterns applied to them
    // neither crash nor take a long name for a match.
    const QString Long = QStringLiteral("Tarvesk_") + QString(50000, u'a');
    // A run of a's can be split into a and aa in exponentially many ways, and a final b makes each
    // of them fail. The second alternative gives the pattern a short text it can still match.
    TCandidatePattern Pattern(QRegularExpression(QStringLiteral("^Tarvesk_(?:a|aa)+$|_z")));
    // backtracking without end: the library gives up, and that is no match
    QVERIFY(!Pattern.Matches(Long + QStringLiteral("b")));
    QCOMPARE(Pattern.Failures(), 1);
    QCOMPARE(Pattern.LongestFailure(), Long.size() + 1);
    QVERIFY(!Pattern.Matches(Long + QStringLiteral("b")));
    // The same text failing again is not counted a second time.
    QCOMPARE(Pattern.Failures(), 1);
    QVERIFY(Pattern.Matches(QStringLiteral("Tarvesk_z")));
    QVERIFY(!Pattern.Matches(QStringLiteral("Tarvesk_b")));

    TCandidatePattern NoZ(QRegularExpression(QStringLiteral(".*z")));
    QVERIFY(!NoZ.Matches(Long));
    QVERIFY(NoZ.Matches(Long + QStringLiteral("z")));

    QVERIFY(!ParseRunTime(Long));
    // The leading blanks are skipped, however many there are.
    QCOMPARE(ParseRunTime(QString(50000, u' ') + QStringLiteral("21.03.24 14:05:09")),
        QDateTime(QDate(2024, 3, 21), QTime(14, 5, 9), Qt::UTC));
    TResultBlock Block;
    Block.Processor = Long + QStringLiteral(", 3000.5 MHz") + QString(50000, u',');
    // Only ", 3000.5 MHz" is cut out; the 50000 commas after it are kept one for one.
    QCOMPARE(MachineOf(Block), Long + QString(50000, u','));
}

// This main creates no application object, so the tests here must not depend on one.
QTEST_APPLESS_MAIN(TResultRunsTest)
#include "tst_ResultRuns.moc"
