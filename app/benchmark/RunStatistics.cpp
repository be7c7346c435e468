/*
 * Turns the raw counter ticks of one run into the figures its readers show. Times, mean, median
 * and deviation need only some ticks and a counter rate, so they are filled in first; the per-call
 * rate and the spread follow only when the best repetition took time and the number of calls is
 * known. The function keeps no state between calls, and the two flags tell the reader how far it
 * got.
 */
#include "RunStatistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

TRunStatistics StatisticsOfRun(const std::vector<int64_t> &Ticks, int64_t FloorTicks, int64_t Frequency,
                               int64_t CallsPerRepetition)
{
    TRunStatistics Statistics;
    if (Ticks.empty() || Frequency <= 0)
        return Statistics;
    Statistics.Measured = true;
    const auto Milliseconds = [Frequency](int64_t Count) { return double(Count) * 1000.0 / double(Frequency); };
    for (int64_t Count : Ticks)
        Statistics.RepetitionMilliseconds.push_back(Milliseconds(Count));
    const std::vector<double> &Times = Statistics.RepetitionMilliseconds;

    const double Count = double(Times.size());
    Statistics.MeanMilliseconds = std::accumulate(Times.begin(), Times.end(), 0.0) / Count;
    std::vector<double> Sorted = Times;
    std::sort(Sorted.begin(), Sorted.end());
    const size_t Middle = Sorted.size() / 2;
    // An even count has no middle element: 1, 2, 4, 9 gives Middle 2 and (2 + 4) / 2 = 3.
    Statistics.MedianMilliseconds = Sorted.size() % 2 ? Sorted[Middle] : (Sorted[Middle - 1] + Sorted[Middle]) / 2;
    double Squares = 0;
    for (double Time : Times)
        Squares += (Time - Statistics.MeanMilliseconds) * (Time - Statistics.MeanMilliseconds);
    // Divides by one less than the count, which would be zero for a single repetition.
    Statistics.StddevMilliseconds = Times.size() > 1 ? std::sqrt(Squares / (Count - 1)) : 0.0;
    Statistics.Cv = Statistics.MeanMilliseconds > 0 ? Statistics.StddevMilliseconds / Statistics.MeanMilliseconds
                                                    : 0.0;
    Statistics.BestMilliseconds = Sorted.front();
    Statistics.FloorMilliseconds = Milliseconds(FloorTicks);
    if (CallsPerRepetition > 0) {
        for (int64_t Count : Ticks)
            Statistics.RepetitionNanosecondsPerCall.push_back(double(Count) / double(Frequency) * 1e9
                                                               / double(CallsPerRepetition));
    }

    // Best of the repetitions, not the mean: interruptions only ever add time.
    const auto [Best, Slowest] = std::minmax_element(Ticks.begin(), Ticks.end());
    // The spread divides by the best count and the rate by the calls, so neither may be zero.
    if (*Best <= 0 || CallsPerRepetition <= 0)
        return Statistics;
    Statistics.Describable = true;
    const double BestSeconds = double(*Best) / double(Frequency);
    // 3000 ticks at 1000000 per second over 1000 calls give 3000 ns per call.
    Statistics.NanosecondsPerCall = BestSeconds * 1e9 / double(CallsPerRepetition);
    Statistics.SpreadPercent = double(*Slowest - *Best) * 100.0 / double(*Best);
    return Statistics;
}
