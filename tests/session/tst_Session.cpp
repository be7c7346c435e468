// The commands without a window: a session driven as the window drives it,
// watched by a recording view.  What a command adds to the report, shows,
// and writes, and how it fails.
#include "CandidateSelection.h"
#include "Catalogue.h"
#include "Error.h"
#include "RecordingView.h"
#include "ReportLines.h"
#include "Session.h"
#include "TrivialCandidates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString LineOf(TCandidateFunction Candidate, const QString &Result)
{
    return MakeLine(QStringLiteral("Tarvesk_Tib_Pas_1_a"), AlignmentDigit(Candidate), Result);
}

} // namespace

class SessionTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TSession> Session;
    TRecordingView View;

private slots:
    void init()
    {
        View = TRecordingView();
        Session = std::make_unique<TSession>();
        Session->Attach(&View);
        Session->SelectEntry(0);
        Session->PrepareBenchmark();
        Session->PrepareResultFiles();
    }
    void cleanup() { Session.reset(); }

    void validateFailingCandidate()
    {
        // fails check 3, the first that expects a position; the box shows
        // its number, and the button's caption comes back
        Session->Settings().ErrorTrap = true;
        CurrentCandidate = AlwaysZero;
        const TEntryValidation Result = Session->Validate();
        QCOMPARE(Session->Report().Lines(), QStringList{LineOf(AlwaysZero, "Failed")});
        QCOMPARE(Result.Line, LineOf(AlwaysZero, "Failed"));
        QCOMPARE(Result.Outcome.Validation.FailedCheck, 3);
        QCOMPARE(View.Boxes, QList<int32_t>{3});
        QCOMPARE(View.Events, (QStringList{"started Validate", "state Running", "state Failed", "ended Validate"}));
    }

    void validateFaultingCandidate()
    {
        // a fault is no failed check: no box, the state stays "running", and
        // the program goes on
        Session->Settings().ErrorTrap = true;
        CurrentCandidate = ReadsThroughNull;
        const TEntryValidation Result = Session->Validate();
        QCOMPARE(Session->Report().Lines(), QStringList{LineOf(ReadsThroughNull, "Failed")});
        QVERIFY2(Result.Outcome.Error.startsWith(QStringLiteral("Access violation at address")),
                 qPrintable(Result.Outcome.Error));
        QCOMPARE(View.State, TValidationState::Running);
        QVERIFY(View.Boxes.isEmpty());
        QCOMPARE(View.Events.last(), QStringLiteral("ended Validate"));
        CurrentCandidate = TarveskReference;
        Session->Validate();
        QVERIFY(Session->Report().Lines().last().endsWith(QStringLiteral("\tPassed")));
        QCOMPARE(View.ValidationText, QStringLiteral("Passed register test"));
    }

    void benchmarkCandidateReturningZero()
    {
        CurrentCandidate = AlwaysZero;
        Session->Benchmark();
        QCOMPARE(View.Retained, 0);
        QCOMPARE(Session->Report().Lines(), QStringList{LineOf(AlwaysZero, QString::number(View.Figure))});
    }

    void benchmarkFaultingCandidate()
    {
        // the failure line, and nothing shown of a figure or a spread
        CurrentCandidate = ReadsThroughNull;
        Session->Benchmark();
        QCOMPARE(Session->Report().Lines(), QStringList{LineOf(ReadsThroughNull, FailedRunResult)});
        QCOMPARE(View.Figure, -1);
        QVERIFY(!View.Spread.Changed);
        QCOMPARE(View.Events, (QStringList{"started Benchmark", "ended Benchmark"}));
        QCOMPARE(Session->StatusText(), QStringLiteral("Benchmark: Tarvesk_Tib_Pas_1_a failed"));
    }

    void benchmarkWithValidationLinesInTheReport()
    {
        // the ordering fails on "Passed": the runtime line stays and the
        // failure line follows it
        CurrentCandidate = TarveskReference;
        Session->Validate();
        Session->Benchmark();
        const QStringList Lines = Session->Report().Lines();
        QCOMPARE(Lines.size(), 3);
        QCOMPARE(Lines[1], LineOf(TarveskReference, QString::number(View.Figure)));
        QCOMPARE(Lines[2], LineOf(TarveskReference, FailedRunResult));
        // and the user reads why, and what ends it, where the status is
        QVERIFY2(Session->StatusText().contains(QLatin1String("The report holds validation lines")),
                 qPrintable(Session->StatusText()));
        QVERIFY(Session->StatusText().contains(QLatin1String("Clear empties the report")));
        // a benchmark of a report without them says nothing of the kind
        Session->Clear();
        Session->Benchmark();
        QVERIFY(View.Warnings.filter(QStringLiteral("validation lines")).isEmpty());
        QVERIFY(!Session->StatusText().contains(QLatin1String("validation lines")));
    }

    void benchmarkAllAfterValidate()
    {
        // Benchmark All keeps the lines it is specified to write, and says
        // once, beside the progress, why each benchmark has a failure line
        QTemporaryDir Folder;
        Session->FileNames().Benchmark = Folder.filePath(QStringLiteral("benchmark.txt"));
        CurrentCandidate = TarveskReference;
        Session->Validate();
        Session->Settings().FilterEntries = true;
        Session->Settings().Filter = QStringLiteral("^Tarvesk_WEV_PAS_[ab]$");
        Session->BenchmarkAll();
        QCOMPARE(View.Warnings.filter(QStringLiteral("The report holds validation lines")).size(), 1);
        const QStringList Lines = Session->Report().Lines();
        QCOMPARE(Lines.size(), 5);
        QCOMPARE(Lines.filter(QRegularExpression(QStringLiteral("\tFailed\t9999$"))).size(), 2);
        QFile Block(Session->FileNames().Benchmark);
        QVERIFY(Block.open(QIODevice::ReadOnly));
        QCOMPARE(Block.readAll().count("\tFailed\t9999\r\n"), 2);
    }

    void spreadLevels_data()
    {
        QTest::addColumn<QString>("Second");
        QTest::addColumn<QString>("Percentage");
        QTest::addColumn<TSpreadLevel>("Level");
        QTest::newRow("large") << "104" << "3.9" << TSpreadLevel::Large;
        QTest::newRow("middle") << "102" << "2.0" << TSpreadLevel::Middle;
        QTest::newRow("small") << "101" << "1.0" << TSpreadLevel::Small;
        QTest::newRow("equal") << "100" << "0.0" << TSpreadLevel::Small;
    }

    void spreadLevels()
    {
        QFETCH(QString, Second);
        QFETCH(QString, Percentage);
        QFETCH(TSpreadLevel, Level);
        QLocale::setDefault(QLocale::c());
        Session->Report().SetLines({"Tarvesk_WEV_PAS_a\t8\t100", "Tarvesk_WEV_PAS_a\t8\t" + Second,
                                    "Tarvesk_WEV_PAS_b\t4\t110"});
        Session->FindMaxSpread();
        Session->FindMaxAlignSpread();
        QCOMPARE(View.Spread.Bench2, Second);
        QCOMPARE(View.Spread.Percentage, Percentage);
        QCOMPARE(View.Spread.Level, Level);
        QCOMPARE(View.AlignSpread.Percentage, QStringLiteral("9.5"));
        QCOMPARE(View.AlignSpread.FunctionName2, QStringLiteral("Tarvesk_WEV_PAS_b"));
    }

    void cleanResultsOnValidationLines()
    {
        // copies a and b of one implementation both count as 0: 0/0, after
        // the report is cleaned
        Session->Report().SetLines({"Tarvesk_WEV_PAS_a\t8\tPassed", "Tarvesk_WEV_PAS_b\t4\tPassed",
                                    "Tarvesk_WEV_PAS_a\t8\tFailed"});
        QVERIFY_THROWS_EXCEPTION(TarveskError, Session->CleanResults());
        QCOMPARE(Session->Report().Lines(),
                 (QStringList{"Tarvesk_WEV_PAS_a\t8\tPassed", "Tarvesk_WEV_PAS_b\t4\tPassed"}));
    }

    void resultFileBlock()
    {
        // the block: two header lines, every report line, one empty line,
        // appended after what the file held
        QTemporaryDir Folder;
        const QString File = Folder.filePath(QStringLiteral("results.txt"));
        {
            QFile Old(File);
            QVERIFY(Old.open(QIODevice::WriteOnly));
            Old.write("earlier block\r\n");
        }
        Session->Report().SetLines({"A_a\t8\tPassed", "B_b\t4\t120"});
        Session->WriteResultFileBlock(File, QString::fromLatin1(ValidationHeaderFormat));
        QFile Written(File);
        QVERIFY(Written.open(QIODevice::ReadOnly));
        const QList<QByteArray> Lines = Written.readAll().split('\n');
        QCOMPARE(Lines.size(), 7);   // six lines and what follows the last line end
        QCOMPARE(Lines[0], QByteArray("earlier block\r"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\[.+\\] Running \"tst_Session\" validation version "))
                    .match(QString::fromUtf8(Lines[1])).hasMatch());
        QVERIFY(Lines[1].endsWith("with compiler settings: \"R- Q- O+\".\r"));
        QVERIFY(Lines[2].startsWith("OS: \"Linux ("));
        QVERIFY(Lines[2].contains(" MHz"));
        QCOMPARE(Lines[3], QByteArray("A_a\t8\tPassed\r"));
        QCOMPARE(Lines[4], QByteArray("B_b\t4\t120\r"));
        QCOMPARE(Lines[5], QByteArray("\r"));
        QCOMPARE(Lines[6], QByteArray());
        // the header lines go into the file only
        QCOMPARE(Session->Report().Lines().size(), 2);
        QCOMPARE(*Session->ResultFileLines(), (QStringList{QString::fromUtf8(Lines[1].chopped(1)),
            QString::fromUtf8(Lines[2].chopped(1)), "A_a\t8\tPassed", "B_b\t4\t120", QString()}));
    }

    void resultFileThatCannotBeWritten()
    {
        // a folder where the file should be: the error names the file, and
        // the folder, its content and the report stay as they were
        QTemporaryDir Folder;
        const QString File = Folder.filePath(QStringLiteral("results.txt"));
        QVERIFY(QDir().mkpath(File + QStringLiteral("/inside")));
        Session->Report().SetLines({"A_a\t8\tPassed"});
        try {
            Session->WriteResultFileBlock(File, QString::fromLatin1(BenchmarkHeaderFormat));
            QFAIL("the block was written into a folder");
        } catch (const TarveskError &Error) {
            QVERIFY2(QString::fromUtf8(Error.what()).contains(QStringLiteral("results.txt")), Error.what());
        }
        QVERIFY(QFileInfo(File + QStringLiteral("/inside")).isDir());
        QCOMPARE(QDir(Folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("results.txt")});
        QCOMPARE(Session->Report().Lines(), QStringList{QStringLiteral("A_a\t8\tPassed")});
    }

    void withoutStartUpNoBlock()
    {
        // what start-up did not create is not used
        Session->ReleaseResultFiles();
        QVERIFY(Session->ResultFileLines() == nullptr);
        QTemporaryDir Folder;
        QVERIFY_THROWS_EXCEPTION(TarveskError, Session->WriteResultFileBlock(Folder.filePath("r.txt"),
                                                                            QString::fromLatin1(BenchmarkHeaderFormat)));
        QVERIFY(!QFile::exists(Folder.filePath("r.txt")));
    }

    void fullRunStopsAtOnceOnAnUnwritableFile_data()
    {
        QTest::addColumn<bool>("Benchmark");
        QTest::newRow("Validate All") << false;
        QTest::newRow("Benchmark All") << true;
    }

    void fullRunStopsAtOnceOnAnUnwritableFile()
    {
        // the error the write at the end would give, before any candidate ran
        QFETCH(bool, Benchmark);
        QTemporaryDir Folder;
        const QString File = Folder.filePath(QStringLiteral("missing/results.txt"));
        (Benchmark ? Session->FileNames().Benchmark : Session->FileNames().Validation) = File;
        try {
            Benchmark ? Session->BenchmarkAll() : Session->ValidateAll();
            QFAIL("the run went ahead");
        } catch (const TarveskError &Error) {
            QCOMPARE(QString::fromUtf8(Error.what()),
                     QStringLiteral("Cannot create file \"%1\". No such file or directory").arg(File));
        }
        QVERIFY(Session->Report().IsEmpty());
        QVERIFY(View.Events.isEmpty());
        QCOMPARE(QDir(Folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    void filteredRunSweepsTheMatchingEntries()
    {
        // a full run over the entries the filter keeps, each selected in
        // turn, one progress step each, and a block of their lines
        QTemporaryDir Folder;
        Session->FileNames().Validation = Folder.filePath(QStringLiteral("validation.txt"));
        Session->Settings().FilterEntries = true;
        Session->Settings().Filter = QStringLiteral("^Tarvesk_WEV_PAS_[ab]$");
        Session->ValidateAll();
        const QStringList Names = CatalogueEntryNames();
        const int A = int(Names.indexOf("Tarvesk_WEV_PAS_a")), B = int(Names.indexOf("Tarvesk_WEV_PAS_b"));
        QCOMPARE(View.Events.filter(QStringLiteral("selected")),
                 (QStringList{QStringLiteral("selected %1").arg(A), QStringLiteral("selected %1").arg(B)}));
        QCOMPARE(View.Progress, 2);
        QCOMPARE(Session->Report().Lines().size(), 2);
        QVERIFY(Session->Report().Lines()[1].startsWith(QStringLiteral("Tarvesk_WEV_PAS_b\t")));
        QCOMPARE(Session->SelectedEntry(), B);
        QFile Block(Session->FileNames().Validation);
        QVERIFY(Block.open(QIODevice::ReadOnly));
        QCOMPARE(Block.readAll().count("\tPassed\r\n"), 2);
    }

    void stopEndsTheRunBeforeTheNextCandidate()
    {
        // Stop from a view while the run answers the system: the candidate
        // that runs finishes, no other starts, and no block is written
        struct TStopper : TSessionView {
            TSession *Owner = nullptr;
            int Answers = 0;
            void AnswerSystem() override
            {
                if (++Answers == 2)
                    Owner->Stop();
            }
        } Stopper;
        Stopper.Owner = Session.get();
        Session->Attach(&Stopper);
        QTemporaryDir Folder;
        Session->FileNames().Validation = Folder.filePath(QStringLiteral("validation.txt"));
        QVERIFY(!Session->Stop());   // no run to stop
        Session->ValidateAll();
        QCOMPARE(Session->Report().Lines().size(), 1);
        QCOMPARE(Session->StatusText(), QStringLiteral("Validate All stopped after 1 of 72: no result file block written"));
        QVERIFY(!QFile::exists(Session->FileNames().Validation));
        QVERIFY(Session->StopWanted());
        QVERIFY(!Session->RunActive());
    }

    void workerWithoutAWindow()
    {
        // The program as a worker creates no widget: with a platform that
        // does not exist, anything that opened the toolkit's windowing
        // would end the program before it validated.
        QProcess Worker;
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
        Environment.remove(QStringLiteral("DISPLAY"));
        Worker.setProcessEnvironment(Environment);
        Worker.start(QStringLiteral(TARVESKBV_PATH), {QStringLiteral("--validation-worker=0:0")});
        // the parent's token comes first on its standard input
        Worker.write("T0KEN\n");
        Worker.closeWriteChannel();
        QVERIFY(Worker.waitForFinished(120000));
        QCOMPARE(Worker.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Worker.exitCode(), 0);
        const QList<QByteArray> Lines = Worker.readAllStandardOutput().trimmed().split('\n');
        QVERIFY(Lines.size() >= 2);
        QVERIFY2(Lines.last().contains("\"line\":\"Tarvesk_Tib_Pas_1_a\\t"), Lines.last().constData());
        QVERIFY(Lines.last().contains("\"passed\":true"));
        QVERIFY(Lines.last().contains("\"token\":\"T0KEN\""));
    }
};

QTEST_GUILESS_MAIN(SessionTest)
#include "tst_Session.moc"
