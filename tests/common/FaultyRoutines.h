#pragma once
// Routines with one plausible bug each, every one caught first by the check
// named beside it; apart from the bug they compute the contract, through
// the Reference they are handed.  The validation fixtures hand them
// TarveskReference, the --load fixture its own reference, so that the same
// bug fails the same call in the tool's tests and through the program.
#include "Catalogue.h"

#include <cstring>

namespace FaultyRoutines {

inline int32_t StoredLength(const char *Text)
{
    int32_t Length = 0;
    std::memcpy(&Length, Text - sizeof Length, sizeof Length);
    return Length;
}

// The text's length when the contract has a search to make (a text, count
// and start index of 1 or more, the start within the text), 0 otherwise.
inline int32_t SearchedLength(const char *Text, int32_t Count, int32_t StartIndex)
{
    if (Text == nullptr || Count < 1 || StartIndex < 1)
        return 0;
    const int32_t Length = StoredLength(Text);
    return StartIndex <= Length ? Length : 0;
}

// The contract's scan over StartIndex..Length, with the length given: the
// base of a routine that is wrong about the length only.
inline int32_t ScanOfLength(uint8_t Character, const char *Text, int32_t Length, int32_t Count, int32_t StartIndex)
{
    if (Length <= 0 || Count < 1 || StartIndex < 1 || StartIndex > Length)
        return 0;
    int32_t Found = 0;
    for (int32_t Position = StartIndex; Position <= Length; ++Position) {
        if (uint8_t(Text[Position - 1]) == Character && ++Found == Count)
            return Position;
    }
    return 0;
}

// Check 12: compares each byte as a signed char with the character's code,
// so no code above 127 is ever found (the first call with count 3 on
// three 128s).
inline int32_t SignedCompare(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    const int32_t Length = SearchedLength(Text, Count, StartIndex);
    int32_t Found = 0;
    for (int32_t Position = StartIndex; Position <= Length; ++Position) {
        if (int(static_cast<signed char>(Text[Position - 1])) == int(Character) && ++Found == Count)
            return Position;
    }
    return 0;
}

// Check 17: texts of exactly eight bytes take an unrolled path that tests
// the second byte before the first, so a character at positions 1 and 2
// is found at 2.
inline int32_t SecondByteFirstInEight(TCandidateFunction Reference, uint8_t Character, const char *Text,
                                      int32_t Count, int32_t StartIndex)
{
    if (Text != nullptr && StoredLength(Text) == 8 && Count == 1 && StartIndex == 1
        && uint8_t(Text[1]) == Character)
        return 2;
    return Reference(Character, Text, Count, StartIndex);
}

// Check 19: with a start above 1 and a count above 1 the search begins one
// place early.
inline int32_t StartOneEarly(TCandidateFunction Reference, uint8_t Character, const char *Text, int32_t Count,
                             int32_t StartIndex)
{
    if (Count > 1 && StartIndex > 1)
        --StartIndex;
    return Reference(Character, Text, Count, StartIndex);
}

// Check 24: with a start above 1 and a count above 1 the scan runs one
// byte too far, and the zero behind the text counts as a character.
inline int32_t TerminatorFromLaterStarts(TCandidateFunction Reference, uint8_t Character, const char *Text,
                                         int32_t Count, int32_t StartIndex)
{
    if (Text == nullptr || Count < 2 || StartIndex < 2)
        return Reference(Character, Text, Count, StartIndex);
    const int32_t Length = StoredLength(Text);
    if (StartIndex > Length)
        return 0;
    int32_t Found = 0;
    for (int32_t Position = StartIndex; Position <= Length + 1; ++Position) {
        if (uint8_t(Text[Position - 1]) == Character && ++Found == Count)
            return Position;
    }
    return 0;
}

// Check 20: a start below 1 is taken as 1.
inline int32_t StartBelowOneAsOne(TCandidateFunction Reference, uint8_t Character, const char *Text,
                                  int32_t Count, int32_t StartIndex)
{
    return Reference(Character, Text, Count, StartIndex < 1 ? 1 : StartIndex);
}

} // namespace FaultyRoutines
