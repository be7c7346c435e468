#pragma once
// The rounds of a comparison: every compared candidate, in an order drawn
// afresh for every round from the seed, runs one batch (ComparisonBatch.h)
// at one of its copies (ComparisonCopies.h), on the text and with the stack
// of the data layout, and the rounds go on until
// every ratio's interval is within the precision asked for, or the time is
// spent.  The caller holds nothing but the candidates: the batches run
// under the fault guard and the time limit here, and leave by a TarveskError
// that names the candidate when one faults or runs out of time.
#include "ComparisonStatistics.h"
#include "Catalogue.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// Passes per batch: a batch of the built-ins takes about 3 ms, long enough
// that the pass that warms it up costs a thirty-third of it, short enough
// that a round of two candidates takes 7 ms and ten seconds hold some 1500
// rounds.  Batches of 8, 16 and 64 passes gave the same half-widths, within
// a few hundredths of a per cent, and the same coverage (bench/compare,
// README.md); at 8 the warm-up pass is a ninth of the time.  A slower
// candidate lowers it, down to LeastBatchPasses, so that no batch of the
// slowest takes much above BatchClockLimit.
constexpr int32_t BatchPasses = 32;
constexpr int32_t LeastBatchPasses = 4;
constexpr double BatchClockLimit = 16e6;   // core clocks, 4 ms at 4 GHz

// The shortest run, unless the time allowed is shorter: the first interval
// the stop looks at is then taken over rounds of ten seconds, whose twelve
// blocks of nearly a second each reach below the slow states of a
// candidate (see ComparisonStatistics.h), and a run never stops on a lucky
// early interval that chance made narrow.
constexpr double LeastComparisonSeconds = 10;
// Where a batch's data lies: the benchmark text it searches and the stack
// the candidate pushes onto.  Whether the routine's loads of the text wait
// for its own pushes depends on the low twelve bits of the two addresses
// (the processor matches loads with earlier stores by them), so the same
// routine is faster or slower with the same text at another address.
enum class TDataLayout {
    // The comparison's: a copy of the text at QuietTextOffset in its page
    // (at the text's own address modulo 64) and the stack at
    // QuietStackOffset, the same in every process and far apart.
    Quiet,
    // The text where start-up put it and the stack where it is, as the
    // process happens to have them; for the study.
    AsGiven,
    // A copy of the text among ComparisonLayouts and a stack offset drawn
    // for every batch; for the study.
    Drawn,
};
constexpr size_t QuietTextOffset = 1024;
constexpr size_t QuietStackOffset = 3072;
constexpr int ComparisonLayouts = 64;
// How often the stop looks at the intervals, the progress is shown and the
// copies are placed anew.
constexpr double ComparisonCheckSeconds = 0.5;

struct TComparisonSettings {
    uint64_t Seed = 0;
    // The relative half-width every ratio's interval must reach.
    double Precision = 0.005;
    // The most the rounds may take, in seconds.
    double Seconds = 60;
    int Baseline = 0;
    TDataLayout Layout = TDataLayout::Quiet;
    // Passes per batch; 0: the method's (PassesPerBatchFor), other counts
    // only for the study of the batch's length.
    int32_t Passes = 0;
};

struct TComparedCandidate {
    QString Name;
    TCandidateFunction Entry = nullptr;
    // Its bytes when they can be moved (MovableBuiltInBytes,
    // MovableLoadedBytes): its batches then run at copies of them, placed
    // anew at every check (ComparisonCopies.h), at Entry's placement.  Empty:
    // they run at Entry.
    QByteArray Bytes;
};

// What the rounds gave, as the run saw it.
struct TComparisonRounds {
    std::vector<TComparisonRound> Rounds;
    int32_t PassesPerBatch = BatchPasses;
    double Seconds = 0;
};

struct TComparisonHooks {
    // After every round, outside every batch; throws to end the run (a
    // candidate that changed what it must leave alone).
    std::function<void()> AfterRound;
    // At every check, with the rounds so far and their figures; for the
    // progress on a terminal and a worker's messages to its parent.
    std::function<void(const TComparisonRounds &, const TComparisonFigures &)> Checked;
};

// Runs the rounds.  Needs the benchmark kernel's start-up preparation.
TComparisonRounds RunComparisonRounds(const std::vector<TComparedCandidate> &Candidates,
                                      const TComparisonSettings &Settings, const TComparisonHooks &Hooks = {});

// Whether the rounds may stop: the least time is spent and every interval is
// within Precision, or the time allowed is spent.  Elapsed in seconds.
bool ComparisonMayStop(const TComparisonFigures &Figures, double Elapsed, const TComparisonSettings &Settings);

// The passes per batch for a slowest pass of SlowestClocks core clocks.
int32_t PassesPerBatchFor(double SlowestClocks);
