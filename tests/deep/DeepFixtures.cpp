#include "DeepFixtures.h"

#include "DeepRoutines.h"
#include "FaultyRoutines.h"

#include <cstdint>
#include <cstring>

namespace {

using FaultyRoutines::StoredLength;

bool Searchable(const char *Text, int32_t Length, int32_t Count, int32_t StartIndex)
{
    return Text != nullptr && Length > 0 && Count >= 1 && StartIndex >= 1 && StartIndex <= Length;
}

} // namespace

// Four bytes at a time from the start byte, up to the word that holds the
// terminator: when that word begins at the terminator it reaches one byte
// past the readable ones.
int32_t TARVESK_CALL DeepReadsWordsThroughTerminator(uint8_t Character, const char *Text, int32_t Count,
                                                     int32_t StartIndex)
{
    if (Text == nullptr)
        return 0;
    const int32_t Length = StoredLength(Text);
    if (!Searchable(Text, Length, Count, StartIndex))
        return 0;
    int32_t Found = 0;
    for (int32_t Offset = StartIndex - 1; Offset <= Length; Offset += 4) {
        uint32_t Word;
        std::memcpy(&Word, Text + Offset, sizeof Word);
        for (int Byte = 0; Byte < 4; ++Byte) {
            const int32_t Position = Offset + Byte + 1;
            if (Position > Length)
                return 0;
            if (uint8_t(Word >> (8 * Byte)) == Character && ++Found == Count)
                return Position;
        }
    }
    return 0;
}

// Puts the character into the terminator as a sentinel, so that the loop
// needs no end test, and the zero back afterwards.
int32_t TARVESK_CALL DeepWritesSentinel(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    if (Text == nullptr)
        return 0;
    const int32_t Length = StoredLength(Text);
    if (!Searchable(Text, Length, Count, StartIndex))
        return 0;
    volatile char *Terminator = const_cast<char *>(Text) + Length;
    *Terminator = char(Character);
    int32_t Position = StartIndex, Found = 0;
    for (;; ++Position) {
        if (uint8_t(Text[Position - 1]) != Character)
            continue;
        if (Position > Length || ++Found == Count)
            break;
    }
    *Terminator = 0;
    return Position <= Length ? Position : 0;
}

// Means to read aligned words, and for a text that does not start at a
// word boundary begins at the first whole word: the bytes before it are
// never looked at.
int32_t TARVESK_CALL DeepSkipsHeadWhenMisaligned(uint8_t Character, const char *Text, int32_t Count,
                                                 int32_t StartIndex)
{
    const int32_t Misalignment = int32_t(reinterpret_cast<uintptr_t>(Text) & 3);
    if (Text != nullptr && Misalignment != 0 && StartIndex >= 1 && StartIndex <= 4 - Misalignment)
        StartIndex = 4 - Misalignment + 1;
    return TarveskReference(Character, Text, Count, StartIndex);
}

// Unrolled over 64 KiB blocks for texts above 1 MiB, without the tail.
int32_t TARVESK_CALL DeepLosesTailOfLongTexts(uint8_t Character, const char *Text, int32_t Count,
                                              int32_t StartIndex)
{
    if (Text == nullptr)
        return 0;
    int32_t Length = StoredLength(Text);
    if (Length > (1 << 20))
        Length &= ~0xFFFF;
    return FaultyRoutines::ScanOfLength(Character, Text, Length, Count, StartIndex);
}

// Keeps the count in a 16-bit register.
int32_t TARVESK_CALL DeepCountsModulo65536(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    if (Count > 0xFFFF)
        Count &= 0xFFFF;
    return TarveskReference(Character, Text, Count, StartIndex);
}

// Keeps the start index in 30 bits, the top two used as flags.
int32_t TARVESK_CALL DeepStartIn30Bits(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    if (StartIndex > 0)
        StartIndex &= 0x3FFFFFFF;
    return TarveskReference(Character, Text, Count, StartIndex);
}

// Refuses start indexes from -65535 to 0 and takes any lower one as 1.
int32_t TARVESK_CALL DeepStartFarBelowZeroAsOne(uint8_t Character, const char *Text, int32_t Count,
                                                int32_t StartIndex)
{
    if (StartIndex < -65535)
        StartIndex = 1;
    return TarveskReference(Character, Text, Count, StartIndex);
}

// Loses every occurrence after position 8192 in texts of 9000 to 60000
// bytes: lengths that only the random comparison makes.
int32_t TARVESK_CALL DeepWrongForMidLengths(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    const int32_t Position = TarveskReference(Character, Text, Count, StartIndex);
    if (Text == nullptr)
        return Position;
    const int32_t Length = StoredLength(Text);
    return Length >= 9000 && Length <= 60000 && Position > 8192 ? 0 : Position;
}

int32_t TARVESK_CALL DeepComparesAddressesSigned(uint8_t Character, const char *Text, int32_t Count,
                                                 int32_t StartIndex)
{
    return DeepRoutines::ComparesAddressesSigned(Character, Text, Count, StartIndex);
}

int32_t TARVESK_CALL DeepUsesStaticScratch(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    return DeepRoutines::UsesStaticScratch(Character, Text, Count, StartIndex);
}

int32_t TARVESK_CALL DeepAlignedWordReader(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    return DeepRoutines::AlignedWordReader(Character, Text, Count, StartIndex);
}
