#pragma once
// The layout facts of a copy (resultfile/LayoutRecord.h) from its bytes,
// decoded with the decoder that decides whether a routine can be moved,
// and the listing that shows them: the instructions with the 64-byte and
// 32-byte boundaries of the copy's address drawn between them and the
// loops bracketed.
//
// How each fact is found, for a copy whose entry lies at P = its address
// modulo 64 (every boundary of 16, 32 and 64 bytes falls where it falls for
// P, whatever the rest of the address):
//   - the instructions are decoded in one sweep from the entry to the size
//     (the routines are code only: the movability check refuses a jump
//     into the middle of an instruction, and the built-in ones have no
//     padding or data inside);
//   - a loop is every relative jump, conditional or not, whose target lies
//     at or before its own first byte: its bytes run from the target to
//     the jump's last byte, and the lines, windows and blocks it touches
//     are (P + end - 1) / n - (P + start) / n + 1 for n = 64, 32, 16;
//   - a branch is any jump, call or return; it is on a 32-byte boundary
//     when its bytes cross one or its last byte is the last of a window;
//     a conditional jump right after a CMP, TEST, AND, ADD, SUB, INC or DEC
//     that may fuse with it (Intel's pairing rules: no memory operand with
//     an immediate, no memory destination for the arithmetic ones, and the
//     conditions each of them pairs with) counts from the compare's first
//     byte, as the fused pair is one entry of the decoded cache;
//   - an instruction crosses a boundary of n bytes when its first and its
//     last byte lie in different units of n.
#include "LayoutRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

struct TLayoutInstruction {
    int Start = 0, End = 0;
    QByteArray Bytes;
    QString Text;   // Intel syntax, branch targets as offsets from the entry ("jle +0x19")
};

struct TRoutineLayout {
    TLayoutFacts Facts;
    QList<TLayoutInstruction> Instructions;   // the decoded ones
    QByteArray Undecoded;                     // the bytes from Facts.Decoded on
};

// Code as it lies at an entry address that is Placement modulo 64.
TRoutineLayout ReadRoutineLayout(const QByteArray &Code, int Placement);

// The listing of --explain: a heading with Name, the size and the
// placement, then one line per instruction (offset, position in the line,
// bytes, text), a line at every 64-byte and 32-byte boundary, and the loops
// bracketed beside the instructions.
QStringList LayoutListing(const QString &Name, const TRoutineLayout &Layout);
