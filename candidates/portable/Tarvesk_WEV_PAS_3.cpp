// Tarvesk_WEV_PAS_3: byte pointers, two bytes a step, running to the end of
// the text (Cur <= Last) whatever the count.  The second byte of the pair
// that starts at Last is the terminator: it is compared, and a match there
// that would end the count is refused.
#include "Catalogue.h"

#include <cstring>

extern "C" int32_t TARVESK_CALL Tarvesk_WEV_PAS_3(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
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
        Cur += 2;
    } while (Cur <= Last);   // Cur is at most Last + 2, still inside the readable bytes
    return 0;
}
