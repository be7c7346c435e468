#include "ChangePoints.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numeric>
#include <optional>
#include <set>
#include <vector>

namespace {

// Sums over ranks, for the distances of one value to all values added so
// far in O(log n).
class TRankSums {
public:
    explicit TRankSums(qsizetype Size) : Counts(size_t(Size) + 1), Sums(size_t(Size) + 1) {}

    void Add(qsizetype Rank, double Value)
    {
        for (size_t Index = size_t(Rank) + 1; Index < Counts.size(); Index += Index & (~Index + 1)) {
            ++Counts[Index];
            Sums[Index] += Value;
        }
        ++Added;
        Total += Value;
    }

    // Count and sum of the values added with a rank below Rank.
    std::pair<qsizetype, double> Below(qsizetype Rank) const
    {
        qsizetype Count = 0;
        double Sum = 0;
        for (size_t Index = size_t(Rank); Index > 0; Index -= Index & (~Index + 1)) {
            Count += Counts[Index];
            Sum += Sums[Index];
        }
        return {Count, Sum};
    }

    // The sum of |Value - v| over the values v added, Value of rank Rank.
    double DistanceSum(qsizetype Rank, double Value) const
    {
        const auto [Count, Sum] = Below(Rank);
        return Value * double(Count) - Sum + (Total - Sum) - Value * double(Added - Count);
    }

private:
    std::vector<qsizetype> Counts;
    std::vector<double> Sums;
    qsizetype Added = 0;
    double Total = 0;
};

double ContinuedFractionOfBeta(double A, double B, double X)
{
    // the incomplete beta function's continued fraction, by the modified
    // Lentz method
    constexpr double Tiny = 1e-300, Precision = 1e-15;
    auto Guarded = [](double Value) { return std::abs(Value) < Tiny ? Tiny : Value; };
    double C = 1, D = 1 / Guarded(1 - (A + B) * X / (A + 1));
    double Fraction = D;
    // one term of the fraction; the factor it multiplies the value by
    auto Term = [&](double Coefficient) {
        D = 1 / Guarded(1 + Coefficient * D);
        C = Guarded(1 + Coefficient / C);
        return D * C;
    };
    for (int M = 1; M <= 1000; ++M) {
        Fraction *= Term(M * (B - M) * X / ((A + 2 * M - 1) * (A + 2 * M)));
        const double Step = Term(-(A + M) * (A + B + M) * X / ((A + 2 * M) * (A + 2 * M + 1)));
        Fraction *= Step;
        if (std::abs(Step - 1) < Precision)
            break;
    }
    return Fraction;
}

// The regularized incomplete beta function I_X(A, B).
double RegularizedBeta(double A, double B, double X)
{
    if (X <= 0)
        return 0;
    if (X >= 1)
        return 1;
    const double Front =
        std::exp(std::lgamma(A + B) - std::lgamma(A) - std::lgamma(B) + A * std::log(X) + B * std::log1p(-X));
    if (X < (A + 1) / (A + B + 2))
        return Front * ContinuedFractionOfBeta(A, B, X) / A;
    return 1 - Front * ContinuedFractionOfBeta(B, A, 1 - X) / B;
}

struct TTest {
    double PValue = 1;     // corrected for the choice of the split
    double TValue = 0;
    double Difference = 0; // of the mean logarithms, after minus before
    double Error = 0;      // its standard error
    double DegreesOfFreedom = 0;
    double Before = 0, After = 0;   // the mean logarithms
};

// The series in logarithms, with the sums that give any stretch's mean and
// scatter at once.
class TFitter {
public:
    TFitter(const QList<double> &Figures, const TChangePointSettings &Settings)
        : Settings(Settings), Count(Figures.size())
    {
        Logs.reserve(size_t(Count));
        for (const double Figure : Figures)
            Logs.push_back(std::log(Figure));
        // about the first, so that the sums of squares lose nothing to
        // the size of the logarithms
        Reference = Logs.empty() ? 0 : Logs.front();
        Sum.assign(size_t(Count) + 1, 0);
        Squares.assign(size_t(Count) + 1, 0);
        for (qsizetype Index = 0; Index < Count; ++Index) {
            const double Centred = Logs[size_t(Index)] - Reference;
            Sum[size_t(Index) + 1] = Sum[size_t(Index)] + Centred;
            Squares[size_t(Index) + 1] = Squares[size_t(Index)] + Centred * Centred;
        }
    }

