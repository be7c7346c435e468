#include "MainUnit.h"

#include "CandidateSelection.h"
#include "DeepValidation.h"
#include "ChartForm.h"
#include "Colors.h"
#include "Error.h"
#include "FaultGuard.h"
#include "ReportLines.h"
#include "ResultFile.h"
#include "ResultFormat.h"
#include "SpeedButtonImages.h"
#include "WindowTitle.h"
#include "XInput.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QToolButton>

#include <atomic>
#include <memory>

namespace {

const char *const DesignCaptionText = "Tarvesk B & V Tool for Kelvrane Version 1.3.1";

// The form's design font.  Where it is missing, Liberation Sans stands in:
// it keeps the design font's narrow captions within their places, where the
// system's usual sans serif is much wider.
QFont DesignFont()
{
    QFont Font;
    Font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    Font.setPointSize(8);
    Font.setStyleHint(QFont::SansSerif);
    return Font;
}

// The window a box belongs to: the tool's form, the one top-level window
// of its kind.
QWidget *BoxOwner()
{
    for (QWidget *Window : QApplication::topLevelWidgets()) {
        if (qobject_cast<TMainForm *>(Window) != nullptr)
            return Window;
    }
    return nullptr;
}

void ShowErrorBox(const QString &Message)
{
    QMessageBox Box(QMessageBox::Critical, QApplication::applicationName(), Message,
                    QMessageBox::Ok, BoxOwner());
    Box.exec();
}

void ShowDeepFailureBox(const QString &Report)
{
    QMessageBox Box(QMessageBox::NoIcon, QStringLiteral("Validation Failure"), Report.trimmed(), QMessageBox::Ok,
                    BoxOwner());
    Box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    Box.exec();
}

void ShowValidationFailureBox(int32_t CheckNumber, const TCheckFailure &Failure)
{
    QMessageBox Box(QMessageBox::NoIcon, QStringLiteral("Validation Failure"),
                    QStringLiteral("ValidateFunction: %1").arg(CheckNumber), QMessageBox::Ok,
                    BoxOwner());
    Box.setInformativeText(CheckFailureText(Failure));
    Box.exec();
}

// Whether Text shows whole in Edit, between its frame and margins.
bool TextFits(const QLineEdit *Edit, const QString &Text)
{
    constexpr int LineEditMargin = 2;   // QLineEdit's own, each side
    const int Frame = Edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Edit);
    const QMargins Margins = Edit->textMargins();
    const int Room = Edit->width() - 2 * (Frame + LineEditMargin) - Margins.left() - Margins.right();
    return Edit->fontMetrics().horizontalAdvance(Text) <= Room;
}

// The design's info look, of the edits and the report box alike: read-only,
// in the system's tooltip colours.
template <typename TBox>
void ApplyInfoLook(TBox *Box)
{
    Box->setReadOnly(true);
    QPalette Palette = Box->palette();
    Palette.setColor(QPalette::Base, Palette.color(QPalette::ToolTipBase));
    Palette.setColor(QPalette::Text, Palette.color(QPalette::ToolTipText));
    Box->setPalette(Palette);
}

} // namespace

std::function<void(const QString &)> TMainForm::ErrorReport = ShowErrorBox;
std::function<void(int32_t, const TCheckFailure &)> TMainForm::ValidationFailureReport = ShowValidationFailureBox;
std::function<void(const QString &)> TMainForm::DeepFailureReport = ShowDeepFailureBox;

void TMainForm::RunHandler(const std::function<void()> &Handler)
{
    try {
        Handler();
    } catch (const std::exception &Error) {
        ErrorReport(QString::fromUtf8(Error.what()));
    }
}

TMainForm::TMainForm(TSession &Session, const TRunOptions &Options, QWidget *Parent)
    : QWidget(Parent), TheSession(Session), ValidationFileName(TheSession.FileNames().Validation),
      BenchmarkFileName(TheSession.FileNames().Benchmark), ResultsFileName(TheSession.FileNames().Results),
      BenchmarkFloorFileName(TheSession.FileNames().BenchmarkFloor),
      DesignCaption(QString::fromLatin1(DesignCaptionText)), CommandLine(Options)
{
    setFont(DesignFont());
    setWindowTitle(DesignCaption);
    setWindowIcon(WindowIcon());
    setFixedSize(944, 658);
    // placed at the centre of the desktop
    if (const QScreen *Screen = QGuiApplication::primaryScreen())
        move(Screen->availableGeometry().center() - rect().center());
    setBackgroundRole(QPalette::Window);

    createToolBar();
    createCatalogue();
    createCommandColumn();
    createReport();
    createSpreadColumn();
    createLabels();
    setFocusOrder();

    SaveDialog = new QFileDialog(this);
    SaveDialog->setObjectName(QStringLiteral("SaveDialog"));
    ExecSaveDialog = [](QFileDialog &Dialog) { return Dialog.exec() == QDialog::Accepted; };

    // the report as the session holds it; the boxes show the run's choices,
    // and a click on one changes them
    connect(&TheSession.Report(), &TReport::LineAppended, this, &TMainForm::showReportLine);
    connect(&TheSession.Report(), &TReport::LinesReplaced, this, &TMainForm::showReport);
    ErrorTrapOnCheckBox->setChecked(TheSession.Settings().ErrorTrap);
    FloorTimingCheckBox->setChecked(TheSession.Settings().FloorTiming);
    DeepValidationCheckBox->setChecked(TheSession.Settings().Deep);
    connect(ErrorTrapOnCheckBox, &QCheckBox::toggled, this,
            [this](bool Checked) { TheSession.Settings().ErrorTrap = Checked; });
    connect(FloorTimingCheckBox, &QCheckBox::toggled, this,
            [this](bool Checked) { TheSession.Settings().FloorTiming = Checked; });
    connect(DeepValidationCheckBox, &QCheckBox::toggled, this,
            [this](bool Checked) { TheSession.Settings().Deep = Checked; });
    TheSession.Attach(this);
    // input for the window is looked at from here on: dropped while a
    // command runs, and afterwards when it was made before the command ended
    ServerClock = std::make_unique<TXServerClock>();
    QCoreApplication::instance()->installEventFilter(this);

    RunHandler([this] { FormCreate(); });
}

