#pragma once
// The outputs of a comparison, reporters of its record (ComparisonRecord.h):
// the lines on standard output and the JSON file (tarvesk_comparison beside
// the run's context), which the results store takes as its reader makes it
// (StoreComparisonDocument).
#include "ComparisonRecord.h"
#include "RunRecord.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// Standard output: per candidate "NAME TAB ratio TAB low TAB high TAB
// verdict" (four decimals; the baseline's verdict is "baseline"), per
// implementation the same line under its own name and a line "NAME
// placement TAB ratio TAB low TAB high TAB slowest COPY, fastest COPY", then
// "R rounds in S s, N (P %) set aside".
QStringList ComparisonLines(const TComparisonRecord &Record);

// tarvesk_comparison: baseline, seed (in decimal digits, as a 64-bit seed
// does not fit a JSON number), method, rounds, rounds_set_aside, seconds,
// entries (name, ratio, ci_low, ci_high, cycles_per_call, verdict,
// alignment, placement, rounds_used, copied) and implementations.
QJsonObject ComparisonJson(const TComparisonRecord &Record);
// The method as the JSON names it: how the rounds were taken and read.
QJsonObject ComparisonMethodJson(const TComparisonRecord &Record);

// The whole file: the context of the run (ContextJson), an empty
// "benchmarks" (Google Benchmark's schema holds runs there, and a
// comparison is no run of the kernel, so that compare.py and the result
// reader find none), and tarvesk_comparison.
QByteArray ComparisonFile(const TRunContext &Context, const TComparisonRecord &Record);
