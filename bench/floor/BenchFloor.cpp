// How far the kernel's figures of one candidate scatter between processes
// on this machine, beside Google Benchmark's in the same minutes.
//
//   bench_floor [--rounds N] [--bar-rounds M] [--candidate NAME] [--load FILE]
//
// Study: N rounds (20), each one process of every kind in turn, so that a
// busier minute falls on all of them alike:
//   runtime   one runtime run (the loop nest, best of five repetitions);
//   floor     one floor run of StudyRepetitions repetitions, from which
//             every floor estimator is worked out on its first k
//             repetitions: the floor in time (the old one), the floor in
//             core clocks (the kernel's, and with other chain estimates),
//             the best repetition in core clocks, each pass's second least
//             and median count, and pooled over all passes (passes times
//             the best repetition's median pass, or times the tenth
//             percentile of every pass);
//   gbench    bench_floor_gbench: five repetitions of one pass per
//             iteration, its first repetition, median and least.
// For every figure the table shows the largest spread between two
// processes (the program's measurement spread, SpreadOf), the time every
// run took, and the clock each floor process had.
//
// Bar: M rounds (10) of a floor run as the program makes it and a
// Google Benchmark process; the floor figure's largest spread against
// Google Benchmark's.
//
// A process of its own kind is started as bench_floor --child KIND ...;
// --child floor --repetitions R --dump FILE also writes the run's counts.
#include "BenchmarkKernel.h"
#include "BenchmarkStatistics.h"
#include "CandidateSelection.h"
#include "ChosenCandidate.h"
#include "PerformanceCounter.h"
#include "SpreadAnalysis.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

// Repetitions of a study floor run; the estimators take its first k.
constexpr int StudyRepetitions = 20;
const int StudyPrefixes[] = {5, 8, 10, 11, 12, 16, 20};

using TFigures = QMap<QString, double>;

double Seconds()
{
    int64_t Count;
    QueryPerformanceCounter(&Count);
    return double(Count) / double(PerformanceFrequency);
}

// The first Repetitions repetitions of a run's counts.
std::vector<int64_t> FirstRepetitions(const std::vector<int64_t> &Counts, int Repetitions)
{
    return {Counts.begin(), Counts.begin() + ptrdiff_t(Repetitions) * BenchmarkPasses};
}

// Each pass's Rank-th least value among the repetitions (0: the least),
// added up; Rank -1 takes the median.
double SumOfPassRank(const std::vector<double> &Values, int Repetitions, int Rank)
{
    double Sum = 0;
    std::vector<double> Pass(static_cast<size_t>(Repetitions));
    for (int32_t Index = 0; Index < BenchmarkPasses; ++Index) {
        for (int Repetition = 0; Repetition < Repetitions; ++Repetition)
            Pass[size_t(Repetition)] = Values[size_t(Repetition) * BenchmarkPasses + size_t(Index)];
        std::sort(Pass.begin(), Pass.end());
        Sum += Rank < 0 ? Pass[Pass.size() / 2] : Pass[size_t(std::min(Rank, Repetitions - 1))];
    }
    return Sum;
}

double BestRepetitionSum(const std::vector<double> &Values, int Repetitions)
{
    double Best = 1e300;
    for (int Repetition = 0; Repetition < Repetitions; ++Repetition) {
        const auto First = Values.begin() + ptrdiff_t(Repetition) * BenchmarkPasses;
        Best = std::min(Best, std::accumulate(First, First + BenchmarkPasses, 0.0));
    }
    return Best;
}

// The Share-quantile of Values (nearest rank).
double Quantile(std::vector<double> Values, double Share)
{
    const auto Rank = ptrdiff_t(Share * double(Values.size() - 1));
    std::nth_element(Values.begin(), Values.begin() + Rank, Values.end());
    return Values[size_t(Rank)];
}

// The least over the repetitions of each repetition's Share-quantile of its
// passes.
double LeastRepetitionQuantile(const std::vector<double> &Values, int Repetitions, double Share)
{
    double Least = 1e300;
    for (int Repetition = 0; Repetition < Repetitions; ++Repetition) {
        const auto First = Values.begin() + ptrdiff_t(Repetition) * BenchmarkPasses;
        Least = std::min(Least, Quantile(std::vector<double>(First, First + BenchmarkPasses), Share));
    }
    return Least;
}

