// The commands as the window shows them: Validate and Benchmark in the
// edits and their colours, the spread edits, Clean Results, Clear, the
// clipboard, saving and printing.  What the commands do without a window
// is the session's test (tests/session).
#include "CandidateSelection.h"
#include "Catalogue.h"
#include "Colors.h"
#include "Error.h"
#include "MainUnit.h"
#include "ResultFile.h"
#include "TrivialCandidates.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

// Runs the window's commands on known candidate functions or fixed report lines, then compares
// what the edits, their colours, the report and the files show. A test puts a function straight
// into the global CurrentCandidate or fills the session's report, calls a handler or clicks its
// button, and reads the result back. Messages from failed handlers gather in Errors and the check
// numbers of failure boxes in FailureBoxes, so an empty list there is part of what a successful
// command must leave. Hooks replace the save dialog and observe the lock notice, and settings that
// outlive the form are put back by the test that changes them.
class WindowCommandsTest : public QObject, public TWindowFixture {
    Q_OBJECT


    QString LineOf(const QString &Name, TCandidateFunction Candidate, const QString &Result)
    {
        // The middle field comes from the function's address, which differs from build to build,
        // so the expected line has to be computed and cannot be a literal.
        return Name + QLatin1Char('\t') + AlignmentDigit(Candidate) + QLatin1Char('\t') + Result;
    }

private slots:
    void init() { CreateForm(); }
    void cleanup() { DestroyForm(); }

    void validatePassingCandidate()
    {
        // Setting the global bypasses the catalogue, where item 0 stays selected. That is why the
        // report lines here carry the name Tarvesk_Tib_Pas_1_a whichever function really ran.
        CurrentCandidate = TarveskReference;
        Form->ValidateButtonClick();
        QCOMPARE(Session->Report().Lines(),
                 QStringList{LineOf("Tarvesk_Tib_Pas_1_a", TarveskReference, "Passed")});
        QCOMPARE(TMainForm::EditColor(Control<QLineEdit>("ValidationEdit")), clGreen);
        QCOMPARE(Control<QLineEdit>("ValidationEdit")->text(), QStringLiteral("Passed register test"));
        // The caption must read Validate once the run is over, whatever it shows in the meantime;
        // the faulting candidate is held to the same.
        QCOMPARE(Control<QPushButton>("ValidateButton")->text(), QStringLiteral("Validate"));
        QVERIFY(Errors.isEmpty());
        QVERIFY(FailureBoxes.isEmpty());
    }

    void validateFailingCandidate()
    {
        // fails check 3 (the first that expects a position); the validation
        // text gives that call's result and the expected one
        Control<QCheckBox>("ErrorTrapOnCheckBox")->setChecked(true);
        CurrentCandidate = AlwaysZero;
        Form->ValidateButtonClick();
        QCOMPARE(Session->Report().Lines(), QStringList{LineOf("Tarvesk_Tib_Pas_1_a", AlwaysZero, "Failed")});
        QCOMPARE(TMainForm::EditColor(Control<QLineEdit>("ValidationEdit")), clRed);
        // The candidate's own result, 0, stands on the left and the expected position, 1, on the
        // right.
        QCOMPARE(Control<QLineEdit>("ValidationEdit")->text(), QStringLiteral("Check 3: 0 <> 1"));
        QCOMPARE(FailureBoxes, QList<int32_t>{3});
    }

    void validateFaultingCandidate()
    {
        // The error trap is switched on before the run, so that the read through null ends as a
        // Failed line and not as the end of the test program.
        Control<QCheckBox>("ErrorTrapOnCheckBox")->setChecked(true);
        CurrentCandidate = ReadsThroughNull;
        Form->ValidateButtonClick();
        QCOMPARE(Session->Report().Lines(),
                 QStringList{LineOf("Tarvesk_Tib_Pas_1_a", ReadsThroughNull, "Failed")});
        // Blue sets a fault apart from a wrong answer, which is red; the report line says Failed
        // for both.
        QCOMPARE(TMainForm::EditColor(Control<QLineEdit>("ValidationEdit")), clBlue);
        QCOMPARE(Control<QPushButton>("ValidateButton")->text(), QStringLiteral("Validate"));
        // A trapped fault is a validation result, so it is neither reported as a handler error nor
        // given a failure box.
        QVERIFY(Errors.isEmpty());
        QVERIFY(FailureBoxes.isEmpty());
        // and the program goes on
        CurrentCandidate = TarveskReference;
        Form->ValidateButtonClick();
        QVERIFY(Session->Report().Lines().last().endsWith(QStringLiteral("\tPassed")));
    }

