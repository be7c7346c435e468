#pragma once
// The layout facts of the catalogue's entries (placement/LayoutFacts.h),
// read from each entry's code at its entry address: beside a benchmark's
// figure in the JSON, in the chart's tool tip, and for --explain, which
// shows the candidates' layout without calling anything.
#include "LayoutFacts.h"

#include <QString>

#include <optional>

// The layout of catalogue entry Index; empty when its bytes are not known
// (a loaded routine whose file gives it no size).
std::optional<TRoutineLayout> EntryLayout(int Index);

// "name (placement): loop ...; on a 32-byte boundary: ...", the facts line
// of catalogue entry Index; for bytes that are not known it says so.
QString EntryFactsLine(int Index);

// The chart's tool tip for the copy named Name: its name, the figure, its
// placement and its facts, one to a line; the name and figure alone for a
// name the catalogue does not hold.
QString ChartTipOf(const QString &Name, const QString &Figure);

// Whether this processor is of the families whose microcode for the jump
// conditional code erratum keeps branches on a 32-byte boundary out of its
// decoded cache, in one sentence, as its identification tells.
QString JccErratumFamilyText();

// --explain: for every implementation with a copy whose name matches
// Filter (as --filter matches), the listing of each matching copy at its
// placement, then one facts line per copy, after the processor's sentence.
// Empty when no name matches.
std::optional<QString> ExplainCandidates(const QString &Filter);