TMainForm::~TMainForm()
{
    StopWatch.End();
    QCoreApplication::instance()->removeEventFilter(this);
    FormDestroy();
    TheSession.Detach(this);
}

// ---------------------------------------------------------------------------
// Building the form: the geometry reads like the form's design.

QLineEdit *TMainForm::createEdit(const char *Name, TEditPlace Place, TEditLook Look, TTabStop TabStop)
{
    auto *Edit = new QLineEdit(this);
    Edit->setObjectName(QLatin1String(Name));
    Edit->setGeometry(Place.Left, Place.Top, Place.Width, 21);
    if (Look == TEditLook::Info)
        ApplyInfoLook(Edit);
    Edit->setFocusPolicy(TabStop == TTabStop::Yes ? Qt::StrongFocus : Qt::ClickFocus);
    return Edit;
}

QPushButton *TMainForm::createButton(const char *Name, const QString &Caption, const QRect &Place,
                                     void (TMainForm::*Handler)())
{
    auto *Button = new QPushButton(Caption, this);
    Button->setObjectName(QLatin1String(Name));
    Button->setGeometry(Place);
    Button->setAutoDefault(false);
    connect(Button, &QPushButton::clicked, this, [this, Handler] { RunHandler([this, Handler] { (this->*Handler)(); }); });
    return Button;
}

QLabel *TMainForm::createLabel(const char *Name, const QString &Caption, const QPoint &Place)
{
    auto *Label = new QLabel(Caption, this);
    Label->setObjectName(QLatin1String(Name));
    Label->move(Place);
    Label->adjustSize();
    return Label;
}

void TMainForm::createToolBar()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 944, 41);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFocusPolicy(Qt::NoFocus);

    // Speed buttons take no focus, so they are outside the keyboard order;
    // each has a shortcut instead, which its tool tip names.
    auto MakeSpeedButton = [this](const char *Name, int Left, const QPixmap &Picture, const QString &Hint,
                                  const QKeySequence &Shortcut, void (TMainForm::*Handler)()) {
        auto *Button = new QToolButton(Panel1);
        Button->setObjectName(QLatin1String(Name));
        Button->setGeometry(Left, 8, 23, 22);
        Button->setIconSize(QSize(16, 16));
        Button->setIcon(SpeedButtonIcon(Picture));
        Button->setFocusPolicy(Qt::NoFocus);
        Button->setShortcut(Shortcut);
        Button->setToolTip(QStringLiteral("%1 (%2)").arg(Hint, Shortcut.toString(QKeySequence::NativeText)));
        connect(Button, &QToolButton::clicked, this,
                [this, Handler] { RunHandler([this, Handler] { (this->*Handler)(); }); });
        return Button;
    };
    SaveReportSpeedButton = MakeSpeedButton("SaveReportSpeedButton", 16, SaveReportPicture(),
                                            QStringLiteral("Save the report"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                            &TMainForm::SaveReportSpeedButtonClick);
    PrintReportSpeedButton = MakeSpeedButton("PrintReportSpeedButton", 48, PrintReportPicture(),
                                             QStringLiteral("Print the report"), QKeySequence(Qt::CTRL | Qt::Key_P),
                                             &TMainForm::PrintReportSpeedButtonClick);
    ChartSpeedButton = MakeSpeedButton("ChartSpeedButton", 80, ChartPicture(), QStringLiteral("Chart"),
                                       QKeySequence(Qt::CTRL | Qt::Key_G), &TMainForm::ChartSpeedButtonClick);

    // From 112 on the tool bar is free: the progress of a long run, the
    // status notices, and Stop at the right end.
    ProgressBar = new QProgressBar(Panel1);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(112, 11, 121, 19);
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    ProgressBar->setVisible(false);
    StatusLabel = new QLabel(Panel1);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setGeometry(240, 4, 604, 33);
    StatusLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StatusLabel->setTextFormat(Qt::PlainText);
    StopButton = new QPushButton(QStringLiteral("Stop"), Panel1);
    StopButton->setObjectName(QStringLiteral("StopButton"));
    StopButton->setGeometry(856, 8, 75, 25);
    StopButton->setAutoDefault(false);
    // outside the design's keyboard order; Escape stops from anywhere
    StopButton->setFocusPolicy(Qt::NoFocus);
    StopButton->setToolTip(QStringLiteral("Stops the command (Escape): a long run after the current candidate, "
                                          "a single Validate or Benchmark at once"));
    StopButton->setEnabled(false);
    connect(StopButton, &QPushButton::clicked, this, [this] { StopButtonClick(); });
}

