// The program run as a user runs it from a shell: the unattended switches in
// an empty folder without a display, the result files they leave, and the
// parameters that start no run.
#include "CandidateSelection.h"
#include "Catalogue.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The outcome of one finished run, filled by Finish. Output and Errors stay raw bytes, so the
// tests can look at line endings before anything is decoded.
struct TRun {
    // A crash is reported as -1, a value no normal exit can give on Linux, where exit codes lie
    // between 0 and 255.
    int ExitCode = -1;
    QByteArray Output, Errors;
};

// Also drops QT_QPA_PLATFORM, so that a platform chosen for the test session does not reach the
// program. The tests that need a window add "offscreen" to the returned copy.
QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.remove(QStringLiteral("DISPLAY"));
    Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    Environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return Environment;
}

// Returns without waiting, so several runs can overlap. The caller owns Process and must keep it
// alive, since destroying a QProcess kills its child. The arguments go to the program as a list
// with no shell between, so $ and | in a filter need no quoting.
void Start(QProcess &Process, const QString &Folder, const QStringList &Arguments,
           const QProcessEnvironment &Environment = WithoutDisplay())
{
    // Result files are looked for in this folder afterwards, so it has to be set before the start.
    Process.setWorkingDirectory(Folder);
    Process.setProcessEnvironment(Environment);
    Process.start(QStringLiteral(TARVESKBV_PATH), Arguments);
}

// Waits for a process begun with Start and collects what it wrote. While it waits, QProcess keeps
// reading both pipes, so a long output cannot fill a pipe and block the child.
TRun Finish(QProcess &Process)
{
    TRun Run;
    // 30 minutes in milliseconds, in place of Qt's default of 30 seconds.
    if (!Process.waitForFinished(30 * 60 * 1000))
        Process.kill();
    // exitCode is meaningful only after a normal exit, hence the look at exitStatus first.
    Run.ExitCode = Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1;
    Run.Output = Process.readAllStandardOutput();
    Run.Errors = Process.readAllStandardError();
    return Run;
}

// Start and Finish in one step, for the tests that need neither overlapping runs nor a window.
TRun RunProgram(const QString &Folder, const QStringList &Arguments)
{
    QProcess Process;
    Start(Process, Folder, Arguments);
    return Finish(Process);
}

