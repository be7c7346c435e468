// The benchmark kernel: the workload's last result, the figure's rounding,
// and the counter's failures, with the counter replaced where a case needs
// chosen tick counts.
#include "BenchmarkKernel.h"
#include "CandidateSelection.h"
#include "Catalogue.h"
#include "Error.h"
#include "PerformanceCounter.h"
#include "ProtectedCall.h"

#include <QTest>

#include <vector>

namespace {

int32_t TARVESK_CALL AlwaysZero(uint8_t, const char *, int32_t, int32_t)
{
    return 0;
}

// A counter that replays chosen readings; a reading of -1 is a failed read.
std::vector<int64_t> Readings;
size_t NextReading = 0;
bool FrequencyFails = false;

bool FakeFrequency(int64_t *Frequency)
{
    *Frequency = 1000000000;
    return !FrequencyFails;
}

bool FakeCounter(int64_t *Count)
{
    if (NextReading >= Readings.size() || Readings[NextReading] == -1)
        return false;
    *Count = Readings[NextReading++];
    return true;
}

// The readings of repetitions with the given pass times: the start, then
// the end of each pass.
std::vector<int64_t> ReadingsForPasses(const std::vector<std::vector<int64_t>> &PassTicks)
{
    std::vector<int64_t> Readings;
    int64_t Now = 1000;
    for (const std::vector<int64_t> &Passes : PassTicks) {
        int64_t At = Now;
        Readings.push_back(At);
        for (int64_t Ticks : Passes)
            Readings.push_back(At += Ticks);
        Now += 10000000000;
    }
    return Readings;
}

// The readings of repetitions with the given elapsed ticks, spread evenly
// over their passes; the last reading is the repetition's end.
std::vector<int64_t> ReadingsFor(const std::vector<int64_t> &Elapsed)
{
    std::vector<std::vector<int64_t>> PassTicks;
    for (int64_t Ticks : Elapsed) {
        std::vector<int64_t> Passes;
        int64_t Before = 0;
        for (int32_t Pass = 1; Pass <= BenchmarkPasses; ++Pass) {
            const int64_t Upto = Ticks * Pass / BenchmarkPasses;
            Passes.push_back(Upto - Before);
            Before = Upto;
        }
        PassTicks.push_back(Passes);
    }
    return ReadingsForPasses(PassTicks);
}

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

extern "C" int32_t TARVESK_CALL StackAtEntry(uint8_t, const char *, int32_t, int32_t);

class BenchmarkKernelTest : public QObject {
    Q_OBJECT

    void useFakeCounter(const std::vector<int64_t> &Elapsed)
    {
        Readings = ReadingsFor(Elapsed);
        NextReading = 0;
        PerformanceCounterSource = {FakeFrequency, FakeCounter};
        Kernel::ReadPerformanceFrequency();
    }

private slots:
    void initTestCase()
    {
        BuildBenchmarkText();
        Kernel::ReadPerformanceFrequency();
        SizeBenchmarkTicks();
    }

    void cleanup()
    {
        PerformanceCounterSource = SystemPerformanceCounter;
        FrequencyFails = false;
        Kernel::ReadPerformanceFrequency();
        SizeBenchmarkTicks();
    }

    void benchmarkText()
    {
        QCOMPARE(BenchmarkText.Length(), 198);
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
        CurrentCandidate = Entry < 0 ? TarveskReference : Catalogue[Entry].Entry;
        QList<int32_t> Shown;
        const int32_t Figure = Kernel::RunBenchmark([&](int32_t Result) { Shown.append(Result); });
        QVERIFY(Figure > 0);
        // the call c = 22, i = 22, n = 9 finds the last character
        QCOMPARE(Shown, QList<int32_t>(BenchmarkRepetitions, 198));
        for (int64_t Ticks : BenchmarkTicks)
            QVERIFY(Ticks > 0);
        QCOMPARE(BenchmarkChar, uint8_t(22));
    }

    // Regression: the timed loop and the protected call reached a candidate
    // with the stack 4 bytes off the 16-byte boundary compiled code keeps,
    // so a brought-in candidate with SSE spills could fault.
    void candidatesAreCalledAtTheCompiledAlignment()
    {
        CurrentCandidate = StackAtEntry;
        QList<int32_t> Shown;
        Kernel::RunBenchmark([&](int32_t Result) { Shown.append(Result); });
        QCOMPARE(Shown, QList<int32_t>(BenchmarkRepetitions, 12));
        QCOMPARE(ProtectedCall(StackAtEntry, 'A', BenchmarkText.Data(), 1, 1, nullptr), 12);
    }

    void candidateReturningZeroIsTimed()
    {
        CurrentCandidate = AlwaysZero;
        QList<int32_t> Shown;
        Kernel::RunBenchmark([&](int32_t Result) { Shown.append(Result); });
        QCOMPARE(Shown, QList<int32_t>(BenchmarkRepetitions, 0));
    }

    void figureOfTheBestRepetition_data()
    {
        QTest::addColumn<QList<qint64>>("Elapsed");
        QTest::addColumn<int>("Figure");
        // seconds x 500, halves to the even neighbour
        QTest::newRow("0.25 s") << QList<qint64>{300000000, 250000000, 260000000, 400000000, 251000000} << 125;
        QTest::newRow("0.125 s is 62.5") << QList<qint64>{125000000, 125000000, 130000000, 125000001, 200000000} << 62;
        QTest::newRow("0.375 s is 187.5") << QList<qint64>{375000000, 375000000, 375000000, 375000000, 375000000} << 188;
        QTest::newRow("zero ticks") << QList<qint64>{5, 0, 7, 9, 1} << 0;
        QTest::newRow("best is last") << QList<qint64>{900000000, 800000000, 700000000, 600000000, 2000000} << 1;
    }

