// The window as start-up leaves it: components, geometry, focus order, the
// catalogue and the selection handler.
#include "CandidateSelection.h"
#include "Catalogue.h"
#include "MainUnit.h"
#include "WindowFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>

#include <memory>

// Checks a freshly built main window against fixed expectations: where its controls sit, what they
// say, how focus travels, how the catalogue picks the candidate function and how the report box
// lines up its columns. The fixture base supplies the form, its session and the list of reported
// errors, and the tests reach widgets through their object names. Slots ending in _data fill the
// table from which Qt Test runs the slot of the same name once per row. Selecting a catalogue
// entry changes the global CurrentCandidate, which the tests read back. Tests that follow the
// keyboard focus show and activate the window first.
class WindowTest : public QObject, public TWindowFixture {
    Q_OBJECT


private slots:
    // Qt Test calls init() and cleanup() around every test slot and every data row, so each run
    // works on a form of its own.
    void init() { CreateForm(); }
    // Runs after a failed test as well, since a failing QVERIFY or QCOMPARE merely returns from
    // the slot.
    void cleanup() { DestroyForm(); }

    void stateAfterStartUp()
    {
        QVERIFY(Errors.isEmpty());
        const QList<QLineEdit *> Edits = {Control<QLineEdit>("ValidationEdit"), Control<QLineEdit>("RuntimeEdit"),
            Control<QLineEdit>("SpreadBench1Edit"), Control<QLineEdit>("SpreadBench2Edit"), Control<QLineEdit>("MaxSpreadBenchPercentageEdit"),
            Control<QLineEdit>("FunctionNameEdit"), Control<QLineEdit>("AlignFunctionName1Edit"), Control<QLineEdit>("AlignFunctionName2Edit"),
            Control<QLineEdit>("AlignMaxSpreadBenchPercentageEdit"), Control<QLineEdit>("TarveskEdit"),
            Control<QLineEdit>("AlignSpreadBench1Edit"), Control<QLineEdit>("AlignSpreadBench2Edit")};
        for (QLineEdit *Edit : Edits)
            QVERIFY(Edit->text().isEmpty());
        // The session's lines and the text in the box are checked separately, because one could be
        // empty while the other is not.
        QVERIFY(Session->Report().Lines().isEmpty());
        QVERIFY(Control<QTextEdit>("ReportRichEdit")->toPlainText().isEmpty());
        QCOMPARE(Form->ItemIndex(), 0);
        // The index alone does not prove a usable start: the candidate must already be entry 0's
        // function, so that a command given before any click has something to run.
        QVERIFY(CurrentCandidate == Catalogue[0].Entry);
        QVERIFY(!Control<QCheckBox>("ErrorTrapOnCheckBox")->isChecked());
        // isVisibleTo() asks whether the edit would show if the form did. The form is not shown
        // here, so isVisible() would be false for every control and prove nothing.
        QVERIFY(!Control<QLineEdit>("TarveskEdit")->isVisibleTo(Form.get()));
        // The pointer is tested first because the next check dereferences it; a failing QVERIFY
        // leaves the slot before that happens.
        QVERIFY(Session->ResultFileLines() != nullptr);
        QVERIFY(Session->ResultFileLines()->isEmpty());
        // Only the text up to the opening bracket is compared, so what follows it may vary.
        QVERIFY(Form->windowTitle().startsWith(
            QStringLiteral("Tarvesk B & V Tool for Kelvrane Version 1.3.1   (")));
        QVERIFY(Session->FileNames().Validation.startsWith(QStringLiteral("Tarvesk_")));
        QVERIFY(Session->FileNames().Validation.contains(QStringLiteral("_Validation_")));
        QVERIFY(Session->FileNames().Benchmark.contains(QStringLiteral("_Benchmark_")));
        QVERIFY(Session->FileNames().Results.contains(QStringLiteral("_Results_")));
        // The form has not been shown, so this is the size it was given, not one settled on by a
        // window manager. Its width equals that of Panel1 in the geometry rows.
        QCOMPARE(Form->size(), QSize(944, 658));
    }

