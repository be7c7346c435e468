#pragma once
// The wire records of a benchmark worker, both directions in one place:
// the request its parent gives it as an argument, the sign of life after
// every repetition, and its answer: the kernel's record (what the parent
// needs of it; the floor's pass counts stay in the worker) or the error
// that ended the run.  Keys as named constants.
#include "BenchmarkKernel.h"

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace BenchmarkKeys {
inline constexpr char RepetitionResult[] = "repetition_result";
inline constexpr char FloorMode[] = "floor_mode";
inline constexpr char Ticks[] = "ticks";
inline constexpr char Floor[] = "floor";
inline constexpr char FloorCycles[] = "floor_cycles";
inline constexpr char Frequency[] = "frequency";
inline constexpr char CycleCounterHz[] = "cycle_counter_hz";
inline constexpr char ClockBestHz[] = "clock_best_hz";
inline constexpr char ClockLowestHz[] = "clock_lowest_hz";
inline constexpr char CyclesPerCall[] = "cycles_per_call";
inline constexpr char Retained[] = "retained";
inline constexpr char Error[] = "error";
} // namespace BenchmarkKeys

// --benchmark-worker=ENTRY: benchmarks catalogue entry ENTRY.  Decoding
// takes the value after the "=".
extern const char BenchmarkWorkerOption[];
QString EncodeBenchmarkRequest(int Entry);
std::optional<int> DecodeBenchmarkRequest(const QString &Value);

// A repetition has ended; its last call's result.
struct TRepetitionDone {
    int32_t Result = 0;
    friend bool operator==(const TRepetitionDone &, const TRepetitionDone &) = default;
};
QJsonObject EncodeRepetitionDone(const TRepetitionDone &Done);
std::optional<TRepetitionDone> DecodeRepetitionDone(const QJsonObject &Message);

// The answer: the run, or the error that ended it.  Decoding gives nothing
// for a message that is no answer, and an answer without a run or an error
// for a record that is none: a record counts only with a time for every
// repetition, each of them more than nothing and less than a day, at a
// counter rate, since the figure and the statistics are made of these.
struct TBenchmarkAnswer {
    std::optional<TBenchmarkRun> Run;
    QString Error;
};
QJsonObject EncodeBenchmarkAnswer(const TBenchmarkAnswer &Answer);
std::optional<TBenchmarkAnswer> DecodeBenchmarkAnswer(const QJsonObject &Message);
