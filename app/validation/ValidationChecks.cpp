#include "ValidationChecks.h"

#include "CandidateSelection.h"
#include "Error.h"
#include "FaultGuard.h"

#include <cstring>
#include <string_view>

TValidationHost *ValidationHost = nullptr;
std::atomic<int32_t> ValidationCheckNumber{0};
std::atomic<uint32_t> ValidationSteps{0};
TCandidateText ZeroLengthText;
TCheckFailure LastCheckFailure;

// The x87 half of the register check (RegisterCheck.S).
extern "C" uint16_t RegisterCheckFloatingPoint();

namespace {

constexpr uint16_t X87InvalidOperation = 0x0001;
constexpr uint16_t X87StackFault = 0x0040;

constexpr std::string_view RegisterCheckText = "Welcome my dear - to the register check";

// The text the running check works on.  Module-level rather than local:
// when a candidate faults, the guard jumps past the check without running
// destructors, and this text is simply replaced by the next check.
TCandidateText CheckText;

// Linear congruential state; the fixed start makes every
// program start replay the same sequence.
uint32_t RandomState = 0;

TCandidateText &FreshCheckText()
{
    CheckText = TCandidateText();
    return CheckText;
}

// The call a check makes now, or made last: what a fault or the time limit
// that ends the check came in.  Four stores a call, where the call itself
// costs a few dozen instructions.
struct TLastCall {
    bool Made = false;
    uint8_t Character = 0;
    const char *Text = nullptr;
    int32_t Count = 0;
    int32_t StartIndex = 0;
};
TLastCall LastCall;

void NoteCall(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    LastCall.Character = Character;
    LastCall.Text = Text;
    LastCall.Count = Count;
    LastCall.StartIndex = StartIndex;
    LastCall.Made = true;
}

int32_t CallCandidate(uint8_t Character, const TCandidateText &Text, int32_t Count, int32_t StartIndex)
{
    NoteCall(Character, Text.Data(), Count, StartIndex);
    return ProtectedCall(CurrentCandidate, Character, Text.Data(), Count, StartIndex, nullptr);
}

// The tool's own code between the candidate's calls (the toolkit behind the
// host, the time limit's arithmetic) runs on a freshly initialised x87 unit,
// and the candidate's state is put back afterwards: a stack the candidate
// left full would otherwise turn that code's values into NaNs, and its
// pushes and pops would change what check 15 is to find.
class TToolFloatingPoint {
public:
    TToolFloatingPoint() { asm volatile("fnsave %0" : "=m"(Image)); }   // also reinitialises
    ~TToolFloatingPoint() { asm volatile("frstor %0" : : "m"(Image)); }
    TToolFloatingPoint(const TToolFloatingPoint &) = delete;
    TToolFloatingPoint &operator=(const TToolFloatingPoint &) = delete;

private:
    struct {
        uint8_t Bytes[108];   // the 32-bit protected-mode image
    } Image;
};

void SetValidationText(const QString &Text)
{
    if (ValidationHost != nullptr) {
        const TToolFloatingPoint Tool;
        ValidationHost->SetValidationText(Text);
    }
}

void SetValidationState(TValidationState State)
{
    if (ValidationHost != nullptr) {
        const TToolFloatingPoint Tool;
        ValidationHost->SetValidationState(State);
    }
}

void ShowFailure(int32_t CheckNumber, const TCheckFailure &Failure)
{
    if (ValidationHost != nullptr && ValidationHost->ErrorTrapOn()) {
        const TToolFloatingPoint Tool;
        // the box waits for the user, not for the candidate
        PauseTimeLimit();
        ValidationHost->ShowValidationFailure(CheckNumber, Failure);
        ResumeTimeLimit();
    }
}

// The call as a record, made only once it has mismatched.  Construction
// says how the check built the text, for a text too long to be kept.
TCheckFailure CallRecord(int32_t CheckNumber, TCheckFailureKind Kind, uint8_t Character, const char *Text,
                         int32_t Count, int32_t StartIndex, const QString &Construction)
{
    TCheckFailure Failure;
    Failure.Check = CheckNumber;
    Failure.Kind = Kind;
    Failure.CallKnown = Kind == TCheckFailureKind::Fault || Kind == TCheckFailureKind::TimeLimit;
    Failure.Character = Character;
    Failure.NullText = Text == nullptr;
    if (Text != nullptr) {
        // the length the candidate was given, which check 16 sets apart
        // from the bytes that follow it
        std::memcpy(&Failure.TextLength, Text - sizeof(int32_t), sizeof(int32_t));
        if (Failure.TextLength >= 0 && Failure.TextLength <= WholeTextBytes)
            Failure.Text = QByteArray(Text, Failure.TextLength);
        Failure.TextAlignment = int32_t(reinterpret_cast<uintptr_t>(Text) % 64);
    }
    Failure.TextConstruction = Construction;
    Failure.Count = Count;
    Failure.StartIndex = StartIndex;
    return Failure;
}

TCheckFailure WrongResultRecord(int32_t CheckNumber, uint8_t Character, const char *Text, int32_t Count,
                                int32_t StartIndex, int32_t Expected, int32_t Returned,
                                const QString &Construction)
{
    TCheckFailure Failure = CallRecord(CheckNumber, TCheckFailureKind::WrongResult, Character, Text, Count,
                                       StartIndex, Construction);
    Failure.Expected = Expected;
    Failure.Returned = Returned;
    return Failure;
}

// The end of a check at its first mismatch: the record, then the trap.
bool Failed(int32_t CheckNumber, uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex,
            int32_t Expected, int32_t Returned, const QString &Construction = QString())
{
    LastCheckFailure = WrongResultRecord(CheckNumber, Character, Text, Count, StartIndex, Expected, Returned,
                                         Construction);
    ErrorTrap(CheckNumber);
    return false;
}

QString Quoted(uint8_t Code)
{
    return u'"' + EscapedBytes(QByteArray(1, char(Code))) + u'"';
}

// "1000000 x \"S\""
QString Run(int32_t Length, uint8_t Code)
{
    return QStringLiteral("%1 x %2").arg(Length).arg(Quoted(Code));
}

// "codes 2 up to 9", "codes 4 down to 0", "code 0"
QString Codes(int32_t First, int32_t Last)
{
    if (First == Last)
        return QStringLiteral("code %1").arg(First);
    return QStringLiteral("codes %1 %2 to %3").arg(First).arg(First < Last ? "up" : "down").arg(Last);
}

// Checks 10 to 12: the text after Put characters were put in front of Tail,
// Instead standing in for Replaced.
QString PutInFront(int32_t Put, uint8_t Replaced, uint8_t Instead, const QString &Tail)
{
    if (Put == 0)
        return Tail;
    QString Text = Codes(Put - 1, 0);
    if (Replaced < Put)
        Text += QStringLiteral(", %1 in place of %2").arg(Quoted(Instead), Quoted(Replaced));
    return Text + QStringLiteral(", then ") + Tail;
}

// Checks 1 to 7: one call on a fixed text.
bool SingleCall(int32_t CheckNumber, std::string_view Text, uint8_t Character,
                int32_t Count, int32_t StartIndex, int32_t Expected)
{
    TCandidateText &Input = FreshCheckText();
    if (!Text.empty())
        Input.Assign(Text);
    const int32_t Result = CallCandidate(Character, Input, Count, StartIndex);
    if (Result != Expected)
        return Failed(CheckNumber, Character, Input.Data(), Count, StartIndex, Expected, Result);
    return true;
}

// Checks 10 and 11: the "A" run stays at the end while characters are put
// in front of it, "X" standing in for "A" itself.
bool MovingRun(int32_t CheckNumber, std::string_view Tail)
{
    TCandidateText &Text = FreshCheckText();
    Text.Assign(Tail);
    const int32_t Count = int32_t(Tail.size());
    for (int32_t Code = 0; Code <= 255; ++Code) {
        const int32_t Result = CallCandidate('A', Text, Count, 1);
        if (Result != Code + Count)
            return Failed(CheckNumber, 'A', Text.Data(), Count, 1, Code + Count, Result,
                          PutInFront(Code, 'A', 'X', u'"' + QLatin1String(Tail.data(), qsizetype(Tail.size())) + u'"'));
        Text.Prepend(Code == 'A' ? uint8_t('X') : uint8_t(Code));
    }
    return true;
}

// Step 3 of the register check.  The status word shows a full stack when
// the exceptions are masked, as they are in this program; a candidate that
// unmasked them makes the sequence trap instead, which the guard turns into
// an exception.  Either is the fault the check looks for.
bool FloatingPointSequenceFaults()
{
    bool Fault = false;
    try {
        RunGuarded([&Fault] {
            Fault = (RegisterCheckFloatingPoint() & (X87InvalidOperation | X87StackFault)) != 0;
        });
    } catch (const TarveskError &) {
        Fault = true;
    }
    if (Fault)
        ReinitialiseFloatingPointUnit();
    return Fault;
}

// One check under the time limit; ValidationCheckNumber names it while it
// runs and, when it fails or the limit ends it, afterwards.
bool RunTimedCheck(int32_t CheckNumber, bool (*Check)())
{
    ValidationCheckNumber = CheckNumber;
    {
        const TToolFloatingPoint Tool;
        ArmTimeLimit();
    }
    const bool Passed = Check();
    DisarmTimeLimit();
    return Passed;
}

} // namespace

