// The change report over runs: per machine, figure and implementation the
// change points of the implementation's best figure, apart for each
// machine and figure, in run order; a change of the machine (a mark, a new
// fingerprint or OS) is the machine's; the report says how sure and
// whether later runs confirmed it.
#include "ResultChanges.h"
#include "ResultRuns.h"
#include "StoreFixtures.h"

#include <QtTest>

#include <random>

namespace {

struct TRunShape {
    QString Machine = QStringLiteral("Lab CPU");
    QString Figure = QStringLiteral("runtime");
    QString Os = QStringLiteral("Linux (6.1.0)");
};

TRunShape Shape(const QString &Machine, const QString &Figure = QStringLiteral("runtime"))
{
    TRunShape Made;
    Made.Machine = Machine;
    Made.Figure = Figure;
    return Made;
}

// One benchmark run on day Day (hours after the first): the copies of
// Tarvesk_WEV_PAS at Level, 4 % apart, with 0.3 % noise; a validation line
// the report still held; and another implementation that never changes.
TResultBlock Run(int Hour, double Level, std::mt19937 &Random, const TRunShape &Shape = {})
{
    std::normal_distribution<double> Noise(0, 0.003);
    TResultBlock Block;
    Block.Date = QDateTime(QDate(2025, 2, 1), QTime(0, 0), Qt::UTC).addSecs(Hour * 3600LL).toString(Qt::ISODate);
    Block.Processor = Shape.Machine + QStringLiteral(", 3000.%1 MHz").arg(Hour % 10);
    Block.FigureName = Shape.Figure;
    Block.Os = Shape.Os;
    for (int Copy = 0; Copy < 2; ++Copy)
        Block.Entries.append({QStringLiteral("Tarvesk_WEV_PAS_") + QChar(u'a' + Copy), QStringLiteral("0"),
            TResultEntry::Figure, std::round(Level * (1 + 0.04 * Copy) * std::exp(Noise(Random)))});
    Block.Entries.append({QStringLiteral("Tarvesk_WEV_PAS_a"), QStringLiteral("0"), TResultEntry::Passed, 0});
    Block.Entries.append({QStringLiteral("Tarvesk_QRN_IA32_16_a"), QStringLiteral("4"), TResultEntry::Figure,
        std::round(250 * std::exp(Noise(Random)))});
    // as a reader of the block's file leaves it
    FillRunFacts(Block);
    return Block;
}

// Runs First .. First + Count - 1 at Level.
QList<TResultBlock> Runs(int First, int Count, double Level, std::mt19937 &Random, const TRunShape &Shape = {})
{
    QList<TResultBlock> Blocks;
    for (int Hour = First; Hour < First + Count; ++Hour)
        Blocks.append(Run(Hour, Level, Random, Shape));
    return Blocks;
}

QList<TRunChange> ChangesOf(const QList<TResultBlock> &Blocks, const TChangeSettings &Settings = {})
{
    return FindRunChanges(HistoryOf(Blocks), Settings);
}

} // namespace

class TRunChangesTest : public QObject {
    Q_OBJECT

private slots:
    void changes_data();
    void changes();
    void machineChanges();
    void threadsSwitchedAreTheMachines();
    void failsOnlyForTheCodeBeyondTheThreshold();
    void report();
    void ratiosOfComparisons();
};

