// A switch dense enough for a jump table: an indirect jump through a table
// of addresses, which no decoder can follow.  Each case computes something
// of its own, so that the compiler cannot turn the switch into a table of
// values.
#include "TarveskCandidate.h"

extern "C" int32_t TARVESK_CALL Tarvesk_Fixture_JumpTable(uint8_t Character, const char *Text, int32_t Count,
                                                          int32_t StartIndex)
{
    switch (Count) {
    case 0: return StartIndex + Character;
    case 1: return StartIndex * 3 - Character;
    case 2: return Text[StartIndex] ^ Character;
    case 3: return StartIndex << (Character & 7);
    case 4: return Text[0] + Text[1] * StartIndex;
    case 5: return StartIndex / (Character | 1);
    case 6: return Character - Text[StartIndex + 2];
    case 7: return (StartIndex | Character) * 5;
    default: return 0;
    }
}
