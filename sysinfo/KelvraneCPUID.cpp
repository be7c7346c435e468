/*
 * Works out which processor the program runs on and reduces the answer to one tuning target.
 * Queries pass through the replaceable CpuidSource, and the steps store their findings in the
 * global ProcessorIdentity, where later steps read what earlier ones left: feature decisions
 * depend on the vendor, cache corrections on the vendor and signature. IdentifyProcessor keeps
 * that order, and ClassifyTuningTarget has to follow it because it works from the finished record.
 * The static initialiser at the end runs both, without any locking.
 */
#include "KelvraneCPUID.h"

#include "FaultGuard.h"

#include <cpuid.h>
#include <csignal>
#include <cstring>
#include <pthread.h>

// ---------------------------------------------------------------------------
// Tables

const char *const ProcessorVendorIds[ProcessorVendorCount] = {
    "",
    "AuthenticAMD",
    "CentaurHauls",
    "CyrixInstead",
    "GenuineIntel",
    "GenuineTMx86",
    "NexGenDriven",
    "RiseRiseRise",
    "UMC UMC UMC ",
    "Geode by NSC",
    "SiS SiS SiS ",
};

// Rows must stay in the order of the enumerators. A row left out would still compile, but it would
// shift the later vendors and leave a null pointer at the end.
const char *const ProcessorVendorNames[ProcessorVendorCount] = {
    "Unknown",
    "AMD",
    "Centaur (VIA)",
    "Cyrix",
    "Intel",
    "Transmeta",
    "NexGen",
    "Rise",
    "UMC",
    "National Semiconductor",
    "SiS",
};

const char *const TuningTargetNames[TuningTargetCount] = {
    "RTLReplacement",
    "Blended_IA32",
    "Blended_MMX",
    "Blended_SSE",
    "Blended_SSE2",
    "Dothan",
    "Yonah",
    "Northwood",
    "Presler",
    "AMD_64",
    "AMD_64X2",
};

// Both globals are zero before any initialiser runs, so code that reads them too early sees
// VendorUnknown without features and TargetRTLReplacement.
TProcessorIdentity ProcessorIdentity;
TTuningTarget TuningTarget;

// ---------------------------------------------------------------------------
// The machine

TCpuidResult ExecuteCpuid(uint32_t Leaf)
{
    TCpuidResult Result;
    // Some leaves take a subleaf in ECX, so it is set to 0 explicitly; otherwise the answer could
    // depend on what the register happened to hold.
    __cpuid_count(Leaf, 0, Result.Eax, Result.Ebx, Result.Ecx, Result.Edx);
    return Result;
}

// Initialised with a constant address, so it is already set when IdentifiedAtStart makes its first
// query.
TCpuidResult (*CpuidSource)(uint32_t Leaf) = ExecuteCpuid;

TCpuidResult QueryCpuid(uint32_t Leaf)
{
    return CpuidSource(Leaf);
}

std::string VendorTextOf(const TCpuidResult &Leaf0)
{
    // The registers are taken in the order EBX, EDX, ECX: "Genu", "ineI" and "ntel" give
    // "GenuineIntel". The thirteenth byte stays zero and ends a text that fills all twelve.
    char Text[13] = {};
    std::memcpy(Text + 0, &Leaf0.Ebx, 4);
    std::memcpy(Text + 4, &Leaf0.Edx, 4);
    std::memcpy(Text + 8, &Leaf0.Ecx, 4);
    return Text;  // up to the first NUL
}

// The match is exact, including case and blanks, so the trailing blank of "UMC UMC UMC " counts.
TProcessorVendor VendorFromText(std::string_view Text)
{
    // Entry 0 is the empty text, which names no vendor.
    for (int Vendor = 1; Vendor < ProcessorVendorCount; ++Vendor)
        if (Text == ProcessorVendorIds[Vendor])
            return TProcessorVendor(Vendor);
    return VendorUnknown;
}

bool HasCpuidInstruction()
{
#if defined(__x86_64__)
    return true;  // every processor of this mode has it
#else
    uint32_t Before, After;
    // Flips bit 21 in a copy of the flags, loads the copy and reads the flags back: if the flip
    // held, the two values differ. The outputs are early-clobber so that they get separate
    // registers.
    asm volatile("pushfl\n\t"
                 "popl %0\n\t"
                 "movl %0, %1\n\t"
                 "xorl $0x200000, %1\n\t"
                 "pushl %1\n\t"
                 "popfl\n\t"
                 "pushfl\n\t"
                 "popl %1\n\t"
                 "pushl %0\n\t"  // put the caller's flags back
                 "popfl"
                 : "=&r"(Before), "=&r"(After)
                 :
                 : "cc");
    return Before != After;
#endif
}

