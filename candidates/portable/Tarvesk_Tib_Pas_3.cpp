// Tarvesk_Tib_Pas_3: the results of Tarvesk_Tib_Pas_2 from a rotated loop.
// The inner loop only compares and advances; the countdown lives on two side
// paths that rejoin it, so the common path carries no counting at all.  The
// loop is entered at its compare, because the entry tests have already made
// sure the first pair starts inside the text.  As in Tarvesk_Tib_Pas_2 the
// pair that starts at the last byte reads the terminator and refuses a match
// there.
//
// The gotos are the loop: the side paths jump back into the middle of it,
// which no structured loop statement expresses without duplicating code.
// Positions are unsigned so that P + 2 near 2147483647 stays exact.
#include "Catalogue.h"

#include <cstring>

extern "C" int32_t TARVESK_CALL Tarvesk_Tib_Pas_3(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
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

    const uint8_t *Bytes = reinterpret_cast<const uint8_t *>(Text);
    const uint32_t Last = uint32_t(Length);
    uint32_t Position = uint32_t(StartIndex);
    goto Compare;

Advance:
    Position += 2;
    if (Position > Last)
        return 0;
Compare:
    if (Bytes[Position - 1] == Character)
        goto MatchFirst;
    if (Bytes[Position] == Character)
        goto MatchSecond;
    goto Advance;

MatchFirst:
    --Count;
    if (Count <= 0)
        return int32_t(Position);
    if (Bytes[Position] != Character)
        goto Advance;
    // the second byte matches as well
MatchSecond:
    --Count;
    if (Count > 0)
        goto Advance;
    return Last <= Position ? 0 : int32_t(Position + 1);
}
