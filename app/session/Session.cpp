#include "Session.h"

#include "BenchmarkKernel.h"
#include "CandidateSelection.h"
#include "ConsoleView.h"
#include "DeepReport.h"
#include "DeepValidation.h"
#include "Error.h"
#include "FaultGuard.h"
#include "FileVersion.h"
#include "NoisySetUp.h"
#include "ProtectedCall.h"
#include "ResultFile.h"
#include "ResultStore.h"
#include "StateWatch.h"
#include "ReportLines.h"
#include "RunStatistics.h"
#include "SystemInfoUnit.h"
#include "ThreadPriority.h"
#include "WorkerProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

QString FromStd(const std::string &Text)
{
    return QString::fromStdString(Text);
}

// Sets a flag for as long as a command runs, whichever way it ends.
class TFlagScope {
public:
    explicit TFlagScope(bool &Flag) : Flag(Flag), Before(Flag) { Flag = true; }
    ~TFlagScope() { Flag = Before; }
    TFlagScope(const TFlagScope &) = delete;
    TFlagScope &operator=(const TFlagScope &) = delete;

private:
    bool &Flag;
    bool Before;
};

QString StoppedText(const QString &Command, int Done, int Total, bool WritesBlock)
{
    return QStringLiteral("%1 stopped after %2 of %3%4").arg(Command).arg(Done).arg(Total)
        .arg(WritesBlock ? QStringLiteral(": no result file block written") : QString());
}

QString FinishedText(const QString &Command, int Total, int64_t Milliseconds)
{
    return QStringLiteral("%1 finished: %2 of %2 in %3").arg(Command).arg(Total)
        .arg(DurationText(Milliseconds));
}

} // namespace

// A command's button shows "Running" from its start to its end, whichever
// way it ends.
class TCommandCaption {
public:
    TCommandCaption(std::vector<TSessionView *> &Views, TCommand Command) : Views(Views), Command(Command)
    {
        for (TSessionView *View : Views)
            View->CommandStarted(Command);
    }
    ~TCommandCaption()
    {
        for (TSessionView *View : Views)
            View->CommandEnded(Command);
    }
    TCommandCaption(const TCommandCaption &) = delete;
    TCommandCaption &operator=(const TCommandCaption &) = delete;

private:
    std::vector<TSessionView *> &Views;
    TCommand Command;
};

class TSession::TRunScope {
public:
    TRunScope(TSession &Owner, const QString &Command, int Total) : Session(Owner)
    {
        Session.beginRun(Command, Total);
    }
    ~TRunScope() { Session.endRun(); }
    TRunScope(const TRunScope &) = delete;
    TRunScope &operator=(const TRunScope &) = delete;

private:
    TSession &Session;
};

// While a single command waits for a worker: a Stop applies to the worker,
// and one left from before, or made for this worker, ends nothing after it.
// Inside a long run the run's own Stop stands.
class TSession::TWorkerWait {
public:
    explicit TWorkerWait(TSession &Owner) : Session(Owner), Waiting(Owner.WaitingForWorker) { forgetStop(); }
    ~TWorkerWait() { forgetStop(); }
    TWorkerWait(const TWorkerWait &) = delete;
    TWorkerWait &operator=(const TWorkerWait &) = delete;

private:
    void forgetStop()
    {
        if (!Session.Active)
            Session.Stopping = false;
    }

    TSession &Session;
    const TFlagScope Waiting;
};

TSession::TSession()
{
    ValidationHost = this;
}

TSession::~TSession()
{
    if (ValidationHost == this)
        ValidationHost = nullptr;
}

void TSession::Attach(TSessionView *View)
{
    if (std::find(Views.begin(), Views.end(), View) == Views.end())
        Views.push_back(View);
}

void TSession::Detach(TSessionView *View)
{
    Views.erase(std::remove(Views.begin(), Views.end(), View), Views.end());
}

template <typename TNotify>
void TSession::notify(TNotify Notify)
{
    // a view may detach itself while it is told something
    const std::vector<TSessionView *> Watching = Views;
    for (TSessionView *View : Watching)
        Notify(*View);
}

void TSession::showStatus(const QString &Text)
{
    Status = Text;
    notify([&](TSessionView &View) { View.StatusShown(Text); });
}

// ---------------------------------------------------------------------------
// Start-up.

void TSession::PrepareBenchmark()
{
    BuildBenchmarkText();
    Kernel::ReadPerformanceFrequency();
    SizeBenchmarkTicks();
}

