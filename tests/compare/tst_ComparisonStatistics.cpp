// The comparison's statistics, record and worker messages on literal rounds:
// the interval over blocks, its floor, the disturbed batches, the verdicts,
// the lines of standard output, and the messages a worker may send.
#include "BenchmarkStatistics.h"
#include "ComparisonMessages.h"
#include "ComparisonReport.h"
#include "ComparisonStatistics.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <cstring>
#include <random>

namespace {

// A round of batches whose least passes take these core clocks, at a chain
// of exactly ReferenceChainCycles counts (a counter that runs at the core
// clock).
TComparisonRound RoundOf(std::initializer_list<double> Clocks)
{
    TComparisonRound Round;
    for (double Value : Clocks) {
        TComparisonBatch Batch;
        Batch.LeastPassCounts = int64_t(std::llround(Value));
        Batch.ChainCounts = ReferenceChainCycles;
        Round.push_back(Batch);
    }
    return Round;
}

// Rounds of two candidates whose batches scatter by Spread (a share) about
// their own levels, the second Ratio times the first.
std::vector<TComparisonRound> NoisyRounds(int Count, double Ratio, double Spread, unsigned Seed)
{
    std::mt19937 Draw(Seed);
    std::normal_distribution<double> Noise(0, Spread);
    std::vector<TComparisonRound> Rounds;
    for (int Round = 0; Round < Count; ++Round) {
        const double Common = 1 + Noise(Draw);
        Rounds.push_back(RoundOf({4e5 * Common * (1 + Noise(Draw)), 4e5 * Ratio * Common * (1 + Noise(Draw))}));
    }
    return Rounds;
}

} // namespace

class TComparisonStatisticsTest : public QObject {
    Q_OBJECT

private slots:
    void identicalRoundsStillHaveAWidth();
    void intervalOverBlocks();
    void intervalCoversTheRatioOfNoisyRounds();
    void disturbedBatchesAreSetAside();
    void aMajorityOfSlowCopiesIsSetAsideToo();
    void verdicts_data();
    void verdicts();
    void implementationOverItsCopies();
    void standardOutputLines();
    void workerMessagesRoundTrip();
    void workerMessagesThatAreNoRounds_data();
    void workerMessagesThatAreNoRounds();
    void workerRequestRoundTrip();
};

// A comparison must never claim a zero-width interval: identical batches
// give what another run would add.
void TComparisonStatisticsTest::identicalRoundsStillHaveAWidth()
{
    std::vector<TComparisonRound> Rounds(40, RoundOf({500000, 500000}));
    const TComparisonFigures Figures = ComparisonFiguresOf(Rounds, 0);
    const TRatioInterval &Ratio = Figures.Ratios[1];
    QCOMPARE(Ratio.Ratio, 1.0);
    QVERIFY(Ratio.Low < 1 && Ratio.High > 1);
    QVERIFY(std::abs(std::log(Ratio.High) - NormalQuantile975 * RunToRunAllowance) < 1e-12);
    QCOMPARE(Figures.RoundsSetAside, 0);
    QVERIFY(Figures.WidestHalfWidth > 0);
}

// Twelve blocks of three rounds: the medians 0, 0.01, 0, 0.01, ... give the
// mean 0.005 and the t interval of their standard deviation; the allowance
// between runs adds in quadrature.
void TComparisonStatisticsTest::intervalOverBlocks()
{
    std::vector<double> Values;
    for (int Block = 0; Block < ComparisonBlocks; ++Block) {
        const double Median = Block % 2 ? 0.01 : 0.0;
        // the block's odd round is no part of its median
        Values.insert(Values.end(), {Median - 0.001, Median, Median + 0.5});
    }
    const TRatioInterval Interval = IntervalOfLogRatios(Values, 0);
    QCOMPARE(Interval.RoundsUsed, 36);
    QVERIFY(std::abs(std::log(Interval.Ratio) - 0.005) < 1e-12);
    const double StandardError = std::sqrt(12 * 0.005 * 0.005 / 11 / 12);
    QVERIFY(std::abs(std::log(Interval.High) - 0.005 - StudentT975(11) * StandardError) < 1e-12);
    QVERIFY(std::abs(std::log(Interval.Low) - 0.005 + StudentT975(11) * StandardError) < 1e-12);
    const TRatioInterval Widened = IntervalOfLogRatios(Values, 0.003);
    QVERIFY(std::abs(std::log(Widened.High) - 0.005
                     - std::hypot(StudentT975(11) * StandardError, NormalQuantile975 * 0.003)) < 1e-12);
}

