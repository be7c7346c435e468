// Tarvesk_WEV_PAS: byte pointers, two bytes a step, stopping early.  The loop
// runs only while Cur + K <= Last, that is while at least as many bytes
// remain as occurrences are still wanted; once fewer remain the wanted one
// cannot exist.  Its bytes are also placed as Tarvesk_WEV_PAS_1.
//
// Cur is the address of the current byte, Last that of byte L, K the number
// of occurrences still to pass over before the wanted one.  The second byte
// of the pair that starts at Last is the terminator: it is compared, and a
// match there on K = 0 is refused.
#include "Catalogue.h"

#include <cstring>

extern "C" int32_t TARVESK_CALL Tarvesk_WEV_PAS(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    if (Text == nullptr || StartIndex <= 0 || Count <= 0)
        return 0;
    int32_t Length;
    std::memcpy(&Length, Text - 4, sizeof Length);   // the length word may be unaligned
    uint32_t K = uint32_t(Count) - 1;

    // The loop test before the first step, on offsets from the text:
    // (StartIndex - 1) + K <= Length - 1.  On addresses it could wrap, since
    // a start or count near 2^31 reaches past the address space.  As offsets
    // StartIndex + K is at most 2^32 - 3, exact in 32 bits; a length of 0
    // or less puts Last before the text, so nothing can be found.  No byte
    // is read when the count exceeds the bytes from the start to the end.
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
        Cur += 2;
        // Cur was at most Last and K only shrank, so Cur + K is at most
        // Last + 2, inside the readable bytes: the sum cannot wrap.
    } while (uintptr_t(Cur) + K <= uintptr_t(Last));
    return 0;
}
