#pragma once
// The figures of one benchmark run, computed in one place for every reader:
// the runtime edit's tool tip, the status text, the JSON file.  Plain values
// in, plain values out.
#include <cstdint>
#include <vector>

struct TRunStatistics {
    // Whether there are repetitions to describe at all (some ticks and a
    // counter rate); every field below is 0 otherwise.
    bool Measured = false;
    // Whether the best repetition took measurable time, so that a rate can
    // be given (NanosecondsPerCall, SpreadPercent).
    bool Describable = false;
    std::vector<double> RepetitionMilliseconds;   // in repetition order
    double BestMilliseconds = 0;
    double MeanMilliseconds = 0;
    double MedianMilliseconds = 0;
    // The sample standard deviation (0 for a single repetition), and the
    // coefficient of variation as a fraction, as Google Benchmark gives them.
    double StddevMilliseconds = 0;
    double Cv = 0;
    double FloorMilliseconds = 0;
    double NanosecondsPerCall = 0;                // of the best repetition
    // Each repetition's time per call, in repetition order; empty without a
    // number of calls.
    std::vector<double> RepetitionNanosecondsPerCall;
    double SpreadPercent = 0;                     // (slowest - best) / best
};

// Ticks: each repetition's counter ticks; FloorTicks: the floor of the pass
// times (0 when the run has none); Frequency: ticks per second.
TRunStatistics StatisticsOfRun(const std::vector<int64_t> &Ticks, int64_t FloorTicks, int64_t Frequency,
                               int64_t CallsPerRepetition);
