#include "CandidateSelection.h"

#include "Error.h"

#include <QString>

#include <vector>

TCandidateFunction CurrentCandidate = nullptr;

namespace {

struct TAddedEntry {
    QString Name;
    TCandidateFunction Entry;
};
// The entries after the built-in ones.  Added before the window exists and
// kept for the program's life, as the loaded code is.
std::vector<TAddedEntry> AddedEntries;

} // namespace

int CatalogueEntryCount()
{
    return CatalogueSize + int(AddedEntries.size());
}

TCandidateFunction CandidateForIndex(int Index)
{
    if (Index < 0 || Index >= CatalogueEntryCount())
        throw TarveskError("Invalid Function Number");
    if (Index < CatalogueSize)
        return Catalogue[Index].Entry;
    return AddedEntries[size_t(Index - CatalogueSize)].Entry;
}

QStringList CatalogueEntryNames()
{
    QStringList Names;
    for (const TCatalogueEntry &Entry : Catalogue)
        Names.append(QString::fromLatin1(Entry.Name));
    for (const TAddedEntry &Entry : AddedEntries)
        Names.append(Entry.Name);
    return Names;
}

QString AddCatalogueEntry(const QString &Name, TCandidateFunction Entry)
{
    if (CatalogueEntryNames().contains(Name))
        return QStringLiteral("%1 is already in the catalogue").arg(Name);
    AddedEntries.push_back({Name, Entry});
    return QString();
}

QChar AlignmentDigit(TCandidateFunction Candidate)
{
    const auto Address = uint32_t(reinterpret_cast<uintptr_t>(Candidate));
    return QString::asprintf("%08X", Address).back();
}
