/*
 * Turns a TCheckFailure, the record of one failed validation check, into text for people and into
 * JSON and back. CheckFailureParts builds the heading, the call and the outcome; the one-line and
 * the multi-line form differ only in how they join these parts, and the one-line form is also the
 * description in the JSON. HasCall decides in both the text and the JSON whether character, text,
 * count and start are shown. CheckFailureFromJson reads the keys CheckFailureJson writes, so the
 * two have to change together.
 */
#include "CheckFailure.h"

#include <QJsonArray>

// Indexes RegistersBefore and RegistersAfter: the order here has to be the order in which those
// arrays are filled.
const char *const CheckedRegisterNames[CheckedRegisterCount] = {"EBX", "EDI", "ESI"};

namespace {

// Longest escaped text that still reads better than its construction.
constexpr qsizetype ShortEscapedLength = 64;

// Check numbers start at 1, so check 1 has the title at index 0. A new check needs its title here,
// at its place, as well as the new count in the assertion below and in CheckTitle.
const char *const CheckTitles[] = {
    "the empty text (null)",
    "count 0 finds nothing",
    "count 1 finds the only character",
    "count 2 beyond the only occurrence",
    "an absent character, count 0",
    "an absent character, count 1",
    "an absent character, count 2",
    "an absent character, counts 0 to 5000",
    "code 1 in texts of the codes 2 up to 255",
    "one \"A\" behind 0 to 255 other characters",
    "\"AA\" behind 0 to 255 other characters, count 2",
    "every code three times behind 0 to 255 others, count 3",
    "counts 1 to 1000 in 1000 x \"x\"",
    "each of the codes 0 to 255 once",
    "EBX, EDI, ESI and the x87 unit kept",
    "a text whose stored length is 0",
    "first occurrences in 6561 texts of 8 characters",
    "every start in 1000000 x \"S\"",
    "starts and counts 1 to 2500 in 5000 x \"h\"",
    "starts 0 down to -1000",
    "counts 0 down to -1200",
    "the zero behind the text, start one past its end",
    "count 34 in 33 zeros, not the zero behind them",
    "counts around the end of 33 to 40 zeros, starts 1 to 9",
    "against TarveskReference on a growing random text",
};
static_assert(sizeof CheckTitles / sizeof CheckTitles[0] == 25);

// Indexed by the value of TCheckFailureKind, so the order must follow that enumeration.
// CheckFailureFromJson looks these words up again, so a changed word is no longer recognised in
// JSON written before.
const char *const KindNames[] = {"none", "wrong_result", "register_check", "fault", "time_limit"};

QString RegisterValue(uint32_t Value)
{
    // Always eight upper-case digits without a prefix, which CheckFailureFromJson reads back in
    // base 16: 255 becomes "000000FF".
    return QString::asprintf("%08X", unsigned(Value));
}

QString CharacterText(uint8_t Character)
{
    // Printable ASCII is shown beside its code, as in 65 "A". The quote and the backslash appear
    // as numbers only, 34 and 92, since they would be hard to read between quotes.
    if (Character >= 0x20 && Character < 0x7F && Character != '"' && Character != '\\')
        return QStringLiteral("%1 \"%2\"").arg(Character).arg(QChar(Character));
    return QString::number(Character);
}

// Describes the text by its bytes, by the way it was made or by its length alone, in this order of
// preference. Each form but the null one tells the length.
QString TextText(const TCheckFailure &Failure)
{
    // Asked first, because a null text and a non-null one of length 0 are different calls.
    if (Failure.NullText)
        return QStringLiteral("text null (the empty text)");
    const QString Bytes = Failure.TextLength == 1 ? QStringLiteral("1 byte")
                                                  : QStringLiteral("%1 bytes").arg(Failure.TextLength);
    // a non-null text of length 0 is told only by how it was made
    const bool Short = Failure.Text.size() == Failure.TextLength && Failure.TextLength <= ShortTextBytes
        && (Failure.TextLength > 0 || Failure.TextConstruction.isEmpty());
    // Text may hold fewer bytes than the call's text had; it is quoted only when it is complete
    // and short.
    if (Short) {
        const QString Escaped = EscapedBytes(Failure.Text);
        // An unprintable byte takes four characters, so 16 of them make exactly 64 and are still
        // quoted. A longer escape gives way to the construction, if there is one to show instead.
        if (Escaped.size() <= ShortEscapedLength || Failure.TextConstruction.isEmpty())
            return QStringLiteral("text \"%1\" (%2)").arg(Escaped, Bytes);
    }
    if (Failure.TextConstruction.isEmpty())
        return QStringLiteral("text of %1").arg(Bytes);
    return QStringLiteral("text of %1: %2").arg(Bytes, Failure.TextConstruction);
}

QString CallText(const TCheckFailure &Failure)
{
    return QStringLiteral("character %1, %2, count %3, start %4")
        .arg(CharacterText(Failure.Character), TextText(Failure))
        .arg(Failure.Count)
        .arg(Failure.StartIndex);
}

QString Heading(const TCheckFailure &Failure)
{
    return QStringLiteral("check %1 (%2)").arg(Failure.Check).arg(CheckTitle(Failure.Check));
}


} // namespace