    void geometry_data()
    {
        // The column types and their order must match what each row streams in, and geometry()
        // fetches them by these names.
        QTest::addColumn<QString>("Component");
        QTest::addColumn<QRect>("Expected");
        // Each rectangle is x, y, width, height. A width of -1 marks a label, for which geometry()
        // compares the position only: Label5 with {791, 136, -1, -1} must sit at (791, 136) and
        // may have whatever size its text needs.
        const QList<QPair<const char *, QRect>> Rows = {
            {"Panel1", {0, 0, 944, 41}},
            {"SaveReportSpeedButton", {16, 8, 23, 22}},
            {"PrintReportSpeedButton", {48, 8, 23, 22}},
            {"FunctionSelectionRadioGroup", {136, 72, 338, 577}},
            {"ValidationEdit", {8, 88, 121, 21}},
            {"ValidateButton", {32, 120, 75, 25}},
            {"RuntimeEdit", {8, 176, 121, 21}},
            {"BenchmarkButton", {32, 208, 75, 25}},
            {"ErrorTrapOnCheckBox", {16, 256, 97, 17}},
            {"TarveskEdit", {8, 376, 121, 21}},
            {"ReportRichEdit", {480, 72, 305, 529}},
            {"ClearButton", {480, 608, 75, 25}},
            {"ValidateAllButton", {568, 608, 97, 41}},
            {"BenchmarkAllButton", {680, 608, 97, 41}},
            {"BitBtn1", {847, 608, 75, 25}},
            {"SpreadBench1Edit", {791, 72, 121, 21}},
            {"SpreadBench2Edit", {791, 112, 121, 21}},
            {"MaxSpreadBenchPercentageEdit", {791, 152, 121, 21}},
            {"FunctionNameEdit", {791, 192, 145, 21}},
            {"SpreadTestButton", {815, 224, 75, 25}},
            {"BenchTestButton", {815, 256, 75, 25}},
            {"AlignSpreadBench1Edit", {791, 304, 121, 21}},
            {"AlignSpreadBench2Edit", {791, 344, 121, 21}},
            {"AlignMaxSpreadBenchPercentageEdit", {791, 384, 121, 21}},
            {"AlignFunctionName1Edit", {791, 424, 145, 21}},
            {"AlignFunctionName2Edit", {791, 464, 145, 21}},
            {"CleanResultsButton", {815, 496, 75, 25}},
            {"Label1", {8, 72, -1, -1}}, {"Label2", {8, 160, -1, -1}},
            {"Label10", {480, 56, -1, -1}}, {"Label12", {624, 56, -1, -1}},
            {"Label11", {728, 56, -1, -1}}, {"Label3", {792, 56, -1, -1}},
            {"Label4", {791, 96, -1, -1}}, {"Label5", {791, 136, -1, -1}},
            {"Label6", {791, 176, -1, -1}}, {"Label13", {791, 288, -1, -1}},
            {"Label14", {791, 328, -1, -1}}, {"Label7", {791, 368, -1, -1}},
            {"Label8", {791, 408, -1, -1}}, {"Label9", {791, 448, -1, -1}}};
        // The component name doubles as the row's tag, so a failure says which control is out of
        // place.
        for (const auto &[Name, Rect] : Rows)
            QTest::newRow(Name) << QString::fromLatin1(Name) << Rect;
    }

    void geometry()
    {
        QFETCH(QString, Component);
        QFETCH(QRect, Expected);
        // findChild() searches all levels, so controls nested in Panel1 are found too. A widget's
        // geometry is relative to its own parent, which is what the rows for such controls give.
        const QWidget *Widget = Form->findChild<QWidget *>(Component);
        QVERIFY(Widget != nullptr);
        if (Expected.width() < 0)   // labels size themselves to their caption
            QCOMPARE(Widget->pos(), Expected.topLeft());
        else
            QCOMPARE(Widget->geometry(), Expected);
    }

