// What running a loaded routine in a worker process costs and changes.
//
// 1. The figure: the example object's routine is loaded into this program
//    with dlopen and timed by the kernel here, in turns with runs of the
//    tool itself (TarveskBV --load EXAMPLE --filter Example -B), whose
//    figure comes from a benchmark worker.  Best of the rounds each: the
//    same bytes at the same place within their page, so the two figures
//    should agree to the noise of the machine.
// 2. The worker path per candidate, the job's own time left out: a
//    validation worker as the session starts it, from its start to its
//    first message (which comes before the first check: the process, the
//    toolkit, loading the object) and from its result to its end; a
//    benchmark worker's time but for the repetitions it reports, beside the
//    same for the kernel run here.  With them the probe of the object and
//    the bare start of the program (--version).
//
// bench_worker [ROUNDS]   (7 unless told)
#include "BenchmarkKernel.h"
#include "BenchmarkMessages.h"
#include "CandidateSelection.h"
#include "Catalogue.h"
#include "FaultGuard.h"
#include "ParallelValidation.h"
#include "ProbeMessages.h"
#include "ThreadPriority.h"
#include "WorkerJobs.h"
#include "WorkerProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

const QString Program = QStringLiteral(TARVESKBV_PATH);
const QString Example = QStringLiteral(EXAMPLE_PATH);
const QString ExampleName = QStringLiteral("Tarvesk_Example_Cpp");
// The first entry after the built-in ones: the example's only routine, in
// the catalogue of a worker that loaded it.
constexpr int ExampleEntry = CatalogueSize;
constexpr uint32_t StartState = 12345;

// Best of the rounds: interruptions only ever add time.
struct TBest {
    double Value = std::numeric_limits<double>::max();
    void Take(double Seen) { Value = std::min(Value, Seen); }
};

double Milliseconds(const QElapsedTimer &Clock)
{
    return double(Clock.nsecsElapsed()) / 1e6;
}

// The figure of the tool's own benchmark run in a fresh folder; -1 when it
// gave none.
int32_t ToolFigure()
{
    QTemporaryDir Folder;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.remove(QStringLiteral("DISPLAY"));
    Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess Tool;
    Tool.setWorkingDirectory(Folder.path());
    Tool.setProcessEnvironment(Environment);
    Tool.start(Program, {"--load", Example, "--filter", "^" + ExampleName + "$", "-B"});
    if (!Tool.waitForFinished(600000))
        return -1;
    const QRegularExpression Line("^" + ExampleName + "\t[0-9A-F]\t(\\d+)$", QRegularExpression::MultilineOption);
    const QRegularExpressionMatch Found = Line.match(QString::fromUtf8(Tool.readAllStandardOutput()));
    return Found.hasMatch() ? Found.captured(1).toInt() : -1;
}

// One worker's times, in milliseconds from its start: its first message,
// the message Done accepts, its end; and Own, the time of its job that it
// reports itself (0 when it reports none).
struct TWorkerTimes {
    double First = 0, Answer = 0, End = 0, Own = 0;
    bool Ok = false;
};

TWorkerTimes TimeWorker(const QString &What, const QStringList &Arguments,
                        const std::function<bool(const QJsonObject &, double *)> &Done)
{
    TWorkerProcess Worker(What, Program, Arguments, What);
    Worker.SetAnswerLimits(WorkerIdleLimitMilliseconds, WorkerProcessorLimitMilliseconds());
    TWorkerTimes Times;
    QElapsedTimer Clock;
    QObject::connect(&Worker, &TWorkerProcess::Message, [&](const QJsonObject &) {
        if (Times.First == 0)
            Times.First = Milliseconds(Clock);
    });
    QObject::connect(&Worker, &TWorkerProcess::Finished, [&](const TWorkerEnd &) { Times.End = Milliseconds(Clock); });
    Clock.start();
    const TWorkerEnd End = RunWorker(Worker, [&](const QJsonObject &Message) {
        if (!Done(Message, &Times.Own))
            return false;
        Times.Answer = Milliseconds(Clock);
        return true;
    });
    Times.Ok = End.Reason.isEmpty() && Times.End > 0;
    return Times;
}

