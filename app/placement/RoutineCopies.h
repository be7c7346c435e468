#pragma once
// Copies of a movable routine (Movability.h) at chosen placements, so that
// a loaded routine can be timed at many alignments as the built-in ones
// are.  The copies live in memory mapped for them, written while it is
// read+write and only then made read+execute: never writable and
// executable at once.  Each copy is followed by int3 filler that is never
// executed, at least one 64-byte line of it.  The mapping lives for the
// program's life.
#include "Catalogue.h"

#include <QByteArray>
#include <QString>

#include <vector>

constexpr int MostRoutineCopies = 64;

struct TRoutineCopy {
    TCandidateFunction Entry;
    int Placement;   // the entry address modulo 64
};

// The placements of Count (1..64) copies in address order: all different
// modulo 64, the 16 alignment digits (placement modulo 16) used evenly
// (Count = 16 gives every digit once), and the four 16-byte quarters of
// the line used evenly as well (Count = 4 gives four digits in four
// quarters).  Every prefix of the 64 is such a set, so one more copy only
// adds a placement.
std::vector<int> CopyPlacements(int Count);

// Maps Count (1..64) copies of Bytes at CopyPlacements(Count) and answers
// them in address order; empty on success, else why not (and nothing is
// mapped).
QString PlaceRoutineCopies(const QByteArray &Bytes, int Count, std::vector<TRoutineCopy> *Copies);
