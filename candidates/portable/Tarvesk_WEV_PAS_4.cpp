// Tarvesk_WEV_PAS_4: byte pointers, groups of four as one straight-line body,
// running to the end of the text (Cur <= Last) whatever the count.
//
// A group that starts near Last reaches up to Last + 3, the second byte after
// the terminator.  Those bytes are compared, but a match that ends the count
// there is refused: the byte at Cur + j lies after Last when Cur + j - 1 >=
// Last.
#include "Catalogue.h"

#include <cstring>

extern "C" int32_t TARVESK_CALL Tarvesk_WEV_PAS_4(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    if (Text == nullptr || StartIndex <= 0 || Count <= 0)
        return 0;
    int32_t Length;
    std::memcpy(&Length, Text - 4, sizeof Length);   // the length word may be unaligned
    uint32_t K = uint32_t(Count) - 1;

    // Last < Cur, compared as positions: as addresses, Cur for a start far
    // beyond the text would wrap, and Last for a negative length too.
    if (Length < StartIndex)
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
    } while (Cur <= Last);   // Cur is at most Last + 4, one past the readable bytes
    return 0;
}
