/*
 * Carries out a --compare run. ComparisonOptionsRefusal rejects combinations of options,
 * ComparisonRequestOf turns the options and the catalogue into a TComparisonRequest, and
 * RunComparisonCommand measures it, prints the result, writes the file and the store, and returns
 * the exit code. The rounds run in this process unless a candidate needs a worker, in which case
 * they all run there. Request.Entries, the described entries and Settings.Baseline share one
 * order, so a position in one is valid in the others. Results go to standard output, messages and
 * progress to standard error.
 */
#include "ComparisonCommand.h"

#include "BenchmarkKernel.h"
#include "CandidateSelection.h"
#include "ComparisonCopies.h"
#include "ComparisonReport.h"
#include "ComparisonWorker.h"
#include "Error.h"
#include "Progress.h"
#include "ResultStore.h"
#include "RunJson.h"
#include "RunSettings.h"
#include "ThreadPriority.h"

#include <cstdio>
#include <random>

#include <unistd.h>

namespace {

// Also used for remarks that do not end the run, such as the chosen seed; standard output is left
// to the result lines.
void PrintError(const QString &Message)
{
    std::fprintf(stderr, "TarveskBV: %s\n", qPrintable(Message));
    std::fflush(stderr);
}

// "3 of 16 candidates, 812 rounds, 9.6 s, widest interval +-0.42 %"
QString ComparisonProgressText(int Candidates, const TComparisonRounds &Run, double Widest)
{
    // Widest is a share and is shown in percent: 0.0042 appears as 0.42.
    return QStringLiteral("comparing %1 candidates: %2 rounds, %3 s, widest interval %4 %")
        .arg(Candidates)
        .arg(Run.Rounds.size())
        .arg(Run.Seconds, 0, 'f', 1)
        .arg(QString::fromUtf8("\u00B1") + QString::number(100 * Widest, 'f', 2));
}

// Keeps the order of Request.Entries, whose values must be valid catalogue indexes, as Names is
// read without a range check. Copied is not filled in here; MeasureComparison does that.
std::vector<TComparisonEntry> DescribedEntries(const TComparisonRequest &Request)
{
    const QStringList Names = CatalogueEntryNames();
    std::vector<TComparisonEntry> Entries;
    for (int Index : Request.Entries) {
        TComparisonEntry Entry;
        Entry.Name = Names[Index];
        const uint32_t Address = EntryAddress(Index);
        Entry.Alignment = AlignmentDigit(Address);
        // The entry address within its 64-byte line: an address of 0x1050 gives 16.
        Entry.Placement = int32_t(Address % 64);
        Entries.push_back(Entry);
    }
    return Entries;
}

// One such candidate is enough to move the whole comparison into the worker, since the interleaved
// rounds need all of them in one process.
bool AnyInWorker(const TComparisonRequest &Request)
{
    for (int Index : Request.Entries) {
        if (RunsInWorker(Index))
            return true;
    }
    return false;
}

// The rounds, here or in the worker; Copied gets whether each candidate
// ran at copies (known here; in a worker, asked of the loaded file the same
// way the worker asks it).
TComparisonRounds MeasureComparison(const TComparisonRequest &Request, std::vector<TComparisonEntry> &Entries,
                                    bool *LostFromOutside)
{
    TTerminalProgress Terminal(STDERR_FILENO);
    const int Candidates = int(Request.Entries.size());
    if (AnyInWorker(Request)) {
        for (size_t Candidate = 0; Candidate < Entries.size(); ++Candidate) {
            const int Index = Request.Entries[Candidate];
            Entries[Candidate].Copied = !ComparedCandidate(Index).Bytes.isEmpty();
        }
        return ComparisonInWorker(Request.WorkerArguments, TComparisonWorkerRequest{Request.Entries, Request.Settings},
                                  Request.WorkerMemory,
                                  [&](const TComparisonRounds &Run) {
                                      // Asked first because the figures are worked out here from
                                      // all rounds so far just for this text; without a terminal
                                      // that work is saved. In the local run below, the hook is
                                      // handed finished figures.
                                      if (Terminal.IsActive())
                                          Terminal.Show(ComparisonProgressText(
                                              Candidates, Run,
                                              ComparisonFiguresOf(Run.Rounds, Request.Settings.Baseline)
                                                  .WidestHalfWidth));
                                  },
                                  LostFromOutside);
    }
    std::vector<TComparedCandidate> Compared;
    for (size_t Candidate = 0; Candidate < Entries.size(); ++Candidate) {
        // Filled in the order of Request.Entries, which Settings.Baseline counts in.
        Compared.push_back(ComparedCandidate(Request.Entries[Candidate]));
        Entries[Candidate].Copied = !Compared.back().Bytes.isEmpty();
    }
    TComparisonHooks Hooks;
    // Captures local variables by reference, so the hook may be used only while this function
    // runs.
    Hooks.Checked = [&](const TComparisonRounds &Run, const TComparisonFigures &Figures) {
        Terminal.Show(ComparisonProgressText(Candidates, Run, Figures.WidestHalfWidth));
    };
    return RunComparisonRounds(Compared, Request.Settings, Hooks);
}

} // namespace

