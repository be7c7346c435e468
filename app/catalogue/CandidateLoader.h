#pragma once
// Candidates brought in with --load: a 32-bit ELF shared object whose
// global functions named Tarvesk_... join the catalogue after the built-in
// entries, in name order.  They keep the candidate convention (TARVESK_CALL,
// Catalogue.h) and are called through ProtectedCall like the built-ins.
//
// The file is read by the program's own ELF reader first, which runs none
// of its code.  Only a worker process (and the probe that lists an object's
// routines for its parent) loads the object and adds its routines as
// entries that run in that process; the tool's own process adds them as
// entries that run in workers (CandidateSelection.h, session/ObjectProbe.h).
#include "Fallible.h"
#include "Catalogue.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// The largest file --load reads.
constexpr qint64 LoadedObjectSizeLimit = 256 * 1024 * 1024;
// The longest routine name, prefix included.
constexpr int RoutineNameLengthLimit = 255;

struct TObjectRoutine {
    QByteArray Name;
    uint32_t Value = 0;     // the symbol's value: its address in the object
    uint32_t Size = 0;      // the symbol's size, 0 when the object gives none
};

// What the reading of one file found: the routines in name order, or why
// the file cannot be brought in (naming the file).  Image holds the file's
// bytes.
struct TObjectReading {
    QString Error;
    QByteArray Image;
    std::vector<TObjectRoutine> Routines;
};

// Reads FileName without loading it: a regular file of at most
// LoadedObjectSizeLimit bytes, opened without waiting (a FIFO or a device
// is refused), a 32-bit x86 ELF shared object whose first dynamic symbol
// table (through the section headers, or the dynamic segment when there
// are none) holds at least one defined global function whose name begins
// with "Tarvesk_".  Every such name must be the prefix followed by letters,
// digits and underscores, at most RoutineNameLengthLimit characters, and
// appear once.
TObjectReading ReadCandidateObject(const QString &FileName);

// The bytes of FileName, read as ReadCandidateObject reads them (a regular
// file of at most LoadedObjectSizeLimit bytes, never waiting for a
// writer), without looking at what they hold; the reason when they cannot
// be read.
TFallible<QByteArray> ReadObjectFile(const QString &FileName);

// The refusal text for FileName: --load "FILE": Reason.
QString LoadRefusal(const QString &FileName, const QString &Reason);

// Loads FileName into this process and adds its candidates as entries that
// run here.  Done when every candidate was added, else the failure naming
// the file (or the name that clashed).  Nothing is added from a
// file that fails.  The object stays loaded for the program's life.
//
// With Placements (1..64) every routine becomes that many copies of its
// bytes instead, each at its own placement (placement/RoutinePlacements.h),
// after the decoder has shown that it can be moved; the object itself is
// then not loaded.
TFallible<void> LoadCandidates(const QString &FileName, int Placements = 0);

// The copies of every routine of Reading at Placements placements, in
// entry order; the refusal (naming the file) when one cannot be moved or a
// copy's name is in the catalogue already.
struct TPlacedRoutine {
    QString Name;
    TCandidateFunction Entry;
    QByteArray Code;
};
QString PlaceRoutines(const QString &FileName, const TObjectReading &Reading, int Placements,
                      std::vector<TPlacedRoutine> *Copies);

// The bytes of Routine as the file of Reading holds them; empty when the
// file gives it no size or they cannot be read.
QByteArray RoutineCode(const TObjectReading &Reading, const TObjectRoutine &Routine);

// Adds the routines of Reading as entries that run in workers, each with
// its code: with Placements its copies (PlaceRoutines), else each routine
// at its entry of Addresses, the addresses the object's loading gave them.
// Without those (Addresses empty) the file's own address stands in: the
// loader moves an object by whole pages, so every boundary of a line falls
// where the file puts it.  A refusal names the file.
TFallible<void> AddWorkerEntries(const QString &FileName, const TObjectReading &Reading, int Placements,
                                 const std::vector<uint32_t> &Addresses);

// Reads FileName and adds its routines as AddWorkerEntries does, at the
// file's addresses.  Nothing of the file is loaded or run: for candidates
// that are only looked at (their layout), never called.
TFallible<void> LayOutCandidates(const QString &FileName, int Placements);

// Loads FileName into this process and answers each routine's entry
// address, in the reading's order; for the probe of a worker's parent.
// Empty Error when the object loaded.
struct TLoadedRoutines {
    QString Error;
    std::vector<TObjectRoutine> Routines;
    std::vector<uint32_t> Addresses;
};
TLoadedRoutines LoadObject(const QString &FileName);
