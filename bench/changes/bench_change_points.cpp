// The change-point method on synthetic histories made from real figures
// (the best figure of each implementation in a real Benchmark All block)
// plus log-normal noise, rounded as the result files round.  For each
// p-value, and for the t-test without the correction for the choice of the
// split (Hunter's plain test at the same p-value, approximated by the
// corrected test at 1 - (1 - p)^K with K the splits of the whole series):
//
//   - A/A: the share of series without any change that report one, 60 and
//     500 runs, 0.3 % and 1 % noise, and 60 runs of 0.3 % noise of which
//     one run in fifty is 10 to 40 % slower (a neighbour on the core);
//   - a step of 1 % in 0.3 % noise (and 3 % in 1 %) at run 50: the share
//     found (a change of the right sign within two runs of the step: the
//     rounded figures often leave the place ambiguous by a run or two) when
//     the history ends 1 .. 8 runs after it, and how often the interval
//     holds the step;
//   - a step of 5 % at a mark: the share reported as the code's;
//   - the time to fit one series of 500 runs.
//
// It prints figures and asserts nothing.
//
//   bench_change_points [--trials N]
#include "ChangePoints.h"
#include "SyntheticHistories.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <random>

namespace {

struct TMethod {
    const char *Name;
    double PValue;
    bool Corrected;
};

TChangePointSettings SettingsOf(const TMethod &Method, qsizetype Runs)
{
    TChangePointSettings Settings;
    Settings.PValue = Method.Corrected ? Method.PValue : 1 - std::pow(1 - Method.PValue, double(Runs - 3));
    return Settings;
}

double FalseShare(const TMethod &Method, qsizetype Runs, double Noise, int Trials, const QList<double> &Real,
    bool Neighbours = false)
{
    std::mt19937 Random(1234);
    std::uniform_real_distribution<double> Uniform(0, 1);
    int Reported = 0;
    for (int Trial = 0; Trial < Trials; ++Trial) {
        THistoryShape Shape{Real[Trial % Real.size()], Noise, Runs};
        QList<double> Figures = SyntheticHistory(Shape, Random);
        if (Neighbours)
            for (double &Figure : Figures)
                if (Uniform(Random) < 0.02)
                    Figure = std::round(Figure * (1.1 + 0.3 * Uniform(Random)));
        Reported += !FitChangePoints(Figures, {}, SettingsOf(Method, Runs)).Changes.isEmpty();
    }
    return 100.0 * Reported / Trials;
}

struct TDetection {
    double Found = 0, Covered = 0;
};

TDetection Detection(const TMethod &Method, double Step, double Noise, qsizetype After, int Trials,
    const QList<double> &Real, const QList<qsizetype> &Breaks = {})
{
    std::mt19937 Random(99 + unsigned(After));
    constexpr qsizetype At = 50;
    int Found = 0, Covered = 0;
    for (int Trial = 0; Trial < Trials; ++Trial) {
        THistoryShape Shape{Real[Trial % Real.size()], Noise, At + After, At, Step};
        const TSeriesFit Fit =
            FitChangePoints(SyntheticHistory(Shape, Random), Breaks, SettingsOf(Method, At + After));
        for (const TChangePoint &Change : Fit.Changes) {
            if (Change.AtBreak || std::abs(Change.Index - At) > 2 || Change.Ratio <= 1)
                continue;
            ++Found;
            Covered += Change.Low <= 1 + Step && 1 + Step <= Change.High;
            break;
        }
    }
    return {100.0 * Found / Trials, Found ? 100.0 * Covered / Found : 0};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication Application(argc, argv);
    const QStringList Arguments = Application.arguments();
    const qsizetype Option = Arguments.indexOf(QStringLiteral("--trials"));
    const int Trials = Option > 0 && Option + 1 < Arguments.size() ? Arguments[Option + 1].toInt() : 1000;
    const QList<double> Real = RealFigures();
    std::printf("%d trials per figure; real figures: %lld implementations, %.0f to %.0f\n\n", Trials,
        qlonglong(Real.size()), *std::min_element(Real.begin(), Real.end()),
        *std::max_element(Real.begin(), Real.end()));

    const QList<TMethod> Methods{{"corrected", 0.05, true}, {"corrected", 0.01, true},
        {"corrected", 0.001, true}, {"plain t", 0.01, false}, {"plain t", 0.001, false}};
    std::printf("%-10s %-6s | A/A share reporting a change (%%)       | 1 %% step in 0.3 %%: found (%%) "
                "k runs after it     | 3 %% in 1 %%, k=5 | 5 %% at a mark\n",
        "test", "p");
    std::printf("%-10s %-6s | 60/0.3%% 60/1%% 500/0.3%% 500/1%% 60/nbr | k=1   2     3     4     5     8  "
                "cover5 | found cover     | as the code's\n",
        "", "");
    for (const TMethod &Method : Methods) {
        std::printf("%-10s %-6g | %6.1f %5.1f %8.1f %6.1f %6.1f |", Method.Name, Method.PValue,
            FalseShare(Method, 60, 0.003, Trials, Real), FalseShare(Method, 60, 0.01, Trials, Real),
            FalseShare(Method, 500, 0.003, Trials / 5, Real), FalseShare(Method, 500, 0.01, Trials / 5, Real),
            FalseShare(Method, 60, 0.003, Trials, Real, true));
        TDetection Five;
        for (const qsizetype After : {1, 2, 3, 4, 5, 8}) {
            const TDetection Found = Detection(Method, 0.01, 0.003, After, Trials, Real);
            if (After == 5)
                Five = Found;
            std::printf(" %5.1f", Found.Found);
        }
        std::printf(" %5.1f |", Five.Covered);
        const TDetection Noisy = Detection(Method, 0.03, 0.01, 5, Trials, Real);
        std::printf(" %5.1f %5.1f     |", Noisy.Found, Noisy.Covered);
        const TDetection Marked = Detection(Method, 0.05, 0.003, 10, Trials, Real, {50});
        std::printf(" %5.1f\n", Marked.Found);
    }

    std::mt19937 Random(7);
    QList<QList<double>> Long;
    for (int Series = 0; Series < 200; ++Series)
        Long.append(SyntheticHistory({Real[Series % Real.size()], 0.003, 500, 250, 0.01}, Random));
    QElapsedTimer Timer;
    Timer.start();
    qsizetype Changes = 0;
    for (const QList<double> &Series : Long)
        Changes += FitChangePoints(Series).Changes.size();
    std::printf("\nfit of a series of 500 runs with one step: %.2f ms (mean of 200; %lld changes found)\n",
        Timer.nsecsElapsed() / 1e6 / 200, qlonglong(Changes));
    return 0;
}
