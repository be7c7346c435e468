// Tarvesk_Tib_Pas_2: the position-counter walk, two bytes a step as one
// straight-line body, with one end test per pair.  When the pair starts at
// the last byte its second byte is the terminator: it is compared, but a
// match there that would end the count is refused.
//
// Positions are unsigned: P + 2 may pass 2147483647 when L is near it, and
// the unsigned comparisons stay exact for every position up to L + 2.
#include "Catalogue.h"

#include <cstring>

extern "C" int32_t TARVESK_CALL Tarvesk_Tib_Pas_2(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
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

    // The entry tests leave Position <= Last, so the first pair needs no test.
    const uint8_t *Bytes = reinterpret_cast<const uint8_t *>(Text);
    const uint32_t Last = uint32_t(Length);
    uint32_t Position = uint32_t(StartIndex);
    do {
        if (Bytes[Position - 1] == Character) {
            --Count;
            if (Count <= 0)
                return int32_t(Position);
        }
        if (Bytes[Position] == Character) {
            --Count;
            if (Count <= 0)
                return Last <= Position ? 0 : int32_t(Position + 1);
        }
        Position += 2;
    } while (Position <= Last);
    return 0;
}