// Every pass over the median chain of its whole repetition.
std::vector<double> CyclesByRepetitionChain(const std::vector<int64_t> &Passes, const std::vector<int64_t> &Chains)
{
    std::vector<double> Cycles(Passes.size());
    for (size_t First = 0; First < Passes.size(); First += BenchmarkPasses) {
        std::vector<int64_t> Sorted(Chains.begin() + ptrdiff_t(First), Chains.begin() + ptrdiff_t(First) + BenchmarkPasses);
        std::nth_element(Sorted.begin(), Sorted.begin() + BenchmarkPasses / 2, Sorted.end());
        const double Chain = double(Sorted[BenchmarkPasses / 2]);
        for (size_t Pass = First; Pass < First + BenchmarkPasses; ++Pass)
            Cycles[Pass] = double(Passes[Pass]) / Chain * ReferenceChainCycles;
    }
    return Cycles;
}

// Every floor estimator of a study run, in milliseconds at the run's fixed
// rate, so that all of them are read in one unit.
TFigures FloorEstimates(const TBenchmarkRun &Run)
{
    TFigures Figures;
    const double Milliseconds = 1e3 / Run.CycleCounterHz;
    for (int Prefix : StudyPrefixes) {
        const int Repetitions = std::min(Prefix, int(Run.RepetitionTicks.size()));
        const std::vector<int64_t> Passes = FirstRepetitions(Run.PassCounts, Repetitions);
        const std::vector<int64_t> Chains = FirstRepetitions(Run.ChainCounts, Repetitions);
        const QString Suffix = QStringLiteral("@%1").arg(Prefix);
        const std::vector<double> Cycles = PassCycles(Passes, Chains, BenchmarkPasses);
        Figures[QStringLiteral("floor in core clocks") + Suffix]
            = FloorOfPasses(Cycles, Repetitions, BenchmarkPasses) * Milliseconds;
        Figures[QStringLiteral("floor in time") + Suffix]
            = double(FloorTicks(Passes, Repetitions, BenchmarkPasses)) * Milliseconds;
        if (Prefix != FloorRepetitions)
            continue;
        Figures[QStringLiteral("  each pass's own chain") + Suffix]
            = FloorOfPasses(PassCycles(Passes, Chains, BenchmarkPasses, 0), Repetitions, BenchmarkPasses) * Milliseconds;
        Figures[QStringLiteral("  chains 8 passes around") + Suffix]
            = FloorOfPasses(PassCycles(Passes, Chains, BenchmarkPasses, 8), Repetitions, BenchmarkPasses) * Milliseconds;
        Figures[QStringLiteral("  repetition's median chain") + Suffix]
            = FloorOfPasses(CyclesByRepetitionChain(Passes, Chains), Repetitions, BenchmarkPasses) * Milliseconds;
        Figures[QStringLiteral("  best repetition in clocks") + Suffix] = BestRepetitionSum(Cycles, Repetitions) * Milliseconds;
        Figures[QStringLiteral("  second least per pass") + Suffix] = SumOfPassRank(Cycles, Repetitions, 1) * Milliseconds;
        Figures[QStringLiteral("  median per pass") + Suffix] = SumOfPassRank(Cycles, Repetitions, -1) * Milliseconds;
        Figures[QStringLiteral("  passes x best repetition's median") + Suffix]
            = BenchmarkPasses * LeastRepetitionQuantile(Cycles, Repetitions, 0.5) * Milliseconds;
        Figures[QStringLiteral("  passes x 10 % of all passes") + Suffix]
            = BenchmarkPasses * Quantile(Cycles, 0.1) * Milliseconds;
    }
    return Figures;
}

