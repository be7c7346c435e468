/* Placeholder until the routine is written: finds nothing. */
#include "TarveskAsm.h"

TARVESK_ROUTINE(Tarvesk_QRN_IA32_19)
    xor     eax, eax
    ret     4
TARVESK_END(Tarvesk_QRN_IA32_19)
