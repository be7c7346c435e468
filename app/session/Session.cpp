#include "Session.h"

#include "BenchmarkKernel.h"
#include "CandidateSelection.h"
#include "DeepReport.h"
#include "DeepValidation.h"
#include "EntryLayout.h"
#include "Error.h"
#include "FaultGuard.h"
#include "NoisySetUp.h"
#include "ProtectedCall.h"
#include "ReportLine.h"
#include "ReportLines.h"
#include "ResultFile.h"
#include "ResultFileBlock.h"
#include "RunStatistics.h"
#include "StateWatch.h"
#include "SystemInfoUnit.h"
#include "ThreadPriority.h"
#include "WorkerProcess.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// The SHA-256 of a candidate's code bytes as hex; empty when they are not
// known.
QString CodeSha256Of(const QByteArray &Code)
{
    return Code.isEmpty() ? QString()
                          : QString::fromLatin1(QCryptographicHash::hash(Code, QCryptographicHash::Sha256).toHex());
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

// What the record keeps of a kernel run: all but the floor's pass counts,
// which only the floor itself was made of.
TBenchmarkRun RecordedRun(TBenchmarkRun Run)
{
    Run.PassCounts = {};
    Run.ChainCounts = {};
    return Run;
}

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

TSession::TSession() = default;

TSession::~TSession() = default;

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

void TSession::StartUp()
{
    PrepareBenchmark();
    Names = MakeResultFileNames(MakeProcessorTag());
    PrepareResultFiles();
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
    Parallel.Arguments = WorkerArgumentsOf(RunSettings);
    Parallel.AddressSpaceMiB = RunSettings.WorkerMemory;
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
    if (Validated.Outcome.Passed())
        return;
    if (Validated.DeepReport.isEmpty()) {
        showValidationFailure(Validated.Outcome);
        return;
    }
    // the 25 checks passed: the deep validation's own record
    SetValidationText(Validated.Outcome.Error);
    notify([&](TSessionView &View) { View.DeepFailureShown(Validated.DeepReport); });
}

void TSession::showValidationFailure(const TCandidateOutcome &Outcome)
{
    // the candidate's own reason, never the text an earlier one left
    SetValidationText(CheckFailureSummary(Outcome.Validation.Failure));
    notify([&](TSessionView &View) { View.ValidationFailed(Outcome.Name, Outcome.Validation.Failure); });
}

TEntryValidation TSession::Validate()
{
    const TCommandCaption Caption(Views, TCommand::Validate);
    SetValidationState(TValidationState::Running);
    notify([](TSessionView &View) { View.RepaintPoint(); });

    const TEntryName Entry = currentEntry();
    if (RunsInWorker(Selected))
        return validateInWorker(Entry);
    TCandidateOutcome &Outcome = LastValidated.Outcome;
    Outcome = {Entry.Name, QString(Entry.Digit), int32_t(currentAddress() % 64)};
    TValidationResult &Validation = Outcome.Validation;
    // this session hosts the checks of this suite, and only of it
    const TValidationHostScope Hosting(this);
    ValidationCheckNumber = 0;
    LastValidated.DeepReport.clear();
    try {
        bool Passed = false;
        std::optional<QString> Changed;
        TProcessStateWatch Watch;
        RunGuarded([&] {
            Passed = RunValidationSuite();
            if (Passed)
                Changed = Watch.Changes();
        });
        if (Changed)
            throw TarveskError(Changed->toStdString());
        // the deep validation after the 25 checks, never instead of them
        if (Passed && RunSettings.Deep)
            Passed = deepValidate(Entry, LastValidated);
        SetValidationState(Passed ? TValidationState::Passed : TValidationState::Failed);
        Validation.Passed = Passed;
        if (!Passed && Outcome.Error.isEmpty()) {
            Validation.FailedCheck = ValidationCheckNumber;
            Outcome.Error = QStringLiteral("ValidateFunction: %1").arg(Validation.FailedCheck);
        }
    } catch (const TTimeLimitExpired &) {
        // a check that did not finish is a failed check, not a fault
        SetValidationState(TValidationState::Failed);
        ReportUnfinishedCheck();
        Validation.FailedCheck = ValidationCheckNumber;
        Outcome.Error = ValidationText;
    } catch (const TRunInterrupted &) {
        // the user's Stop: the candidate did not get through the suite
        SetValidationState(TValidationState::Failed);
        SetValidationText(QStringLiteral("Check %1 stopped").arg(int(ValidationCheckNumber)));
        Validation.FailedCheck = ValidationCheckNumber;
        Outcome.Error = ValidationText;
        RecordFaultedCheck(QStringLiteral("stopped"));
    } catch (const std::exception &Error) {
        Validation.FailedCheck = ValidationCheckNumber;
        Outcome.Error = QString::fromUtf8(Error.what());
        RecordFaultedCheck(Outcome.Error);
    }
    if (!Validation.Passed && LastValidated.DeepReport.isEmpty())
        Validation.Failure = LastCheckFailure;
    LastValidated.Line = ReportLineOf(Outcome, TRunKind::Validation);
    TheReport.Append(LastValidated.Line);
    showFailure(LastValidated);
    Record.Outcomes.append(Outcome);
    return LastValidated;
}

TEntryValidation TSession::SearchRandomShare()
{
    const TEntryName Entry = currentEntry();
    LastValidated = {};
    TCandidateOutcome &Outcome = LastValidated.Outcome;
    Outcome = {Entry.Name, QString(Entry.Digit), int32_t(currentAddress() % 64)};
    Outcome.Validation.Passed = deepValidate(Entry, LastValidated);
    LastValidated.Line = ReportLineOf(Outcome, TRunKind::Validation);
    return LastValidated;
}

TEntryValidation TSession::validateInWorker(const TEntryName &Entry)
{
    // The routine's code runs only in a worker, which goes on from this
    // process's place in the random sequence, as a parallel run does.
    const TWorkerWait Wait(*this);
    const QList<TParallelEntry> Entries = {
        {Selected, Entry.Name, QString(Entry.Digit), int32_t(currentAddress() % 64)}};
    RunParallelValidation(workerSettings(1), Entries, RandomCodeState(), [this](const TEntryValidation &Result) {
        LastValidated = Result;
        takeWorkerValidation(Result);
    });
    const QJsonObject &Deep = LastValidated.Outcome.Validation.Deep;
    if (LastValidated.Outcome.Passed() && Deep.value(QStringLiteral("passed")).toBool())
        showStatus(DeepPassedText(Entry.Name, Deep));
    return LastValidated;
}

// A worker's validation of an entry, taken in as this process's own would
// be; the random sequence goes on from where it would stand had this
// process run the entry itself.
void TSession::takeWorkerValidation(const TEntryValidation &Result)
{
    SetRandomCodeState(Result.EndState);
    SetValidationState(Result.Outcome.Passed() ? TValidationState::Passed : TValidationState::Failed);
    if (Result.LostFromOutside)
        Lost.append(Result.Outcome.Name);
    TheReport.Append(Result.Line);
    showFailure(Result);
    Record.Outcomes.append(Result.Outcome);
    // every worker loads every object: code from outside ran in it
    Record.Outcomes.back().SelfReported = CatalogueEntryCount() > CatalogueSize;
    noticeDeepAddresses(Result.Outcome.Name, Result.Outcome.Validation.Deep);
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
    Deep.Share = RunSettings.DeepShare;
    TDeepResult Result;
    if (!RunSettings.DeepCase.isEmpty())
        Result = RunDeepCase(CurrentCandidate, *ParseDeepCase(RunSettings.DeepCase.toStdString()), Deep.Working);
    else if (Deep.Share.Piece > 0)
        Result = RunDeepRandomShare(CurrentCandidate, Deep);
    else
        Result = RunDeepValidation(CurrentCandidate, Deep);
    Validated.Outcome.Validation.Deep = DeepResultJson(Replay, Result);
    noticeDeepAddresses(Entry.Name, Validated.Outcome.Validation.Deep);
    if (Result.Passed) {
        showStatus(DeepPassedText(Entry.Name, Validated.Outcome.Validation.Deep));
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
    beginRecord(TRunKind::Validation);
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

namespace {

// Which candidates a parallel Validate All starts first: the slowest.  The
// IA-32 implementations take about 1.4 times as long as the portable ones
// through the 25 checks; of a routine brought in nothing is known, and it
// pays a worker's start wherever it runs, so it goes first.
int ValidationStartRank(TEntryKind Kind)
{
    switch (Kind) {
    case TEntryKind::Added:
        return 0;
    case TEntryKind::Ia32:
        return 1;
    case TEntryKind::Portable:
        break;
    }
    return 2;
}

} // namespace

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
        Entries.append({Index, Entry.Name, QString(Entry.Digit), int32_t(currentAddress() % 64),
                        ValidationStartRank(EntryKind(Index))});
    }
    TParallelValidationSettings Parallel = workerSettings(RunSettings.Jobs);
    Parallel.Cancelled = {};
    if (RunSettings.Deep && RunSettings.DeepCase.isEmpty())
        Parallel.RandomShares = RandomSharesFor(RunSettings.Jobs, RunSettings.DeepSeconds);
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
        TBenchmarkRun Run = BenchmarkInWorker(WorkerArgumentsOf(RunSettings), Selected, RunSettings.WorkerMemory,
                                              &FromOutside, [this] { return stopReason(); });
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
            if (const std::optional<QString> Changed = Watch.Changes())
                throw TarveskError(Changed->toStdString());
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

void TSession::addWarning(const QString &Warning)
{
    // beside the status, as the set-up's warnings: a long run's progress
    // would overwrite the status line
    if (!Warnings.contains(Warning)) {
        Warnings.append(Warning);
        notify([&](TSessionView &View) { View.WarningsShown(Warnings); });
    }
}

void TSession::noticeDeepAddresses(const QString &Name, const QJsonObject &Deep)
{
    // a validation that left addresses out says so where a long run's
    // status line would not keep it
    for (const QString &Warning : DeepRefusedWarnings(Name, Deep))
        addWarning(Warning);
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
    addWarning(Notice);
}

void TSession::Benchmark()
{
    if (!InBenchmarkSeries)
        warnAboutSetUp();
    const TEntryName Entry = currentEntry();
    TCandidateOutcome Outcome{Entry.Name, QString(Entry.Digit), int32_t(currentAddress() % 64)};
    Outcome.SelfReported = RunsInWorker(Selected);
    if (Selected >= 0 && Selected < CatalogueEntryCount()) {
        if (const std::optional<TRoutineLayout> Layout = EntryLayout(Selected))
            Outcome.Layout = Layout->Facts;
    }
    {
        const TCommandCaption Caption(Views, TCommand::Benchmark);
        try {
            if (!Active)
                showStatus(QStringLiteral("Benchmark: %1 running").arg(Entry.Name));
            // painted before the kernel holds the thread for seconds
            notify([](TSessionView &View) { View.RepaintPoint(); });
            const TBenchmarkRun Run = MeasureBenchmark();
            const int32_t Figure = BenchmarkFigure(Run);
            Outcome.Benchmark = RecordedRun(Run);
            // what the figure means, from the repetitions (or the floor) that made it
            const QString Meaning = Run.Mode == TKernelMode::Floor
                ? FloorMeaningText(Run, QLocale::system())
                : FigureMeaningText(StatisticsOfRun(Run.RepetitionTicks, Run.FloorTicks, Run.Frequency,
                                                    CallsPerRepetition),
                                    QLocale::system());
            // the clock the run had, where it moved: no guess from the load
            if (const QString Moved = ClockWarning(Run); !Moved.isEmpty())
                addWarning(Moved);
            notify([&](TSessionView &View) { View.RuntimeShown(Figure, Meaning); });
            if (!Active)
                showStatus(Meaning);
            TheReport.Append(ReportLineOf(Outcome, TRunKind::Benchmark));
            SortReport();
            FindMaxSpread();
            FindMaxAlignSpread();
        } catch (const std::exception &Error) {
            // after a completed kernel run the times stand, whatever failed later
            if (!Outcome.Benchmark)
                Outcome.Error = QString::fromUtf8(Error.what());
            TheReport.Append(MakeLine(Entry.Name, Entry.Digit, FailedRunResult));
            if (Outcome.Benchmark && reportHoldsValidationLines()) {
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
    Record.Outcomes.append(Outcome);
}

void TSession::BenchmarkAll()
{
    CheckResultFileWritable(benchmarkResultFileName());
    beginRecord(TRunKind::Benchmark);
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

void TSession::beginRecord(TRunKind Kind)
{
    Record = TRunRecord();
    Record.Kind = Kind;
    Record.Floor = Kind == TRunKind::Benchmark && RunSettings.FloorTiming;
}

void TSession::WriteResultFileBlock(const QString &FileName, const QString &HeaderFormat)
{
    if (!HasResultFileLines)
        throw TarveskError("The result files are not available: start-up did not complete");
    Record.Context = MakeRunContext(RunSettings.MachineName);
    // each candidate's code as it ran: a figure that moved with the same
    // code is the machine's doing
    const QStringList Entries = CatalogueEntryNames();
    for (TCandidateOutcome &Outcome : Record.Outcomes)
        if (const qsizetype Index = Entries.indexOf(Outcome.Name); Index >= 0)
            Outcome.CodeSha256 = CodeSha256Of(EntryCode(int(Index)));
    Record.Scale = benchmarkScale();
    Record.ReportLines = TheReport.Lines();
    BlockLines = ResultFileBlockLines(Record.Context, HeaderFormat, Record.ReportLines);
    Record.Position = AppendResultFileBlock(FileName, BlockLines);
    Record.ResultFileName = FileName;
    showStatus(QStringLiteral("Result file written: %1")
                   .arg(QDir::toNativeSeparators(QFileInfo(FileName).absoluteFilePath())));
}

void TSession::DeleteResultFiles()
{
    // the outcome of each deletion is ignored
    (void)::DeleteResultFiles({Names.Validation, Names.Benchmark, Names.BenchmarkFloor});
}

TBenchmarkScale TSession::benchmarkScale() const
{
    return {PerformanceFrequency, CallsPerRepetition, ProcessorClockHz()};
}