void TMainForm::createCatalogue()
{
    FunctionSelectionRadioGroup = new QGroupBox(QStringLiteral("Function Selection"), this);
    FunctionSelectionRadioGroup->setObjectName(QStringLiteral("FunctionSelectionRadioGroup"));
    FunctionSelectionRadioGroup->setGeometry(136, 72, 338, 577);
    FunctionSelectionButtons = new QButtonGroup(this);

    // Items are arranged column after column, evenly spread over the height
    // below the caption, as a radio group lays out its buttons.  Entries
    // brought in with --load make the columns longer at the built-ins' item
    // height, inside a scroll area.
    constexpr int Columns = 2;
    const int Entries = CatalogueEntryCount();
    const QStringList Names = CatalogueEntryNames();
    const int BuiltInPerColumn = (CatalogueSize + Columns - 1) / Columns;
    const int PerColumn = (Entries + Columns - 1) / Columns;
    const int TextHeight = QFontMetrics(font()).height();
    const int Free = FunctionSelectionRadioGroup->height() - TextHeight - 5;
    const int ItemHeight = Free / BuiltInPerColumn;
    int TopMargin = TextHeight + 1 + (Free % BuiltInPerColumn) / 2;
    int ItemWidth = (FunctionSelectionRadioGroup->width() - 10) / Columns;
    QWidget *ItemParent = FunctionSelectionRadioGroup;
    if (Entries > CatalogueSize) {
        auto *Scroller = new QScrollArea(FunctionSelectionRadioGroup);
        Scroller->setGeometry(2, TextHeight + 1, FunctionSelectionRadioGroup->width() - 4,
                              FunctionSelectionRadioGroup->height() - TextHeight - 3);
        Scroller->setFrameShape(QFrame::NoFrame);
        Scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        Scroller->setFocusPolicy(Qt::NoFocus);
        ItemParent = new QWidget;
        ItemWidth = (Scroller->width() - Scroller->verticalScrollBar()->sizeHint().width() - 6) / Columns;
        TopMargin = 0;
        ItemParent->resize(Scroller->width() - Scroller->verticalScrollBar()->sizeHint().width(),
                           PerColumn * ItemHeight);
        Scroller->setWidget(ItemParent);
    }
    for (int Index = 0; Index < Entries; ++Index) {
        auto *Item = new QRadioButton(Names[Index], ItemParent);
        Item->setGeometry((ItemParent == FunctionSelectionRadioGroup ? 8 : 6) + (Index / PerColumn) * ItemWidth,
                          TopMargin + (Index % PerColumn) * ItemHeight, ItemWidth - 4, ItemHeight);
        FunctionSelectionButtons->addButton(Item, Index);
        FunctionSelectionItems.append(Item);
        // Only the checked item takes focus from Tab, as in a radio group,
        // so that the arrow keys go on from the selection.
        Item->setFocusPolicy(Qt::ClickFocus);
        connect(Item, &QRadioButton::toggled, Item, [Item](bool Checked) {
            Item->setFocusPolicy(Checked ? Qt::StrongFocus : Qt::ClickFocus);
        });
    }
    FunctionSelectionItems.front()->setChecked(true);
    connect(FunctionSelectionButtons, &QButtonGroup::idClicked, this,
            [this] { RunHandler([this] { FunctionSelectionRadioGroupClick(); }); });
}

void TMainForm::createCommandColumn()
{
    ValidationEdit = createEdit("ValidationEdit", {8, 88, 121}, TEditLook::Info, TTabStop::No);
    ValidateButton = createButton("ValidateButton", QStringLiteral("Validate"), {32, 120, 75, 25},
                                  &TMainForm::ValidateButtonClick);
    RuntimeEdit = createEdit("RuntimeEdit", {8, 176, 121}, TEditLook::Info, TTabStop::No);
    BenchmarkButton = createButton("BenchmarkButton", QStringLiteral("Benchmark"), {32, 208, 75, 25},
                                   &TMainForm::BenchmarkButtonClick);
    ErrorTrapOnCheckBox = new QCheckBox(QStringLiteral("Errortrap On"), this);
    ErrorTrapOnCheckBox->setObjectName(QStringLiteral("ErrorTrapOnCheckBox"));
    ErrorTrapOnCheckBox->setGeometry(16, 256, 97, 17);
    FloorTimingCheckBox = new QCheckBox(QStringLiteral("Floor timing"), this);
    FloorTimingCheckBox->setObjectName(QStringLiteral("FloorTimingCheckBox"));
    FloorTimingCheckBox->setGeometry(16, 280, 97, 17);
    DeepValidationCheckBox = new QCheckBox(QStringLiteral("Deep validation"), this);
    DeepValidationCheckBox->setObjectName(QStringLiteral("DeepValidationCheckBox"));
    DeepValidationCheckBox->setGeometry(16, 304, 113, 17);
    TarveskEdit = createEdit("TarveskEdit", {8, 376, 121}, TEditLook::Plain, TTabStop::Yes);
    TarveskEdit->setVisible(false);
}

