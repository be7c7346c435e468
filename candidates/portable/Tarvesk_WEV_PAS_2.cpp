// Tarvesk_WEV_PAS_2: Tarvesk_WEV_PAS with groups of four as one straight-line
// body, stopping early once fewer bytes remain than occurrences are still
// wanted (Cur + K <= Last).
//
// A group that starts near Last reaches up to Last + 3, the second byte after
// the terminator.  Those bytes are compared, but a match that ends the count
// there is refused: the byte at Cur + j lies after Last when Cur + j - 1 >=
// Last.
#include "Catalogue.h"

#include <cstring>

extern "C" int32_t TARVESK_CALL Tarvesk_WEV_PAS_2(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    if (Text == nullptr || StartIndex <= 0 || Count <= 0)
        return 0;
    int32_t Length;
    std::memcpy(&Length, Text - 4, sizeof Length);   // the length word may be unaligned
    uint32_t K = uint32_t(Count) - 1;

    // The loop test before the first step, on offsets from the text, where
    // it is exact: StartIndex + K is at most 2^32 - 3, while on addresses a
    // start or count near 2^31 would wrap.  No byte is read when the count
    // exceeds the bytes from the start to the end.
    if (Length <= 0 || uint32_t(StartIndex) + K > uint32_t(Length))
        return 0;

    const uint8_t *Bytes = reinterpret_cast<const uint8_t *>(Text);
    const uint8_t *Cur = Bytes + (StartIndex - 1);
    const uint8_t *const Last = Bytes + (Length - 1);
    do {
        if (Cur[0] == Character) {
            if (K == 0)
                return int32_t(Cur - Bytes) + 1;
            --K;
        }
        if (Cur[1] == Character) {
            if (K == 0)
                return Cur >= Last ? 0 : int32_t(Cur - Bytes) + 2;
            --K;
        }
        if (Cur[2] == Character) {
            if (K == 0)
                return Cur + 1 >= Last ? 0 : int32_t(Cur - Bytes) + 3;
            --K;
        }
        if (Cur[3] == Character) {
            if (K == 0)
                return Cur + 2 >= Last ? 0 : int32_t(Cur - Bytes) + 4;
            --K;
        }
        Cur += 4;
        // Cur was at most Last and K only shrank, so Cur + K is at most
        // Last + 4, one past the readable bytes: the sum cannot wrap.
    } while (uintptr_t(Cur) + K <= uintptr_t(Last));
    return 0;
}
