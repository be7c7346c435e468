#pragma once
// The wire records of a comparison worker, both directions in one place:
// the request its parent gives it as an argument, the rounds it has taken
// (sent at every check of the rounds, which is also its sign of life), its
// end, and the error that ended it.  Keys as named constants; a record that
// does not decode is no record (a routine that found the worker's token
// could send anything).
#include "CommandLine.h"
#include "ComparisonRun.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace ComparisonKeys {
inline constexpr char Rounds[] = "comparison_rounds";
inline constexpr char Passes[] = "passes";
inline constexpr char Seconds[] = "seconds";
inline constexpr char End[] = "comparison_end";
inline constexpr char Error[] = "error";
} // namespace ComparisonKeys

// --comparison-worker=SEED:PRECISION:SECONDS:BASELINE:ENTRY,ENTRY,...:
// compares the catalogue entries ENTRY in that order.  Decoding takes the
// value after the "=".
extern const char ComparisonWorkerOption[];
QString EncodeComparisonRequest(const TComparisonWorkerRequest &Request);
std::optional<TComparisonWorkerRequest> DecodeComparisonRequest(const QString &Value);

// The rounds of Run from From on, the passes per batch and the seconds so
// far.  Decoding appends them to Run; false for a message that is no rounds
// message, or one with a round that is no round of Candidates candidates
// with whole counts more than nothing and less than a day of the
// time-stamp counter.
QJsonObject EncodeComparisonRounds(const TComparisonRounds &Run, size_t From);
bool DecodeComparisonRounds(const QJsonObject &Message, size_t Candidates, TComparisonRounds *Run);

// The end: the rounds taken in all, and the seconds.
struct TComparisonEnd {
    int Rounds = 0;
    double Seconds = 0;
    friend bool operator==(const TComparisonEnd &, const TComparisonEnd &) = default;
};
QJsonObject EncodeComparisonEnd(const TComparisonEnd &End);
std::optional<TComparisonEnd> DecodeComparisonEnd(const QJsonObject &Message);

QJsonObject EncodeComparisonError(const QString &Error);
std::optional<QString> DecodeComparisonError(const QJsonObject &Message);