void ErrorTrap(int32_t CheckNumber)
{
    TCheckFailure Failure;
    if (LastCheckFailure.Check == CheckNumber)
        Failure = LastCheckFailure;
    else
        Failure.Check = CheckNumber;
    ShowFailure(CheckNumber, Failure);
}

uint8_t NextRandomCode()
{
    RandomState = RandomState * 134775813u + 1u;
    return uint8_t((uint64_t(RandomState) * 255u) >> 32);
}

uint32_t RandomCodeState()
{
    return RandomState;
}

void SetRandomCodeState(uint32_t State)
{
    RandomState = State;
}

bool ValidateFunction1()
{
    return SingleCall(NullTextCheck, {}, 'A', 0, 1, 0);
}

bool ValidateFunction2()
{
    return SingleCall(CountZeroCheck, "A", 'A', 0, 1, 0);
}

bool ValidateFunction3()
{
    return SingleCall(SingleMatchCheck, "A", 'A', 1, 1, 1);
}

bool ValidateFunction4()
{
    return SingleCall(CountBeyondCheck, "A", 'A', 2, 1, 0);
}

bool ValidateFunction5()
{
    return SingleCall(AbsentCountZeroCheck, "A", 'B', 0, 1, 0);
}

bool ValidateFunction6()
{
    return SingleCall(AbsentCheck, "A", 'B', 1, 1, 0);
}