void TSession::PrepareResultFiles()
{
    BlockLines.clear();
    HasResultFileLines = true;
}

void TSession::ReleaseResultFiles()
{
    BlockLines.clear();
    HasResultFileLines = false;
}

// ---------------------------------------------------------------------------
// The catalogue.

void TSession::SelectEntry(int Index)
{
    CurrentCandidate = CandidateForIndex(Index);
    Selected = Index;
}

QString TSession::SelectedName() const
{
    const QStringList Names = CatalogueEntryNames();
    return Selected >= 0 && Selected < Names.size() ? Names[Selected] : QString();
}

uint32_t TSession::currentAddress() const
{
    // a copy that runs in workers has its address there
    const bool Remote = Selected >= 0 && Selected < CatalogueEntryCount() && RunsInWorker(Selected);
    return Remote ? EntryAddress(Selected) : uint32_t(reinterpret_cast<uintptr_t>(CurrentCandidate));
}

TSession::TEntryName TSession::currentEntry() const
{
    // the selected entry's catalogue name and the current copy's digit
    return {SelectedName(), AlignmentDigit(currentAddress())};
}

bool TSession::entryRuns(int Index) const
{
    return !RunSettings.FilterEntries
        || FilterMatches(RunSettings.Filter, CatalogueEntryNames()[Index]);
}

int TSession::entriesToRun() const
{
    int Count = 0;
    for (int Index = 0; Index < CatalogueEntryCount(); ++Index)
        Count += entryRuns(Index);
    return Count;
}

bool TSession::runForEveryEntry(void (TSession::*Command)())
{
    const QStringList Names = CatalogueEntryNames();
    for (int Index = 0; Index < Names.size(); ++Index) {
        if (!entryRuns(Index))
            continue;
        if (!nextCandidate(Names[Index]))
            return false;
        SelectEntry(Index);
        notify([&](TSessionView &View) { View.EntrySelected(Index); });
        (this->*Command)();
        notify([](TSessionView &View) { View.RepaintPoint(); });
    }
    return true;
}

// ---------------------------------------------------------------------------
// A long run: progress between candidates, and the Stop request.

bool TSession::Stop()
{
    if ((!Active && !WaitingForWorker) || Stopping)
        return false;
    if (!Active) {
        Stopping = true;
        return true;
    }
    Stopping = true;
    showStatus(QStringLiteral("%1: stopping after the current candidate").arg(RunCommand));
    return true;
}

QString TSession::stopReason() const
{
    return Stopping && !Active ? QStringLiteral("stopped") : QString();
}

TParallelValidationSettings TSession::workerSettings(int Jobs)
{
    TParallelValidationSettings Parallel;
    Parallel.Program = WorkerProgram();
    Parallel.Arguments = workerArguments();
    Parallel.Jobs = Jobs;
    Parallel.Cancelled = [this] { return stopReason(); };
    return Parallel;
}

void TSession::beginRun(const QString &Command, int Total)
{
    Active = true;
    Stopping = false;
    RunCommand = Command;
    RunTotal = Total;
    RunCurrent = 0;
    RunClock.start();
    notify([&](TSessionView &View) { View.RunStarted(Command, Total); });
}

bool TSession::nextCandidate(const QString &Name)
{
    // The views answer the system here (exposures, the window manager's
    // pings) and take in Stop; never inside a candidate's run, where
    // nothing may disturb the measurement.
    notify([](TSessionView &View) { View.AnswerSystem(); });
    if (Stopping)
        return false;
    showProgress(Name);
    return true;
}

void TSession::showProgress(const QString &Name)
{
    ++RunCurrent;
    const TRunProgress Progress{RunCommand, RunCurrent, RunTotal, Name, RunClock.elapsed()};
    showStatus(ProgressText(Progress));
    notify([&](TSessionView &View) { View.ProgressShown(Progress); });
}

void TSession::endRun()
{
    Active = false;
    notify([](TSessionView &View) { View.RunEnded(); });
}

// ---------------------------------------------------------------------------
// The report.

void TSession::Clear()
{
    TheReport.Clear();
}

void TSession::SortReport()
{
    TheReport.Sort(QLocale::system());
}

void TSession::CleanReport()
{
    TheReport.Clean();
}

