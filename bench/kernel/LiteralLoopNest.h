#pragma once
// The benchmark's loop nest written out in plain C++ and compiled at -O2,
// the yardstick the kernel's runtime figure is held against: one call in
// the count loop, the routine, the text and the character read from memory
// for every call, the result stored after every call.  The caller reads the
// counter around it.
#include "Catalogue.h"

#include <cstdint>

// What every call reads; external, so the compiler cannot see through them.
extern TCandidateFunction LiteralCandidate;
extern const char *LiteralText;
extern uint8_t LiteralChar;
extern int32_t LiteralResult;

// 4000 passes of 22 x 22 x 9 calls of LiteralCandidate.
void LiteralLoopNest();
// One pass, for a harness that times pass by pass.
void LiteralPass();
