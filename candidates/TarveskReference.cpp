// The routine contract in its plainest executable form.  Validation compares
// every candidate with it; it is no candidate itself.
#include "Catalogue.h"

extern "C" int32_t TARVESK_CALL TarveskReference(uint8_t Character,
    const char *Text, int32_t Count, int32_t StartIndex)
{
    if (Text == nullptr)
        return 0;
    const int32_t Length = reinterpret_cast<const int32_t *>(Text)[-1];
    if (Length <= 0 || Count < 1 || StartIndex < 1 || StartIndex > Length)
        return 0;
    int32_t Found = 0;
    for (int32_t Position = StartIndex; Position <= Length; ++Position) {
        if (uint8_t(Text[Position - 1]) == Character && ++Found == Count)
            return Position;
    }
    return 0;
}
