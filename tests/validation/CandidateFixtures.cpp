/*
 * Most of these candidates change an argument or hand TarveskReference to a shared routine in
 * FaultyRoutines, so their answers differ from the reference only where the altered rule matters.
 * ExaminesTerminator and LengthFromTerminator work out the length themselves. CountingCandidate
 * instead forwards through CountedTarget, which tests set together with CountedCalls before a run
 * and point back at the reference afterwards.
 */
#include "CandidateFixtures.h"

#include "FaultyRoutines.h"

#include <cstring>

// Must never be CountingCandidate itself, which would then call itself without end.
TCandidateFunction CountedTarget = TarveskReference;
int64_t CountedCalls = 0;

using FaultyRoutines::ScanOfLength;
using FaultyRoutines::StoredLength;

// With the count fixed at 1, asking for the second 'a' in "aba" gives 1 instead of 3.
int32_t TARVESK_CALL FirstOccurrenceWhateverCount(uint8_t Character, const char *Text, int32_t, int32_t StartIndex)
{
    return TarveskReference(Character, Text, 1, StartIndex);
}

int32_t TARVESK_CALL CountBelowOneAsOne(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    return TarveskReference(Character, Text, Count < 1 ? 1 : Count, StartIndex);
}

int32_t TARVESK_CALL StartBelowOneAsOne(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    return FaultyRoutines::StartBelowOneAsOne(TarveskReference, Character, Text, Count, StartIndex);
}

int32_t TARVESK_CALL SignedCompare(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    return FaultyRoutines::SignedCompare(Character, Text, Count, StartIndex);
}

int32_t TARVESK_CALL SecondByteFirstInEight(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    return FaultyRoutines::SecondByteFirstInEight(TarveskReference, Character, Text, Count, StartIndex);
}

int32_t TARVESK_CALL StartOneEarly(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    return FaultyRoutines::StartOneEarly(TarveskReference, Character, Text, Count, StartIndex);
}

int32_t TARVESK_CALL TerminatorFromLaterStarts(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    return FaultyRoutines::TerminatorFromLaterStarts(TarveskReference, Character, Text, Count, StartIndex);
}

int32_t TARVESK_CALL MmxStateAndCountIgnored(uint8_t Character, const char *Text, int32_t, int32_t StartIndex)
{
    // The fixed count makes a count check fail before the register check is reached, so the suite
    // ends with the MMX state still pending.
    return LeavesMmxState(Character, Text, 1, StartIndex);
}

// Admits a start one past the end and tests the byte there before it tests
// for the end: the terminator counts as a character at position L + 1.
int32_t TARVESK_CALL ExaminesTerminator(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    if (Text == nullptr)
        return 0;
    const int32_t Length = StoredLength(Text);
    if (Length <= 0 || Count < 1 || StartIndex < 1 || StartIndex > Length + 1)
        return 0;
    int32_t Found = 0;
    for (int32_t Position = StartIndex;; ++Position) {
        // Found grows only on a match. For "AB", character 0, count 1, start 3 returns 3, while
        // start 1 stops at position 2 and returns 0.
        if (uint8_t(Text[Position - 1]) == Character && ++Found == Count)
            return Position;
        if (Position >= Length)
            return 0;
    }
}

// Answers the commonest call from the first byte before it reads the length.
int32_t TARVESK_CALL FirstByteBeforeLength(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    // With a stored length of 0, a matching first byte still gives 1.
    if (Text != nullptr && Count == 1 && StartIndex == 1 && uint8_t(Text[0]) == Character)
        return 1;
    return TarveskReference(Character, Text, Count, StartIndex);
}

// Takes the length from the zero byte instead of the length word.
int32_t TARVESK_CALL LengthFromTerminator(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    if (Text == nullptr)
        return 0;
    // A text starting with code 0 gets length 0 here, so that code is not found at position 1.
    return ScanOfLength(Character, Text, int32_t(std::strlen(Text)), Count, StartIndex);
}

int32_t TARVESK_CALL CountingCandidate(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    // Counted before forwarding, so a call that faults is included.
    ++CountedCalls;
    return CountedTarget(Character, Text, Count, StartIndex);
}
