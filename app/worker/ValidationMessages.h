#pragma once
// The wire records of a validation worker, both directions in one place:
// the request its parent gives it as an argument, the progress it sends
// while the suite runs, and its answer.  Keys as named constants; a
// record that does not decode is no record (a routine that found the
// worker's token could send anything).
#include "CommandLine.h"
#include "RunRecord.h"

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace ValidationKeys {
inline constexpr char Check[] = "check";
inline constexpr char Line[] = "line";
inline constexpr char Passed[] = "passed";
inline constexpr char FailedCheck[] = "failed_check";
inline constexpr char Error[] = "error";
inline constexpr char State[] = "state";
inline constexpr char Deep[] = "deep";
inline constexpr char DeepReport[] = "deep_report";
inline constexpr char Failure[] = "failure";
} // namespace ValidationKeys

// --validation-worker=ENTRY:STATE[:PIECE:PIECES] (CommandLine.h's
// TValidationWorkerRequest).  Decoding takes the value after the "=".
extern const char ValidationWorkerOption[];
QString EncodeValidationRequest(const TValidationWorkerRequest &Request);
std::optional<TValidationWorkerRequest> DecodeValidationRequest(const QString &Value);

// The check the suite has moved on to.
struct TValidationProgress {
    int32_t Check = 0;
    friend bool operator==(const TValidationProgress &, const TValidationProgress &) = default;
};
QJsonObject EncodeValidationProgress(const TValidationProgress &Progress);
std::optional<TValidationProgress> DecodeValidationProgress(const QJsonObject &Message);

// The worker's answer: its report line (which the parent makes again from
// its own entry and compares), the validation, the error that ended it,
// where the random sequence stands after it, and what a failed deep
// validation tells the user.
struct TValidationAnswer {
    QString Line;
    TValidationResult Validation;
    QString Error;
    uint32_t EndState = 0;
    QString DeepReport;
    friend bool operator==(const TValidationAnswer &, const TValidationAnswer &) = default;
};
QJsonObject EncodeValidationAnswer(const TValidationAnswer &Answer);
std::optional<TValidationAnswer> DecodeValidationAnswer(const QJsonObject &Message);