    void fortyTwoComponents()
    {
        // The window's own controls (its children and the tool bar's), less
        // the tool's additions to the design, are the design's 42
        // components: 27 controls, the save dialog and 14 labels, each once
        // under its design name and of its kind.
        const QStringList Additions = {"FloorTimingCheckBox", "DeepValidationCheckBox", "ChartSpeedButton",
                                       "ProgressBar", "StatusLabel",
                                       "StopButton"};
        // The search stays at the first level because a recursive one would also bring in the
        // insides of compound widgets, such as the group's radio buttons. The save dialog is a
        // window, yet still a child object of the form, so it is found here.
        QList<QWidget *> Controls = Form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        Controls += Control<QFrame>("Panel1")->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QMap<QString, QString> Kinds;
        for (const QWidget *Control : Controls) {
            // A repeated name has to be caught before the insert, which would silently replace the
            // first entry and leave the count looking right.
            QVERIFY2(!Kinds.contains(Control->objectName()), qPrintable(Control->objectName()));
            if (!Additions.contains(Control->objectName()))
                Kinds.insert(Control->objectName(), QString::fromLatin1(Control->metaObject()->className()));
        }
        // The lists below hold 1 + 2 + 1 + 12 + 9 + 1 + 1 + 1 + 14 = 42 names. With the total
        // fixed here and each name looked up there, an unlisted extra control fails the test just
        // as a missing one does.
        QCOMPARE(Kinds.size(), 42);
        const QMap<QString, QStringList> Expected = {
            {"QFrame", {"Panel1"}},
            {"QToolButton", {"SaveReportSpeedButton", "PrintReportSpeedButton"}},
            {"QGroupBox", {"FunctionSelectionRadioGroup"}},
            {"QLineEdit", {"ValidationEdit", "RuntimeEdit", "TarveskEdit", "SpreadBench1Edit", "SpreadBench2Edit",
                           "MaxSpreadBenchPercentageEdit", "FunctionNameEdit", "AlignSpreadBench1Edit",
                           "AlignSpreadBench2Edit", "AlignMaxSpreadBenchPercentageEdit", "AlignFunctionName1Edit",
                           "AlignFunctionName2Edit"}},
            {"QPushButton", {"ValidateButton", "BenchmarkButton", "ClearButton", "ValidateAllButton",
                             "BenchmarkAllButton", "BitBtn1", "SpreadTestButton", "BenchTestButton",
                             "CleanResultsButton"}},
            {"QCheckBox", {"ErrorTrapOnCheckBox"}},
            {"QTextEdit", {"ReportRichEdit"}},
            {"QFileDialog", {"SaveDialog"}},
            {"QLabel", {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9",
                        "Label10", "Label11", "Label12", "Label13", "Label14"}}};
        // value() gives an empty string for a name that is not there, so a missing control shows
        // up as a mismatch of kinds. The class name is compared exactly: a control turned into a
        // subclass with its own Q_OBJECT fails here.
        for (auto Kind = Expected.begin(); Kind != Expected.end(); ++Kind)
            for (const QString &Name : *Kind)
                QCOMPARE(Kinds.value(Name), Kind.key());
    }

