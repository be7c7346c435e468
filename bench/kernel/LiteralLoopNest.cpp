/*
 * Calls one routine over a fixed grid of arguments, passing everything through globals; the caller
 * must set LiteralCandidate and LiteralText, which start null, before either function runs.
 */
#include "LiteralLoopNest.h"

TCandidateFunction LiteralCandidate = nullptr;
const char *LiteralText = nullptr;
uint8_t LiteralChar = 0;
int32_t LiteralResult = 0;

[[gnu::noinline]] void LiteralLoopNest()
{
    // 4000 passes of 4356 calls make 17,424,000 calls.
    for (int32_t Pass = 0; Pass < 4000; ++Pass)
        for (int32_t Code = 1; Code <= 22; ++Code) {
            LiteralChar = uint8_t(Code);
            for (int32_t Start = 1; Start <= 22; ++Start)
                for (int32_t Count = 1; Count <= 9; ++Count)
                    LiteralResult = LiteralCandidate(LiteralChar, LiteralText, Count, Start);
        }
}

// Leaves only the last call's value in LiteralResult.
[[gnu::noinline]] void LiteralPass()
{
    for (int32_t Code = 1; Code <= 22; ++Code) {
        LiteralChar = uint8_t(Code);
        for (int32_t Start = 1; Start <= 22; ++Start)
            for (int32_t Count = 1; Count <= 9; ++Count)
                LiteralResult = LiteralCandidate(LiteralChar, LiteralText, Count, Start);
    }
}
