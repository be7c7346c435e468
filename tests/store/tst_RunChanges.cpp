// The change report: a change between runs counts only when it is larger
// than the spread the runs show and holds in the next run.
#include "ResultChanges.h"
#include "ResultRuns.h"

#include <QtTest>

namespace {

// One benchmark run of one implementation: its copies' figures in order.
TResultBlock Run(int Day, const QList<int> &Figures, const QString &Machine = QStringLiteral("Lab CPU"),
    const QString &Figure = QStringLiteral("runtime"))
{
    TResultBlock Block;
    Block.Date = QStringLiteral("2025-02-%1T10:00:00Z").arg(Day, 2, 10, QLatin1Char('0'));
    Block.Processor = Machine + QStringLiteral(", 3000.%1 MHz").arg(Day % 10);
    Block.FigureName = Figure;
    for (qsizetype Copy = 0; Copy < Figures.size(); ++Copy)
        Block.Entries.append({QStringLiteral("Tarvesk_WEV_PAS_") + QChar(u'a' + Copy), QStringLiteral("0"),
            TResultEntry::Figure, double(Figures[Copy])});
    // a validation line the report still held, and another implementation
    // that never changes
    Block.Entries.append({QStringLiteral("Tarvesk_WEV_PAS_a"), QStringLiteral("0"), TResultEntry::Passed, 0});
    Block.Entries.append({QStringLiteral("Tarvesk_QRN_IA32_16_a"), QStringLiteral("4"), TResultEntry::Figure, 250});
    // as a reader of the block's file leaves it
    FillRunFacts(Block);
    return Block;
}

} // namespace

class TRunChangesTest : public QObject {
    Q_OBJECT

private slots:
    void changes_data();
    void changes();
    void report();
};

void TRunChangesTest::changes_data()
{
    QTest::addColumn<QList<TResultBlock>>("Blocks");
    QTest::addColumn<QList<double>>("Steps");   // Before, After of each change found
    QTest::newRow("step beyond the spread that holds")
        << QList<TResultBlock>{Run(1, {400, 404}), Run(2, {402, 405}), Run(3, {480, 483}), Run(4, {479, 485})}
        << QList<double>{402, 480};
    QTest::newRow("faster counts as well")
        << QList<TResultBlock>{Run(1, {400}), Run(2, {350}), Run(3, {351})} << QList<double>{400, 350};
    QTest::newRow("step within the copies' spread")
        << QList<TResultBlock>{Run(1, {400, 450}), Run(2, {430, 470}), Run(3, {432, 468})} << QList<double>{};
    QTest::newRow("one run out of line")
        << QList<TResultBlock>{Run(1, {400}), Run(2, {500}), Run(3, {401}), Run(4, {400})} << QList<double>{};
    QTest::newRow("last step has no run after it")
        << QList<TResultBlock>{Run(1, {400}), Run(2, {400}), Run(3, {500})} << QList<double>{};
    QTest::newRow("one unit is the figures' rounding")
        << QList<TResultBlock>{Run(1, {400}), Run(2, {401}), Run(3, {401})} << QList<double>{};
    QTest::newRow("runs given out of date order")
        << QList<TResultBlock>{Run(3, {480}), Run(1, {400}), Run(4, {481}), Run(2, {401})}
        << QList<double>{401, 480};
    // interleaved by date; read as one machine they would step up and down
    QTest::newRow("machines apart")
        << QList<TResultBlock>{Run(1, {400}), Run(2, {600}, QStringLiteral("Other CPU")), Run(3, {400}),
               Run(4, {600}, QStringLiteral("Other CPU")), Run(5, {400}), Run(6, {600}, QStringLiteral("Other CPU"))}
        << QList<double>{};
    QTest::newRow("floor figures apart from runtime figures")
        << QList<TResultBlock>{Run(1, {400}), Run(2, {300}, QStringLiteral("Lab CPU"), QStringLiteral("floor")),
               Run(3, {400}), Run(4, {300}, QStringLiteral("Lab CPU"), QStringLiteral("floor")), Run(5, {400})}
        << QList<double>{};
}

void TRunChangesTest::changes()
{
    QFETCH(QList<TResultBlock>, Blocks);
    QFETCH(QList<double>, Steps);
    const QList<TRunChange> Changes = FindRunChanges(Blocks);
    QList<double> Found;
    for (const TRunChange &Change : Changes) {
        QCOMPARE(Change.Implementation, QStringLiteral("Tarvesk_WEV_PAS"));
        QCOMPARE(Change.Machine, QStringLiteral("Lab CPU"));
        Found << Change.Before << Change.After;
    }
    QCOMPARE(Found, Steps);
}

void TRunChangesTest::report()
{
    const QList<TRunChange> Changes =
        FindRunChanges({Run(1, {400, 404}), Run(2, {480, 490}), Run(3, {482, 483})});
    QCOMPARE(Changes.size(), 1);
    QCOMPARE(RunChangesReport(Changes),
        QStringLiteral("Lab CPU: Tarvesk_WEV_PAS runtime figure 400 -> 480 (+20.0 %, slower) from "
                       "2025-02-01T10:00:00Z to 2025-02-02T10:00:00Z, again 482 on 2025-02-03T10:00:00Z; "
                       "the runs' spread is at most 10\n"));
    QCOMPARE(RunChangesReport({}), QStringLiteral("No change beyond the spread of the runs.\n"));
}

QTEST_APPLESS_MAIN(TRunChangesTest)
#include "tst_RunChanges.moc"
