#pragma once
// The candidate a floor benchmark process times: a catalogue entry by name,
// after loading the shared object File if one is given, or the built-in
// reference routine by its own name.
#include "Catalogue.h"

#include <QString>

// Null with the reason in Error when File cannot be loaded or Name is in
// no catalogue.
TCandidateFunction ChosenCandidate(const QString &File, const QString &Name, QString *Error);
