// The benchmark kernel: the workload's last result, the figure's rounding,
// and the counter's failures, with the counter replaced where a case needs
// chosen tick counts.
#include "BenchmarkKernel.h"
#include "CandidateSelection.h"
#include "Catalogue.h"
#include "Error.h"
#include "PerformanceCounter.h"

#include <QTest>

#include <vector>

namespace {

// Ignores its arguments, so a run with it depends on nothing but the counter's readings.
int32_t TARVESK_CALL AlwaysZero(uint8_t, const char *, int32_t, int32_t)
{
    return 0;
}

// A counter that replays chosen readings; a reading of -1 is a failed read.
std::vector<int64_t> Readings;
// Advances only on a successful read; a failing read stays in place and fails again until the
// index is reset.
size_t NextReading = 0;
bool FrequencyFails = false;

bool FakeFrequency(int64_t *Frequency)
{
    *Frequency = 1000000000;
    // The rate is written even on failure, so the return value alone carries the failure.
    return !FrequencyFails;
}

bool FakeCounter(int64_t *Count)
{
    // Running out of readings counts as a failed read too, so a run that reads more often than
    // planned gets an error instead of going past the vector's end.
    if (NextReading >= Readings.size() || Readings[NextReading] == -1)
        return false;
    *Count = Readings[NextReading++];
    return true;
}

// Start and end readings for the given elapsed ticks of each repetition.
std::vector<int64_t> ReadingsFor(const std::vector<int64_t> &Elapsed)
{
    std::vector<int64_t> Pairs;
    int64_t Now = 1000;
    for (int64_t Ticks : Elapsed) {
        Pairs.push_back(Now);
        Pairs.push_back(Now + Ticks);
        // Ten seconds at the fake rate, longer than any elapsed time used here, so the readings
        // rise between repetitions and only a negative entry makes the counter run backwards.
        Now += 10000000000;
    }
    return Pairs;
}

// An empty text means that nothing was thrown; exceptions of other types pass through.
QString ErrorOf(const std::function<void()> &Action)
{
    try {
        Action();
    } catch (const TarveskError &Error) {
        return QString::fromUtf8(Error.what());
    }
    return QString();
}

} // namespace

// The cases share the kernel's globals. cleanup() restores the counter, its rate and the tick
// storage but not CurrentCandidate, so a case that runs the benchmark must choose its own
// candidate.
class BenchmarkKernelTest : public QObject {
    Q_OBJECT

    void useFakeCounter(const std::vector<int64_t> &Elapsed)
    {
        Readings = ReadingsFor(Elapsed);
        NextReading = 0;
        PerformanceCounterSource = {FakeFrequency, FakeCounter};
        // Must follow the switch of source, so that the rate comes from the same counter as the
        // ticks.
        ReadPerformanceFrequency();
    }

private slots:
    void initTestCase()
    {
        BuildBenchmarkText();
        ReadPerformanceFrequency();
        SizeBenchmarkTicks();
    }

    void cleanup()
    {
        // Source and failure switch come first: the frequency read below goes through them and
        // would otherwise ask the fake counter or fail.
        PerformanceCounterSource = SystemPerformanceCounter;
        FrequencyFails = false;
        ReadPerformanceFrequency();
        // Needed after the case that empties BenchmarkTicks.
        SizeBenchmarkTicks();
    }

    void benchmarkText()
    {
        QCOMPARE(BenchmarkText.Length(), 198);
        // The text is nine rounds of 1 to 22: position 22 holds 22, position 23 holds 1 again, and
        // position 198 holds 22.
        for (int Position = 1; Position <= 198; ++Position)
            QCOMPARE(int(uint8_t(BenchmarkText.Data()[Position - 1])), (Position - 1) % 22 + 1);
        QCOMPARE(BenchmarkText.Data()[198], '\0');
        QCOMPARE(int(BenchmarkTicks.size()), BenchmarkRepetitions);
        QCOMPARE(PerformanceFrequency, int64_t(1000000000));
    }

    void lastResultOfEveryRepetition_data()
    {
        QTest::addColumn<int>("Entry");
        QTest::newRow("TarveskReference") << -1;
        // copy a of each portable implementation
        for (int Entry : {0, 4, 8, 16, 32, 40, 48, 52, 64})
            QTest::newRow(Catalogue[Entry].Name) << Entry;
    }