// The counts of a floor run, for a look at other estimators offline:
// repetitions, passes, then every pass count and every chain count as
// 64-bit integers, and the fixed rate as a double.
void DumpCounts(const TBenchmarkRun &Run, const QString &FileName)
{
    QFile File(FileName);
    if (!File.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "bench_floor: cannot write %s\n", qPrintable(FileName));
        return;
    }
    const int32_t Header[] = {int32_t(Run.RepetitionTicks.size()), BenchmarkPasses};
    File.write(reinterpret_cast<const char *>(Header), sizeof Header);
    File.write(reinterpret_cast<const char *>(Run.PassCounts.data()), qint64(Run.PassCounts.size() * sizeof(int64_t)));
    File.write(reinterpret_cast<const char *>(Run.ChainCounts.data()), qint64(Run.ChainCounts.size() * sizeof(int64_t)));
    File.write(reinterpret_cast<const char *>(&Run.CycleCounterHz), sizeof Run.CycleCounterHz);
}

// A child process: one run, its figures as "name=value" lines.
int RunChild(const QString &Kind, int Repetitions, const QString &DumpFile)
{
    BuildBenchmarkText();
    Kernel::ReadPerformanceFrequency();
    SizeBenchmarkTicks();
    const bool Floor = Kind == QLatin1String("floor");
    const double Start = Seconds();
    const TBenchmarkRun Run = Kernel::RunBenchmark(Floor ? TKernelMode::Floor : TKernelMode::Runtime, nullptr,
                                                   Repetitions);
    const double Took = Seconds() - Start;
    if (Floor && !DumpFile.isEmpty())
        DumpCounts(Run, DumpFile);
    TFigures Figures;
    if (Floor && Repetitions == StudyRepetitions)
        Figures = FloorEstimates(Run);
    else if (Floor)
        Figures[QStringLiteral("floor")] = double(Run.FloorTicks) * 1e3 / double(Run.Frequency);
    else
        Figures[QStringLiteral("runtime, best of 5")] = double(BestRepetitionTicks(Run)) * 1e3 / double(Run.Frequency);
    // every repetition, for the profile over a process's life
    for (size_t Index = 0; Index < Run.RepetitionTicks.size(); ++Index)
        Figures[QStringLiteral("#repetition %1").arg(Index + 1, 2, 10, QLatin1Char('0'))]
            = double(Run.RepetitionTicks[Index]) * 1e3 / double(Run.Frequency);
    Figures[QStringLiteral("#figure")] = BenchmarkFigure(Run);
    Figures[QStringLiteral("#seconds")] = Took;
    Figures[QStringLiteral("#clock best")] = Run.ClockBestHz / 1e6;
    Figures[QStringLiteral("#clock lowest")] = Run.ClockLowestHz / 1e6;
    Figures[QStringLiteral("#cycles per call")] = Run.CyclesPerCall;
    for (auto Figure = Figures.cbegin(); Figure != Figures.cend(); ++Figure)
        std::printf("%s=%.6f\n", qPrintable(Figure.key()), Figure.value());
    return 0;
}

TFigures ReadFigures(const QByteArray &Output)
{
    TFigures Figures;
    for (const QByteArray &Line : Output.split('\n')) {
        const qsizetype Equals = Line.lastIndexOf('=');
        if (Equals > 0)
            Figures[QString::fromUtf8(Line.left(Equals))] = Line.mid(Equals + 1).toDouble();
    }
    return Figures;
}

// Google Benchmark's JSON: the first repetition, the median and the least,
// in microseconds per pass.
TFigures ReadGoogleBenchmark(const QByteArray &Output)
{
    TFigures Figures;
    const QJsonArray Runs = QJsonDocument::fromJson(Output).object().value(QLatin1String("benchmarks")).toArray();
    for (const QJsonValue &Value : Runs) {
        const QJsonObject Entry = Value.toObject();
        const double Time = Entry.value(QLatin1String("real_time")).toDouble() / 1e3;   // ns
        if (Entry.value(QLatin1String("run_type")).toString() == QLatin1String("iteration")) {
            if (Entry.value(QLatin1String("repetition_index")).toInt() == 0)
                Figures[QStringLiteral("gbench, one repetition")] = Time;
        } else {
            const QString Name = Entry.value(QLatin1String("aggregate_name")).toString();
            if (Name == QLatin1String("median") || Name == QLatin1String("min"))
                Figures[QStringLiteral("gbench, %1 of 5").arg(Name)] = Time;
        }
    }
    return Figures;
}

struct TChooser {
    QString File, Name;
    QStringList Arguments() const
    {
        QStringList List = {QStringLiteral("--candidate"), Name};
        if (!File.isEmpty())
            List << QStringLiteral("--load") << File;
        return List;
    }
};

