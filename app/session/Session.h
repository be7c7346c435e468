#pragma once
// The session: the tool's commands and the run loop over the catalogue,
// without a widget.  The window, the unattended run and the validation
// worker all drive one; what a command shows goes to the attached views
// (SessionView.h), the report's lines live in its TReport, and the run's
// choices in its TRunSettings.
//
// It is the validation checks' host: their texts, states and failure boxes
// come here and go on to the views.
#include "CommandLine.h"
#include "ParallelValidation.h"
#include "Report.h"
#include "ResultFormat.h"
#include "RunRecord.h"
#include "RunSettings.h"
#include "SessionView.h"
#include "ValidationChecks.h"
#include "WorkerJobs.h"

#include <QChar>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The unattended runs of the command line.
enum class TUnattendedRun { BenchmarkAll, ValidateAll };

class TSession : public TValidationHost {
public:
    TSession();
    ~TSession() override;
    TSession(const TSession &) = delete;
    TSession &operator=(const TSession &) = delete;

    void Attach(TSessionView *View);
    void Detach(TSessionView *View);

    TReport &Report() { return TheReport; }
    const TReport &Report() const { return TheReport; }
    TRunSettings &Settings() { return RunSettings; }
    const TRunSettings &Settings() const { return RunSettings; }

    // Start-up, in the order the window's creation runs it.  PrepareBenchmark
    // builds the benchmark text, reads the counter's frequency and sizes the
    // tick array ("QueryPerformanceFrequency failed"); then the result file
    // names built from the processor tag go into FileNames; PrepareResultFiles
    // creates the block's line list.  A command that needs what start-up did
    // not get to fails with its own error.
    void PrepareBenchmark();
    TResultFileNames &FileNames() { return Names; }
    const TResultFileNames &FileNames() const { return Names; }
    void PrepareResultFiles();
    void ReleaseResultFiles();
    // All of start-up in its order, the file names of this processor's tag.
    void StartUp();
    // The lines of the last result file block; null before PrepareResultFiles.
    QStringList *ResultFileLines() { return HasResultFileLines ? &BlockLines : nullptr; }

    // The catalogue entry the commands work on: SelectEntry makes its copy
    // the current candidate ("Invalid Function Number" for an index outside
    // the catalogue, -1 included).  The commands read CurrentCandidate when
    // they start, and the name of the selected entry.
    void SelectEntry(int Index);
    int SelectedEntry() const { return Selected; }
    QString SelectedName() const;

    // The commands.
    TEntryValidation Validate();
    // A part of the current entry's random comparison alone (DeepShare in
    // the settings), as a parallel run's worker does it beside the one that
    // runs the checks: the line says whether that part passed.
    TEntryValidation SearchRandomShare();
    void ValidateAll();
    void Benchmark();
    void BenchmarkAll();
    void BenchTest();
    void SpreadTest();
    void Clear();
    void CleanResults();
    // Ends a long run after the current candidate; false when no run is
    // active or a stop is already asked for.
    bool Stop();

    // The pieces the commands are made of, each also a command of its own.
    // One kernel run of the current entry (the floor kernel under floor
    // timing), in this process or, for an entry of a loaded object, in a
    // worker; raises what ended it.  RunBenchmark answers its figure.
    TBenchmarkRun MeasureBenchmark();
    int32_t RunBenchmark();
    void SortReport();
    void CleanReport();
    void FindMaxSpread();
    void FindMaxAlignSpread();
    // Appends a result file block (the two header lines, the report, an
    // empty line) to the named file; the block's context, its lines and
    // where it went go into the run record.
    void WriteResultFileBlock(const QString &FileName, const QString &HeaderFormat);
    // Switch C: deletes the validation, benchmark and floor result files;
    // a file that cannot be deleted stays.
    void DeleteResultFiles();

    // Benchmark All or Validate All as the settings say (SettingsOf), each
    // report line echoed to standard output, progress and warnings on
    // standard error; then the JSON, BMF and store.  Returns the exit code:
    // 0, 1 when the run was stopped or the store failed, 3 when a worker was
    // lost from outside.  An error that leaves the run goes to the caller.
    // (Unattended.cpp)
    int RunUnattended(TUnattendedRun Run);

