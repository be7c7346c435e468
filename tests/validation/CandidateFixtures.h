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
}

// C++ (CandidateFixtures.cpp)
int32_t TARVESK_CALL FirstOccurrenceWhateverCount(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL CountBelowOneAsOne(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL StartBelowOneAsOne(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL ExaminesTerminator(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL FirstByteBeforeLength(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL LengthFromTerminator(uint8_t, const char *, int32_t, int32_t);

// Counts its calls and answers with CountedTarget's result.
int32_t TARVESK_CALL CountingCandidate(uint8_t, const char *, int32_t, int32_t);
extern TCandidateFunction CountedTarget;
extern int64_t CountedCalls;