QByteArray RunProcess(const QString &Program, const QStringList &Arguments)
{
    QProcess Process;
    Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Process.start(Program, Arguments);
    Process.waitForFinished(-1);
    if (Process.exitStatus() != QProcess::NormalExit || Process.exitCode() != 0)
        std::fprintf(stderr, "bench_floor: %s failed\n", qPrintable(QFileInfo(Program).fileName()));
    return Process.readAllStandardOutput();
}

// The processes of one candidate: this program's runs of either kind, and
// Google Benchmark's where it was built.
struct TProcesses {
    QString Self, GoogleBenchmark;
    TChooser Chooser;

    TFigures Kernel(const char *Kind, int Repetitions = 0) const
    {
        QStringList Arguments = {QStringLiteral("--child"), QLatin1String(Kind)};
        if (Repetitions > 0)
            Arguments << QStringLiteral("--repetitions") << QString::number(Repetitions);
        return ReadFigures(RunProcess(Self, Arguments + Chooser.Arguments()));
    }

    TFigures Google() const
    {
        if (GoogleBenchmark.isEmpty())
            return {};
        return ReadGoogleBenchmark(
            RunProcess(GoogleBenchmark, Chooser.Arguments() + QStringList{QStringLiteral("--benchmark_format=json")}));
    }
};

class TCollection {
public:
    void Add(const TFigures &Figures)
    {
        for (auto Figure = Figures.cbegin(); Figure != Figures.cend(); ++Figure) {
            if (!Order.contains(Figure.key()))
                Order.append(Figure.key());
            Values[Figure.key()].push_back(Figure.value());
        }
    }

    // Every figure: processes, least, largest, median, and the largest
    // spread between two of its processes.
    void PrintSpreads(const QString &Title) const
    {
        if (Order.isEmpty())
            return;
        std::printf("\n%s\n%-34s %4s %10s %10s %10s %8s\n", qPrintable(Title), "figure", "n", "least", "largest",
                    "median", "spread%");
        for (const QString &Name : Order) {
            if (Name.startsWith(u'#'))
                continue;
            std::vector<double> Sorted = Values[Name];
            std::sort(Sorted.begin(), Sorted.end());
            std::printf("%-34s %4d %10.3f %10.3f %10.3f %8.2f\n", qPrintable(Name), int(Sorted.size()), Sorted.front(),
                        Sorted.back(), Sorted[Sorted.size() / 2], SpreadOf(Sorted.back(), Sorted.front()));
        }
    }

    // The median of a figure over the processes.
    double Median(const QString &Name) const
    {
        std::vector<double> Sorted = Values.value(Name);
        if (Sorted.empty())
            return 0;
        std::sort(Sorted.begin(), Sorted.end());
        return Sorted[Sorted.size() / 2];
    }

private:
    QStringList Order;
    QMap<QString, std::vector<double>> Values;
};

void PrintProcessLine(const char *Kind, int Round, const TFigures &Figures)
{
    std::printf("  %2d %-8s figure %5.0f  %6.2f s  clock %5.0f..%5.0f MHz (%5.1f %%)  %.2f cycles/call\n", Round, Kind,
                Figures.value(QStringLiteral("#figure")), Figures.value(QStringLiteral("#seconds")),
                Figures.value(QStringLiteral("#clock lowest")), Figures.value(QStringLiteral("#clock best")),
                100.0 * Figures.value(QStringLiteral("#clock lowest")) / Figures.value(QStringLiteral("#clock best")),
                Figures.value(QStringLiteral("#cycles per call")));
}

// What a floor run of FloorRepetitions costs against a runtime run, from
// runs of FloorRunRepetitions.
void PrintCost(const TCollection &Runtime, const TCollection &Floor, int FloorRunRepetitions)
{
    const double RuntimeRun = Runtime.Median(QStringLiteral("#seconds"));
    const double FloorRun = Floor.Median(QStringLiteral("#seconds")) * FloorRepetitions / FloorRunRepetitions;
    std::printf("\ntime of a run (median): runtime %.2f s, floor of %d repetitions %.2f s: %.2f times\n", RuntimeRun,
                FloorRepetitions, FloorRun, FloorRun / RuntimeRun);
}

