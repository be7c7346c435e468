// A shared object for --load --deep: routines that pass the 25 checks but
// break the contract where only the deep validation looks (one of them
// only where its random comparison looks), and three that keep it (one of
// them in plain C, DeepPlainC.c).  The one that keeps its count below the
// stack pointer is DeepLoadFixtures.S.
#include "Catalogue.h"
#include "DeepRoutines.h"

extern "C" {

[[gnu::visibility("hidden")]] int32_t TARVESK_CALL DeepReference(uint8_t Character, const char *Text,
                                                                int32_t Count, int32_t StartIndex)
{
    return TarveskReference(Character, Text, Count, StartIndex);
}

int32_t TARVESK_CALL Tarvesk_Deep_Correct(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    return DeepReference(Character, Text, Count, StartIndex);
}

// Looks one byte beyond the terminator and the two bytes after it.
int32_t TARVESK_CALL Tarvesk_Deep_ReadsPastTheEnd(uint8_t Character, const char *Text, int32_t Count,
                                                  int32_t StartIndex)
{
    if (Text != nullptr) {
        const int32_t Length = reinterpret_cast<const int32_t *>(Text)[-1];
        const volatile char *Beyond = Text + Length + 3;
        (void)*Beyond;
    }
    return DeepReference(Character, Text, Count, StartIndex);
}

// Loses every occurrence after position 8192 in texts of 9000 to 60000
// bytes: lengths that only the random comparison makes.
int32_t TARVESK_CALL Tarvesk_Random_LosesMidLengths(uint8_t Character, const char *Text, int32_t Count,
                                                    int32_t StartIndex)
{
    const int32_t Position = DeepReference(Character, Text, Count, StartIndex);
    if (Text == nullptr)
        return Position;
    const int32_t Length = reinterpret_cast<const int32_t *>(Text)[-1];
    return Length >= 9000 && Length <= 60000 && Position > 8192 ? 0 : Position;
}

// Wrong once the count needs more than 16 bits, far past the checks' 5000.
int32_t TARVESK_CALL Tarvesk_Deep_CountsIn16Bits(uint8_t Character, const char *Text, int32_t Count,
                                                 int32_t StartIndex)
{
    return DeepReference(Character, Text, Count > 0 ? Count & 0xFFFF : Count, StartIndex);
}

// Wrong for a text across 0x80000000.
int32_t TARVESK_CALL Tarvesk_Deep_ComparesAddressesSigned(uint8_t Character, const char *Text, int32_t Count,
                                                          int32_t StartIndex)
{
    return DeepRoutines::ComparesAddressesSigned(Character, Text, Count, StartIndex);
}

// Wrong when two threads call it at once.
int32_t TARVESK_CALL Tarvesk_Deep_UsesStaticScratch(uint8_t Character, const char *Text, int32_t Count,
                                                    int32_t StartIndex)
{
    return DeepRoutines::UsesStaticScratch(Character, Text, Count, StartIndex);
}

// Correct, reading whole aligned words.
int32_t TARVESK_CALL Tarvesk_Deep_AlignedWords(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    return DeepRoutines::AlignedWordReader(Character, Text, Count, StartIndex);
}
}
