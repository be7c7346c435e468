#pragma once
// The deep validation: after the 25 checks, a candidate is compared with
// TarveskReference over inputs the checks never make, each call through
// ConventionCall, each text against an inaccessible page (DeepArena.h):
//
// - exhaustive small cases: lengths 0..64 (and the null text), every start
//   index from -2 to length + 2, every count from -1 to length + 2, the
//   characters 0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF and one not in the text,
//   with the text against the page at its end and at its start;
// - memory edges: every length from 0 to two pages + 64, against the page
//   at either side (so every start modulo 64 occurs), and every start
//   modulo 64 for the shorter lengths, with the character absent, once at
//   each of the first and the last four positions, and everywhere;
// - page ends: every first byte in the last 128 bytes of a page, every
//   length up to 64 there, the text running on into the next page;
// - extremes: counts and start indexes 0, 1, 2, the length and the length
//   +-1, 2^k - 1, 2^k, 2^k + 1 for k = 8, 16, 24, 30, their negatives,
//   INT32_MAX and INT32_MIN, on texts of 1 to 3, 255 to 257 and 65535 to
//   65537 bytes and of 1, 2, 4 and 16 MiB (some a few bytes off the power
//   of two), the character everywhere or only in the last byte;
// - address space: the memory edges' calls on texts of up to 64 KiB from
//   0x10000 up, across 0x80000000 and up to the top of the user address
//   space (DeepArena.h), at several starts modulo 64, and the extremes'
//   counts and starts there;
// - signals: calls under a stream of timer signals, each of which destroys
//   what lies below the stack pointer (DeepSignals.h);
// - threads: four threads calling at once, each on texts of its own
//   (DeepThreads.h);
// - random comparison: texts from the seeded generator (DeepRandom.h) with
//   lengths spread over the ranges above and alphabets of 1, 2, 16 and 256
//   characters, random characters, counts and starts, for a time budget;
//   one case in four under the signal stream.
//
// The first call that breaks the contract (a wrong result, a read or write
// outside the readable bytes, a convention breach, the time limit) ends the
// search; its input is then shrunk (a shorter text, a smaller count and
// start, fewer distinct characters) while it still fails the same way.
//
// Everything but the random comparison's length is fixed; the random
// comparison is fixed by the seed: case N of a seed is always the same
// case, so a given seed and budget replay the same run on the same machine,
// and a found case replays exactly through RunDeepCase.  Not the moments at
// which signals arrive or other threads call: a case found under signals or
// beside other threads is called over and over under its condition until it
// fails again (for the shrinking briefly, for a replay up to 10 s), and
// first tried without, so that a fault that needs neither is named as one.
#include "DeepCase.h"

#include "Catalogue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class TDeepPhase { SmallCases, MemoryEdges, PageEnds, Extremes, AddressSpace, Signals, Threads, Random, Replay };
constexpr int DeepPhaseCount = int(TDeepPhase::Replay) + 1;

// "exhaustive small cases", "memory edges", "page ends", "extremes",
// "texts across the address space", "calls under signals", "calls from
// several threads", "random comparison", "replay".
const char *DeepPhaseName(TDeepPhase Phase);

constexpr double DefaultDeepSeconds = 10;

// One of Pieces parts of the random comparison: its cases Piece, Piece +
// Pieces, Piece + 2 Pieces, ..., for its part of the budget.  The parts of
// one candidate search together what the whole comparison searches, and
// each may run in a process of its own at the same time as the others.
struct TRandomShare {
    int Piece = 0;
    int Pieces = 1;

    friend bool operator==(const TRandomShare &, const TRandomShare &) = default;
};

struct TDeepSettings {
    uint64_t Seed = 0;
    double RandomSeconds = DefaultDeepSeconds;   // the random comparison's budget; 0 leaves it out
    TRandomShare Share;                          // the part of it this run searches
    // Told when a phase starts; may be empty.
    std::function<void(TDeepPhase)> PhaseStarted;
    // Told after every block of calls, several times a second for any
    // candidate that is not stuck (a worker's sign of life); may be empty.
    std::function<void()> Working;
};

