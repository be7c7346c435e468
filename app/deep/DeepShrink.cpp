#include "DeepShrink.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>

namespace {

// Bounds on the work: a shrink that runs long has already found most of
// what it will find.
constexpr int32_t MaxTrials = 4000;
constexpr std::chrono::seconds MaxShrinkTime(20);
// Texts up to this length lose single bytes out of the middle, and up to
// the next have their characters replaced byte by byte.
constexpr int32_t DeletionLength = 256;
constexpr int32_t ByteShrinkLength = 4096;
// A case that fails only now and then (under signals, beside other
// threads) is kept only where it fails this many times in a row, so that
// its replay fails too; the smaller it gets, the rarer the moment it needs.
constexpr int ReproductionTrials = 3;
constexpr std::chrono::seconds MaxRepeatedShrinkTime(10);

// Values from Target towards Value, nearest to Target first: Target, then
// Value - d/2, Value - d/4, ..., Value -+ 1 for d = Value - Target.
std::vector<int64_t> Towards(int64_t Value, int64_t Target)
{
    // Towards(10, 0) gives 0, 5, 8, 9 and Towards(-7, 1) gives 1, -3, -5, -6. The arithmetic is
    // 64-bit because INT32_MIN minus 1 does not fit in 32 bits.
    std::vector<int64_t> Values;
    if (Value == Target)
        return Values;
    Values.push_back(Target);
    for (int64_t Step = (Value - Target) / 2; Step != 0; Step /= 2)
        Values.push_back(Value - Step);
    return Values;
}

// Random pieces pass through unchanged; to replace their bytes too, the text must first be turned
// into explicit bytes.
TDeepText ReplaceByte(const TDeepText &Text, uint8_t From, uint8_t To)
{
    TDeepText Result = Text;
    for (TTextPiece &Piece : Result.Pieces) {
        if (Piece.Kind == TTextPiece::Bytes)
            std::replace(Piece.Data.begin(), Piece.Data.end(), char(From), char(To));
        else if (Piece.Kind == TTextPiece::Run && Piece.Byte == From)
            Piece.Byte = To;
    }
    return Result;
}

// How often each byte occurs in the explicit pieces and runs.
std::array<int64_t, 256> ByteCounts(const TDeepText &Text)
{
    std::array<int64_t, 256> Counts = {};
    for (const TTextPiece &Piece : Text.Pieces) {
        if (Piece.Kind == TTextPiece::Bytes) {
            // Cast to unsigned, since a plain char of 0x80 or more can be negative as an index.
            for (char Byte : Piece.Data)
                ++Counts[uint8_t(Byte)];
        } else if (Piece.Kind == TTextPiece::Run) {
            Counts[Piece.Byte] += Piece.Length;
        }
    }
    return Counts;
}

class TShrinker {
public:
    TShrinker(TDeepRunner &Runner, const TDeepCase &Found, const TCallOutcome &Outcome)
        : Runner(Runner), Original(Outcome), Started(std::chrono::steady_clock::now())
    {
        Result.Case = Found;
        Result.Outcome = Outcome;
        Taken.push_back(Result);
    }

    TShrunkCase Shrink()
    {
        // a fault that needs no signal and no other thread is named as one
        if (Result.Case.Under != TCallCondition::Quiet) {
            TDeepCase Quiet = Result.Case;
            Quiet.Under = TCallCondition::Quiet;
            Try(std::move(Quiet));
        }
        for (bool Changed = true; Changed && !OutOfBudget();) {
            Changed = ShrinkText();
            Changed |= ShrinkStartIntoCount();
            Changed |= ShrinkNumber(&TDeepCase::Count);
            Changed |= ShrinkNumber(&TDeepCase::StartIndex);
            Changed |= ShrinkCharacters();
            Changed |= ShrinkRest();
        }
        if (Result.Case.Under != TCallCondition::Quiet)
            KeepReproducible();
        return Result;
    }

private:
    bool OutOfBudget() const
    {
        const auto Limit = Result.Case.Under == TCallCondition::Quiet ? MaxShrinkTime : MaxRepeatedShrinkTime;
        return Result.Trials >= MaxTrials || std::chrono::steady_clock::now() - Started > Limit;
    }

    // The smallest case taken that fails ReproductionTrials times in a row;
    // the one found when none does, or when looking takes as long as the
    // shrinking may.
    void KeepReproducible()
    {
        const auto Deadline = std::chrono::steady_clock::now() + MaxRepeatedShrinkTime;
        while (Taken.size() > 1) {
            bool Every = true;
            for (int Trial = 0; Trial < ReproductionTrials && Every; ++Trial) {
                ++Result.Trials;
                const TCallOutcome Outcome = Runner.Evaluate(Taken.back().Case);
                Every = SameFailure(Outcome, Original);
            }
            if (Every)
                break;
            Taken.pop_back();
            if (std::chrono::steady_clock::now() > Deadline)
                Taken.resize(1);
        }
        Result.Case = Taken.back().Case;
        Result.Outcome = Taken.back().Outcome;
    }