bool HasFloatingPointUnit()
{
    uint16_t Saved;
    // The pattern must be nonzero, because a status of zero is what counts as an answer from the
    // unit.
    uint16_t Status = 0x5A5A;
    uint16_t Control = 0;
    asm volatile("fnstcw %0" : "=m"(Saved));
    // Without a unit nothing is stored and the variable keeps its pattern.
    asm volatile("fninit\n\t"
                 "fnstsw %0"
                 : "+m"(Status));
    bool Present = false;
    if (Status == 0) {
        asm volatile("fnstcw %0" : "=m"(Control));
        // The mask keeps the six exception masks and bit 12. The default control word 0x037F gives
        // 0x003F, which passes.
        Present = (Control & 0x103F) == 0x003F;
    }
    // FNINIT has replaced the control word, so the caller's rounding and precision settings are
    // loaded back. With a nonzero status, Saved may never have been written and must not be
    // loaded.
    if (Status == 0)
        asm volatile("fldcw %0" : : "m"(Saved));
    return Present;
}

namespace {

// ANDing a register with itself keeps its value, and no memory operand is involved that could
// fault for a reason unrelated to SSE.
void AndXmm0WithItself()
{
    asm volatile("andps %%xmm0, %%xmm0" : : : "xmm0");
}

} // namespace

bool InstructionRuns(void (*Instruction)())
{
    // A fault of a blocked signal would end the process, so SIGILL is let
    // through for the probe's duration.
    sigset_t IllegalOnly, PreviousMask;
    sigemptyset(&IllegalOnly);
    sigaddset(&IllegalOnly, SIGILL);
    // If the mask cannot be changed, the instruction is not tried and counts as refused.
    if (pthread_sigmask(SIG_UNBLOCK, &IllegalOnly, &PreviousMask) != 0)
        return false;
    bool Ran = true;
    try {
        RunGuarded(Instruction);
    } catch (const TarveskError &) {
        Ran = false;  // a fault of any kind: the processor did not run it
    }
    pthread_sigmask(SIG_SETMASK, &PreviousMask, nullptr);
    return Ran;
}

bool SseInstructionRuns()
{
    return InstructionRuns(AndXmm0WithItself);
}

const TProcessorProbes HardwareProbes = {HasCpuidInstruction, HasFloatingPointUnit, SseInstructionRuns};
// The writable set that identification calls through; HardwareProbes keeps the same defaults
// constant, so a replaced set can be put back from it.
TProcessorProbes ProcessorProbes = {HasCpuidInstruction, HasFloatingPointUnit, SseInstructionRuns};

// ---------------------------------------------------------------------------
// Identification steps

