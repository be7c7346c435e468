#pragma once
// Calls a candidate the way the program's callers do, but from an IA-32
// thunk that controls every register: EBX, ESI, EDI and EBP hold chosen
// patterns at the call, EAX holds the character with whatever is wanted in
// its upper 24 bits, and afterwards the thunk records what the candidate
// left behind before restoring the C++ caller's registers.
#include <cstddef>
#include <cstdint>

#include "Catalogue.h"

struct TRegisterPatterns {
    uint32_t Ebx, Esi, Edi, Ebp;
};

struct TRegisterRecord {
    uint32_t Ebx, Esi, Edi, Ebp;   // after the call
    int32_t EspShift;              // ESP after the call minus ESP before the start index was pushed
    uint16_t ControlBefore, ControlAfter;   // x87 control word around the call
    uint16_t TagAfter;             // x87 tag word right after the call (0xFFFF: all empty)
    uint16_t StatusAfterWork;      // x87 status word after FLD / FMUL / FSTP
    double Product;                // the result of that work: 1.5 * 2.25
};
// RegisterThunk.S writes the record at these offsets.
static_assert(offsetof(TRegisterRecord, EspShift) == 16);
static_assert(offsetof(TRegisterRecord, ControlBefore) == 20);
static_assert(offsetof(TRegisterRecord, TagAfter) == 24);
static_assert(offsetof(TRegisterRecord, StatusAfterWork) == 26);
static_assert(offsetof(TRegisterRecord, Product) == 28);

// Eax is the whole register at the call: the character in its low byte.
extern "C" int32_t CallCandidateChecked(TCandidateFunction Entry, uint32_t Eax,
    const char *Text, int32_t Count, int32_t StartIndex,
    const TRegisterPatterns *Patterns, TRegisterRecord *Record);
