#pragma once
// The current candidate: the entry address of the copy selected in the
// catalogue.  Only the selection handler writes it; the validation checks,
// the benchmark kernel and the report lines read it.
#include "Catalogue.h"

#include <QChar>
#include <QString>
#include <QStringList>

extern TCandidateFunction CurrentCandidate;

// The catalogue is the 72 built-in entries followed by the ones brought in
// with --load (CandidateLoader.h), in the order they were added.
int CatalogueEntryCount();

// The copy that catalogue entry Index names; "Invalid Function Number" for
// an index outside 0..CatalogueEntryCount() - 1.
TCandidateFunction CandidateForIndex(int Index);

// The names of the catalogue's entries in entry order.
QStringList CatalogueEntryNames();

// Adds an entry after the last one.  Refused (with the reason) when the
// name is already in the catalogue.
QString AddCatalogueEntry(const QString &Name, TCandidateFunction Entry);

// The entry address modulo 16 as one upper-case hexadecimal digit: the last
// of the address's eight hexadecimal digits.
QChar AlignmentDigit(TCandidateFunction Candidate);
