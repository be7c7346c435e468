/*
 * Packs a comparison's request into one argument and its rounds, end and error into JSON objects,
 * and unpacks them with checks. The rounds travel in portions that the decoder appends to a
 * growing record, while the end carries the total number of rounds, so the receiver can tell
 * whether it has them all. The kinds of message are told apart by the key that only one of them
 * has.
 */
#include "ComparisonMessages.h"

#include <QJsonArray>

#include <cmath>
#include <cstring>

const char ComparisonWorkerOption[] = "--comparison-worker=";

namespace {

// A count the time-stamp counter can reach within a day at 10 GHz.
constexpr double LargestCount = 864e12;

bool IsCount(double Value)
{
    // Both bounds are exclusive. Counts below 864e12 are also far below 2^53, so a double holds a
    // whole one exactly.
    return std::isfinite(Value) && Value > 0 && Value < LargestCount;
}

} // namespace

QString EncodeComparisonRequest(const TComparisonWorkerRequest &Request)
{
    QStringList Entries;
    for (int Entry : Request.Entries)
        Entries.append(QString::number(Entry));
    const TComparisonSettings &Settings = Request.Settings;
    // Seventeen significant digits bring a double back unchanged. Seed 7, precision 0.5, 2
    // seconds, baseline 0 and entries 3 and 5 give "7:0.5:2:0:3,5" after the option.
    return QLatin1String(ComparisonWorkerOption)
        + QStringLiteral("%1:%2:%3:%4:%5")
              .arg(Settings.Seed)
              .arg(Settings.Precision, 0, 'g', 17)
              .arg(Settings.Seconds, 0, 'g', 17)
              .arg(Settings.Baseline)
              .arg(Entries.join(u','));
}

std::optional<TComparisonWorkerRequest> DecodeComparisonRequest(const QString &Value)
{
    const QStringList Fields = Value.split(u':');
    if (Fields.size() != 5)
        return std::nullopt;
    TComparisonWorkerRequest Request;
    bool Seed = false, Precision = false, Seconds = false, Baseline = false;
    Request.Settings.Seed = Fields[0].toULongLong(&Seed);
    Request.Settings.Precision = Fields[1].toDouble(&Precision);
    Request.Settings.Seconds = Fields[2].toDouble(&Seconds);
    Request.Settings.Baseline = Fields[3].toInt(&Baseline);
    // Splitting an empty field still gives one empty string, which is no number, so a request
    // without entries is refused here.
    for (const QString &Entry : Fields[4].split(u',')) {
        bool Number = false;
        Request.Entries.push_back(Entry.toInt(&Number));
        if (!Number || Request.Entries.back() < 0)
            return std::nullopt;
    }
    // Baseline is a position in Entries, not a catalogue entry: with entries 3,5 it may be 0 or 1.
    // The test for a negative value must come before the cast to size_t.
    if (!Seed || !Precision || !Seconds || !Baseline || Request.Settings.Baseline < 0
        || size_t(Request.Settings.Baseline) >= Request.Entries.size() || Request.Entries.size() < 2)
        return std::nullopt;
    return Request;
}

QJsonObject EncodeComparisonRounds(const TComparisonRounds &Run, size_t From)
{
    using namespace ComparisonKeys;
    // This local hides the key of the same name, which is why the key is written with its
    // namespace below.
    QJsonArray Rounds;
    for (size_t Round = From; Round < Run.Rounds.size(); ++Round) {
        QJsonArray Counts;
        // A round becomes one flat array with two numbers per candidate, in candidate order: three
        // candidates give six numbers.
        for (const TComparisonBatch &Batch : Run.Rounds[Round])
            Counts << double(Batch.LeastPassCounts) << Batch.ChainCounts;
        Rounds.append(Counts);
    }
    return {{QLatin1String(ComparisonKeys::Rounds), Rounds}, {QLatin1String(Passes), Run.PassesPerBatch},
            {QLatin1String(Seconds), Run.Seconds}};
}

bool DecodeComparisonRounds(const QJsonObject &Message, size_t Candidates, TComparisonRounds *Run)
{
    using namespace ComparisonKeys;
    if (!Message.value(QLatin1String(ComparisonKeys::Rounds)).isArray())
        return false;
    // Rounds are collected here first, so that a refused message leaves Run untouched.
    std::vector<TComparisonRound> Taken;
    for (const QJsonValue Value : Message.value(QLatin1String(ComparisonKeys::Rounds)).toArray()) {
        const QJsonArray Counts = Value.toArray();
        if (size_t(Counts.size()) != 2 * Candidates)
            return false;
        TComparisonRound Round;
        for (qsizetype Field = 0; Field < Counts.size(); Field += 2) {
            const double Least = Counts[Field].toDouble(), Chain = Counts[Field + 1].toDouble();
            // A field that is no number reads as 0 and fails IsCount. Only the least count must be
            // whole, since it is stored as an integer; the chain count may have a fraction.
            if (!IsCount(Least) || !IsCount(Chain) || Least != std::floor(Least))
                return false;
            TComparisonBatch Batch;
            Batch.LeastPassCounts = int64_t(Least);
            Batch.ChainCounts = Chain;
            Round.push_back(Batch);
        }
        Taken.push_back(Round);
    }
    const int PassCount = Message.value(QLatin1String(Passes)).toInt();
    const double Time = Message.value(QLatin1String(Seconds)).toDouble(-1);
    if (PassCount < LeastBatchPasses || PassCount > BatchPasses || !std::isfinite(Time) || Time < 0)
        return false;
    // Rounds are appended because a message holds only new ones; passes and seconds are replaced
    // because they describe the run so far.
    Run->Rounds.insert(Run->Rounds.end(), Taken.begin(), Taken.end());
    Run->PassesPerBatch = PassCount;
    Run->Seconds = Time;
    return true;
}

QJsonObject EncodeComparisonEnd(const TComparisonEnd &End)
{
    return {{QLatin1String(ComparisonKeys::End), End.Rounds}, {QLatin1String(ComparisonKeys::Seconds), End.Seconds}};
}

std::optional<TComparisonEnd> DecodeComparisonEnd(const QJsonObject &Message)
{
    const QJsonValue Rounds = Message.value(QLatin1String(ComparisonKeys::End));
    const QJsonValue Seconds = Message.value(QLatin1String(ComparisonKeys::Seconds));
    // A fractional number of rounds such as 2.5 makes toInt give its default, -1, and is refused.
    if (!Rounds.isDouble() || !Seconds.isDouble() || Rounds.toInt(-1) < 0)
        return std::nullopt;
    return TComparisonEnd{Rounds.toInt(), Seconds.toDouble()};
}

QJsonObject EncodeComparisonError(const QString &Error)
{
    return {{QLatin1String(ComparisonKeys::Error), Error}};
}

std::optional<QString> DecodeComparisonError(const QJsonObject &Message)
{
    const QJsonValue Error = Message.value(QLatin1String(ComparisonKeys::Error));
    if (!Error.isString())
        return std::nullopt;
    return Error.toString();
}
