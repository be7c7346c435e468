// Tarvesk_QRN_Pas_6: a 0-based index, two bytes a step, with the bound test
// after each byte rather than once per pair, so the walk never reads the
// terminator.
//
// The index stays within 0..L and L <= 2147483647, so signed arithmetic
// cannot overflow here.
#include "Catalogue.h"

#include <cstring>

extern "C" int32_t TARVESK_CALL Tarvesk_QRN_Pas_6(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    if (Text == nullptr)
        return 0;
    int32_t Length;
    std::memcpy(&Length, Text - 4, sizeof Length);   // the length word may be unaligned
    if (Length <= 0 || Count <= 0 || StartIndex <= 0 || Length < StartIndex)
        return 0;

    const uint8_t *Bytes = reinterpret_cast<const uint8_t *>(Text);
    int32_t Index = StartIndex - 1;
    do {
        if (Bytes[Index] == Character) {
            --Count;
            if (Count == 0)
                return Index + 1;
        }
        ++Index;
        if (Index >= Length)
            return 0;
        if (Bytes[Index] == Character) {
            --Count;
            if (Count == 0)
                return Index + 1;
        }
        ++Index;
    } while (Index < Length);
    return 0;
}