template <typename TSpread, typename TAnalysis, typename TShow>
void TSession::showSpread(TAnalysis Analysis, TShow Show)
{
    const QStringList Lines = TheReport.Lines();
    if (Lines.size() < 2)
        return;
    auto ShowInViews = [&](const TSpread &Spread) {
        notify([&](TSessionView &View) { (View.*Show)(Spread); });
    };
    // emptied first; every new maximum is painted, so a long analysis shows
    // its progress
    ShowInViews(TSpread{});
    const TSpread Result = Analysis(Lines, QLocale::system(), [&](const TSpread &Spread) {
        ShowInViews(Spread);
        notify([](TSessionView &View) { View.RepaintPoint(); });
    });
    ShowInViews(Result);
}

void TSession::FindMaxSpread()
{
    showSpread<TMeasurementSpread>(
        [](const QStringList &Lines, const QLocale &Locale, const TMeasurementSpreadShown &Shown) {
            return SpreadAnalysis::FindMaxSpread(Lines, Locale, Shown);
        },
        &TSessionView::MeasurementSpreadShown);
}

void TSession::FindMaxAlignSpread()
{
    showSpread<TAlignmentSpread>(
        [](const QStringList &Lines, const QLocale &Locale, const TAlignmentSpreadShown &Shown) {
            return SpreadAnalysis::FindMaxAlignSpread(Lines, Locale, Shown);
        },
        &TSessionView::AlignmentSpreadShown);
}

void TSession::CleanResults()
{
    CleanReport();
    FindMaxSpread();
    FindMaxAlignSpread();
}

// ---------------------------------------------------------------------------
// Validation.

void TSession::SetValidationText(const QString &Text)
{
    ValidationText = Text;
    notify([&](TSessionView &View) { View.ValidationTextShown(Text); });
}

void TSession::SetValidationState(TValidationState State)
{
    notify([&](TSessionView &View) { View.ValidationStateShown(State); });
}

void TSession::ShowValidationFailure(int32_t CheckNumber, const TCheckFailure &Failure)
{
    notify([&](TSessionView &View) { View.ValidationFailureShown(CheckNumber, Failure); });
}

void TSession::showFailure(const TEntryValidation &Validated)
{
    if (Validated.Outcome.Passed)
        return;
    if (Validated.DeepReport.isEmpty()) {
        showValidationFailure(Validated.Outcome);
        return;
    }
    // the 25 checks passed: the deep validation's own record
    SetValidationText(Validated.Outcome.Error);
    notify([&](TSessionView &View) { View.DeepFailureShown(Validated.DeepReport); });
}

void TSession::showValidationFailure(const TValidationOutcome &Outcome)
{
    // the candidate's own reason, never the text an earlier one left
    SetValidationText(CheckFailureSummary(Outcome.Failure));
    notify([&](TSessionView &View) { View.ValidationFailed(Outcome.Name, Outcome.Failure); });
}

TEntryValidation TSession::Validate()
{
    const TCommandCaption Caption(Views, TCommand::Validate);
    SetValidationState(TValidationState::Running);
    notify([](TSessionView &View) { View.RepaintPoint(); });

    const TEntryName Entry = currentEntry();
    if (RunsInWorker(Selected))
        return validateInWorker(Entry);
    TValidationOutcome &Outcome = LastValidated.Outcome;
    Outcome = {Entry.Name, QString(Entry.Digit), false, 0, QString(), TCheckFailure()};
    ValidationCheckNumber = 0;
    QString Result = QStringLiteral("Failed");
    LastValidated.DeepReport.clear();
    Outcome.Deep = {};
    try {
        bool Passed = false;
        QString Changed;
        TProcessStateWatch Watch;
        RunGuarded([&] {
            Passed = RunValidationSuite();
            if (Passed)
                Changed = Watch.Changes();
        });
        if (!Changed.isEmpty())
            throw TarveskError(Changed.toStdString());
        // the deep validation after the 25 checks, never instead of them
        if (Passed && RunSettings.Deep)
            Passed = deepValidate(Entry, LastValidated);
        SetValidationState(Passed ? TValidationState::Passed : TValidationState::Failed);
        Outcome.Passed = Passed;
        if (Passed) {
            Result = QStringLiteral("Passed");
        } else if (Outcome.Error.isEmpty()) {
            Outcome.FailedCheck = ValidationCheckNumber;
            Outcome.Error = QStringLiteral("ValidateFunction: %1").arg(Outcome.FailedCheck);
        }
    } catch (const TTimeLimitExpired &) {
        // a check that did not finish is a failed check, not a fault
        SetValidationState(TValidationState::Failed);
        ReportUnfinishedCheck();
        Outcome.FailedCheck = ValidationCheckNumber;
        Outcome.Error = ValidationText;
    } catch (const TRunInterrupted &) {
        // the user's Stop: the candidate did not get through the suite
        SetValidationState(TValidationState::Failed);
        SetValidationText(QStringLiteral("Check %1 stopped").arg(int(ValidationCheckNumber)));
        Outcome.FailedCheck = ValidationCheckNumber;
        Outcome.Error = ValidationText;
        RecordFaultedCheck(QStringLiteral("stopped"));
    } catch (const std::exception &Error) {
        Outcome.FailedCheck = ValidationCheckNumber;
        Outcome.Error = QString::fromUtf8(Error.what());
        RecordFaultedCheck(Outcome.Error);
    }
    if (!Outcome.Passed && LastValidated.DeepReport.isEmpty())
        Outcome.Failure = LastCheckFailure;
    LastValidated.Line = MakeLine(Entry.Name, Entry.Digit, Result);
    TheReport.Append(LastValidated.Line);
    showFailure(LastValidated);
    if (!RunSettings.JsonFile.isEmpty())
        ValidationOutcomes.append(Outcome);
    return LastValidated;
}