    void captionsAndHints()
    {
        QCOMPARE(Control<QGroupBox>("FunctionSelectionRadioGroup")->title(), QStringLiteral("Function Selection"));
        QCOMPARE(Control<QPushButton>("ValidateButton")->text(), QStringLiteral("Validate"));
        QCOMPARE(Control<QPushButton>("BenchmarkButton")->text(), QStringLiteral("Benchmark"));
        QCOMPARE(Control<QCheckBox>("ErrorTrapOnCheckBox")->text(), QStringLiteral("Errortrap On"));
        QCOMPARE(Control<QPushButton>("ClearButton")->text(), QStringLiteral("Clear"));
        QCOMPARE(Control<QPushButton>("ValidateAllButton")->text(), QStringLiteral("Validate All"));
        QCOMPARE(Control<QPushButton>("BenchmarkAllButton")->text(), QStringLiteral("Benchmark All"));
        // The ampersand is part of the stored text; it marks C as the shortcut letter and is not
        // drawn as a character.
        QCOMPARE(Control<QPushButton>("BitBtn1")->text(), QStringLiteral("&Close"));
        QCOMPARE(Control<QPushButton>("SpreadTestButton")->text(), QStringLiteral("Spread Test"));
        QCOMPARE(Control<QPushButton>("BenchTestButton")->text(), QStringLiteral("Bench Test"));
        QCOMPARE(Control<QPushButton>("CleanResultsButton")->text(), QStringLiteral("Clean Results"));
        QCOMPARE(Control<QLineEdit>("AlignMaxSpreadBenchPercentageEdit")->toolTip(),
                 QStringLiteral("Spread due to differences in code alignment inclusive measurement errors"));
        QCOMPARE(Control<QPushButton>("CleanResultsButton")->toolTip(),
                 QStringLiteral("Removes multiple results from same function. Preserves the fastest result"));
        // The label numbers do not follow the screen: Label10, Label12 and Label11, from left to
        // right, are the headings above the report box.
        const QList<QPair<QLabel *, QString>> Labels = {
            {Control<QLabel>("Label1"), "Validation"}, {Control<QLabel>("Label2"), "Benchmark"}, {Control<QLabel>("Label10"), "Functionname"},
            {Control<QLabel>("Label12"), "FunctionAlignment"}, {Control<QLabel>("Label11"), "Benchmark"},
            {Control<QLabel>("Label3"), "SpreadBench1"}, {Control<QLabel>("Label4"), "SpreadBench2"},
            {Control<QLabel>("Label5"), "Max Spread [%]"}, {Control<QLabel>("Label6"), "Function Name"},
            {Control<QLabel>("Label13"), "AlignSpreadBench1"}, {Control<QLabel>("Label14"), "AlignSpreadBench2"},
            {Control<QLabel>("Label7"), "Alignment Spread[%]"}, {Control<QLabel>("Label8"), "Function Name 1"},
            {Control<QLabel>("Label9"), "Function Name 2"}};
        for (const auto &[Label, Caption] : Labels)
            QCOMPARE(Label->text(), Caption);
        QCOMPARE(Control<QLabel>("Label5")->pos(), QPoint(791, 136));
    }

    void infoLookAndTabStops()
    {
        // info edits and the report box are read-only in the tooltip colours
        const QColor TooltipBase = Form->palette().color(QPalette::ToolTipBase);
        // Every line edit of the window except TarveskEdit, which is the one that takes input and
        // is checked the other way round below.
        for (QLineEdit *Edit : {Control<QLineEdit>("ValidationEdit"), Control<QLineEdit>("RuntimeEdit"), Control<QLineEdit>("SpreadBench1Edit"),
                                Control<QLineEdit>("SpreadBench2Edit"), Control<QLineEdit>("MaxSpreadBenchPercentageEdit"),
                                Control<QLineEdit>("FunctionNameEdit"), Control<QLineEdit>("AlignSpreadBench1Edit"),
                                Control<QLineEdit>("AlignSpreadBench2Edit"), Control<QLineEdit>("AlignMaxSpreadBenchPercentageEdit"),
                                Control<QLineEdit>("AlignFunctionName1Edit"), Control<QLineEdit>("AlignFunctionName2Edit")}) {
            QVERIFY2(Edit->isReadOnly(), qPrintable(Edit->objectName()));
            // The expected colour comes from the form's palette at run time, so the check holds
            // under any colour scheme.
            QCOMPARE(TMainForm::EditColor(Edit), TooltipBase);
        }
        QVERIFY(!Control<QLineEdit>("TarveskEdit")->isReadOnly());
        QVERIFY(TMainForm::EditColor(Control<QLineEdit>("TarveskEdit")) != TooltipBase);
        QVERIFY(Control<QTextEdit>("ReportRichEdit")->isReadOnly());
        QCOMPARE(Control<QTextEdit>("ReportRichEdit")->palette().color(QPalette::Base), TooltipBase);
        // controls without a tab stop are skipped by the Tab key
        for (QWidget *Widget : {static_cast<QWidget *>(Control<QLineEdit>("ValidationEdit")),
                                static_cast<QWidget *>(Control<QLineEdit>("RuntimeEdit")),
                                static_cast<QWidget *>(Control<QTextEdit>("ReportRichEdit")),
                                static_cast<QWidget *>(Control<QLineEdit>("MaxSpreadBenchPercentageEdit"))})
            QVERIFY(!(Widget->focusPolicy() & Qt::TabFocus));
        // Masking with TabFocus looks at that one bit, whatever other ways of taking focus the
        // policy allows. This edit is read-only and still has a tab stop, so one must not be
        // inferred from the other.
        QVERIFY(Control<QLineEdit>("AlignSpreadBench1Edit")->focusPolicy() & Qt::TabFocus);
    }