// The sum of a benchmark record's repetition ticks, in milliseconds: the
// timed part of the job.
double RepetitionMilliseconds(const std::vector<int64_t> &Ticks, double Frequency)
{
    double Sum = 0;
    for (const int64_t Count : Ticks)
        Sum += double(Count);
    return Sum * 1000 / Frequency;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication Application(argc, argv);
    const int Rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    void *Object = dlopen(qPrintable(Example), RTLD_NOW | RTLD_LOCAL);
    void *Routine = Object == nullptr ? nullptr : dlsym(Object, qPrintable(ExampleName));
    if (Routine == nullptr) {
        std::fprintf(stderr, "bench_worker: cannot load %s: %s\n", qPrintable(Example), dlerror());
        return 1;
    }
    CurrentCandidate = reinterpret_cast<TCandidateFunction>(Routine);
    BuildBenchmarkText();
    Kernel::ReadPerformanceFrequency();
    SizeBenchmarkTicks();
    // as Benchmark All runs, and as the workers it starts inherit
    (void)RaiseThreadPriorityAboveNormal();

    TBest HereFigure, WorkerFigure;
    TBest Before, After, Validation, BenchmarkWorker, BenchmarkHere, Probe, Start;
    bool AllWell = true;
    const QStringList Loading = {"--load", Example};
    for (int Round = 0; Round < Rounds; ++Round) {
        // 1: the figure here and through the tool, in turns
        int32_t Figure = 0;
        QElapsedTimer Clock;
        Clock.start();
        TBenchmarkRun Run;
        RunGuarded([&] { Run = Kernel::RunBenchmark(TKernelMode::Runtime, nullptr); });
        Figure = BenchmarkFigure(Run);
        BenchmarkHere.Take(Milliseconds(Clock) - RepetitionMilliseconds(Run.RepetitionTicks, double(Run.Frequency)));
        HereFigure.Take(Figure);
        const int32_t Tool = ToolFigure();
        AllWell &= Tool >= 0;
        WorkerFigure.Take(Tool < 0 ? std::numeric_limits<double>::max() : Tool);

        // 2: the worker path of a validation: from the start to the first
        // sign of life (which comes before the first check), and from the
        // result to the end
        const TWorkerTimes Validating = TimeWorker(
            "validation worker",
            Loading + QStringList{EncodeValidationRequest({ExampleEntry, StartState})},
            [](const QJsonObject &Message, double *) { return DecodeValidationAnswer(Message).has_value(); });
        AllWell &= Validating.Ok;
        Before.Take(Validating.First);
        After.Take(Validating.End - Validating.Answer);
        Validation.Take(Validating.Answer - Validating.First);

        // of a benchmark: all but the timed repetitions, which the worker reports
        const TWorkerTimes Measuring = TimeWorker(
            "benchmark worker", Loading + QStringList{EncodeBenchmarkRequest(ExampleEntry)},
            [](const QJsonObject &Message, double *Own) {
                const std::optional<TBenchmarkAnswer> Answer = DecodeBenchmarkAnswer(Message);
                if (!Answer || !Answer->Run)
                    return false;
                *Own = RepetitionMilliseconds(Answer->Run->RepetitionTicks, double(Answer->Run->Frequency));
                return true;
            });
        AllWell &= Measuring.Ok && Measuring.Own > 0;
        BenchmarkWorker.Take(Measuring.End - Measuring.Own);

        const TWorkerTimes Probing = TimeWorker("probe", {EncodeProbeRequest(Example)}, [](const QJsonObject &Message, double *) {
            return DecodeProbeAnswer(Message).has_value();
        });
        AllWell &= Probing.Ok;
        Probe.Take(Probing.End);

        QProcess Version;
        Clock.restart();
        Version.start(Program, {"--version"});
        Version.waitForFinished();
        Start.Take(Milliseconds(Clock));
        std::fprintf(stderr, "round %d of %d done\n", Round + 1, Rounds);
    }

    std::printf("best of %d rounds, %s\n\n", Rounds, qPrintable(ExampleName));
    std::printf("runtime figure    in this process %5.0f    in a worker (TarveskBV -B) %5.0f    difference %+.1f%%\n\n",
                HereFigure.Value, WorkerFigure.Value, 100.0 * (WorkerFigure.Value - HereFigure.Value) / HereFigure.Value);
    std::printf("the worker path per candidate, ms\n");
    std::printf("  validation worker: start to its first message  %8.1f\n", Before.Value);
    std::printf("                     result to its end           %8.1f\n", After.Value);
    std::printf("                     (the 25 checks themselves   %8.1f)\n", Validation.Value);
    std::printf("  benchmark worker:  all but the repetitions     %8.1f\n", BenchmarkWorker.Value);
    std::printf("                     the same in this process    %8.1f\n", BenchmarkHere.Value);
    std::printf("  probe of the object, start to end              %8.1f\n", Probe.Value);
    std::printf("  TarveskBV --version, start to end              %8.1f\n", Start.Value);
    if (!AllWell)
        std::printf("\nsome run failed: the figures above leave it out\n");
    return AllWell ? 0 : 1;
}