void TRunChangesTest::changes_data()
{
    QTest::addColumn<QList<TResultBlock>>("Blocks");
    QTest::addColumn<QList<double>>("Steps");   // Before, After of each change found, within 0.5 %
    std::mt19937 Random(1);
    QTest::newRow("a step that holds") << Runs(0, 20, 400, Random) + Runs(20, 8, 420, Random)
                                       << QList<double>{400, 420};
    QTest::newRow("faster counts as well") << Runs(0, 20, 400, Random) + Runs(20, 8, 380, Random)
                                           << QList<double>{400, 380};
    QTest::newRow("steady") << Runs(0, 30, 400, Random) << QList<double>{};
    {
        QList<TResultBlock> Blocks = Runs(0, 30, 400, Random);
        Blocks[15] = Run(15, 480, Random);
        QTest::newRow("one run out of line") << Blocks << QList<double>{};
    }
    {
        QList<TResultBlock> Blocks = Runs(0, 20, 400, Random) + Runs(20, 8, 420, Random);
        std::shuffle(Blocks.begin(), Blocks.end(), Random);
        QTest::newRow("runs given out of date order") << Blocks << QList<double>{400, 420};
    }
    {
        // interleaved by date; read as one machine they would step up and down
        QList<TResultBlock> Blocks;
        for (int Hour = 0; Hour < 30; ++Hour)
            Blocks.append(Hour % 2 ? Run(Hour, 600, Random, Shape(QStringLiteral("Other CPU"))) : Run(Hour, 400, Random));
        QTest::newRow("machines apart") << Blocks << QList<double>{};
    }
    {
        QList<TResultBlock> Blocks;
        for (int Hour = 0; Hour < 30; ++Hour)
            Blocks.append(Hour % 2 ? Run(Hour, 300, Random, Shape(QStringLiteral("Lab CPU"), QStringLiteral("floor")))
                                   : Run(Hour, 400, Random));
        QTest::newRow("floor figures apart from runtime figures") << Blocks << QList<double>{};
    }
    {
        // only the slower copy changes: the implementation's best stays
        QList<TResultBlock> Blocks = Runs(0, 30, 400, Random);
        for (int Hour = 20; Hour < 30; ++Hour)
            Blocks[Hour].Entries[1].Value += 40;
        QTest::newRow("a slower copy alone") << Blocks << QList<double>{};
    }
}

void TRunChangesTest::changes()
{
    QFETCH(QList<TResultBlock>, Blocks);
    QFETCH(QList<double>, Steps);
    QList<double> Found;
    for (const TRunChange &Change : ChangesOf(Blocks)) {
        QCOMPARE(Change.Implementation, QStringLiteral("Tarvesk_WEV_PAS"));
        QCOMPARE(Change.Machine, QStringLiteral("Lab CPU"));
        QCOMPARE(Change.FigureName, QStringLiteral("runtime"));
        QVERIFY(!Change.Change.AtBreak);
        Found << Change.Change.Before << Change.Change.After;
    }
    QCOMPARE(Found.size(), Steps.size());
    for (qsizetype Index = 0; Index < Found.size(); ++Index)
        QVERIFY2(std::abs(Found[Index] / Steps[Index] - 1) < 0.005, qPrintable(QString::number(Found[Index])));
}

void TRunChangesTest::machineChanges()
{
    // a new kernel (the OS text of a text file, the fingerprint of a JSON
    // file) at the step: the machine's change; the code's step later is
    // still the code's
    std::mt19937 Random(2);
    TRunShape Old, New;
    New.Os = QStringLiteral("Linux (6.12.0)");
    const QList<TResultBlock> ByOs = Runs(0, 20, 400, Random, Old) + Runs(20, 20, 440, Random, New)
        + Runs(40, 10, 460, Random, New);
    const QList<TRunChange> Changes = ChangesOf(ByOs);
    QCOMPARE(Changes.size(), 2);
    for (const TRunChange &Change : Changes) {
        if (Change.Change.AtBreak) {
            QCOMPARE(Change.Change.Index, 20);
            QCOMPARE(Change.Mark, QStringLiteral("the OS changed from \"Linux (6.1.0)\" to \"Linux (6.12.0)\""));
            QVERIFY(!Change.Fails());
        } else {
            QVERIFY(std::abs(Change.Change.Index - 40) <= 1);
            QVERIFY(Change.Fails());
        }
    }

    // JSON files name the machine and give its fingerprint: a new one is a
    // change of the machine, and the text file of some of the same runs,
    // without a fingerprint, changes nothing
    QList<TResultBlock> Json;
    for (int Hour = 0; Hour < 40; ++Hour) {
        const QString Date = QDateTime(QDate(2025, 3, 1), QTime(0, 0), Qt::UTC).addSecs(Hour * 3600LL).toString(Qt::ISODate);
        Json += ReadResultBytes(MachineJson(QStringLiteral("lab-host"),
                                    Hour < 20 ? QStringLiteral("0123456789abcdef") : QStringLiteral("fedcba9876543210"),
                                    Date, Hour < 20 ? 400 + Hour % 3 : 440 + Hour % 3),
            QStringLiteral("run%1.json").arg(Hour)).Blocks;
    }
    QCOMPARE(Json.size(), 40);
    QCOMPARE(Json[0].MachineName, QStringLiteral("lab-host"));
    QCOMPARE(Json[0].Fingerprint, QStringLiteral("0123456789abcdef"));
    QCOMPARE(Json[0].Entries.front().Value, 400.0);
    for (int Hour = 30; Hour < 33; ++Hour) {
        TResultBlock Text = Json[Hour];
        Text.Fingerprint.clear();
        Json.append(Text);
    }
    const TResultHistory History = HistoryOf(Json);
    const QList<TMachineMark> &Marks = History.Machines.at(QStringLiteral("lab-host")).Marks;
    QCOMPARE(Marks.size(), 1);
    QVERIFY(!Marks[0].Recorded);
    QCOMPARE(Marks[0].Text, QStringLiteral("the machine's fingerprint changed from 0123456789abcdef to fedcba9876543210"));
    const QList<TRunChange> ByFingerprint = FindRunChanges(History);
    QCOMPARE(ByFingerprint.size(), 1);
    QVERIFY(ByFingerprint[0].Change.AtBreak);
    QCOMPARE(ByFingerprint[0].Change.Index, 20);
}