// A register check can also fail on the x87 state alone; this tells whether the registers had a
// part in it.
bool RegistersChanged(const TCheckFailure &Failure)
{
    for (int Register = 0; Register < CheckedRegisterCount; ++Register) {
        if (Failure.RegistersBefore[Register] != Failure.RegistersAfter[Register])
            return true;
    }
    return false;
}

// A wrong result and a register check come from a call that returned, so its arguments are known.
// For a fault or a time limit this depends on CallKnown.
bool HasCall(const TCheckFailure &Failure)
{
    return Failure.Kind == TCheckFailureKind::WrongResult || Failure.Kind == TCheckFailureKind::RegisterCheck
        || Failure.CallKnown;
}

QString CheckTitle(int32_t Number)
{
    // Numbers outside 1 to 25 give an empty title, among them the 0 of a failure that belongs to
    // no check.
    if (Number < 1 || Number > 25)
        return QString();
    return QString::fromLatin1(CheckTitles[Number - 1]);
}

// The result is pure printable ASCII and can be reversed by UnescapedBytes. As the backslash
// itself is escaped, each one in the result starts an escape: the bytes 41 22 5C become A\x22\x5C.
QString EscapedBytes(const QByteArray &Bytes)
{
    QString Text;
    Text.reserve(Bytes.size());
    for (const char Byte : Bytes) {
        // Made unsigned first: where char is signed, a byte of 80 or above would be negative and
        // print with too many digits.
        const uint8_t Code = uint8_t(Byte);
        if (Code >= 0x20 && Code < 0x7F && Code != '"' && Code != '\\')
            Text += QChar(Code);
        else
            Text += QString::asprintf("\\x%02X", unsigned(Code));
    }
    return Text;
}

// The inverse of EscapedBytes. A backslash that does not start a complete \xHH is taken as an
// ordinary character, so text in another form is no error.
QByteArray UnescapedBytes(const QString &Text)
{
    QByteArray Bytes;
    for (qsizetype Index = 0; Index < Text.size(); ++Index) {
        bool IsHex = false;
        // All four characters have to be there: in "\x41" the index is 0 and the last one, at 3,
        // lies just within the size of 4.
        if (Text[Index] == u'\\' && Index + 3 < Text.size() && Text[Index + 1] == u'x') {
            const int Code = Text.mid(Index + 2, 2).toInt(&IsHex, 16);
            if (IsHex) {
                Bytes += char(Code);
                // Skips three characters; the loop's own step skips the fourth.
                Index += 3;
                continue;
            }
        }
        Bytes += char(Text[Index].unicode());
    }
    return Bytes;
}

