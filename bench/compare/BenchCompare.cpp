// How sure a comparison is, measured on this machine: the figures behind
// the choices of app/compare (ComparisonStatistics.h, ComparisonCopies.h,
// ComparisonRun.h) and the comparison's own calibration.  README.md in
// this folder holds the figures.
//
//   bench_compare study [--processes N] [--seconds S] [--pair A,B] [--ways W,W] [--passes P]
//   bench_compare bar [--processes N] [--aa-processes M] [--pair A,B]
//
// study: N processes (20) of each of three pairs, each process S seconds
// (20) of the comparison's rounds that never stop early, in every way of
// --ways (copies-quiet, the tool's, and one-given, a candidate at its one
// address on the text and stack the process has; also copies-given and
// copies-drawn), with P passes per batch (0: the method's), the processes
// of every kind in turn so that a busier minute falls on all of them
// alike.  The pairs: two byte-identical loaded routines at one placement
// (A/A: their ratio is 1), the same routine against one that does a fixed
// amount more work (known), and two built-ins (--pair).  Every process
// keeps each batch's least, median and mean pass, so that every method
// below is worked out on the same rounds:
//   mean pass, t over rounds          the plain way: mean times, rounds as
//                                     independent samples
//   least pass, t over rounds         the batch's least pass instead
//   least pass, 12 block means        a t interval over blocks of rounds
//   median pass, 12 block medians     ... their medians, of the median pass
//   least pass, 12 block medians      ... of the least pass
//   least, blocks, set aside          ... with the disturbed rounds set
//                                     aside
//   ... and the allowance             ... and the allowance between runs:
//                                     the tool's method
//   least, bootstrap of 0.5 s blocks  a moving-block bootstrap of the mean
// For each the table gives the half-width reached after 2.5, 5, 10 and S
// seconds (the median over the processes), how often the interval holds the
// reference (A/A: 1; the others: the tool's method over all the processes'
// rounds together, the long measurement), and the largest spread of the
// point estimates between two processes.
//
// bar: the Bars as the tool meets them, each process a run of the program
// itself at its default settings: N (10) comparisons of the built-in pair
// beside N Google Benchmark processes of the same pair (random
// interleaving) and N processes that take the floor of each in turn, all
// in turns; then M (20) A/A comparisons of the two loaded routines, and
// comparisons of the known pair against one long measurement of it.
//
// A process of its own kind is started as bench_compare --child KIND ...
#include "BenchmarkKernel.h"
#include "CandidateLoader.h"
#include "CandidateSelection.h"
#include "ComparisonCopies.h"
#include "ComparisonRun.h"
#include "ComparisonStatistics.h"
#include "FaultGuard.h"
#include "PerformanceCounter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>
#include <random>