    // Takes Candidate when it fails the same way.
    bool Try(TDeepCase Candidate)
    {
        Candidate.Text.Normalise();
        if (Candidate == Result.Case || OutOfBudget())
            return false;
        ++Result.Trials;
        const TCallOutcome Outcome = Runner.Evaluate(Candidate);
        if (!SameFailure(Outcome, Original))
            return false;
        Result.Case = std::move(Candidate);
        Result.Outcome = Outcome;
        if (Result.Case.Under != TCallCondition::Quiet)
            Taken.push_back({Result.Case, Result.Outcome, 0});
        return true;
    }

    TDeepCase WithText(TDeepText Text, int32_t StartIndex) const
    {
        TDeepCase Candidate = Result.Case;
        Candidate.Text = std::move(Text);
        Candidate.StartIndex = StartIndex;
        return Candidate;
    }

    // Keeps Length bytes, cut at the end or (moving the start with them) at the front.
    bool TryLength(int32_t Length)
    {
        const TDeepCase &Case = Result.Case;
        const int32_t Old = Case.Text.Length(), Dropped = Old - Length;
        if (Try(WithText(Case.Text.Slice(0, Length), Case.StartIndex)))
            return true;
        // A start beyond the dropped bytes moves with the text: 10 bytes cut to 8 turn start 5
        // into 3, the same byte as before. A start within them keeps its value.
        const int32_t Start = Case.StartIndex > Dropped ? Case.StartIndex - Dropped : Case.StartIndex;
        return Try(WithText(Case.Text.Slice(Dropped, Old), Start));
    }

    bool ShrinkText()
    {
        if (Result.Case.Text.Null)
            return false;
        TDeepText Null = TDeepText::NullText();
        if (Try(WithText(Null, Result.Case.StartIndex)))
            return true;
        bool Changed = false;
        for (bool Again = true; Again && !OutOfBudget();) {
            Again = false;
            for (int64_t Length : Towards(Result.Case.Text.Length(), 0)) {
                if (TryLength(int32_t(Length))) {
                    Again = Changed = true;
                    break;
                }
            }
        }
        // single bytes out of the middle, where each trial is one call
        const bool Repeated = Result.Case.Under != TCallCondition::Quiet;
        for (bool Again = !Repeated; Again && !OutOfBudget() && Result.Case.Text.Length() <= DeletionLength;) {
            Again = false;
            const TDeepCase &Case = Result.Case;
            const int32_t Length = Case.Text.Length();
            for (int32_t At = 0; At < Length && !Again; ++At) {
                TDeepText Shorter = Case.Text.Slice(0, At);
                Shorter.Append(Case.Text.Slice(At + 1, Length));
                const int32_t Start = Case.StartIndex > At + 1 ? Case.StartIndex - 1 : Case.StartIndex;
                Again = Try(WithText(std::move(Shorter), Start));
            }
            Changed |= Again;
        }
        return Changed;
    }

    bool ShrinkNumber(int32_t TDeepCase::*Field)
    {
        bool Changed = false;
        for (bool Again = true; Again && !OutOfBudget();) {
            Again = false;
            // A count of 9 tries 1, 5, 7, 8. Each value lies between the field and 1, so the cast
            // back to int32_t loses nothing.
            for (int64_t Value : Towards(Result.Case.*Field, 1)) {
                TDeepCase Candidate = Result.Case;
                Candidate.*Field = int32_t(Value);
                if (Try(std::move(Candidate))) {
                    Again = Changed = true;
                    break;
                }
            }
        }
        return Changed;
    }

    // Start 1 with as many more occurrences asked for as the start skipped
    // bytes: the same position is asked for when they were all the character.
    bool ShrinkStartIntoCount()
    {
        const TDeepCase &Case = Result.Case;
        if (Case.StartIndex <= 1 || Case.Count < 1 || int64_t(Case.Count) + Case.StartIndex - 1 > INT32_MAX)
            return false;
        // Count 2 from start 5 becomes count 6 from start 1; where every byte is the character,
        // both mean position 6.
        TDeepCase Candidate = Case;
        Candidate.Count = Case.Count + Case.StartIndex - 1;
        Candidate.StartIndex = 1;
        return Try(std::move(Candidate));
    }