// The shortest form: the check and its outcome without the call. Gives an empty string for a
// failure of kind None.
QString CheckFailureSummary(const TCheckFailure &Failure)
{
    switch (Failure.Kind) {
    case TCheckFailureKind::None:
        break;
    case TCheckFailureKind::WrongResult:
        return QStringLiteral("Check %1: %2 <> %3").arg(Failure.Check).arg(Failure.Returned).arg(Failure.Expected);
    case TCheckFailureKind::RegisterCheck:
        // the text the check itself ends with
        return Failure.EmmsMissing ? QStringLiteral("EMMS is missing")
                                   : QStringLiteral("EBX, EDI or ESI register not preserved");
    case TCheckFailureKind::Fault:
        // A fault outside the checks has number 0 and stands with its message alone.
        return Failure.Check > 0 ? QStringLiteral("Check %1: %2").arg(Failure.Check).arg(Failure.Message)
                                 : Failure.Message;
    case TCheckFailureKind::TimeLimit:
        // No colon here, unlike the fault: the message carries on the sentence that "Check" and
        // the number begin.
        return QStringLiteral("Check %1 %2").arg(Failure.Check).arg(Failure.Message);
    }
    return QString();
}

// The parts come in a fixed order, heading, call and outcome, and those that do not apply are left
// out. A failure of kind None gives an empty list.
QStringList CheckFailureParts(const TCheckFailure &Failure)
{
    QStringList Parts;
    if (Failure.Kind == TCheckFailureKind::None)
        return Parts;
    if (Failure.Check > 0)
        Parts << Heading(Failure);
    if (HasCall(Failure))
        Parts << CallText(Failure);
    switch (Failure.Kind) {
    case TCheckFailureKind::None:
        break;
    case TCheckFailureKind::WrongResult: {
        QString Outcome = QStringLiteral("returned %1, expected %2").arg(Failure.Returned).arg(Failure.Expected);
        // Only the first mismatch is described in full; the number is added when there were more,
        // so that a single one does not read as the first of 1.
        if (Failure.Mismatches > 1)
            Outcome += QStringLiteral(" (the first of %1 texts that mismatched)").arg(Failure.Mismatches);
        Parts << Outcome;
        break;
    }
    case TCheckFailureKind::RegisterCheck:
        // Two independent findings, each with a part of its own, so a register check can give one
        // or two outcomes.
        if (RegistersChanged(Failure)) {
            QStringList Changed;
            for (int Register = 0; Register < CheckedRegisterCount; ++Register) {
                // Names only the registers that differ, unlike the JSON, which lists them all.
                if (Failure.RegistersBefore[Register] != Failure.RegistersAfter[Register])
                    Changed << QStringLiteral("%1 %2 before, %3 after")
                                   .arg(QLatin1String(CheckedRegisterNames[Register]),
                                        RegisterValue(Failure.RegistersBefore[Register]),
                                        RegisterValue(Failure.RegistersAfter[Register]));
            }
            Parts << QStringLiteral("EBX, EDI or ESI register not preserved: ") + Changed.join(QStringLiteral("; "));
        }
        if (Failure.EmmsMissing)
            Parts << QStringLiteral("EMMS is missing: the x87 registers were left in use (MMX state), "
                                    "by this call or an earlier one");
        break;
    case TCheckFailureKind::Fault:
    case TCheckFailureKind::TimeLimit:
        Parts << Failure.Message;
        break;
    }
    return Parts;
}

// An example: check 2 (count 0 finds nothing): character 65 "A", text "ABC" (3 bytes), count 0,
// start 1: returned 1, expected 0.
QString CheckFailureLine(const TCheckFailure &Failure)
{
    return CheckFailureParts(Failure).join(QStringLiteral(": "));
}

// One part to a line, followed by the replay line when there is one. The one-line form and the
// JSON description leave the replay out.
QString CheckFailureText(const TCheckFailure &Failure)
{
    QString Text = CheckFailureParts(Failure).join(u'\n');
    if (!Failure.Replay.isEmpty())
        Text += QStringLiteral("\nreplay: ") + Failure.Replay;
    return Text;
}

