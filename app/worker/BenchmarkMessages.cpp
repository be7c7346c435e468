/*
 * Turns benchmark requests, repetition signs and answers into a command-line argument or JSON
 * objects, and back. Encoder and decoder of a message share their keys, and a message of another
 * kind decodes to nothing, so a reader can try the decoders in turn. A decoded answer is rebuilt
 * field by field and must then pass a check of its times before it counts as a run.
 */
#include "BenchmarkMessages.h"

#include <QJsonArray>

#include <algorithm>

const char BenchmarkWorkerOption[] = "--benchmark-worker=";

QString EncodeBenchmarkRequest(int Entry)
{
    return QLatin1String(BenchmarkWorkerOption) + QString::number(Entry);
}

std::optional<int> DecodeBenchmarkRequest(const QString &Value)
{
    bool Number = false;
    const int Entry = Value.toInt(&Number);
    // Number is false for empty text, stray characters or a value beyond int, so these are refused
    // along with negative entries.
    if (!Number || Entry < 0)
        return std::nullopt;
    return Entry;
}

QJsonObject EncodeRepetitionDone(const TRepetitionDone &Done)
{
    return QJsonObject{{QLatin1String(BenchmarkKeys::RepetitionResult), Done.Result}};
}

std::optional<TRepetitionDone> DecodeRepetitionDone(const QJsonObject &Message)
{
    const QJsonValue Result = Message.value(QLatin1String(BenchmarkKeys::RepetitionResult));
    // A missing key gives an undefined value, which is no double, so an answer message is refused
    // here instead of reading as result 0.
    if (!Result.isDouble())
        return std::nullopt;
    return TRepetitionDone{Result.toInt()};
}

namespace {

// 64-bit counts as text: JSON numbers are doubles.
QJsonArray TicksArray(const std::vector<int64_t> &Ticks)
{
    QJsonArray Array;
    for (int64_t Count : Ticks)
        Array.append(QString::number(Count));
    return Array;
}

bool IsBenchmarkRecord(const TBenchmarkRun &Record)
{
    // The two modes have their own repetition counts, so Mode must be set before a record is
    // checked.
    const int Repetitions = Record.Mode == TKernelMode::Floor ? FloorRepetitions : BenchmarkRepetitions;
    // The floor may be 0 ticks, a repetition may not. At a frequency of 10000000, a day allows
    // 864000000000 ticks.
    return Record.Frequency > 0 && Record.RepetitionTicks.size() == size_t(Repetitions)
        && Record.FloorTicks >= 0 && Record.FloorTicks <= Record.Frequency * 86400
        && std::all_of(Record.RepetitionTicks.begin(), Record.RepetitionTicks.end(), [&](int64_t Ticks) {
               return Ticks > 0 && Ticks <= Record.Frequency * 86400;
           });
}

} // namespace

QJsonObject EncodeBenchmarkAnswer(const TBenchmarkAnswer &Answer)
{
    using namespace BenchmarkKeys;
    // An answer with neither run nor error goes out as an empty error text, which the decoder
    // still recognises as an answer.
    if (!Answer.Run)
        return QJsonObject{{QLatin1String(Error), Answer.Error}};
    const TBenchmarkRun &Run = *Answer.Run;
    return QJsonObject{{QLatin1String(FloorMode), Run.Mode == TKernelMode::Floor},
                       {QLatin1String(Ticks), TicksArray(Run.RepetitionTicks)},
                       {QLatin1String(Floor), QString::number(Run.FloorTicks)},
                       {QLatin1String(FloorCycles), Run.FloorCycles},
                       {QLatin1String(Frequency), QString::number(Run.Frequency)},
                       {QLatin1String(CycleCounterHz), Run.CycleCounterHz},
                       {QLatin1String(ClockBestHz), Run.ClockBestHz},
                       {QLatin1String(ClockLowestHz), Run.ClockLowestHz},
                       {QLatin1String(CyclesPerCall), Run.CyclesPerCall},
                       {QLatin1String(Retained), Run.RetainedResult}};
}

std::optional<TBenchmarkAnswer> DecodeBenchmarkAnswer(const QJsonObject &Message)
{
    using namespace BenchmarkKeys;
    if (Message.contains(QLatin1String(Error)))
        return TBenchmarkAnswer{std::nullopt, Message.value(QLatin1String(Error)).toString()};
    if (!Message.value(QLatin1String(Ticks)).isArray())
        return std::nullopt;
    TBenchmarkRun Run;
    // A count that is not text, or does not parse, becomes 0, which the record check refuses.
    for (const QJsonValue Count : Message.value(QLatin1String(Ticks)).toArray())
        Run.RepetitionTicks.push_back(Count.toString().toLongLong());
    Run.Mode = Message.value(QLatin1String(FloorMode)).toBool() ? TKernelMode::Floor : TKernelMode::Runtime;
    Run.FloorTicks = Message.value(QLatin1String(Floor)).toString().toLongLong();
    Run.FloorCycles = Message.value(QLatin1String(FloorCycles)).toDouble();
    Run.Frequency = Message.value(QLatin1String(Frequency)).toString().toLongLong();
    Run.CycleCounterHz = Message.value(QLatin1String(CycleCounterHz)).toDouble();
    Run.ClockBestHz = Message.value(QLatin1String(ClockBestHz)).toDouble();
    Run.ClockLowestHz = Message.value(QLatin1String(ClockLowestHz)).toDouble();
    Run.CyclesPerCall = Message.value(QLatin1String(CyclesPerCall)).toDouble();
    Run.RetainedResult = Message.value(QLatin1String(Retained)).toInt();
    // This is an answer with neither run nor error, unlike the nothing returned above for a
    // message without ticks.
    if (!IsBenchmarkRecord(Run))
        return TBenchmarkAnswer{};
    return TBenchmarkAnswer{Run, QString()};
}