// Returns the reason for a refusal, or nothing when the options go together. Precision and
// CompareSeconds default to -1, so a value above 0 means that the option was given. Where two
// options are at fault, one is named: --precision before --compare-seconds, -B before -V.
std::optional<QString> ComparisonOptionsRefusal(const TRunOptions &Options)
{
    if (!Options.HasCompare) {
        if (!Options.Baseline.isEmpty())
            return QStringLiteral("--baseline needs --compare: it names the candidate the others are compared with");
        if (Options.Precision > 0 || Options.CompareSeconds > 0)
            return QStringLiteral("--%1 needs --compare: it is a setting of the comparison")
                .arg(Options.Precision > 0 ? QStringLiteral("precision") : QStringLiteral("compare-seconds"));
        return std::nullopt;
    }
    if (Options.Switches.B || Options.Switches.V)
        return QStringLiteral("--compare is a run of its own: leave out %1")
            .arg(Options.Switches.B ? QStringLiteral("-B") : QStringLiteral("-V"));
    return std::nullopt;
}

// Returns the reason for a refusal; the request is then filled in part and must not be run. A name
// on which the library gives up counts as not matched here, because FilterMatches does not report
// it.
std::optional<QString> ComparisonRequestOf(const TRunOptions &Options, TComparisonRequest *Request)
{
    const QStringList Names = CatalogueEntryNames();
    QStringList Matched;
    Request->Entries.clear();
    for (int Index = 0; Index < int(Names.size()); ++Index) {
        if (FilterMatches(Options.Compare, Names[Index])) {
            Request->Entries.push_back(Index);
            Matched.append(Names[Index]);
        }
    }
    const QString Expression = QStringLiteral("--compare \"%1\"").arg(Options.Compare);
    if (Matched.isEmpty())
        return QStringLiteral("%1 matches no candidate").arg(Expression);
    if (Matched.size() == 1)
        return QStringLiteral("%1 matches only %2: a comparison needs 2 to %3 candidates")
            .arg(Expression, Matched.front())
            .arg(MostComparedCandidates);
    if (Matched.size() > MostComparedCandidates)
        return QStringLiteral("%1 matches %2 candidates: a comparison takes at most %3")
            .arg(Expression)
            .arg(Matched.size())
            .arg(MostComparedCandidates);
    Request->Settings.Baseline = 0;
    if (!Options.Baseline.isEmpty()) {
        // A position among the matches, not a catalogue index: if entries 4, 9 and 12 match and
        // the option names entry 9, Baseline is 1. A name that did not match gives -1.
        Request->Settings.Baseline = int(Matched.indexOf(Options.Baseline));
        if (Request->Settings.Baseline < 0)
            return QStringLiteral("--baseline \"%1\" is none of the %2 candidates %3 matches")
                .arg(Options.Baseline)
                .arg(Matched.size())
                .arg(Expression);
    }
    // Without the option the request keeps the default that its settings already hold.
    if (Options.Precision > 0)
        Request->Settings.Precision = Options.Precision;
    if (Options.CompareSeconds > 0)
        Request->Settings.Seconds = Options.CompareSeconds;
    Request->SeedGiven = Options.HasSeed;
    // Two 32-bit draws make one 64-bit seed, the first moved into the upper half by the factor
    // 2^32. The suffix ull makes the multiplication 64 bits wide, without which the upper half
    // would be lost.
    Request->Settings.Seed = Options.HasSeed ? Options.Seed : std::random_device()() * 4294967296ull
                                                                  + std::random_device()();
    Request->Implementations = Options.Placements > 0;
    Request->JsonFile = Options.Json;
    Request->Store = Options.Store;
    Request->MachineName = Options.Machine;
    Request->WorkerArguments = WorkerArgumentsOf(SettingsOf(Options));
    Request->WorkerMemory = Options.WorkerMemory;
    return std::nullopt;
}

