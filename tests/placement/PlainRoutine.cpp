// A routine compiled as anyone would compile it (the build's flags, -fPIC
// for a shared object): no calls, no globals, so it is movable.  The
// 1-based position of the Count-th occurrence of Character at or after
// StartIndex, or 0, walking a pointer instead of an index.
#include "TarveskCandidate.h"

extern "C" int32_t TARVESK_CALL Tarvesk_Fixture_Plain(uint8_t Character, const char *Text, int32_t Count,
                                                      int32_t StartIndex)
{
    if (Text == nullptr || Count < 1 || StartIndex < 1)
        return 0;
    const int32_t Length = reinterpret_cast<const int32_t *>(Text)[-1];
    if (StartIndex > Length)
        return 0;
    const char *End = Text + Length;
    for (const char *At = Text + StartIndex - 1; At != End; ++At) {
        if (uint8_t(*At) == Character && --Count == 0)
            return int32_t(At - Text) + 1;
    }
    return 0;
}
