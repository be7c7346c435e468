#pragma once
// The 72 candidates of the tool and the routine contract they all keep.
//
// Register convention (32-bit x86): the character in AL (upper 24 bits of
// EAX unspecified), the text in EDX (0 for the empty text), the count in
// ECX, the start index as the one stack argument, removed by the callee;
// the result in EAX.  EBX, ESI, EDI, EBP and ESP are preserved and the x87
// unit is left usable.
//
// The text has its length as a 32-bit word in the four bytes before the
// first byte, a zero terminator after the last byte, and two more readable
// bytes after the terminator.
#include <cstdint>

#define TARVESK_CALL __attribute__((regparm(3), stdcall))
using TCandidateFunction = int32_t (TARVESK_CALL *)(uint8_t Character,
    const char *Text, int32_t Count, int32_t StartIndex);
struct TCatalogueEntry { const char *Name; TCandidateFunction Entry; };
constexpr int CatalogueSize = 72;
extern const TCatalogueEntry Catalogue[CatalogueSize];   // entry order 0..71
extern "C" int32_t TARVESK_CALL TarveskReference(uint8_t Character,
    const char *Text, int32_t Count, int32_t StartIndex);
