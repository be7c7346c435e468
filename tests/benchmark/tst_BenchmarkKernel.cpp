// The benchmark kernel: the record of a run in either mode, the workload's
// last result, the figure's rounding, the counter's failures, what a
// candidate that breaks the convention gets back, and the floor and clock
// arithmetic on literal counts.  The counter is replaced where a case needs
// chosen tick counts.
#include "BenchmarkKernel.h"
#include "BenchmarkStatistics.h"
#include "CandidateSelection.h"
#include "Catalogue.h"
#include "Error.h"
#include "FaultGuard.h"
#include "PerformanceCounter.h"
#include "ProtectedCall.h"

#include <QTest>

#include <cmath>
#include <numeric>
#include <vector>

Q_DECLARE_METATYPE(TKernelMode)

extern "C" {
int32_t TARVESK_CALL StackAtEntry(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL RegisterWrecker(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL FaultingCandidate(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL EndlessCandidate(uint8_t, const char *, int32_t, int32_t);
// what RegisterWrecker counts
uint32_t BrokenCalls, BrokenCountSum, BrokenStartSum;
uint8_t BrokenLastCharacter;
}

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

// The readings of repetitions with the given elapsed ticks: a start and an
// end each.
std::vector<int64_t> ReadingsFor(const std::vector<int64_t> &Elapsed)
{
    std::vector<int64_t> Readings;
    int64_t Now = 1000;
    for (int64_t Ticks : Elapsed) {
        Readings.push_back(Now);
        Readings.push_back(Now + Ticks);
        Now += 10000000000;
    }
    return Readings;
}

void UseFakeCounter(const std::vector<int64_t> &Readings)
{
    ::Readings = Readings;
    NextReading = 0;
    PerformanceCounterSource = {FakeFrequency, FakeCounter};
    Kernel::ReadPerformanceFrequency();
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

bool DirectionFlagSet()
{
    uint32_t Flags;
    asm volatile("pushfl\n\tpopl %0" : "=r"(Flags));
    return Flags & 0x400;
}

const char *ModeName(TKernelMode Mode)
{
    return Mode == TKernelMode::Floor ? "floor" : "runtime";
}

void AddModeRows()
{
    QTest::addColumn<TKernelMode>("Mode");
    for (TKernelMode Mode : {TKernelMode::Runtime, TKernelMode::Floor})
        QTest::newRow(ModeName(Mode)) << Mode;
}

// Counts of ten passes per repetition, all the same.
std::vector<int64_t> Even(int Repetitions, int64_t Count)
{
    return std::vector<int64_t>(size_t(Repetitions) * 10, Count);
}

} // namespace

class BenchmarkKernelTest : public QObject {
    Q_OBJECT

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
        qunsetenv("TARVESKBV_TIME_LIMIT");
    }

    void benchmarkText()
    {
        QCOMPARE(BenchmarkText.Length(), 198);
        for (int Position = 1; Position <= 198; ++Position)
            QCOMPARE(int(uint8_t(BenchmarkText.Data()[Position - 1])), (Position - 1) % 22 + 1);
        QCOMPARE(BenchmarkText.Data()[198], '\0');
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
        const TBenchmarkRun Run = Kernel::RunBenchmark(TKernelMode::Runtime,
                                                       [&](int32_t Result) { Shown.append(Result); });
        // the call c = 22, i = 22, n = 9 finds the last character
        QCOMPARE(Shown, QList<int32_t>(BenchmarkRepetitions, 198));
        QCOMPARE(Run.RetainedResult, 198);
        QCOMPARE(BenchmarkChar, uint8_t(22));
        QVERIFY(BenchmarkFigure(Run) > 0);
    }

    // What either mode records of a run of the reference routine.
    void recordOfARun_data() { AddModeRows(); }

    void recordOfARun()
    {
        QFETCH(TKernelMode, Mode);
        const bool Floor = Mode == TKernelMode::Floor;
        const int Repetitions = Floor ? 2 : BenchmarkRepetitions;
        CurrentCandidate = TarveskReference;
        int Shown = 0;
        const TBenchmarkRun Run = Kernel::RunBenchmark(Mode, [&](int32_t) { ++Shown; }, Floor ? 2 : 0);
        QCOMPARE(Run.Mode, Mode);
        QCOMPARE(Shown, Repetitions);
        QCOMPARE(int(Run.RepetitionTicks.size()), Repetitions);
        for (int64_t Ticks : Run.RepetitionTicks)
            QVERIFY(Ticks > 0);
        QCOMPARE(Run.Frequency, int64_t(1000000000));
        QCOMPARE(Run.RetainedResult, 198);
        QVERIFY(Run.CycleCounterHz > 0);
        QVERIFY(Run.ClockLowestHz > 0);
        QVERIFY(Run.ClockBestHz >= Run.ClockLowestHz);
        QVERIFY(Run.ClockLowestShare() > 0 && Run.ClockLowestShare() <= 1);
        QVERIFY(Run.CyclesPerCall > 0);
        if (!Floor) {
            QVERIFY(Run.PassCounts.empty() && Run.ChainCounts.empty());
            QCOMPARE(Run.FloorTicks, int64_t(0));
            QCOMPARE(BenchmarkFigure(Run), RuntimeFigure(BestRepetitionTicks(Run), Run.Frequency));
            return;
        }
        const size_t Counts = size_t(Repetitions) * BenchmarkPasses;
        QCOMPARE(Run.PassCounts.size(), Counts);
        QCOMPARE(Run.ChainCounts.size(), Counts);
        QVERIFY(std::all_of(Run.PassCounts.begin(), Run.PassCounts.end(), [](int64_t Count) { return Count > 0; }));
        // no repetition in core clocks comes in under the floor
        const std::vector<double> Cycles = PassCycles(Run.PassCounts, Run.ChainCounts, BenchmarkPasses);
        for (int Repetition = 0; Repetition < Repetitions; ++Repetition) {
            const auto First = Cycles.begin() + ptrdiff_t(Repetition) * BenchmarkPasses;
            QVERIFY(Run.FloorCycles <= std::accumulate(First, First + BenchmarkPasses, 0.0));
        }
        QCOMPARE(Run.FloorTicks, std::llround(Run.FloorCycles / Run.CycleCounterHz * double(Run.Frequency)));
        QCOMPARE(BenchmarkFigure(Run), RuntimeFigure(Run.FloorTicks, Run.Frequency));
        QCOMPARE(Run.CyclesPerCall, Run.FloorCycles / double(CallsPerRepetition));
    }

    // Regression: the timed loop and the protected call reached a candidate
    // with the stack 4 bytes off the 16-byte boundary compiled code keeps,
    // so a brought-in candidate with SSE spills could fault.
    void candidatesAreCalledAtTheCompiledAlignment_data() { AddModeRows(); }

    void candidatesAreCalledAtTheCompiledAlignment()
    {
        QFETCH(TKernelMode, Mode);
        CurrentCandidate = StackAtEntry;
        QList<int32_t> Shown;
        Kernel::RunBenchmark(Mode, [&](int32_t Result) { Shown.append(Result); }, 1);
        QCOMPARE(Shown, QList<int32_t>{12});
        QCOMPARE(ProtectedCall(StackAtEntry, 'A', BenchmarkText.Data(), 1, 1, nullptr), 12);
    }

    void candidateReturningZeroIsTimed()
    {
        CurrentCandidate = AlwaysZero;
        QList<int32_t> Shown;
        const TBenchmarkRun Run = Kernel::RunBenchmark(TKernelMode::Runtime,
                                                       [&](int32_t Result) { Shown.append(Result); });
        QCOMPARE(Shown, QList<int32_t>(BenchmarkRepetitions, 0));
        QCOMPARE(Run.RetainedResult, 0);
    }

    // A candidate that keeps none of the registers it must, leaves the
    // direction flag set and the stack wrong still gets every call of the
    // workload with the right arguments, and the caller its registers back.
    void misbehavingCandidateIsRestored_data() { AddModeRows(); }

    void misbehavingCandidateIsRestored()
    {
        QFETCH(TKernelMode, Mode);
        CurrentCandidate = RegisterWrecker;
        BrokenCalls = BrokenCountSum = BrokenStartSum = 0;
        BrokenLastCharacter = 0;
        const int Repetitions = 2;
        const TBenchmarkRun Run = Kernel::RunBenchmark(Mode, nullptr, Repetitions);
        // a runtime run warms up with one untimed repetition of its own
        const uint32_t Passes = uint32_t(Repetitions + (Mode == TKernelMode::Runtime ? 1 : 0)) * BenchmarkPasses;
        QCOMPARE(BrokenCalls, Passes * uint32_t(CallsPerPass));
        // per pass: every count 1..9 for 22 x 22 loops, every start 1..22 for 22 x 9
        QCOMPARE(BrokenCountSum, Passes * 22 * 22 * 45);
        QCOMPARE(BrokenStartSum, Passes * 22 * 9 * 253);
        QCOMPARE(BrokenLastCharacter, uint8_t(22));
        QCOMPARE(Run.RetainedResult, 7);
        QVERIFY(!DirectionFlagSet());
        QCOMPARE(int(Run.RepetitionTicks.size()), Repetitions);
    }

    // A fault or the time limit leaves the run by the fault guard; the next
    // run works as ever.
    void faultAndTimeLimitLeaveByTheGuard_data()
    {
        QTest::addColumn<TKernelMode>("Mode");
        QTest::addColumn<bool>("Endless");
        QTest::addColumn<QString>("Error");
        for (TKernelMode Mode : {TKernelMode::Runtime, TKernelMode::Floor}) {
            QTest::addRow("%s, fault", ModeName(Mode))
                << Mode << false << QString::asprintf("Access violation at address %08X. Read of address 00000000",
                                                      unsigned(reinterpret_cast<uintptr_t>(FaultingCandidate)) + 2);
            QTest::addRow("%s, time limit", ModeName(Mode)) << Mode << true << "did not finish within 0.2 s";
        }
    }

    void faultAndTimeLimitLeaveByTheGuard()
    {
        QFETCH(TKernelMode, Mode);
        QFETCH(bool, Endless);
        QFETCH(QString, Error);
        qputenv("TARVESKBV_TIME_LIMIT", "0.2");
        CurrentCandidate = Endless ? EndlessCandidate : FaultingCandidate;
        QCOMPARE(ErrorOf([&] { RunGuarded([&] { Kernel::RunBenchmark(Mode, nullptr); }); }), Error);
        QCOMPARE(CandidateRunning, 0);
        CurrentCandidate = TarveskReference;
        QCOMPARE(Kernel::RunBenchmark(Mode, nullptr, 1).RetainedResult, 198);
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
        UseFakeCounter(ReadingsFor(std::vector<int64_t>(Elapsed.begin(), Elapsed.end())));
        const TBenchmarkRun Run = Kernel::RunBenchmark(TKernelMode::Runtime, nullptr);
        QCOMPARE(BenchmarkFigure(Run), Figure);
        QCOMPARE(QList<qint64>(Run.RepetitionTicks.begin(), Run.RepetitionTicks.end()), Elapsed);
        // the counter is read before and after each repetition, nowhere else
        QCOMPARE(NextReading, Readings.size());
    }

    // The run ends at once; the repetitions before it were shown.
    void counterFailures_data()
    {
        QTest::addColumn<TKernelMode>("Mode");
        QTest::addColumn<bool>("Backwards");
        QTest::addColumn<QString>("Error");
        for (TKernelMode Mode : {TKernelMode::Runtime, TKernelMode::Floor}) {
            QTest::addRow("%s, counter running backwards", ModeName(Mode))
                << Mode << true << "Tick counter wrapped around";
            QTest::addRow("%s, counter that cannot be read", ModeName(Mode))
                << Mode << false << "QueryPerformanceCounter failed";
        }
    }

    void counterFailures()
    {
        QFETCH(TKernelMode, Mode);
        QFETCH(bool, Backwards);
        QFETCH(QString, Error);
        CurrentCandidate = AlwaysZero;
        std::vector<int64_t> Chosen = ReadingsFor({100, 200, Backwards ? -5 : 300});
        if (!Backwards)
            Chosen[4] = -1;        // the third repetition's start fails
        UseFakeCounter(Chosen);
        int Shown = 0;
        QCOMPARE(ErrorOf([&] { Kernel::RunBenchmark(Mode, [&](int32_t) { ++Shown; }); }), Error);
        QCOMPARE(Shown, 2);
    }

    void frequencyThatCannotBeRead()
    {
        PerformanceCounterSource = {FakeFrequency, FakeCounter};
        FrequencyFails = true;
        QCOMPARE(ErrorOf(Kernel::ReadPerformanceFrequency), QStringLiteral("QueryPerformanceFrequency failed"));
        // without the start-up preparation a run fails instead of timing
        PerformanceFrequency = 0;
        CurrentCandidate = AlwaysZero;
        QCOMPARE(ErrorOf([] { Kernel::RunBenchmark(TKernelMode::Runtime, nullptr); }),
                 QStringLiteral("QueryPerformanceFrequency failed"));
    }

    // The floor on literal counts of ten passes: each pass's count over its
    // chain estimate, least over the repetitions, added up.
    void floorInCoreClocks_data()
    {
        QTest::addColumn<QList<qint64>>("PassCounts");
        QTest::addColumn<QList<qint64>>("ChainCounts");
        QTest::addColumn<double>("Floor");      // in chain lengths
        auto List = [](const std::vector<int64_t> &Counts) { return QList<qint64>(Counts.begin(), Counts.end()); };
        auto Joined = [](std::vector<int64_t> First, const std::vector<int64_t> &Second) {
            First.insert(First.end(), Second.begin(), Second.end());
            return First;
        };
        QTest::newRow("steady clock") << List(Even(2, 1000)) << List(Even(2, 100)) << 100.0;
        // a slower clock lengthens the passes and the chains alike
        QTest::newRow("one repetition at half the clock")
            << List(Joined(Even(1, 2000), Even(1, 1000))) << List(Joined(Even(1, 200), Even(1, 100))) << 100.0;
        std::vector<int64_t> Interrupted = Even(2, 1000);
        Interrupted[3] = 9000;
        QTest::newRow("one pass interrupted") << List(Interrupted) << List(Even(2, 100)) << 100.0;
        // an interrupted chain would make its pass look short
        std::vector<int64_t> LongChain = Even(2, 100);
        LongChain[3] = 900;
        QTest::newRow("one chain interrupted") << List(Even(2, 1000)) << List(LongChain) << 100.0;
        std::vector<int64_t> Mixed = Joined(Even(1, 1200), Even(1, 1100));
        Mixed[2] = 1000;
        Mixed[15] = 900;
        QTest::newRow("least of each pass from either repetition")
            << List(Mixed) << List(Even(2, 100)) << (8 * 11.0 + 10.0 + 9.0);
    }

    void floorInCoreClocks()
    {
        QFETCH(QList<qint64>, PassCounts);
        QFETCH(QList<qint64>, ChainCounts);
        QFETCH(double, Floor);
        const std::vector<int64_t> Passes(PassCounts.begin(), PassCounts.end());
        const std::vector<int64_t> Chains(ChainCounts.begin(), ChainCounts.end());
        const std::vector<double> Cycles = PassCycles(Passes, Chains, 10);
        QCOMPARE(FloorOfPasses(Cycles, 2, 10), Floor * ReferenceChainCycles);
    }

    void chainEstimates_data()
    {
        QTest::addColumn<QList<qint64>>("Chains");
        QTest::addColumn<int>("Reach");
        QTest::addColumn<QList<double>>("Estimates");
        QTest::newRow("steady") << QList<qint64>{5, 5, 5, 5} << 2 << QList<double>{5, 5, 5, 5};
        QTest::newRow("one long chain passed over")
            << QList<qint64>{5, 5, 50, 5, 5, 5} << 2 << QList<double>{5, 5, 5, 5, 5, 5};
        // three chains at the ends, the mean of the middle two of four
        QTest::newRow("ends take in fewer chains")
            << QList<qint64>{1, 2, 3, 4, 5, 6} << 2 << QList<double>{2, 2.5, 3, 4, 4.5, 5};
        QTest::newRow("reach 0 is the pass's own chain") << QList<qint64>{7, 9, 8} << 0 << QList<double>{7, 9, 8};
    }

    void chainEstimates()
    {
        QFETCH(QList<qint64>, Chains);
        QFETCH(int, Reach);
        QFETCH(QList<double>, Estimates);
        const std::vector<int64_t> Counts(Chains.begin(), Chains.end());
        const std::vector<double> Found = ChainEstimates(Counts.data(), int32_t(Counts.size()), Reach);
        QCOMPARE(QList<double>(Found.begin(), Found.end()), Estimates);
    }

    void clockRangeOfChains()
    {
        // blocks of four: the median of each, so the long chain in the
        // first block does not pose as a slow clock; the last block is short
        const std::vector<int64_t> Chains = {6144, 6144, 61440, 6144, 12288, 12288, 12288, 12288, 6144, 6144};
        const TClockRange Range = ClockRangeOfChains(Chains, 4, 3e9);
        QCOMPARE(Range.BestHz, 3e9);
        QCOMPARE(Range.LowestHz, 1.5e9);
        QCOMPARE(LowestClockShare(Range), 0.5);
        QCOMPARE(ClockHzOfChain(0, 3e9), 0.0);
    }

    void clockWarning_data()
    {
        QTest::addColumn<double>("Best");
        QTest::addColumn<double>("Lowest");
        QTest::addColumn<QString>("Warning");
        QTest::newRow("steady") << 3.0e9 << 3.0e9 << QString();
        QTest::newRow("within 5 %") << 3.0e9 << 2.88e9 << QString();
        QTest::newRow("exactly 5 %") << 3.0e9 << 2.85e9 << QString();
        QTest::newRow("no clock measured") << 0.0 << 0.0 << QString();
        QTest::newRow("12 % lower")
            << 3.08e9 << 2.7104e9
            << "the processor clock moved by more than 5 % during the run: its lowest, 2710 MHz, was 88.0 % of "
               "its best, 3080 MHz, so the figure may not compare with others";
    }

    void clockWarning()
    {
        QFETCH(double, Best);
        QFETCH(double, Lowest);
        QFETCH(QString, Warning);
        TBenchmarkRun Run;
        Run.ClockBestHz = Best;
        Run.ClockLowestHz = Lowest;
        QCOMPARE(ClockWarning(Run), Warning);
    }
};

QTEST_APPLESS_MAIN(BenchmarkKernelTest)
#include "tst_BenchmarkKernel.moc"