bool ValidateFunction7()
{
    return SingleCall(AbsentCountTwoCheck, "A", 'B', 2, 1, 0);
}

bool ValidateFunction8()
{
    TCandidateText &Text = FreshCheckText();
    Text.Assign("A");
    for (int32_t Count = 0; Count <= AbsentCountsHighest; ++Count) {
        const int32_t Result = CallCandidate('B', Text, Count, 1);
        if (Result != 0)
            return Failed(AbsentCountsCheck, 'B', Text.Data(), Count, 1, 0, Result);
    }
    return true;
}

bool ValidateFunction9()
{
    TCandidateText &Text = FreshCheckText();
    for (int32_t Code = 2; Code <= 255; ++Code) {
        Text.Append(uint8_t(Code));
        const int32_t Result = CallCandidate(1, Text, 1, 1);
        if (Result != 0)
            return Failed(AbsentCodeOneCheck, 1, Text.Data(), 1, 1, 0, Result, Codes(2, Code));
    }
    return true;
}

bool ValidateFunction10()
{
    return MovingRun(MovingSingleCheck, "A");
}

bool ValidateFunction11()
{
    return MovingRun(MovingPairCheck, "AA");
}

bool ValidateFunction12()
{
    TCandidateText &Text = FreshCheckText();
    for (int32_t Character = 0; Character <= 255; ++Character) {
        Text.Assign(3, uint8_t(Character));
        for (int32_t Code = 0; Code <= 255; ++Code) {
            const int32_t Result = CallCandidate(uint8_t(Character), Text, 3, 1);
            if (Result != Code + 3)
                return Failed(MovingTripleCheck, uint8_t(Character), Text.Data(), 3, 1, Code + 3, Result,
                              PutInFront(Code, uint8_t(Character), uint8_t(Character + 1), Run(3, uint8_t(Character))));
            Text.Prepend(uint8_t(Code == Character ? Code + 1 : Code));
        }
    }
    return true;
}

