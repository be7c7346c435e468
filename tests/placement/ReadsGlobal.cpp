// A routine built with -fPIC that reads a global: position-independent code
// finds the global through its own address (a get_pc_thunk call).  Also,
// built without -fPIC, a routine that reads it through its absolute
// address.
#include "TarveskCandidate.h"

extern "C" {
int32_t FixtureLimit = 3;

int32_t TARVESK_CALL Tarvesk_Fixture_ReadsGlobal(uint8_t Character, const char *Text, int32_t Count,
                                                 int32_t StartIndex)
{
    if (Text == nullptr || Count > FixtureLimit)
        return 0;
    return uint8_t(Text[StartIndex - 1]) == Character ? StartIndex : 0;
}
}
