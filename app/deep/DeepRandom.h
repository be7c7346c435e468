#pragma once
// The deep validation's own pseudo-random generator (xoshiro256**, its
// state filled from the seed by SplitMix64).  It is apart from the
// program's generator of check 25, whose sequence must not move.  Every
// text and input the random comparison makes comes from a seed, so one
// number replays them.
#include <cstdint>

// A SplitMix64 step: spreads Seed and Stream into a well-mixed 64-bit value,
// for deriving the seed of one case from the run's seed.
inline uint64_t MixSeed(uint64_t Seed, uint64_t Stream)
{
    uint64_t Value = Seed + (Stream + 1) * 0x9E3779B97F4A7C15ull;
    Value = (Value ^ (Value >> 30)) * 0xBF58476D1CE4E5B9ull;
    Value = (Value ^ (Value >> 27)) * 0x94D049BB133111EBull;
    return Value ^ (Value >> 31);
}

class TDeepRandom {
public:
    explicit TDeepRandom(uint64_t Seed)
    {
        for (int Word = 0; Word < 4; ++Word)
            State[Word] = MixSeed(Seed, uint64_t(Word));
    }

    uint64_t Next()
    {
        const uint64_t Result = Rotate(State[1] * 5, 7) * 9;
        const uint64_t Shifted = State[1] << 17;
        State[2] ^= State[0];
        State[3] ^= State[1];
        State[1] ^= State[2];
        State[0] ^= State[3];
        State[2] ^= Shifted;
        State[3] = Rotate(State[3], 45);
        return Result;
    }

    // 0 .. Bound - 1 (Bound > 0), without the bias of a plain remainder.
    uint64_t Below(uint64_t Bound)
    {
        const uint64_t Limit = -Bound % Bound;   // 2^64 mod Bound
        for (;;) {
            const uint64_t Value = Next();
            if (Value >= Limit)
                return Value % Bound;
        }
    }

    // Low .. High inclusive.
    int64_t Between(int64_t Low, int64_t High)
    {
        return Low + int64_t(Below(uint64_t(High - Low) + 1));
    }

    // True Numerator times in Denominator.
    bool Chance(uint64_t Numerator, uint64_t Denominator) { return Below(Denominator) < Numerator; }

private:
    static uint64_t Rotate(uint64_t Value, int Bits) { return (Value << Bits) | (Value >> (64 - Bits)); }
    uint64_t State[4];
};