    bool RunActive() const { return Active; }
    // The candidates whose workers were killed or stopped from outside
    // since the last unattended run began.
    const QStringList &LostFromOutside() const { return Lost; }
    bool StopWanted() const { return Stopping; }
    // The last notice shown in the status area.
    QString StatusText() const { return Status; }
    // What the last Validate gave.
    const TEntryValidation &LastValidation() const { return LastValidated; }
    // The record of the last Validate All or Benchmark All, and of every
    // candidate run since it began.
    const TRunRecord &RunRecord() const { return Record; }

    // TValidationHost
    void SetValidationText(const QString &Text) override;
    void SetValidationState(TValidationState State) override;
    bool ErrorTrapOn() const override { return RunSettings.ErrorTrap; }
    void ShowValidationFailure(int32_t CheckNumber, const TCheckFailure &Failure) override;

private:
    template <typename TNotify>
    void notify(TNotify Notify);
    void showStatus(const QString &Text);
    // One spread analysis over the report, shown in the views as it goes.
    template <typename TSpread, typename TAnalysis, typename TShow>
    void showSpread(TAnalysis Analysis, TShow Show);

    // The current entry's name and the current candidate's alignment digit.
    struct TEntryName {
        QString Name;
        QChar Digit;
    };
    TEntryName currentEntry() const;
    // The current copy's entry address (in its worker for a loaded routine).
    uint32_t currentAddress() const;
    // Whether a full run sweeps entry Index: all do, or those the filter keeps.
    bool entryRuns(int Index) const;
    int entriesToRun() const;
    // Selects every entry that runs in turn, runs Command on it and repaints;
    // false when the user stopped the run.
    bool runForEveryEntry(void (TSession::*Command)());
    void validateEntry() { Validate(); }
    // After a failed validation's line: its reason in the validation text,
    // and the whole record to the views.
    void showValidationFailure(const TCandidateOutcome &Outcome);
    // After a candidate's report line: why it failed, the check's record or
    // the deep validation's.
    void showFailure(const TEntryValidation &Validated);
    void validateInWorkers();
    TEntryValidation validateInWorker(const TEntryName &Entry);
    void takeWorkerValidation(const TEntryValidation &Result);
    // The deep validation of the current candidate after its 25 checks
    // passed: true when it passed too; the record goes into Validated.
    bool deepValidate(const TEntryName &Entry, TEntryValidation &Validated);
    TParallelValidationSettings workerSettings(int Jobs);
    // What a Stop asks of a command that waits for a worker: the reason to
    // end it with, empty while it may go on.
    QString stopReason() const;

    class TRunScope;
    class TWorkerWait;
    void beginRun(const QString &Command, int Total);
    // Before each candidate: shows the progress, lets the views answer the
    // system and takes in a Stop; false when the run is to end.
    bool nextCandidate(const QString &Name);
    // The run moves on to candidate Name: the status and the views' progress.
    void showProgress(const QString &Name);
    void endRun();

    QString benchmarkResultFileName() const;
    // Looks for a noisy set-up before a benchmark command and shows what it
    // finds, with the warning of a refused priority raise when there is one.
    void warnAboutSetUp(const QString &PriorityWarning = QString());
    // A benchmark's ordering failed on the report's validation lines.
    bool reportHoldsValidationLines() const;
    void noticeValidationLines();
    // Warning beside the status, once (the clock moved within a benchmark,
    // the report holds validation lines).
    void addWarning(const QString &Warning);
    // Candidate Name's deep validation record Deep left addresses out: a
    // warning for each.
    void noticeDeepAddresses(const QString &Name, const QJsonObject &Deep);
    TBenchmarkScale benchmarkScale() const;

    std::vector<TSessionView *> Views;
    TReport TheReport;
    TRunSettings RunSettings;
    TResultFileNames Names;
    QStringList BlockLines;
    bool HasResultFileLines = false;
    int Selected = 0;
    QString ValidationText;
    TEntryValidation LastValidated;

    bool Active = false;
    bool Stopping = false;
    // A single command waits for a worker, which Stop may end at once.
    bool WaitingForWorker = false;
    QStringList Lost;
    QString RunCommand;
    int RunTotal = 0, RunCurrent = 0;
    QElapsedTimer RunClock;
    QString Status;
    // The warnings the views show beside the status.
    QStringList Warnings;
    // Inside Bench Test, Spread Test or Benchmark All: their benchmarks do
    // not look at the set-up again, since this program's own load would
    // count against it.
    bool InBenchmarkSeries = false;

    // The run: every candidate's outcome since the last Validate All or
    // Benchmark All began, and its block's context once it is written.
    TRunRecord Record;
    void beginRecord(TRunKind Kind);
};
