#pragma once
// Reads the call that a failure line or tool tip names back into inputs,
// as a person repeating it by hand would: "character 128, text
// "\x80\x80\x80" (3 bytes), count 3, start 1: returned 0, expected 3", or a
// long text as "text of 5000 bytes: 5000 x "h"".  Written apart from the
// tool's own formatting, so that a line that tells too little to repeat the
// call fails the test that reads it.
#include "CandidateText.h"
#include "Catalogue.h"
#include "ProtectedCall.h"

#include <QRegularExpression>
#include <QString>

#include <string>

struct TNamedCall {
    bool Found = false;
    uint8_t Character = 0;
    TCandidateText Text;      // empty (null) for the empty text
    int32_t Count = 0;
    int32_t StartIndex = 0;
    bool HasResults = false;
    int32_t Returned = 0;
    int32_t Expected = 0;
    QString Register;         // the first register named as changed, if any
    uint32_t Before = 0, After = 0;
};

// "\x80A" -> the bytes 128, 65
inline std::string UnescapeNamedBytes(const QString &Escaped)
{
    std::string Bytes;
    for (qsizetype Index = 0; Index < Escaped.size(); ++Index) {
        if (Escaped[Index] == u'\\' && Index + 3 < Escaped.size() && Escaped[Index + 1] == u'x') {
            Bytes += char(Escaped.mid(Index + 2, 2).toInt(nullptr, 16));
            Index += 3;
        } else {
            Bytes += char(Escaped[Index].unicode());
        }
    }
    return Bytes;
}

inline TNamedCall ReadNamedCall(const QString &Line)
{
    static const QString Byte = QStringLiteral(R"re((?:[^"\\]|\\x[0-9A-F]{2}))re");
    static const QRegularExpression Call(
        QStringLiteral(R"re(character (\d+)(?: "%1")?, text (?:(null) \(the empty text\)|"(%1*)" \((\d+) bytes?\))re"
                       R"re(|of (\d+) bytes?: (\d+) x "(%1)"), count (-?\d+), start (-?\d+))re")
            .arg(Byte));
    static const QRegularExpression Results(QStringLiteral(R"re(returned (-?\d+), expected (-?\d+))re"));
    static const QRegularExpression Changed(QStringLiteral(R"re((EBX|EDI|ESI) ([0-9A-F]{8}) before, ([0-9A-F]{8}) after)re"));

    TNamedCall Named;
    const QRegularExpressionMatch Match = Call.match(Line);
    if (!Match.hasMatch())
        return Named;
    Named.Character = uint8_t(Match.captured(1).toInt());
    if (Match.captured(2).isEmpty()) {
        if (!Match.captured(4).isEmpty()) {
            const std::string Bytes = UnescapeNamedBytes(Match.captured(3));
            if (Bytes.size() != Match.captured(4).toULongLong())
                return Named;
            Named.Text.Assign(Bytes);
        } else {
            const int32_t Length = Match.captured(5).toInt();
            const std::string Run = UnescapeNamedBytes(Match.captured(7));
            if (Match.captured(6).toInt() != Length || Run.size() != 1)
                return Named;
            Named.Text.Assign(Length, uint8_t(Run[0]));
        }
    }
    Named.Count = Match.captured(8).toInt();
    Named.StartIndex = Match.captured(9).toInt();
    Named.Found = true;
    if (const QRegularExpressionMatch Result = Results.match(Line); Result.hasMatch()) {
        Named.HasResults = true;
        Named.Returned = Result.captured(1).toInt();
        Named.Expected = Result.captured(2).toInt();
    }
    if (const QRegularExpressionMatch Register = Changed.match(Line); Register.hasMatch()) {
        Named.Register = Register.captured(1);
        Named.Before = Register.captured(2).toUInt(nullptr, 16);
        Named.After = Register.captured(3).toUInt(nullptr, 16);
    }
    return Named;
}

// Makes the named call on Candidate and on TarveskReference.  Empty when it
// repeats the failure: for a wrong result the reference gives the expected
// result and Candidate the returned one, which differ; for a changed
// register Candidate changes the named one and the reference keeps it.
// Otherwise what did not hold.
inline QString RepeatNamedCall(const TNamedCall &Call, TCandidateFunction Candidate)
{
    if (!Call.Found)
        return QStringLiteral("no call named");
    TRegisterRecord Reference = {}, Repeated = {};
    const int32_t Expected = ProtectedCall(TarveskReference, Call.Character, Call.Text.Data(), Call.Count,
                                           Call.StartIndex, &Reference);
    const int32_t Returned = ProtectedCall(Candidate, Call.Character, Call.Text.Data(), Call.Count,
                                           Call.StartIndex, &Repeated);
    if (Call.HasResults) {
        if (Expected != Call.Expected || Returned != Call.Returned || Expected == Returned)
            return QStringLiteral("the reference gives %1 (named %2), the candidate %3 (named %4)re")
                .arg(Expected).arg(Call.Expected).arg(Returned).arg(Call.Returned);
        return QString();
    }
    const auto Changed = [&Call](const TRegisterRecord &Record) {
        if (Call.Register == QLatin1String("EBX"))
            return Record.EbxBefore != Record.EbxAfter;
        if (Call.Register == QLatin1String("EDI"))
            return Record.EdiBefore != Record.EdiAfter;
        return Call.Register == QLatin1String("ESI") && Record.EsiBefore != Record.EsiAfter;
    };
    if (Call.Register.isEmpty() || Call.Before == Call.After || Changed(Reference) || !Changed(Repeated))
        return QStringLiteral("the candidate does not change the named register %1").arg(Call.Register);
    return QString();
}