    void benchmarkCandidate()
    {
        CurrentCandidate = TarveskReference;
        Form->BenchmarkButtonClick();
        const QStringList Lines = Session->Report().Lines();
        QCOMPARE(Lines.size(), 1);
        bool IsNumber = false;
        // toInt() returns 0 for text that is no number, and 0 is an allowed figure, so only the
        // flag tells the two apart.
        const int Figure = Control<QLineEdit>("RuntimeEdit")->text().toInt(&IsNumber);
        QVERIFY(IsNumber);
        QVERIFY(Figure >= 0);
        QCOMPARE(Lines.front(), LineOf("Tarvesk_Tib_Pas_1_a", TarveskReference, QString::number(Figure)));
        QCOMPARE(Control<QLineEdit>("TarveskEdit")->text(), QStringLiteral("198"));
        QCOMPARE(Control<QPushButton>("BenchmarkButton")->text(), QStringLiteral("Benchmark"));

        // a second run of the same candidate: two ordered lines and their spread
        Form->BenchmarkButtonClick();
        const QStringList Two = Session->Report().Lines();
        QCOMPARE(Two.size(), 2);
        // The timings differ from run to run, so only their order is checked: the third field of
        // the first line may not exceed that of the second. For the same reason the spread edit
        // need only be filled.
        QVERIFY(Two[0].section('\t', 2).toInt() <= Two[1].section('\t', 2).toInt());
        QCOMPARE(Control<QLineEdit>("FunctionNameEdit")->text(), QStringLiteral("Tarvesk_Tib_Pas_1_a"));
        QVERIFY(!Control<QLineEdit>("MaxSpreadBenchPercentageEdit")->text().isEmpty());
        QVERIFY(Errors.isEmpty());
    }

    void spreadEdits_data()
    {
        QTest::addColumn<QString>("Second");
        QTest::addColumn<QString>("Percentage");
        QTest::addColumn<QColor>("Color");
        // The percentage is the difference over the mean of the two results. For 100 and 104 it is
        // 4 / 102 = 3.9, for 102 it is 2 / 101 = 2.0 and for 101 it is 1 / 100.5 = 1.0.
        QTest::newRow("red") << "104" << "3.9" << clRed;
        QTest::newRow("yellow") << "102" << "2.0" << clYellow;
        QTest::newRow("green") << "101" << "1.0" << clGreen;
        QTest::newRow("equal") << "100" << "0.0" << clGreen;
    }