    qsizetype Size() const { return Count; }
    double Log(qsizetype Index) const { return Logs[size_t(Index)]; }

    double Mean(qsizetype From, qsizetype To) const
    {
        return Reference + (Sum[size_t(To)] - Sum[size_t(From)]) / double(To - From);
    }

    // The sum of squared deviations from the stretch's mean.
    double Scatter(qsizetype From, qsizetype To) const
    {
        const double Total = Sum[size_t(To)] - Sum[size_t(From)];
        const double Value = Squares[size_t(To)] - Squares[size_t(From)] - Total * Total / double(To - From);
        return std::max(0.0, Value);
    }

    // Where a stretch [From, To) may split: two runs on either side, or
    // the latest run of the series alone.
    qsizetype FirstSplit(qsizetype From) const { return From + 2; }
    qsizetype LastSplit(qsizetype To) const { return To == Count ? To - 1 : To - 2; }
    qsizetype Splits(qsizetype From, qsizetype To) const
    {
        return std::max<qsizetype>(0, LastSplit(To) - FirstSplit(From) + 1);
    }

    // Student's t-test of [From, At) against [At, To), the variance pooled
    // over both.  Since At was chosen as the likeliest of the stretch's
    // splits, its p-value is corrected for all of them (Sidak): without
    // that, a series of noise alone would show a "significant" split in
    // most stretches of 60 runs.
    TTest Test(qsizetype From, qsizetype At, qsizetype To) const
    {
        TTest Result;
        const double Before = double(At - From), After = double(To - At);
        Result.DegreesOfFreedom = Before + After - 2;
        Result.Before = Mean(From, At);
        Result.After = Mean(At, To);
        Result.Difference = Result.After - Result.Before;
        if (Result.DegreesOfFreedom < 1)
            return Result;
        const double Variance = (Scatter(From, At) + Scatter(At, To)) / Result.DegreesOfFreedom;
        const double Rounding =
            RoundingVariance(Variance, Result.Before) + RoundingVariance(Variance, Result.After);
        Result.Error = std::sqrt(std::max(Variance * (1 / Before + 1 / After), Rounding));
        if (Result.Error == 0) {
            Result.TValue = Result.Difference == 0 ? 0 : std::copysign(std::numeric_limits<double>::infinity(), Result.Difference);
            Result.PValue = Result.Difference == 0 ? 1 : 0;
            return Result;
        }
        Result.TValue = Result.Difference / Result.Error;
        const double Single = StudentTwoSided(std::abs(Result.TValue), Result.DegreesOfFreedom);
        const double Places = double(std::max<qsizetype>(1, Splits(From, To)));
        Result.PValue = Single >= 1 ? 1 : -std::expm1(Places * std::log1p(-Single));
        return Result;
    }

    // The figures are rounded: with hardly any noise a level's mean can be
    // off its true value by up to half a step (uniform), however many runs
    // it has, so that two levels differ by a step without any change
    // beneath.  Noise dithers the rounding away: of a normal noise of
    // sigma steps the mean's offset is at most about half a step times
    // exp(-2 pi^2 sigma^2), nothing at sigma 0.5.  The variance of that
    // offset, in logarithms, at a level of Mean (a logarithm) with the
    // logarithms' Variance.
    double RoundingVariance(double Variance, double Mean) const
    {
        const double Level = std::exp(Mean), Step = Settings.Resolution;
        if (Step <= 0)
            return 0;
        const double Sigma = std::sqrt(Variance) * Level / Step;
        constexpr double Pi = 3.14159265358979323846;
        return Step * Step / 12 * std::exp(-4 * Pi * Pi * Sigma * Sigma) / (Level * Level);
    }

