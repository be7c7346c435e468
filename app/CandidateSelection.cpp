/*
 * Maps catalogue indices to entry addresses and names, and holds the selected address, which
 * starts out null.
 */
#include "CandidateSelection.h"

#include "Error.h"

#include <QString>

TCandidateFunction CurrentCandidate = nullptr;

TCandidateFunction CandidateForIndex(int Index)
{
    if (Index < 0 || Index >= CatalogueSize)
        throw TarveskError("Invalid Function Number");
    return Catalogue[Index].Entry;
}

QStringList CatalogueEntryNames()
{
    QStringList Names;
    for (const TCatalogueEntry &Entry : Catalogue)
        Names.append(QString::fromLatin1(Entry.Name));
    return Names;
}

QChar AlignmentDigit(TCandidateFunction Candidate)
{
    // Dropping the upper address bits changes nothing here: the last digit comes from the low
    // four, so 0x1234C gives C.
    const auto Address = uint32_t(reinterpret_cast<uintptr_t>(Candidate));
    return QString::asprintf("%08X", Address).back();
}
