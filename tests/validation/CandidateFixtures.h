#pragma once
// Candidates with one deliberate fault each, not in the catalogue: every
// validation check must catch the fault it exists for.  Apart from that
// fault they compute the contract (most hand over to TarveskReference).
#include "Catalogue.h"

extern "C" {
// IA-32 (CandidateFixtures.S)
int32_t TARVESK_CALL ReadsFirstByteOfNullText(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL ChangesEbx(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL ChangesEdi(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL ChangesEsi(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL LeavesMmxState(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL LeavesMmxStateUnmasked(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL ChangesEbxAndLeavesMmxState(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL LoopsForeverOnCountNine(uint8_t, const char *, int32_t, int32_t);
// MMX state left only by calls on texts longer than 64 bytes, which check
// 15's own call never reaches; the second with invalid operations unmasked.
int32_t TARVESK_CALL LeavesMmxStateOnLongTexts(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL LeavesUnmaskedMmxStateOnLongTexts(uint8_t, const char *, int32_t, int32_t);
}

// C++ (CandidateFixtures.cpp)
int32_t TARVESK_CALL FirstOccurrenceWhateverCount(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL CountBelowOneAsOne(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL StartBelowOneAsOne(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL ExaminesTerminator(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL FirstByteBeforeLength(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL LengthFromTerminator(uint8_t, const char *, int32_t, int32_t);
// FaultyRoutines.h over TarveskReference: checks 12, 17, 19 and 24.
int32_t TARVESK_CALL SignedCompare(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL SecondByteFirstInEight(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL StartOneEarly(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL TerminatorFromLaterStarts(uint8_t, const char *, int32_t, int32_t);
// Ignores the count (fails check 2) and leaves MMX state behind.
int32_t TARVESK_CALL MmxStateAndCountIgnored(uint8_t, const char *, int32_t, int32_t);

// Calls Check with sentinel values in EBX, ESI and EDI and stores what the
// three hold afterwards (CallerRegisters.S).
extern "C" bool CallWithSentinels(bool (*Check)(), uint32_t Seen[3]);
constexpr uint32_t SentinelEbx = 0x1B2C3D4E, SentinelEsi = 0x5F607182, SentinelEdi = 0x93A4B5C6;

// Counts its calls and answers with CountedTarget's result.
int32_t TARVESK_CALL CountingCandidate(uint8_t, const char *, int32_t, int32_t);
extern TCandidateFunction CountedTarget;
extern int64_t CountedCalls;
