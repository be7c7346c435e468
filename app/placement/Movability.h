#pragma once
// Whether a routine may be copied to another address and still do the
// same: only when it uses nothing outside its own bytes.  Its instructions
// are decoded in 32-bit mode from the first byte to its size, and the first
// one that could tie it to its address refuses it:
//   - a relative jump that leaves its bytes, or lands inside an
//     instruction (whose bytes the decoder read as another); any call (one that leaves its
//     bytes, one to the next instruction or a get_pc_thunk that reads the
//     routine's own address, and one inside, whose pushed return address
//     is the routine's own address all the same);
//   - an indirect jump or call (a jump table, a call through a register or
//     memory), or a far one;
//   - a memory operand with an absolute address (no base or index
//     register; the thread's FS/GS segment is not the routine's address);
//   - a store of the x87 environment, which holds the address of the last
//     x87 instruction;
//   - a dynamic relocation inside its bytes;
//   - bytes that cannot be decoded, a last instruction that runs past the
//     size, or one that goes on to the next byte (a copy is followed by
//     filler, not by what followed the routine in its object).
// `ret` and `ret N` are fine: they return to the caller's address.
#include "RoutineFacts.h"

#include <QString>

#include <cstdint>

struct TMovability {
    bool Movable = false;
    // The refused instruction: its offset from the routine's first byte,
    // its text (Intel syntax, branch targets as addresses of the object),
    // and why it ties the routine to its address.
    uint32_t Offset = 0;
    QString Instruction;
    QString Reason;
};

TMovability CheckMovable(const TRoutineFacts &Routine);

// "Tarvesk_Mine: offset 0x1c: call 0x1130 <Helper>: a call leaves the
// routine's bytes"; empty for a movable routine.
QString MovabilityRefusal(const QByteArray &Name, const TMovability &Result);
