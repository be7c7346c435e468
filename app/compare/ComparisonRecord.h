#pragma once
// What a comparison found, as one record by value, made once from the
// rounds; the outputs (app/output/ComparisonReport.h) only format it.
#include "ComparisonRun.h"
#include "ComparisonStatistics.h"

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