namespace {

constexpr uint32_t StandardRange = 0;

bool Bit(uint32_t Value, int Index)
{
    return (Value >> Index) & 1;
}

// Only adds flags and never clears one, so a repeated identification depends on IdentifyProcessor
// emptying the record first.
void SetFeature(TProcessorFeatures Flag, bool Present)
{
    if (Present)
        ProcessorIdentity.Features |= Flag;
}

bool IsVendor(TProcessorVendor Vendor)
{
    return ProcessorIdentity.Vendor == Vendor;
}

bool IsCyrixOrNationalSemiconductor()
{
    return IsVendor(VendorCyrix) || IsVendor(VendorNationalSemiconductor);
}

void ReadVendor()
{
    ProcessorIdentity.Vendor = VendorFromText(VendorTextOf(QueryCpuid(StandardRange)));
}

// Needs the vendor already stored, because the model, SEP and MONITOR rules ask for it.
void ReadStandardFeatures()
{
    const TCpuidResult Leaf = QueryCpuid(1);
    TProcessorIdentity &Identity = ProcessorIdentity;
    Identity.Signature = Leaf.Eax;
    Identity.Family = uint8_t((Leaf.Eax >> 8) & 0xF);
    Identity.BaseModel = uint8_t((Leaf.Eax >> 4) & 0xF);
    Identity.Model = Identity.BaseModel;
    const uint32_t ExtendedModel = (Leaf.Eax >> 16) & 0xF;
    // The extended family counts only when the base family is 15: 0x00100F42 gives family 15 + 1 =
    // 16 and model 4. For an Intel family-6 part such as 0x506E3, the branch below makes model 14
    // + (5 << 4) = 94, while BaseModel stays 14.
    if (Identity.Family == 15) {
        Identity.Family = uint8_t(Identity.Family + ((Leaf.Eax >> 20) & 0xFF));
        Identity.Model = uint8_t(Identity.Model + (ExtendedModel << 4));
    } else if (IsVendor(VendorIntel) && Identity.Family == 6) {
        // Intel counts its family-6 models on through the extended model
        // too; without it every processor since 2008 would pass for one of
        // the 1990s (a Skylake, 0x506E3, for a Yonah).
        Identity.Model = uint8_t(Identity.Model + (ExtendedModel << 4));
    }

    SetFeature(FeatureFPU, Bit(Leaf.Edx, 0));
    SetFeature(FeatureTSC, Bit(Leaf.Edx, 4));
    SetFeature(FeatureCX8, Bit(Leaf.Edx, 8));
    // Early Pentium Pro steppings set the SEP bit without a working
    // SYSENTER.
    SetFeature(FeatureSEP, Bit(Leaf.Edx, 11)
                               && !(IsVendor(VendorIntel) && (Identity.Signature & 0x0FFF3FFF) < 0x633));
    SetFeature(FeatureCMOV, Bit(Leaf.Edx, 15));
    SetFeature(FeatureMMX, Bit(Leaf.Edx, 23));
    SetFeature(FeatureFXSR, Bit(Leaf.Edx, 24));
    SetFeature(FeatureSSE, Bit(Leaf.Edx, 25));
    SetFeature(FeatureSSE2, Bit(Leaf.Edx, 26));
    SetFeature(FeatureSSE3, Bit(Leaf.Ecx, 0));
    SetFeature(FeatureMONITOR, Bit(Leaf.Ecx, 3) && IsVendor(VendorIntel));
    SetFeature(FeatureCX16, Bit(Leaf.Ecx, 13));
}

// Each known descriptor overwrites one size, so the last one for a cache wins. Unknown codes,
// including the filler 0, change nothing.
void ApplyCacheDescriptor(uint8_t Descriptor)
{
    TProcessorIdentity &Identity = ProcessorIdentity;
    switch (Descriptor) {
    case 0x06: Identity.CodeCacheL1 = 8; break;
    case 0x08: Identity.CodeCacheL1 = 16; break;
    case 0x30: Identity.CodeCacheL1 = 32; break;
    case 0x70:
        // Cyrix and NSC use 0x70 for a TLB, not for a trace cache.
        if (!IsCyrixOrNationalSemiconductor())
            Identity.CodeCacheL1 = 12;
        break;
    case 0x71: Identity.CodeCacheL1 = 16; break;
    case 0x72: Identity.CodeCacheL1 = 32; break;

    case 0x0A: Identity.DataCacheL1 = 8; break;
    case 0x0C: Identity.DataCacheL1 = 16; break;
    case 0x2C: Identity.DataCacheL1 = 32; break;
    case 0x60: Identity.DataCacheL1 = 16; break;
    case 0x66: Identity.DataCacheL1 = 8; break;
    case 0x67: Identity.DataCacheL1 = 16; break;
    case 0x68: Identity.DataCacheL1 = 32; break;

    case 0x39: Identity.CacheL2 = 128; break;
    case 0x3B: Identity.CacheL2 = 128; break;
    case 0x3C: Identity.CacheL2 = 256; break;
    case 0x41: Identity.CacheL2 = 128; break;
    case 0x42: Identity.CacheL2 = 256; break;
    case 0x43: Identity.CacheL2 = 512; break;
    case 0x44: Identity.CacheL2 = 1024; break;
    case 0x45: Identity.CacheL2 = 2048; break;
    case 0x78: Identity.CacheL2 = 1024; break;
    case 0x79: Identity.CacheL2 = 128; break;
    case 0x7A: Identity.CacheL2 = 256; break;
    case 0x7B: Identity.CacheL2 = 512; break;
    case 0x7C: Identity.CacheL2 = 1024; break;
    case 0x7D: Identity.CacheL2 = 2048; break;
    case 0x7F: Identity.CacheL2 = 512; break;
    case 0x82: Identity.CacheL2 = 256; break;
    case 0x83: Identity.CacheL2 = 512; break;
    case 0x84: Identity.CacheL2 = 1024; break;
    case 0x85: Identity.CacheL2 = 2048; break;
    case 0x86: Identity.CacheL2 = 512; break;
    case 0x87: Identity.CacheL2 = 1024; break;

    case 0x22: Identity.CacheL3 = 512; break;
    case 0x23: Identity.CacheL3 = 1024; break;
    case 0x25: Identity.CacheL3 = 2048; break;
    case 0x29: Identity.CacheL3 = 4096; break;

    case 0x40:
        // "No level-3 cache" where a level-2 cache is known; on processors
        // without one it means "no level-2 cache", which is already the case.
        if (Identity.CacheL2 != 0)
            Identity.CacheL3 = 0;
        break;
    case 0x80:
        // A unified 16 KB level-1 cache on Cyrix and NSC parts, counted half
        // code, half data.
        if (IsCyrixOrNationalSemiconductor()) {
            Identity.CodeCacheL1 = 8;
            Identity.DataCacheL1 = 8;
        }
        break;
    default: break;
    }
}

void ReadCacheDescriptors()
{
    TCpuidResult Leaf = QueryCpuid(2);
    // The low byte of EAX says how often the leaf must be queried to get all descriptors; with 0
    // the loop does not run and the sizes stay as they were.
    const unsigned Passes = Leaf.Eax & 0xFF;
    for (unsigned Pass = 1; Pass <= Passes; ++Pass) {
        uint8_t Bytes[16];
        // The copies rely on little-endian order, which puts the count in byte 0. EAX 0x665B5001
        // yields 01, 50, 5B, 66, and the 66 sets an 8 KB data cache. EDX 0x007A7040 yields 40, 70,
        // 7A, 00: the 40 finds no level-2 size yet and does nothing, 70 sets the trace cache to 12
        // and 7A sets level 2 to 256 KB.
        std::memcpy(Bytes + 0, &Leaf.Eax, 4);
        std::memcpy(Bytes + 4, &Leaf.Ebx, 4);
        std::memcpy(Bytes + 8, &Leaf.Ecx, 4);
        std::memcpy(Bytes + 12, &Leaf.Edx, 4);
        // Byte 0 is the pass count, not a descriptor.
        for (int Index = 1; Index < 16; ++Index)
            ApplyCacheDescriptor(Bytes[Index]);
        if (Pass < Passes)
            Leaf = QueryCpuid(2);
    }
}

void ReadExtendedFeatures()
{
    const TCpuidResult Leaf = QueryCpuid(ExtendedRange + 1);
    SetFeature(FeatureX64, Bit(Leaf.Edx, 29));
    SetFeature(FeatureMMXExtensions, Bit(Leaf.Edx, 22));
    SetFeature(Feature3DNowExtensions, Bit(Leaf.Edx, 30));
    SetFeature(Feature3DNow, Bit(Leaf.Edx, 31));
}

// Runs after the feature bits are read, since it takes flags away again. FXSR stays set because it
// describes the processor, not the system.
void CheckOsSseSupport()
{
    // A processor with SSE under a system that does not save the SSE
    // registers refuses every SSE instruction.
    if (!ProcessorProbes.SseInstructionRuns())
        ProcessorIdentity.Features &= TProcessorFeatures(~(FeatureSSE | FeatureSSE2 | FeatureSSE3));
}

// Replaces sizes taken from the descriptors instead of filling gaps, so it must come after them.
// Level 3 is left alone.
void ReadExtendedCacheSizes()
{
    TProcessorIdentity &Identity = ProcessorIdentity;
    const TCpuidResult Level1 = QueryCpuid(ExtendedRange + 5);
    // Intel reports nothing here and Cyrix something else.
    if (!IsVendor(VendorCyrix) && !IsVendor(VendorIntel)) {
        // The size in KB is the top byte: EDX 0x40020140 means 64 KB of code cache.
        Identity.CodeCacheL1 = uint16_t(Level1.Edx >> 24);
        Identity.DataCacheL1 = uint16_t(Level1.Ecx >> 24);
    }
    const TCpuidResult Level2 = QueryCpuid(ExtendedRange + 6);
    if (IsVendor(VendorAMD) && (Identity.Signature & 0xFFF) == 0x630)
        Identity.CacheL2 = 64;  // the first Duron stepping reports 1 KB
    else if (IsVendor(VendorCentaur) && Identity.Family == 6 && (Identity.Model == 7 || Identity.Model == 8))
        Identity.CacheL2 = uint16_t(Level2.Ecx >> 24);  // these put the size in the top byte
    else
        Identity.CacheL2 = uint16_t(Level2.Ecx >> 16);
}

} // namespace

