// Tarvesk_Tib_Pas_1: the position-counter walk, one byte a step with the end
// test after every byte.  It never reads past the last byte of the text.
//
// Positions are unsigned: P runs up to L + 1, and L may be 2147483647, where
// a signed position would overflow.  Every position that takes part is in
// 1..2^31, so the unsigned comparisons are exact.
#include "Catalogue.h"

#include <cstring>

extern "C" int32_t TARVESK_CALL Tarvesk_Tib_Pas_1(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    int32_t Length = 0;
    if (Text != nullptr)
        std::memcpy(&Length, Text - 4, sizeof Length);   // the length word may be unaligned
    if (Count <= 0)
        return 0;
    if (StartIndex <= 0)
        return 0;
    if (Length < StartIndex)
        return 0;

    // From here 1 <= StartIndex <= Length, so both fit the unsigned range.
    const uint8_t *Bytes = reinterpret_cast<const uint8_t *>(Text);
    const uint32_t Last = uint32_t(Length);
    for (uint32_t Position = uint32_t(StartIndex); Position <= Last; ++Position) {
        if (Bytes[Position - 1] == Character) {
            --Count;
            if (Count <= 0)
                return int32_t(Position);
        }
    }
    return 0;
}
