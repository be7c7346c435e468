// Placeholder until the routine is written: finds nothing.
#include "Catalogue.h"

extern "C" int32_t TARVESK_CALL Tarvesk_Tib_Pas_1(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    (void)Character; (void)Text; (void)Count; (void)StartIndex;
    return 0;
}
