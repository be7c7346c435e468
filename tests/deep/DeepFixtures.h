#pragma once
// Routines that keep the 25 checks' inputs right but break the contract
// where only the deep validation looks: one fault each.  Not candidates of
// the catalogue.  Where a fixture has no fault of its own in the result, it
// hands the computing over to TarveskReference.
#include "Catalogue.h"

extern "C" {
// IA-32 (DeepFixtures.S): the convention, and a read before the length word
int32_t TARVESK_CALL DeepChangesEbp(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepChangesEbxOnLongCounts(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepLeavesDirectionFlagSet(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepKeepsStartIndex(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepPopsTooMuch(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepChangesMxcsr(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepChangesX87Precision(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepLeavesMmxState(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepHangsOnHighCharacter(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepIllegalOnHugeCounts(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepReadsBeforeLengthWord(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepChangesStateThenFaults(uint8_t, const char *, int32_t, int32_t);
// right alone, wrong when a signal handler's frame lands below ESP
int32_t TARVESK_CALL DeepKeepsCountBelowStack(uint8_t, const char *, int32_t, int32_t);
}

// C++ (DeepFixtures.cpp): memory and results
int32_t TARVESK_CALL DeepReadsWordsThroughTerminator(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepWritesSentinel(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepSkipsHeadWhenMisaligned(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepLosesTailOfLongTexts(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepCountsModulo65536(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepStartIn30Bits(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepStartFarBelowZeroAsOne(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepWrongForMidLengths(uint8_t, const char *, int32_t, int32_t);

// C++ (DeepRoutines.h): wrong across 0x80000000, wrong from several threads at once
int32_t TARVESK_CALL DeepComparesAddressesSigned(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL DeepUsesStaticScratch(uint8_t, const char *, int32_t, int32_t);

// Correct: reads whole aligned 32-bit words, which never cross a page.
int32_t TARVESK_CALL DeepAlignedWordReader(uint8_t, const char *, int32_t, int32_t);
