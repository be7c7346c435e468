#pragma once
// What the tests need to see of the x87 unit after a candidate or a fault.
#include <cstdint>

// The x87 unit's control and tag words, read without disturbing it.
struct TX87State {
    uint16_t Control;
    uint16_t Tag;
};

inline TX87State ReadX87State()
{
    struct {
        uint16_t Control, Unused0, Status, Unused1, Tag, Unused2;
        uint32_t Pointers[4];
    } Environment;
    asm volatile("fnstenv %0\n\tfldenv %0" : "=m"(Environment));
    return {Environment.Control, Environment.Tag};
}

// Does the x87 unit compute?  With a full register stack the loads give NaN.
inline long double X87Product()
{
    volatile long double Two = 2.0L, Three = 3.0L;
    return Two * Three;
}
