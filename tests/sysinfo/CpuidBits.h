#pragma once
// Register bits of the identification leaves, for writing recorded
// processors readably.
#include <cstdint>

namespace Leaf1Edx {
constexpr uint32_t FPU = 1u << 0, TSC = 1u << 4, CX8 = 1u << 8, SEP = 1u << 11, CMOV = 1u << 15, MMX = 1u << 23,
                   FXSR = 1u << 24, SSE = 1u << 25, SSE2 = 1u << 26, HTT = 1u << 28;
// What a Pentium 4 reports.
constexpr uint32_t Pentium4 = FPU | TSC | CX8 | SEP | CMOV | MMX | FXSR | SSE | SSE2;
} // namespace Leaf1Edx

namespace Leaf1Ecx {
constexpr uint32_t SSE3 = 1u << 0, MONITOR = 1u << 3, CX16 = 1u << 13;
}

namespace ExtendedEdx {
constexpr uint32_t MMXExtensions = 1u << 22, X64 = 1u << 29, Extended3DNow = 1u << 30, ThreeDNow = 1u << 31;
}

// Bytes b0 (lowest) to b3 of one register.
constexpr uint32_t Bytes(uint8_t B0, uint8_t B1, uint8_t B2, uint8_t B3)
{
    return uint32_t(B0) | uint32_t(B1) << 8 | uint32_t(B2) << 16 | uint32_t(B3) << 24;
}
