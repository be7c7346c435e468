#pragma once
// The deep validation's call of a candidate (ConventionCall.S): the same
// register convention and time-limit flag as ProtectedCall, but the
// callee-saved registers are loaded with known values of our own before the
// call, and everything the convention says a candidate leaves as it found
// it is recorded straight after the return: EBX, ESI, EDI, EBP, ESP, the
// direction flag, the x87 control and tag words and MXCSR.  The thunk then
// restores all of them, so the tool goes on as if the call had kept the
// convention.
//
// This header is also read by the assembler, for the values and the
// record's offsets.

// Values the callee-saved registers hold at the call.
#define CONVENTION_EBX 0x31415926
#define CONVENTION_ESI 0x27182818
#define CONVENTION_EDI 0x16180339
#define CONVENTION_EBP 0x14142135

// Offsets in TConventionRecord.
#define RECORD_EBX 0
#define RECORD_ESI 4
#define RECORD_EDI 8
#define RECORD_EBP 12
#define RECORD_ESP_BEFORE 16
#define RECORD_ESP_AFTER 20
#define RECORD_DIRECTION_PROBE 24
#define RECORD_MXCSR_BEFORE 28
#define RECORD_MXCSR_AFTER 32
#define RECORD_ENVIRONMENT_BEFORE 36
#define RECORD_ENVIRONMENT_AFTER 64
#define RECORD_PROBE 92

#ifndef __ASSEMBLER__
#include "Catalogue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TConventionRecord {
    uint32_t Ebx, Esi, Edi, Ebp;       // after the return
    uint32_t EspBefore, EspAfter;      // before the start index was pushed; after the return
    uint32_t DirectionProbe;           // ESI after a LODSB from &Probe[1], as an offset in the record
    uint32_t MxcsrBefore, MxcsrAfter;
    uint8_t EnvironmentBefore[28];     // FNSTENV images (32-bit protected-mode layout)
    uint8_t EnvironmentAfter[28];
    uint8_t Probe[4];

    uint16_t ControlBefore() const { return Word(EnvironmentBefore, 0); }
    uint16_t ControlAfter() const { return Word(EnvironmentAfter, 0); }
    uint16_t TagBefore() const { return Word(EnvironmentBefore, 8); }
    uint16_t TagAfter() const { return Word(EnvironmentAfter, 8); }
    int32_t EspShift() const { return int32_t(EspAfter - EspBefore); }
    bool DirectionFlagSet() const;

private:
    static uint16_t Word(const uint8_t *Environment, int Offset)
    {
        return uint16_t(Environment[Offset] | Environment[Offset + 1] << 8);
    }
};
static_assert(offsetof(TConventionRecord, EspBefore) == RECORD_ESP_BEFORE);
static_assert(offsetof(TConventionRecord, DirectionProbe) == RECORD_DIRECTION_PROBE);
static_assert(offsetof(TConventionRecord, MxcsrBefore) == RECORD_MXCSR_BEFORE);
static_assert(offsetof(TConventionRecord, EnvironmentBefore) == RECORD_ENVIRONMENT_BEFORE);
static_assert(offsetof(TConventionRecord, EnvironmentAfter) == RECORD_ENVIRONMENT_AFTER);
static_assert(offsetof(TConventionRecord, Probe) == RECORD_PROBE);

// Calls Candidate with AL = the low byte of Eax (the upper 24 bits as
// given), EDX = Text, ECX = Count and StartIndex pushed, and returns its
// EAX.  Record is written before and after the call and must not be null.
// CandidateRunning is set only while the candidate runs, as in
// ProtectedCall; a fault or the time limit leaves by the fault guard's
// jump, and then RestoreCallerState puts back what the jump does not.
extern "C" int32_t ConventionCall(TCandidateFunction Candidate, uint32_t Eax, const char *Text,
    int32_t Count, int32_t StartIndex, TConventionRecord *Record);

// Fills the record's before-state from the caller's x87 environment and
// MXCSR, so that RestoreCallerState is safe before any call was made.
void RecordCallerState(TConventionRecord &Record);

// After a fault or the time limit ended a ConventionCall: the x87
// environment and MXCSR as they were at the call (the guard's jump gives
// back the registers, and the signal left the direction flag clear).
void RestoreCallerState(const TConventionRecord &Record);

// What the call broke, one bit each.
enum TConventionBreach : uint32_t {
    BreachEbx = 1 << 0,
    BreachEsi = 1 << 1,
    BreachEdi = 1 << 2,
    BreachEbp = 1 << 3,
    BreachStack = 1 << 4,
    BreachDirectionFlag = 1 << 5,
    BreachMxcsr = 1 << 6,
    BreachX87Control = 1 << 7,
    BreachX87Tag = 1 << 8,
};

// MXCSR is compared in its control bits only: its six exception flags are
// sticky results of SSE arithmetic, not a setting a caller relies on.
constexpr uint32_t MxcsrControlBits = 0xFFC0;

uint32_t ConventionBreaches(const TConventionRecord &Record);

// Each breach by name, in the order of the bits: "EBP changed from
// 0x14142135 to 0x00000000", "the start index was not removed from the
// stack (ESP 4 lower)", "the direction flag was left set", "MXCSR changed
// from 0x1F80 to 0x7F80", "x87 control word changed (precision) from
// 0x037F to 0x007F", "x87 tag word not empty (EMMS missing)".
std::vector<std::string> DescribeConventionBreaches(const TConventionRecord &Record);
#endif
