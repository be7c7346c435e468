#pragma once
// The whole way from a loaded file to catalogue entries at N placements:
// the routine's facts, the proof that it can be moved, its copies and
// their names.  The catalogue is not touched, so that a caller can place
// every routine of a file before it adds any.
#include "Catalogue.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct TPlacedEntry {
    QString Name;               // NAME_a, NAME_b, ... in address order
    TCandidateFunction Entry;
    int Placement;              // the entry address modulo 64
    QByteArray Code;            // the routine's bytes, the same in every copy
};

// Count (1..64) copies of the function Routine of Image (the file's bytes).
// Answers why not, in the words of ReadRoutineFacts, MovabilityRefusal or
// PlaceRoutineCopies ("Tarvesk_Mine: offset 0x1c: call 0x1130 <Helper>:
// a call leaves the routine's bytes"); empty when Entries holds them.
QString PlaceRoutine(const QByteArray &Image, const QByteArray &Routine, int Count, std::vector<TPlacedEntry> *Entries);
