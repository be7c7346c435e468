/*
 * Turns the code bytes of catalogue entries into readable layout facts. EntryLayout reads an
 * entry's bytes at its placement within a 64-byte line; the listing, the facts line and the
 * chart's tip build on it, and each has its own wording for an entry without bytes.
 * ExplainCandidates joins listings and facts lines into one text, grouped by implementation.
 */
#include "EntryLayout.h"

#include "CandidateSelection.h"
#include "CommandLine.h"
#include "ReportLines.h"
#include "SystemInfoUnit.h"

#include <QStringList>

namespace {

// Boundaries of 16, 32 and 64 bytes all divide 64, so this remainder is all of the address the
// layout depends on. An entry at 0x1050 gives 16.
int PlacementOf(int Index)
{
    return int(EntryAddress(Index) % 64);
}

QStringList Listing(int Index)
{
    const QString Name = CatalogueEntryNames().at(Index);
    if (const std::optional<TRoutineLayout> Layout = EntryLayout(Index))
        return LayoutListing(Name, *Layout);
    return {QStringLiteral("%1: its bytes are not known (its file gives the routine no size)").arg(Name)};
}

} // namespace

std::optional<TRoutineLayout> EntryLayout(int Index)
{
    const QByteArray Code = EntryCode(Index);
    if (Code.isEmpty())
        return std::nullopt;
    // The bytes alone don't tell where boundaries fall: at placement 16, an instruction 20 bytes
    // into the code sits at 36, in the second 32-byte window.
    return ReadRoutineLayout(Code, PlacementOf(Index));
}

QString EntryFactsLine(int Index)
{
    const std::optional<TRoutineLayout> Layout = EntryLayout(Index);
    return QStringLiteral("%1 (%2): %3")
        .arg(CatalogueEntryNames().at(Index))
        .arg(PlacementOf(Index))
        .arg(Layout ? LayoutFactsText(Layout->Facts) : QStringLiteral("its bytes are not known"));
}

QString ChartTipOf(const QString &Name, const QString &Figure)
{
    QStringList Lines{QStringLiteral("%1: %2").arg(Name, Figure)};
    const int Index = int(CatalogueEntryNames().indexOf(Name));
    if (Index < 0)
        return Lines.front();
    Lines.append(QStringLiteral("entry at %1 modulo 64").arg(PlacementOf(Index)));
    if (const std::optional<TRoutineLayout> Layout = EntryLayout(Index))
        Lines += LayoutFactsLines(Layout->Facts);
    else
        Lines.append(QStringLiteral("its bytes are not known"));
    return Lines.join(QLatin1Char('\n'));
}

QString JccErratumFamilyText()
{
    const TProcessorIdentity &Identity = ProcessorIdentity;
    // A vendor number outside the name table falls back to its first name, which keeps the index
    // in range.
    const char *Vendor = ProcessorVendorNames[Identity.Vendor < ProcessorVendorCount ? Identity.Vendor : 0];
    // The fourth argument is empty or "not " with its own space, so the sentence reads correctly
    // both ways. Family and model are padded to two hex digits: 6 shows as 0x06.
    return QStringLiteral("This processor (%1 family 0x%2 model 0x%3) is %4of a family whose microcode for the "
                          "jump conditional code erratum keeps a branch that crosses or ends on a 32-byte boundary "
                          "out of its decoded cache.")
        .arg(QString::fromLatin1(Vendor))
        .arg(Identity.Family, 2, 16, QLatin1Char('0'))
        .arg(Identity.Model, 2, 16, QLatin1Char('0'))
        .arg(IsJccErratumFamily(Identity) ? QString() : QStringLiteral("not "));
}

std::optional<QString> ExplainCandidates(const QString &Filter)
{
    const QStringList Names = CatalogueEntryNames();
    // the matching entries by implementation, in catalogue order
    QList<QList<int>> Groups;
    // Stems[N] names the implementation whose entries are in Groups[N], so the two lists must grow
    // together. If entries 2 and 5 share a stem and 3 has another, the groups are {2, 5} and {3},
    // even though the copies are not adjacent.
    QStringList Stems;
    for (int Index = 0; Index < Names.size(); ++Index) {
        if (!FilterMatches(Filter, Names[Index]))
            continue;
        const QString Stem = NameStem(Names[Index]);
        const qsizetype Group = Stems.indexOf(Stem);
        if (Group < 0) {
            Stems.append(Stem);
            Groups.append(QList<int>{Index});
        } else {
            Groups[Group].append(Index);
        }
    }
    if (Groups.isEmpty())
        return std::nullopt;
    QStringList Lines{QStringLiteral("The layout of each copy, read from its bytes at its placement: facts, not a "
                                     "prediction of its figure."),
                      JccErratumFamilyText()};
    for (qsizetype Number = 0; Number < Groups.size(); ++Number) {
        const QList<int> &Group = Groups[Number];
        for (const int Index : Group) {
            Lines.append(QString());
            Lines += Listing(Index);
        }
        Lines.append(QString());
        Lines.append(QStringLiteral("Facts of %1 (offsets from the entry, ends exclusive; lines of 64 bytes, "
                                    "windows of 32, blocks of 16; a pair is a compare and the conditional jump "
                                    "it may fuse with):")
                         .arg(Stems[Number]));
        // A second pass over the group puts the facts lines directly under each other after all
        // the listings, where the copies can be compared.
        for (const int Index : Group)
            Lines.append(QStringLiteral("  ") + EntryFactsLine(Index));
    }
    return Lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
