// The program entry: parses the command line once, brings in the candidates
// to load, and then either runs a validation worker (without a window) or
// creates the one window and runs the message loop until the window closes
// or an unattended run ends.  Module initialisation of the
// system-information library has identified the processor already.
#include "CandidateLoader.h"
#include "CandidateSelection.h"
#include "CommandLine.h"
#include "ComparisonCommand.h"
#include "ComparisonWorker.h"
#include "MainUnit.h"
#include "ParallelValidation.h"
#include "ResultFile.h"
#include "ResultFormat.h"
#include "ResultStore.h"
#include "RunJson.h"
#include "Session.h"
#include "SystemInfoUnit.h"
#include "ValidationWorker.h"
#include "WorkerJobs.h"
#include "WorkerProcess.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QStyleFactory>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

// The default error report for events the handlers did not wrap: the
// message box, and the program goes on.
class TApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *Receiver, QEvent *Event) override
    {
        try {
            return QApplication::notify(Receiver, Event);
        } catch (const std::exception &Error) {
            TMainForm::ErrorReport(QString::fromUtf8(Error.what()));
        }
        return false;
    }
};

// A display to open the window on, or a platform the user chose for it.
bool CanShowWindow()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void PrintError(const QString &Message)
{
    std::fprintf(stderr, "TarveskBV: %s\n", qPrintable(Message));
    std::fflush(stderr);
}

// A command line that cannot be carried out: exit code 2.  Standard error
// is where an unattended run says it; a start that would have opened the
// window also shows the message in a box, for a user who has no terminal.
int Refuse(char *Program, bool Unattended, const QString &Message)
{
    PrintError(Message);
    if (!Unattended && CanShowWindow()) {
        int ToolkitArgc = 1;
        char *ToolkitArgv[] = {Program, nullptr};
        QApplication Application(ToolkitArgc, ToolkitArgv);
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QMessageBox::critical(nullptr, QStringLiteral("TarveskBV"), Message);
    }
    return 2;
}

// A worker does one job for its parent and shows nothing: no toolkit
// platform, no widget.  It ends without running what the loaded objects
// would run at the program's exit.
[[noreturn]] void EndWorker(int ExitCode)
{
    std::fflush(nullptr);
    ::_exit(ExitCode);
}

