#pragma once
// A call to a candidate with chosen garbage in the upper 24 bits of EAX.
// A C++ caller zero-extends the character, so a candidate that wrongly uses
// all of EAX would pass every test made of plain calls.
#include <cstdint>

#include "Catalogue.h"

// EaxBits is EAX at the call with its low byte replaced by the character.
extern "C" int32_t CallWithDirtyEax(TCandidateFunction Routine, uint32_t EaxBits,
    uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex);