void IdentifyProcessor()
{
    // Starts from an empty record, so neither flags nor sizes survive from an earlier run.
    ProcessorIdentity = TProcessorIdentity{};
    try {
        if (!ProcessorProbes.HasCpuidInstruction()) {
            if (ProcessorProbes.HasFloatingPointUnit())
                ProcessorIdentity.Features = FeatureFPU;
            // Without the instruction the vendor stays unknown and at most FeatureFPU is set,
            // which classification turns into TargetRTLReplacement.
            return;
        }
        const uint32_t HighestStandard = QueryCpuid(StandardRange).Eax;
        ReadVendor();
        if (HighestStandard >= 1)
            ReadStandardFeatures();
        if (HighestStandard >= 2)
            ReadCacheDescriptors();
        // The extended range has its own limit, unrelated to HighestStandard, so it is asked for
        // separately before any of its leaves is used.
        const uint32_t HighestExtended = QueryCpuid(ExtendedRange).Eax;
        if (HighestExtended >= ExtendedRange + 1)
            ReadExtendedFeatures();
        if (ProcessorIdentity.Features & FeatureSSE)
            CheckOsSseSupport();
        if (HighestExtended >= ExtendedRange + 6)
            ReadExtendedCacheSizes();
    } catch (...) {
        // Identification runs before there is anywhere to report to; what
        // the completed steps found is the best description there is.
    }
}

