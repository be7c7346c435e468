#pragma once
// The current candidate: the entry address of the copy selected in the
// catalogue.  Only the selection handler writes it; the validation checks,
// the benchmark kernel and the report lines read it.
#include "Catalogue.h"
#include "Fallible.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>

extern TCandidateFunction CurrentCandidate;

// The catalogue is the 72 built-in entries followed by the ones added later,
// in the order they were added.  An added entry either runs in this process
// (its routine is here) or is a routine of a loaded object, whose code runs
// only in worker processes: this process knows its name and the address the
// object's loading gave it, which fixes its alignment, but never calls it.
int CatalogueEntryCount();

// The copy that catalogue entry Index names; "Invalid Function Number" for
// an index outside 0..CatalogueEntryCount() - 1.  Null for an entry that
// runs in worker processes only.
TCandidateFunction CandidateForIndex(int Index);
// Whether entry Index runs in worker processes only.
bool RunsInWorker(int Index);
// The entry address of entry Index (for an entry that runs in workers, its
// address there).  "Invalid Function Number" outside the catalogue.
uint32_t EntryAddress(int Index);

// The names of the catalogue's entries in entry order.
QStringList CatalogueEntryNames();

// Adds an entry after the last one.  Refused (with the reason) when the
// name is already in the catalogue.  Origin: the file its routine came
// from, empty for one of the program's own; Code: the routine's bytes as
// its file holds them, empty when the file gives no size.
TFallible<void> AddCatalogueEntry(const QString &Name, TCandidateFunction Entry, const QString &Origin = {},
                                  const QByteArray &Code = {});
// Adds an entry that runs in worker processes, at Address there.
TFallible<void> AddWorkerEntry(const QString &Name, uint32_t Address, const QString &Origin,
                               const QByteArray &Code = {});
// The file entry Index came from; empty for a built-in entry.
QString EntryOrigin(int Index);
// The code bytes of entry Index, as they lie at EntryAddress(Index): a
// built-in copy's from the placed code, an added entry's as it was added.
// Empty when they are not known.
QByteArray EntryCode(int Index);

// What entry Index is made of: a built-in portable or IA-32 implementation,
// or a routine added later, of which nothing more is known.
enum class TEntryKind { Portable, Ia32, Added };
TEntryKind EntryKind(int Index);

// The entry address modulo 16 as one upper-case hexadecimal digit: the last
// of the address's eight hexadecimal digits.
QChar AlignmentDigit(TCandidateFunction Candidate);
QChar AlignmentDigit(uint32_t Address);