    void spreadEdits()
    {
        QFETCH(QString, Second);
        QFETCH(QString, Percentage);
        QFETCH(QColor, Color);
        QLocale::setDefault(QLocale::c());
        // The first two lines share a full name and feed the plain spread. The third differs only
        // in its last letter, so it is another copy of the same implementation and feeds the
        // alignment spread.
        Session->Report().SetLines({"Tarvesk_WEV_PAS_a\t8\t100", "Tarvesk_WEV_PAS_a\t8\t" + Second,
                              "Tarvesk_WEV_PAS_b\t4\t110"});
        Session->FindMaxSpread();
        Session->FindMaxAlignSpread();
        QCOMPARE(Control<QLineEdit>("SpreadBench1Edit")->text(), QStringLiteral("100"));
        QCOMPARE(Control<QLineEdit>("SpreadBench2Edit")->text(), Second);
        QCOMPARE(Control<QLineEdit>("FunctionNameEdit")->text(), QStringLiteral("Tarvesk_WEV_PAS_a"));
        // Either decimal separator is accepted. The replacement works on the string text()
        // returns, so the edit keeps its own.
        QCOMPARE(Control<QLineEdit>("MaxSpreadBenchPercentageEdit")->text().replace(',', '.'), Percentage);
        QCOMPARE(TMainForm::EditColor(Control<QLineEdit>("MaxSpreadBenchPercentageEdit")), Color);
        // The same in every row, because the fastest result of copy a stays 100: 10 / 105 = 9.5
        // against the 110 of copy b.
        QCOMPARE(Control<QLineEdit>("AlignMaxSpreadBenchPercentageEdit")->text().replace(',', '.'), QStringLiteral("9.5"));
        QCOMPARE(Control<QLineEdit>("AlignFunctionName1Edit")->text(), QStringLiteral("Tarvesk_WEV_PAS_a"));
        QCOMPARE(Control<QLineEdit>("AlignFunctionName2Edit")->text(), QStringLiteral("Tarvesk_WEV_PAS_b"));
    }

    void cleanResultsOnValidationLines()
    {
        // copies a and b of one implementation both count as 0: 0/0
        Session->Report().SetLines({"Tarvesk_WEV_PAS_a\t8\tPassed", "Tarvesk_WEV_PAS_b\t4\tPassed",
                              "Tarvesk_WEV_PAS_a\t8\tFailed"});
        QTest::mouseClick(Control<QPushButton>("CleanResultsButton"), Qt::LeftButton);
        // The second line for copy a is gone and the first stays, although the command ends in an
        // error: the lines are cleaned before the spread is worked out.
        QCOMPARE(Session->Report().Lines(), (QStringList{"Tarvesk_WEV_PAS_a\t8\tPassed",
                                                   "Tarvesk_WEV_PAS_b\t4\tPassed"}));
        QCOMPARE(Errors, QStringList{QStringLiteral("Invalid floating point operation")});
    }

    void clearLeavesTheSpreadEdits()
    {
        Session->Report().SetLines({"X_a\t8\t100", "X_a\t8\t104"});
        Session->FindMaxSpread();
        QTest::mouseClick(Control<QPushButton>("ClearButton"), Qt::LeftButton);
        QVERIFY(Session->Report().Lines().isEmpty());
        QVERIFY(!Control<QLineEdit>("MaxSpreadBenchPercentageEdit")->text().isEmpty());
        // 100 and 104 gave 3.9 percent and red before the click, and both text and colour must
        // outlast the report they came from.
        QCOMPARE(TMainForm::EditColor(Control<QLineEdit>("MaxSpreadBenchPercentageEdit")), clRed);
    }