TEntryValidation TSession::validateInWorker(const TEntryName &Entry)
{
    // The routine's code runs only in a worker, which goes on from this
    // process's place in the random sequence, as a parallel run does.
    const TWorkerWait Wait(*this);
    const QList<TParallelEntry> Entries = {
        {Selected, MakeLine(Entry.Name, Entry.Digit, QString()), Entry.Name, QString(Entry.Digit)}};
    RunParallelValidation(workerSettings(1), Entries, RandomCodeState(), [this](const TEntryValidation &Result) {
        LastValidated = Result;
        takeWorkerValidation(Result);
    });
    const QJsonObject &Deep = LastValidated.Outcome.Deep;
    if (LastValidated.Outcome.Passed && Deep.value(QStringLiteral("passed")).toBool())
        showStatus(QStringLiteral("%1: deep validation passed (seed %2, %3 calls)")
                       .arg(Entry.Name, Deep.value(QStringLiteral("seed")).toString())
                       .arg(Deep.value(QStringLiteral("calls")).toDouble(), 0, 'f', 0));
    return LastValidated;
}

// A worker's validation of an entry, taken in as this process's own would
// be; the random sequence goes on from where it would stand had this
// process run the entry itself.
void TSession::takeWorkerValidation(const TEntryValidation &Result)
{
    SetRandomCodeState(Result.EndState);
    SetValidationState(Result.Outcome.Passed ? TValidationState::Passed : TValidationState::Failed);
    if (Result.LostFromOutside)
        Lost.append(Result.Outcome.Name);
    TheReport.Append(Result.Line);
    showFailure(Result);
    if (!RunSettings.JsonFile.isEmpty())
        ValidationOutcomes.append(Result.Outcome);
}

QStringList TSession::workerArguments() const
{
    QStringList Arguments = RunSettings.WorkerArguments;
    if (RunSettings.Deep) {
        // the whole run's seed, so that a worker draws the cases this
        // process would have drawn
        Arguments << QStringLiteral("--deep") << QStringLiteral("--seed") << QString::number(RunSettings.DeepSeed)
                  << QStringLiteral("--deep-seconds") << QString::number(RunSettings.DeepSeconds, 'g', 17);
        if (!RunSettings.DeepCase.isEmpty())
            Arguments << QStringLiteral("--deep-case") << RunSettings.DeepCase;
    }
    return Arguments;
}

bool TSession::deepValidate(const TEntryName &Entry, TEntryValidation &Validated)
{
    TDeepSettings Deep;
    Deep.Seed = RunSettings.DeepSeed;
    Deep.RandomSeconds = RunSettings.DeepSeconds;
    // a sign of life for whoever watches a validation that stays in no check
    Deep.Working = [] { ++ValidationSteps; };
    TDeepReplay Replay;
    Replay.Program = QCoreApplication::applicationFilePath().toStdString();
    Replay.LoadFile = QFile::encodeName(EntryOrigin(Selected)).toStdString();
    Replay.Name = Entry.Name.toStdString();
    Replay.Placements = RunSettings.Placements;
    TDeepResult Result;
    if (!RunSettings.DeepCase.isEmpty())
        Result = RunDeepCase(CurrentCandidate, *ParseDeepCase(RunSettings.DeepCase.toStdString()));
    else
        Result = RunDeepValidation(CurrentCandidate, Deep);
    Validated.Outcome.Deep = DeepResultJson(Replay, Result);
    if (Result.Passed) {
        showStatus(QString::fromStdString(FormatDeepPassed(Replay.Name, Result)).trimmed());
        return true;
    }
    const TDeepFailure &Failure = *Result.Failure;
    Validated.Outcome.Error = QStringLiteral("Deep validation: %1").arg(QString::fromStdString(Failure.What));
    Validated.DeepReport = QString::fromStdString(FormatDeepFailure(Replay, Failure));
    return false;
}

