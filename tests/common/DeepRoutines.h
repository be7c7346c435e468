#pragma once
// Routines that are right when called alone, on one thread, at the
// addresses the heap gives, and wrong in a real program, one way each; and
// two correct ones the deep validation must let pass.  The deep
// validation's tests and the --load fixture use the same code, so that the
// same fault fails in the tool's tests and through the program.
#include "FaultyRoutines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace DeepRoutines {

using FaultyRoutines::SearchedLength;
using FaultyRoutines::StoredLength;

using TAliasedWord = uint32_t __attribute__((may_alias));

// Compares addresses as signed numbers: for a text across 0x80000000 the
// end, taken as signed, lies before the start, and nothing is found.
inline int32_t ComparesAddressesSigned(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    const int32_t Length = SearchedLength(Text, Count, StartIndex);
    if (Length == 0)
        return 0;
    const char *End = Text + Length;
    int32_t Found = 0;
    for (const char *At = Text + (StartIndex - 1);
         int32_t(reinterpret_cast<uintptr_t>(At)) < int32_t(reinterpret_cast<uintptr_t>(End)); ++At) {
        if (uint8_t(*At) == Character && ++Found == Count)
            return int32_t(At - Text) + 1;
    }
    return 0;
}

// Copies the text into a static scratch buffer, 256 bytes at a time, and
// scans the copy: two threads at once scan each other's bytes.
inline int32_t UsesStaticScratch(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    static char Scratch[256];
    const int32_t Length = SearchedLength(Text, Count, StartIndex);
    if (Length == 0)
        return 0;
    int32_t Found = 0;
    for (int32_t Offset = StartIndex - 1; Offset < Length; Offset += int32_t(sizeof Scratch)) {
        const int32_t Size = std::min<int32_t>(int32_t(sizeof Scratch), Length - Offset);
        std::memcpy(Scratch, Text + Offset, size_t(Size));
        asm volatile("" ::: "memory");   // the scan reads the copy, not the text
        for (int32_t Index = 0; Index < Size; ++Index) {
            if (uint8_t(Scratch[Index]) == Character && ++Found == Count)
                return Offset + Index + 1;
        }
    }
    return 0;
}

// Correct: whole aligned words from the one that holds the start byte to
// the one that holds the last byte.  Such a word may begin up to three
// bytes before the start byte (the length word's bytes at most) and end up
// to three after the last (the terminator and the two readable bytes at
// most); bytes outside the start..last range are masked off by position.
inline int32_t AlignedWordReader(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    if (Text == nullptr || Count < 1 || StartIndex < 1)
        return 0;
    const int32_t Length = StoredLength(Text);
    if (StartIndex > Length)
        return 0;
    const uintptr_t Base = reinterpret_cast<uintptr_t>(Text);
    const uintptr_t First = Base + uintptr_t(StartIndex - 1), Last = Base + uintptr_t(Length - 1);
    int32_t Found = 0;
    for (uintptr_t Word = First & ~uintptr_t(3); Word <= Last; Word += 4) {
        const uint32_t Value = *reinterpret_cast<const TAliasedWord *>(Word);
        for (uintptr_t Byte = 0; Byte < 4; ++Byte) {
            const uintptr_t At = Word + Byte;
            if (At >= First && At <= Last && uint8_t(Value >> (8 * Byte)) == Character && ++Found == Count)
                return int32_t(At - Base) + 1;
        }
    }
    return 0;
}

} // namespace DeepRoutines