// Keys that do not apply are left out and not written as null or 0, and CheckFailureFromJson draws
// conclusions from that. The parameter Text decides only about the bytes of a long text.
QJsonObject CheckFailureJson(const TCheckFailure &Failure, TTextInJson Text)
{
    QJsonObject Object{{QStringLiteral("check"), Failure.Check},
                       {QStringLiteral("tests"), CheckTitle(Failure.Check)},
                       {QStringLiteral("kind"), QLatin1String(KindNames[int(Failure.Kind)])},
                       {QStringLiteral("description"), CheckFailureLine(Failure)}};
    if (HasCall(Failure)) {
        Object.insert(QStringLiteral("character"), Failure.Character);
        Object.insert(QStringLiteral("text_null"), Failure.NullText);
        Object.insert(QStringLiteral("text_length"), Failure.TextLength);
        // Incomplete bytes are never written, whatever Text asks for, since a reader would take
        // them for the whole text. Its length is written in any case, and its construction if
        // known.
        if (!Failure.NullText && Failure.Text.size() == Failure.TextLength
            && (Text == TTextInJson::Whole || Failure.TextLength <= ShortTextBytes))
            Object.insert(QStringLiteral("text"), EscapedBytes(Failure.Text));
        // A null text has no address, so it has no alignment either.
        if (!Failure.NullText)
            Object.insert(QStringLiteral("text_alignment"), Failure.TextAlignment);
        if (!Failure.TextConstruction.isEmpty())
            Object.insert(QStringLiteral("text_construction"), Failure.TextConstruction);
        // This key also tells CheckFailureFromJson that the call of a fault or a time limit was
        // known, so it must be written only together with the call.
        Object.insert(QStringLiteral("count"), Failure.Count);
        Object.insert(QStringLiteral("start"), Failure.StartIndex);
    }
    if (Failure.Kind == TCheckFailureKind::WrongResult) {
        Object.insert(QStringLiteral("expected"), Failure.Expected);
        Object.insert(QStringLiteral("returned"), Failure.Returned);
        if (Failure.Mismatches > 0)
            Object.insert(QStringLiteral("mismatches"), Failure.Mismatches);
    }
    if (Failure.Kind == TCheckFailureKind::RegisterCheck) {
        QJsonArray Registers;
        // Every register is written, changed or not, in the order of CheckedRegisterNames, because
        // the reader goes by position and not by name.
        for (int Register = 0; Register < CheckedRegisterCount; ++Register)
            Registers.append(QJsonObject{{QStringLiteral("name"), QLatin1String(CheckedRegisterNames[Register])},
                                         {QStringLiteral("before"), RegisterValue(Failure.RegistersBefore[Register])},
                                         {QStringLiteral("after"), RegisterValue(Failure.RegistersAfter[Register])}});
        Object.insert(QStringLiteral("registers"), Registers);
        Object.insert(QStringLiteral("emms_missing"), Failure.EmmsMissing);
    }
    if (!Failure.Message.isEmpty())
        Object.insert(QStringLiteral("message"), Failure.Message);
    if (!Failure.Replay.isEmpty())
        Object.insert(QStringLiteral("replay"), Failure.Replay);
    if (!Failure.ReplayTextFile.isEmpty())
        Object.insert(QStringLiteral("replay_text_file"), Failure.ReplayTextFile);
    return Object;
}