// Returns 0 when everything asked for was done, 3 when the worker was lost from outside, and 1 for
// other errors.
int RunComparisonCommand(const TComparisonRequest &Request)
{
    // Printed before the rounds begin, so that the seed is known even if the run is stopped.
    if (!Request.SeedGiven)
        PrintError(QStringLiteral("comparison with seed %1 (--seed %1 replays its order)").arg(Request.Settings.Seed));
    // no interval is narrower than what another run would add
    const double Narrowest = NormalQuantile975 * RunToRunAllowance;
    // A remark and not a refusal: the run goes on, and the time limit ends it instead of the
    // precision.
    if (Request.Settings.Precision < Narrowest)
        PrintError(QStringLiteral("--precision %1 % is below the %2 % by which runs repeat: the rounds take all of "
                                  "--compare-seconds")
                       .arg(100 * Request.Settings.Precision, 0, 'g', 3)
                       .arg(100 * Narrowest, 0, 'f', 2));
    // as Benchmark All does; only a refusal for lack of privilege goes on at
    // normal priority
    if (RaiseThreadPriorityAboveNormal() == TPriorityChange::Failed) {
        PrintError(QStringLiteral("SetThreadPriority to THREAD_PRIORITY_ABOVE_NORMAL failed"));
        return 1;
    }
    std::vector<TComparisonEntry> Entries = DescribedEntries(Request);
    bool LostFromOutside = false;
    TComparisonRounds Run;
    try {
        BuildBenchmarkText();
        Kernel::ReadPerformanceFrequency();
        Run = MeasureComparison(Request, Entries, &LostFromOutside);
    } catch (const std::exception &Error) {
        PrintError(QString::fromUtf8(Error.what()));
        // LostFromOutside is passed on only to ComparisonInWorker, so a failure of rounds run in
        // this process gives 1.
        return LostFromOutside ? 3 : 1;
    }
    const TComparisonRecord Record = ComparisonRecordOf(Entries, Run, Request.Settings, Request.Implementations);
    const QByteArray Lines = ComparisonLines(Record).join(u'\n').toUtf8() + '\n';
    // Written before the JSON file and the store are tried, so that a failure there does not cost
    // the measured result.
    std::fwrite(Lines.constData(), 1, size_t(Lines.size()), stdout);
    std::fflush(stdout);
    int ExitCode = 0;
    QByteArray Document;
    try {
        // Built even when neither a file nor a store is asked for, so a failure to build it gives
        // exit code 1 in that case too.
        Document = ComparisonFile(MakeRunContext(Request.MachineName), Record);
    } catch (const std::exception &Error) {
        PrintError(QString::fromUtf8(Error.what()));
        return 1;
    }
    if (!Request.JsonFile.isEmpty()) {
        try {
            WriteJsonFile(Request.JsonFile, Document);
        } catch (const std::exception &Error) {
            PrintError(QString::fromUtf8(Error.what()));
            // Remembered instead of returned, so that the store still gets its turn.
            ExitCode = 1;
        }
    }
    if (!Request.Store.isEmpty()) {
        // The store is given the document from memory, so it does not depend on --json or on
        // whether that file could be written.
        if (const TFallible<void> Stored = StoreComparisonDocument(Request.Store, Document, Request.JsonFile);
            !Stored) {
            PrintError(QStringLiteral("the comparison is not in the results store: %1").arg(Stored.Failure()));
            ExitCode = 1;
        }
    }
    return ExitCode;
}