void TRunChangesTest::threadsSwitchedAreTheMachines()
{
    // the same fingerprint, sibling threads switched on at run 20 and the
    // figures 10 % slower from there: the machine's change; runs that do
    // not say (a text file) change nothing
    std::mt19937 Random(11);
    QList<TResultBlock> Blocks = Runs(0, 20, 400, Random) + Runs(20, 20, 440, Random);
    for (qsizetype Index = 0; Index < Blocks.size(); ++Index) {
        Blocks[Index].Fingerprint = QStringLiteral("0123456789abcdef");
        if (Index % 7 != 3)
            Blocks[Index].Provenance.Smt = Index < 20 ? QStringLiteral("off") : QStringLiteral("on");
    }
    const TResultHistory History = HistoryOf(Blocks);
    const QList<TMachineMark> &Marks = History.Machines.at(QStringLiteral("Lab CPU")).Marks;
    QCOMPARE(Marks.size(), 1);
    QCOMPARE(Marks[0].Text, QStringLiteral("SMT changed from off to on"));
    QCOMPARE(Marks[0].Date, Blocks[20].Date);
    const QList<TRunChange> Changes = FindRunChanges(History);
    QVERIFY(!Changes.isEmpty());
    for (const TRunChange &Change : Changes) {
        QVERIFY(Change.Change.AtBreak);
        QVERIFY(!Change.Fails());
    }
}

void TRunChangesTest::failsOnlyForTheCodeBeyondTheThreshold()
{
    std::mt19937 Random(3);
    const QList<TResultBlock> Blocks = Runs(0, 30, 400, Random) + Runs(30, 10, 406, Random);
    QList<TRunChange> Changes = ChangesOf(Blocks);
    QCOMPARE(Changes.size(), 1);
    QVERIFY(Changes[0].Change.Percent() > 1 && Changes[0].Change.Percent() < 2);
    QVERIFY(Changes[0].Fails());
    TChangeSettings Settings;
    Settings.ThresholdPercent = 3;
    Changes = ChangesOf(Blocks, Settings);
    QCOMPARE(Changes.size(), 1);
    QVERIFY(!Changes[0].Fails());
    // a stricter p-value needs more runs after the step
    Settings.PValue = 1e-30;
    QVERIFY(ChangesOf(Blocks, Settings).isEmpty());
}

