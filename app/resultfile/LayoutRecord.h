#pragma once
// The layout facts of one copy of a routine: where its loops, its branches
// and its instructions lie against the 64-byte lines, 32-byte windows and
// 16-byte blocks of the copy's address.  They are facts read from the
// bytes at the copy's entry, never a prediction of a figure: the tool shows
// them beside the figures and claims nothing from them.
//
// Offsets count from the entry, ends exclusive.  The program computes them
// from the decoded bytes (placement/LayoutFacts.h); the JSON of a run
// carries them as tarvesk_layout, and tarvesk-results reads them back from
// there.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A loop: a backward branch and its target, from the target's first byte
// to the branch's last, and how many lines, windows and blocks those bytes
// touch at this copy's address.
struct TLayoutLoop {
    int Start = 0, End = 0;
    int Lines64 = 0, Windows32 = 0, Blocks16 = 0;
    friend bool operator==(const TLayoutLoop &, const TLayoutLoop &) = default;
};

// An instruction, or a compare-and-branch pair that a processor may fuse.
struct TLayoutSpan {
    int Start = 0, End = 0;
    bool Fused = false;   // a pair: the compare from Start, the branch up to End
    friend bool operator==(const TLayoutSpan &, const TLayoutSpan &) = default;
};

struct TLayoutFacts {
    int Placement = -1;   // the entry address modulo 64
    int Size = 0;         // the routine's bytes
    // The facts cover the bytes before Decoded; Decoded < Size when the
    // rest cannot be decoded.
    int Decoded = 0;
    QList<TLayoutLoop> Loops;   // in the order of their branches
    // The branches (jumps of every kind, calls and returns, with the
    // compare before them where the pair may fuse) that cross a 32-byte
    // boundary or end on one; on the families that the jump conditional
    // code erratum's microcode mitigation covers, such a branch is kept out
    // of the decoded-instruction cache.
    QList<TLayoutSpan> BranchesOn32;
    QList<TLayoutSpan> Crossing16, Crossing64;   // instructions across a boundary
    friend bool operator==(const TLayoutFacts &, const TLayoutFacts &) = default;
};

// The number of Size-byte units that the bytes [Start, End) touch when the
// entry lies at Placement in its line (End > Start).
int UnitsTouched(int Placement, int Start, int End, int Size);

// tarvesk_layout: loops (start, end, lines64, windows32, blocks16),
// branches_on_32_byte_boundary, crossing_16, crossing_64 (each start, end,
// and fused for a pair), the size and, where decoding stopped short, the
// decoded bytes.
QJsonObject LayoutJson(const TLayoutFacts &Facts);
// Reads it back; empty for an object that is no layout.
std::optional<TLayoutFacts> LayoutFromJson(const QJsonObject &Object);
// The same as compact JSON text, as a result entry carries it.
QString LayoutJsonText(const TLayoutFacts &Facts);
std::optional<TLayoutFacts> LayoutFromJsonText(const QString &Text);

// "+0x19"
QString OffsetText(int Offset);
// "+0x19..+0x27", the end exclusive as the facts count it.
QString RangeText(int Start, int End);

// The facts in one line: "loop +0x19..+0x27: 2 lines, 1 window, 2 blocks;
// on a 32-byte boundary: +0x23..+0x27 pair; across 16:
// +0x1e; across 64: none".
QString LayoutFactsText(const TLayoutFacts &Facts);
// The same parts one by one, for a text of several lines.
QStringList LayoutFactsLines(const TLayoutFacts &Facts);

// One copy's facts, named by its copy suffix ("c").
struct TCopyLayout {
    QString Copy;
    TLayoutFacts Facts;
};

// The facts that differ between the copy Slowest and the copy Fastest of
// Copies (indexes into it), each as "copy c: its loop at +0x19..+0x27
// touches 2 lines, 1 at a, b, d": the slowest copy's value, then the
// fastest copy's and the other copies that share it.
QStringList LayoutDifferences(const QList<TCopyLayout> &Copies, int Slowest, int Fastest);
