#ifndef TARVESK_CANDIDATE_H
#define TARVESK_CANDIDATE_H
/* What a candidate of your own needs: the routine's register convention,
 * for C and C++ alike.  The character arrives in AL, the text in EDX (0 for
 * the empty text), the count in ECX and the start index on the stack, which
 * the routine removes; the result goes back in EAX.  EBX, ESI, EDI and EBP
 * are the caller's and the x87 unit is left usable (EMMS after MMX code).
 *
 * The text has its length as a 32-bit word in the four bytes before the
 * first byte, a zero after the last byte and two more readable bytes.
 *
 * The tool finds a routine by its plain name, so a C++ routine is declared
 * extern "C"; TARVESK_ROUTINE does that in C++ and nothing in C:
 *
 *     TARVESK_ROUTINE int32_t TARVESK_CALL Tarvesk_Mine(uint8_t Character,
 *         const char *Text, int32_t Count, int32_t StartIndex);
 */
#ifdef __cplusplus
#include <cstdint>
#define TARVESK_ROUTINE extern "C"
#else
#include <stdint.h>
#define TARVESK_ROUTINE
#endif

#define TARVESK_CALL __attribute__((regparm(3), stdcall))

#endif