// A known ratio under noise is covered, and two candidates of the same
// speed are the same; a 3 % difference is found.
void TComparisonStatisticsTest::intervalCoversTheRatioOfNoisyRounds()
{
    int Covered = 0;
    for (unsigned Seed = 1; Seed <= 40; ++Seed) {
        const TRatioInterval Ratio = ComparisonFiguresOf(NoisyRounds(600, 1.0, 0.01, Seed), 0).Ratios[1];
        Covered += Ratio.Low <= 1 && 1 <= Ratio.High ? 1 : 0;
    }
    QVERIFY2(Covered >= 36, qPrintable(QString::number(Covered)));
    const TRatioInterval Slower = ComparisonFiguresOf(NoisyRounds(600, 1.03, 0.01, 7), 0).Ratios[1];
    QCOMPARE(VerdictOf(Slower), TVerdict::Slower);
    QVERIFY(Slower.Low < 1.03 && 1.03 < Slower.High);
}

// A neighbour that slows one batch of a round by a fifth sets the round
// aside, and the ratio is that of the quiet rounds.
void TComparisonStatisticsTest::disturbedBatchesAreSetAside()
{
    std::vector<TComparisonRound> Rounds = NoisyRounds(240, 1.05, 0.002, 3);
    for (size_t Round = 5; Round < Rounds.size(); Round += 10)
        Rounds[Round][1].LeastPassCounts = Rounds[Round][1].LeastPassCounts * 6 / 5;
    const TComparisonFigures Figures = ComparisonFiguresOf(Rounds, 0);
    QCOMPARE(Figures.RoundsSetAside, 24);
    QCOMPARE(Figures.Ratios[1].RoundsUsed, 216);
    QVERIFY(std::abs(Figures.Ratios[1].Ratio - 1.05) < 0.001);
}

// When more than half of a candidate's batches run 16 % slow (copies whose
// addresses collide with the code that times them), the fast ones are its
// level: slowing only ever adds time.
void TComparisonStatisticsTest::aMajorityOfSlowCopiesIsSetAsideToo()
{
    std::vector<TComparisonRound> Rounds = NoisyRounds(200, 1.0, 0.002, 5);
    for (size_t Round = 0; Round < Rounds.size(); ++Round) {
        if (Round % 5 < 3)
            Rounds[Round][1].LeastPassCounts = Rounds[Round][1].LeastPassCounts * 116 / 100;
    }
    const TComparisonFigures Figures = ComparisonFiguresOf(Rounds, 0);
    QCOMPARE(Figures.Ratios[1].RoundsUsed, 80);
    QCOMPARE(VerdictOf(Figures.Ratios[1]), TVerdict::Same);
}

void TComparisonStatisticsTest::verdicts_data()
{
    QTest::addColumn<double>("Low");
    QTest::addColumn<double>("High");
    QTest::addColumn<QString>("Verdict");
    QTest::newRow("below 1") << 0.97 << 0.99 << QStringLiteral("faster");
    QTest::newRow("above 1") << 1.001 << 1.01 << QStringLiteral("slower");
    QTest::newRow("around 1") << 0.999 << 1.002 << QStringLiteral("same");
    QTest::newRow("ending at 1") << 0.99 << 1.0 << QStringLiteral("same");
}

void TComparisonStatisticsTest::verdicts()
{
    QFETCH(double, Low);
    QFETCH(double, High);
    QFETCH(QString, Verdict);
    QCOMPARE(QLatin1String(VerdictText(VerdictOf({(Low + High) / 2, Low, High, 10}))), Verdict);
}

