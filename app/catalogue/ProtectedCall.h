#pragma once
// The one way the tool calls a candidate (ProtectedCall.S): whatever the
// candidate does to EBX, ESI, EDI, EBP, ESP and the direction flag, the
// caller has its own back afterwards, and the time limit (FaultGuard.h) may
// end the call while the candidate runs.
#include "Catalogue.h"

#include <cstdint>

// The registers around one call, for the register check.
struct TRegisterRecord {
    uint32_t EbxBefore, EdiBefore, EsiBefore;
    uint32_t EbxAfter, EdiAfter, EsiAfter;
};

// Calls Candidate with the candidate convention and returns its result.
// With a Record, EBX, EDI and ESI are recorded straight before and straight
// after the call; the candidate sees what the caller left in them.
extern "C" int32_t ProtectedCall(TCandidateFunction Candidate, uint32_t Character,
    const char *Text, int32_t Count, int32_t StartIndex, TRegisterRecord *Record);

// 1 once a call on this thread returned with the x87 control word's or
// MXCSR's control bits changed (ProtectedCall puts them back); the command
// that ran the candidate clears it before and reads it after.
extern "C" [[gnu::tls_model("initial-exec")]] thread_local int ProtectedCallControlChanged;