// Hidden entries and folders count too, so a lock file, a temporary file or a stray folder left by
// the program makes the comparisons fail.
QStringList Files(const QString &Folder)
{
    return QDir(Folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

// A file that cannot be opened reads as empty. Callers expect content in it, so a missing file
// still fails their comparison.
QByteArray Read(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Replaces any earlier content. The file is closed when File goes out of scope, so the bytes are
// in place before the caller starts the program.
void Write(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    // QVERIFY records the failure and returns from this helper only; the calling test goes on.
    QVERIFY(File.open(QIODevice::WriteOnly));
    File.write(Bytes);
}

// Splits one result file block off the front of Bytes (CR LF lines, ending
// with the empty line) and checks its form; returns the candidate lines.
QStringList TakeBlock(QByteArray &Bytes, const QString &Kind)
{
    // The first CR LF ends the last line and the second is the empty line. In
    // "a\r\nb\r\nc\r\n\r\n" End is 7: the block is the seven bytes before it, and 7 + 4 = 11 bytes
    // are removed, so a following block starts at position 0.
    const qsizetype End = Bytes.indexOf("\r\n\r\n");
    if (End < 0)
        return {};
    const QString Block = QString::fromUtf8(Bytes.left(End));
    Bytes.remove(0, End + 4);
    QStringList Lines = Block.split(QStringLiteral("\r\n"));
    // Two header lines are the least a block can have. Every failure returns an empty list, the
    // same as a block without candidates, so callers must compare with something that is not
    // empty.
    if (Lines.size() < 2)
        return {};
    // The brackets must hold at least two words with a space between them, and %1 becomes Kind, so
    // a benchmark block is not taken for a validation block.
    const QRegularExpression First(QStringLiteral(
        "^\\[\\S.* \\S.*\\] Running \"TarveskBV\" %1 version \\d+\\.\\d+\\.\\d+ with compiler settings: \"R- Q- O\\+\"\\.$").arg(Kind));
    // The kernel version needs three numeric parts, and something other than a blank has to follow
    // the slash after the MHz figure.
    const QRegularExpression Second(QStringLiteral("^OS: \"Linux \\(\\d+\\.\\d+\\.\\d+\\) .*\"\\. CPU :\".+ MHz.* / \\S.*\"\\.$"));
    if (!First.match(Lines[0]).hasMatch() || !Second.match(Lines[1]).hasMatch()) {
        qWarning() << "header lines:" << Lines[0] << Lines[1];
        return {};
    }
    return Lines.mid(2);
}

// The lines of a validation in which every built-in entry passes, in catalogue order. The digit is
// computed in this process from the test's own catalogue, so the comparison needs the program to
// print the same one.
QStringList ExpectedValidationLines()
{
    QStringList Lines;
    for (const TCatalogueEntry &Entry : Catalogue)
        Lines.append(QString::fromLatin1(Entry.Name) + QLatin1Char('\t') + AlignmentDigit(Entry.Entry)
                     + QStringLiteral("\tPassed"));
    return Lines;
}

// The name of this machine's validation or benchmark result file, as the
// program's usage text gives it; empty when the text does not name it.
QString ResultFileName(const QString &Kind)
{
    // Each call starts the program once, in a scratch folder of its own, so the folder under test
    // stays untouched.
    QTemporaryDir Folder;
    const TRun Help = RunProgram(Folder.path(), {QStringLiteral("--help")});
    // Takes the first name in the text that has a digit after Tarvesk_ and Kind as a later part.
    // Callers check for an empty result before they build a path from it.
    const QRegularExpression Name(QStringLiteral("(Tarvesk_\\d\\S*_%1_\\S+\\.txt)").arg(Kind));
    return Help.ExitCode == 0 ? Name.match(QString::fromUtf8(Help.Output)).captured(1) : QString();
}

} // namespace

// Qt Test calls each private slot as a test, and a slot ending in _data first, to supply the rows
// for its namesake. The tests share no state: each works in its own temporary folder, removed at
// the end of the test.
class UnattendedTest : public QObject {
    Q_OBJECT

private slots:
    void fullValidationRun()
    {
        QTemporaryDir Folder;
        const TRun Run = RunProgram(Folder.path(), {QStringLiteral("-C"), QStringLiteral("-V")});
        QCOMPARE(Run.ExitCode, 0);
        // no error of the program's own (the toolkit may warn about the environment)
        QVERIFY2(!Run.Errors.contains("TarveskBV:"), Run.Errors.constData());
        // standard error is a pipe here, no terminal: no progress line at all
        QVERIFY(!Run.Errors.contains('\r'));
        // A progress text without a carriage return would slip past the check above; this one
        // catches its wording.
        QVERIFY(!Run.Errors.contains(" of "));
        const QStringList Left = Files(Folder.path());
        QCOMPARE(Left.size(), 1);
        // The version is written out here and in helpAndVersion; both must follow the program's
        // version.
        QVERIFY(QRegularExpression(QStringLiteral("^Tarvesk_1\\.3\\.1_Validation_.+\\.txt$")).match(Left.front()).hasMatch());
        QByteArray Bytes = Read(Folder.filePath(Left.front()));
        QVERIFY(!Bytes.contains("\n\n"));   // every line ends in CR LF
        // TakeBlock removes the block from Bytes, so the next line proves that nothing follows it.
        QCOMPARE(TakeBlock(Bytes, QStringLiteral("validation")), ExpectedValidationLines());
        QVERIFY(Bytes.isEmpty());
    }

    void concurrentRunsKeepOldBytes()
    {
        // Two runs at the same moment on a file that already holds lines with
        // LF endings and bytes that are no UTF-8: both blocks arrive whole
        // after the old bytes.
        QTemporaryDir Folder;
        // the name comes from the program itself: the usage text names it
        const QString Name = ResultFileName(QStringLiteral("Validation"));
        QVERIFY(!Name.isEmpty());
        QProcess First, Second;
        // The last line has no end on purpose: the program has to finish it before it appends a
        // block.
        const QByteArray Old = "old line one\nold \xff\xfe bytes\r\nlast line without end";
        Write(Folder.filePath(Name), Old);
        // Both are started before either is waited for, otherwise the runs would not overlap. The
        // two spellings also show that - and / and either letter case work.
        Start(First, Folder.path(), {QStringLiteral("-V")});
        Start(Second, Folder.path(), {QStringLiteral("/v")});
        const TRun One = Finish(First), Two = Finish(Second);
        QCOMPARE(One.ExitCode, 0);
        QCOMPARE(Two.ExitCode, 0);
        // The name list also shows that neither run left a helper file behind.
        QCOMPARE(Files(Folder.path()), QStringList{Name});
        QByteArray Bytes = Read(Folder.filePath(Name));
        QVERIFY(Bytes.startsWith(Old + "\r\n"));
        // The 2 is the CR LF that closes the old last line.
        Bytes.remove(0, Old.size() + 2);
        // Both runs write the same candidate lines, so it does not matter which came first.
        // Interleaved blocks would fail the header or line comparison.
        QCOMPARE(TakeBlock(Bytes, QStringLiteral("validation")), ExpectedValidationLines());
        QCOMPARE(TakeBlock(Bytes, QStringLiteral("validation")), ExpectedValidationLines());
        QVERIFY(Bytes.isEmpty());
    }

    void fullBenchmarkRun()
    {
        // -C deletes both files; with B and V only Benchmark All runs
        QTemporaryDir Folder;
        const QString Validation = ResultFileName(QStringLiteral("Validation"));
        const QString Benchmark = ResultFileName(QStringLiteral("Benchmark"));
        QVERIFY(!Validation.isEmpty() && !Benchmark.isEmpty());
        // If this line survived in the benchmark file, it would stand where the first header line
        // belongs and TakeBlock would return nothing. The validation file must disappear and not
        // come back.
        Write(Folder.filePath(Validation), "stale\r\n");
        Write(Folder.filePath(Benchmark), "stale\r\n");
        const TRun Run = RunProgram(Folder.path(), {QStringLiteral("-b"), QStringLiteral("-V"), QStringLiteral("/c")});
        QCOMPARE(Run.ExitCode, 0);
        QCOMPARE(Files(Folder.path()), QStringList{Benchmark});
        QByteArray Bytes = Read(Folder.filePath(Benchmark));
        const QStringList Lines = TakeBlock(Bytes, QStringLiteral("benchmark"));
        QVERIFY(Bytes.isEmpty());
        QCOMPARE(Lines.size(), CatalogueSize);
        QStringList Names;
        // Below zero, so that a first figure of 0 passes.
        int Previous = -1;
        for (const QString &Line : Lines) {
            const QStringList Fields = Line.split(QLatin1Char('\t'));
            QCOMPARE(Fields.size(), 3);
            bool IsNumber = false;
            const int Figure = Fields[2].toInt(&IsNumber);
            QVERIFY2(IsNumber, qPrintable(Line));
            // Equal figures are allowed, as two routines can measure the same.
            QVERIFY(Figure >= Previous);   // ascending order of figures
            Previous = Figure;
            Names.append(Fields[0]);
        }
        // The order in the block depends on the timings, so both name lists are sorted before they
        // are compared. A missing or doubled name still shows.
        Names.sort();
        QStringList Expected;
        for (const TCatalogueEntry &Entry : Catalogue)
            Expected.append(QString::fromLatin1(Entry.Name));
        Expected.sort();
        QCOMPARE(Names, Expected);
    }

    void clearAloneKeepsTheWindowOpen()
    {
        QTemporaryDir Folder;
        const QString Validation = ResultFileName(QStringLiteral("Validation"));
        const QString Benchmark = ResultFileName(QStringLiteral("Benchmark"));
        QVERIFY(!Validation.isEmpty() && !Benchmark.isEmpty());
        Write(Folder.filePath(Validation), "x");
        Write(Folder.filePath(Benchmark), "x");
        // A file that is not a result file, to show that -C leaves others alone.
        Write(Folder.filePath(QStringLiteral("other.txt")), "x");
        QProcessEnvironment Interactive = WithoutDisplay();
        // Qt's offscreen platform lets the program open its window without a display.
        Interactive.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess Process;
        Start(Process, Folder.path(), {QStringLiteral("-C")}, Interactive);
        QVERIFY(Process.waitForStarted());
        // The deletion comes at an unknown moment after the start, so the folder is polled for up
        // to 20 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(Files(Folder.path()), QStringList{QStringLiteral("other.txt")}, 20000);
        // Gives a program that would quit right after deleting time to do so. qWait runs the event
        // loop, through which QProcess learns of an exit.
        QTest::qWait(1000);
        QCOMPARE(Process.state(), QProcess::Running);   // the window stays open
        Process.kill();
        Process.waitForFinished();
    }

    void otherParametersDoNothing_data()
    {
        QTest::addColumn<QStringList>("Arguments");
        QTest::newRow("-X") << QStringList{"-X"};
        QTest::newRow("a file name") << QStringList{"results.txt"};
        // Near misses of the real switches: a missing prefix, a doubled one and a longer word.
        QTest::newRow("no prefix, double prefix, long") << QStringList{"B", "--B", "-Bench", "V"};
        // the toolkit's own options are parameters like any other
        QTest::newRow("-platform nosuch") << QStringList{"-platform", "nosuch"};
        // Had the toolkit taken these options, it would be expected to complain about the value,
        // which is why the values are names that do not exist.
        QTest::newRow("-style, -stylesheet, -reverse")
            << QStringList{"-style", "nosuch", "-stylesheet", "nosuch.qss", "-reverse"};
    }

    void otherParametersDoNothing()
    {
        QFETCH(QStringList, Arguments);
        QTemporaryDir Folder;
        Write(Folder.filePath(QStringLiteral("results.txt")), "x");
        QProcessEnvironment Interactive = WithoutDisplay();
        Interactive.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess Process;
        Start(Process, Folder.path(), Arguments, Interactive);
        QVERIFY(Process.waitForStarted());
        // That nothing happens cannot be polled for, so the test waits a fixed time and then
        // looks.
        QTest::qWait(4000);
        QCOMPARE(Process.state(), QProcess::Running);
        QCOMPARE(Files(Folder.path()), QStringList{QStringLiteral("results.txt")});
        Process.kill();
        Process.waitForFinished();
        // Read only after the process has ended, so that late messages are included.
        const QByteArray Errors = Process.readAllStandardError();
        QVERIFY2(!Errors.contains("nosuch"), Errors.constData());
    }

    void unwritableResultFile()
    {
        // a folder where the result file should be: the run reports the error
        // on standard error, exits non-zero, and the folder is untouched
        QTemporaryDir Folder;
        const QString Benchmark = ResultFileName(QStringLiteral("Benchmark"));
        QVERIFY(!Benchmark.isEmpty());
        // Opening a folder for writing fails even for root, whom permission bits would not stop.
        // The inner folder keeps the outer one from being removed by a plain rmdir.
        QVERIFY(QDir(Folder.path()).mkpath(Benchmark + QStringLiteral("/inside")));
        const TRun Run = RunProgram(Folder.path(), {QStringLiteral("-B")});
        QVERIFY(Run.ExitCode != 0);
        // The message has to name the file that could not be written.
        QVERIFY2(Run.Errors.contains(Benchmark.toUtf8()), Run.Errors.constData());
        QCOMPARE(Files(Folder.path()), QStringList{Benchmark});
        QVERIFY(QDir(Folder.filePath(Benchmark + QStringLiteral("/inside"))).exists());
    }

    void helpAndVersion()
    {
        QTemporaryDir Folder;
        const TRun Help = RunProgram(Folder.path(), {QStringLiteral("--help")});
        QCOMPARE(Help.ExitCode, 0);
        QVERIFY(Help.Output.contains("-B"));
        QVERIFY(Help.Output.contains("-V"));
        QVERIFY(Help.Output.contains("-C"));
        const TRun Version = RunProgram(Folder.path(), {QStringLiteral("--version")});
        QCOMPARE(Version.ExitCode, 0);
        QVERIFY2(Version.Output.contains("1.3.1"), Version.Output.constData());
        // Neither parameter may leave a file in the folder.
        QVERIFY(Files(Folder.path()).isEmpty());
    }

    void filteredValidation()
    {
        // only the matching entries run, in catalogue order; "/v" after
        // --filter is the expression, not the switch
        QTemporaryDir Folder;
        // The first alternative picks two entries. If the second were read as a switch, the
        // expression would be missing its meaning as one value.
        const TRun Run = RunProgram(Folder.path(), {QStringLiteral("-V"), QStringLiteral("--filter"),
                                                    QStringLiteral("WEV_PAS_2_[ab]$|/v")});
        QCOMPARE(Run.ExitCode, 0);
        const QStringList Left = Files(Folder.path());
        QCOMPARE(Left.size(), 1);
        QByteArray Bytes = Read(Folder.filePath(Left.front()));
        QStringList Expected;
        for (const QString &Line : ExpectedValidationLines()) {
            if (Line.startsWith(QLatin1String("Tarvesk_WEV_PAS_2_a\t"))
                || Line.startsWith(QLatin1String("Tarvesk_WEV_PAS_2_b\t")))
                Expected.append(Line);
        }
        // Guards the comparison below: if the catalogue lost these names, Expected would be empty
        // and would equal the empty list TakeBlock returns for a malformed block.
        QCOMPARE(Expected.size(), 2);
        QCOMPARE(TakeBlock(Bytes, QStringLiteral("validation")), Expected);
        QVERIFY(Bytes.isEmpty());
    }

    void floorResultFile_data()
    {
        QTest::addColumn<QStringList>("Arguments");
        QTest::addColumn<bool>("Floor");
        // The rows also put -C before and after -B, as the order of switches must not matter.
        QTest::newRow("--floor") << QStringList{"-C", "-B", "--floor"} << true;
        QTest::newRow("without --floor") << QStringList{"-B", "-C"} << false;
    }

    void floorResultFile()
    {
        // -C deletes all three files; the block goes to the file of its kind
        // of figure alone, and the warnings about the set-up stay out of it
        QFETCH(QStringList, Arguments);
        QFETCH(bool, Floor);
        QTemporaryDir Folder;
        const QString Validation = ResultFileName(QStringLiteral("Validation"));
        const QString Benchmark = ResultFileName(QStringLiteral("Benchmark"));
        QVERIFY(!Validation.isEmpty() && !Benchmark.isEmpty());
        // chopped(4) takes off ".txt", so a name ending in "_X.txt" becomes one ending in
        // "_X_Floor.txt".
        const QString FloorBenchmark = Benchmark.chopped(4) + QStringLiteral("_Floor.txt");
        for (const QString &Name : {Validation, Benchmark, FloorBenchmark})
            Write(Folder.filePath(Name), "stale\r\n");
        // The anchors select a single routine, which keeps the benchmark short.
        const TRun Run = RunProgram(Folder.path(), Arguments + QStringList{"--filter", "^Tarvesk_Tib_Pas_1_a$"});
        QCOMPARE(Run.ExitCode, 0);
        const QString Written = Floor ? FloorBenchmark : Benchmark;
        QCOMPARE(Files(Folder.path()), QStringList{Written});
        QByteArray Bytes = Read(Folder.filePath(Written));
        const QStringList Lines = TakeBlock(Bytes, QStringLiteral("benchmark"));
        QVERIFY(Bytes.isEmpty());
        QCOMPARE(Lines.size(), 1);
        const QStringList Fields = Lines.front().split(QLatin1Char('\t'));
        QCOMPARE(Fields.size(), 3);
        QCOMPARE(Fields[0], QStringLiteral("Tarvesk_Tib_Pas_1_a"));
        bool IsNumber = false;
        // The left operand runs first and sets IsNumber before it is read. A figure of 0 fails as
        // well.
        QVERIFY(Fields[2].toInt(&IsNumber) > 0 && IsNumber);
        // each warning is one line of its own, never the program's error
        for (const QByteArray &Line : Run.Errors.split('\n'))
            QVERIFY2(!Line.startsWith("TarveskBV: ") || Line.startsWith("TarveskBV: warning: "), Line.constData());
    }

    // Each row pairs -C with -V or -B, so a program that accepted the bad argument would delete or
    // write a file and be noticed. Message is a part of the expected error text.
    void badArgumentsRunNothing_data()
    {
        QTest::addColumn<QStringList>("Arguments");
        QTest::addColumn<QString>("Message");
        QTest::newRow("invalid filter") << QStringList{"-C", "-V", "--filter", "WEV("} << "filter";
        QTest::newRow("filter matching nothing") << QStringList{"-C", "-B", "--filter=^Nothing$"}
                                                 << "filter";
        QTest::newRow("filter without its value") << QStringList{"-C", "-V", "--filter"} << "filter";
        QTest::newRow("jobs that is no number") << QStringList{"-C", "-V", "--jobs", "many"} << "jobs";
        // The relative name is looked up in the scratch folder, which has no such file.
        QTest::newRow("load of a missing file") << QStringList{"-C", "-V", "--load", "missing.so"}
                                                << "--load \"missing.so\": cannot read the file";
        QTest::newRow("load of a folder") << QStringList{"-C", "-V", "--load", "/"}
                                          << "--load \"/\": cannot read the file";
        QTest::newRow("load of a text file") << QStringList{"-C", "-V", "--load", NOT_AN_OBJECT_PATH}
                                             << "not a 32-bit x86 ELF shared object";
        // Relies on the test machine's /bin/sh not being a 32-bit x86 shared object.
        QTest::newRow("load of a 64-bit program") << QStringList{"-C", "-V", "--load", "/bin/sh"}
                                                  << "--load \"/bin/sh\": not a 32-bit x86 ELF shared object";
        QTest::newRow("load without a candidate") << QStringList{"-C", "-V", "--load", LOAD_FIXTURE_EMPTY_PATH}
                                                  << "holds no global function whose name begins with Tarvesk_";
        QTest::newRow("load of a built-in name") << QStringList{"-C", "-V", "--load", LOAD_FIXTURE_CLASH_PATH}
                                                 << "Tarvesk_Tib_Pas_1_a is already in the catalogue";
        // The second load repeats every name of the first. ChangesEdi is the one reported because
        // it sorts before Correct.
        QTest::newRow("load of one file twice")
            << QStringList{"-C", "-B", "--load", LOAD_FIXTURE_PATH, "--load", LOAD_FIXTURE_PATH}
            << "Tarvesk_Fixture_ChangesEdi is already in the catalogue";
        // The object itself is good here; only the filter is at fault, since no name contains this
        // text.
        QTest::newRow("filter matching no loaded name")
            << QStringList{"-C", "-V", "--load", LOAD_FIXTURE_PATH, "--filter", "Fixture_Wrong"} << "filter";
    }

    void badArgumentsRunNothing()
    {
        // exit code 2, a message that names the option, and -C deletes nothing
        QFETCH(QStringList, Arguments);
        QFETCH(QString, Message);
        QTemporaryDir Folder;
        const QString Validation = ResultFileName(QStringLiteral("Validation"));
        const QString Benchmark = ResultFileName(QStringLiteral("Benchmark"));
        QVERIFY(!Validation.isEmpty() && !Benchmark.isEmpty());
        Write(Folder.filePath(Validation), "kept\r\n");
        Write(Folder.filePath(Benchmark), "kept\r\n");
        const TRun Run = RunProgram(Folder.path(), Arguments);
        // Exactly 2, which tells a refused command line from a crash, reported as -1.
        QCOMPARE(Run.ExitCode, 2);
        QVERIFY2(Run.Errors.startsWith("TarveskBV: ") && Run.Errors.contains(Message.toUtf8()),
                 Run.Errors.constData());
        QCOMPARE(Read(Folder.filePath(Validation)), QByteArray("kept\r\n"));
        QCOMPARE(Read(Folder.filePath(Benchmark)), QByteArray("kept\r\n"));
        // No third file either, such as one for floor figures.
        QCOMPARE(Files(Folder.path()).size(), 2);
    }

    void loadedCandidatesInTheBlock()
    {
        // The loaded entries follow the built-ins, file after file and each
        // file's in name order, and take part in the block like them; the
        // filter picks from all of them.
        QTemporaryDir Folder;
        // The C++ example is loaded before the assembler one although its name sorts later, so the
        // expected order proves that file order comes before name order.
        const TRun Run = RunProgram(Folder.path(), {"-V", "--load", EXAMPLE_CPP_PATH, "--load", EXAMPLE_ASM_PATH,
                                                    "--load", LOAD_FIXTURE_PATH, "--filter",
                                                    "Example|Fixture|^Tarvesk_Tib_Pas_1_a$"});
        // A candidate that fails validation is a result, not an error of the run, so the exit code
        // stays 0.
        QCOMPARE(Run.ExitCode, 0);
        const QStringList Left = Files(Folder.path());
        QCOMPARE(Left.size(), 1);
        QByteArray Bytes = Read(Folder.filePath(Left.front()));
        const QStringList Lines = TakeBlock(Bytes, QStringLiteral("validation"));
        QVERIFY(Bytes.isEmpty());
        // One built-in, one from each example and two from the fixture object.
        QCOMPARE(Lines.size(), 5);
        // Holds while Tarvesk_Tib_Pas_1_a is the first entry of the catalogue.
        QCOMPARE(Lines[0], ExpectedValidationLines().front());
        const QStringList Names{"Tarvesk_Example_Cpp", "Tarvesk_Example_Asm", "Tarvesk_Fixture_ChangesEdi",
                                "Tarvesk_Fixture_Correct"};
        // The third fails because EDI must be preserved across calls in the usual 32-bit x86
        // conventions.
        const QStringList Results{"Passed", "Passed", "Failed", "Passed"};
        for (int Index = 0; Index < Names.size(); ++Index) {
            // Any hexadecimal digit is accepted for the alignment, as the test does not load the
            // objects and cannot compute it. Index + 1 skips the built-in's line.
            const QRegularExpression Line(QStringLiteral("^%1\t[0-9A-F]\t%2$").arg(Names[Index], Results[Index]));
            QVERIFY2(Line.match(Lines[Index + 1]).hasMatch(), qPrintable(Lines[Index + 1]));
        }
    }

    void noDisplayInteractive()
    {
        QTemporaryDir Folder;
        // Without parameters the program wants its window, and WithoutDisplay leaves it no display
        // to open one on.
        const TRun Run = RunProgram(Folder.path(), {});
        QVERIFY(Run.ExitCode != 0);
        // One line in all, so the toolkit's own longer complaint must not appear beside it.
        QCOMPARE(Run.Errors.count('\n'), 1);
        QVERIFY(Run.Errors.contains("display"));
    }
};

// The test itself runs without a GUI application and so needs no display, yet it still has the
// event loop that qWait and QProcess use.
QTEST_GUILESS_MAIN(UnattendedTest)
#include "UnattendedTest.moc"
