#pragma once
// --explain: the layout of candidates, looked at and never called.  For
// every implementation with a matching copy: the listing of each matching
// copy at its placement (placement/LayoutFacts.h), then one line of facts
// per copy.  A line before them says whether this processor is of a family
// whose microcode keeps branches on a 32-byte boundary out of its decoded
// cache, as the processor identification tells.
#include <QString>

#include <optional>

// The text for the catalogue's entries whose names match Filter (as
// --filter matches); empty when none does.
std::optional<QString> ExplainCandidates(const QString &Filter);

// "name (placement): loop ...; on a 32-byte boundary: ...", the facts line
// of catalogue entry Index; its bytes unknown, it says so.
QString EntryFactsLine(int Index);

// The text of the processor line.
QString JccErratumFamilyText();
