/*
 * Turns a validation worker's request into a command-line argument, and its progress and answer
 * into JSON objects, and reads them back. Request fields are separated by colons and checked
 * together, so one bad field refuses the whole request. Progress and answers are told apart by
 * their keys: a message with a line is never progress, and one without a line is never an answer.
 */
#include "ValidationMessages.h"

#include <QJsonValue>

const char ValidationWorkerOption[] = "--validation-worker=";

QString EncodeValidationRequest(const TValidationWorkerRequest &Request)
{
    QString Option = QLatin1String(ValidationWorkerOption) + QString::number(Request.Entry) + u':'
        + QString::number(Request.State);
    // A comparison in one piece leaves the share out: entry 7 at state 123 is "7:123", and its
    // piece 2 of 4 is "7:123:2:4".
    if (Request.Share.Pieces > 1)
        Option += u':' + QString::number(Request.Share.Piece) + u':' + QString::number(Request.Share.Pieces);
    return Option;
}

std::optional<TValidationWorkerRequest> DecodeValidationRequest(const QString &Value)
{
    const QStringList Parts = Value.split(u':');
    // Three fields would be a piece without its count, so only two or four are taken.
    if (Parts.size() != 2 && Parts.size() != 4)
        return std::nullopt;
    // The last two start true because a request of two fields never converts them.
    bool EntryOk = false, StateOk = false, PieceOk = true, PiecesOk = true;
    const int Entry = Parts[0].toInt(&EntryOk);
    const uint32_t State = Parts[1].toUInt(&StateOk);
    TRandomShare Share;
    if (Parts.size() == 4) {
        Share.Piece = Parts[2].toInt(&PieceOk);
        Share.Pieces = Parts[3].toInt(&PiecesOk);
    }
    // Pieces count from 0, so with 4 pieces 3 is the last one and "4:4" is refused.
    if (!EntryOk || !StateOk || !PieceOk || !PiecesOk || Entry < 0 || Share.Pieces < 1 || Share.Piece < 0
        || Share.Piece >= Share.Pieces)
        return std::nullopt;
    return TValidationWorkerRequest{Entry, State, Share};
}

QJsonObject EncodeValidationProgress(const TValidationProgress &Progress)
{
    return QJsonObject{{QLatin1String(ValidationKeys::Check), Progress.Check}};
}

std::optional<TValidationProgress> DecodeValidationProgress(const QJsonObject &Message)
{
    const QJsonValue Check = Message.value(QLatin1String(ValidationKeys::Check));
    if (!Check.isDouble() || Message.contains(QLatin1String(ValidationKeys::Line)))
        return std::nullopt;
    return TValidationProgress{Check.toInt()};
}

QJsonObject EncodeValidationAnswer(const TValidationAnswer &Answer)
{
    using namespace ValidationKeys;
    QJsonObject Message{{QLatin1String(Line), Answer.Line},
                        {QLatin1String(Passed), Answer.Validation.Passed},
                        {QLatin1String(FailedCheck), Answer.Validation.FailedCheck},
                        {QLatin1String(Error), Answer.Error},
                        // a 32-bit state as text: JSON numbers are doubles
                        {QLatin1String(State), QString::number(Answer.EndState)},
                        {QLatin1String(Deep), Answer.Validation.Deep},
                        {QLatin1String(DeepReport), Answer.DeepReport}};
    // why it failed, so that the parent shows what a run in one process shows
    if (Answer.Validation.Failure.Kind != TCheckFailureKind::None)
        Message.insert(QLatin1String(Failure), CheckFailureJson(Answer.Validation.Failure));
    return Message;
}

std::optional<TValidationAnswer> DecodeValidationAnswer(const QJsonObject &Message)
{
    using namespace ValidationKeys;
    const QJsonValue LineValue = Message.value(QLatin1String(Line));
    const QJsonValue PassedValue = Message.value(QLatin1String(Passed));
    // Only the line and the verdict are required. The other fields fall back when absent or of
    // another type: numbers to 0, texts and objects to empty.
    if (!LineValue.isString() || !PassedValue.isBool())
        return std::nullopt;
    TValidationAnswer Answer;
    Answer.Line = LineValue.toString();
    Answer.Validation.Passed = PassedValue.toBool();
    Answer.Validation.FailedCheck = Message.value(QLatin1String(FailedCheck)).toInt();
    // The encoder leaves this key out when the failure kind is None, so an empty object is an
    // ordinary input here.
    Answer.Validation.Failure = CheckFailureFromJson(Message.value(QLatin1String(Failure)).toObject());
    Answer.Validation.Deep = Message.value(QLatin1String(Deep)).toObject();
    Answer.Error = Message.value(QLatin1String(Error)).toString();
    Answer.EndState = Message.value(QLatin1String(State)).toString().toUInt();
    Answer.DeepReport = Message.value(QLatin1String(DeepReport)).toString();
    return Answer;
}