bool ValidateFunction13()
{
    TCandidateText &Text = FreshCheckText();
    Text.Assign(CountRunLength, 'x');
    for (int32_t Count = 1; Count <= CountRunLength; ++Count) {
        const int32_t Result = CallCandidate('x', Text, Count, 1);
        if (Result != Count)
            return Failed(CountRunCheck, 'x', Text.Data(), Count, 1, Count, Result, Run(CountRunLength, 'x'));
    }
    return true;
}

bool ValidateFunction14()
{
    TCandidateText &Text = FreshCheckText();
    for (int32_t Code = 0; Code <= 255; ++Code)
        Text.Append(uint8_t(Code));
    for (int32_t Code = 0; Code <= 255; ++Code) {
        const int32_t Result = CallCandidate(uint8_t(Code), Text, 1, 1);
        if (Result != Code + 1)
            return Failed(AllCodesCheck, uint8_t(Code), Text.Data(), 1, 1, Code + 1, Result, Codes(0, 255));
    }
    return true;
}

// The registers are recorded by the thunk; the result is not looked at.
// The x87 sequence runs straight after the call, before any text reaches
// the window.  The unit is not reset before the call: what the candidate's
// earlier calls left (MMX code that only longer texts reach) is what its
// callers would meet too.  The record is whole before the first trap, so
// that both boxes tell both parts.
bool ValidateFunction15()
{
    TCandidateText &Text = FreshCheckText();
    Text.Assign(RegisterCheckText);
    TRegisterRecord Record = {};
    NoteCall('A', Text.Data(), 1, 1);
    ProtectedCall(CurrentCandidate, 'A', Text.Data(), 1, 1, &Record);
    const bool FloatingPointFault = FloatingPointSequenceFaults();

    const bool RegistersKept = Record.EbxAfter == Record.EbxBefore && Record.EdiAfter == Record.EdiBefore
        && Record.EsiAfter == Record.EsiBefore;
    if (!RegistersKept || FloatingPointFault) {
        TCheckFailure Failure = CallRecord(RegisterCheck, TCheckFailureKind::RegisterCheck, 'A', Text.Data(), 1, 1,
                                           QString());
        const uint32_t Before[CheckedRegisterCount] = {Record.EbxBefore, Record.EdiBefore, Record.EsiBefore};
        const uint32_t After[CheckedRegisterCount] = {Record.EbxAfter, Record.EdiAfter, Record.EsiAfter};
        std::memcpy(Failure.RegistersBefore, Before, sizeof Before);
        std::memcpy(Failure.RegistersAfter, After, sizeof After);
        Failure.EmmsMissing = FloatingPointFault;
        LastCheckFailure = Failure;
    }

    if (!RegistersKept) {
        SetValidationText(QStringLiteral("EBX, EDI or ESI register not preserved"));
        ErrorTrap(RegisterCheck);
    } else {
        SetValidationText(QStringLiteral("Passed register test"));
    }
    if (FloatingPointFault) {
        SetValidationText(QStringLiteral("EMMS is missing"));
        ErrorTrap(RegisterCheck);
    }
    return RegistersKept && !FloatingPointFault;
}

bool ValidateFunction16()
{
    ZeroLengthText = TCandidateText("z");
    ZeroLengthText.SetStoredLength(0);
    NoteCall('z', ZeroLengthText.Data(), 1, 1);
    const int32_t Result = ProtectedCall(CurrentCandidate, 'z', ZeroLengthText.Data(), 1, 1, nullptr);
    if (Result != 0)
        return Failed(ZeroLengthCheck, 'z', ZeroLengthText.Data(), 1, 1, 0, Result,
                      QStringLiteral("stored length 0 over the bytes \"z\""));
    return true;
}