    // The likeliest split of [From, To) by the energy distance, if any.
    std::optional<qsizetype> BestSplit(qsizetype From, qsizetype To) const
    {
        if (Splits(From, To) == 0)
            return std::nullopt;
        const QList<double> Statistics =
            EnergySplitStatistics(QList<double>(Logs.begin() + From, Logs.begin() + To));
        qsizetype Best = FirstSplit(From);
        for (qsizetype At = Best + 1; At <= LastSplit(To); ++At)
            if (Statistics[At - From] > Statistics[Best - From])
                Best = At;
        return Best;
    }

    // Binary segmentation: splits [From, To) where it is likeliest while
    // the split is significant, and each side again.
    void Split(qsizetype From, qsizetype To, std::set<qsizetype> &Changes) const
    {
        const std::optional<qsizetype> At = BestSplit(From, To);
        if (!At || Test(From, *At, To).PValue >= Settings.PValue)
            return;
        Changes.insert(*At);
        Split(From, *At, Changes);
        Split(*At, To, Changes);
    }

private:
    TChangePointSettings Settings;
    qsizetype Count;
    std::vector<double> Logs, Sum, Squares;
    double Reference = 0;
};

} // namespace

double StudentTwoSided(double T, double DegreesOfFreedom)
{
    if (!(DegreesOfFreedom > 0) || std::isnan(T))
        return 1;
    if (std::isinf(T))
        return 0;
    return RegularizedBeta(DegreesOfFreedom / 2, 0.5, DegreesOfFreedom / (DegreesOfFreedom + T * T));
}

double StudentTwoSidedQuantile(double Probability, double DegreesOfFreedom)
{
    if (!(Probability > 0) || !(DegreesOfFreedom > 0))
        return std::numeric_limits<double>::infinity();
    if (Probability >= 1)
        return 0;
    double Low = 0, High = 1;
    while (StudentTwoSided(High, DegreesOfFreedom) > Probability && High < 1e12)
        High *= 2;
    for (int Step = 0; Step < 200 && High - Low > 1e-12 * High; ++Step) {
        const double Middle = (Low + High) / 2;
        (StudentTwoSided(Middle, DegreesOfFreedom) > Probability ? Low : High) = Middle;
    }
    return (Low + High) / 2;
}

QList<double> EnergySplitStatistics(const QList<double> &X)
{
    const qsizetype Count = X.size();
    QList<double> Statistics(Count, 0.0);
    if (Count < 2)
        return Statistics;
    std::vector<qsizetype> Order(static_cast<size_t>(Count)), Rank(static_cast<size_t>(Count));
    std::iota(Order.begin(), Order.end(), 0);
    std::stable_sort(Order.begin(), Order.end(), [&](qsizetype A, qsizetype B) { return X[A] < X[B]; });
    std::vector<double> Prefix(size_t(Count) + 1, 0);
    for (qsizetype Position = 0; Position < Count; ++Position) {
        Rank[size_t(Order[size_t(Position)])] = Position;
        Prefix[size_t(Position) + 1] = Prefix[size_t(Position)] + X[Order[size_t(Position)]];
    }
    // every pair's distance once, and each value's distances to all
    double All = 0;
    std::vector<double> ToAll(static_cast<size_t>(Count));
    for (qsizetype Index = 0; Index < Count; ++Index) {
        const qsizetype Position = Rank[size_t(Index)];
        const double Value = X[Index];
        ToAll[size_t(Index)] = Value * double(Position) - Prefix[size_t(Position)]
            + (Prefix[size_t(Count)] - Prefix[size_t(Position) + 1]) - Value * double(Count - Position - 1);
        All += ToAll[size_t(Index)];
    }
    All /= 2;
    // moving the split one run to the right moves that run from the right
    // side to the left: within the left side it adds its distances to the
    // left side, and the left side's distances to all grow by its own
    TRankSums Left(Count);
    double WithinLeft = 0, LeftToAll = 0;
    for (qsizetype Split = 1; Split < Count; ++Split) {
        const qsizetype Moved = Split - 1;
        WithinLeft += Left.DistanceSum(Rank[size_t(Moved)], X[Moved]);
        Left.Add(Rank[size_t(Moved)], X[Moved]);
        LeftToAll += ToAll[size_t(Moved)];
        const double Across = LeftToAll - 2 * WithinLeft;
        const double WithinRight = All - WithinLeft - Across;
        const double N = double(Split), M = double(Count - Split);
        const double Energy = 2 * Across / (N * M) - (N > 1 ? WithinLeft / (N * (N - 1) / 2) : 0)
            - (M > 1 ? WithinRight / (M * (M - 1) / 2) : 0);
        Statistics[Split] = N * M / (N + M) * Energy;
    }
    return Statistics;
}