void TMainForm::createReport()
{
    ReportRichEdit = new QTextEdit(this);
    ReportRichEdit->setObjectName(QStringLiteral("ReportRichEdit"));
    ReportRichEdit->setGeometry(480, 72, 305, 529);
    ReportRichEdit->setAcceptRichText(false);
    ApplyInfoLook(ReportRichEdit);
    ReportRichEdit->setLineWrapMode(QTextEdit::NoWrap);
    ReportRichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ReportRichEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ReportRichEdit->setFocusPolicy(Qt::ClickFocus);
    ReportRichEdit->setUndoRedoEnabled(false);
    ReportRichEdit->setPlainText(QStringLiteral("ReportRichEdit"));

    ClearButton = createButton("ClearButton", QStringLiteral("Clear"), {480, 608, 75, 25},
                               &TMainForm::ClearButtonClick);
    ValidateAllButton = createButton("ValidateAllButton", QStringLiteral("Validate All"),
                                     {568, 608, 97, 41}, &TMainForm::ValidateAllButtonClick);
    BenchmarkAllButton = createButton("BenchmarkAllButton", QStringLiteral("Benchmark All"),
                                      {680, 608, 97, 41}, &TMainForm::BenchmarkAllButtonClick);
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                              QStringLiteral("&Close"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(847, 608, 75, 25);
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

void TMainForm::createSpreadColumn()
{
    SpreadBench1Edit = createEdit("SpreadBench1Edit", {791, 72, 121}, TEditLook::Info, TTabStop::No);
    SpreadBench2Edit = createEdit("SpreadBench2Edit", {791, 112, 121}, TEditLook::Info, TTabStop::No);
    MaxSpreadBenchPercentageEdit = createEdit("MaxSpreadBenchPercentageEdit", {791, 152, 121},
                                              TEditLook::Info, TTabStop::No);
    // its clicks come through the window's filter on the application
    FunctionNameEdit = createEdit("FunctionNameEdit", {791, 192, 145}, TEditLook::Info, TTabStop::No);
    SpreadTestButton = createButton("SpreadTestButton", QStringLiteral("Spread Test"), {815, 224, 75, 25},
                                    &TMainForm::SpreadTestButtonClick);
    BenchTestButton = createButton("BenchTestButton", QStringLiteral("Bench Test"), {815, 256, 75, 25},
                                   &TMainForm::BenchTestButtonClick);
    AlignSpreadBench1Edit = createEdit("AlignSpreadBench1Edit", {791, 304, 121}, TEditLook::Info,
                                       TTabStop::Yes);
    AlignSpreadBench2Edit = createEdit("AlignSpreadBench2Edit", {791, 344, 121}, TEditLook::Info,
                                       TTabStop::Yes);
    AlignMaxSpreadBenchPercentageEdit = createEdit("AlignMaxSpreadBenchPercentageEdit", {791, 384, 121},
                                                   TEditLook::Info, TTabStop::Yes);
    AlignMaxSpreadBenchPercentageEdit->setToolTip(
        QStringLiteral("Spread due to differences in code alignment inclusive measurement errors"));
    AlignFunctionName1Edit = createEdit("AlignFunctionName1Edit", {791, 424, 145}, TEditLook::Info,
                                        TTabStop::Yes);
    AlignFunctionName2Edit = createEdit("AlignFunctionName2Edit", {791, 464, 145}, TEditLook::Info,
                                        TTabStop::Yes);
    CleanResultsButton = createButton("CleanResultsButton", QStringLiteral("Clean Results"),
                                      {815, 496, 75, 25}, &TMainForm::CleanResultsButtonClick);
    CleanResultsButton->setToolTip(
        QStringLiteral("Removes multiple results from same function. Preserves the fastest result"));
}

void TMainForm::createLabels()
{
    Label1 = createLabel("Label1", QStringLiteral("Validation"), {8, 72});
    Label2 = createLabel("Label2", QStringLiteral("Benchmark"), {8, 160});
    Label10 = createLabel("Label10", QStringLiteral("Functionname"), {480, 56});
    Label12 = createLabel("Label12", QStringLiteral("FunctionAlignment"), {624, 56});
    Label11 = createLabel("Label11", QStringLiteral("Benchmark"), {728, 56});
    Label3 = createLabel("Label3", QStringLiteral("SpreadBench1"), {792, 56});
    Label4 = createLabel("Label4", QStringLiteral("SpreadBench2"), {791, 96});
    Label5 = createLabel("Label5", QStringLiteral("Max Spread [%]"), {791, 136});
    Label6 = createLabel("Label6", QStringLiteral("Function Name"), {791, 176});
    Label13 = createLabel("Label13", QStringLiteral("AlignSpreadBench1"), {791, 288});
    Label14 = createLabel("Label14", QStringLiteral("AlignSpreadBench2"), {791, 328});
    Label7 = createLabel("Label7", QStringLiteral("Alignment Spread[%]"), {791, 368});
    Label8 = createLabel("Label8", QStringLiteral("Function Name 1"), {791, 408});
    Label9 = createLabel("Label9", QStringLiteral("Function Name 2"), {791, 448});
}

void TMainForm::setFocusOrder()
{
    // The design's keyboard order; controls without a tab stop are in the
    // chain but take no focus from the Tab key.  The catalogue's items all
    // stand at the catalogue's place, so Tab finds the checked one there,
    // whichever it is.
    QList<QWidget *> Order = {
        BenchmarkAllButton, ValidateAllButton, BenchTestButton, BenchmarkButton, ValidateButton,
        SpreadTestButton, ValidationEdit, BitBtn1, ReportRichEdit, RuntimeEdit};
    for (QRadioButton *Item : FunctionSelectionItems)
        Order.append(Item);
    Order += QList<QWidget *>{SpreadBench1Edit, SpreadBench2Edit, ClearButton,
        MaxSpreadBenchPercentageEdit, FunctionNameEdit, AlignFunctionName1Edit,
        AlignFunctionName2Edit, AlignMaxSpreadBenchPercentageEdit, CleanResultsButton,
        TarveskEdit, AlignSpreadBench1Edit, AlignSpreadBench2Edit, ErrorTrapOnCheckBox,
        FloorTimingCheckBox, DeepValidationCheckBox};
    for (qsizetype Index = 1; Index < Order.size(); ++Index)
        setTabOrder(Order[Index - 1], Order[Index]);
    BenchmarkAllButton->setFocus();
}

// ---------------------------------------------------------------------------
// Start-up and shutdown.

void TMainForm::FormCreate()
{
    TheSession.Report().Clear();
    ReportRichEdit->clear();
    ClearEdits();

    // Tab stops at 120 and 180 points put the alignment digit and the result
    // into columns under their labels.
    showReportTabs(TReportBlocks::All);

    FunctionSelectionRadioGroupClick();

    TheSession.PrepareBenchmark();

    setWindowTitle(MakeWindowTitle(DesignCaption));
    const QString ProcessorTag = MakeProcessorTag();
    const TResultFileNames Names = MakeResultFileNames(ProcessorTag);
    TheSession.FileNames() = Names;

    TheSession.PrepareResultFiles();
    ResultFileLines = TheSession.ResultFileLines();

    // A wait for another run's lock shows in the status area, which paints
    // at once; an unattended run, and any run without a display, says it
    // on standard error as well.
    const bool ToStandardError = CommandLine.Switches.B || CommandLine.Switches.V
        || QGuiApplication::platformName() == QLatin1String("offscreen");
    LockWaitNotice = [this, ToStandardError,
                      StatusBefore = std::make_shared<std::optional<QString>>()](const QString &Notice) {
        if (!Notice.isEmpty()) {
            if (!*StatusBefore)
                *StatusBefore = StatusText();
            ShowStatus(Notice);
        } else if (*StatusBefore) {
            ShowStatus(**StatusBefore);
            StatusBefore->reset();
        }
        if (ToStandardError)
            NoticeOnStandardError(Notice);
    };

    // --filter belongs to -B and -V; the window's commands run every entry,
    // and a user who started the window with it is told so
    if (CommandLine.HasFilter && !CommandLine.Switches.B && !CommandLine.Switches.V)
        ShowStatus(QStringLiteral("--filter \"%1\" is for -B and -V only: the window's commands run every "
                                  "candidate").arg(CommandLine.Filter));

    if (CommandLine.ParameterCount > 0)
        QCoreApplication::postEvent(this, new QEvent(WM_AUTORUN));
}

void TMainForm::FormDestroy()
{
    LockWaitNotice = NoticeOnStandardError;
    TheSession.ReleaseResultFiles();
    ResultFileLines = nullptr;
}

void TMainForm::ClearEdits()
{
    for (QLineEdit *Edit : findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        Edit->clear();
}

bool TMainForm::event(QEvent *Event)
{
    if (Event->type() == WM_AUTORUN) {
        RunHandler([this] { WMAutoRun(); });
        return true;
    }
    return QWidget::event(Event);
}

bool TMainForm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (CommandDepth > 0 && dropsInput(Watched, Event)) {
        // a close event counts as accepted unless it is ignored
        Event->ignore();
        return true;
    }
    if (CommandDepth == 0 && StaleInputBefore && madeDuringACommand(Watched, Event)) {
        // an accepted shortcut override keeps the key from any shortcut
        if (Event->type() == QEvent::ShortcutOverride)
            Event->accept();
        return true;
    }
    if (Watched == MaxSpreadBenchPercentageEdit && Event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(Event)->button() == Qt::LeftButton)
        RunHandler([this] { MaxSpreadBenchPercentageEditClick(); });
    return QWidget::eventFilter(Watched, Event);
}

void TMainForm::repaintNow()
{
    repaint();
}

// ---------------------------------------------------------------------------
// While a command works.

// Input for the window that arrives while a command holds the thread is
// taken from the queue and dropped: carried out afterwards it would start a
// second run, close the window or empty the report long after the click.
// What the toolkit has read by the end goes at the end; what still waits on
// the connection to the X server is read later, and goes by its time stamp,
// which is earlier than the server's time when the command ended.
class TMainForm::TCommandScope {
public:
    explicit TCommandScope(TMainForm &Owner) : Form(Owner) { ++Form.CommandDepth; }
    ~TCommandScope()
    {
        if (Form.CommandDepth == 1) {
            const uint32_t Ended = Form.ServerClock->Now();
            try {
                QCoreApplication::processEvents();
            } catch (...) {
            }
            if (Ended != 0)
                Form.StaleInputBefore = Ended;
        }
        --Form.CommandDepth;
    }
    TCommandScope(const TCommandScope &) = delete;
    TCommandScope &operator=(const TCommandScope &) = delete;

private:
    TMainForm &Form;
};

bool TMainForm::madeDuringACommand(QObject *Receiver, QEvent *Event)
{
    if (!isInputForThisWindow(Receiver, Event))
        return false;
    // only what the window system delivered carries its time; a key's
    // shortcut override is the toolkit's own copy of the key press
    auto *Input = dynamic_cast<QInputEvent *>(Event);
    if (Input == nullptr || (!Event->spontaneous() && Event->type() != QEvent::ShortcutOverride))
        return false;
    if (MadeAtOrBefore(uint32_t(Input->timestamp()), *StaleInputBefore))
        return true;
    // made after the end: so is everything that follows it
    if (Event->spontaneous())
        StaleInputBefore.reset();
    return false;
}

bool TMainForm::isInputForThisWindow(QObject *Receiver, QEvent *Event) const
{
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Close:
        break;
    default:
        return false;
    }
    // Other windows, such as the error trap's box, take their input as usual.
    auto *Widget = qobject_cast<QWidget *>(Receiver);
    return Widget != nullptr && Widget->window() == this && (Event->type() != QEvent::Close || Widget == this);
}

bool TMainForm::dropsInput(QObject *Receiver, QEvent *Event)
{
    if (!isInputForThisWindow(Receiver, Event))
        return false;
    if (Receiver == StopButton)
        return false;
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(Event)->key() == Qt::Key_Escape)
        StopButtonClick();
    return true;
}

