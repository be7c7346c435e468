// The change points of a series: on synthetic histories made from real
// figures plus noise, few false changes, a step of 1 % found soon with an
// interval that holds it, and a machine's change kept apart from the
// code's; the statistics beneath it against known values.
#include "ChangePoints.h"
#include "SyntheticHistories.h"

#include <QtTest>

#include <cmath>
#include <random>

namespace {

constexpr int Series = 200;

// Whether Fit holds a change of the code of the sign of Step within two
// runs of At: the rounded figures leave the place ambiguous by a run or
// two in some series.
const TChangePoint *FoundStep(const TSeriesFit &Fit, qsizetype At, double Step)
{
    for (const TChangePoint &Change : Fit.Changes)
        if (!Change.AtBreak && std::abs(Change.Index - At) <= 2 && (Change.Ratio > 1) == (Step > 0))
            return &Change;
    return nullptr;
}

QList<double> Repeated(double Figure, qsizetype Count)
{
    return QList<double>(Count, Figure);
}

} // namespace

class TChangePointsTest : public QObject {
    Q_OBJECT

private slots:
    void fewFalseChanges_data();
    void fewFalseChanges();
    void stepFoundSoon();
    void machineChangeAtItsMark();
    void noisySeriesNeedsLargerStep();
    void smallSeries_data();
    void smallSeries();
    void latestRunAloneIsUnconfirmed();
    void twoChanges();
    void energyStatistics();
    void studentDistribution_data();
    void studentDistribution();
};

void TChangePointsTest::fewFalseChanges_data()
{
    QTest::addColumn<double>("Noise");
    QTest::addColumn<int>("Runs");
    QTest::newRow("0.3 % noise, 60 runs") << 0.003 << 60;
    QTest::newRow("1 % noise, 60 runs") << 0.01 << 60;
    QTest::newRow("0.3 % noise, 300 runs") << 0.003 << 300;
}

void TChangePointsTest::fewFalseChanges()
{
    QFETCH(double, Noise);
    QFETCH(int, Runs);
    const QList<double> Real = RealFigures();
    QCOMPARE(Real.size(), 18);
    std::mt19937 Random(20270104);
    int Reported = 0;
    double Seen = 0;
    for (int Index = 0; Index < Series; ++Index) {
        const TSeriesFit Fit = FitChangePoints(SyntheticHistory({Real[Index % Real.size()], Noise, Runs}, Random));
        Reported += !Fit.Changes.isEmpty();
        Seen += Fit.Noise / Series;
    }
    // at most 2 % of the series
    QVERIFY2(Reported <= Series / 50, qPrintable(QStringLiteral("%1 of %2 report a change").arg(Reported).arg(Series)));
    // the noise the fit sees is the one made, and the rounding's (a
    // uniform unit, 0.14 % of the real figures' 200)
    const double Made = std::sqrt(Noise * Noise + 0.0014 * 0.0014);
    QVERIFY2(Seen > Made * 0.9 && Seen < Made * 1.1, qPrintable(QStringLiteral("noise %1 of %2").arg(Seen).arg(Made)));
}

void TChangePointsTest::stepFoundSoon()
{
    const QList<double> Real = RealFigures();
    std::mt19937 Random(7);
    constexpr qsizetype At = 55;
    int Found = 0, Covered = 0;
    for (int Index = 0; Index < Series; ++Index) {
        // the history ends five runs after the step
        const QList<double> Figures =
            SyntheticHistory({Real[Index % Real.size()], 0.003, At + 5, At, 0.01}, Random);
        const TSeriesFit Fit = FitChangePoints(Figures);
        const TChangePoint *Change = FoundStep(Fit, At, 0.01);
        if (!Change)
            continue;
        ++Found;
        Covered += Change->LowPercent() <= 1 && 1 <= Change->HighPercent();
        QVERIFY(Change->PValue < DefaultChangePValue);
        QVERIFY(Change->Low < Change->Ratio && Change->Ratio < Change->High);
    }
    QVERIFY2(Found >= Series * 95 / 100, qPrintable(QStringLiteral("%1 of %2 found").arg(Found).arg(Series)));
    // a 95 % interval
    QVERIFY2(Covered >= Found * 90 / 100, qPrintable(QStringLiteral("%1 of %2 hold 1 %").arg(Covered).arg(Found)));
}

