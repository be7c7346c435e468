/*
 * Produces the calls of the deep validation as batches, each a text at a placement with a list of
 * characters, counts and starts to try on it. The systematic phases sweep lengths, placements and
 * extreme numbers, while the random ones derive a batch from a seed and a number so that it can be
 * made again. Phases that take a queue add their batches to it, give up at the first false, and
 * end with Flush, whose answer is part of theirs. The threads' phase instead hands blocks straight
 * to runners on several threads and brings a helper's failure back to the main runner.
 */
#include "DeepPhases.h"

#include "DeepRandom.h"
#include "DeepThreads.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>

namespace {

// The values sit at both ends of the byte range and on both sides of its sign bit. A new value
// must not equal AbsentCharacter, or MixedText could put that one into its texts.
constexpr uint8_t SmallCharacters[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
constexpr uint8_t AbsentCharacter = 'A';   // in none of the small cases' texts
constexpr int32_t SmallLengthLimit = 64;

// The memory edges' texts: the character searched for in a filler that is not it.
constexpr uint8_t EdgeCharacter = 'S';
// It must differ from EdgeCharacter, or TextWithOne would hold the character more than once.
constexpr uint8_t EdgeFiller = 'a';
// How many positions at each end of a text get the character once.
constexpr int32_t EdgePositions = 4;

constexpr TTextSide BothSides[] = {TTextSide::End, TTextSide::Start};

// The page ends: every first byte among the last bytes of a page, every
// length up to the small cases' there.
constexpr int32_t PageEndBytes = 128;

// The address classes: every start modulo 64 for the lengths up to this,
// these starts for the longer ones up to two pages, flush only beyond.
constexpr int32_t EveryAlignmentLength = 65;
constexpr int8_t SomeAlignments[] = {0, 1, 2, 3, 4, 7, 8, 15, 16, 31, 32, 48, 61, 62, 63};
// Anywhere is not listed, because the other phases leave their placements at that default.
constexpr TAddressClass PinnedClasses[] = {TAddressClass::Low, TAddressClass::Straddle, TAddressClass::High};

// The signal stream's cases, and each thread's share of the threads'
// cases with how many go into one block.
constexpr uint64_t SignalSeed = 0x516A15;
constexpr int64_t SignalBatches = 8000;
// With blocks of 16 a thread's share is 250 blocks, and between two of them it looks at whether
// another thread has failed.
constexpr int64_t ThreadShareBatches = 4000;
constexpr int64_t ThreadBlockBatches = 16;

int32_t PageSize()
{
    // Asked of the system, so the sweeps around page boundaries follow the page size of the
    // machine they run on.
    return int32_t(sysconf(_SC_PAGESIZE));
}

TDeepBatch MakeBatch(TDeepText Text, TPlacement Placement)
{
    // Calls is left for the caller to fill. The upper bits of EAX are the same DeepEaxHigh for the
    // batches made here.
    TDeepBatch Batch;
    Batch.Text = std::move(Text);
    Batch.Placement = Placement;
    Batch.EaxHigh = DeepEaxHigh;
    return Batch;
}

// The small cases' mixed text of Length bytes: Character at about half the
// positions, the other small characters at the rest.  Fixed for each length
// and character, whatever the seed.
TDeepText MixedText(uint8_t Character, int32_t Length)
{
    // Room for the whole list is needed, as AbsentCharacter drops none of it; for one of the small
    // characters five remain.
    uint8_t Others[std::size(SmallCharacters)];
    int OtherCount = 0;
    for (uint8_t Code : SmallCharacters) {
        if (Code != Character)
            Others[OtherCount++] = Code;
    }
    // Length and character are packed into one number, so each pair has a stream of its own:
    // length 3 with 0x7F gives 0x37F.
    TDeepRandom Random(MixSeed(0x5E1EC7, uint64_t(Length) << 8 | Character));
    std::string Bytes;
    for (int32_t Position = 0; Position < Length; ++Position) {
        // For the absent character the test stops before Chance, so it is not put in and the
        // positions are filled from the others.
        const bool Match = Character != AbsentCharacter && Random.Chance(1, 2);
        Bytes.push_back(char(Match ? Character : Others[Random.Below(uint64_t(OtherCount))]));
    }
    return TDeepText::FromBytes(std::move(Bytes));
}

void AddSmallCalls(TDeepBatch &Batch, uint8_t Character, int32_t Length)
{
    // Starts go from -2 to two past the length and counts from -1 to two past it, so the invalid
    // values on both sides are covered. That is (Length + 5) * (Length + 4) calls: 20 for the
    // empty text and 4692 for 64 bytes.
    for (int32_t Start = -2; Start <= Length + 2; ++Start) {
        for (int32_t Count = -1; Count <= Length + 2; ++Count)
            Batch.Calls.push_back({Character, Count, Start});
    }
}

// Filler with the character once at Position (1-based).
TDeepText TextWithOne(int32_t Length, int32_t Position)
{
    // Position must lie between 1 and Length. Length 5 with Position 2 gives one filler, the
    // character and three fillers; at either end one of the runs has length 0 and adds no piece.
    TDeepText Text = TDeepText::Run(Position - 1, EdgeFiller);
    Text.Append(TDeepText::FromBytes(std::string(1, char(EdgeCharacter))));
    Text.Append(TDeepText::Run(Length - Position, EdgeFiller));
    return Text;
}

// The batches of one length at one placement: the character absent (and
// the filler everywhere), and once at each of the first and last positions.
bool AddEdgeBatches(TBatchQueue &Queue, int32_t Length, TPlacement Placement)
{
    TDeepBatch Absent = MakeBatch(TDeepText::Run(Length, EdgeFiller), Placement);
    // The filler occurs exactly Length times, so the counts Length and Length + 1 lie on the two
    // sides of what the text can satisfy, while EdgeCharacter is not in it at all.
    Absent.Calls = {{EdgeCharacter, 1, 1}, {EdgeFiller, Length, 1}, {EdgeFiller, Length + 1, 1},
                    {EdgeFiller, 1, Length}, {EdgeCharacter, 1, Length}};
    if (!Queue.Add(std::move(Absent)))
        return false;
    std::vector<int32_t> Positions;
    for (int32_t Offset = 0; Offset < EdgePositions; ++Offset) {
        Positions.push_back(1 + Offset);
        Positions.push_back(Length - Offset);
    }
    // In short texts the two ends overlap, and sorting brings the doubles together for unique.
    // Length 6 leaves 1 to 6. Length 2 leaves -1 to 4, of which the loop keeps 1 and 2, and length
    // 0 keeps none.
    std::sort(Positions.begin(), Positions.end());
    Positions.erase(std::unique(Positions.begin(), Positions.end()), Positions.end());
    for (int32_t Position : Positions) {
        if (Position < 1 || Position > Length)
            continue;
        TDeepBatch Once = MakeBatch(TextWithOne(Length, Position), Placement);
        // The starts are the beginning, the character itself and the place just behind it, where
        // it must no longer count. The count 2 asks for one more than the text has.
        Once.Calls = {{EdgeCharacter, 1, 1}, {EdgeCharacter, 1, Position}, {EdgeCharacter, 1, Position + 1},
                      {EdgeCharacter, 2, 1}};
        if (!Queue.Add(std::move(Once)))
            return false;
    }
    return true;
}

// Calls with every count of Counts at every start of Starts.
void AddCross(TDeepBatch &Batch, uint8_t Character, const std::vector<int32_t> &Counts,
              const std::vector<int32_t> &Starts)
{
    // The number of calls is the product of the two lists, which is why SearchExtremes pairs its
    // longest texts with short lists.
    for (int32_t Start : Starts) {
        for (int32_t Count : Counts)
            Batch.Calls.push_back({Character, Count, Start});
    }
}

int32_t Clamp(int64_t Value)
{
    return int32_t(std::clamp<int64_t>(Value, INT32_MIN, INT32_MAX));
}

// A value for a count or a start index of the random comparison.
int32_t RandomIndex(TDeepRandom &Random, int32_t Length, int32_t Typical, bool Start)
{
    // Out of 100: 45 are a start inside the text or a count of 1 to 4, 20 go up to Typical, 10 lie
    // around zero, 10 around the length, 10 are extreme values and 5 are any 32 bits. The max with
    // 1 keeps a range from being empty when the text is.
    const uint64_t Kind = Random.Below(100);
    if (Kind < 45)
        return Start ? int32_t(Random.Between(1, std::max(Length, 1))) : int32_t(Random.Between(1, 4));
    if (Kind < 65)
        return int32_t(Random.Between(1, std::max(Typical, 1)));
    if (Kind < 75)
        return int32_t(Random.Between(-3, 4));
    // The sum is formed in 64 bits, and Clamp brings it back into the range of the result.
    if (Kind < 85)
        return Clamp(Random.Between(int64_t(Length) - 3, int64_t(Length) + 3));
    if (Kind < 95) {
        const std::vector<int32_t> Values = ExtremeValues(Length);
        return Values[Random.Below(Values.size())];
    }
    return int32_t(uint32_t(Random.Next()));
}

// The random comparison's lengths: most short, a few up to 4 MiB.
int32_t RandomLength(TDeepRandom &Random)
{
    const int32_t Page = PageSize();
    // Out of 100: 35 lengths reach 64, 30 two pages and 64 bytes, 20 reach 65601, 12 a little over
    // 1 MiB and 3 a little over 4 MiB. A class starts one past the end of the one before, so the
    // ranges leave no gap.
    const uint64_t Class = Random.Below(100);
    if (Class < 35)
        return int32_t(Random.Between(0, SmallLengthLimit));
    if (Class < 65)
        return int32_t(Random.Between(SmallLengthLimit + 1, 2 * Page + 64));
    if (Class < 85)
        return int32_t(Random.Between(2 * Page + 65, 65537 + 64));
    if (Class < 97)
        return int32_t(Random.Between(65537 + 65, (1 << 20) + 4096));
    return int32_t(Random.Between((1 << 20) + 4097, (4 << 20) + 4096));
}

} // namespace

std::vector<int32_t> ExtremeValues(int32_t Length)
{
    // 64 bits keep Length + 2 and the negations below from overflowing; Clamp applies the 32-bit
    // range at the end.
    std::vector<int64_t> Values = {0, 1, 2};
    for (int64_t Offset = -1; Offset <= 2; ++Offset)
        Values.push_back(int64_t(Length) + Offset);
    for (int Power : {8, 16, 24, 30}) {
        for (int64_t Offset = -1; Offset <= 1; ++Offset)
            Values.push_back((int64_t(1) << Power) + Offset);
    }
    // The size is fixed before the loop, which appends to the vector it reads. The limits of
    // int32_t come afterwards and so are not negated.
    const size_t Positive = Values.size();
    for (size_t Index = 0; Index < Positive; ++Index)
        Values.push_back(-Values[Index]);
    Values.insert(Values.end(), {INT32_MAX - 1, INT32_MAX, INT32_MIN, INT32_MIN + 1});
    std::vector<int32_t> Result;
    for (int64_t Value : Values)
        Result.push_back(Clamp(Value));
    // The groups overlap: for Length 1 the values around the length are 0 to 3, three of which are
    // there already. Without the doubles 35 values remain, and AddCross does not repeat a call.
    std::sort(Result.begin(), Result.end());
    Result.erase(std::unique(Result.begin(), Result.end()), Result.end());
    return Result;
}

bool SearchSmallCases(TBatchQueue &Queue)
{
    // The null text has no bytes to place, so one batch at the default placement is enough for it,
    // with 6 * 5 * 4 = 120 calls.
    TDeepBatch Null = MakeBatch(TDeepText::NullText(), TPlacement());
    for (uint8_t Character : SmallCharacters) {
        for (int32_t Start = -2; Start <= 2; ++Start) {
            for (int32_t Count = -1; Count <= 2; ++Count)
                Null.Calls.push_back({Character, Count, Start});
        }
    }
    if (!Queue.Add(std::move(Null)))
        return false;
    for (TTextSide Side : BothSides) {
        const TPlacement Placement = {Side, -1};
        for (int32_t Length = 0; Length <= SmallLengthLimit; ++Length) {
            for (uint8_t Character : SmallCharacters) {
                // The uniform text matches at each position, and the mixed one at about half of
                // them. With the absent character's batch that makes 13 batches for a length on
                // one side.
                for (bool Mixed : {false, true}) {
                    TDeepBatch Batch = MakeBatch(Mixed ? MixedText(Character, Length)
                                                       : TDeepText::Run(Length, Character), Placement);
                    AddSmallCalls(Batch, Character, Length);
                    if (!Queue.Add(std::move(Batch)))
                        return false;
                }
            }
            // The character sought is nowhere in this text, whatever the count and the start.
            TDeepBatch Absent = MakeBatch(MixedText(AbsentCharacter, Length), Placement);
            AddSmallCalls(Absent, AbsentCharacter, Length);
            if (!Queue.Add(std::move(Absent)))
                return false;
        }
    }
    return Queue.Flush();
}

bool SearchMemoryEdges(TBatchQueue &Queue)
{
    const int32_t Page = PageSize();
    for (TTextSide Side : BothSides) {
        // Flush against the page, each length moves the other end of the text by one byte, so with
        // pages of 4096 bytes the sweep runs through 8257 lengths on a side.
        for (int32_t Length = 0; Length <= 2 * Page + 64; ++Length) {
            if (!AddEdgeBatches(Queue, Length, {Side, -1}))
                return false;
        }
    }
    // Every start modulo 64, for the lengths where the start matters most.
    std::vector<int32_t> Lengths;
    for (int32_t Length = 0; Length <= SmallLengthLimit + 8; ++Length)
        Lengths.push_back(Length);
    // With the 73 short lengths above, these nine around one page make 82, each tried at the 64
    // alignments on both sides.
    for (int32_t Length = Page - 4; Length <= Page + 4; ++Length)
        Lengths.push_back(Length);
    for (TTextSide Side : BothSides) {
        for (int8_t Alignment = 0; Alignment < 64; ++Alignment) {
            for (int32_t Length : Lengths) {
                if (!AddEdgeBatches(Queue, Length, {Side, Alignment}))
                    return false;
            }
        }
    }
    return Queue.Flush();
}

bool SearchExtremes(TBatchQueue &Queue)
{
    const TPlacement Placement = {TTextSide::End, -1};
    // The lengths lie at the smallest sizes and around the limits of 8 and 16 bits.
    for (int32_t Length : {1, 2, 3, 255, 256, 257, 65535, 65536, 65537}) {
        const std::vector<int32_t> Values = ExtremeValues(Length);
        // Two opposite texts: in All each byte matches, so large counts can be met, and in Last
        // the single match is at the far end. For length 1 the 35 values crossed with themselves
        // make 1225 calls a batch.
        TDeepBatch All = MakeBatch(TDeepText::Run(Length, EdgeCharacter), Placement);
        AddCross(All, EdgeCharacter, Values, Values);
        TDeepBatch Last = MakeBatch(TextWithOne(Length, Length), Placement);
        AddCross(Last, EdgeCharacter, Values, Values);
        if (!Queue.Add(std::move(All)) || !Queue.Add(std::move(Last)))
            return false;
    }
    // Texts of 1, 2, 4 and 16 MiB, a few bytes off the power of two for
    // some: every count at the ends, every start with the counts that
    // matter, since each call may scan the whole text.
    for (int32_t Length : {1 << 20, (1 << 20) + 1, (2 << 20) - 1, (4 << 20) + 3, 16 << 20}) {
        const std::vector<int32_t> Values = ExtremeValues(Length);
        TDeepBatch All = MakeBatch(TDeepText::Run(Length, EdgeCharacter), Placement);
        // The two crosses fix one of the lists at two values, so the calls grow with four times
        // the number of values and not with its square. Length + 1 is one more match than the text
        // holds.
        AddCross(All, EdgeCharacter, Values, {1, Length});
        AddCross(All, EdgeCharacter, {1, Length + 1}, Values);
        TDeepBatch Last = MakeBatch(TextWithOne(Length, Length), Placement);
        AddCross(Last, EdgeCharacter, Values, {1});
        // One match exists, so the counts 1 and 2 are the last that can be met and the first that
        // cannot.
        AddCross(Last, EdgeCharacter, {1, 2}, Values);
        if (!Queue.Add(std::move(All)) || !Queue.Add(std::move(Last)))
            return false;
    }
    return Queue.Flush();
}

bool SearchPageEnds(TBatchQueue &Queue)
{
    const int32_t Page = PageSize();
    // With pages of 4096 bytes the first byte goes from offset 3968 to 4095, and each of the 128
    // offsets meets 65 lengths. Alignment stays at -1, the only setting ParseDeepCase accepts
    // beside Across.
    for (int32_t Offset = Page - PageEndBytes; Offset < Page; ++Offset) {
        TPlacement Placement;
        Placement.Side = TTextSide::Across;
        Placement.PageOffset = int16_t(Offset);
        for (int32_t Length = 0; Length <= SmallLengthLimit; ++Length) {
            if (!AddEdgeBatches(Queue, Length, Placement))
                return false;
        }
    }
    return Queue.Flush();
}

bool SearchAddressSpace(TBatchQueue &Queue)
{
    const int32_t Page = PageSize();
    std::vector<int32_t> Lengths;
    for (int32_t Length = 0; Length <= 16; ++Length)
        Lengths.push_back(Length);
    // One below, at and one above each size, so a text ends just before, at and just after these
    // boundaries.
    for (int32_t Around : {32, 64, 128, 256, Page, 2 * Page}) {
        for (int32_t Offset = -1; Offset <= 1; ++Offset)
            Lengths.push_back(Around + Offset);
    }
    Lengths.push_back(2 * Page + 64);
    std::vector<int8_t> EveryAlignment;
    for (int8_t Alignment = 0; Alignment < 64; ++Alignment)
        EveryAlignment.push_back(Alignment);
    const std::vector<int8_t> Some(std::begin(SomeAlignments), std::end(SomeAlignments));
    for (TAddressClass Class : PinnedClasses) {
        // the straddling text's middle is at the mark whatever the side
        const std::vector<TTextSide> Sides = Class == TAddressClass::Straddle ? std::vector<TTextSide>{TTextSide::End}
                                                                              : std::vector<TTextSide>{TTextSide::End, TTextSide::Start};
        for (TTextSide Side : Sides) {
            for (int32_t Length : Lengths) {
                // Flush is not among the alignments of the loop below, so it gets its own call.
                if (!AddEdgeBatches(Queue, Length, {Side, -1, Class}))
                    return false;
                // Up to 65 bytes all 64 starts are tried, beyond that the 15 chosen ones, which
                // keeps the sweep over three address classes bounded.
                for (int8_t Alignment : Length <= EveryAlignmentLength ? EveryAlignment : Some) {
                    if (!AddEdgeBatches(Queue, Length, {Side, Alignment, Class}))
                        return false;
                }
            }
            for (int32_t Length : {65535, 65536, 65537}) {
                if (!AddEdgeBatches(Queue, Length, {Side, -1, Class}))
                    return false;
            }
            // the extreme counts and starts, where a sum with the address wraps
            for (int32_t Length : {1, 256, 65537}) {
                // The full cross is affordable here, as there are just three lengths with one text
                // each. The match lies on the last byte, so a start of 1 has the whole text before
                // it.
                const std::vector<int32_t> Values = ExtremeValues(Length);
                TDeepBatch Last = MakeBatch(TextWithOne(Length, Length), {Side, -1, Class});
                AddCross(Last, EdgeCharacter, Values, Values);
                if (!Queue.Add(std::move(Last)))
                    return false;
            }
        }
    }
    return Queue.Flush();
}

bool SearchSignals(TBatchQueue &Queue)
{
    // The seed is a constant, so a batch with a given number is the same in each run.
    for (int64_t Number = 0; Number < SignalBatches; ++Number) {
        if (!Queue.Add(ConditionBatch(SignalSeed, Number, TCallCondition::Signals)))
            return false;
    }
    return Queue.Flush();
}

namespace {

// One thread's share of the threads' cases, in blocks; false when a call
// failed (the runner holds it) or another thread's did (Stop).
bool RunThreadShare(TDeepRunner &Runner, int Index, std::atomic<bool> &Stop, const std::function<void()> &Working)
{
    std::vector<TDeepBatch> Block;
    for (int64_t First = 0; First < ThreadShareBatches; First += ThreadBlockBatches) {
        // This thread has no failure of its own, hence true; the one that set Stop reports false
        // for itself.
        if (Stop)
            return true;
        Block.clear();
        // The min shortens the last block if the share is not a multiple of the block size.
        for (int64_t Number = First; Number < std::min(First + ThreadBlockBatches, ThreadShareBatches); ++Number)
            Block.push_back(ThreadBatch(Index, Number));
        if (!Runner.Run(Block)) {
            // Set before returning, so that the other threads stop at their next block.
            Stop = true;
            return false;
        }
        // The helpers are given an empty function, and calling one would throw.
        if (Working)
            Working();
    }
    return true;
}

} // namespace

bool SearchThreads(TDeepRunner &Runner, const std::function<void()> &Working)
{
    TDeepTeam &Team = Runner.Team();
    std::atomic<bool> Stop{false};
    // Slot 0 belongs to the calling runner and the others to the helpers. The element is char
    // because the threads write neighbouring slots at the same time, and vector<bool> would pack
    // them into shared bytes.
    std::vector<char> Failed(TDeepTeam::HelperCount + 1, 0);
    // The lambdas hold references to Stop and Failed, so both must stay alive until the helpers
    // are done, and the slots below may be read only after that.
    Team.Run([&](TDeepRunner &Helper, int Index) { Failed[size_t(Index)] = !RunThreadShare(Helper, Index, Stop, {}); },
             [&] { Failed[0] = !RunThreadShare(Runner, 0, Stop, Working); });
    // The runner's own failure takes precedence and is already stored in it, so nothing has to be
    // copied.
    if (Failed[0])
        return false;
    for (int Index = 1; Index <= TDeepTeam::HelperCount; ++Index) {
        if (!Failed[size_t(Index)])
            continue;
        // the runner holds the failure, as when its own call failed
        const TDeepRunner &Helper = Team.Helper(Index);
        // If several helpers failed, the one with the lowest index is reported. The three fields
        // go together, as they describe the same failing call.
        Runner.FailingCase = Helper.FailingCase;
        Runner.FailingRandomCase = Helper.FailingRandomCase;
        Runner.Outcome = Helper.Outcome;
        return false;
    }
    return true;
}

TDeepBatch RandomBatch(uint64_t Seed, int64_t Number)
{
    static constexpr uint16_t Alphabets[] = {1, 2, 16, 256};
    // The stream depends on the seed and the number alone, so a batch can be made again without
    // those before it. The order of the draws is part of the case: an extra draw changes whatever
    // is drawn after it.
    TDeepRandom Random(MixSeed(Seed, uint64_t(Number)));
    const int32_t Length = RandomLength(Random);
    const uint16_t Alphabet = Alphabets[Random.Below(std::size(Alphabets))];
    const uint64_t TextSeed = Random.Next();
    TPlacement Placement;
    Placement.Side = Random.Chance(3, 4) ? TTextSide::End : TTextSide::Start;
    Placement.Alignment = Random.Chance(1, 2) ? int8_t(-1) : int8_t(Random.Below(64));
    TDeepBatch Batch = MakeBatch(TDeepText::Random(TextSeed, Alphabet, Length), Placement);
    // This changes the form and not the bytes: up to 64 bytes become explicit and an alphabet of
    // one becomes a run. The characters can therefore still be taken from TextSeed below.
    Batch.Text.Normalise();
    Batch.RandomCase = Number;
    // A quarter of the numbers, 3, 7, 11 and so on, run under signals.
    if (Number % 4 == 3)
        Batch.Under = TCallCondition::Signals;

    const std::vector<uint8_t> Characters = RandomAlphabet(TextSeed, Alphabet);
    // about how often each character of the alphabet occurs
    const int32_t Typical = Length / Alphabet + 2;
    // Longer texts get fewer calls, since a call may have to read through the whole text.
    const int Calls = Length <= 8192 ? 64 : Length <= (1 << 20) ? 16 : 8;
    for (int Call = 0; Call < Calls; ++Call) {
        // One call in five takes any byte, which with a small alphabet is mostly one that the text
        // lacks.
        const uint8_t Character = Random.Chance(4, 5) ? Characters[Random.Below(Characters.size())]
                                                      : uint8_t(Random.Below(256));
        const int32_t Count = RandomIndex(Random, Length, Typical, false);
        // Length also stands in for Typical here, so the second class of RandomIndex gives starts
        // inside the text as well.
        const int32_t Start = RandomIndex(Random, Length, Length, true);
        Batch.Calls.push_back({Character, Count, Start});
    }
    return Batch;
}

bool SearchRandom(TBatchQueue &Queue, uint64_t Seed, std::chrono::duration<double> Budget, int64_t First,
                  int64_t Step, int64_t &Made)
{
    const auto Started = std::chrono::steady_clock::now();
    // Callers with the same Step and different First values work on separate numbers: with Step 3,
    // First 0 takes 0, 3, 6 and First 1 takes 1, 4, 7. The clock is read before a batch is made,
    // so the last one may run past the budget.
    for (int64_t Number = First; std::chrono::steady_clock::now() - Started < Budget; Number += Step) {
        // Counted before Add, so a batch that fails is included. The caller's value is added to
        // and not reset.
        ++Made;
        if (!Queue.Add(RandomBatch(Seed, Number)))
            return false;
    }
    return Queue.Flush();
}

TDeepBatch ConditionBatch(uint64_t Seed, int64_t Number, TCallCondition Under)
{
    static constexpr uint16_t Alphabets[] = {2, 16, 256};
    TDeepRandom Random(MixSeed(Seed, uint64_t(Number)));
    const uint64_t Class = Random.Below(100);
    // The lengths start at 1, so the start drawn from 1 to Length below has a valid range. 35 in
    // 100 reach 64, 40 reach 1024 and 25 reach 8192.
    const int32_t Length = Class < 35 ? int32_t(Random.Between(1, SmallLengthLimit))
        : Class < 75                  ? int32_t(Random.Between(SmallLengthLimit + 1, 1024))
                                      : int32_t(Random.Between(1025, 8192));
    const uint16_t Alphabet = Alphabets[Random.Below(std::size(Alphabets))];
    const uint64_t TextSeed = Random.Next();
    TPlacement Placement;
    Placement.Alignment = Random.Chance(1, 2) ? int8_t(-1) : int8_t(Random.Below(64));
    TDeepBatch Batch = MakeBatch(TDeepText::Random(TextSeed, Alphabet, Length), Placement);
    Batch.Text.Normalise();
    Batch.Under = Under;
    const std::vector<uint8_t> Characters = RandomAlphabet(TextSeed, Alphabet);
    const int32_t Typical = Length / Alphabet + 2;
    for (int Call = 0; Call < 16; ++Call) {
        // Unlike RandomBatch, this takes characters from the alphabet and starts inside the text,
        // so the calls have valid arguments.
        const uint8_t Character = Characters[Random.Below(Characters.size())];
        // For 1024 bytes over 16 characters Typical is 66: three calls in four ask for 1 to 66,
        // the others for 66 to 132, which is often more than the text has.
        const int32_t Count = Random.Chance(1, 4) ? int32_t(Random.Between(Typical, 2 * Typical))
                                                  : int32_t(Random.Between(1, Typical));
        const int32_t Start = Random.Chance(1, 2) ? 1 : int32_t(Random.Between(1, Length));
        Batch.Calls.push_back({Character, Count, Start});
    }
    return Batch;
}