[[noreturn]] void RunWorker(const TRunOptions &Options, const TValidationWorkerRequest &Validation,
                            int BenchmarkEntry)
{
    TSession Session;
    TRunSettings &Settings = Session.Settings();
    Settings.FloorTiming = Options.Floor;
    Settings.Placements = Options.Placements;
    Settings.Deep = Options.Deep;
    Settings.DeepSeed = Options.Seed;
    Settings.DeepCase = Options.DeepCase;
    if (Options.DeepSeconds >= 0)
        Settings.DeepSeconds = Options.DeepSeconds;
    try {
        EndWorker(Validation.Entry >= 0 ? RunValidationWorker(Session, Validation)
                                        : RunBenchmarkWorker(Session, BenchmarkEntry));
    } catch (const std::exception &Error) {
        std::fprintf(stderr, "TarveskBV: %s\n", Error.what());
        EndWorker(1);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // The command line as given; Qt would take its own options out of it.
    QStringList Parameters;
    for (int Index = 1; Index < argc; ++Index)
        Parameters.append(QString::fromLocal8Bit(argv[Index]));
    int ToolkitArgc = 1;
    char *ToolkitArgv[] = {argv[0], nullptr};

    // The probe of a loaded object: the one place besides the workers where
    // the object's code runs.
    if (const QString Object = ParseProbeObjectOption(Parameters); !Object.isEmpty()) {
        BindWorkerToParent();
        EndWorker(RunObjectProbe(Object));
    }

    if (WantsHelp(Parameters)) {
        std::fputs(qPrintable(UsageText()), stdout);
        const TResultFileNames Names = MakeResultFileNames(MakeProcessorTag());
        std::printf("\nOn this machine the result files are named:\n  %s\n  %s\n  %s\n",
                    qPrintable(Names.Validation), qPrintable(Names.Benchmark),
                    qPrintable(Names.BenchmarkFloor));
        return 0;
    }
    if (WantsVersion(Parameters)) {
        std::printf("TarveskBV %s\n", ProgramVersion().c_str());
        return 0;
    }

    // A command line that cannot be carried out stops before anything runs
    // or is deleted.
    const TRunOptions Options = ParseRunOptions(Parameters);
    const TValidationWorkerRequest ValidationWorker = ParseValidationWorkerOption(Parameters);
    const int BenchmarkWorker = ParseBenchmarkWorkerOption(Parameters);
    const TComparisonWorkerRequest ComparisonWorker = ParseComparisonWorkerOption(Parameters);
    const bool InWorker = ValidationWorker.Entry >= 0 || BenchmarkWorker >= 0 || !ComparisonWorker.Entries.empty();
    const bool Unattended = Options.Switches.B || Options.Switches.V || Options.HasCompare || InWorker;
    auto Refuse = [&](const QString &Message) { return ::Refuse(argv[0], Unattended, Message); };
    if (!Options.Error.isEmpty())
        return Refuse(Options.Error);
    if (!Options.Store.isEmpty()) {
        QString Why;
        if (!ParseStoreLocation(Options.Store, Why))
            return Refuse(QStringLiteral("--store: %1").arg(Why));
    }
    if (Options.Placements > 0 && Options.Load.isEmpty())
        return Refuse(QStringLiteral("--placements needs --load: the built-in candidates keep their own four "
                                     "placements, there is nothing else to copy"));
    if (const QString Why = ComparisonOptionsRefusal(Options); !Why.isEmpty())
        return Refuse(Why);
    if (InWorker) {
        BindWorkerToParent();
        QCoreApplication Application(ToolkitArgc, ToolkitArgv);
        // in the worker the objects are loaded and their routines run here
        for (const QString &FileName : Options.Load) {
            if (const QString Error = LoadCandidates(FileName, Options.Placements); !Error.isEmpty()) {
                std::fprintf(stderr, "TarveskBV: %s\n", qPrintable(Error));
                EndWorker(2);
            }
        }
        if (!ComparisonWorker.Entries.empty())
            EndWorker(RunComparisonWorker(ComparisonWorker));
        RunWorker(Options, ValidationWorker, BenchmarkWorker);
    }

    // The candidates brought in join the catalogue before the window is
    // built and before the filter is checked against the names; their code
    // runs only in worker processes, the probe of each object first.
    QString LoadError;
    if (!Options.Load.isEmpty()) {
        QCoreApplication Loading(ToolkitArgc, ToolkitArgv);
        for (const QString &FileName : Options.Load) {
            LoadError = BringInCandidates(FileName, Options.Placements);
            if (!LoadError.isEmpty())
                break;
        }
    }
    if (!LoadError.isEmpty())
        return Refuse(LoadError);
    if (Options.HasFilter) {
        const QStringList Names = CatalogueEntryNames();
        if (std::none_of(Names.begin(), Names.end(),
                         [&](const QString &Name) { return FilterMatches(Options.Filter, Name); }))
            return Refuse(QStringLiteral("--filter \"%1\" matches no candidate").arg(Options.Filter));
    }
    if (!Options.Json.isEmpty()) {
        // the JSON replaces its file whole: never one of the files a run keeps
        const TResultFileNames Names = MakeResultFileNames(MakeProcessorTag());
        QList<TKeptFile> Kept = {{Names.Validation, QStringLiteral("the validation result file")},
                                 {Names.Benchmark, QStringLiteral("the benchmark result file")},
                                 {Names.BenchmarkFloor, QStringLiteral("the floor benchmark result file")}};
        for (const QString &File : Options.Load)
            Kept.append({File, QStringLiteral("a loaded object")});
        QString Why = ReplacementRefusal(Options.Json, Kept);
        if (Why.isEmpty())
            Why = JsonFileError(Options.Json);
        if (!Why.isEmpty())
            return Refuse(QStringLiteral("--json \"%1\" cannot be written: %2").arg(Options.Json, Why));
    }
    if (!Options.Bmf.isEmpty()) {
        // the second write would replace the first
        if (!Options.Json.isEmpty()
            && QFileInfo(Options.Bmf).absoluteFilePath() == QFileInfo(Options.Json).absoluteFilePath())
            return Refuse(QStringLiteral("--bmf \"%1\" is the --json file as well").arg(Options.Bmf));
        if (const QString Why = JsonFileError(Options.Bmf); !Why.isEmpty())
            return Refuse(QStringLiteral("--bmf \"%1\" cannot be written: %2").arg(Options.Bmf, Why));
    }
    if (Options.HasCompare) {
        // the comparison is a run of its own, without a window
        TComparisonRequest Request;
        if (const QString Why = ComparisonRequestOf(Options, &Request); !Why.isEmpty())
            return Refuse(Why);
        QCoreApplication Application(ToolkitArgc, ToolkitArgv);
        return RunComparisonCommand(Request);
    }
    if (Options.Switches.B && Options.Jobs > 1)
        PrintError(QStringLiteral("--jobs is ignored with -B: benchmarks never run in parallel"));
    if (!Options.Switches.B && !Options.Bmf.isEmpty())
        PrintError(QStringLiteral("--bmf is ignored without -B: it holds benchmark figures"));

    // Without a display only the unattended runs can work: they use Qt's
    // offscreen platform, and an error that would wait in a message box goes
    // to standard error and ends the program instead.
    if (!CanShowWindow()) {
        if (!Options.Switches.B && !Options.Switches.V) {
            std::fprintf(stderr, "TarveskBV: no display (DISPLAY and WAYLAND_DISPLAY are not set); "
                                 "without one only the unattended runs -B and -V work.\n");
            return 2;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    // The toolkit gets the program name only: every parameter that is no
    // switch is ignored, the toolkit's own options (-platform, -style,
    // -reverse, ...) included.
    TApplication Application(ToolkitArgc, ToolkitArgv);
    Application.setApplicationName(QStringLiteral("TarveskBV"));
    Application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // An unattended run never waits for a person, display or not; on the
    // offscreen platform, chosen above or by the user, no one could answer
    // a box anyway.
    if (Unattended || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        TMainForm::ErrorReport = [](const QString &Message) {
            PrintError(Message);
            QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        };
        TMainForm::ValidationFailureReport = [](int32_t CheckNumber, const TCheckFailure &Failure) {
            std::fprintf(stderr, "TarveskBV: Validation Failure: ValidateFunction: %d: %s\n", int(CheckNumber),
                         qPrintable(CheckFailureLine(Failure)));
        };
        // the console view of the unattended run has written it already
        TMainForm::DeepFailureReport = [](const QString &) {};
    }

    TMainForm Form(Options);
    Form.show();
    return Application.exec();
}
