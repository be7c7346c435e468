/*
 * Picks from a list the name that takes the fewest single-character edits to reach, ignoring case.
 */
#include "NearestName.h"

#include <algorithm>
#include <vector>

int EditDistance(const QString &From, const QString &To)
{
    // One row suffices: Row[J] is the distance from the part of From read so far to To's first J
    // characters, and Diagonal saves the value just overwritten.
    std::vector<int> Row(size_t(To.size()) + 1);
    for (size_t Column = 0; Column < Row.size(); ++Column)
        Row[Column] = int(Column);
    for (qsizetype I = 1; I <= From.size(); ++I) {
        int Diagonal = Row[0];
        Row[0] = int(I);
        for (qsizetype J = 1; J <= To.size(); ++J) {
            const int Above = Row[size_t(J)];
            Row[size_t(J)] = std::min({Above + 1, Row[size_t(J - 1)] + 1,
                                       Diagonal + (From[I - 1] == To[J - 1] ? 0 : 1)});
            Diagonal = Above;
        }
    }
    return Row.back();
}

QString NearestName(const QString &Name, const QStringList &Names)
{
    QString Nearest;
    int Best = 0;
    const QString Lower = Name.toLower();
    for (const QString &Candidate : Names) {
        const int Distance = EditDistance(Lower, Candidate.toLower());
        // The strict comparison keeps the earlier of two equally near names.
        if (Nearest.isEmpty() || Distance < Best) {
            Nearest = Candidate;
            Best = Distance;
        }
    }
    return Nearest;
}