void TSession::ValidateAll()
{
    // a result file that cannot be written fails now, not after the whole run
    CheckResultFileWritable(Names.Validation);
    bool Completed = false;
    const QString Command = QStringLiteral("Validate All");
    const int Total = entriesToRun();
    {
        const TCommandCaption Caption(Views, TCommand::ValidateAll);
        notify([](TSessionView &View) { View.RepaintPoint(); });
        TRunScope Run(*this, Command, Total);
        if (RunSettings.Jobs > 1) {
            validateInWorkers();
            Completed = true;
        } else {
            Completed = runForEveryEntry(&TSession::validateEntry);
        }
    }
    if (!Completed) {
        showStatus(StoppedText(Command, RunCurrent, Total, true));
        return;
    }
    WriteResultFileBlock(Names.Validation, QLatin1String(ValidationHeaderFormat));
}

void TSession::validateInWorkers()
{
    QList<TParallelEntry> Entries;
    for (int Index = 0; Index < CatalogueEntryCount(); ++Index) {
        if (!entryRuns(Index))
            continue;
        // selected as the sequential loop selects it, which also leaves the
        // selection on the last entry
        SelectEntry(Index);
        notify([&](TSessionView &View) { View.EntrySelected(Index); });
        const TEntryName Entry = currentEntry();
        Entries.append({Index, MakeLine(Entry.Name, Entry.Digit, QString()), Entry.Name, QString(Entry.Digit)});
    }
    TParallelValidationSettings Parallel = workerSettings(RunSettings.Jobs);
    Parallel.Cancelled = {};
    // the progress of the entry the report waits for next, as the
    // sequential run shows the one it runs
    qsizetype Done = 0;
    if (!Entries.isEmpty())
        showProgress(Entries.front().Name);
    RunParallelValidation(Parallel, Entries, RandomCodeState(), [&](const TEntryValidation &Result) {
        takeWorkerValidation(Result);
        if (++Done < Entries.size())
            showProgress(Entries[Done].Name);
        notify([](TSessionView &View) { View.RepaintPoint(); });
    });
}

// ---------------------------------------------------------------------------
// Benchmarks.

int32_t TSession::RunBenchmark()
{
    return BenchmarkFigure(MeasureBenchmark());
}

TBenchmarkRun TSession::MeasureBenchmark()
{
    const TKernelMode Mode = RunSettings.FloorTiming ? TKernelMode::Floor : TKernelMode::Runtime;
    if (RunsInWorker(Selected)) {
        const TWorkerWait Wait(*this);
        bool FromOutside = false;
        const auto Forget = qScopeGuard([&] {
            if (FromOutside)
                Lost.append(SelectedName());
        });
        TBenchmarkRun Run = BenchmarkInWorker(workerArguments(), Selected, Mode == TKernelMode::Floor, &FromOutside,
                                              [this] { return stopReason(); });
        notify([&](TSessionView &View) { View.RetainedResultShown(Run.RetainedResult); });
        return Run;
    }
    if (BenchmarkText.Length() == 0)
        BuildBenchmarkText();
    TBenchmarkStateWatch Watch;
    TBenchmarkRun Run;
    RunGuarded([&] {
        Run = Kernel::RunBenchmark(Mode, [this, &Watch](int32_t Result) {
            // after every repetition, outside the timed stretch
            if (const QString Changed = Watch.Changes(); !Changed.isEmpty())
                throw TarveskError(Changed.toStdString());
            notify([&](TSessionView &View) { View.RetainedResultShown(Result); });
        });
    });
    return Run;
}

QString TSession::benchmarkResultFileName() const
{
    return RunSettings.FloorTiming ? Names.BenchmarkFloor : Names.Benchmark;
}

