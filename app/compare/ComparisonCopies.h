#pragma once
// Where a compared candidate runs: copies of its bytes at many addresses,
// every one at the candidate's own placement (its entry address modulo 64),
// in pages and lines of a mapping of their own, and a round runs one of
// them, drawn at random.
//
// Why: identical code at two addresses does not run at the same speed on a
// shared machine.  Measured here (bench/compare), two byte-identical
// routines at one placement but different addresses drift apart by 2 to 4 %
// for seconds at a time, in either direction, while the same routine timed
// twice agrees to 0.2 %: the branch predictors and the instruction cache are
// indexed by the address and shared with whatever else runs on the core.  A
// candidate tied to one address carries its address's luck for the whole
// run, and another process (another load address) has other luck, so no
// interval taken inside one process could cover it.  Copies drawn at
// random turn that luck into noise that the rounds average out, and two
// byte-identical candidates become alike in every respect but their names.
//
// Only a routine that uses nothing outside its own bytes is copied: the
// decoder's proof for a loaded routine (placement/Movability.h), the same
// proof for a built-in one.  Any other runs at its one address.
#include "Catalogue.h"
#include "Fallible.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// Copies of every candidate at a time; they are placed anew at every look
// at the intervals (ComparisonRun.h), so that a run of ten seconds draws
// some three hundred addresses of each.  Measured here (bench/compare): with
// copies placed once, sixty-four of them, two byte-identical candidates
// still differ by 0.1 to 0.2 % from process to process, which an interval
// inside one process cannot see; placed anew, their difference is noise
// that the interval does see.
constexpr int ComparisonCopyCount = 16;

// The mapping that holds every copy of one comparison; unmapped when the
// comparison ends or its copies are placed anew.  Copies are written while
// it is read+write and only then made read+execute.
class TComparisonCode {
public:
    TComparisonCode() = default;
    ~TComparisonCode();
    TComparisonCode(const TComparisonCode &) = delete;
    TComparisonCode &operator=(const TComparisonCode &) = delete;

    // A set of Count copies of Bytes at Placement (0..63).  Answers the
    // index of the set, -1 when Bytes is empty or too large
    // (LargestCopiedRoutine).
    int Add(const QByteArray &Bytes, uint32_t Placement, int Count = ComparisonCopyCount);
    // Maps every set at lines drawn from Seed, each copy in pages of its
    // own, and unmaps the copies placed before; the reason when it cannot
    // (and then the copies placed before stay).
    TFallible<void> Place(uint64_t Seed);
    // The copies of set Index as last placed.
    const std::vector<TCandidateFunction> &Copies(int Index) const { return Sets[size_t(Index)].Entries; }

private:
    struct TSet {
        QByteArray Bytes;
        uint32_t Placement = 0;
        int Count = 0;
        std::vector<TCandidateFunction> Entries;
    };
    std::vector<TSet> Sets;
    size_t Size = 0;
    void *Mapping = nullptr;
};

// Copies of the benchmark text, each with its length word before it and
// its terminator and two bytes after it, at the text's own address modulo
// 64, each in a page of its own at a line drawn from a seed or given,
// read-only (a candidate that writes into its text faults).
// ComparisonRun.h says where a comparison puts its text, and why.
class TComparisonTexts {
public:
    TComparisonTexts() = default;
    ~TComparisonTexts();
    TComparisonTexts(const TComparisonTexts &) = delete;
    TComparisonTexts &operator=(const TComparisonTexts &) = delete;

    // Count copies of the Length bytes at Text (whose length word is the
    // four bytes before it), at line Line of their pages (0..63) or at lines
    // drawn from Seed (Line -1); the reason when they cannot be made.
    TFallible<void> Place(const char *Text, int32_t Length, int Count, uint64_t Seed, int Line = -1);
    const std::vector<const char *> &Copies() const { return Entries; }

private:
    std::vector<const char *> Entries;
    size_t Size = 0;
    void *Mapping = nullptr;
};

// The bytes of the built-in entry Index (0..71) and whether the decoder
// shows that they can be moved; empty when they cannot (or Index is no
// built-in entry).
QByteArray MovableBuiltInBytes(int Index);
// The bytes of the routine Routine of the shared object File, read from the
// file, when the decoder shows that they can be moved; empty when they
// cannot or the file cannot be read.
QByteArray MovableLoadedBytes(const QString &File, const QByteArray &Routine);