// A missing key leaves 0, false or an empty value and raises no error. "tests" and "description"
// are not read, as both are derived from the other fields.
TCheckFailure CheckFailureFromJson(const QJsonObject &Object)
{
    TCheckFailure Failure;
    const QString Kind = Object.value(QStringLiteral("kind")).toString();
    // An unknown word matches nothing and leaves the kind that a new TCheckFailure has.
    for (int Index = 0; Index < int(sizeof KindNames / sizeof KindNames[0]); ++Index) {
        if (Kind == QLatin1String(KindNames[Index]))
            Failure.Kind = TCheckFailureKind(Index);
    }
    Failure.Check = Object.value(QStringLiteral("check")).toInt();
    // Set only for the two kinds where HasCall depends on it; for a wrong result or a register
    // check the kind is enough.
    Failure.CallKnown = Object.contains(QStringLiteral("count"))
        && (Failure.Kind == TCheckFailureKind::Fault || Failure.Kind == TCheckFailureKind::TimeLimit);
    Failure.Character = uint8_t(Object.value(QStringLiteral("character")).toInt());
    Failure.NullText = Object.value(QStringLiteral("text_null")).toBool();
    Failure.TextLength = Object.value(QStringLiteral("text_length")).toInt();
    // When the bytes were left out, Text is empty while TextLength keeps the real length. The two
    // then differ, and TextText falls back on the construction or the length.
    Failure.Text = UnescapedBytes(Object.value(QStringLiteral("text")).toString());
    Failure.TextConstruction = Object.value(QStringLiteral("text_construction")).toString();
    Failure.TextAlignment = Object.value(QStringLiteral("text_alignment")).toInt();
    Failure.Count = Object.value(QStringLiteral("count")).toInt();
    Failure.StartIndex = Object.value(QStringLiteral("start")).toInt();
    Failure.Expected = Object.value(QStringLiteral("expected")).toInt();
    Failure.Returned = Object.value(QStringLiteral("returned")).toInt();
    Failure.Mismatches = Object.value(QStringLiteral("mismatches")).toInt();
    const QJsonArray Registers = Object.value(QStringLiteral("registers")).toArray();
    // Bounded by both sizes, so a shorter array leaves the remaining registers as they were and a
    // longer one is cut off.
    for (int Register = 0; Register < CheckedRegisterCount && Register < Registers.size(); ++Register) {
        const QJsonObject Value = Registers[Register].toObject();
        Failure.RegistersBefore[Register] = Value.value(QStringLiteral("before")).toString().toUInt(nullptr, 16);
        Failure.RegistersAfter[Register] = Value.value(QStringLiteral("after")).toString().toUInt(nullptr, 16);
    }
    Failure.EmmsMissing = Object.value(QStringLiteral("emms_missing")).toBool();
    Failure.Message = Object.value(QStringLiteral("message")).toString();
    Failure.Replay = Object.value(QStringLiteral("replay")).toString();
    Failure.ReplayTextFile = Object.value(QStringLiteral("replay_text_file")).toString();
    return Failure;
}

// Adds the place within the routine to a fault message: with Entry 00401000 and Instruction
// 00401010, "at address 00401010" is followed by " (Name+0x10)". The message comes back unchanged
// when the address is not in it or not near the entry.
QString FaultAtEntryOffset(const QString &Message, const QString &Name, uint32_t Instruction, uint32_t Entry)
{
    // 1048576 bytes. An instruction further behind the entry is not attributed to the routine.
    constexpr uint32_t Reach = 1 << 20;
    // Has to match the message's own spelling, eight upper-case digits, or the search finds
    // nothing.
    const QString Address = QStringLiteral("at address ") + QString::asprintf("%08X", unsigned(Instruction));
    const qsizetype At = Message.indexOf(Address);
    // The subtraction is unsigned, so an instruction before the entry is caught as well: 00400FFF
    // less 00401000 wraps to FFFFFFFF, far beyond Reach.
    if (Instruction - Entry >= Reach || At < 0)
        return Message;
    QString Named = Message;
    Named.insert(At + Address.size(), QStringLiteral(" (%1+0x%2)").arg(Name).arg(Instruction - Entry, 0, 16));
    return Named;
}

// Fills in only what a fault is sure to have. A Check of 0 leaves out the heading; a caller that
// knows the call has to add it and set CallKnown, or it is not shown.
TCheckFailure FaultFailure(int32_t Check, const QString &Message)
{
    TCheckFailure Failure;
    Failure.Check = Check;
    Failure.Kind = TCheckFailureKind::Fault;
    Failure.Message = Message;
    return Failure;
}