void ClassifyTuningTarget()
{
    const TProcessorIdentity &Identity = ProcessorIdentity;
    const TProcessorFeatures Features = Identity.Features;

    TTuningTarget Target = TargetRTLReplacement;
    // The generic choice tests the strongest extension first, as a processor with SSE2 would also
    // satisfy the weaker tests. The vendor rules below may then replace it.
    if (Features & FeatureSSE2)
        Target = TargetBlendedSSE2;
    else if (Features & FeatureSSE)
        Target = TargetBlendedSSE;
    else if ((Features & (FeatureFPU | FeatureCMOV | FeatureMMX)) == (FeatureFPU | FeatureCMOV | FeatureMMX))
        Target = TargetBlendedMMX;
    else if ((Features & (FeatureFPU | FeatureCMOV)) == (FeatureFPU | FeatureCMOV))
        Target = TargetBlendedIA32;

    // Family 15 here means extended family 0, so later AMD families keep the generic target.
    // BaseModel is used because the extended model varies: 0x20FB1 has model 0x2B but base model
    // 11, and with SSE3 it becomes TargetAMD64X2.
    if (Identity.Vendor == VendorAMD && Identity.Family == 15) {
        Target = (Identity.BaseModel == 3 || Identity.BaseModel == 11) && (Features & FeatureSSE3) ? TargetAMD64X2
                                                                                                   : TargetAMD64;
    } else if (Identity.Vendor == VendorIntel && Identity.Family == 6) {
        if (Identity.Model == 13)
            Target = TargetDothan;
        else if (Identity.Model == 14)
            Target = TargetYonah;
    } else if (Identity.Vendor == VendorIntel && Identity.Family == 15) {
        // Models 0 to 2 share one target. Models 3 and 4 match neither test and keep the generic
        // one.
        if (Identity.Model < 3)
            Target = TargetNorthwood;
        else if (Identity.Model == 6)
            Target = TargetPresler;
    }
    TuningTarget = Target;
}

std::string DescribeInstructionSet()
{
    const TProcessorFeatures Features = ProcessorIdentity.Features;
    // A vendor value outside the table falls back to entry 0, "Unknown", instead of indexing past
    // the end.
    std::string Text = ProcessorVendorNames[ProcessorIdentity.Vendor < ProcessorVendorCount ? ProcessorIdentity.Vendor : 0];
    if (Features & FeatureMMX)
        Text += " MMX";
    if (Features & FeatureSSE)
        Text += " SSE";
    if (Features & FeatureSSE2)
        Text += " SSE2";
    if (Features & FeatureSSE3)
        Text += " SSE3";
    return Text;
}

namespace {

// Identification belongs to program start, before the window and before
// any other thread exists.
[[maybe_unused]] const bool IdentifiedAtStart = [] {
    // Classification comes second; on the still empty record it would yield TargetRTLReplacement
    // whatever the processor.
    IdentifyProcessor();
    ClassifyTuningTarget();
    return true;
}();

} // namespace
