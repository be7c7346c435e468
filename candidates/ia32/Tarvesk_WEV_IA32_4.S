/* Placeholder until the routine is written: finds nothing. */
#include "TarveskAsm.h"

TARVESK_ROUTINE(Tarvesk_WEV_IA32_4)
    xor     eax, eax
    ret     4
TARVESK_END(Tarvesk_WEV_IA32_4)
