#include "ValidationChecks.h"

#include "CandidateSelection.h"
#include "Error.h"
#include "FaultGuard.h"

#include <string_view>

TValidationHost *ValidationHost = nullptr;
std::atomic<int32_t> ValidationCheckNumber{0};
std::atomic<uint32_t> ValidationSteps{0};
TCandidateText ZeroLengthText;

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

int32_t CallCandidate(uint8_t Character, const TCandidateText &Text, int32_t Count, int32_t StartIndex)
{
    return ProtectedCall(CurrentCandidate, Character, Text.Data(), Count, StartIndex, nullptr);
}

void SetValidationText(const QString &Text)
{
    if (ValidationHost != nullptr)
        ValidationHost->SetValidationText(Text);
}

void SetValidationState(TValidationState State)
{
    if (ValidationHost != nullptr)
        ValidationHost->SetValidationState(State);
}

bool Failed(int32_t CheckNumber)
{
    ErrorTrap(CheckNumber);
    return false;
}

// Checks 1 to 7: one call on a fixed text.
bool SingleCall(int32_t CheckNumber, std::string_view Text, uint8_t Character,
                int32_t Count, int32_t StartIndex, int32_t Expected)
{
    TCandidateText &Input = FreshCheckText();
    if (!Text.empty())
        Input.Assign(Text);
    if (CallCandidate(Character, Input, Count, StartIndex) != Expected)
        return Failed(CheckNumber);
    return true;
}

// Checks 10 and 11: the "A" run stays at the end while characters are put
// in front of it, "X" standing in for "A" itself.
bool MovingRun(int32_t CheckNumber, std::string_view Run)
{
    TCandidateText &Text = FreshCheckText();
    Text.Assign(Run);
    const int32_t Count = int32_t(Run.size());
    for (int32_t Code = 0; Code <= 255; ++Code) {
        if (CallCandidate('A', Text, Count, 1) != Code + Count)
            return Failed(CheckNumber);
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
    ArmTimeLimit();
    const bool Passed = Check();
    DisarmTimeLimit();
    return Passed;
}

} // namespace

void ErrorTrap(int32_t CheckNumber)
{
    if (ValidationHost != nullptr && ValidationHost->ErrorTrapOn()) {
        // the box waits for the user, not for the candidate
        PauseTimeLimit();
        ValidationHost->ShowValidationFailure(CheckNumber);
        ResumeTimeLimit();
    }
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
        if (CallCandidate('B', Text, Count, 1) != 0)
            return Failed(AbsentCountsCheck);
    }
    return true;
}

bool ValidateFunction9()
{
    TCandidateText &Text = FreshCheckText();
    for (int32_t Code = 2; Code <= 255; ++Code) {
        Text.Append(uint8_t(Code));
        if (CallCandidate(1, Text, 1, 1) != 0)
            return Failed(AbsentCodeOneCheck);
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
            if (CallCandidate(uint8_t(Character), Text, 3, 1) != Code + 3)
                return Failed(MovingTripleCheck);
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
        if (CallCandidate('x', Text, Count, 1) != Count)
            return Failed(CountRunCheck);
    }
    return true;
}

bool ValidateFunction14()
{
    TCandidateText &Text = FreshCheckText();
    for (int32_t Code = 0; Code <= 255; ++Code)
        Text.Append(uint8_t(Code));
    for (int32_t Code = 0; Code <= 255; ++Code) {
        if (CallCandidate(uint8_t(Code), Text, 1, 1) != Code + 1)
            return Failed(AllCodesCheck);
    }
    return true;
}

// The registers are recorded by the thunk; the result is not looked at.
// The x87 sequence runs straight after the call, before any text reaches
// the window: the toolkit's own x87 code would otherwise meet the full
// stack first and disturb what the candidate left behind.  The texts and
// error traps then follow in the order of the two parts.
bool ValidateFunction15()
{
    TCandidateText &Text = FreshCheckText();
    Text.Assign(RegisterCheckText);
    TRegisterRecord Record = {};
    // what this one call leaves, not what a candidate before it left
    ReinitialiseFloatingPointUnit();
    ProtectedCall(CurrentCandidate, 'A', Text.Data(), 1, 1, &Record);
    const bool FloatingPointFault = FloatingPointSequenceFaults();

    bool Passed = true;
    if (Record.EbxAfter != Record.EbxBefore || Record.EdiAfter != Record.EdiBefore
        || Record.EsiAfter != Record.EsiBefore) {
        SetValidationText(QStringLiteral("EBX, EDI or ESI register not preserved"));
        Passed = false;
        ErrorTrap(RegisterCheck);
    } else {
        SetValidationText(QStringLiteral("Passed register test"));
    }
    if (FloatingPointFault) {
        SetValidationText(QStringLiteral("EMMS is missing"));
        Passed = false;
        ErrorTrap(RegisterCheck);
    }
    return Passed;
}

bool ValidateFunction16()
{
    ZeroLengthText = TCandidateText("z");
    ZeroLengthText.SetStoredLength(0);
    if (ProtectedCall(CurrentCandidate, 'z', ZeroLengthText.Data(), 1, 1, nullptr) != 0)
        return Failed(ZeroLengthCheck);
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
                SetValidationText(QStringLiteral("%1 <> %2").arg(Result).arg(Expected));
                SetValidationState(TValidationState::Failed);
                Passed = false;
                ErrorTrap(FirstOccurrenceCheck);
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
        if (CallCandidate('S', Text, 1, Start) != Start)
            return Failed(LongTextCheck);
    }
    return true;
}

bool ValidateFunction19()
{
    TCandidateText &Text = FreshCheckText();
    Text.Assign(StartAndCountLength, 'h');
    for (int32_t Start = 1; Start <= StartAndCountHighest; ++Start) {
        for (int32_t Count = 1; Count <= StartAndCountHighest; ++Count) {
            if (CallCandidate('h', Text, Count, Start) != Start + Count - 1)
                return Failed(StartAndCountCheck);
        }
    }
    return true;
}

bool ValidateFunction20()
{
    TCandidateText &Text = FreshCheckText();
    Text.Assign(NegativeStartLength, 'Q');
    for (int32_t Start = 0; Start >= NegativeStartLowest; --Start) {
        if (CallCandidate('Q', Text, 1, Start) != 0)
            return Failed(NegativeStartCheck);
    }
    return true;
}

bool ValidateFunction21()
{
    TCandidateText &Text = FreshCheckText();
    Text.Assign(NegativeCountLength, 'y');
    for (int32_t Count = 0; Count >= NegativeCountLowest; --Count) {
        if (CallCandidate('y', Text, Count, 1) != 0)
            return Failed(NegativeCountCheck);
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
    if (CallCandidate(0, Text, 34, 1) != 0)
        return Failed(TerminatorCountCheck);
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
                if (CallCandidate(0, Text, Count, Start) != Expected)
                    return Failed(ZeroRunCheck);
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
                if (CallCandidate(uint8_t(Character), Text, Count, Start) != Expected)
                    return Failed(ReferenceCheck);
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
    for (int32_t Number = 1; Number <= ValidationCheckCount; ++Number) {
        if (!RunTimedCheck(Number, Checks[Number - 1]))
            return false;
    }
    ValidationCheckNumber = 0;
    return true;
}

void ReportUnfinishedCheck()
{
    SetValidationText(QStringLiteral("Check %1 %2").arg(int(ValidationCheckNumber)).arg(QString::fromStdString(TimeLimitText())));
    ErrorTrap(ValidationCheckNumber);
}