void TSession::warnAboutSetUp(const QString &PriorityWarning)
{
    Warnings = NoisySetUpWarnings();
    if (!PriorityWarning.isEmpty())
        Warnings.append(PriorityWarning);
    notify([&](TSessionView &View) { View.WarningsShown(Warnings); });
}

bool TSession::reportHoldsValidationLines() const
{
    return std::any_of(TheReport.Lines().cbegin(), TheReport.Lines().cend(), [](const QString &Line) {
        const QString Result = LineResultText(Line);
        return Result == QLatin1String("Passed") || Result == QLatin1String("Failed");
    });
}

void TSession::noticeClock(const QString &Warning)
{
    // beside the status, as the set-up's warnings: a long run's progress
    // would overwrite the status line
    if (!Warnings.contains(Warning)) {
        Warnings.append(Warning);
        notify([&](TSessionView &View) { View.WarningsShown(Warnings); });
    }
}

void TSession::noticeValidationLines()
{
    // The lines stay as they are made; the user needs to know why every
    // benchmark now has a failure line as well, and what ends it.  A long
    // run's progress would hide it in the status line, so there it goes
    // beside the warnings.
    const QString Notice = QStringLiteral(
        "The report holds validation lines: benchmarks cannot be ordered, and each adds a \"Failed 9999\" "
        "line; Clear empties the report");
    if (!Active) {
        showStatus(Notice);
        return;
    }
    if (!Warnings.contains(Notice)) {
        Warnings.append(Notice);
        notify([&](TSessionView &View) { View.WarningsShown(Warnings); });
    }
}

void TSession::Benchmark()
{
    if (!InBenchmarkSeries)
        warnAboutSetUp();
    const TEntryName Entry = currentEntry();
    TBenchmarkOutcome Outcome{Entry.Name, QString(Entry.Digit), {}, 0, QString()};
    Outcome.Placement = int32_t(currentAddress() % 64);
    {
        const TCommandCaption Caption(Views, TCommand::Benchmark);
        try {
            if (!Active)
                showStatus(QStringLiteral("Benchmark: %1 running").arg(Entry.Name));
            // painted before the kernel holds the thread for seconds
            notify([](TSessionView &View) { View.RepaintPoint(); });
            const TBenchmarkRun Run = MeasureBenchmark();
            const int32_t Figure = BenchmarkFigure(Run);
            Outcome.Ticks = Run.RepetitionTicks;
            Outcome.FloorTicks = Run.FloorTicks;
            Outcome.CyclesPerCall = Run.CyclesPerCall;
            Outcome.ClockBestHz = Run.ClockBestHz;
            Outcome.ClockLowestHz = Run.ClockLowestHz;
            // what the figure means, from the repetitions (or the floor) that made it
            const QString Meaning = Run.Mode == TKernelMode::Floor
                ? FloorMeaningText(Run, QLocale::system())
                : FigureMeaningText(StatisticsOfRun(Run.RepetitionTicks, Run.FloorTicks, Run.Frequency,
                                                    CallsPerRepetition),
                                    QLocale::system());
            // the clock the run had, where it moved: no guess from the load
            if (const QString Moved = ClockWarning(Run); !Moved.isEmpty())
                noticeClock(Moved);
            notify([&](TSessionView &View) { View.RuntimeShown(Figure, Meaning); });
            if (!Active)
                showStatus(Meaning);
            TheReport.Append(MakeLine(Entry.Name, Entry.Digit, QString::number(Figure)));
            SortReport();
            FindMaxSpread();
            FindMaxAlignSpread();
        } catch (const std::exception &Error) {
            // after a completed kernel run the times stand, whatever failed later
            if (Outcome.Ticks.empty())
                Outcome.Error = QString::fromUtf8(Error.what());
            TheReport.Append(MakeLine(Entry.Name, Entry.Digit, FailedRunResult));
            if (!Outcome.Ticks.empty() && reportHoldsValidationLines()) {
                noticeValidationLines();
            } else {
                const QString Reason = QString::fromUtf8(Error.what());
                notify([&](TSessionView &View) { View.BenchmarkFailed(Entry.Name, Reason); });
                if (!Active)
                    showStatus(QStringLiteral("Benchmark: %1 %2").arg(Entry.Name,
                        dynamic_cast<const TRunInterrupted *>(&Error) ? QStringLiteral("stopped") : QStringLiteral("failed")));
            }
        }
    }
    if (!RunSettings.JsonFile.isEmpty() || !RunSettings.BmfFile.isEmpty())
        BenchmarkOutcomes.append(Outcome);
}