void TChangePointsTest::machineChangeAtItsMark()
{
    const QList<double> Real = RealFigures();
    std::mt19937 Random(11);
    constexpr qsizetype At = 40;
    int Machine = 0, Code = 0, Unmarked = 0;
    for (int Index = 0; Index < Series; ++Index) {
        const QList<double> Figures = SyntheticHistory({Real[Index % Real.size()], 0.003, 60, At, 0.05}, Random);
        const TSeriesFit Fit = FitChangePoints(Figures, {At});
        for (const TChangePoint &Change : Fit.Changes) {
            if (Change.AtBreak) {
                QCOMPARE(Change.Index, At);
                ++Machine;
            } else if (std::abs(Change.Index - At) <= 2) {
                ++Code;

            }
        }
        // without the mark the same step is the code's
        Unmarked += FoundStep(FitChangePoints(Figures), At, 0.05) != nullptr;
    }
    QCOMPARE(Machine, Series);
    QCOMPARE(Unmarked, Series);
    // what the code shows near the mark is the noise's share, as in A/A
    QVERIFY2(Code <= Series / 50, qPrintable(QString::number(Code)));

    // a mark where nothing changed is no change at all
    const TSeriesFit Quiet = FitChangePoints(SyntheticHistory({Real[0], 0.003, 60}, Random), {30});
    QVERIFY(Quiet.Changes.isEmpty());
    QCOMPARE(Quiet.Segments.size(), 2);
}

void TChangePointsTest::noisySeriesNeedsLargerStep()
{
    // the same step of 1 %: plain in 0.3 % noise, lost in 3 %; 3 % noise
    // needs a step of some 10 %
    std::mt19937 Random(3);
    int Quiet = 0, Noisy = 0, Large = 0;
    for (int Index = 0; Index < 50; ++Index) {
        Quiet += FoundStep(FitChangePoints(SyntheticHistory({300, 0.003, 60, 40, 0.01}, Random)), 40, 0.01) != nullptr;
        Noisy += FoundStep(FitChangePoints(SyntheticHistory({300, 0.03, 60, 40, 0.01}, Random)), 40, 0.01) != nullptr;
        Large += FoundStep(FitChangePoints(SyntheticHistory({300, 0.03, 60, 40, 0.10}, Random)), 40, 0.10) != nullptr;
    }
    QVERIFY2(Quiet >= 48, qPrintable(QString::number(Quiet)));
    QVERIFY2(Noisy <= 10, qPrintable(QString::number(Noisy)));
    QVERIFY2(Large >= 48, qPrintable(QString::number(Large)));
}

void TChangePointsTest::smallSeries_data()
{
    QTest::addColumn<QList<double>>("Figures");
    QTest::addColumn<QList<qsizetype>>("Changes");
    QTest::newRow("none") << QList<double>{} << QList<qsizetype>{};
    QTest::newRow("one run") << QList<double>{400} << QList<qsizetype>{};
    QTest::newRow("two runs far apart") << QList<double>{400, 800} << QList<qsizetype>{};
    QTest::newRow("steady") << Repeated(400, 40) << QList<qsizetype>{};
    // a unit is the figures' rounding: the level may lie anywhere between
    QTest::newRow("one unit, without noise") << Repeated(400, 30) + Repeated(401, 30) << QList<qsizetype>{};
    QTest::newRow("a few units, without noise") << Repeated(400, 30) + Repeated(404, 30) << QList<qsizetype>{30};
    QTest::newRow("large step, few runs") << QList<double>{400, 402, 401, 480, 479, 481} << QList<qsizetype>{3};
}

void TChangePointsTest::smallSeries()
{
    QFETCH(QList<double>, Figures);
    QFETCH(QList<qsizetype>, Changes);
    const TSeriesFit Fit = FitChangePoints(Figures);
    QList<qsizetype> Found;
    for (const TChangePoint &Change : Fit.Changes)
        Found.append(Change.Index);
    QCOMPARE(Found, Changes);
    // the segments cover every run once, in order
    qsizetype Next = 0;
    for (const TSeriesSegment &Segment : Fit.Segments) {
        QCOMPARE(Segment.From, Next);
        QVERIFY(Segment.To > Segment.From);
        Next = Segment.To;
    }
    QCOMPARE(Next, Figures.size());
}

