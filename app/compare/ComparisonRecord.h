#pragma once
// What a comparison found, as one record by value, and what the outputs
// make of it: the lines on standard output and the tarvesk_comparison
// object of the JSON file.  The record is made once from the rounds; the
// outputs only format it.
#include "ComparisonRun.h"
#include "ComparisonStatistics.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct TComparisonEntry {
    QString Name;
    TRatioInterval Ratio;
    double CyclesPerCall = 0;
    QChar Alignment;       // the entry address modulo 16, as a digit
    int32_t Placement = 0; // the entry address modulo 64
    // Whether its batches ran at copies of it (ComparisonCopies.h) or at
    // its one address.
    bool Copied = false;
};

// An implementation over its copies in the comparison (with --placements).
struct TComparisonImplementation {
    QString Name;
    QStringList Copies;
    TRatioInterval Averaged;
    // The slowest copy over the fastest; empty names with one copy.
    TRatioInterval PlacementEffect;
    QString Slowest, Fastest;
};

struct TComparisonRecord {
    QString Baseline;
    uint64_t Seed = 0;
    int Rounds = 0, RoundsSetAside = 0;
    double Seconds = 0;
    int32_t PassesPerBatch = 0;
    TComparisonSettings Settings;
    std::vector<TComparisonEntry> Entries;
    std::vector<TComparisonImplementation> Implementations;
};

// The record of the rounds of Run.  Described: the candidates in comparison
// order, their names, alignments, placements and whether they were copied
// (the rest is filled in here); Settings.Baseline is among them.  With
// Implementations, every implementation of which two or more copies were
// compared gets its line too (NameStem groups them).
TComparisonRecord ComparisonRecordOf(std::vector<TComparisonEntry> Described, const TComparisonRounds &Run,
                                     const TComparisonSettings &Settings, bool Implementations);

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