    void figureOfTheBestRepetition()
    {
        QFETCH(QList<qint64>, Elapsed);
        QFETCH(int, Figure);
        CurrentCandidate = AlwaysZero;
        useFakeCounter(std::vector<int64_t>(Elapsed.begin(), Elapsed.end()));
        QCOMPARE(Kernel::RunBenchmark(nullptr), Figure);
        QCOMPARE(QList<qint64>(BenchmarkTicks.begin(), BenchmarkTicks.end()), Elapsed);
    }

    void counterRunningBackwards()
    {
        // the run ends at once; the finished repetitions stay recorded
        CurrentCandidate = AlwaysZero;
        BenchmarkTicks.assign(BenchmarkRepetitions, 77);
        useFakeCounter({100, 200, -5, 300});
        int Shown = 0;
        QCOMPARE(ErrorOf([&] { Kernel::RunBenchmark([&](int32_t) { ++Shown; }); }),
                 QStringLiteral("Tick counter wrapped around"));
        QCOMPARE(QList<qint64>(BenchmarkTicks.begin(), BenchmarkTicks.end()),
                 (QList<qint64>{100, 200, 77, 77, 77}));
        QCOMPARE(Shown, 2);
    }

    void counterThatCannotBeRead()
    {
        CurrentCandidate = AlwaysZero;
        useFakeCounter({});
        Readings = ReadingsFor({50});
        Readings.push_back(-1);        // the second repetition's start fails
        QCOMPARE(ErrorOf([] { Kernel::RunBenchmark(nullptr); }), QStringLiteral("QueryPerformanceCounter failed"));
        QCOMPARE(BenchmarkTicks.front(), int64_t(50));
    }

    // Pass times with known minima: every pass but one is fastest in some
    // repetition, and the floor adds up those minima.
    void floorOfThePassTimes_data()
    {
        QTest::addColumn<QList<qint64>>("Base");      // ticks of every pass, per repetition
        QTest::addColumn<int>("SlowRepetition");      // -1: none
        QTest::addColumn<qint64>("SlowBy");           // added to every pass of it
        QTest::addColumn<qint64>("SlowPassBy");       // added to pass 7 of repetition 0 only
        QTest::addColumn<qint64>("Floor");
        QTest::addColumn<int>("Runtime");
        // 4000 passes of 100 ticks, except where said
        QTest::newRow("even passes") << QList<qint64>{100, 100, 100, 100, 100} << -1 << qint64(0)
                                     << qint64(0) << qint64(400000) << 0;
        QTest::newRow("minima from different repetitions")
            << QList<qint64>{130, 120, 110, 105, 125} << -1 << qint64(0) << qint64(0)
            << qint64(4000 * 105) << 0;
        QTest::newRow("one repetition interrupted throughout")
            << QList<qint64>{250000, 250000, 250000, 250000, 250000} << 2 << qint64(500000)
            << qint64(0) << qint64(4000LL * 250000) << 500;
        QTest::newRow("one pass slowed in one repetition only")
            << QList<qint64>{250000, 250000, 250000, 250000, 250000} << -1 << qint64(0)
            << qint64(900000000) << qint64(4000LL * 250000) << 500;
    }

    void floorOfThePassTimes()
    {
        QFETCH(QList<qint64>, Base);
        QFETCH(int, SlowRepetition);
        QFETCH(qint64, SlowBy);
        QFETCH(qint64, SlowPassBy);
        QFETCH(qint64, Floor);
        QFETCH(int, Runtime);
        std::vector<std::vector<int64_t>> PassTicks;
        for (int Repetition = 0; Repetition < BenchmarkRepetitions; ++Repetition) {
            std::vector<int64_t> Passes(BenchmarkPasses, Base[Repetition]
                                        + (Repetition == SlowRepetition ? SlowBy : 0));
            if (Repetition == 0)
                Passes[7] += SlowPassBy;
            PassTicks.push_back(Passes);
        }
        CurrentCandidate = AlwaysZero;
        useFakeCounter({});
        Readings = ReadingsForPasses(PassTicks);
        QCOMPARE(Kernel::RunBenchmark(nullptr), Runtime);
        QCOMPARE(BenchmarkFloorTicks, int64_t(Floor));
        QCOMPARE(FloorFigure(), RuntimeFigure(Floor, PerformanceFrequency));
        // both figures come from the same five repetitions: no reading is left over
        QCOMPARE(NextReading, Readings.size());
        for (int Repetition = 0; Repetition < BenchmarkRepetitions; ++Repetition)
            QCOMPARE(BenchmarkPassTicks[size_t(Repetition) * BenchmarkPasses + 8],
                     int64_t(PassTicks[size_t(Repetition)][8]));
    }

    void frequencyThatCannotBeRead()
    {
        PerformanceCounterSource = {FakeFrequency, FakeCounter};
        FrequencyFails = true;
        QCOMPARE(ErrorOf(Kernel::ReadPerformanceFrequency), QStringLiteral("QueryPerformanceFrequency failed"));
        // without the start-up preparation a run fails instead of timing
        BenchmarkTicks.clear();
        CurrentCandidate = AlwaysZero;
        QVERIFY(!ErrorOf([] { Kernel::RunBenchmark(nullptr); }).isEmpty());
    }
};

QTEST_APPLESS_MAIN(BenchmarkKernelTest)
#include "tst_BenchmarkKernel.moc"
