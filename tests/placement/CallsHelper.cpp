// A routine that calls a function outside its bytes: its helper is kept
// out of line, as a static helper the compiler does not inline is.
#include "TarveskCandidate.h"

static __attribute__((noinline)) int32_t CountFrom(const char *Text, int32_t Length, uint8_t Character)
{
    int32_t Found = 0;
    for (int32_t Index = 0; Index < Length; ++Index)
        Found += uint8_t(Text[Index]) == Character;
    return Found;
}

extern "C" int32_t TARVESK_CALL Tarvesk_Fixture_CallsHelper(uint8_t Character, const char *Text, int32_t Count,
                                                            int32_t StartIndex)
{
    if (Text == nullptr || StartIndex < 1)
        return 0;
    const int32_t Length = reinterpret_cast<const int32_t *>(Text)[-1];
    return CountFrom(Text + StartIndex - 1, Length - StartIndex + 1, Character) >= Count ? 1 : 0;
}