void TMainForm::ShowStatus(const QString &Text)
{
    Status = Text;
    showStatusLines();
}

void TMainForm::showStatusLines()
{
    // The status on the first line, the warnings about the set-up on the
    // second, so that a run's progress never hides them.
    const QFontMetrics Metrics = StatusLabel->fontMetrics();
    const QString Warnings = Notices.isEmpty() ? QString()
        : QStringLiteral("Warning: ") + Notices.join(QStringLiteral("; "));
    const QString ShownStatus = Metrics.elidedText(Status, Qt::ElideMiddle, StatusLabel->width());
    const QString ShownWarnings = Metrics.elidedText(Warnings, Qt::ElideRight, StatusLabel->width());
    StatusLabel->setText(Warnings.isEmpty() ? ShownStatus : ShownStatus + QLatin1Char('\n') + ShownWarnings);
    QStringList Tip;
    if (ShownStatus != Status)
        Tip.append(Status);
    if (ShownWarnings != Warnings)
        Tip.append(Warnings);
    StatusLabel->setToolTip(Tip.join(QLatin1Char('\n')));
    StatusLabel->repaint();
}

void TMainForm::StopButtonClick()
{
    if (TheSession.Stop())
        StopButton->setEnabled(false);
}

// ---------------------------------------------------------------------------
// What the session shows.

