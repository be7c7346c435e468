/* A candidate written in C: the routine's contract stated plainly, as in
   the C++ example.  The same file builds as C++ too (TARVESK_ROUTINE makes
   the routine extern "C" there). */
#include "TarveskCandidate.h"

TARVESK_ROUTINE int32_t TARVESK_CALL Tarvesk_Example_C(uint8_t Character, const char *Text, int32_t Count,
                                                       int32_t StartIndex)
{
    int32_t Length, Position, Found = 0;
    if (Text == 0)
        return 0;
    /* the length word before the first byte */
    Length = ((const int32_t *)Text)[-1];
    if (Length <= 0 || Count < 1 || StartIndex < 1 || StartIndex > Length)
        return 0;
    for (Position = StartIndex; Position <= Length; ++Position) {
        if ((uint8_t)Text[Position - 1] == Character && ++Found == Count)
            return Position;
    }
    return 0;
}
