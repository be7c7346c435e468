// A candidate written in C++: the routine's contract stated plainly.
// Position P (1-based) of the Count-th occurrence of Character at or after
// StartIndex, or 0.  Only the functions whose names begin with Tarvesk_
// join the catalogue; the helper stays out of it by its name.
#include "TarveskCandidate.h"

extern "C" int32_t TARVESK_CALL Tarvesk_Example_Cpp(uint8_t Character, const char *Text, int32_t Count,
                                                    int32_t StartIndex)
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
