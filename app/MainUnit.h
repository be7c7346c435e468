#pragma once
// The tool's one window.  Its event handlers are the commands; they call the
// logic of the other modules (validation checks, benchmark kernel, report
// operations, result files) and apply the results to the controls.
#include "ParallelValidation.h"
#include "RunJson.h"
#include "ValidationChecks.h"

#include <QColor>
#include <QEvent>
#include <QStringList>
#include <QWidget>

#include <QElapsedTimer>

#include <functional>
#include <memory>

class QButtonGroup;
class TChartForm;
class QCheckBox;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QToolButton;
class TTerminalProgress;

// The window's private message that starts an unattended run ($0401).
constexpr QEvent::Type WM_AUTORUN = QEvent::Type(0x0401);

class TMainForm : public QWidget, public TValidationHost {
    Q_OBJECT

public:
    explicit TMainForm(const QStringList &Parameters = {}, QWidget *Parent = nullptr);
    ~TMainForm() override;

    // The application's default error report: a message box with the
    // message, after which the program goes on.  Replaceable, so that an
    // unattended run without a display can print the message and exit, and
    // tests can read it.
    static std::function<void(const QString &Message)> ErrorReport;
    // The "Validation Failure" box of the error trap; replaceable like ErrorReport.
    static std::function<void(int32_t CheckNumber)> ValidationFailureReport;
    // Runs a command the way an event runs it: an error that leaves it goes
    // to the default error report.
    static void RunHandler(const std::function<void()> &Handler);

    // Components, in order of creation.
    QFrame *Panel1;
    QToolButton *SaveReportSpeedButton;
    QToolButton *PrintReportSpeedButton;
    QToolButton *ChartSpeedButton;
    QGroupBox *FunctionSelectionRadioGroup;
    QButtonGroup *FunctionSelectionButtons;
    QList<QRadioButton *> FunctionSelectionItems;
    QLineEdit *ValidationEdit;
    QPushButton *ValidateButton;
    QLineEdit *RuntimeEdit;
    QPushButton *BenchmarkButton;
    QCheckBox *ErrorTrapOnCheckBox;
    // Checked: every benchmark figure is the floor figure, and Benchmark
    // All writes to BenchmarkFloorFileName.
    QCheckBox *FloorTimingCheckBox;
    QLineEdit *TarveskEdit;
    QTextEdit *ReportRichEdit;
    QPushButton *ClearButton;
    QPushButton *ValidateAllButton;
    QPushButton *BenchmarkAllButton;
    QPushButton *BitBtn1;
    QLineEdit *SpreadBench1Edit;
    QLineEdit *SpreadBench2Edit;
    QLineEdit *MaxSpreadBenchPercentageEdit;
    QLineEdit *FunctionNameEdit;
    QPushButton *SpreadTestButton;
    QPushButton *BenchTestButton;
    QLineEdit *AlignSpreadBench1Edit;
    QLineEdit *AlignSpreadBench2Edit;
    QLineEdit *AlignMaxSpreadBenchPercentageEdit;
    QLineEdit *AlignFunctionName1Edit;
    QLineEdit *AlignFunctionName2Edit;
    QPushButton *CleanResultsButton;
    QFileDialog *SaveDialog;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9,
        *Label10, *Label11, *Label12, *Label13, *Label14;
    // The tool bar's free part: how far a long run is, and the notices of
    // the commands, where the user sees them without a box to click away.
    QProgressBar *ProgressBar;
    QLabel *StatusLabel;
    QPushButton *StopButton;

    // Shows a short notice in the status area at once, even while a command
    // keeps the window's thread busy.  The full text stays in StatusText and
    // the label's tool tip when the label has to shorten it.
    void ShowStatus(const QString &Text);
    QString StatusText() const { return Status; }
    // True from the moment a command starts until it has ended and the input
    // that arrived meanwhile has been dropped.
    bool CommandRunning() const { return CommandDepth > 0; }

    // The report's lines, index 0 at the top.
    QStringList ReportLines() const;
    void SetReportLines(const QStringList &Lines);
    void AppendReportLine(const QString &Line);

    // The catalogue's item index (-1: nothing selected).  Setting it runs
    // the selection handler when the index changes, as a click does.
    int ItemIndex() const;
    void SetItemIndex(int Index);

    // The background colour of an edit (its Color).
    static QColor EditColor(const QLineEdit *Edit);
    static void SetEditColor(QLineEdit *Edit, const QColor &Color);

    QString ValidationFileName;
    QString BenchmarkFileName;
    QString ResultsFileName;
    QString BenchmarkFloorFileName;
    QStringList *ResultFileLines = nullptr;
    // Created at its first opening.
    TChartForm *ChartForm = nullptr;

    // The commands.
    void FormCreate();
    void FormDestroy();
    void ClearEdits();
    void FunctionSelectionRadioGroupClick();
    void ValidateButtonClick();
    void ValidateAllButtonClick();
    void BenchmarkButtonClick();
    void BenchmarkAllButtonClick();
    void BenchTestButtonClick();
    void SpreadTestButtonClick();
    void MaxSpreadBenchPercentageEditClick();
    void ClearButtonClick();
    void CleanResultsButtonClick();
    void SaveReportSpeedButtonClick();
    void PrintReportSpeedButtonClick();
    // Opens the chart window, or brings it to the front.
    void ChartSpeedButtonClick();
    void WMAutoRun();
    // Ends a long run after the current candidate (the Stop button, Escape).
    void StopButtonClick();

