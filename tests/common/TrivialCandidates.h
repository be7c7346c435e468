#pragma once
// Two candidates that are no candidates, for the tests of what the tool
// does around a call: one returns 0 whatever it is asked, one reads
// through a null address and faults.
#include "Catalogue.h"

namespace {

[[maybe_unused]] int32_t TARVESK_CALL AlwaysZero(uint8_t, const char *, int32_t, int32_t)
{
    return 0;
}

[[maybe_unused]] int32_t TARVESK_CALL ReadsThroughNull(uint8_t, const char *, int32_t, int32_t)
{
    const char *volatile Pointer = nullptr;
    return *Pointer;
}

} // namespace
