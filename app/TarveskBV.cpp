// The program entry: parses the command line once, maps it to the run's
// settings once (SettingsOf), brings in the candidates to load, and owns
// the session: it runs a worker's job, an unattended run without a display
// (without a window), or the window as the session's view until the window
// closes or the unattended run it shows ends.  Module initialisation of the
// system-information library has identified the processor already.
#include "CandidateLoader.h"
#include "CandidateSelection.h"
#include "CommandLine.h"
#include "ComparisonCommand.h"
#include "ComparisonWorker.h"
#include "EntryLayout.h"
#include "MainUnit.h"
#include "ProcessConfinement.h"
#include "ParallelValidation.h"
#include "ResultFile.h"
#include "ResultFormat.h"
#include "ResultStore.h"
#include "RunSettings.h"
#include "RunJson.h"
#include "Session.h"
#include "SystemInfoUnit.h"
#include "Unattended.h"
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
#include <optional>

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

// The program as a worker of its parent (ValidationWorker.h, WorkerJobs.h):
// the objects are loaded and their routines run here, with the settings
// the parent's arguments give.
[[noreturn]] void RunWorker(char *Program, const TRunOptions &Options)
{
    BindWorkerToParent();
    int ToolkitArgc = 1;
    char *ToolkitArgv[] = {Program, nullptr};
    QCoreApplication Application(ToolkitArgc, ToolkitArgv);
    for (const QString &FileName : Options.Load) {
        if (const TFallible<void> Loaded = LoadCandidates(FileName, Options.Placements); !Loaded) {
            PrintError(Loaded.Failure());
            EndWorker(2);
        }
    }
    if (Options.ComparisonWorker)
        EndWorker(RunComparisonWorker(*Options.ComparisonWorker));
    TSession Session;
    Session.Settings() = SettingsOf(Options);
    try {
        EndWorker(Options.ValidationWorker.Entry >= 0 ? RunValidationWorker(Session, Options.ValidationWorker)
                                                      : RunBenchmarkWorker(Session, Options.BenchmarkWorker));
    } catch (const std::bad_alloc &) {
        // the toolkit's own allocations fail with the plain exception
        PrintError(AddressSpaceExhaustedText());
        EndWorker(1);
    } catch (const std::exception &Error) {
        PrintError(QString::fromUtf8(Error.what()));
        EndWorker(1);
    }
}

int PrintHelp()
{
    std::fputs(qPrintable(UsageText()), stdout);
    const TResultFileNames Names = MakeResultFileNames(MakeProcessorTag());
    std::printf("\nOn this machine the result files are named:\n  %s\n  %s\n  %s\n",
                qPrintable(Names.Validation), qPrintable(Names.Benchmark), qPrintable(Names.BenchmarkFloor));
    return 0;
}

// Why the options cannot be carried out before any candidate is brought
// in; nothing when they can.
std::optional<QString> RefusalOfOptions(const TRunOptions &Options)
{
    if (!Options.Error.isEmpty())
        return Options.Error;
    if (!Options.Store.isEmpty()) {
        if (const TFallible<TStoreLocation> Location = ParseStoreLocation(Options.Store); !Location)
            return QStringLiteral("--store: %1").arg(Location.Failure());
    }
    if (Options.Placements > 0 && Options.Load.isEmpty())
        return QStringLiteral("--placements needs --load: the built-in candidates keep their own four "
                              "placements, there is nothing else to copy");
    return ComparisonOptionsRefusal(Options);
}