void TRunChangesTest::report()
{
    // figures without noise: the report's numbers are fixed
    QList<TResultBlock> Blocks;
    for (int Hour = 0; Hour < 12; ++Hour) {
        TResultBlock Block;
        Block.Date = QStringLiteral("2025-02-%1T10:00:00Z").arg(Hour + 1, 2, 10, QLatin1Char('0'));
        Block.Processor = QStringLiteral("Lab CPU %1, 3000.0 MHz");
        Block.Entries.append({QStringLiteral("Tarvesk_WEV_PAS_a"), QStringLiteral("0"), TResultEntry::Figure,
            double(Hour < 8 ? 400 + Hour % 2 * 4 : 480 + Hour % 2 * 4)});
        FillRunFacts(Block);
        Blocks.append(Block);
    }
    const TResultHistory History = HistoryOf(Blocks);
    const QList<TRunChange> Changes = FindRunChanges(History);
    QCOMPARE(Changes.size(), 1);
    QCOMPARE(RunChangesReport(Changes, {}, History.Series.size()),
        QStringLiteral("Lab CPU %1: Tarvesk_WEV_PAS runtime figure 402 -> 482 (+19.9 %, 95 % interval +19.1 to "
                       "+20.7 %, slower), p = 6.3e-13, from 2025-02-08T10:00:00Z to 2025-02-09T10:00:00Z; "
                       "confirmed by 3 later runs\n"
                       "1 change of 1 series: 1 of the code beyond the threshold of 0.5 %, 0 at a mark of its "
                       "machine, 0 within the threshold (p-value below 0.01).\n"));
    QCOMPARE(RunChangesReport({}, {}, 3), QStringLiteral("No change in 3 series (p-value below 0.01).\n"));
}

void TRunChangesTest::ratiosOfComparisons()
{
    // Twelve daily comparisons of a machine: Mine's ratio to the baseline
    // moves from 0.98 to 1.02 after the eighth, Other is compared once; the
    // baseline's own line is no series.
    QList<TStoredComparison> Comparisons;
    for (int Day = 0; Day < 12; ++Day) {
        TStoredComparison Comparison;
        Comparison.Date = QStringLiteral("2027-01-%1T10:00:00+00:00").arg(Day + 1, 2, 10, QLatin1Char('0'));
        Comparison.Machine = QStringLiteral("lab-1");
        Comparison.Baseline = QStringLiteral("Tarvesk_Base_a");
        const double Mine = (Day < 8 ? 0.98 : 1.02) * (1 + (Day % 2 ? 0.0004 : -0.0004));
        Comparison.Lines = {{TComparisonLine::Candidate, Comparison.Baseline, 1, 1, 1, 90, "baseline"},
            {TComparisonLine::Candidate, QStringLiteral("Tarvesk_Mine_a"), Mine, Mine * 0.997, Mine * 1.003, 88,
                "faster"}};
        if (Day == 3)
            Comparison.Lines.append(
                {TComparisonLine::Candidate, QStringLiteral("Tarvesk_Other_a"), 1.2, 1.19, 1.21, 108, "slower"});
        Comparisons.append(Comparison);
    }
    const TResultHistory History = HistoryOf({}, Comparisons);
    QCOMPARE(History.Runs, 0);
    QCOMPARE(History.Comparisons.size(), 12);
    QCOMPARE(History.Series.size(), 2);
    for (const THistorySeries &Series : History.Series) {
        QVERIFY(Series.IsRatio);
        QCOMPARE(Series.FigureName, QStringLiteral("ratio to Tarvesk_Base_a"));
        QCOMPARE(Series.Resolution, 0.0);
    }
    const QList<TRunChange> Changes = FindRunChanges(History);
    QCOMPARE(Changes.size(), 1);
    QVERIFY(Changes[0].IsRatio);
    QCOMPARE(Changes[0].Implementation, QStringLiteral("Tarvesk_Mine_a"));
    QCOMPARE(Changes[0].DateAfter, QStringLiteral("2027-01-09T10:00:00+00:00"));
    const QString Report = RunChangesReport(Changes, {}, History.Series.size());
    QVERIFY2(Report.startsWith(QStringLiteral("lab-1: Tarvesk_Mine_a ratio to Tarvesk_Base_a 0.9800 -> 1.0200 (+4.1 %")),
        qPrintable(Report));
}

QTEST_APPLESS_MAIN(TRunChangesTest)
#include "tst_RunChanges.moc"