    void percentageClickCopiesToClipboard()
    {
        Session->Report().SetLines({"X_a\t8\t100", "X_a\t8\t104"});
        Session->FindMaxSpread();
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        QTest::mouseClick(Control<QLineEdit>("MaxSpreadBenchPercentageEdit"), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), Control<QLineEdit>("MaxSpreadBenchPercentageEdit")->text());
    }

    void saveReport()
    {
        QTemporaryDir Folder;
        QVERIFY(Folder.isValid());
        // Saving changes the current folder of the whole process, so the old one is kept and set
        // again at the end, before the temporary folder is deleted on leaving the slot.
        const QString Before = QDir::currentPath();
        Session->Report().SetLines({"A_a\t8\t100", "B_b\t4\tPassed"});
        QStringList Proposed;
        const QString Target = Folder.filePath(QStringLiteral("report"));   // no extension added
        QStringList Filters;
        QString Folder0;
        // Both flags start as the opposite of what is expected below, so a hook that was never
        // called fails the test.
        bool Confirms = false, CaseSensitive = true;
        // The hook takes the place of showing the dialog. It notes how the form prepared it, picks
        // a file as a user would and returns true for accepted.
        Form->ExecSaveDialog = [&](QFileDialog &Dialog) {
            Proposed.append(QFileInfo(Dialog.selectedFiles().value(0)).fileName());
            Filters = Dialog.nameFilters();
            Folder0 = QDir(Dialog.directory()).absolutePath();
            // The option is a negative one, so a question before overwriting means that it is not
            // set.
            Confirms = !Dialog.testOption(QFileDialog::DontConfirmOverwrite);
            CaseSensitive = Dialog.filter().testFlag(QDir::CaseSensitive);
            Dialog.selectFile(Target);
            return true;
        };
        Form->SaveReportSpeedButtonClick();
        QCOMPARE(Filters, QStringList{QStringLiteral("Text files (*.txt)")});
        QCOMPARE(Folder0, QDir(QCoreApplication::applicationDirPath()).absolutePath());
        QVERIFY(Confirms);
        QVERIFY(!CaseSensitive);
        QFile Saved(Target);
        QVERIFY(Saved.open(QIODevice::ReadOnly));
        // Read without the text flag, so the bytes are compared as stored: every line ends in CR
        // LF on any platform, the last one included.
        QCOMPARE(Saved.readAll(), QByteArray("A_a\t8\t100\r\nB_b\t4\tPassed\r\n"));
        // the chosen folder became the current folder
        QCOMPARE(QDir::currentPath(), QDir(Folder.path()).absolutePath());
        // the next showing proposes the result file name again
        Form->SaveReportSpeedButtonClick();
        // Two equal entries show that the name chosen the first time did not replace the proposal.
        QCOMPARE(Proposed, (QStringList{Session->FileNames().Results, Session->FileNames().Results}));
        QDir::setCurrent(Before);
    }

    void saveReportCancelled()
    {
        // Returning false is the cancelled dialog, which must end the command quietly and not as
        // an error.
        Form->ExecSaveDialog = [](QFileDialog &) { return false; };
        Form->SaveReportSpeedButtonClick();
        QVERIFY(Errors.isEmpty());
    }

    void saveReportToAnUnwritablePlace()
    {
        QTemporaryDir Folder;
        // The subfolder "missing" is never created, so opening the file fails whatever rights the
        // test runs with.
        const QString Target = Folder.filePath(QStringLiteral("missing/report.txt"));
        Form->ExecSaveDialog = [&](QFileDialog &Dialog) {
            Dialog.selectFile(Target);
            return true;
        };
        TMainForm::RunHandler([this] { Form->SaveReportSpeedButtonClick(); });
        QCOMPARE(Errors.size(), 1);
        // Only the start and the file name are compared, since the folder between them changes
        // with each run.
        QVERIFY(Errors.front().startsWith(QStringLiteral("Cannot create file \"")));
        QVERIFY(Errors.front().contains(QStringLiteral("report.txt")));
    }

    void lockWaitShowsInTheStatusArea()
    {
        // another holder of the file's lock: the status area says so while
        // the block waits, then gives back what it showed; the title never
        // changes; the error names the folder
        QTemporaryDir Folder;
        const QString File = Folder.filePath(QStringLiteral("results.txt"));
        Session->Report().SetLines({"A_a\t8\tPassed"});
        QStringList Titles, Statuses;
        connect(Form.get(), &QWidget::windowTitleChanged, this, [&](const QString &Text) { Titles.append(Text); });
        const auto FormsNotice = LockWaitNotice;
        // The form's own notice runs first, so the status text noted afterwards is what the window
        // shows at that moment.
        LockWaitNotice = [&](const QString &Notice) {
            FormsNotice(Notice);
            Statuses.append(Form->StatusText());
        };
        // Shortens the wait so that the test need not sit through the 30 seconds set again below;
        // the notice repeats the limit as "0.3 s".
        ResultFileLockWaitLimit = std::chrono::milliseconds(300);
        {
            // The lock is held for this inner block only, which also contains the write, so the
            // write runs into the limit. The closing brace releases the lock.
            const TResultFileLock Held(File);
            TMainForm::RunHandler([&] { Session->WriteResultFileBlock(File, QString::fromLatin1(ValidationHeaderFormat)); });
        }
        ResultFileLockWaitLimit = std::chrono::seconds(30);
        // The notice is global and the test's version refers to local variables, so it has to go
        // before they do.
        LockWaitNotice = FormsNotice;
        QVERIFY2(Titles.isEmpty(), qPrintable(Titles.join(u'\n')));
        // One notice as the wait begins and one as it ends. The second leaves the status empty
        // because it showed nothing before.
        QCOMPARE(Statuses.size(), 2);
        QVERIFY2(Statuses[0].startsWith(QStringLiteral("Waiting up to 0.3 s for another run")), qPrintable(Statuses[0]));
        QCOMPARE(Statuses[1], QString());
        QCOMPARE(Errors.size(), 1);
        QVERIFY2(Errors.front().contains(QStringLiteral("folder \"%1\"").arg(QDir(Folder.path()).canonicalPath())),
                 qPrintable(Errors.front()));
        // A write that never got the lock must leave no file behind and keep the report, so that
        // nothing is lost.
        QVERIFY(!QFile::exists(File));
        QCOMPARE(Session->Report().Lines(), QStringList{QStringLiteral("A_a\t8\tPassed")});
    }

    void printIntoPdf()
    {
        // The PDF is read back with an external program, and without it the test is skipped, not
        // failed.
        const QString PdfToText = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (PdfToText.isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir Folder;
        QStringList Lines;
        for (int Index = 0; Index < 150; ++Index)
            Lines.append(QStringLiteral("Tarvesk_Line_%1_a\t8\t%2").arg(Index).arg(1000 + Index));
        Session->Report().SetLines(Lines);
        QPrinter Printer(QPrinter::HighResolution);
        Printer.setOutputFormat(QPrinter::PdfFormat);
        const QString Pdf = Folder.filePath(QStringLiteral("report.pdf"));
        Printer.setOutputFileName(Pdf);
        Form->PrintReport(Printer);
        QCOMPARE(Printer.docName(), QStringLiteral("Tarvesk Report"));
        QProcess Convert;
        // A lone "-" as the output name sends the text to standard output, where it is read below.
        Convert.start(PdfToText, {QStringLiteral("-layout"), Pdf, QStringLiteral("-")});
        QVERIFY(Convert.waitForFinished(30000));
        const QString Text = QString::fromUtf8(Convert.readAllStandardOutput());
        // more lines than one page holds: every line on some page
        QVERIFY(Text.count(QLatin1Char('\f')) >= 2);
        for (int Index = 0; Index < 150; ++Index) {
            const QRegularExpression Line(QStringLiteral("Tarvesk_Line_%1_a\\s+8\\s+%2").arg(Index).arg(1000 + Index));
            QVERIFY2(Text.contains(Line), qPrintable(Lines[Index]));
        }
    }

    // A printer that cannot start the job used to print nothing and say nothing.
    void printerThatCannotStartTheJob()
    {
        Session->Report().SetLines({QStringLiteral("Tarvesk_Line_a\t8\t1000")});
        QPrinter Printer(QPrinter::HighResolution);
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(QStringLiteral("/nonexistent-folder/report.pdf"));
        QString Message;
        // PrintReport() is called directly, not through RunHandler(), so its exception arrives
        // here. If nothing is thrown, Message stays empty and the comparison fails.
        try {
            Form->PrintReport(Printer);
        } catch (const TarveskError &Error) {
            Message = QString::fromStdString(Error.what());
        }
        QCOMPARE(Message, QStringLiteral("The printer \"/nonexistent-folder/report.pdf\" could not print the "
                                         "report: the print job could not be started"));
    }

    void printWithoutDefaultPrinter()
    {
        // With a default printer the click could start a real print job, so the test runs only
        // where there is none.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        QTest::mouseClick(Control<QToolButton>("PrintReportSpeedButton"), Qt::LeftButton);
        QCOMPARE(Errors, QStringList{QStringLiteral("There is no default printer currently selected")});
    }
};

// Makes a separate test program with its own main(), which is why each of the two test classes has
// its own file.
QTEST_MAIN(WindowCommandsTest)
#include "tst_WindowCommands.moc"