namespace {

const QString Routines = QStringLiteral(COMPARISON_ROUTINES_PATH);
const QString ToolProgram = QStringLiteral(TARVESKBV_PATH);

double Now()
{
    int64_t Count = 0;
    QueryPerformanceCounter(&Count);
    return double(Count) / double(PerformanceFrequency);
}

// ---------------------------------------------------------------------------
// Children.

// --child rounds: S seconds of rounds of the named candidates (loading
// Routines) as the comparison runs them, never stopping early, each
// candidate drawn from its copies or at its one address, with the text and
// the stack drawn for every batch or not; one line per round: its time,
// then per candidate its batch's least, median and mean pass and chain.
int RunRoundsChild(const QStringList &Names, double Seconds, bool Copies, TDataLayout Layout, int32_t Passes,
                   quint64 Seed)
{
    if (const TFallible<void> Loaded = LoadCandidates(Routines); !Loaded) {
        std::fprintf(stderr, "bench_compare: %s\n", qPrintable(Loaded.Failure()));
        return 1;
    }
    BuildBenchmarkText();
    Kernel::ReadPerformanceFrequency();
    std::vector<TComparedCandidate> Candidates;
    const QStringList Catalogue = CatalogueEntryNames();
    for (const QString &Name : Names) {
        const int Index = int(Catalogue.indexOf(Name));
        if (Index < 0) {
            std::fprintf(stderr, "bench_compare: no candidate %s\n", qPrintable(Name));
            return 1;
        }
        QByteArray Bytes;
        if (Copies)
            Bytes = Index < CatalogueSize ? MovableBuiltInBytes(Index) : MovableLoadedBytes(Routines, Name.toLatin1());
        Candidates.push_back({Name, CandidateForIndex(Index), Bytes});
    }
    TComparisonSettings Settings;
    Settings.Seed = Seed;
    Settings.Precision = 0;   // never reached: the rounds take all the time
    Settings.Seconds = Seconds;
    Settings.Layout = Layout;
    Settings.Passes = Passes;
    std::vector<double> Times;
    const double Start = Now();
    TComparisonHooks Hooks;
    Hooks.AfterRound = [&] { Times.push_back(Now() - Start); };
    const TComparisonRounds Run = RunComparisonRounds(Candidates, Settings, Hooks);
    for (size_t Round = 0; Round < Run.Rounds.size(); ++Round) {
        std::printf("%.4f", Times[Round]);
        for (const TComparisonBatch &Batch : Run.Rounds[Round])
            std::printf(" %lld %.1f %.1f %.3f", static_cast<long long>(Batch.LeastPassCounts), Batch.MedianPassCounts,
                        Batch.MeanPassCounts, Batch.ChainCounts);
        std::printf("\n");
    }
    return 0;
}

// --child floors: the floor of each named candidate in turn, in one
// process, the way -B --floor takes them; one line per candidate: its floor
// in core clocks.
int RunFloorsChild(const QStringList &Names)
{
    if (const TFallible<void> Loaded = LoadCandidates(Routines); !Loaded) {
        std::fprintf(stderr, "bench_compare: %s\n", qPrintable(Loaded.Failure()));
        return 1;
    }
    BuildBenchmarkText();
    Kernel::ReadPerformanceFrequency();
    SizeBenchmarkTicks();
    const QStringList Catalogue = CatalogueEntryNames();
    for (const QString &Name : Names) {
        CurrentCandidate = CandidateForIndex(int(Catalogue.indexOf(Name)));
        TBenchmarkRun Run;
        RunGuarded([&] { Run = Kernel::RunBenchmark(TKernelMode::Floor, nullptr); });
        std::printf("%s %.1f\n", qPrintable(Name), Run.FloorCycles);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Processes.

// One batch as the study reads it back: every pass estimator beside the
// chain.
struct TStudyBatch {
    int64_t Least = 0;
    double Median = 0, Mean = 0, Chain = 0;
};
struct TStudyRound {
    double Time = 0;
    std::vector<TStudyBatch> Batches;
};

QByteArray RunProcess(const QString &Program, const QStringList &Arguments, const QString &Folder = QString())
{
    QProcess Process;
    Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!Folder.isEmpty())
        Process.setWorkingDirectory(Folder);
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.remove(QStringLiteral("DISPLAY"));
    Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    Process.setProcessEnvironment(Environment);
    Process.start(Program, Arguments);
    Process.waitForFinished(-1);
    if (Process.exitStatus() != QProcess::NormalExit || Process.exitCode() != 0)
        std::fprintf(stderr, "bench_compare: %s %s failed\n", qPrintable(QFileInfo(Program).fileName()),
                     qPrintable(Arguments.join(u' ')));
    return Process.readAllStandardOutput();
}

std::vector<TStudyRound> ReadRounds(const QByteArray &Output)
{
    std::vector<TStudyRound> Rounds;
    for (const QByteArray &Line : Output.split('\n')) {
        const QList<QByteArray> Fields = Line.split(' ');
        if (Fields.size() < 5 || (Fields.size() - 1) % 4 != 0)
            continue;
        TStudyRound Round;
        Round.Time = Fields[0].toDouble();
        for (qsizetype Field = 1; Field + 3 < Fields.size(); Field += 4)
            Round.Batches.push_back({Fields[Field].toLongLong(), Fields[Field + 1].toDouble(),
                                     Fields[Field + 2].toDouble(), Fields[Field + 3].toDouble()});
        Rounds.push_back(Round);
    }
    return Rounds;
}

// ---------------------------------------------------------------------------
// Methods: each turns the rounds up to a time into a log-ratio (second
// candidate over first) and its half-width.

struct TEstimate {
    double LogRatio = 0, HalfWidth = 0;
    bool Covers(double Reference) const { return std::abs(LogRatio - Reference) <= HalfWidth; }
};

std::vector<TStudyRound> Prefix(const std::vector<TStudyRound> &Rounds, double Seconds)
{
    std::vector<TStudyRound> Kept;
    for (const TStudyRound &Round : Rounds) {
        if (Round.Time <= Seconds)
            Kept.push_back(Round);
    }
    return Kept;
}

double Cycles(double Count, const TStudyBatch &Batch)
{
    return Count / Batch.Chain;
}

std::vector<double> LogRatios(const std::vector<TStudyRound> &Rounds, double TStudyBatch::*Field)
{
    std::vector<double> Values;
    for (const TStudyRound &Round : Rounds)
        Values.push_back(std::log(Cycles(Round.Batches[1].*Field, Round.Batches[1])
                                  / Cycles(Round.Batches[0].*Field, Round.Batches[0])));
    return Values;
}

std::vector<double> LeastLogRatios(const std::vector<TStudyRound> &Rounds)
{
    std::vector<double> Values;
    for (const TStudyRound &Round : Rounds)
        Values.push_back(std::log(Cycles(double(Round.Batches[1].Least), Round.Batches[1])
                                  / Cycles(double(Round.Batches[0].Least), Round.Batches[0])));
    return Values;
}

double MeanOf(const std::vector<double> &Values)
{
    return std::accumulate(Values.begin(), Values.end(), 0.0) / double(Values.size());
}

double StandardDeviation(const std::vector<double> &Values)
{
    const double Mean = MeanOf(Values);
    double Squares = 0;
    for (double Value : Values)
        Squares += (Value - Mean) * (Value - Mean);
    return std::sqrt(Squares / double(Values.size() - 1));
}

double MedianOf(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    const size_t Middle = Values.size() / 2;
    return Values.size() % 2 ? Values[Middle] : (Values[Middle - 1] + Values[Middle]) / 2;
}

TEstimate OverRounds(const std::vector<double> &Values)
{
    return {MeanOf(Values), StudentT975(int(Values.size()) - 1) * StandardDeviation(Values)
                                / std::sqrt(double(Values.size()))};
}

TEstimate OverBlocks(const std::vector<double> &Values, bool Medians)
{
    std::vector<double> Blocks;
    for (int Block = 0; Block < ComparisonBlocks; ++Block) {
        const size_t First = Values.size() * size_t(Block) / ComparisonBlocks;
        const size_t Last = Values.size() * size_t(Block + 1) / ComparisonBlocks;
        const std::vector<double> Part(Values.begin() + ptrdiff_t(First), Values.begin() + ptrdiff_t(Last));
        Blocks.push_back(Medians ? MedianOf(Part) : MeanOf(Part));
    }
    return {MeanOf(Blocks), StudentT975(ComparisonBlocks - 1) * StandardDeviation(Blocks)
                                / std::sqrt(double(ComparisonBlocks))};
}

std::vector<TComparisonRound> ToolRounds(const std::vector<TStudyRound> &Rounds)
{
    std::vector<TComparisonRound> Converted;
    for (const TStudyRound &Round : Rounds) {
        TComparisonRound Batches;
        for (const TStudyBatch &Batch : Round.Batches)
            Batches.push_back({Batch.Least, Batch.Chain});
        Converted.push_back(Batches);
    }
    return Converted;
}

TEstimate ToolMethod(const std::vector<TStudyRound> &Rounds)
{
    const TRatioInterval Ratio = ComparisonFiguresOf(ToolRounds(Rounds), 0).Ratios[1];
    return {std::log(Ratio.Ratio), std::log(Ratio.High / Ratio.Ratio)};
}

// The tool's method without the allowance between runs: what one run's
// blocks see.
TEstimate ToolMethodInsideTheRun(const std::vector<TStudyRound> &Rounds)
{
    const std::vector<TComparisonRound> Converted = ToolRounds(Rounds);
    const TRatioInterval Ratio = IntervalOfLogRatios(KeptLogRatios(Converted, DisturbedBatches(Converted), {1}, 0), 0);
    return {std::log(Ratio.Ratio), std::log(Ratio.High / Ratio.Ratio)};
}

// Percentile interval of the mean from 400 resamples of moving blocks of
// half a second.
TEstimate Bootstrap(const std::vector<TStudyRound> &Rounds)
{
    const std::vector<double> Values = LeastLogRatios(Rounds);
    const double Seconds = Rounds.back().Time;
    const size_t Length = std::max<size_t>(1, size_t(double(Values.size()) * 0.5 / Seconds));
    std::mt19937_64 Draw(12345);
    std::vector<double> Means;
    for (int Resample = 0; Resample < 400; ++Resample) {
        double Sum = 0;
        size_t Taken = 0;
        while (Taken < Values.size()) {
            const size_t First = size_t(Draw() % (Values.size() - Length + 1));
            for (size_t Index = First; Index < First + Length && Taken < Values.size(); ++Index, ++Taken)
                Sum += Values[Index];
        }
        Means.push_back(Sum / double(Values.size()));
    }
    std::sort(Means.begin(), Means.end());
    return {MeanOf(Values), (Means[389] - Means[10]) / 2};
}

struct TMethod {
    const char *Name;
    std::function<TEstimate(const std::vector<TStudyRound> &)> Estimate;
};

const std::vector<TMethod> &Methods()
{
    static const std::vector<TMethod> List = {
        {"mean pass, t over rounds", [](const auto &Rounds) { return OverRounds(LogRatios(Rounds, &TStudyBatch::Mean)); }},
        {"least pass, t over rounds", [](const auto &Rounds) { return OverRounds(LeastLogRatios(Rounds)); }},
        {"least pass, 12 block means", [](const auto &Rounds) { return OverBlocks(LeastLogRatios(Rounds), false); }},
        {"median pass, 12 block medians",
         [](const auto &Rounds) { return OverBlocks(LogRatios(Rounds, &TStudyBatch::Median), true); }},
        {"least pass, 12 block medians", [](const auto &Rounds) { return OverBlocks(LeastLogRatios(Rounds), true); }},
        {"least, blocks, set aside", ToolMethodInsideTheRun},
        {"... and the allowance (the tool's)", ToolMethod},
        {"least, bootstrap of 0.5 s blocks", Bootstrap},
    };
    return List;
}

// ---------------------------------------------------------------------------
// The study.

struct TKind {
    QString Title;
    QStringList Pair;
    bool Copies;
    QString Layout;   // quiet, given, drawn
    bool Identical;   // A/A: the reference is 1
    std::vector<std::vector<TStudyRound>> Processes;
};

void PrintKind(const TKind &Kind, double Seconds)
{
    std::vector<double> Times;
    for (double Time : {2.5, 5.0, 10.0})
        if (Time < Seconds)
            Times.push_back(Time);
    Times.push_back(Seconds);
    std::vector<TStudyRound> Pooled;
    for (const auto &Rounds : Kind.Processes)
        Pooled.insert(Pooled.end(), Rounds.begin(), Rounds.end());
    const double Reference = Kind.Identical ? 0.0 : ToolMethod(Pooled).LogRatio;
    std::printf("\n%s: %s / %s, %s, %zu processes; reference %s %.4f\n", qPrintable(Kind.Title),
                qPrintable(Kind.Pair[1]), qPrintable(Kind.Pair[0]),
                qPrintable(QStringLiteral("%1, %2 data layout")
                               .arg(Kind.Copies ? QStringLiteral("copies") : QStringLiteral("one address"), Kind.Layout)),
                Kind.Processes.size(), Kind.Identical ? "(identical)" : "(all rounds, tool's method)",
                std::exp(Reference));
    QStringList Columns;
    for (double Time : Times)
        Columns << QString::number(Time);
    std::printf("  %-34s %27s %9s %9s\n", "method", qPrintable("half-width % at " + Columns.join(u'/') + " s"),
                "covers", "spread %");
    for (const TMethod &Method : Methods()) {
        std::printf("  %-34s", Method.Name);
        std::vector<TEstimate> Last;
        for (double Time : Times) {
            std::vector<double> Widths;
            for (const auto &Rounds : Kind.Processes) {
                const TEstimate Estimate = Method.Estimate(Prefix(Rounds, Time));
                Widths.push_back(Estimate.HalfWidth);
                if (Time == Seconds)
                    Last.push_back(Estimate);
            }
            std::printf(" %6.3f", 100 * (std::exp(MedianOf(Widths)) - 1));
        }
        int Covered = 0;
        double Least = 1e9, Largest = -1e9;
        for (const TEstimate &Estimate : Last) {
            Covered += Estimate.Covers(Reference) ? 1 : 0;
            Least = std::min(Least, Estimate.LogRatio);
            Largest = std::max(Largest, Estimate.LogRatio);
        }
        std::printf(" %5d/%-3zu %9.3f\n", Covered, Last.size(), 100 * (std::exp(Largest - Least) - 1));
    }
    // how much of the tool's rounds the disturbance rule sets aside
    std::vector<double> Shares;
    for (const auto &Rounds : Kind.Processes) {
        const TComparisonFigures Figures = ComparisonFiguresOf(ToolRounds(Rounds), 0);
        Shares.push_back(100.0 * Figures.RoundsSetAside / std::max(1, Figures.Rounds));
    }
    std::printf("  rounds per process %zu (median), set aside %.1f %% (median)\n",
                size_t(MedianOf([&] {
                    std::vector<double> Counts;
                    for (const auto &Rounds : Kind.Processes)
                        Counts.push_back(double(Rounds.size()));
                    return Counts;
                }())),
                MedianOf(Shares));
}

void Study(int Processes, double Seconds, const QStringList &Pair, const QStringList &Ways, int32_t Passes)
{
    // a way is ADDRESSES-LAYOUT: copies or one (the candidate at its one
    // address), and the data layout quiet (the tool's), given or drawn
    std::vector<TKind> Kinds;
    for (const QString &Way : Ways) {
        const bool Copies = Way.section(u'-', 0, 0) == QLatin1String("copies");
        const QString Layout = Way.section(u'-', 1, 1);
        Kinds.push_back({QStringLiteral("A/A"), {"Tarvesk_Same_A", "Tarvesk_Same_B"}, Copies, Layout, true, {}});
        Kinds.push_back(
            {QStringLiteral("known"), {"Tarvesk_Same_A", "Tarvesk_Same_Slower"}, Copies, Layout, false, {}});
        Kinds.push_back({QStringLiteral("built-ins"), Pair, Copies, Layout, false, {}});
    }
    const QString Self = QCoreApplication::applicationFilePath();
    std::printf("study: %d processes of %zu kinds, %.0f s each, %s passes per batch\n", Processes, Kinds.size(),
                Seconds, Passes > 0 ? qPrintable(QString::number(Passes)) : "the method's");
    for (int Process = 0; Process < Processes; ++Process) {
        for (TKind &Kind : Kinds) {
            const QByteArray Output = RunProcess(
                Self, {"--child", "rounds", "--candidates", Kind.Pair.join(u','), "--seconds", QString::number(Seconds),
                       "--addresses", Kind.Copies ? "copies" : "fixed", "--layout", Kind.Layout, "--passes",
                       QString::number(Passes),
                       "--seed", QString::number(1000 * Process + int(&Kind - Kinds.data()))});
            Kind.Processes.push_back(ReadRounds(Output));
        }
        std::fprintf(stderr, "bench_compare: %d of %d\n", Process + 1, Processes);
    }
    for (const TKind &Kind : Kinds)
        PrintKind(Kind, Seconds);
}

// ---------------------------------------------------------------------------
// The Bars: the program itself at its default settings.

struct TToolComparison {
    double Ratio = 0, Low = 0, High = 0, Seconds = 0;
    int Rounds = 0, SetAside = 0;
    bool Valid = false;
    double HalfWidth() const { return (High - Low) / 2 / Ratio; }
};

// One comparison of the program: the second candidate's entry of its JSON.
TToolComparison ToolComparison(const QStringList &Arguments)
{
    QTemporaryDir Folder;
    const QString Json = Folder.filePath(QStringLiteral("comparison.json"));
    RunProcess(ToolProgram, Arguments + QStringList{"--json", Json}, Folder.path());
    QFile File(Json);
    TToolComparison Found;
    if (!File.open(QIODevice::ReadOnly))
        return Found;
    const QJsonObject Comparison =
        QJsonDocument::fromJson(File.readAll()).object().value(QLatin1String("tarvesk_comparison")).toObject();
    const QJsonArray Entries = Comparison.value(QLatin1String("entries")).toArray();
    for (const QJsonValue Value : Entries) {
        const QJsonObject Entry = Value.toObject();
        if (Entry.value(QLatin1String("name")).toString() == Comparison.value(QLatin1String("baseline")).toString())
            continue;
        Found = {Entry.value(QLatin1String("ratio")).toDouble(), Entry.value(QLatin1String("ci_low")).toDouble(),
                 Entry.value(QLatin1String("ci_high")).toDouble(), Comparison.value(QLatin1String("seconds")).toDouble(),
                 Comparison.value(QLatin1String("rounds")).toInt(),
                 Comparison.value(QLatin1String("rounds_set_aside")).toInt(), true};
    }
    return Found;
}

// Google Benchmark's ratio of the pair: the second's median repetition over
// the first's, and the time the process took.
double GoogleBenchmarkRatio(const QString &Program, const QStringList &Pair, double *Seconds)
{
    const double Start = Now();
    const QByteArray Output = RunProcess(
        Program, {"--candidates", Pair.join(u','), "--benchmark_enable_random_interleaving=true",
                  "--benchmark_repetitions=20", "--benchmark_min_time=0.5", "--benchmark_format=json"});
    *Seconds = Now() - Start;
    QMap<QString, double> Median;
    for (const QJsonValue Value : QJsonDocument::fromJson(Output).object().value(QLatin1String("benchmarks")).toArray()) {
        const QJsonObject Entry = Value.toObject();
        if (Entry.value(QLatin1String("aggregate_name")).toString() == QLatin1String("median"))
            Median[Entry.value(QLatin1String("run_name")).toString()] = Entry.value(QLatin1String("real_time")).toDouble();
    }
    return Median.value(Pair[0]) > 0 ? Median.value(Pair[1]) / Median.value(Pair[0]) : 0;
}

// The ratio of the floors of the pair, taken one after the other in one
// process.
double SequentialFloorRatio(const QStringList &Pair, double *Seconds)
{
    const double Start = Now();
    const QByteArray Output =
        RunProcess(QCoreApplication::applicationFilePath(), {"--child", "floors", "--candidates", Pair.join(u',')});
    *Seconds = Now() - Start;
    QMap<QString, double> Floors;
    for (const QByteArray &Line : Output.split('\n')) {
        const QList<QByteArray> Fields = Line.split(' ');
        if (Fields.size() == 2)
            Floors[QString::fromUtf8(Fields[0])] = Fields[1].toDouble();
    }
    return Floors.value(Pair[0]) > 0 ? Floors.value(Pair[1]) / Floors.value(Pair[0]) : 0;
}

double Spread(const std::vector<double> &Values)
{
    return 100 * (*std::max_element(Values.begin(), Values.end()) / *std::min_element(Values.begin(), Values.end()) - 1);
}

void PrintComparisons(const char *Title, const std::vector<TToolComparison> &Runs, double Reference)
{
    std::printf("\n%s\n   #   ratio     low    high  half-width %%  rounds  set aside   seconds\n", Title);
    std::vector<double> Ratios;
    int Covered = 0;
    double Widest = 0;
    for (size_t Run = 0; Run < Runs.size(); ++Run) {
        const TToolComparison &C = Runs[Run];
        std::printf("  %2zu  %.4f  %.4f  %.4f  %10.3f  %6d  %8.1f %%  %7.1f\n", Run + 1, C.Ratio, C.Low, C.High,
                    100 * C.HalfWidth(), C.Rounds, 100.0 * C.SetAside / std::max(1, C.Rounds), C.Seconds);
        Ratios.push_back(C.Ratio);
        Covered += C.Low <= Reference && Reference <= C.High ? 1 : 0;
        Widest = std::max(Widest, C.HalfWidth());
    }
    std::printf("  spread (largest / least - 1) %.3f %%; widest half-width %.3f %%; %d of %zu intervals hold %.4f\n",
                Spread(Ratios), 100 * Widest, Covered, Runs.size(), Reference);
}

// The program's comparisons take the seeds FirstSeed, FirstSeed + 1, ...
void PairBars(int Processes, const QStringList &Pair, quint64 FirstSeed)
{
    const QString GoogleBenchmark = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_compare_gbench");
    const bool HaveGoogleBenchmark = QFileInfo(GoogleBenchmark).isExecutable();
    const QString Expression = QStringLiteral("^(%1|%2)$").arg(Pair[0], Pair[1]);
    std::printf("bars: %d processes each of the program's comparison of %s, Google Benchmark's random "
                "interleaving and sequential floors, in turns\n", Processes, qPrintable(Pair.join(u' ')));
    std::vector<TToolComparison> Tool;
    std::vector<double> Google, Floors, GoogleSeconds, FloorSeconds;
    for (int Process = 0; Process < Processes; ++Process) {
        Tool.push_back(ToolComparison({"--compare", Expression, "--seed", QString::number(FirstSeed + quint64(Process))}));
        double Seconds = 0;
        if (HaveGoogleBenchmark) {
            Google.push_back(GoogleBenchmarkRatio(GoogleBenchmark, Pair, &Seconds));
            GoogleSeconds.push_back(Seconds);
        }
        Floors.push_back(SequentialFloorRatio(Pair, &Seconds));
        FloorSeconds.push_back(Seconds);
        std::fprintf(stderr, "bench_compare: %d of %d\n", Process + 1, Processes);
    }
    std::vector<double> Ratios;
    for (const TToolComparison &C : Tool)
        Ratios.push_back(C.Ratio);
    const double Median = MedianOf(Ratios);
    PrintComparisons(qPrintable(QStringLiteral("the program: %1 / %2 (the intervals against the median ratio)")
                                    .arg(Pair[1], Pair[0])),
                     Tool, Median);
    std::printf("\n%-36s %8s %8s %8s %10s %9s\n", "ratio of the pair", "least", "median", "largest", "spread %",
                "seconds");
    const auto Row = [](const char *Name, const std::vector<double> &Values, const std::vector<double> &Seconds) {
        if (Values.empty())
            return;
        std::printf("%-36s %8.4f %8.4f %8.4f %10.3f %9.1f\n", Name, *std::min_element(Values.begin(), Values.end()),
                    MedianOf(Values), *std::max_element(Values.begin(), Values.end()), Spread(Values),
                    MedianOf(Seconds));
        // each process's ratio, in turn, so that parts run apart can be put together
        std::printf("%-36s", "");
        for (double Value : Values)
            std::printf(" %.4f", Value);
        std::printf("\n");
    };
    std::vector<double> ToolSeconds;
    for (const TToolComparison &C : Tool)
        ToolSeconds.push_back(C.Seconds);
    Row("the program's comparison", Ratios, ToolSeconds);
    Row("Google Benchmark, random interleaving", Google, GoogleSeconds);
    Row("sequential floors in one process", Floors, FloorSeconds);
}

void IdenticalBars(int Processes, int AaProcesses)
{
    const QString Loaded = Routines;
    std::vector<TToolComparison> Identical;
    for (int Process = 0; Process < AaProcesses; ++Process) {
        Identical.push_back(ToolComparison({"--load", Loaded, "--compare", "^Tarvesk_Same_[AB]$"}));
        std::fprintf(stderr, "bench_compare: A/A %d of %d\n", Process + 1, AaProcesses);
    }
    PrintComparisons("A/A: two byte-identical loaded routines at one placement, default settings", Identical, 1.0);

    // the known difference against a long measurement of it
    const TToolComparison Long = ToolComparison({"--load", Loaded, "--compare", "^Tarvesk_Same_(A|Slower)$",
                                                 "--precision", "0.01", "--compare-seconds", "120"});
    std::vector<TToolComparison> Known;
    for (int Process = 0; Process < std::max(1, Processes / 2); ++Process)
        Known.push_back(ToolComparison({"--load", Loaded, "--compare", "^Tarvesk_Same_(A|Slower)$"}));
    PrintComparisons(qPrintable(QStringLiteral("known: Tarvesk_Same_Slower / Tarvesk_Same_A, against a long "
                                               "measurement of %1 s: %2 (%3 to %4)")
                                    .arg(Long.Seconds, 0, 'f', 0)
                                    .arg(Long.Ratio, 0, 'f', 4)
                                    .arg(Long.Low, 0, 'f', 4)
                                    .arg(Long.High, 0, 'f', 4)),
                     Known, Long.Ratio);
}

// Part: "pair" (the built-in pair beside Google Benchmark and the floors),
// "identical" (the A/A comparisons and the known difference) or "all", so
// that each can be its own stretch of the measurement lock.
void Bars(int Processes, int AaProcesses, const QStringList &Pair, const QString &Part, quint64 FirstSeed)
{
    if (Part != QLatin1String("identical"))
        PairBars(Processes, Pair, FirstSeed);
    if (Part != QLatin1String("pair"))
        IdenticalBars(Processes, AaProcesses);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication Application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QString Mode = QStringLiteral("study"), Child, Part = QStringLiteral("all");
    QStringList Candidates, Pair = {"Tarvesk_WEV_PAS_3_a", "Tarvesk_WEV_IA32_3_a"};
    int Processes = -1, AaProcesses = 20;
    double Seconds = 20;
    bool Copies = true;
    TDataLayout Layout = TDataLayout::Quiet;
    QStringList Ways = {"copies-quiet", "one-given"};
    int32_t Passes = 0;
    quint64 Seed = 1;
    const QStringList Arguments = Application.arguments();
    qsizetype Index = 1;
    if (Index < Arguments.size() && !Arguments[Index].startsWith(QLatin1String("--")))
        Mode = Arguments[Index++];
    for (; Index + 1 < Arguments.size(); Index += 2) {
        const QString &Option = Arguments[Index], &Value = Arguments[Index + 1];
        if (Option == QLatin1String("--child"))
            Child = Value;
        else if (Option == QLatin1String("--candidates"))
            Candidates = Value.split(u',');
        else if (Option == QLatin1String("--pair"))
            Pair = Value.split(u',');
        else if (Option == QLatin1String("--processes"))
            Processes = Value.toInt();
        else if (Option == QLatin1String("--aa-processes"))
            AaProcesses = Value.toInt();
        else if (Option == QLatin1String("--seconds"))
            Seconds = Value.toDouble();
        else if (Option == QLatin1String("--layout"))
            Layout = Value == QLatin1String("drawn") ? TDataLayout::Drawn
                : Value == QLatin1String("given")    ? TDataLayout::AsGiven
                                                     : TDataLayout::Quiet;
        else if (Option == QLatin1String("--ways"))
            Ways = Value.split(u',');
        else if (Option == QLatin1String("--passes"))
            Passes = Value.toInt();
        else if (Option == QLatin1String("--addresses"))
            Copies = Value == QLatin1String("copies");
        else if (Option == QLatin1String("--seed"))
            Seed = Value.toULongLong();
        else if (Option == QLatin1String("--part"))
            Part = Value;
    }
    if (Child == QLatin1String("rounds"))
        return RunRoundsChild(Candidates, Seconds, Copies, Layout, Passes, Seed);
    if (Child == QLatin1String("floors"))
        return RunFloorsChild(Candidates);
    Kernel::ReadPerformanceFrequency();
    if (Processes < 0)
        Processes = Mode == QLatin1String("bar") ? 10 : 20;
    if (Mode == QLatin1String("study"))
        Study(Processes, Seconds, Pair, Ways, Passes);
    else if (Mode == QLatin1String("bar"))
        Bars(Processes, AaProcesses, Pair, Part, Seed);
    return 0;
}