// Every text of eight characters where position p holds p - 1, p or p + 1,
// the last position changing fastest; the codes 0..5 are looked up in each.
// A mismatch ends only the lookups in that text.
bool ValidateFunction17()
{
    constexpr int32_t TextLength = 8;
    constexpr int32_t Choices = 3;
    constexpr int32_t HighestCharacter = 5;
    int32_t TextCount = 1;
    for (int32_t Position = 0; Position < TextLength; ++Position)
        TextCount *= Choices;

    TCandidateText &Text = FreshCheckText();
    bool Passed = true;
    char Characters[TextLength];
    for (int32_t Index = 0; Index < TextCount; ++Index) {
        int32_t Digits = Index;
        for (int32_t Position = TextLength; Position >= 1; --Position) {
            Characters[Position - 1] = char(Position - 1 + Digits % Choices);
            Digits /= Choices;
        }
        Text.Assign(std::string_view(Characters, TextLength));
        for (int32_t Character = 0; Character <= HighestCharacter; ++Character) {
            int32_t Expected = 0;
            for (int32_t Position = 1; Position <= TextLength && Expected == 0; ++Position) {
                if (Characters[Position - 1] == Character)
                    Expected = Position;
            }
            const int32_t Result = CallCandidate(uint8_t(Character), Text, 1, 1);
            if (Result != Expected) {
                // the record keeps the first mismatch; each box shows its own
                const TCheckFailure Mismatch = WrongResultRecord(FirstOccurrenceCheck, uint8_t(Character),
                                                                 Text.Data(), 1, 1, Expected, Result, QString());
                const int32_t Mismatches = Passed ? 1 : LastCheckFailure.Mismatches + 1;
                if (Passed)
                    LastCheckFailure = Mismatch;
                LastCheckFailure.Mismatches = Mismatches;
                SetValidationText(QStringLiteral("%1 <> %2").arg(Result).arg(Expected));
                SetValidationState(TValidationState::Failed);
                Passed = false;
                ShowFailure(FirstOccurrenceCheck, Mismatch);
                break;
            }
        }
    }
    return Passed;
}

bool ValidateFunction18()
{
    TCandidateText &Text = FreshCheckText();
    for (int32_t Position = 1; Position <= LongTextLength; ++Position)
        Text.Append('S');
    for (int32_t Start = 1; Start <= Text.Length(); ++Start) {
        const int32_t Result = CallCandidate('S', Text, 1, Start);
        if (Result != Start)
            return Failed(LongTextCheck, 'S', Text.Data(), 1, Start, Start, Result, Run(LongTextLength, 'S'));
    }
    return true;
}

bool ValidateFunction19()
{
    TCandidateText &Text = FreshCheckText();
    Text.Assign(StartAndCountLength, 'h');
    for (int32_t Start = 1; Start <= StartAndCountHighest; ++Start) {
        for (int32_t Count = 1; Count <= StartAndCountHighest; ++Count) {
            const int32_t Result = CallCandidate('h', Text, Count, Start);
            if (Result != Start + Count - 1)
                return Failed(StartAndCountCheck, 'h', Text.Data(), Count, Start, Start + Count - 1, Result,
                              Run(StartAndCountLength, 'h'));
        }
    }
    return true;
}

bool ValidateFunction20()
{
    TCandidateText &Text = FreshCheckText();
    Text.Assign(NegativeStartLength, 'Q');
    for (int32_t Start = 0; Start >= NegativeStartLowest; --Start) {
        const int32_t Result = CallCandidate('Q', Text, 1, Start);
        if (Result != 0)
            return Failed(NegativeStartCheck, 'Q', Text.Data(), 1, Start, 0, Result, Run(NegativeStartLength, 'Q'));
    }
    return true;
}

bool ValidateFunction21()
{
    TCandidateText &Text = FreshCheckText();
    Text.Assign(NegativeCountLength, 'y');
    for (int32_t Count = 0; Count >= NegativeCountLowest; --Count) {
        const int32_t Result = CallCandidate('y', Text, Count, 1);
        if (Result != 0)
            return Failed(NegativeCountCheck, 'y', Text.Data(), Count, 1, 0, Result, Run(NegativeCountLength, 'y'));
    }
    return true;
}

// Position 4 of "abc" is the terminator.
bool ValidateFunction22()
{
    return SingleCall(TerminatorCheck, "abc", 0, 1, 4, 0);
}

// The 34th zero would be the terminator.
bool ValidateFunction23()
{
    TCandidateText &Text = FreshCheckText();
    Text.Assign(33, 0);
    const int32_t Result = CallCandidate(0, Text, 34, 1);
    if (Result != 0)
        return Failed(TerminatorCountCheck, 0, Text.Data(), 34, 1, 0, Result, Run(33, 0));
    return true;
}