QPushButton *TMainForm::commandButton(TCommand Command, QString &Caption) const
{
    switch (Command) {
    case TCommand::Validate:
        Caption = QStringLiteral("Validate");
        return ValidateButton;
    case TCommand::ValidateAll:
        Caption = QStringLiteral("Validate All");
        return ValidateAllButton;
    case TCommand::Benchmark:
        Caption = QStringLiteral("Benchmark");
        return BenchmarkButton;
    case TCommand::BenchmarkAll:
        Caption = QStringLiteral("Benchmark All");
        return BenchmarkAllButton;
    case TCommand::BenchTest:
        Caption = QStringLiteral("Bench Test");
        return BenchTestButton;
    case TCommand::SpreadTest:
        break;
    }
    return nullptr;
}

namespace {

QColor ValidationColor(TValidationState State)
{
    switch (State) {
    case TValidationState::Running:
        return clBlue;
    case TValidationState::Passed:
        return clGreen;
    case TValidationState::Failed:
        break;
    }
    return clRed;
}

QColor SpreadColor(TSpreadLevel Level)
{
    switch (Level) {
    case TSpreadLevel::Small:
        return clGreen;
    case TSpreadLevel::Middle:
        return clYellow;
    case TSpreadLevel::Large:
        return clRed;
    case TSpreadLevel::None:
        break;
    }
    return QColor();
}

} // namespace

void TMainForm::CommandStarted(TCommand Command)
{
    QString Caption;
    if (QPushButton *Button = commandButton(Command, Caption))
        Button->setText(QStringLiteral("Running"));
    // A single Validate or Benchmark holds the window's thread inside the
    // candidate, where no event is read: Stop and Escape are watched for
    // on a thread of their own and end the candidate's run at once, as its
    // time limit would.  A loaded candidate runs in a worker while this
    // thread waits in an event loop that takes no input but does take a
    // queued call: the Stop goes to the session there, which ends the
    // worker.  A long run stops between candidates instead.
    if ((Command == TCommand::Validate || Command == TCommand::Benchmark) && !TheSession.RunActive()) {
        const qreal Scale = devicePixelRatioF();
        const QRect Area(StopButton->mapTo(this, QPoint(0, 0)) * Scale, StopButton->size() * Scale);
        auto Queued = std::make_shared<std::atomic<bool>>(false);
        const bool Watching = StopWatch.Begin(uint32_t(winId()), Area, [this, Queued, Thread = CurrentGuardedThread()] {
            // once: the watch calls again every 10 ms while the request stands
            if (!Queued->exchange(true))
                QMetaObject::invokeMethod(this, [this] { StopButtonClick(); }, Qt::QueuedConnection);
            if (!RepeatInterrupt())
                RequestInterrupt(Thread);
            return RepeatInterrupt();
        });
        if (Watching)
            StopButton->setEnabled(true);
    }
}

void TMainForm::CommandEnded(TCommand Command)
{
    QString Caption;
    if (QPushButton *Button = commandButton(Command, Caption))
        Button->setText(Caption);
    if (StopWatch.Watching() && !TheSession.RunActive()) {
        StopWatch.End();
        // a Stop that came too late for the candidate ends nothing else
        CancelInterrupt();
        StopButton->setEnabled(false);
    }
}

void TMainForm::EntrySelected(int Index)
{
    // the session has made it current already; the click handler stays out
    if (Index >= 0 && Index < FunctionSelectionItems.size())
        FunctionSelectionItems[Index]->setChecked(true);
}

void TMainForm::ValidationTextShown(const QString &Text)
{
    ValidationEdit->setText(Text);
    ValidationEdit->setToolTip(TextFits(ValidationEdit, Text) ? QString() : Text);
}

void TMainForm::ValidationStateShown(TValidationState State)
{
    SetEditColor(ValidationEdit, ValidationColor(State));
}

void TMainForm::ValidationFailureShown(int32_t CheckNumber, const TCheckFailure &Failure)
{
    ValidationFailureReport(CheckNumber, Failure);
}

void TMainForm::ValidationFailed(const QString &, const TCheckFailure &Failure)
{
    ValidationEdit->setToolTip(CheckFailureText(Failure));
}

void TMainForm::DeepFailureShown(const QString &Report)
{
    ValidationEdit->setToolTip(Report.trimmed());
    if (ErrorTrapOnCheckBox->isChecked())
        DeepFailureReport(Report);
}