    void lastResultOfEveryRepetition()
    {
        QFETCH(int, Entry);
        // Entry -1 stands for the reference routine, which is not taken from the catalogue.
        CurrentCandidate = Entry < 0 ? TarveskReference : Catalogue[Entry].Entry;
        QList<int32_t> Shown;
        const int32_t Figure = RunBenchmark([&](int32_t Result) { Shown.append(Result); });
        QVERIFY(Figure > 0);
        // the call c = 22, i = 22, n = 9 finds the last character
        QCOMPARE(Shown, QList<int32_t>(BenchmarkRepetitions, 198));
        for (int64_t Ticks : BenchmarkTicks)
            QVERIFY(Ticks > 0);
        QCOMPARE(BenchmarkChar, uint8_t(22));
    }

    void candidateReturningZeroIsTimed()
    {
        CurrentCandidate = AlwaysZero;
        QList<int32_t> Shown;
        RunBenchmark([&](int32_t Result) { Shown.append(Result); });
        QCOMPARE(Shown, QList<int32_t>(BenchmarkRepetitions, 0));
    }

    void figureOfTheBestRepetition_data()
    {
        QTest::addColumn<QList<qint64>>("Elapsed");
        QTest::addColumn<int>("Figure");
        // seconds x 500, halves to the even neighbour
        QTest::newRow("0.25 s") << QList<qint64>{300000000, 250000000, 260000000, 400000000, 251000000} << 125;
        // Together with the next row this pins the rounding: halves rounded up would give 63 here,
        // and truncation would give 187 there.
        QTest::newRow("0.125 s is 62.5") << QList<qint64>{125000000, 125000000, 130000000, 125000001, 200000000} << 62;
        QTest::newRow("0.375 s is 187.5") << QList<qint64>{375000000, 375000000, 375000000, 375000000, 375000000} << 188;
        // A repetition of no ticks is a valid best, not an error.
        QTest::newRow("zero ticks") << QList<qint64>{5, 0, 7, 9, 1} << 0;
        QTest::newRow("best is last") << QList<qint64>{900000000, 800000000, 700000000, 600000000, 2000000} << 1;
    }

    void figureOfTheBestRepetition()
    {
        QFETCH(QList<qint64>, Elapsed);
        QFETCH(int, Figure);
        CurrentCandidate = AlwaysZero;
        useFakeCounter(std::vector<int64_t>(Elapsed.begin(), Elapsed.end()));
        QCOMPARE(RunBenchmark(nullptr), Figure);
        QCOMPARE(QList<qint64>(BenchmarkTicks.begin(), BenchmarkTicks.end()), Elapsed);
    }

    void counterRunningBackwards()
    {
        // the run ends at once; the finished repetitions stay recorded
        CurrentCandidate = AlwaysZero;
        // The marker 77 shows which entries the run never wrote.
        BenchmarkTicks.assign(BenchmarkRepetitions, 77);
        // The third repetition ends 5 ticks before it starts, so the fourth pair is never read.
        useFakeCounter({100, 200, -5, 300});
        int Shown = 0;
        QCOMPARE(ErrorOf([&] { RunBenchmark([&](int32_t) { ++Shown; }); }),
                 QStringLiteral("Tick counter wrapped around"));
        QCOMPARE(QList<qint64>(BenchmarkTicks.begin(), BenchmarkTicks.end()),
                 (QList<qint64>{100, 200, 77, 77, 77}));
        QCOMPARE(Shown, 2);
    }

    void counterThatCannotBeRead()
    {
        CurrentCandidate = AlwaysZero;
        useFakeCounter({});
        // Replaces the empty list directly, because ReadingsFor builds only start and end pairs
        // and cannot place a failed read.
        Readings = {1000, 1050, -1};   // the second repetition's start fails
        QCOMPARE(ErrorOf([] { RunBenchmark(nullptr); }), QStringLiteral("QueryPerformanceCounter failed"));
        QCOMPARE(BenchmarkTicks.front(), int64_t(50));
    }

    void frequencyThatCannotBeRead()
    {
        // Set by hand: useFakeCounter reads the frequency itself and would throw outside ErrorOf.
        PerformanceCounterSource = {FakeFrequency, FakeCounter};
        FrequencyFails = true;
        QCOMPARE(ErrorOf(ReadPerformanceFrequency), QStringLiteral("QueryPerformanceFrequency failed"));
        // without the start-up preparation a run fails instead of timing
        BenchmarkTicks.clear();
        CurrentCandidate = AlwaysZero;
        QVERIFY(!ErrorOf([] { RunBenchmark(nullptr); }).isEmpty());
    }
};

QTEST_APPLESS_MAIN(BenchmarkKernelTest)
#include "BenchmarkKernelTest.moc"