bool ValidateFunction24()
{
    TCandidateText &Text = FreshCheckText();
    for (int32_t Length = 33; Length <= 40; ++Length) {
        Text.Assign(Length, 0);
        for (int32_t Start = 1; Start <= 9; ++Start) {
            for (int32_t Count = Length - 7; Count <= Length + 1; ++Count) {
                const int32_t Last = Start + Count - 1;
                const int32_t Expected = Last <= Length ? Last : 0;
                const int32_t Result = CallCandidate(0, Text, Count, Start);
                if (Result != Expected)
                    return Failed(ZeroRunCheck, 0, Text.Data(), Count, Start, Expected, Result, Run(Length, 0));
            }
        }
    }
    return true;
}

// The text starts empty and grows by the searched character and one
// pseudo-random code after every call.
bool ValidateFunction25()
{
    TCandidateText &Text = FreshCheckText();
    for (int32_t Count = 0; Count <= ReferenceHighestCount; ++Count) {
        for (int32_t Start = 0; Start <= ReferenceHighestStart; ++Start) {
            for (int32_t Character = 0; Character <= 255; ++Character) {
                const int32_t Expected = TarveskReference(uint8_t(Character), Text.Data(), Count, Start);
                const int32_t Result = CallCandidate(uint8_t(Character), Text, Count, Start);
                if (Result != Expected)
                    return Failed(ReferenceCheck, uint8_t(Character), Text.Data(), Count, Start, Expected, Result,
                                  QStringLiteral("grown by this check, two codes after each call: the code "
                                                 "searched and a pseudo-random one"));
                Text.Append(uint8_t(Character));
                Text.Append(NextRandomCode());
            }
        }
    }
    return true;
}

bool RunValidationSuite()
{
    static bool (*const Checks[ValidationCheckCount])() = {
        ValidateFunction1, ValidateFunction2, ValidateFunction3, ValidateFunction4, ValidateFunction5,
        ValidateFunction6, ValidateFunction7, ValidateFunction8, ValidateFunction9, ValidateFunction10,
        ValidateFunction11, ValidateFunction12, ValidateFunction13, ValidateFunction14, ValidateFunction15,
        ValidateFunction16, ValidateFunction17, ValidateFunction18, ValidateFunction19, ValidateFunction20,
        ValidateFunction21, ValidateFunction22, ValidateFunction23, ValidateFunction24, ValidateFunction25};
    LastCheckFailure = TCheckFailure();
    LastCall = TLastCall();
    for (int32_t Number = 1; Number <= ValidationCheckCount; ++Number) {
        if (!RunTimedCheck(Number, Checks[Number - 1])) {
            ReinitialiseFloatingPointUnit();
            return false;
        }
    }
    ValidationCheckNumber = 0;
    ReinitialiseFloatingPointUnit();
    return true;
}

namespace {

// A record of the call a fault or the time limit ended, as far as it is
// known: no check has made a call yet in the first moments of a suite.
TCheckFailure EndedCallRecord(TCheckFailureKind Kind)
{
    if (!LastCall.Made) {
        TCheckFailure Failure;
        Failure.Check = ValidationCheckNumber;
        Failure.Kind = Kind;
        return Failure;
    }
    return CallRecord(ValidationCheckNumber, Kind, LastCall.Character, LastCall.Text, LastCall.Count,
                      LastCall.StartIndex, QString());
}

} // namespace

void ReportUnfinishedCheck()
{
    LastCheckFailure = EndedCallRecord(TCheckFailureKind::TimeLimit);
    LastCheckFailure.Message = QString::fromStdString(TimeLimitText());
    SetValidationText(CheckFailureSummary(LastCheckFailure));
    ErrorTrap(ValidationCheckNumber);
}

void RecordFaultedCheck(const QString &Message, TFaultPlace Place)
{
    LastCheckFailure = Place == TFaultPlace::InTheCall ? EndedCallRecord(TCheckFailureKind::Fault)
                                                       : FaultFailure(ValidationCheckNumber, Message);
    LastCheckFailure.Message = Message;
}