void TMainForm::RuntimeShown(int32_t Figure, const QString &Meaning)
{
    RuntimeEdit->setText(QString::number(Figure));
    RuntimeEdit->setToolTip(Meaning);
}

void TMainForm::RetainedResultShown(int32_t Result)
{
    TarveskEdit->setText(QString::number(Result));
}

void TMainForm::MeasurementSpreadShown(const TMeasurementSpread &Spread)
{
    SpreadBench1Edit->setText(Spread.Bench1);
    SpreadBench2Edit->setText(Spread.Bench2);
    MaxSpreadBenchPercentageEdit->setText(Spread.Percentage);
    FunctionNameEdit->setText(Spread.FunctionName);
    SetEditColor(MaxSpreadBenchPercentageEdit, SpreadColor(Spread.Level));
}

void TMainForm::AlignmentSpreadShown(const TAlignmentSpread &Spread)
{
    AlignSpreadBench1Edit->setText(Spread.Bench1);
    AlignSpreadBench2Edit->setText(Spread.Bench2);
    AlignMaxSpreadBenchPercentageEdit->setText(Spread.Percentage);
    AlignFunctionName1Edit->setText(Spread.FunctionName1);
    AlignFunctionName2Edit->setText(Spread.FunctionName2);
}

void TMainForm::RunStarted(const QString &, int Total)
{
    ProgressBar->setRange(0, qMax(Total, 1));
    ProgressBar->setValue(0);
    ProgressBar->setVisible(true);
    StopButton->setEnabled(true);
}

void TMainForm::ProgressShown(const TRunProgress &Progress)
{
    ProgressBar->setValue(Progress.Current - 1);
    ProgressBar->repaint();
}

void TMainForm::RunEnded()
{
    ProgressBar->setVisible(false);
    StopButton->setEnabled(false);
}

void TMainForm::StatusShown(const QString &Text)
{
    ShowStatus(Text);
}

void TMainForm::WarningsShown(const QStringList &Warnings)
{
    // in the status area's second line only: the title is built once and
    // never changes; what an earlier command found need not hold any more
    Notices = Warnings;
    showStatusLines();
}

void TMainForm::RepaintPoint()
{
    repaintNow();
}