// Two copies 1 and 3 % slower than the baseline: their average is 2 %
// slower, and placement moves the implementation by 2 %.
void TComparisonStatisticsTest::implementationOverItsCopies()
{
    std::vector<TComparisonRound> Rounds;
    for (int Round = 0; Round < 120; ++Round) {
        const double Wobble = 1 + 0.001 * (Round % 3);
        Rounds.push_back(RoundOf({4e5 * Wobble, 4.04e5 * Wobble, 4.12e5 * Wobble}));
    }
    const TComparisonFigures Figures = ComparisonFiguresOf(Rounds, 0);
    const TImplementationFigures Implementation = ImplementationFiguresOf(Rounds, Figures, {1, 2}, 0);
    QVERIFY(std::abs(Implementation.Averaged.Ratio - std::sqrt(1.01 * 1.03)) < 1e-4);
    QCOMPARE(Implementation.Slowest, 2);
    QCOMPARE(Implementation.Fastest, 1);
    QVERIFY(std::abs(Implementation.PlacementEffect.Ratio - 1.03 / 1.01) < 1e-4);
    QCOMPARE(VerdictOf(Implementation.PlacementEffect), TVerdict::Slower);
}

void TComparisonStatisticsTest::standardOutputLines()
{
    TComparisonRecord Record;
    Record.Baseline = QStringLiteral("Tarvesk_Mine_a");
    Record.Rounds = 812;
    Record.RoundsSetAside = 10;
    Record.Seconds = 9.63;
    Record.Entries.push_back({QStringLiteral("Tarvesk_Mine_a"), {1, 1, 1, 812}, 92.1, u'8', 24, true});
    Record.Entries.push_back({QStringLiteral("Tarvesk_Mine_b"), {1.02346, 1.01, 1.03, 800}, 94.0, u'4', 52, true});
    Record.Entries.push_back({QStringLiteral("Tarvesk_WEV_PAS_a"), {0.99, 0.985, 1.0004, 802}, 91.0, u'8', 24, false});
    Record.Implementations.push_back({QStringLiteral("Tarvesk_Mine"),
                                      {QStringLiteral("Tarvesk_Mine_a"), QStringLiteral("Tarvesk_Mine_b")},
                                      {1.0116, 1.005, 1.018, 800},
                                      {1.02346, 1.01, 1.03, 800},
                                      QStringLiteral("Tarvesk_Mine_b"),
                                      QStringLiteral("Tarvesk_Mine_a")});
    QCOMPARE(ComparisonLines(Record),
             QStringList({"Tarvesk_Mine_a\t1.0000\t1.0000\t1.0000\tbaseline",
                          "Tarvesk_Mine_b\t1.0235\t1.0100\t1.0300\tslower",
                          "Tarvesk_WEV_PAS_a\t0.9900\t0.9850\t1.0004\tsame",
                          "Tarvesk_Mine\t1.0116\t1.0050\t1.0180\tslower",
                          "Tarvesk_Mine placement\t1.0235\t1.0100\t1.0300\tslowest Tarvesk_Mine_b, fastest "
                          "Tarvesk_Mine_a",
                          "812 rounds in 9.6 s, 10 (1.2 %) set aside"}));
}

void TComparisonStatisticsTest::workerMessagesRoundTrip()
{
    TComparisonRounds Run;
    Run.Rounds = {RoundOf({412345, 398765}), RoundOf({412000, 399000}), RoundOf({411111, 398000})};
    Run.Rounds[1][0].ChainCounts = 4108.25;
    Run.PassesPerBatch = 23;
    Run.Seconds = 1.5;
    TComparisonRounds Read;
    QVERIFY(DecodeComparisonRounds(EncodeComparisonRounds(Run, 0), 2, &Read));
    Run.Rounds.push_back(RoundOf({410000, 397000}));
    QVERIFY(DecodeComparisonRounds(EncodeComparisonRounds(Run, 3), 2, &Read));
    QCOMPARE(Read.Rounds.size(), size_t(4));
    for (size_t Round = 0; Round < Run.Rounds.size(); ++Round) {
        for (size_t Candidate = 0; Candidate < 2; ++Candidate) {
            QCOMPARE(Read.Rounds[Round][Candidate].LeastPassCounts, Run.Rounds[Round][Candidate].LeastPassCounts);
            QCOMPARE(Read.Rounds[Round][Candidate].ChainCounts, Run.Rounds[Round][Candidate].ChainCounts);
        }
    }
    QCOMPARE(Read.PassesPerBatch, 23);
    const TComparisonEnd End{4, 1.5};
    QCOMPARE(DecodeComparisonEnd(EncodeComparisonEnd(End)), std::optional<TComparisonEnd>(End));
    QVERIFY(!DecodeComparisonEnd(EncodeComparisonRounds(Run, 0)));
    QCOMPARE(DecodeComparisonError(EncodeComparisonError(QStringLiteral("Tarvesk_X: fault"))),
             std::optional<QString>(QStringLiteral("Tarvesk_X: fault")));
}