void TSession::BenchmarkAll()
{
    CheckResultFileWritable(benchmarkResultFileName());
    const QString Command = QStringLiteral("Benchmark All");
    const int Total = entriesToRun();
    bool Completed = false;
    {
        const TCommandCaption Caption(Views, TCommand::BenchmarkAll);
        notify([](TSessionView &View) { View.RepaintPoint(); });
        // Only a refusal for lack of privilege lets the run go on at normal priority.
        const TPriorityChange Priority = RaiseThreadPriorityAboveNormal();
        if (Priority == TPriorityChange::Failed)
            throw TarveskError("SetThreadPriority to THREAD_PRIORITY_ABOVE_NORMAL failed");
        warnAboutSetUp(PriorityWarning(Priority));
        const TFlagScope Series(InBenchmarkSeries);
        TRunScope Run(*this, Command, Total);
        Completed = runForEveryEntry(&TSession::Benchmark);
    }
    if (!Completed) {
        showStatus(StoppedText(Command, RunCurrent, Total, true));
        return;
    }
    // the floor figures go to a file of their own, never beside runtime figures
    WriteResultFileBlock(benchmarkResultFileName(), QLatin1String(BenchmarkHeaderFormat));
}

void TSession::BenchTest()
{
    const QString Command = QStringLiteral("Bench Test");
    const int Total = 3 * (entriesToRun() + 1);
    bool Completed = true;
    {
        const TCommandCaption Caption(Views, TCommand::BenchTest);
        notify([](TSessionView &View) { View.RepaintPoint(); });
        warnAboutSetUp();
        const TFlagScope Series(InBenchmarkSeries);
        const QStringList Names = CatalogueEntryNames();
        TRunScope Run(*this, Command, Total);
        for (int Pass = 1; Pass <= 3 && Completed; ++Pass) {
            Completed = runForEveryEntry(&TSession::Benchmark) && nextCandidate(Names[Pass]);
            if (!Completed)
                break;
            SelectEntry(Pass);
            notify([&](TSessionView &View) { View.EntrySelected(Pass); });
            Benchmark();
            notify([](TSessionView &View) { View.RepaintPoint(); });
        }
    }
    showStatus(Completed ? FinishedText(Command, Total, RunClock.elapsed())
                         : StoppedText(Command, RunCurrent, Total, false));
}

void TSession::SpreadTest()
{
    warnAboutSetUp();
    const TFlagScope Series(InBenchmarkSeries);
    const QString Command = QStringLiteral("Spread Test");
    constexpr int Total = 20;
    const QString Name = SelectedName();
    bool Completed = true;
    {
        TRunScope Run(*this, Command, Total);
        for (int Repeat = 0; Repeat < Total && Completed; ++Repeat) {
            Completed = nextCandidate(Name);
            if (!Completed)
                break;
            Benchmark();
            notify([](TSessionView &View) { View.RepaintPoint(); });
        }
    }
    showStatus(Completed ? FinishedText(Command, Total, RunClock.elapsed())
                         : StoppedText(Command, RunCurrent, Total, false));
}

// ---------------------------------------------------------------------------
// Result files.

void TSession::WriteResultFileBlock(const QString &FileName, const QString &HeaderFormat)
{
    if (!HasResultFileLines)
        throw TarveskError("The result files are not available: start-up did not complete");
    const QString Date = ShortDateText();
    const QString Time = LongTimeText();
    const QString Program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString Os = FromStd(DescribeWindowsVersion());
    // the clock's decimal separator from the same locale as the report's numbers
    const QString Cpu = FromStd(DescribeProcessor(QLocale::system().decimalPoint().toStdString()));
    const QString InstructionSet = FromStd(DescribeInstructionSet());

    BlockLines.clear();
    BlockLines.append(ResultHeaderLine1(HeaderFormat, Date, Time, Program, FromStd(ProgramVersion()),
                                        FromStd(CompilerSettings())));
    BlockLines.append(ResultHeaderLine2(Os, Cpu, InstructionSet));
    BlockLines.append(TheReport.Lines());
    BlockLines.append(QString());
    AppendResultFileBlock(FileName, BlockLines);
    showStatus(QStringLiteral("Result file written: %1")
                   .arg(QDir::toNativeSeparators(QFileInfo(FileName).absoluteFilePath())));
}