TSeriesFit FitChangePoints(const QList<double> &Figures, const QList<qsizetype> &Breaks,
    const TChangePointSettings &Settings)
{
    TSeriesFit Fit;
    const TFitter Fitter(Figures, Settings);
    const qsizetype Count = Fitter.Size();
    if (Count == 0)
        return Fit;
    const std::set<qsizetype> Known = [&] {
        std::set<qsizetype> Inside;
        for (const qsizetype Break : Breaks)
            if (Break > 0 && Break < Count)
                Inside.insert(Break);
        return Inside;
    }();

    // the code's changes between the machine's
    std::set<qsizetype> Changes;
    {
        qsizetype From = 0;
        for (const qsizetype Break : Known) {
            Fitter.Split(From, Break, Changes);
            From = Break;
        }
        Fitter.Split(From, Count, Changes);
    }

    // Each change between its neighbours once more: a split made early in
    // a long stretch may have lost its ground to the splits found later.
    // The weakest goes first, and the rest are tested again without it.
    auto Bounds = [&] {
        std::set<qsizetype> All = Changes;
        All.insert(Known.begin(), Known.end());
        All.insert(0);
        All.insert(Count);
        return All;
    };
    for (;;) {
        const std::set<qsizetype> All = Bounds();
        std::optional<qsizetype> Weakest;
        double Largest = 0;
        for (const qsizetype Change : Changes) {
            const auto At = All.find(Change);
            const double PValue = Fitter.Test(*std::prev(At), Change, *std::next(At)).PValue;
            if (PValue >= Settings.PValue && PValue >= Largest) {
                Largest = PValue;
                Weakest = Change;
            }
        }
        if (!Weakest)
            break;
        Changes.erase(*Weakest);
    }

    const std::set<qsizetype> All = Bounds();
    double Scatter = 0, Level = 0;
    for (auto At = All.begin(); std::next(At) != All.end(); ++At) {
        const qsizetype From = *At, To = *std::next(At);
        Fit.Segments.append({From, To, std::exp(Fitter.Mean(From, To))});
        Scatter += Fitter.Scatter(From, To);
        Level += Fitter.Mean(From, To) * double(To - From);
        if (From == 0)
            continue;
        const qsizetype Before = *std::prev(At);
        const TTest Test = Fitter.Test(Before, From, To);
        const bool AtBreak = Known.count(From) > 0;
        if (AtBreak && Test.PValue >= Settings.PValue)
            continue;
        TChangePoint Change;
        Change.Index = From;
        Change.From = Before;
        Change.To = To;
        Change.Before = std::exp(Test.Before);
        Change.After = std::exp(Test.After);
        Change.Ratio = std::exp(Test.Difference);
        const double Reach = StudentTwoSidedQuantile(1 - ChangeConfidence, Test.DegreesOfFreedom) * Test.Error;
        Change.Low = std::exp(Test.Difference - Reach);
        Change.High = std::exp(Test.Difference + Reach);
        Change.PValue = Test.PValue;
        Change.TValue = Test.TValue;
        Change.AtBreak = AtBreak;
        for (qsizetype Later = From + 1; Later < To; ++Later)
            if (std::abs(Fitter.Log(Later) - Test.After) < std::abs(Fitter.Log(Later) - Test.Before))
                ++Change.Confirmations;
        Fit.Changes.append(Change);
    }
    const qsizetype Freedom = Count - Fit.Segments.size();
    if (Freedom > 0) {
        const double Rounding = Settings.Resolution / std::sqrt(12.0) / std::exp(Level / double(Count));
        Fit.Noise = std::max(std::sqrt(Scatter / double(Freedom)), Rounding);
    }
    return Fit;
}