void Study(const TProcesses &Processes, int Rounds)
{
    std::printf("study: %d rounds of runtime, floor (%d repetitions) and Google Benchmark processes\n", Rounds,
                StudyRepetitions);
    TCollection Runtime, Floor, Google;
    for (int Round = 1; Round <= Rounds; ++Round) {
        const TFigures Timed = Processes.Kernel("runtime");
        PrintProcessLine("runtime", Round, Timed);
        Runtime.Add(Timed);
        const TFigures Floored = Processes.Kernel("floor", StudyRepetitions);
        PrintProcessLine("floor", Round, Floored);
        Floor.Add(Floored);
        Google.Add(Processes.Google());
    }
    Runtime.PrintSpreads(QStringLiteral("runtime figure [ms]"));
    Floor.PrintSpreads(QStringLiteral("floor estimators on the first k repetitions [ms at the fixed rate]"));
    Google.PrintSpreads(QStringLiteral("Google Benchmark [us per pass]"));
    PrintCost(Runtime, Floor, StudyRepetitions);
}

void Bar(const TProcesses &Processes, int Rounds)
{
    std::printf("\nbar: %d floor processes as the program runs them, and Google Benchmark beside them\n", Rounds);
    TCollection Floor, Google, Runtime;
    for (int Round = 1; Round <= Rounds; ++Round) {
        const TFigures Floored = Processes.Kernel("floor");
        PrintProcessLine("floor", Round, Floored);
        Floor.Add(Floored);
        Floor.Add({{QStringLiteral("floor figure [2 ms]"), Floored.value(QStringLiteral("#figure"))}});
        Runtime.Add(Processes.Kernel("runtime"));
        Google.Add(Processes.Google());
    }
    Floor.PrintSpreads(QStringLiteral("floor [ms at the fixed rate]"));
    Runtime.PrintSpreads(QStringLiteral("runtime figure [ms], for the cost"));
    Google.PrintSpreads(QStringLiteral("Google Benchmark [us per pass]"));
    PrintCost(Runtime, Floor, FloorRepetitions);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication Application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    TChooser Chooser{QString(), QStringLiteral("Tarvesk_QRN_IA32_16_a")};
    QString Child, DumpFile;
    int Rounds = 20, BarRounds = 10, Repetitions = 0;
    const QStringList Arguments = Application.arguments();
    for (qsizetype Index = 1; Index + 1 < Arguments.size(); Index += 2) {
        const QString &Option = Arguments[Index], &Value = Arguments[Index + 1];
        if (Option == QLatin1String("--child"))
            Child = Value;
        else if (Option == QLatin1String("--candidate"))
            Chooser.Name = Value;
        else if (Option == QLatin1String("--load"))
            Chooser.File = Value;
        else if (Option == QLatin1String("--rounds"))
            Rounds = Value.toInt();
        else if (Option == QLatin1String("--bar-rounds"))
            BarRounds = Value.toInt();
        else if (Option == QLatin1String("--repetitions"))
            Repetitions = Value.toInt();
        else if (Option == QLatin1String("--dump"))
            DumpFile = Value;
    }
    QString Error;
    CurrentCandidate = ChosenCandidate(Chooser.File, Chooser.Name, &Error);
    if (CurrentCandidate == nullptr) {
        std::fprintf(stderr, "bench_floor: %s\n", qPrintable(Error));
        return 1;
    }
    if (!Child.isEmpty())
        return RunChild(Child, Repetitions, DumpFile);

    Kernel::ReadPerformanceFrequency();
    TProcesses Processes{Application.applicationFilePath(),
                         Application.applicationDirPath() + QStringLiteral("/bench_floor_gbench"), Chooser};
    if (!QFileInfo(Processes.GoogleBenchmark).isExecutable()) {
        std::printf("(no bench_floor_gbench: Google Benchmark was not found at build time)\n");
        Processes.GoogleBenchmark.clear();
    }
    std::printf("candidate %s\n", qPrintable(Chooser.Name));
    if (Rounds > 0)
        Study(Processes, Rounds);
    if (BarRounds > 0)
        Bar(Processes, BarRounds);
    return 0;
}
