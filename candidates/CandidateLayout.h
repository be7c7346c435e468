#pragma once
// What the build knows about the placed code, for the tests that check the
// layout and the contract: the code size of each of the 18 implementations
// (layout order), which of them stop early and which are IA-32 (catalogue order), the bounds of
// the candidate code section, and the start-up state of the Tarvesk_WEV
// module.  All but the last are generated from CandidateTable.txt.
#include <cstdint>

struct TCandidateCodeSize { const char *Implementation; int32_t Bytes; };
extern const TCandidateCodeSize CandidateCodeSizes[];
extern const int CandidateCodeSizeCount;

// StopsEarly: returns 0 without reading a byte of the text once fewer bytes
// remain from the start than occurrences are still wanted.  Ia32: written in
// IA-32 assembly (ia32/<name>.S), not portable C++.
struct TCandidateImplementation { const char *Name; bool StopsEarly; bool Ia32; };
extern const TCandidateImplementation CandidateImplementations[];
extern const int CandidateImplementationCount;

extern "C" const char TarveskCandidateCode[];
extern "C" const char TarveskCandidateCodeEnd[];

// The four filler routines, in address order.
extern "C" void Tarvesk_WEV_Filler1();
extern "C" void Tarvesk_WEV_Filler2();
extern "C" void Tarvesk_WEV_Filler3();
extern "C" void Tarvesk_WEV_Filler4();

// True once the Tarvesk_WEV module's start-up code has called the fillers.
bool TarveskWEVInitialized();