void TSession::DeleteResultFiles()
{
    // the outcome of each deletion is ignored
    (void)::DeleteResultFiles({Names.Validation, Names.Benchmark, Names.BenchmarkFloor});
}

// ---------------------------------------------------------------------------
// Unattended runs.

int TSession::RunUnattended(const TRunOptions &Options)
{
    // the choices of the command line hold for this run only: a window left
    // open after an error keeps its interactive commands as they were
    const TRunSettings Before = RunSettings;
    const auto Restore = qScopeGuard([this, &Before] { RunSettings = Before; });
    if (Options.Switches.B && Options.Floor)
        RunSettings.FloorTiming = true;
    RunSettings.FilterEntries = Options.HasFilter;
    RunSettings.Filter = Options.Filter;
    RunSettings.Jobs = Options.Jobs;
    RunSettings.WorkerArguments = WorkerArgumentsOf(Options);
    RunSettings.Placements = Options.Placements;
    if (Options.Deep) {
        RunSettings.Deep = true;
        RunSettings.DeepCase = Options.DeepCase;
        if (Options.DeepSeconds >= 0)
            RunSettings.DeepSeconds = Options.DeepSeconds;
        RunSettings.DeepSeed = Options.HasSeed ? Options.Seed : NewDeepSeed();
        if (!Options.Switches.B) {
            std::fprintf(stderr, "TarveskBV: deep validation with seed %llu (--seed %llu replays it)\n",
                         static_cast<unsigned long long>(RunSettings.DeepSeed),
                         static_cast<unsigned long long>(RunSettings.DeepSeed));
            std::fflush(stderr);
        }
    }
    RunSettings.JsonFile = Options.Json;
    RunSettings.BmfFile = Options.Switches.B ? Options.Bmf : QString();
    RunSettings.MachineName = Options.Machine;
    RunSettings.EchoToStandardOutput = true;
    ValidationOutcomes.clear();
    BenchmarkOutcomes.clear();
    Lost.clear();

    TConsoleView Console(TheReport, RunSettings);
    Attach(&Console);
    const auto Quiet = qScopeGuard([this, &Console] { Detach(&Console); });
    if (Options.Switches.B)
        BenchmarkAll();
    else
        ValidateAll();
    if (Stopping) {
        // a stopped run is no finished run: say so, and let a script see it
        std::fprintf(stderr, "TarveskBV: %s\n", qPrintable(Status));
        std::fflush(stderr);
        return 1;
    }
    if (!Options.Json.isEmpty())
        writeRunJson(Options.Json, Options.Switches.B, RunSettings.FloorTiming);
    if (!RunSettings.BmfFile.isEmpty())
        WriteJsonFile(RunSettings.BmfFile, BenchmarkBmf(BenchmarkOutcomes, benchmarkScale()));
    if (!Options.Store.isEmpty()) {
        // the block is in its file already: a store that fails loses nothing
        const QString File = Options.Switches.B ? benchmarkResultFileName() : Names.Validation;
        if (const QString Why = StoreResultFiles(Options.Store, {File}); !Why.isEmpty()) {
            std::fprintf(stderr, "TarveskBV: the run is in %s but not in the results store: %s\n", qPrintable(File),
                         qPrintable(Why));
            std::fflush(stderr);
            return 1;
        }
    }
    if (!Lost.isEmpty()) {
        // a worker someone else ended gave no real outcome: say whose
        for (const QString &Name : Lost)
            std::fprintf(stderr, "TarveskBV: the worker of %s was killed or stopped from outside: its line is no real %s\n",
                         qPrintable(Name), Options.Switches.B ? "benchmark" : "validation");
        std::fflush(stderr);
        return 3;
    }
    return 0;
}

void TSession::writeRunJson(const QString &FileName, bool Benchmark, bool Floor)
{
    QJsonObject Context = RunJsonContext(RunSettings.MachineName);
    if (Benchmark) {
        Context.insert(QStringLiteral("tarvesk_figure"), Floor ? QStringLiteral("floor") : QStringLiteral("runtime"));
        WriteJsonFile(FileName, BenchmarkJson(Context, BenchmarkOutcomes, benchmarkScale()));
    } else {
        WriteJsonFile(FileName, ValidationJson(Context, ValidationOutcomes));
    }
}

TBenchmarkScale TSession::benchmarkScale() const
{
    return {PerformanceFrequency, CallsPerRepetition, ProcessorClockHz()};
}
