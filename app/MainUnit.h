#pragma once
// The tool's one window.  Its event handlers forward the commands to the
// session (session/Session.h), which runs them; the window shows what the
// session tells it as one of its views, displays the session's report, and
// keeps what is its own: the components, dropping input while a command
// runs, the title, the boxes.
#include "CommandLine.h"
#include "Session.h"
#include "Unattended.h"
#include "XInput.h"

#include <QColor>
#include <QEvent>
#include <QStringList>
#include <QTextOption>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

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

// The window's private message that starts an unattended run ($0401).
constexpr QEvent::Type WM_AUTORUN = QEvent::Type(0x0401);

class TMainForm : public QWidget, private TSessionView {
    Q_OBJECT

    // First of the members: the fields below refer into it.  The session
    // is the program's (main's); the form is one view of it.
    TSession &TheSession;

public:
    // CommandLine: the parsed command line; what it starts (RunStartCommands)
    // runs when it held any parameter at all.  The check boxes show the
    // session's settings as they stand.
    explicit TMainForm(TSession &Session, const TRunOptions &CommandLine = {}, QWidget *Parent = nullptr);
    ~TMainForm() override;

    // The application's default error report: a message box with the
    // message, after which the program goes on.  Replaceable, so that an
    // unattended run without a display can print the message and exit, and
    // tests can read it.
    static std::function<void(const QString &Message)> ErrorReport;
    // The "Validation Failure" box of the error trap: "ValidateFunction: N",
    // and under it the record of the mismatch; replaceable like ErrorReport.
    static std::function<void(int32_t CheckNumber, const TCheckFailure &Failure)> ValidationFailureReport;
    // The same box for a failed deep validation, with what it found.
    static std::function<void(const QString &Report)> DeepFailureReport;
    // Runs a command the way an event runs it: an error that leaves it goes
    // to the default error report.
    static void RunHandler(const std::function<void()> &Handler);

    // Shows a short notice in the status area at once, even while a command
    // keeps the window's thread busy.  The full text stays in StatusText and
    // the label's tool tip when the label has to shorten it.
    void ShowStatus(const QString &Text);
    QString StatusText() const { return Status; }
    // True from the moment a command starts until it has ended and the input
    // that arrived meanwhile has been dropped.
    bool CommandRunning() const { return CommandDepth > 0; }

    // The catalogue's item index (-1: nothing selected).  Setting it runs
    // the selection handler when the index changes, as a click does.
    int ItemIndex() const;
    void SetItemIndex(int Index);

    // The background colour of an edit (its Color).
    static QColor EditColor(const QLineEdit *Edit);
    static void SetEditColor(QLineEdit *Edit, const QColor &Color);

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

    // Prints the report on the given printer as the print command does on
    // the default one.
    void PrintReport(QPrinter &Printer);
    // Writes the report to a file as the save command does.
    void SaveReport(const QString &FileName);
    // Hook for the save command's dialog: given the dialog, shows it and
    // returns whether the user confirmed.  Tests replace it.
    std::function<bool(QFileDialog &Dialog)> ExecSaveDialog;

protected:
    bool event(QEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // Components, in order of creation: private to the form, which alone
    // shows in them what the session tells it.  Tests reach them by their
    // design names, as a user does.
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
    // Checked: Validate and Validate All add the deep validation after the
    // 25 checks.
    QCheckBox *DeepValidationCheckBox;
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

    // The result file names are the session's, which the commands use.
    QString &ValidationFileName;
    QString &BenchmarkFileName;
    QString &ResultsFileName;
    QString &BenchmarkFloorFileName;
    QStringList *ResultFileLines = nullptr;
    // Created at its first opening.
    TChartForm *ChartForm = nullptr;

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
    // The session's report in ReportRichEdit.
    void showReportLine(const QString &Line);
    void showReport();
    // The two tab stops of the report's columns, on every paragraph or on
    // the one just added (all of them when the stops had to move).
    enum class TReportBlocks { All, Last };
    QList<QTextOption::Tab> reportTabs() const;
    void showReportTabs(TReportBlocks Blocks);
    QList<QTextOption::Tab> ShownTabs;

    // A command's time on the window's thread: input for the window that
    // arrives meanwhile is dropped, never replayed afterwards.
    class TCommandScope;
    int CommandDepth = 0;
    bool isInputForThisWindow(QObject *Receiver, QEvent *Event) const;
    bool dropsInput(QObject *Receiver, QEvent *Event);
    // The X server's time when the last command ended, until input made
    // after it arrives; never set without an X server.
    std::unique_ptr<TXServerClock> ServerClock;
    std::optional<uint32_t> StaleInputBefore;
    bool madeDuringACommand(QObject *Receiver, QEvent *Event);
    // Stop and Escape during a single Validate or Benchmark.
    TStopWatch StopWatch;
    // The status and, on a second line, the warnings.
    void showStatusLines();
    // The button of a command that shows "Running", and its caption.
    QPushButton *commandButton(TCommand Command, QString &Caption) const;

    // TSessionView: what the session's commands show.
    void CommandStarted(TCommand Command) override;
    void CommandEnded(TCommand Command) override;
    void EntrySelected(int Index) override;
    void ValidationTextShown(const QString &Text) override;
    void ValidationStateShown(TValidationState State) override;
    void ValidationFailureShown(int32_t CheckNumber, const TCheckFailure &Failure) override;
    void ValidationFailed(const QString &Name, const TCheckFailure &Failure) override;
    void DeepFailureShown(const QString &Report) override;
    void RuntimeShown(int32_t Figure, const QString &Meaning) override;
    void RetainedResultShown(int32_t Result) override;
    void MeasurementSpreadShown(const TMeasurementSpread &Spread) override;
    void AlignmentSpreadShown(const TAlignmentSpread &Spread) override;
    void RunStarted(const QString &Command, int Total) override;
    void ProgressShown(const TRunProgress &Progress) override;
    void RunEnded() override;
    void StatusShown(const QString &Text) override;
    void WarningsShown(const QStringList &Warnings) override;
    void RepaintPoint() override;
    void AnswerSystem() override;

    QString DesignCaption;
    TRunOptions CommandLine;
    QString Status;
    // The warnings about the set-up shown on the status area's second line.
    QStringList Notices;
};

