#pragma once
// What a candidate of your own needs: the routine's register convention.
// The character arrives in AL, the text in EDX (0 for the empty text), the
// count in ECX and the start index on the stack, which the routine removes;
// the result goes back in EAX.  EBX, ESI, EDI and EBP are the caller's and
// the x87 unit is left usable (EMMS after MMX code).
//
// The text has its length as a 32-bit word in the four bytes before the
// first byte, a zero after the last byte and two more readable bytes.
#include <cstdint>

#define TARVESK_CALL __attribute__((regparm(3), stdcall))
