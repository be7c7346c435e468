/* Placeholder until the routine is written: finds nothing. */
#include "TarveskAsm.h"

TARVESK_ROUTINE(Tarvesk_Tib_Asm_1)
    xor     eax, eax
    ret     4
TARVESK_END(Tarvesk_Tib_Asm_1)
