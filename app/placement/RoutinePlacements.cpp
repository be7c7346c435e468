/*
 * Chains reading, checking and copying a routine, stopping at the first step that answers with an
 * error. Entries is cleared and filled only after all three succeed, so a failure leaves the
 * caller's list as it was.
 */
#include "RoutinePlacements.h"

#include "CopyNames.h"
#include "Movability.h"
#include "RoutineCopies.h"
#include "RoutineFacts.h"

QString PlaceRoutine(const QByteArray &Image, const QByteArray &Routine, int Count, std::vector<TPlacedEntry> *Entries)
{
    TRoutineFacts Facts;
    QString Error = ReadRoutineFacts(Image, Routine, &Facts);
    if (!Error.isEmpty())
        return Error;
    Error = MovabilityRefusal(Routine, CheckMovable(Facts));
    if (!Error.isEmpty())
        return Error;
    std::vector<TRoutineCopy> Copies;
    Error = PlaceRoutineCopies(Facts.Bytes, Count, &Copies);
    // PlaceRoutineCopies sees only bytes, so its message gets the routine's name here.
    if (!Error.isEmpty())
        return QStringLiteral("%1: %2").arg(QString::fromLatin1(Routine), Error);
    const QString Name = QString::fromLatin1(Routine);
    Entries->clear();
    for (size_t Index = 0; Index < Copies.size(); ++Index)
        Entries->push_back({CopyName(Name, int(Index)), Copies[Index].Entry, Copies[Index].Placement, Facts.Bytes});
    return QString();
}