// A seed for a run that was given none: from the system's random source.
uint64_t NewDeepSeed();

enum class TDeepFailureKind {
    WrongResult,
    ReadOutside,     // a read of a byte that is not readable (not in -4 .. length + 2 from the first byte)
    Write,           // any write to the text's memory, or outside it through the text
    Convention,      // a register, the stack, the direction flag, MXCSR or the x87 unit left changed
    Fault,           // any other processor fault
    TimeLimit,
};

// "wrong result", "read outside the readable bytes", "write", "calling convention", "fault", "time limit".
const char *DeepFailureKindName(TDeepFailureKind Kind);

struct TDeepFailure {
    TDeepFailureKind Kind = TDeepFailureKind::WrongResult;
    // The fault in words: "wrong result", "read outside the readable bytes
    // at text+7 (readable: text-4 .. text+6)", "EBP changed from 0x14142135
    // to 0x00000000", "did not finish within 60 s".
    std::string What;
    std::vector<std::string> Breaches;   // Convention: each breach by name

    TDeepCase Case;                      // the smallest input found
    uint32_t TextAddress = 0;            // the text's first byte as it was placed (0: null text)
    uint32_t AddressModulo64 = 0;
    int32_t Expected = 0;                // TarveskReference's result
    std::optional<int32_t> Returned;     // none when the call faulted or did not finish
    std::optional<int64_t> FaultOffset;  // the faulting address minus the text's first byte
    uint32_t FaultAddress = 0;           // the faulting data address itself

    TDeepPhase Phase = TDeepPhase::SmallCases;   // which part of the search met it first
    uint64_t Seed = 0;                   // the run's seed
    double RandomSeconds = DefaultDeepSeconds;   // and its random comparison's budget
    int64_t RandomCase = -1;             // its number in the random comparison, -1 when found elsewhere
    TDeepCase FirstFound;                // the input as the search met it
    int32_t ShrinkTrials = 0;            // smaller inputs tried
};

// How the texts of an address class fared with the kernel.
struct TAddressClassTally {
    TAddressClass Class = TAddressClass::Low;
    uint32_t Mark = 0;                   // AddressClassMark: 0x10000, 0x80000000, the top
    int64_t Placed = 0;
    int64_t Refused = 0;                 // texts the kernel had no room for there
};

struct TDeepResult {
    bool Passed = true;
    uint64_t Seed = 0;
    int64_t Calls = 0;                   // calls of the candidate, shrinking and other threads included
    int64_t RandomCases = 0;             // texts the random comparison made
    int64_t SignalsLanded = 0;           // signals of the stream that arrived in the candidate
    std::vector<TAddressClassTally> Addresses;   // low, straddle, high, when the search got to them
    double Seconds = 0;
    std::optional<TDeepFailure> Failure;
};

// The whole deep validation of Candidate.  Raises TarveskError only when
// the tool itself cannot go on (no memory for the texts), and
// TRunInterrupted for a user's Stop (FaultGuard.h); whatever the candidate
// does is a failure in the result.  Runs on the calling thread,
// which must not be inside a candidate call.  It arms and disarms the
// thread's time limit itself, once per block of calls (FaultGuard.h), so
// the caller must not hold a limit of its own armed across it; an outer
// fault guard is fine.
TDeepResult RunDeepValidation(TCandidateFunction Candidate, const TDeepSettings &Settings);

// Only the random comparison's part Settings.Share, for its part of the
// budget: the other parts of a deep validation that RunDeepValidation runs
// with part 0.  A failure records the whole budget, as the search replays it.
TDeepResult RunDeepRandomShare(TCandidateFunction Candidate, const TDeepSettings &Settings);

// One case, as --deep-case replays it: no search, no shrinking; a case
// under signals or beside other threads over and over, up to 10 s, Working
// (when given) told after every round.  The result's failure has Phase
// Replay.  Raises TarveskError when the kernel refuses the case's address.
TDeepResult RunDeepCase(TCandidateFunction Candidate, const TDeepCase &Case,
                        const std::function<void()> &Working = {});
