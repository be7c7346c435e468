#pragma once
// The current candidate: the entry address of the copy selected in the
// catalogue.  Only the selection handler writes it; the validation checks,
// the benchmark kernel and the report lines read it.
#include "Catalogue.h"

#include <QChar>
#include <QStringList>

extern TCandidateFunction CurrentCandidate;

// The copy that catalogue entry Index names; "Invalid Function Number" for
// an index outside 0..71.
TCandidateFunction CandidateForIndex(int Index);

// The names of the catalogue's entries in entry order.
QStringList CatalogueEntryNames();

// The entry address modulo 16 as one upper-case hexadecimal digit: the last
// of the address's eight hexadecimal digits.
QChar AlignmentDigit(TCandidateFunction Candidate);
