#pragma once
// The name a mistyped one was most likely meant to be, for the "did you
// mean" of the program's and tarvesk-results' command lines.
#include <QString>
#include <QStringList>

// Edits (insertions, deletions, substitutions) that turn one text into the other.
int EditDistance(const QString &From, const QString &To);

// The name of Names nearest to Name, letter case aside (the commonest
// slip: "--Filter" is nearest to "--filter"); the first of equals.  Empty
// when Names is.
QString NearestName(const QString &Name, const QStringList &Names);