    // Walks the whole Tab chain from one button to the error-trap box. The order is not that of
    // the screen: the first Tab goes left, from BenchmarkAllButton at x 680 to ValidateAllButton
    // at x 568.
    void focusOrder()
    {
        Form->show();
        // Focus moves only in a window that is on screen and active; in a hidden one setFocus()
        // just remembers the widget and focusWidget() would not follow.
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        Form->activateWindow();
        Control<QPushButton>("BenchmarkAllButton")->setFocus();
        // The catalogue appears once, by its first item, because Tab stops only at the checked
        // radio button and item 0 is checked at start-up. Any further control with a tab stop
        // placed between two of these breaks the chain.
        const QList<QWidget *> Expected = {Control<QPushButton>("BenchmarkAllButton"), Control<QPushButton>("ValidateAllButton"),
            Control<QPushButton>("BenchTestButton"), Control<QPushButton>("BenchmarkButton"), Control<QPushButton>("ValidateButton"),
            Control<QPushButton>("SpreadTestButton"), Control<QPushButton>("BitBtn1"), CatalogueItems().front(),
            Control<QPushButton>("ClearButton"), Control<QLineEdit>("AlignFunctionName1Edit"), Control<QLineEdit>("AlignFunctionName2Edit"),
            Control<QLineEdit>("AlignMaxSpreadBenchPercentageEdit"), Control<QPushButton>("CleanResultsButton"),
            Control<QLineEdit>("AlignSpreadBench1Edit"), Control<QLineEdit>("AlignSpreadBench2Edit"), Control<QCheckBox>("ErrorTrapOnCheckBox")};
        for (qsizetype Index = 0; Index < Expected.size(); ++Index) {
            // The comparison comes before the key press, so the first round confirms the starting
            // point. The Tab sent from the last entry has its target left unchecked.
            QCOMPARE(QApplication::focusWidget(), Expected[Index]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }

    void tabLandsOnTheCheckedItem_data()
    {
        QTest::addColumn<int>("Checked");
        QTest::newRow("first item checked") << 0;
        // Item 40 lies in the second column, far from the first item, so a Tab that simply went to
        // the start of the group would be noticed. A row's index needs a successor, because the
        // test goes on to Checked + 1.
        QTest::newRow("another item checked") << 40;
    }

    void tabLandsOnTheCheckedItem()
    {
        // Tab from the control before the catalogue reaches the checked item,
        // where the arrow keys go on from, and the next Tab leaves the catalogue
        QFETCH(int, Checked);
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        Form->activateWindow();
        Form->SetItemIndex(Checked);
        // BitBtn1 is the stop just before the catalogue in the order focusOrder() checks, so one
        // Tab enters the group.
        Control<QPushButton>("BitBtn1")->setFocus();
        QTest::keyClick(Control<QPushButton>("BitBtn1"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), CatalogueItems()[Checked]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), CatalogueItems()[Checked + 1]);
        // Leaving from Checked + 1, not from the item first reached, shows that the arrow key did
        // not turn the remaining items into tab stops.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Control<QPushButton>("ClearButton"));
    }

    void captionsFit()
    {
        // with the font in use, no label's text runs into its neighbours (a
        // space's width stays between them) and no caption is cut by its button
        auto TextRect = [](const QLabel *Label) {
            // The text is measured, not the label widget, whose box can be wider or narrower than
            // what it draws. The added space makes the rectangle one blank wider, and that is the
            // gap that must stay free.
            const QFontMetrics &Metrics = Label->fontMetrics();
            return QRect(Label->pos(), QSize(Metrics.horizontalAdvance(Label->text() + QLatin1Char(' ')),
                                             Metrics.height()));
        };
        const QList<QLabel *> Labels = Form->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        // Fixing the count keeps the loop from passing on an empty or shortened list.
        QCOMPARE(Labels.size(), 14);
        for (const QLabel *Label : Labels) {
            const QRect Text = TextRect(Label);
            QVERIFY2(Form->rect().contains(Text), qPrintable(Label->text()));
            for (const QWidget *Other : Form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                // A label would always intersect itself, and a hidden control, such as TarveskEdit
                // at start-up, takes no room on screen.
                if (Other == Label || !Other->isVisibleTo(Form.get()))
                    continue;
                const auto *OtherLabel = qobject_cast<const QLabel *>(Other);
                // Another label is measured by its text in the same way; any other control takes
                // up its full rectangle.
                const QRect Taken = OtherLabel ? TextRect(OtherLabel) : Other->geometry();
                QVERIFY2(!Text.intersects(Taken),
                         qPrintable(Label->text() + QStringLiteral(" runs into ") + Other->objectName()));
            }
        }
        for (QAbstractButton *Button : Form->findChildren<QAbstractButton *>()) {
            if (Button->text().isEmpty())
                continue;
            // The option is filled by hand because the buttons' own initStyleOption() is
            // protected. Text, icon and icon size must be copied too, since initFrom() takes over
            // only general widget state such as rectangle, palette and font metrics.
            QStyleOptionButton Option;
            Option.initFrom(Button);
            Option.text = Button->text();
            Option.icon = Button->icon();
            Option.iconSize = Button->iconSize();
            // Check boxes and radio buttons need their own sub-element, which leaves out the
            // indicator; anything else is measured as a push button.
            QStyle::SubElement Contents = QStyle::SE_PushButtonContents;
            if (qobject_cast<QCheckBox *>(Button))
                Contents = QStyle::SE_CheckBoxContents;
            else if (qobject_cast<QRadioButton *>(Button))
                Contents = QStyle::SE_RadioButtonContents;
            const QRect Room = Button->style()->subElementRect(Contents, &Option, Button);
            // The shortcut mark takes no width, so "&Close" is measured as "Close". An icon adds
            // its own width and 4 pixels below.
            int Needed = Button->fontMetrics().horizontalAdvance(QString(Button->text()).remove(QLatin1Char('&')));
            if (!Button->icon().isNull())
                Needed += Button->iconSize().width() + 4;
            QVERIFY2(Needed <= Room.width(),
                     qPrintable(QStringLiteral("%1: %2 > %3").arg(Button->text()).arg(Needed).arg(Room.width())));
            QVERIFY(Button->fontMetrics().height() <= Room.height());
        }
    }

    void catalogueItems()
    {
        QCOMPARE(CatalogueItems().size(), CatalogueSize);
        // Both this rectangle and an item's geometry() are in the group box's coordinates, so they
        // can be compared directly.
        const QRect Inside = Control<QGroupBox>("FunctionSelectionRadioGroup")->contentsRect();
        for (int Index = 0; Index < CatalogueSize; ++Index) {
            QRadioButton *Item = CatalogueItems()[Index];
            QCOMPARE(Item->text(), QString::fromLatin1(Catalogue[Index].Name));
            // two columns of 36, column by column
            const int Column = Index / 36;
            // Integer division gives column 0 for items 0 to 35 and column 1 for 36 to 71. An item
            // must start in the left half of the group exactly when its column is 0.
            QCOMPARE(Item->x() < Control<QGroupBox>("FunctionSelectionRadioGroup")->width() / 2, Column == 0);
            // readable and unclipped inside the group
            QVERIFY(Inside.contains(Item->geometry()));
            // The 20 pixels on top of the text width leave room for the round indicator beside it.
            QVERIFY2(Item->fontMetrics().horizontalAdvance(Item->text()) + 20 <= Item->width(),
                     Catalogue[Index].Name);
            QVERIFY(Item->fontMetrics().height() <= Item->height());
        }
        // The loop reads its expectation from the catalogue itself and so cannot notice a
        // reordered one. These literal names pin three positions, the last of them at the foot of
        // the second column.
        QCOMPARE(CatalogueItems()[21]->text(), QStringLiteral("Tarvesk_QRN_IA32_16_b"));
        QCOMPARE(CatalogueItems()[42]->text(), QStringLiteral("Tarvesk_WEV_PAS_2_c"));
        QCOMPARE(CatalogueItems()[71]->text(), QStringLiteral("Tarvesk_WEV_IA32_4_d"));
    }

    void selectingEntries()
    {
        Form->SetItemIndex(44);
        // Setting the index from code must run the selection handler too; otherwise the button
        // would change while the commands kept the old function.
        QVERIFY(CurrentCandidate == Catalogue[44].Entry);
        QCOMPARE(CatalogueItems()[44]->text(), QStringLiteral("Tarvesk_WEV_IA32_2_a"));
        // a click selects too
        QTest::mouseClick(CatalogueItems()[7], Qt::LeftButton, {},
                          QPoint(6, CatalogueItems()[7]->height() / 2));
        // The click at x 6 lands near the left edge, so it does not depend on the caption's
        // length. Index and candidate are both checked, as one could change without the other.
        QCOMPARE(Form->ItemIndex(), 7);
        QVERIFY(CurrentCandidate == Catalogue[7].Entry);
        QVERIFY(Errors.isEmpty());
    }

    void invalidFunctionNumber()
    {
        // Entry 5 is chosen first so that a candidate left alone can be told from one put back to
        // the start-up entry 0.
        Form->SetItemIndex(5);
        // with no entry selected the handler fails and the candidate stays
        TMainForm::RunHandler([this] { Form->SetItemIndex(-1); });
        // RunHandler() turns the handler's exception into an entry in Errors instead of letting it
        // leave the test.
        QCOMPARE(Errors, QStringList{QStringLiteral("Invalid Function Number")});
        QVERIFY(CurrentCandidate == Catalogue[5].Entry);
    }

    void alignmentDigit()
    {
        Form->SetItemIndex(36);
        // Keeping the low 32 bits is enough, since the remainder by 16 depends on the last four:
        // an address ending in 2C gives 44 % 16 = 12, written C.
        const auto Address = uint32_t(reinterpret_cast<uintptr_t>(CurrentCandidate));
        QCOMPARE(AlignmentDigit(CurrentCandidate), QString::asprintf("%X", Address % 16).front());
    }

    void reportColumnsLineUp_data()
    {
        QTest::addColumn<QStringList>("Lines");
        QTest::addColumn<bool>("Appended");   // one line at a time, as the commands add them
        QTest::addColumn<bool>("UnderTheLabels");
        // Names run from a single letter to catalogue length, and one line carries a fourth field,
        // so neither a short name nor an extra tab may shift the columns.
        const QStringList EveryLength = {"Tarvesk_QRN_IA32_16_b\t4\t323", "T\t0\tPassed",
                                         "Tarvesk_Mine\t0\tPassed", "Tarvesk_Tib_Pas_1_a\t8\tFailed\t9999",
                                         "Tarvesk_WEV_PAS_d\tC\t41"};
        const QStringList Long = EveryLength + QStringList{"Tarvesk_Mine_With_A_Name_Far_Beyond_The_First_Column\t4\t7"};
        // Each list is tried both appended and replaced, because these are separate ways into the
        // box. Only the long name switches UnderTheLabels off, since it cannot fit before the
        // first stop.
        QTest::newRow("names of every length, appended") << EveryLength << true << true;
        QTest::newRow("names of every length, replaced") << EveryLength << false << true;
        QTest::newRow("a name beyond the first stop, appended") << Long << true << false;
        QTest::newRow("a name beyond the first stop, replaced") << Long << false << false;
    }

    void reportColumnsLineUp()
    {
        // Regression: a loaded Tarvesk_Mine put its digit and result under the
        // wrong columns, since the stops were never in the paragraphs' formats
        // and the layout's stops every 80 pixels took their place.
        QFETCH(QStringList, Lines);
        QFETCH(bool, Appended);
        QFETCH(bool, UnderTheLabels);
        if (Appended) {
            for (const QString &Line : Lines)
                Session->Report().Append(Line);
        } else {
            Session->Report().SetLines(Lines);
        }
        QTextDocument *Document = Control<QTextEdit>("ReportRichEdit")->document();
        // One paragraph per line is what lets the loops below use the same index for Lines, Digits
        // and Results; a trailing empty paragraph would upset that.
        QCOMPARE(Document->blockCount(), Lines.size());
        QList<qreal> Digits, Results;
        qreal WidestName = 0;
        for (QTextBlock Block = Document->begin(); Block.isValid(); Block = Block.next()) {
            // Asking for the rectangle makes the layout process the block; before that lineAt(0)
            // may have no line to give.
            Document->documentLayout()->blockBoundingRect(Block);   // laid out
            const QTextLine Line = Block.layout()->lineAt(0);
            const QString Text = Block.text();
            // The position just after a tab is the first character of the next field. In
            // "T\t0\tPassed" the tabs are at 1 and 3, so DigitAt is 2 and ResultAt is 4.
            const int DigitAt = int(Text.indexOf(u'\t')) + 1;
            const int ResultAt = int(Text.indexOf(u'\t', DigitAt)) + 1;
            WidestName = qMax(WidestName, Line.cursorToX(DigitAt - 1));
            Digits.append(Line.cursorToX(DigitAt));
            Results.append(Line.cursorToX(ResultAt));
        }
        for (qsizetype Index = 1; Index < Lines.size(); ++Index) {
            QVERIFY2(qAbs(Digits[Index] - Digits[0]) < 0.5, qPrintable(Lines[Index]));
            QVERIFY2(qAbs(Results[Index] - Results[0]) < 0.5, qPrintable(Lines[Index]));
        }
        // The stops are given in points, 72 to the inch. At 96 dots per inch the factor is 1.33,
        // which puts the stops of 120 and 180 points at 160 and 240 pixels.
        const qreal PixelsPerPoint = Control<QTextEdit>("ReportRichEdit")->logicalDpiX() / 72.0;
        QVERIFY(Digits[0] > WidestName);
        if (UnderTheLabels) {
            QCOMPARE(qRound(Digits[0]), qRound(120 * PixelsPerPoint));
            QCOMPARE(qRound(Results[0]), qRound(180 * PixelsPerPoint));
        } else {
            // A long name moves both stops to the right, so only their distance is fixed: 180 -
            // 120 = 60 points, or 80 pixels at 96 dots per inch.
            QCOMPARE(qRound(Results[0] - Digits[0]), qRound(60 * PixelsPerPoint));
        }
        // the sort keeps the columns
        Session->Report().SetLines(QStringList(Lines.mid(1)) << Lines.front());
        // The former first line is now the last block. The set of names is the same, so its digit
        // must stand where it stood before the lines were put in a new order.
        const QTextBlock Last = Document->lastBlock();
        Document->documentLayout()->blockBoundingRect(Last);
        QCOMPARE(qRound(Last.layout()->lineAt(0).cursorToX(int(Last.text().indexOf(u'\t')) + 1)), qRound(Digits[0]));
    }

    void speedButtonPictures()
    {
        for (QToolButton *Button : {Control<QToolButton>("SaveReportSpeedButton"), Control<QToolButton>("PrintReportSpeedButton")}) {
            const QIcon Icon = Button->icon();
            const QImage Normal = Icon.pixmap(16, 16, QIcon::Normal).toImage();
            const QImage Disabled = Icon.pixmap(16, 16, QIcon::Disabled).toImage();
            QCOMPARE(Normal.size(), QSize(16, 16));
            // A disabled button must look different, so the two states may not share one picture.
            QVERIFY(Normal != Disabled);
            // the transparent colour of the bottom-left pixel
            QCOMPARE(qAlpha(Normal.pixel(0, 15)), 0);
        }
    }

    void windowIcon()
    {
        const QImage Icon = Form->windowIcon().pixmap(32, 32).toImage();
        QCOMPARE(Icon.size(), QSize(32, 32));
        // drawn like the speed-button pictures: a transparent bottom-left corner
        QCOMPARE(qAlpha(Icon.pixel(0, 31)), 0);
        // A pixel near the middle must be opaque, or an entirely transparent icon would pass the
        // corner check.
        QCOMPARE(qAlpha(Icon.pixel(16, 18)), 255);
    }

    void closeButtonClosesTheWindow()
    {
        Form->show();
        // The window has to be visible first, because a form never shown would satisfy the final
        // check without any click.
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        QTest::mouseClick(Control<QPushButton>("BitBtn1"), Qt::LeftButton);
        QVERIFY(!Form->isVisible());
    }
};

// Supplies main() with a QApplication and runs the class's private slots. The .moc include after
// it is needed because a Q_OBJECT class defined in a .cpp file has its meta-object code compiled
// into that same file.
QTEST_MAIN(WindowTest)
#include "tst_Window.moc"
