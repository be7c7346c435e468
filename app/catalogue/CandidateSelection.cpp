#include "CandidateSelection.h"

#include "CandidateLayout.h"
#include "Error.h"

#include <QString>

#include <vector>

TCandidateFunction CurrentCandidate = nullptr;

namespace {

struct TAddedEntry {
    QString Name;
    TCandidateFunction Entry;   // null for an entry that runs in workers
    uint32_t Address;
    QString Origin;
    QByteArray Code;
};
// The entries after the built-in ones.  Added before the window exists and
// kept for the program's life, as the loaded code is.
std::vector<TAddedEntry> AddedEntries;

TFallible<void> Add(const QString &Name, TCandidateFunction Entry, uint32_t Address, const QString &Origin,
                    const QByteArray &Code)
{
    if (CatalogueEntryNames().contains(Name))
        return TFailure{QStringLiteral("%1 is already in the catalogue").arg(Name)};
    AddedEntries.push_back({Name, Entry, Address, Origin, Code});
    return {};
}

// Null stands for a built-in entry. With 72 built-in entries, index 73 is AddedEntries[1]. The
// pointer holds only until the next Add, which may move the vector's contents.
const TAddedEntry *AddedEntry(int Index)
{
    if (Index < 0 || Index >= CatalogueEntryCount())
        throw TarveskError("Invalid Function Number");
    return Index < CatalogueSize ? nullptr : &AddedEntries[size_t(Index - CatalogueSize)];
}

} // namespace

int CatalogueEntryCount()
{
    return CatalogueSize + int(AddedEntries.size());
}

TCandidateFunction CandidateForIndex(int Index)
{
    const TAddedEntry *Added = AddedEntry(Index);
    return Added == nullptr ? Catalogue[Index].Entry : Added->Entry;
}

bool RunsInWorker(int Index)
{
    const TAddedEntry *Added = AddedEntry(Index);
    return Added != nullptr && Added->Entry == nullptr;
}

uint32_t EntryAddress(int Index)
{
    const TAddedEntry *Added = AddedEntry(Index);
    return Added == nullptr ? uint32_t(reinterpret_cast<uintptr_t>(Catalogue[Index].Entry)) : Added->Address;
}

// Built-in names come first, so a name's position is its entry index.
QStringList CatalogueEntryNames()
{
    QStringList Names;
    for (const TCatalogueEntry &Entry : Catalogue)
        Names.append(QString::fromLatin1(Entry.Name));
    for (const TAddedEntry &Entry : AddedEntries)
        Names.append(Entry.Name);
    return Names;
}

TFallible<void> AddCatalogueEntry(const QString &Name, TCandidateFunction Entry, const QString &Origin,
                                  const QByteArray &Code)
{
    return Add(Name, Entry, uint32_t(reinterpret_cast<uintptr_t>(Entry)), Origin, Code);
}

TFallible<void> AddWorkerEntry(const QString &Name, uint32_t Address, const QString &Origin, const QByteArray &Code)
{
    return Add(Name, nullptr, Address, Origin, Code);
}

QString EntryOrigin(int Index)
{
    const TAddedEntry *Added = AddedEntry(Index);
    return Added == nullptr ? QString() : Added->Origin;
}

TEntryKind EntryKind(int Index)
{
    if (AddedEntry(Index) != nullptr)
        return TEntryKind::Added;
    // four copies per implementation, in the implementations' order
    return CandidateImplementations[Index / 4].Ia32 ? TEntryKind::Ia32 : TEntryKind::Portable;
}

QByteArray EntryCode(int Index)
{
    if (const TAddedEntry *Added = AddedEntry(Index))
        return Added->Code;
    // a built-in copy is its implementation's block, named without the copy letter
    const QByteArray Name(Catalogue[Index].Name);
    const QByteArray Implementation = Name.left(Name.lastIndexOf('_'));
    for (int Row = 0; Row < CandidateCodeSizeCount; ++Row) {
        if (Implementation == CandidateCodeSizes[Row].Implementation)
            return QByteArray(reinterpret_cast<const char *>(Catalogue[Index].Entry), CandidateCodeSizes[Row].Bytes);
    }
    return QByteArray();
}

QChar AlignmentDigit(uint32_t Address)
{
    // The address 0x0804A01C gives C.
    return QString::asprintf("%08X", Address).back();
}

QChar AlignmentDigit(TCandidateFunction Candidate)
{
    return AlignmentDigit(uint32_t(reinterpret_cast<uintptr_t>(Candidate)));
}