void TMainForm::AnswerSystem()
{
    // exposures, the window manager's pings and Stop; everything else the
    // user did is dropped by the command's filter
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------------------
// The catalogue.

int TMainForm::ItemIndex() const
{
    return FunctionSelectionButtons->checkedId();
}

void TMainForm::SetItemIndex(int Index)
{
    if (Index == ItemIndex())
        return;
    if (Index >= 0 && Index < FunctionSelectionItems.size()) {
        FunctionSelectionItems[Index]->setChecked(true);
    } else if (QAbstractButton *Checked = FunctionSelectionButtons->checkedButton()) {
        // no item selected
        FunctionSelectionButtons->setExclusive(false);
        Checked->setChecked(false);
        FunctionSelectionButtons->setExclusive(true);
    }
    FunctionSelectionRadioGroupClick();
}

void TMainForm::FunctionSelectionRadioGroupClick()
{
    TheSession.SelectEntry(ItemIndex());
}

// ---------------------------------------------------------------------------
// The report.

void TMainForm::showReportLine(const QString &Line)
{
    if (ReportRichEdit->document()->isEmpty()) {
        ReportRichEdit->setPlainText(Line);
        showReportTabs(TReportBlocks::All);
    } else {
        ReportRichEdit->append(Line);
        showReportTabs(TReportBlocks::Last);
    }
}

void TMainForm::showReport()
{
    ReportRichEdit->setPlainText(TheSession.Report().Lines().join(QLatin1Char('\n')));
    showReportTabs(TReportBlocks::All);
}

QList<QTextOption::Tab> TMainForm::reportTabs() const
{
    // The stops stand at 120 and 180 points while every name ends before the
    // first; a longer name moves both by the same amount for the whole
    // report, so that no line's digit jumps to the result's column.
    const qreal PixelsPerPoint = ReportRichEdit->logicalDpiX() / 72.0;
    const QFontMetricsF Metrics(ReportRichEdit->document()->defaultFont());
    const qreal Gap = Metrics.horizontalAdvance(QStringLiteral("  "));
    qreal First = 120 * PixelsPerPoint;
    for (const QString &Line : TheSession.Report().Lines())
        First = qMax(First, Metrics.horizontalAdvance(LineName(Line)) + Gap);
    return {QTextOption::Tab(First, QTextOption::LeftTab),
            QTextOption::Tab(First + 60 * PixelsPerPoint, QTextOption::LeftTab)};
}

void TMainForm::showReportTabs(TReportBlocks Blocks)
{
    // The document's layout takes the stops from each paragraph's format,
    // not from the document's default text option: a paragraph without
    // them falls back to stops every 80 pixels, which only happen to meet
    // the columns for names between 80 and 160 pixels wide.
    const QList<QTextOption::Tab> Tabs = reportTabs();
    QTextCursor Cursor(ReportRichEdit->document());
    if (Blocks == TReportBlocks::All || Tabs != ShownTabs)
        Cursor.select(QTextCursor::Document);
    else
        Cursor.movePosition(QTextCursor::End);
    QTextBlockFormat Format;
    Format.setTabPositions(Tabs);
    Cursor.mergeBlockFormat(Format);
    ShownTabs = Tabs;
}

QColor TMainForm::EditColor(const QLineEdit *Edit)
{
    return Edit->palette().color(QPalette::Base);
}

void TMainForm::SetEditColor(QLineEdit *Edit, const QColor &Color)
{
    QPalette Palette = Edit->palette();
    Palette.setColor(QPalette::Base, Color.isValid() ? Color : Palette.color(QPalette::ToolTipBase));
    Edit->setPalette(Palette);
}

// ---------------------------------------------------------------------------
// The commands, run by the session.

void TMainForm::ValidateButtonClick()
{
    TCommandScope Scope(*this);
    TheSession.Validate();
}

void TMainForm::ValidateAllButtonClick()
{
    TCommandScope Scope(*this);
    TheSession.ValidateAll();
}

void TMainForm::BenchmarkButtonClick()
{
    TCommandScope Scope(*this);
    TheSession.Benchmark();
}

void TMainForm::BenchmarkAllButtonClick()
{
    TCommandScope Scope(*this);
    TheSession.BenchmarkAll();
}

void TMainForm::BenchTestButtonClick()
{
    TCommandScope Scope(*this);
    TheSession.BenchTest();
}

void TMainForm::SpreadTestButtonClick()
{
    TCommandScope Scope(*this);
    TheSession.SpreadTest();
}

void TMainForm::ClearButtonClick()
{
    TheSession.Clear();
}

void TMainForm::CleanResultsButtonClick()
{
    TheSession.CleanResults();
}

void TMainForm::MaxSpreadBenchPercentageEditClick()
{
    MaxSpreadBenchPercentageEdit->selectAll();
    MaxSpreadBenchPercentageEdit->copy();
}

// ---------------------------------------------------------------------------
// Saving and printing.

void TMainForm::SaveReport(const QString &FileName)
{
    QByteArray Bytes;
    for (const QString &Line : TheSession.Report().Lines())
        Bytes += Line.toUtf8() + "\r\n";
    // through a temporary file, so that a full disk leaves the old file whole
    SaveFileReplacing(FileName, Bytes);
}

void TMainForm::SaveReportSpeedButtonClick()
{
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setFileMode(QFileDialog::AnyFile);
    SaveDialog->setOption(QFileDialog::DontUseNativeDialog, true);
    SaveDialog->setDefaultSuffix(QString());
    // a .txt name matches whatever its letter case
    SaveDialog->setFilter(SaveDialog->filter() & ~QDir::CaseSensitive);
    SaveDialog->setNameFilter(QStringLiteral("Text files (*.txt)"));
    SaveDialog->setDirectory(QCoreApplication::applicationDirPath());
    SaveDialog->selectFile(ResultsFileName);
    if (!ExecSaveDialog(*SaveDialog))
        return;
    const QStringList Chosen = SaveDialog->selectedFiles();
    if (Chosen.isEmpty())
        return;
    const QString FileName = Chosen.front();
    // The chosen folder becomes the current folder, where later result files go.
    QDir::setCurrent(QFileInfo(FileName).absolutePath());
    SaveReport(FileName);
}

void TMainForm::PrintReport(QPrinter &Printer)
{
    Printer.setDocName(QStringLiteral("Tarvesk Report"));
    Printer.setFullPage(false);
    Printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);

    // The report is laid out in its own font over the whole printable area:
    // a copy of its document paginated to that area, without margins of its own.
    std::unique_ptr<QTextDocument> Document(ReportRichEdit->document()->clone());
    Document->setDefaultFont(ReportRichEdit->font());
    const QRectF Area = Printer.pageLayout().paintRect(QPageLayout::Point);
    const qreal ScreenPixelsPerPoint = ReportRichEdit->logicalDpiX() / 72.0;
    Document->setPageSize(Area.size() * ScreenPixelsPerPoint);
    QTextFrameFormat Frame = Document->rootFrame()->frameFormat();
    Frame.setMargin(0);
    Document->rootFrame()->setFrameFormat(Frame);
    Document->print(&Printer);
    // A job the printer could not start leaves no page and no word of its own.
    if (Printer.printerState() == QPrinter::Error || Printer.printerState() == QPrinter::Aborted) {
        const QString Where = Printer.outputFileName().isEmpty()
                                  ? Printer.printerName()
                                  : QDir::toNativeSeparators(Printer.outputFileName());
        throw TarveskError(QStringLiteral("The printer \"%1\" could not print the report: %2")
                               .arg(Where, Printer.printerState() == QPrinter::Aborted
                                               ? QStringLiteral("the print job was aborted")
                                               : QStringLiteral("the print job could not be started"))
                               .toStdString());
    }
}

void TMainForm::ChartSpeedButtonClick()
{
    if (!ChartForm)
        ChartForm = new TChartForm(TheSession.Report(), RunHandler, this);
    ChartForm->show();
    ChartForm->raise();
    ChartForm->activateWindow();
}

void TMainForm::PrintReportSpeedButtonClick()
{
    const QPrinterInfo Default = QPrinterInfo::defaultPrinter();
    if (Default.isNull())
        throw TarveskError("There is no default printer currently selected");
    QPrinter Printer(Default, QPrinter::HighResolution);
    PrintReport(Printer);
}

// ---------------------------------------------------------------------------
// Unattended runs.

void TMainForm::WMAutoRun()
{
    const TSwitches Switches = CommandLine.Switches;
    if (Switches.B || Switches.V) {
        show();
        // the offscreen platform has no front to come to
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            raise();
            activateWindow();
        }
        setEnabled(false);
        QCoreApplication::processEvents();
        setEnabled(true);
    }
    std::optional<int> ExitCode;
    {
        TCommandScope Scope(*this);
        ExitCode = RunStartCommands(TheSession, Switches);
    }
    if (ExitCode)
        QCoreApplication::exit(*ExitCode);
}
