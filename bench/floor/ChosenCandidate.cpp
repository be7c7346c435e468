/*
 * Turns a candidate name into its routine, loading File first so that the lookup by name can find
 * its entries.
 */
#include "ChosenCandidate.h"

#include "CandidateLoader.h"
#include "CandidateSelection.h"

TCandidateFunction ChosenCandidate(const QString &File, const QString &Name, QString *Error)
{
    if (!File.isEmpty()) {
        if (const TFallible<void> Loaded = LoadCandidates(File); !Loaded) {
            *Error = Loaded.Failure();
            return nullptr;
        }
    }
    // Compared before the catalogue is searched, so an entry with this same name is never reached.
    if (Name == QLatin1String("TarveskReference"))
        return TarveskReference;
    const qsizetype Index = CatalogueEntryNames().indexOf(Name);
    if (Index < 0) {
        *Error = QStringLiteral("no candidate %1").arg(Name);
        return nullptr;
    }
    return CandidateForIndex(int(Index));
}