    int32_t RunBenchmark();
    // Appends a result file block (the two header lines, the report, an
    // empty line) to the named file.
    void WriteResultFileBlock(const QString &FileName, const QString &HeaderFormat);
    void SortReport();
    void CleanReport();
    void FindMaxSpread();
    void FindMaxAlignSpread();

    // Prints the report on the given printer as the print command does on
    // the default one.
    void PrintReport(QPrinter &Printer);
    // Writes the report to a file as the save command does.
    void SaveReport(const QString &FileName);
    // Hook for the save command's dialog: given the dialog, shows it and
    // returns whether the user confirmed.  Tests replace it.
    std::function<bool(QFileDialog &Dialog)> ExecSaveDialog;

    // TValidationHost
    void SetValidationText(const QString &Text) override;
    void SetValidationColor(const QColor &Color) override;
    bool ErrorTrapOn() const override;
    void ShowValidationFailure(int32_t CheckNumber) override;

protected:
    bool event(QEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void createToolBar();
    void createCatalogue();
    void createCommandColumn();
    void createReport();
    void createSpreadColumn();
    void createLabels();
    void setFocusOrder();
    // The builders give each component its design name, which it answers
    // to (findChild, style sheets).
    struct TEditPlace {
        int Left, Top, Width;   // every edit of the design is 21 pixels high
    };
    enum class TEditLook { Plain, Info };
    enum class TTabStop { No, Yes };
    QLineEdit *createEdit(const char *Name, TEditPlace Place, TEditLook Look, TTabStop TabStop);
    QPushButton *createButton(const char *Name, const QString &Caption, const QRect &Place,
                              void (TMainForm::*Handler)());
    QLabel *createLabel(const char *Name, const QString &Caption, const QPoint &Place);
    void repaintNow();
    // Name TAB digit TAB: how every report line of the current entry begins.
    QString currentLineStart() const;
    // Whether a full run sweeps entry Index: all do, or those the filter keeps.
    bool entryRuns(int Index) const;
    int entriesToRun() const;
    // Selects every catalogue entry in turn, runs Command and repaints;
    // false when the user stopped the run.
    bool runForEveryEntry(void (TMainForm::*Command)());

    // A command's time on the window's thread: input for the window that
    // arrives meanwhile is dropped, never replayed afterwards.
    class TCommandScope;
    class TRunScope;
    int CommandDepth = 0;
    bool dropsInput(QObject *Receiver, QEvent *Event);

    // A long run: progress between candidates, and the Stop request.
    void beginRun(const QString &Command, int Total);
    // Before each candidate: shows the progress, repaints, lets the window
    // answer the system and takes in a Stop; false when the run is to end.
    bool nextCandidate(const QString &Name);
    void endRun();
    bool RunActive = false;
    bool StopWanted = false;
    QString RunCommand;
    int RunTotal = 0, RunCurrent = 0;
    QElapsedTimer RunClock;
    // The terminal line of an unattended run, when standard error is one.
    std::unique_ptr<TTerminalProgress> TerminalProgress;
    QString Status;
    // The figure a benchmark shows and reports: the runtime figure of the
    // run just made, or its floor figure under floor timing.
    int32_t benchmarkFigure(int32_t Runtime) const;
    // Looks for a noisy set-up before a benchmark command and shows what it
    // finds, with the warning of a refused priority raise when there is one;
    // an unattended run also prints each warning on standard error.
    void warnAboutSetUp(const QString &PriorityWarning = QString());
    // A notice the user sees without a box to click away.
    void showNotice(const QString &Notice);
    // Where Benchmark All writes: the floor figures have a file of their own.
    QString benchmarkResultFileName() const;
    void showStatusLines();
    // Validate All's loop over the same entries, in ValidationJobs workers.
    void validateInWorkers();
    // The worker's side: validates one entry and reports it on stdout.
    void runValidationWorker(const TValidationWorkerRequest &Request);
    void writeRunJson(const QString &FileName, bool Benchmark, bool Floor);

    QString DesignCaption;
    QStringList Parameters;
    // The unattended run's --filter: the full runs sweep only the entries
    // whose names match.
    bool FilterEntries = false;
    QString EntryFilter;
    // Set by an unattended run: warnings go to standard error as well.
    bool WarnOnStandardError = false;
    // Inside Bench Test, Spread Test or Benchmark All: their benchmarks
    // do not look at the set-up again, since this program's own load would
    // count against it.
    bool InBenchmarkSeries = false;
    // The notices shown, and the title they were added to.
    QStringList Notices;
    QString TitleWithoutNotices;
    // The unattended run's other options: every report line also goes to
    // standard output as it is added; Validate All in this many worker
    // processes; the outcomes of every candidate gathered for --json.
    bool EchoReportLines = false;
    int ValidationJobs = 1;
    QStringList WorkerArguments;
    bool CollectOutcomes = false;
    QList<TValidationOutcome> ValidationOutcomes;
    QList<TBenchmarkOutcome> BenchmarkOutcomes;
    // What the last Validate gave.
    TEntryValidation LastValidation;
};

extern TMainForm *MainForm;