    bool ShrinkCharacters()
    {
        bool Changed = false;
        // random stretches over fewer characters
        for (size_t Index = 0; Index < Result.Case.Text.Pieces.size(); ++Index) {
            const TTextPiece &Piece = Result.Case.Text.Pieces[Index];
            if (Piece.Kind != TTextPiece::Random || Piece.Alphabet <= 1)
                continue;
            // An alphabet of 16 tries 1, 2, 4, 8 and takes the first that still fails. A success
            // replaces Result.Case and with it what Piece refers to, so the loop must break at
            // once.
            for (uint16_t Alphabet = 1; Alphabet < Piece.Alphabet; Alphabet *= 2) {
                TDeepCase Candidate = Result.Case;
                Candidate.Text.Pieces[Index].Alphabet = Alphabet;
                if (Try(std::move(Candidate))) {
                    Changed = true;
                    break;
                }
            }
        }
        // a short text as bytes, so that its random stretches can lose characters too
        TDeepText Text = Result.Case.Text;
        if (Text.Length() <= ByteShrinkLength)
            Text = TDeepText::FromBytes(Text.Bytes());
        const std::array<int64_t, 256> Counts = ByteCounts(Text);
        const uint8_t Searched = Result.Case.Character;
        // the commonest byte other than the searched one takes the place of the others
        int Commonest = -1;
        for (int Code = 0; Code < 256; ++Code) {
            if (Code != Searched && Counts[size_t(Code)] > 0
                && (Commonest < 0 || Counts[size_t(Code)] > Counts[size_t(Commonest)]))
                Commonest = Code;
        }
        if (Commonest < 0)
            return Changed;
        TDeepText AllOthers = Text;
        int Others = 0;
        for (int Code = 0; Code < 256; ++Code) {
            if (Code != Searched && Code != Commonest && Counts[size_t(Code)] > 0) {
                AllOthers = ReplaceByte(AllOthers, uint8_t(Code), uint8_t(Commonest));
                ++Others;
            }
        }
        if (Others == 0)
            return Changed;
        // One trial for all of them saves a trial per byte when it works. With just one other byte
        // the loop below makes the same text, so the trial is left to it.
        if (Others > 1 && Try(WithText(AllOthers, Result.Case.StartIndex)))
            return true;
        for (int Code = 0; Code < 256 && !OutOfBudget(); ++Code) {
            if (Code == Searched || Code == Commonest || Counts[size_t(Code)] == 0)
                continue;
            Changed |= Try(WithText(ReplaceByte(Text, uint8_t(Code), uint8_t(Commonest)), Result.Case.StartIndex));
            if (Changed)
                Text = Result.Case.Text;   // go on from what was taken
        }
        return Changed;
    }

    bool ShrinkRest()
    {
        bool Changed = false;
        if (Result.Case.EaxHigh != 0) {
            TDeepCase Candidate = Result.Case;
            Candidate.EaxHigh = 0;
            Changed |= Try(std::move(Candidate));
        }
        if (Result.Case.Placement.At != TAddressClass::Anywhere) {
            TDeepCase Candidate = Result.Case;
            Candidate.Placement.At = TAddressClass::Anywhere;
            Changed |= Try(std::move(Candidate));
        }
        if (Result.Case.Placement.Alignment >= 0) {
            TDeepCase Candidate = Result.Case;
            Candidate.Placement.Alignment = -1;
            Changed |= Try(std::move(Candidate));
        }
        return Changed;
    }

    TDeepRunner &Runner;
    const TCallOutcome Original;
    const std::chrono::steady_clock::time_point Started;
    TShrunkCase Result;
    std::vector<TShrunkCase> Taken;   // the found case and every smaller one taken since, for KeepReproducible
};

} // namespace

bool SameFailure(const TCallOutcome &Outcome, const TCallOutcome &Original)
{
    if (!Outcome.Failed || Outcome.Kind != Original.Kind)
        return false;
    switch (Original.Kind) {
    // x & (~x + 1) keeps the lowest set bit. Original breaches of 6 (binary 110) give 2: a trial
    // with breaches 3 matches, one with 4 does not.
    case TDeepFailureKind::Convention:
        // the first breach the search saw
        return (Outcome.Breaches & (Original.Breaches & (~Original.Breaches + 1))) != 0;
    case TDeepFailureKind::Fault:
        return Outcome.Fault.Signal == Original.Fault.Signal;
    // The kind alone decides here, so a wrong result with other numbers still counts as the same
    // failure.
    default:
        return true;
    }
}

TShrunkCase ShrinkCase(TDeepRunner &Runner, const TDeepCase &Found, const TCallOutcome &Outcome)
{
    TShrinker Shrinker(Runner, Found, Outcome);
    if (Outcome.Kind == TDeepFailureKind::TimeLimit) {
        TShrunkCase Unchanged;
        Unchanged.Case = Found;
        Unchanged.Outcome = Outcome;
        return Unchanged;
    }
    return Shrinker.Shrink();
}
