#pragma once
// Candidates brought in with --load: a 32-bit ELF shared object whose
// global functions named Tarvesk_... join the catalogue after the built-in
// entries, in name order, each as one copy at the address the loader gave
// it.  They keep the candidate convention (TARVESK_CALL, Catalogue.h) and
// are called through ProtectedCall like the built-ins.
#include <QString>

// Loads FileName and adds its candidates.  Answers why it could not, naming
// the file (or the name that clashed); empty when every candidate was
// added.  Nothing is added from a file that fails.  The object stays
// loaded for the program's life.
QString LoadCandidates(const QString &FileName);
