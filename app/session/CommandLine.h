#pragma once
// The command line: the switches of an unattended run and the long
// options.  A parameter is a switch when it is "-" or "/" followed by
// exactly the switch letter, in either case; other parameters are ignored,
// except that one beginning with "--" must be one of the long options, whose
// one table is in CommandLine.cpp (a new option is one row there).
#include "ComparisonRun.h"
#include "DeepValidation.h"
#include "Fallible.h"

#include <QString>
#include <QtGlobal>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// Which switches the command line holds.  Both B and V may be set: the
// start-up handler runs Benchmark All then, and Validate All only without B.
struct TSwitches {
    bool C = false, B = false, V = false;
};

// A validation worker's job: --validation-worker=ENTRY:STATE validates
// catalogue entry ENTRY with the random sequence at STATE;
// --validation-worker=ENTRY:STATE:PIECE:PIECES does the same with part
// PIECE of PIECES of the deep validation's random comparison, and for a
// PIECE above 0 that part alone.
struct TValidationWorkerRequest {
    int Entry = -1;           // -1: the command line asks for no worker
    uint32_t State = 0;
    TRandomShare Share = {};
};

// A comparison worker's job: compare catalogue entries Entries, in that
// order, with Settings (ComparisonMessages.h).
struct TComparisonWorkerRequest {
    std::vector<int> Entries;
    TComparisonSettings Settings;
};

// The long options of an unattended run.  Each takes its value from the
// next argument or after "=": "--filter WEV" or "--filter=WEV".  The value
// of an option is never read as a switch: "--filter /v" filters on "/v".
struct TRunOptions {
    // How many parameters the command line held, switches or not.
    int ParameterCount = 0;
    TSwitches Switches;
    QStringList Load;          // --load FILE, in the order given
    bool HasFilter = false;    // --filter REGEX
    QString Filter;
    bool Floor = false;        // --floor
    QString Json;              // --json FILE
    QString Bmf;               // --bmf FILE
    QString Machine;           // --machine NAME
    int Jobs = 0;              // --jobs N; 0: not given, one per processor the process may run on
    int Placements = 0;        // --placements N: copies of every loaded routine; 0: none
    QString Store;             // --store URL: the results store the run also goes into
    bool Deep = false;         // --deep (or --deep-case): the deep validation after the 25 checks
    double DeepSeconds = -1;   // --deep-seconds S: its random comparison's budget; -1: the default
    bool HasSeed = false;      // --seed N
    quint64 Seed = 0;
    QString DeepCase;          // --deep-case CASE: one case replayed instead of the search
    int WorkerMemory = 0;      // --worker-memory MIB: a worker's address space; 0: the default
    bool HasExplain = false;   // --explain REGEX: the layout of the matching candidates, nothing run
    QString Explain;
    bool HasCompare = false;   // --compare REGEX: the candidates to compare
    QString Compare;
    QString Baseline;          // --baseline NAME: the one they are compared with; empty: the first match
    double Precision = -1;     // --precision P: the intervals' half-width to reach, a share; -1: the default
    double CompareSeconds = -1;   // --compare-seconds S: the most the comparison takes; -1: the default
    bool Help = false;         // --help, anywhere
    bool Version = false;      // --version, anywhere
    // The program's own options for its workers: a validation worker, a
    // benchmark worker of entry BenchmarkWorker (-1: none), the probe of
    // an object (empty: none).
    TValidationWorkerRequest ValidationWorker;
    int BenchmarkWorker = -1;
    QString ProbeObject;
    std::optional<TComparisonWorkerRequest> ComparisonWorker;
    // Why the command line cannot be carried out (an unknown or mistyped
    // long option, an option without its value, a bad --filter or --jobs
    // value); empty when it can.
    QString Error;
};

// Arguments without the program name.
TRunOptions ParseRunOptions(const QStringList &Arguments);
TSwitches ParseSwitches(const QStringList &Arguments);

// Whether Name matches Filter: a Perl-compatible regular expression that
// may match anywhere in the name, matched by the library that bounds its
// stack and its steps (as tarvesk-results --candidate), so that no pattern
// overflows the stack or runs for long.  CheckFilter's failure names what
// is wrong with an invalid one (nested more than the library allows, say).
// CheckFilterSelects, over the catalogue's names, fails for a valid one
// that cannot be used: it matches none, or the library gives up on one of
// them; its failure names the option the pattern came with.
bool FilterMatches(const QString &Filter, const QString &Name);
TFallible<void> CheckFilter(const QString &Filter);
TFallible<void> CheckFilterSelects(const QString &Filter, const QStringList &Names, const char *Option = "--filter");

// "--help" and "--version", exactly as written, anywhere on the command line.
bool WantsHelp(const QStringList &Arguments);
bool WantsVersion(const QStringList &Arguments);

// What "--help" prints: the switches, what they do and which result files
// they write, in the current folder.
QString UsageText();
