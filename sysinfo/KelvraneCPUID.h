#pragma once
// Processor identification.  The processor is identified once, at program
// start and before the window exists; the record and the tuning target it
// yields are read-only from then on.
#include <cstdint>
#include <string>
#include <string_view>

// ---------------------------------------------------------------------------
// The identification instruction

// The four registers one identification query returns.
struct TCpuidResult {
    uint32_t Eax, Ebx, Ecx, Edx;
};

// Runs the identification instruction for Leaf, subleaf 0.
TCpuidResult ExecuteCpuid(uint32_t Leaf);

// Where QueryCpuid gets its answers: ExecuteCpuid unless a test replays a
// recorded processor.
extern TCpuidResult (*CpuidSource)(uint32_t Leaf);

TCpuidResult QueryCpuid(uint32_t Leaf);

// The first leaf of the extended range; its Eax is the highest extended leaf.
constexpr uint32_t ExtendedRange = 0x80000000;

// Whether the identification flag (EFLAGS bit 21) can be toggled.
bool HasCpuidInstruction();

// Whether an x87 unit answers: FNINIT leaves a zero status word and the
// default control word.  The caller's control word is kept.
bool HasFloatingPointUnit();

// Runs Instruction under the fault guard (RunGuarded), with SIGILL let
// through for the time: false when the processor refused the instruction,
// true otherwise.  The signal dispositions and the signal mask in place
// before are restored either way.
bool InstructionRuns(void (*Instruction)());

// Whether the operating system has enabled SSE state: an SSE instruction
// (ANDPS XMM0, XMM0) runs without a fault.
bool SseInstructionRuns();

// The machine probes identification relies on besides the query itself.
// Tests replace them to stand for a processor without the identification
// instruction or an operating system without SSE state.
struct TProcessorProbes {
    bool (*HasCpuidInstruction)();
    bool (*HasFloatingPointUnit)();
    bool (*SseInstructionRuns)();
};
extern const TProcessorProbes HardwareProbes;
extern TProcessorProbes ProcessorProbes;

// ---------------------------------------------------------------------------
// The identification record

using TProcessorFeatures = uint16_t;  // bit k = the flag of mask 1 << k

constexpr TProcessorFeatures FeatureFPU = 0x0001;
constexpr TProcessorFeatures FeatureTSC = 0x0002;
constexpr TProcessorFeatures FeatureCX8 = 0x0004;
constexpr TProcessorFeatures FeatureSEP = 0x0008;
constexpr TProcessorFeatures FeatureCMOV = 0x0010;
constexpr TProcessorFeatures FeatureMMX = 0x0020;
constexpr TProcessorFeatures FeatureFXSR = 0x0040;
constexpr TProcessorFeatures FeatureSSE = 0x0080;
constexpr TProcessorFeatures FeatureSSE2 = 0x0100;
constexpr TProcessorFeatures FeatureSSE3 = 0x0200;
constexpr TProcessorFeatures FeatureMONITOR = 0x0400;
constexpr TProcessorFeatures FeatureCX16 = 0x0800;
constexpr TProcessorFeatures FeatureX64 = 0x1000;
constexpr TProcessorFeatures FeatureMMXExtensions = 0x2000;
constexpr TProcessorFeatures Feature3DNowExtensions = 0x4000;
constexpr TProcessorFeatures Feature3DNow = 0x8000;

enum TProcessorVendor : uint8_t {
    VendorUnknown,
    VendorAMD,
    VendorCentaur,
    VendorCyrix,
    VendorIntel,
    VendorTransmeta,
    VendorNexGen,
    VendorRise,
    VendorUMC,
    VendorNationalSemiconductor,
    VendorSiS,
};
constexpr int ProcessorVendorCount = 11;

// The 12-character texts leaf 0 reports (entry 0 is empty) and the names
// shown to the user, both indexed by TProcessorVendor.
extern const char *const ProcessorVendorIds[ProcessorVendorCount];
extern const char *const ProcessorVendorNames[ProcessorVendorCount];

// The vendor text of leaf 0: its Ebx, Edx and Ecx as 12 characters, up to
// the first NUL.
std::string VendorTextOf(const TCpuidResult &Leaf0);

// The vendor whose ProcessorVendorIds text Text is; VendorUnknown for any
// other text.
TProcessorVendor VendorFromText(std::string_view Text);

enum TTuningTarget : uint8_t {
    TargetRTLReplacement,
    TargetBlendedIA32,
    TargetBlendedMMX,
    TargetBlendedSSE,
    TargetBlendedSSE2,
    // The targets above are generic, those below name one processor.
    TargetDothan,
    TargetYonah,
    TargetNorthwood,
    TargetPresler,
    TargetAMD64,
    TargetAMD64X2,
};
constexpr int TuningTargetCount = 11;
constexpr TTuningTarget LastGenericTarget = TargetBlendedSSE2;

extern const char *const TuningTargetNames[TuningTargetCount];

struct TProcessorIdentity {
    TProcessorVendor Vendor;
    uint32_t Signature;    // leaf 1 EAX as reported
    uint8_t Family;        // effective family
    uint8_t Model;         // effective model
    uint8_t BaseModel;     // bits 4-7 of Signature alone
    uint16_t CodeCacheL1;  // KB, or thousands of micro-operations for a trace cache
    uint16_t DataCacheL1;  // KB
    uint16_t CacheL2;      // KB
    uint16_t CacheL3;      // KB
    TProcessorFeatures Features;
};

extern TProcessorIdentity ProcessorIdentity;
extern TTuningTarget TuningTarget;

// Fills ProcessorIdentity from the identification query.  Nothing escapes:
// a failing step leaves the record as far as the earlier steps filled it.
void IdentifyProcessor();

// Sets TuningTarget from ProcessorIdentity.
void ClassifyTuningTarget();

// Whether Identity is of the Intel families whose microcode for the jump
// conditional code erratum keeps a branch that crosses or ends on a
// 32-byte boundary out of the decoded-instruction cache: family 6, models
// 4E, 5E (Skylake), 55 (Skylake, Cascade Lake and Cooper Lake servers), 8E,
// 9E (Kaby Lake, Coffee Lake, Whiskey Lake, Amber Lake) and A5, A6 (Comet
// Lake).  Whether the microcode is loaded is not told by the processor.
bool IsJccErratumFamily(const TProcessorIdentity &Identity);

// The vendor's display name followed by " MMX", " SSE", " SSE2" and " SSE3"
// for the extensions present, for example "Intel MMX SSE SSE2".
std::string DescribeInstructionSet();