// A routine that found the worker's token could send anything: what is no
// round of the comparison's candidates is refused whole.
void TComparisonStatisticsTest::workerMessagesThatAreNoRounds_data()
{
    QTest::addColumn<QJsonObject>("Message");
    const auto Rounds = [](const QJsonArray &Counts, int Passes = 32) {
        return QJsonObject{{"comparison_rounds", QJsonArray{Counts}}, {"passes", Passes}, {"seconds", 1.0}};
    };
    QTest::newRow("no rounds") << QJsonObject{{"passes", 32}, {"seconds", 1.0}};
    QTest::newRow("a candidate short") << Rounds({400000.0, 4108.0});
    QTest::newRow("a count of nothing") << Rounds({400000.0, 4108.0, 0.0, 4108.0});
    QTest::newRow("a negative chain") << Rounds({400000.0, -4108.0, 400000.0, 4108.0});
    QTest::newRow("a fraction of a count") << Rounds({400000.5, 4108.0, 400000.0, 4108.0});
    QTest::newRow("beyond a day") << Rounds({1e18, 4108.0, 400000.0, 4108.0});
    QTest::newRow("text for a count") << Rounds({QStringLiteral("400000"), 4108.0, 400000.0, 4108.0});
    QTest::newRow("too many passes") << Rounds({400000.0, 4108.0, 400000.0, 4108.0}, 1000);
}

void TComparisonStatisticsTest::workerMessagesThatAreNoRounds()
{
    QFETCH(QJsonObject, Message);
    TComparisonRounds Read;
    QVERIFY(!DecodeComparisonRounds(Message, 2, &Read));
    QVERIFY(Read.Rounds.empty());
}

void TComparisonStatisticsTest::workerRequestRoundTrip()
{
    TComparisonWorkerRequest Request;
    Request.Entries = {3, 72, 75};
    Request.Settings.Seed = 18446744073709551615ull;
    Request.Settings.Precision = 0.0025;
    Request.Settings.Seconds = 12.5;
    Request.Settings.Baseline = 2;
    const QString Argument = EncodeComparisonRequest(Request);
    QVERIFY(Argument.startsWith(QLatin1String(ComparisonWorkerOption)));
    const std::optional<TComparisonWorkerRequest> Read =
        DecodeComparisonRequest(Argument.mid(qsizetype(std::strlen(ComparisonWorkerOption))));
    QVERIFY(Read);
    QCOMPARE(Read->Entries, Request.Entries);
    QCOMPARE(Read->Settings.Seed, Request.Settings.Seed);
    QCOMPARE(Read->Settings.Precision, Request.Settings.Precision);
    QCOMPARE(Read->Settings.Seconds, Request.Settings.Seconds);
    QCOMPARE(Read->Settings.Baseline, 2);
    // a baseline beyond the entries, a seed that is no number, one entry
    for (const char *Bad : {"1:0.005:60:5:1,2", "x:0.005:60:0:1,2", "1:0.005:60:0:1"})
        QVERIFY2(!DecodeComparisonRequest(QLatin1String(Bad)), Bad);
}

QTEST_APPLESS_MAIN(TComparisonStatisticsTest)
#include "tst_ComparisonStatistics.moc"