// --explain: lays out the built-in and the loaded candidates as a run
// would, from the files alone, and prints the layout of those that match.
// Nothing runs and nothing is deleted: the switches are ignored.
int Explain(char *Program, const TRunOptions &Options)
{
    if (Options.Switches.B || Options.Switches.V || Options.Switches.C)
        PrintError(QStringLiteral("-B, -V and -C are ignored with --explain: it only lays out the candidates"));
    for (const QString &FileName : Options.Load) {
        if (const TFallible<void> Laid = LayOutCandidates(FileName, Options.Placements); !Laid)
            return Refuse(Program, true, Laid.Failure());
    }
    // as bounded as --filter: a pattern that backtracks without end is refused
    if (const TFallible<void> Selects = CheckFilterSelects(Options.Explain, CatalogueEntryNames(), "--explain");
        !Selects)
        return Refuse(Program, true, Selects.Failure());
    const std::optional<QString> Text = ExplainCandidates(Options.Explain);
    if (!Text)
        return Refuse(Program, true, QStringLiteral("--explain \"%1\" matches no candidate").arg(Options.Explain));
    std::fputs(Text->toUtf8().constData(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// The candidates brought in join the catalogue before the window is built
// and before the filter is checked against the names; their code runs only
// in worker processes, the probe of each object first.  The refusal of the
// first object that cannot be brought in.
std::optional<QString> BringInObjects(char *Program, const TRunOptions &Options)
{
    if (Options.Load.isEmpty())
        return std::nullopt;
    int ToolkitArgc = 1;
    char *ToolkitArgv[] = {Program, nullptr};
    QCoreApplication Loading(ToolkitArgc, ToolkitArgv);
    for (const QString &FileName : Options.Load) {
        if (const TFallible<void> Brought = BringInCandidates(FileName, Options.Placements, Options.WorkerMemory);
            !Brought)
            return Brought.Failure();
    }
    // a system that offers less than the confinement the README describes
    if (const std::optional<std::string> Missing = AvailableConfinement().Shortfall())
        PrintError(QStringLiteral("warning: the workers of loaded routines are less confined on this system "
                                  "than they could be: %1").arg(QString::fromStdString(*Missing)));
    return std::nullopt;
}

// Why the output files of the options cannot be written, or the filter
// selects no entry of the catalogue as it now stands; nothing when the run
// can go.
std::optional<QString> RefusalOfOutputs(const TRunOptions &Options)
{
    if (Options.HasFilter) {
        if (const TFallible<void> Selects = CheckFilterSelects(Options.Filter, CatalogueEntryNames()); !Selects)
            return Selects.Failure();
    }
    // The JSON and BMF files replace their files whole: never one of the
    // files a run keeps, nor the other of the two.
    const TResultFileNames Names = MakeResultFileNames(MakeProcessorTag());
    QList<TKeptFile> Kept = {{Names.Validation, QStringLiteral("the validation result file")},
                             {Names.Benchmark, QStringLiteral("the benchmark result file")},
                             {Names.BenchmarkFloor, QStringLiteral("the floor benchmark result file")}};
    for (const QString &File : Options.Load)
        Kept.append({File, QStringLiteral("a loaded object")});
    if (!Options.Store.isEmpty()) {
        if (const TFallible<TStoreLocation> Store = ParseStoreLocation(Options.Store);
            Store && Store->Kind == TStoreLocation::SQLite)
            Kept.append({Store->FileName, QStringLiteral("the results store")});
    }
    // the second write would replace the first
    if (!Options.Bmf.isEmpty() && !Options.Json.isEmpty()
        && QFileInfo(Options.Bmf).absoluteFilePath() == QFileInfo(Options.Json).absoluteFilePath())
        return QStringLiteral("--bmf \"%1\" is the --json file as well").arg(Options.Bmf);
    for (const auto &[Option, File] : {std::pair{"--json", Options.Json}, std::pair{"--bmf", Options.Bmf}}) {
        if (File.isEmpty())
            continue;
        TFallible<void> Writable = CheckReplacementAllowed(File, Kept);
        if (Writable)
            Writable = CheckJsonFileWritable(File);
        if (!Writable)
            return QStringLiteral("%1 \"%2\" cannot be written: %3").arg(QLatin1String(Option), File, Writable.Failure());
        Kept.append({File, QStringLiteral("the %1 file").arg(QLatin1String(Option))});
    }
    return std::nullopt;
}

// --compare: the comparison, a run of its own without a window; the
// refusal of a selection that cannot be compared.
int Compare(char *Program, const TRunOptions &Options)
{
    TComparisonRequest Request;
    if (const std::optional<QString> Why = ComparisonRequestOf(Options, &Request))
        return Refuse(Program, true, *Why);
    int ToolkitArgc = 1;
    char *ToolkitArgv[] = {Program, nullptr};
    QCoreApplication Application(ToolkitArgc, ToolkitArgv);
    Application.setApplicationName(QStringLiteral("TarveskBV"));
    return RunComparisonCommand(Request);
}

// An unattended run without a display: the session alone, without the
// toolkit's graphics; an error goes to standard error and ends the run.
int RunWithoutWindow(char *Program, const TRunOptions &Options)
{
    int ToolkitArgc = 1;
    char *ToolkitArgv[] = {Program, nullptr};
    QCoreApplication Application(ToolkitArgc, ToolkitArgv);
    Application.setApplicationName(QStringLiteral("TarveskBV"));
    TSession Session;
    Session.Settings() = SettingsOf(Options);
    try {
        Session.SelectEntry(0);
        Session.StartUp();
        return RunStartCommands(Session, Options.Switches).value_or(0);
    } catch (const std::exception &Error) {
        PrintError(QString::fromUtf8(Error.what()));
        return 1;
    }
}

// The window, a view of the session; an unattended run with a display
// shows its progress there.
int RunWithWindow(char *Program, const TRunOptions &Options, bool Unattended)
{
    // The toolkit gets the program name only: every parameter that is no
    // switch is ignored, the toolkit's own options (-platform, -style,
    // -reverse, ...) included.
    int ToolkitArgc = 1;
    char *ToolkitArgv[] = {Program, nullptr};
    TApplication Application(ToolkitArgc, ToolkitArgv);
    Application.setApplicationName(QStringLiteral("TarveskBV"));
    Application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // An unattended run never waits for a person; on the offscreen
    // platform, chosen by the user, no one could answer a box anyway.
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

    TSession Session;
    Session.Settings() = SettingsOf(Options);
    TMainForm Form(Session, Options);
    Form.show();
    return Application.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    // The command line as given, parsed once; Qt would take its own
    // options out of it.
    QStringList Parameters;
    for (int Index = 1; Index < argc; ++Index)
        Parameters.append(QString::fromLocal8Bit(argv[Index]));
    const TRunOptions Options = ParseRunOptions(Parameters);

    // The probe of a loaded object: the one place besides the workers where
    // the object's code runs.
    if (!Options.ProbeObject.isEmpty()) {
        BindWorkerToParent();
        EndWorker(RunObjectProbe(Options.ProbeObject));
    }
    if (Options.Help)
        return PrintHelp();
    if (Options.Version) {
        std::printf("TarveskBV %s\n", ProgramVersion().c_str());
        return 0;
    }

    // A command line that cannot be carried out stops before anything runs
    // or is deleted.
    const bool Worker =
        Options.ValidationWorker.Entry >= 0 || Options.BenchmarkWorker >= 0 || Options.ComparisonWorker.has_value();
    const bool Unattended = Options.Switches.B || Options.Switches.V || Options.HasCompare || Worker;
    std::optional<QString> Refusal = RefusalOfOptions(Options);
    if (!Refusal && Options.HasExplain)
        return Explain(argv[0], Options);
    if (!Refusal && Worker)
        RunWorker(argv[0], Options);
    if (!Refusal)
        Refusal = BringInObjects(argv[0], Options);
    if (!Refusal)
        Refusal = RefusalOfOutputs(Options);
    if (Refusal)
        return Refuse(argv[0], Unattended, *Refusal);
    if (Options.HasCompare)
        return Compare(argv[0], Options);
    if (Options.Switches.B && Options.Jobs > 1)
        PrintError(QStringLiteral("--jobs is ignored with -B: benchmarks never run in parallel"));
    if (!Options.Switches.B && !Options.Bmf.isEmpty())
        PrintError(QStringLiteral("--bmf is ignored without -B: it holds benchmark figures"));

    if (CanShowWindow())
        return RunWithWindow(argv[0], Options, Unattended);
    // Without a display only the unattended runs can work, and they need
    // no window: no widget is built.
    if (!Unattended) {
        std::fprintf(stderr, "TarveskBV: no display (DISPLAY and WAYLAND_DISPLAY are not set); "
                             "without one only the unattended runs -B and -V work.\n");
        return 2;
    }
    return RunWithoutWindow(argv[0], Options);
}