void TChangePointsTest::latestRunAloneIsUnconfirmed()
{
    std::mt19937 Random(5);
    QList<double> Figures = SyntheticHistory({400, 0.003, 40}, Random);
    Figures.append(440);
    const TSeriesFit Suspected = FitChangePoints(Figures);
    QCOMPARE(Suspected.Changes.size(), 1);
    QCOMPARE(Suspected.Changes[0].Index, 40);
    QCOMPARE(Suspected.Changes[0].Confirmations, 0);
    QCOMPARE(qRound(Suspected.Changes[0].After), 440);

    Figures.append(441);
    const TSeriesFit Confirmed = FitChangePoints(Figures);
    QCOMPARE(Confirmed.Changes.size(), 1);
    QCOMPARE(Confirmed.Changes[0].Index, 40);
    QCOMPARE(Confirmed.Changes[0].Confirmations, 1);

    // a single run out of line before the latest is no change
    Figures.removeLast();
    Figures.append(400);
    Figures.append(401);
    QVERIFY(FitChangePoints(Figures).Changes.isEmpty());
}

void TChangePointsTest::twoChanges()
{
    // slower for twenty runs and back: both steps, each with its own
    // neighbours as the runs compared
    std::mt19937 Random(9);
    const QList<double> Figures = SyntheticHistory({300, 0.003, 30}, Random)
        + SyntheticHistory({306, 0.003, 20}, Random) + SyntheticHistory({300, 0.003, 30}, Random);
    const TSeriesFit Fit = FitChangePoints(Figures);
    QCOMPARE(Fit.Changes.size(), 2);
    QVERIFY(std::abs(Fit.Changes[0].Index - 30) <= 1);
    QVERIFY(std::abs(Fit.Changes[1].Index - 50) <= 1);
    QVERIFY(Fit.Changes[0].Ratio > 1.01 && Fit.Changes[1].Ratio < 0.99);
    QCOMPARE(Fit.Changes[0].From, 0);
    QCOMPARE(Fit.Changes[0].To, Fit.Changes[1].Index);
    QCOMPARE(Fit.Changes[1].To, Figures.size());
    QCOMPARE(Fit.Segments.size(), 3);
}

void TChangePointsTest::energyStatistics()
{
    // the O(n log n) sums against the definition, ties included
    std::mt19937 Random(13);
    std::uniform_int_distribution<int> Value(0, 9);
    for (const int Count : {2, 3, 7, 40}) {
        QList<double> X;
        for (int Index = 0; Index < Count; ++Index)
            X.append(Value(Random));
        const QList<double> Fast = EnergySplitStatistics(X);
        QCOMPARE(Fast.size(), Count);
        for (int Split = 1; Split < Count; ++Split) {
            double Across = 0, Left = 0, Right = 0;
            for (int I = 0; I < Count; ++I)
                for (int J = I + 1; J < Count; ++J) {
                    const double Distance = std::abs(X[I] - X[J]);
                    (I < Split && J >= Split ? Across : I < Split ? Left : Right) += Distance;
                }
            const double N = Split, M = Count - Split;
            const double Energy = 2 * Across / (N * M) - (N > 1 ? Left / (N * (N - 1) / 2) : 0)
                - (M > 1 ? Right / (M * (M - 1) / 2) : 0);
            QVERIFY2(std::abs(Fast[Split] - N * M / (N + M) * Energy) < 1e-9,
                qPrintable(QStringLiteral("%1 runs, split %2").arg(Count).arg(Split)));
        }
    }
}

void TChangePointsTest::studentDistribution_data()
{
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("Freedom");
    QTest::addColumn<double>("Probability");
    // from the tables of the t distribution
    QTest::newRow("t 12.706, 1") << 12.7062 << 1.0 << 0.05;
    QTest::newRow("t 2.228, 10") << 2.22814 << 10.0 << 0.05;
    QTest::newRow("t 3.169, 10") << 3.16927 << 10.0 << 0.01;
    QTest::newRow("t 1.984, 100") << 1.98397 << 100.0 << 0.05;
    QTest::newRow("t 6.0, 58") << 6.0 << 58.0 << 1.36296e-7;
    QTest::newRow("t 0") << 0.0 << 5.0 << 1.0;
}

void TChangePointsTest::studentDistribution()
{
    QFETCH(double, T);
    QFETCH(double, Freedom);
    QFETCH(double, Probability);
    QVERIFY2(std::abs(StudentTwoSided(T, Freedom) / Probability - 1) < 1e-3,
        qPrintable(QString::number(StudentTwoSided(T, Freedom), 'g', 8)));
    if (T > 0)
        QVERIFY2(std::abs(StudentTwoSidedQuantile(Probability, Freedom) / T - 1) < 1e-3,
            qPrintable(QString::number(StudentTwoSidedQuantile(Probability, Freedom), 'g', 8)));
}

QTEST_APPLESS_MAIN(TChangePointsTest)
#include "tst_ChangePoints.moc"
