#pragma once
// Why a candidate failed its validation, as a plain record: the check, and
// for a wrong answer the inputs of the first call that gave it and both
// results, so that a reader can make the same call by hand.  The checks
// fill it at a mismatch only; the texts of the window, the terminal, the
// failure box and the JSON file are all made from it afterwards, and a
// validation worker sends it to its parent as JSON.
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdint>

enum class TCheckFailureKind {
    None,           // nothing failed
    WrongResult,    // a call's result is not the contract's
    RegisterCheck,  // check 15: a register not kept, the x87 unit left in use, or both
    Fault,          // a fault (or an error outside the checks) ended the suite
    TimeLimit,      // a check did not finish in time
};

// The registers check 15 compares, in the order of Registers*.
constexpr int CheckedRegisterCount = 3;
extern const char *const CheckedRegisterNames[CheckedRegisterCount];   // "EBX", "EDI", "ESI"

struct TCheckFailure {
    int32_t Check = 0;   // 1..25; 0 when no check was running
    TCheckFailureKind Kind = TCheckFailureKind::None;

    // The call: always for WrongResult and RegisterCheck, and for a Fault
    // or TimeLimit the call it came in when CallKnown.  A text is kept as
    // its bytes (up to WholeTextBytes), shown as them when it is short and
    // as its stored length and how the check built it ("1000000 x \"S\"")
    // when it is long; TextAlignment is its first byte's address modulo 64.
    bool CallKnown = false;
    uint8_t Character = 0;
    bool NullText = false;
    int32_t TextLength = 0;
    QByteArray Text;
    QString TextConstruction;
    int32_t TextAlignment = 0;
    int32_t Count = 0;
    int32_t StartIndex = 0;

    // WrongResult.  Check 17 goes on after a mismatch: the record is its
    // first, Mismatches how many texts mismatched in all.
    int32_t Expected = 0;
    int32_t Returned = 0;
    int32_t Mismatches = 0;

    // RegisterCheck: EBX, EDI and ESI straight before and after the call.
    uint32_t RegistersBefore[CheckedRegisterCount] = {};
    uint32_t RegistersAfter[CheckedRegisterCount] = {};
    bool EmmsMissing = false;

    // Fault and TimeLimit: the fault guard's message, which names the fault
    // and its address, or the time the check was given.
    QString Message;

    // A command line that makes the failing call again, and the file beside
    // it that holds the call's text (empty: the text is in the command);
    // made by whoever shows the failure, which knows the candidate.
    QString Replay;
    QString ReplayTextFile;

    bool operator==(const TCheckFailure &) const = default;
};

// Texts up to this many bytes are shown whole.
constexpr int32_t ShortTextBytes = 64;
// Texts up to this many bytes are kept whole, for the replay: every text of
// the 25 checks.
constexpr int32_t WholeTextBytes = 1 << 20;

bool RegistersChanged(const TCheckFailure &Failure);
// Whether the record names a call.
bool HasCall(const TCheckFailure &Failure);

// What check Number tests, in a few words; empty outside 1..25.
QString CheckTitle(int32_t Number);

// The text as it is written in a record: printable ASCII as it is, '"' and
// '\' and every other byte as \xHH (always two digits), so that printf
// '...' gives the bytes back.
QString EscapedBytes(const QByteArray &Bytes);
// The reverse; bytes that are no escape stand for themselves.
QByteArray UnescapedBytes(const QString &Text);

// The short reason the validation text shows: "Check 3: 0 <> 1", "EMMS is
// missing", "Check 8 did not finish within 60 s".  Empty for no failure.
QString CheckFailureSummary(const TCheckFailure &Failure);
// The whole record in parts: the check and what it tests, then the call,
// then what came of it ("returned 0, expected 3"), or the fault.
QStringList CheckFailureParts(const TCheckFailure &Failure);
// The parts on one line, joined by ": " (standard error).
QString CheckFailureLine(const TCheckFailure &Failure);
// The parts one to a line (the tool tip, the failure box).
QString CheckFailureText(const TCheckFailure &Failure);

// The record as JSON, every field plus "tests" (the title) and
// "description" (the line), and back.  The text goes in whole (for the
// parent of a worker, which makes the replay) or only when it is short
// (for a reader, who has the replay and its file).
enum class TTextInJson { Short, Whole };
QJsonObject CheckFailureJson(const TCheckFailure &Failure, TTextInJson Text = TTextInJson::Short);
TCheckFailure CheckFailureFromJson(const QJsonObject &Object);

// A fault's message with the place it names relative to the routine's
// entry as well: "Access violation at address 0804A1B2 (Tarvesk_Mine+0x1c).
// Read of address 00000000".  As it was when the instruction lies outside
// the first MiB after the entry.
QString FaultAtEntryOffset(const QString &Message, const QString &Name, uint32_t Instruction, uint32_t Entry);

// A failure that is only a message: a fault in check Check (0: outside the
// checks, such as a lost validation worker).
TCheckFailure FaultFailure(int32_t Check, const QString &Message);
