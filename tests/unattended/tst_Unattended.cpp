// The program run as a user runs it from a shell: the unattended switches in
// an empty folder without a display, the result files they leave, and the
// parameters that start no run.
#include "CandidateSelection.h"
#include "Catalogue.h"
#include "JsonSchemaCheck.h"
#include "Multithreading.h"
#include "NamedCall.h"
#include "ResultStore.h"
#include "SameBlock.h"
#include "XServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

#include <dlfcn.h>
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

namespace {

// Holds what one finished run left behind: its exit code and what came out on its two channels.
// With merged channels Errors stays empty and Output holds both.
struct TRun {
    // Stands for a run that did not end by itself, for example by a signal. Linux exit codes lie
    // between 0 and 255, so -1 cannot be mistaken for one the program chose, and a comparison with
    // 0, 1, 2 or 3 fails.
    int ExitCode = -1;
    QByteArray Output, Errors;
};

// Copies the tester's environment and takes out the variables through which Qt would find a
// desktop or a chosen platform plugin, so a run behaves the same on a desk and on a build machine.
// A test that wants a window without a screen inserts QT_QPA_PLATFORM again into the returned
// copy.
QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.remove(QStringLiteral("DISPLAY"));
    Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    Environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return Environment;
}

// Launches the program and returns without waiting, so a test can start two at once, watch one at
// work or signal its children; Finish collects the rest. The arguments go over as a list with no
// shell between, so the $ and | of a filter expression arrive unchanged.
void Start(QProcess &Process, const QString &Folder, const QStringList &Arguments,
           const QProcessEnvironment &Environment = WithoutDisplay())
{
    // Relative names among the arguments, such as v.json or runs.db, are resolved in this folder,
    // which is why the tests can look for them there afterwards.
    Process.setWorkingDirectory(Folder);
    Process.setProcessEnvironment(Environment);
    Process.start(QStringLiteral(TARVESKBV_PATH), Arguments);
}

// Second half of a run begun with Start: waits for the end, then reads what is still unread on
// both channels. A caller that has only peeked with canReadLine loses nothing, because peeking
// leaves the line in the buffer.
TRun Finish(QProcess &Process)
{
    TRun Run;
    // QProcess waits 30 s by default; this gives 1 800 000 ms, half an hour, because some tests
    // run the whole catalogue.
    if (!Process.waitForFinished(30 * 60 * 1000))
        Process.kill();
    // An exit code has a meaning only after a normal exit, so the status is asked first. A crash
    // becomes -1, which also counts as non-zero; the tests that accept any non-zero code therefore
    // look at the error text too.
    Run.ExitCode = Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1;
    Run.Output = Process.readAllStandardOutput();
    Run.Errors = Process.readAllStandardError();
    return Run;
}

// Start and Finish in one blocking call, with the display-free environment. Tests that need
// another environment, or a look at the program while it runs, use the two halves themselves.
TRun RunProgram(const QString &Folder, const QStringList &Arguments)
{
    QProcess Process;
    Start(Process, Folder, Arguments);
    return Finish(Process);
}

// Lists bare names, not paths, and includes hidden entries and folders, so that a stray temporary
// file or folder makes the comparisons of a folder's contents fail.
QStringList Files(const QString &Folder)
{
    return QDir(Folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Gives an empty array for a file that cannot be opened as well as for an empty one. The tests
// compare the bytes with something expected, so a missing file shows up there; Children relies on
// the same result for a process that has just ended.
QByteArray Read(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Replaces the file's old contents. The bytes are flushed when File goes out of scope, so a
// program started after this call finds them. QVERIFY in a helper records the failure and returns
// from the helper.
void Write(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    QVERIFY(File.open(QIODevice::WriteOnly));
    File.write(Bytes);
}

// Splits one result file block off the front of Bytes (CR LF lines, ending
// with the empty line) and checks its form; returns the candidate lines.
QStringList TakeBlock(QByteArray &Bytes, const QString &Kind)
{
    // The first empty line ends the block. In "H1\r\nH2\r\nA\r\n\r\nrest" it is found at 9: the
    // block is the 9 bytes before it, 13 bytes are removed, "rest" stays in Bytes and the result
    // is the single line "A". Without an empty line Bytes stays as it was and the result is empty.
    const qsizetype End = Bytes.indexOf("\r\n\r\n");
    if (End < 0)
        return {};
    const QString Block = QString::fromUtf8(Bytes.left(End));
    // Cut off before the header is checked, so the next call begins at the next block. Callers
    // take as many blocks as they expect and then require Bytes to be empty, which shows that
    // nothing else is in the file.
    Bytes.remove(0, End + 4);
    QStringList Lines = Block.split(QStringLiteral("\r\n"));
    // Both header lines must be there, or the accesses to Lines[0] and Lines[1] below would go
    // past the end of the list.
    if (Lines.size() < 2)
        return {};
    // Kind is the lower-case word of the header, "validation" or "benchmark", while ResultFileName
    // takes the capitalised word of the file name. The anchors at both ends make stray bytes
    // before the bracket, such as old contents left in the file, a mismatch.
    const QRegularExpression First(QStringLiteral(
        "^\\[\\S.* \\S.*\\] Running \"TarveskBV\" %1 version \\d+\\.\\d+\\.\\d+ with compiler settings: \"R- Q- O\\+\"\\.$").arg(Kind));
    const QRegularExpression Second(QStringLiteral("^OS: \"Linux \\(\\d+\\.\\d+\\.\\d+\\) .*\"\\. CPU :\".+ MHz.* / \\S.*\"\\.$"));
    if (!First.match(Lines[0]).hasMatch() || !Second.match(Lines[1]).hasMatch()) {
        // The caller sees just an empty list that differs from the expected one; this warning
        // shows that the header was the cause and how it read.
        qWarning() << "header lines:" << Lines[0] << Lines[1];
        return {};
    }
    return Lines.mid(2);
}

// Builds what a validation without failures writes: one line for each catalogue entry, in
// catalogue order. The digit comes from the catalogue linked into this test, so the comparisons
// hold only while the test and the program give a routine the same alignment digit.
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
    // The help run gets a folder of its own, so that it cannot disturb the folder whose contents
    // the calling test checks.
    QTemporaryDir Folder;
    const TRun Help = RunProgram(Folder.path(), {QStringLiteral("--help")});
    // Kind is "Validation" or "Benchmark", as in Tarvesk_1.3.1_Validation_... .txt. The digit
    // required after the first underscore keeps the search off routine names, and since no space
    // is allowed the match stays within one word of the text. A failed match captures an empty
    // string, which callers check before they use the name.
    const QRegularExpression Name(QStringLiteral("(Tarvesk_\\d\\S*_%1_\\S+\\.txt)").arg(Kind));
    return Help.ExitCode == 0 ? Name.match(QString::fromUtf8(Help.Output)).captured(1) : QString();
}

// Standard output's lines, without the end of the last.
QStringList OutputLines(const QByteArray &Output)
{
    // "a\nb\n" splits into "a", "b" and an empty piece, which is dropped; empty output gives an
    // empty list. An empty line in the middle stays, and so does a carriage return, so comparing
    // these lines with a block's lines also shows that standard output ends its lines with a bare
    // line feed.
    QStringList Lines = QString::fromUtf8(Output).split(u'\n');
    if (!Lines.isEmpty() && Lines.back().isEmpty())
        Lines.removeLast();
    return Lines;
}

// A missing file, broken JSON or a top level that is no object all give an empty object. Its
// values then read as empty strings, zeros and empty arrays, so the tests check sizes and contents
// and not just that a lookup went through.
QJsonObject ReadJson(const QString &Path)
{
    return QJsonDocument::fromJson(Read(Path)).object();
}

// The command lines of the running children of process Parent.
QMap<qint64, QString> Children(qint64 Parent)
{
    // Keyed by process number. Only direct children are found, since each process names just its
    // own parent; a grandchild would need a second call.
    QMap<qint64, QString> Result;
    for (const QString &Entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool IsProcess = false;
        // /proc also holds folders such as "self" and "sys"; the conversion flag sorts these out,
        // which the number alone could not do, as it is 0 for each of them.
        const qint64 Pid = Entry.toLongLong(&IsProcess);
        if (!IsProcess)
            continue;
        // "pid (name) state ppid ...": the name may hold anything, so count
        // fields from the last parenthesis
        const QByteArray Stat = Read(QStringLiteral("/proc/%1/stat").arg(Pid));
        // For "42 (a b) c) S 7 1" the text after the last parenthesis and its space is "S 7 1", so
        // field 0 is the state and field 1 the parent, 7. If the process has ended since the
        // listing, Stat is empty and the split gives one field, which the size check below passes
        // over.
        const QList<QByteArray> Fields = Stat.mid(Stat.lastIndexOf(')') + 2).split(' ');
        // The kernel separates the arguments in cmdline with zero bytes. They become spaces, so
        // that callers can search the whole command line as one text.
        if (Fields.size() > 1 && Fields[1].toLongLong() == Parent)
            Result.insert(Pid, QString::fromLocal8Bit(Read(QStringLiteral("/proc/%1/cmdline").arg(Pid)).replace('\0', ' ')));
    }
    return Result;
}

// Predicts which built-in entries a run with the same --filter expression takes, in catalogue
// order. The match may lie anywhere in the name unless the expression has anchors. Candidates from
// a --load file are not in this process's catalogue, so tests that load some add their names
// themselves.
QStringList EntryNames(const QString &Pattern)
{
    QStringList Names;
    for (const QString &Name : CatalogueEntryNames()) {
        if (QRegularExpression(Pattern).match(Name).hasMatch())
            Names.append(Name);
    }
    return Names;
}

// The loaded faulty candidates a run of the faults object fails.
const QString FaultFilter = QStringLiteral("^Tarvesk_Fault_");
// Those a validation fails in good time: the one that never returns would
// hold up a run under a limit that lets checks 18 and 19 finish.
const QString ValidationFaultFilter = QStringLiteral("^Tarvesk_Fault_(?!LoopsOn)");

// The limit is passed as text because it is an environment variable; "0.5" means half a second. It
// is added to the display-free environment, so it can be handed to Start or RunMerged directly.
QProcessEnvironment WithTimeLimit(const QByteArray &Seconds)
{
    QProcessEnvironment Environment = WithoutDisplay();
    Environment.insert(QStringLiteral("TARVESKBV_TIME_LIMIT"), QString::fromLatin1(Seconds));
    return Environment;
}

// Both channels arrive in Output through one pipe, in the order in which they were written. With
// two pipes that order would be lost, and ReasonsAfterLines could not tell whether a reason
// follows its own report line.
TRun RunMerged(const QString &Folder, const QStringList &Arguments, const QProcessEnvironment &Environment)
{
    QProcess Process;
    // Has to be set before the start, since it decides how the child's channels are connected.
    Process.setProcessChannelMode(QProcess::MergedChannels);
    Start(Process, Folder, Arguments, Environment);
    return Finish(Process);
}

// From standard output and error in one: each failed candidate's report
// line must be followed at once by its reason, "Name: ...".  The reasons by
// name; empty when the lines are not so.
QMap<QString, QString> ReasonsAfterLines(const QByteArray &Merged, const QString &Result, int Candidates)
{
    // the indented lines under a reason (its replay) are no reasons
    QStringList Lines = OutputLines(Merged).filter(QRegularExpression(FaultFilter));
    Lines.removeIf([](const QString &Line) { return Line.startsWith(QLatin1String("    ")); });
    QMap<QString, QString> Reasons;
    if (Lines.size() != 2 * Candidates)
        return {};
    for (int Index = 0; Index < Lines.size(); Index += 2) {
        const QString Name = Lines[Index].section(u'\t', 0, 0);
        if (!QRegularExpression(QStringLiteral("^%1\t[0-9A-F]\t%2$").arg(Name, Result)).match(Lines[Index]).hasMatch()
            || !Lines[Index + 1].startsWith(Name + QStringLiteral(": ")))
            return {};
        Reasons.insert(Name, Lines[Index + 1].mid(Name.size() + 2));
    }
    return Reasons;
}

// Where a process put the loaded object and what its registers held
// differ from run to run; the rest of a reason is the same.
QString WithoutAddresses(QString Text)
{
    // Works on its own copy of the text. Any eight upper-case hexadecimal digits in a row are
    // masked, decimal ones too; shorter numbers such as "5000" stay and are still compared.
    return Text.replace(QRegularExpression(QStringLiteral("[0-9A-F]{8}")), QStringLiteral("########"));
}

// The expected lines of a filtered run: the full list cut down to the entries the expression
// matches. The order stays that of the catalogue, which is what the runs are compared with.
QStringList ExpectedValidationLines(const QString &Pattern)
{
    QStringList Lines;
    for (const QString &Line : ExpectedValidationLines()) {
        // Compares the whole name in front of the first tab, so an entry whose name merely begins
        // like another one is not taken for it.
        if (EntryNames(Pattern).contains(Line.section(u'\t', 0, 0)))
            Lines.append(Line);
    }
    return Lines;
}

// What a terminal shows after Bytes: a carriage return goes back to the
// start of the line, ESC [ K clears from the cursor to the end of it, a line
// feed starts the next one.
QStringList TerminalScreen(const QByteArray &Bytes)
{
    // The last element is the line the cursor is on, and Column is where the next character goes.
    // The list starts with one empty line, so Lines.back() is valid from the first character on.
    QStringList Lines{QString()};
    qsizetype Column = 0;
    const QString Text = QString::fromUtf8(Bytes);
    for (qsizetype Index = 0; Index < Text.size(); ++Index) {
        const QChar Char = Text[Index];
        // Fetched anew for every character, because appending a line can move the list's elements
        // and leave an older reference dangling.
        QString &Line = Lines.back();
        if (Char == u'\r') {
            Column = 0;
        } else if (Char == u'\n') {
            Lines.append(QString());
            Column = 0;
        } else if (Text.mid(Index, 3) == QLatin1String("\x1b[K")) {
            // Clearing removes the old text from the cursor on. "abc\rX" shows "Xbc", but with the
            // clear sequence after the carriage return it shows "X"; that difference tells a
            // removed progress line from one that is partly overwritten.
            Line.truncate(Column);
            // The sequence has three characters: two are skipped here and the third by the loop's
            // own step.
            Index += 2;
        } else {
            if (Line.size() <= Column)
                Line.resize(Column + 1, u' ');
            // Overwrites what stood in this column, as a terminal does. A tab is kept as one
            // character and not widened to a tab stop, so that a report line read from the screen
            // equals the same line in the result file.
            Line[Column++] = Char;
        }
    }
    return Lines;
}

} // namespace

class UnattendedTest : public QObject {
    Q_OBJECT

private slots:
    void fullValidationRun()
    {
        QTemporaryDir Folder;
        const TRun Run = RunProgram(Folder.path(), {QStringLiteral("-C"), QStringLiteral("-V")});
        QCOMPARE(Run.ExitCode, 0);
        // no error of the program's own (the toolkit may warn about the environment)
        // nothing but what -C says it deleted
        QVERIFY2(!QByteArray(Run.Errors).replace("TarveskBV: -C: no result file to delete\n", "").contains("TarveskBV:"),
                 Run.Errors.constData());
        // standard error is a pipe here, no terminal: no progress line at all
        QVERIFY(!Run.Errors.contains('\r'));
        QVERIFY(!Run.Errors.contains(" of "));
        const QStringList Left = Files(Folder.path());
        QCOMPARE(Left.size(), 1);
        QVERIFY(QRegularExpression(QStringLiteral("^Tarvesk_1\\.3\\.1_Validation_.+\\.txt$")).match(Left.front()).hasMatch());
        QByteArray Bytes = Read(Folder.filePath(Left.front()));
        QVERIFY(!Bytes.contains("\n\n"));   // every line ends in CR LF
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
        // Three things an append can spoil: a bare line feed, bytes that a conversion to text
        // would replace, and a last line without an end. The space after \xfe is needed in the
        // literal, because the b of "bytes" is a hexadecimal digit and would otherwise become part
        // of the escape.
        const QByteArray Old = "old line one\nold \xff\xfe bytes\r\nlast line without end";
        Write(Folder.filePath(Name), Old);
        // Both are started before either is waited for, so they overlap. Between them they also
        // cover both switch prefixes and both letter cases.
        Start(First, Folder.path(), {QStringLiteral("-V")});
        Start(Second, Folder.path(), {QStringLiteral("/v")});
        const TRun One = Finish(First), Two = Finish(Second);
        QCOMPARE(One.ExitCode, 0);
        QCOMPARE(Two.ExitCode, 0);
        QCOMPARE(Files(Folder.path()), QStringList{Name});
        QByteArray Bytes = Read(Folder.filePath(Name));
        // The unfinished old line gets its line end before the first block; everything before that
        // must be unchanged byte for byte. Two bytes more than Old are then cut off, so that
        // TakeBlock starts exactly at a header.
        QVERIFY(Bytes.startsWith(Old + "\r\n"));
        Bytes.remove(0, Old.size() + 2);
        QCOMPARE(TakeBlock(Bytes, QStringLiteral("validation")), ExpectedValidationLines());
        // Which run wrote first does not matter, as both blocks hold the same lines. If the runs
        // had mixed their writes, a header or a line list would be wrong in at least one of the
        // two.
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
        // The old text proves the deletion: had the benchmark file merely been appended to,
        // "stale" would stand before the header and TakeBlock would refuse the block.
        Write(Folder.filePath(Validation), "stale\r\n");
        Write(Folder.filePath(Benchmark), "stale\r\n");
        const TRun Run = RunProgram(Folder.path(), {QStringLiteral("-b"), QStringLiteral("-V"), QStringLiteral("/c")});
        QCOMPARE(Run.ExitCode, 0);
        // The validation file was deleted and not written again, although -V was given too.
        QCOMPARE(Files(Folder.path()), QStringList{Benchmark});
        QByteArray Bytes = Read(Folder.filePath(Benchmark));
        const QStringList Lines = TakeBlock(Bytes, QStringLiteral("benchmark"));
        QVERIFY(Bytes.isEmpty());
        QCOMPARE(Lines.size(), CatalogueSize);
        QStringList Names;
        // Starts below zero, so that a first figure of 0 passes the order check.
        int Previous = -1;
        for (const QString &Line : Lines) {
            const QStringList Fields = Line.split(QLatin1Char('\t'));
            // Name, digit and figure. A failed candidate's line has a fourth field, so this also
            // shows that every candidate got a figure.
            QCOMPARE(Fields.size(), 3);
            bool IsNumber = false;
            const int Figure = Fields[2].toInt(&IsNumber);
            QVERIFY2(IsNumber, qPrintable(Line));
            QVERIFY(Figure >= Previous);   // ascending order of figures
            Previous = Figure;
            Names.append(Fields[0]);
        }
        // The block is ordered by figure, which differs from run to run; sorting both lists by
        // name leaves the question whether each entry is there exactly once.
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
        Write(Folder.filePath(QStringLiteral("other.txt")), "x");
        QProcessEnvironment Interactive = WithoutDisplay();
        Interactive.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess Process;
        Start(Process, Folder.path(), {QStringLiteral("-C")}, Interactive);
        QVERIFY(Process.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(Files(Folder.path()), QStringList{QStringLiteral("other.txt")}, 20000);
        QTest::qWait(1000);
        QCOMPARE(Process.state(), QProcess::Running);   // the window stays open
        Process.kill();
        Process.waitForFinished();
        // and says which files it deleted
        const QByteArray Errors = Process.readAllStandardError();
        for (const QString &File : {Validation, Benchmark})
            QVERIFY2(Errors.contains("TarveskBV: -C deleted " + File.toUtf8() + '\n'), Errors.constData());
        QVERIFY(!Errors.contains("other.txt"));
        // with nothing to delete, that
        const TRun Again = RunProgram(Folder.path(), {"-C", "-V", "--filter", "WEV_PAS_2_a$"});
        QVERIFY2(Again.Errors.contains("TarveskBV: -C: no result file to delete\n") && !Again.Errors.contains("deleted"),
                 Again.Errors.constData());
    }

    void windowOutlivesItsOutput()
    {
        // Regression: the window vanished without a word when its standard
        // error was a pipe whose reader had gone (a closed terminal, the end
        // of "| head"): the broken-pipe signal of its next note ended it.
        // Here the note is what -C says it deleted.
        QTemporaryDir Folder;
        const QString Validation = ResultFileName(QStringLiteral("Validation"));
        Write(Folder.filePath(Validation), "x");
        int Ends[2];
        QVERIFY(::pipe(Ends) == 0);
        ::close(Ends[0]);
        QProcessEnvironment Interactive = WithoutDisplay();
        Interactive.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess Process;
        // both outputs into the pipe nobody reads, the signal as a shell leaves it
        const int Gone = Ends[1];
        Process.setChildProcessModifier([Gone] {
            ::signal(SIGPIPE, SIG_DFL);
            ::dup2(Gone, STDOUT_FILENO);
            ::dup2(Gone, STDERR_FILENO);
        });
        Start(Process, Folder.path(), {QStringLiteral("-C")}, Interactive);
        QVERIFY(Process.waitForStarted());
        ::close(Ends[1]);
        QTRY_COMPARE_WITH_TIMEOUT(Files(Folder.path()), QStringList(), 20000);
        QTest::qWait(1500);
        QCOMPARE(Process.state(), QProcess::Running);   // the window stays open
        Process.kill();
        Process.waitForFinished();
    }

    void otherParametersDoNothing_data()
    {
        // The column's name and type must be those of the QFETCH in the test; Qt Test links the
        // two by this text while running.
        QTest::addColumn<QStringList>("Arguments");
        QTest::newRow("-X") << QStringList{"-X"};
        QTest::newRow("a file name") << QStringList{"results.txt"};
        QTest::newRow("no prefix, long") << QStringList{"B", "-Bench", "V", "-fliter"};
        // the toolkit's own options are parameters like any other
        QTest::newRow("-platform nosuch") << QStringList{"-platform", "nosuch"};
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
        QTest::qWait(4000);
        QCOMPARE(Process.state(), QProcess::Running);
        QCOMPARE(Files(Folder.path()), QStringList{QStringLiteral("results.txt")});
        Process.kill();
        Process.waitForFinished();
        // one warning names them; the toolkit took none of them
        const QList<QByteArray> Lines = Process.readAllStandardError().split('\n');
        QList<QByteArray> Warnings, Others;
        for (const QByteArray &Line : Lines)
            (Line.startsWith("TarveskBV: warning: ignored ") ? Warnings : Others).append(Line);
        QCOMPARE(Warnings.size(), 1);
        for (const QString &Argument : Arguments)
            QVERIFY2(Warnings.front().contains("\"" + Argument.toUtf8() + '"'), Warnings.front().constData());
        for (const QByteArray &Line : Others)
            QVERIFY2(!Line.contains("nosuch"), Line.constData());
    }

    void unwritableResultFile()
    {
        // a folder where the result file should be: the run reports the error
        // on standard error, exits non-zero, and the folder is untouched
        QTemporaryDir Folder;
        const QString Benchmark = ResultFileName(QStringLiteral("Benchmark"));
        QVERIFY(!Benchmark.isEmpty());
        // Creates the folder and one inside it. The inner folder makes it possible to see that the
        // program did not replace or empty the outer one to get its file written.
        QVERIFY(QDir(Folder.path()).mkpath(Benchmark + QStringLiteral("/inside")));
        const TRun Run = RunProgram(Folder.path(), {QStringLiteral("-B")});
        QVERIFY(Run.ExitCode != 0);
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
        // -h is --help, also beside a switch, which then runs nothing
        const TRun Short = RunProgram(Folder.path(), {QStringLiteral("-V"), QStringLiteral("-h")});
        QCOMPARE(Short.ExitCode, 0);
        QCOMPARE(Short.Output, Help.Output);
        const TRun Version = RunProgram(Folder.path(), {QStringLiteral("--version")});
        QCOMPARE(Version.ExitCode, 0);
        QVERIFY2(Version.Output.contains("1.3.1"), Version.Output.constData());
        QVERIFY(Files(Folder.path()).isEmpty());
    }

    void filteredValidation()
    {
        // only the matching entries run, in catalogue order; "/v" after
        // --filter is the expression, not the switch
        QTemporaryDir Folder;
        const TRun Run = RunProgram(Folder.path(), {QStringLiteral("-V"), QStringLiteral("--filter"),
                                                    QStringLiteral("WEV_PAS_2_[ab]$|/v")});
        QCOMPARE(Run.ExitCode, 0);
        const QStringList Left = Files(Folder.path());
        QCOMPARE(Left.size(), 1);
        QByteArray Bytes = Read(Folder.filePath(Left.front()));
        QStringList Expected;
        for (const QString &Line : ExpectedValidationLines()) {
            // The tab in the compared text ends the name, so entries with longer names that begin
            // the same way are not counted.
            if (Line.startsWith(QLatin1String("Tarvesk_WEV_PAS_2_a\t"))
                || Line.startsWith(QLatin1String("Tarvesk_WEV_PAS_2_b\t")))
                Expected.append(Line);
        }
        // Guards the comparison below: if the two names left the catalogue, Expected would be
        // empty and would equal the empty list TakeBlock returns on a failure.
        QCOMPARE(Expected.size(), 2);
        QCOMPARE(TakeBlock(Bytes, QStringLiteral("validation")), Expected);
        QVERIFY(Bytes.isEmpty());
    }

    void runGoesIntoTheStore()
    {
        // after its block: the store's table is the file's table; a store
        // that cannot be reached fails the run, and the block stays
        QTemporaryDir Folder;
        // One short filter serves all runs of this test, so every block and every stored run holds
        // the same single candidate.
        const QStringList Filtered = {QStringLiteral("-V"), QStringLiteral("--filter"), QStringLiteral("WEV_PAS_2_a$")};
        const TRun Stored = RunProgram(Folder.path(), Filtered + QStringList{"--store", "runs.db"});
        QCOMPARE(Stored.ExitCode, 0);
        const QString File = Folder.filePath(ResultFileName(QStringLiteral("Validation")));
        // Asks the separate results program for its table, of a file or of a store. Any failure
        // gives "failed" instead of the output, so it can be compared like a table.
        auto Table = [&](const QStringList &Arguments) {
            QProcess Results;
            Results.setWorkingDirectory(Folder.path());
            Results.start(QStringLiteral(TARVESK_RESULTS_PATH), QStringList{"table"} + Arguments);
            return Results.waitForFinished(60000) && Results.exitCode() == 0 ? Results.readAllStandardOutput()
                                                                               : QByteArray("failed");
        };
        QVERIFY(Table({File}).contains("Tarvesk_WEV_PAS_2_a | Passed"));
        // Two failed calls would also be equal, so this comparison relies on the check before it,
        // which shows that the file's table is a real one with the candidate in it.
        QCOMPARE(Table({"--db", "runs.db"}), Table({File}));

        // The timeout in the connection text keeps the attempt short. Exit code 1 then means that
        // the run was made but could not be stored, unlike code 2, which is for refused arguments.
        const TRun Unreachable = RunProgram(Folder.path(), Filtered + QStringList{"--store",
            "postgresql://nobody@127.0.0.1:1/none?connect_timeout=2"});
        QCOMPARE(Unreachable.ExitCode, 1);
        QVERIFY2(Unreachable.Errors.contains("but not in the results store"), Unreachable.Errors.constData());
        QByteArray Bytes = Read(File);
        // Without -C the second run appended to the file. Both blocks are compared with the first
        // run's standard output, so the second shows that the failing store cost the file nothing.
        QCOMPARE(TakeBlock(Bytes, QStringLiteral("validation")), OutputLines(Stored.Output));
        QCOMPARE(TakeBlock(Bytes, QStringLiteral("validation")), OutputLines(Stored.Output));
        QVERIFY(Bytes.isEmpty());

        // A connection text with a password in it is refused as an argument, with code 2, and the
        // message must not repeat the password.
        const TRun Refused = RunProgram(Folder.path(), Filtered + QStringList{"--store", "postgresql://u:secret@h/db"});
        QCOMPARE(Refused.ExitCode, 2);
        QVERIFY2(!Refused.Errors.contains("secret"), Refused.Errors.constData());
    }

    void oneRunCountsOnce()
    {
        // Regression: the text block and the JSON file of one run were two
        // runs: two columns, two runs in the store.  In a zone far from UTC,
        // where the block's local time and the JSON's offset time differ as
        // text, they are one column, and the store takes the run once.
        QTemporaryDir Folder;
        QProcessEnvironment Zone = WithoutDisplay();
        Zone.insert(QStringLiteral("TZ"), QStringLiteral("Asia/Kolkata"));
        for (const QStringList &Run : {QStringList{"-B", "--json", "b.json"}, QStringList{"-V", "--json", "v.json"}}) {
            QProcess Process;
            Start(Process, Folder.path(), Run + QStringList{"--filter", "WEV_PAS_2_[ab]$", "--machine", "lab-7"}, Zone);
            QCOMPARE(Finish(Process).ExitCode, 0);
        }
        const QStringList Files = {ResultFileName(QStringLiteral("Benchmark")), ResultFileName(QStringLiteral("Validation")),
                                   "b.json", "v.json"};
        auto Results = [&](const QStringList &Arguments) {
            QProcess Process;
            Process.setWorkingDirectory(Folder.path());
            Process.start(QStringLiteral(TARVESK_RESULTS_PATH), Arguments);
            return Process.waitForFinished(60000) && Process.exitCode() == 0 ? QString::fromUtf8(Process.readAllStandardOutput())
                                                                               : QStringLiteral("failed");
        };
        const QString Table = Results(QStringList{"table"} + Files);
        const QStringList Rows = Table.split(u'\n', Qt::SkipEmptyParts).filter(QRegularExpression(QStringLiteral("^\\|")));
        // a candidate, a benchmark column, a validation column, one machine:
        // the one the JSON names, not the processor the text block names
        QVERIFY2(Rows.size() == 4 && Rows[0].count(u'|') == 4 && Rows[2].count(u'|') == 4, qPrintable(Table));
        QVERIFY2(Rows[0].count(QStringLiteral("| lab-7, ")) == 2, qPrintable(Table));
        QCOMPARE(Table.count(QStringLiteral("\n- ")), 1);
        const QString Imported = Results(QStringList{"import"} + Files);
        QVERIFY2(Imported.contains(QLatin1String("b.json: 1 block, 0 new"))
                     && Imported.contains(QLatin1String("v.json: 1 block, 0 new")),
                 qPrintable(Imported));
        QCOMPARE(Results({"table", "--db", "tarvesk-results.db"}), Table);
        // the JSON first, the text after: the same runs of the same machine
        // (the rows in the order the JSON lists the candidates)
        const QStringList JsonFirst = Files.mid(2) + Files.mid(0, 2);
        const QString Again = Results(QStringList{"import", "--db", "again.db"} + JsonFirst);
        QVERIFY2(Again.contains(QLatin1String(": 1 block, 0 new")), qPrintable(Again));
        auto Sorted = [](const QString &Text) {
            QStringList Lines = Text.split(u'\n');
            Lines.sort();
            return Lines;
        };
        QCOMPARE(Sorted(Results({"table", "--db", "again.db"})), Sorted(Table));
        QCOMPARE(Results(QStringList{"table"} + JsonFirst).split(u'\n').first(), Rows[0]);
    }

    void provenanceOfARun()
    {
        // Every stored run says where it comes from, as its JSON does: the
        // build that ran, the machine's state, and each candidate's code
        // (for a built-in the bytes the build extracted, shared by a twin;
        // for a loaded routine one code for every copy), under the
        // --machine name.
        QTemporaryDir Folder;
        const QStringList Common{"-V", "--load", EXAMPLE_CPP_PATH, "--store", "runs.db", "--machine", "lab-7"};
        QCOMPARE(RunProgram(Folder.path(), Common + QStringList{"--filter", "WEV_PAS_a$|WEV_PAS_1_a$|Example",
                                                                "--json", "run.json"}).ExitCode, 0);
        QCOMPARE(RunProgram(Folder.path(), Common + QStringList{"--placements", "2", "--filter", "Example",
                                                                "--json", "placed.json"}).ExitCode, 0);
        auto Sha256Of = [](const QString &File) {
            return QString::fromLatin1(QCryptographicHash::hash(Read(File), QCryptographicHash::Sha256).toHex());
        };
        auto BlockIn = [&](const QString &Json) {
            const TReadResult Result = ReadResultFile(Folder.filePath(Json));
            return Result.Blocks.size() == 1 ? Result.Blocks.front() : TResultBlock();
        };
        const TResultBlock RunBlock = BlockIn(QStringLiteral("run.json"));
        const TRunProvenance &Run = RunBlock.Provenance;
        const TRunProvenance Placed = BlockIn(QStringLiteral("placed.json")).Provenance;
        QVERIFY(Run.ToolVersion.startsWith(QStringLiteral("1.3.1.")));
        QCOMPARE(Run.ToolBuild, Sha256Of(QStringLiteral(TARVESKBV_PATH)).left(16));
        QCOMPARE(Run.Kernel, QString::fromLatin1(Read(QStringLiteral("/proc/sys/kernel/osrelease")).trimmed()));
        QCOMPARE(Run.Smt, QString::fromStdString(SimultaneousMultithreading()));
        QCOMPARE(RunBlock.Fingerprint.size(), 16);
        const QString Pas = Sha256Of(QStringLiteral(CANDIDATE_CODE_DIR "/Tarvesk_WEV_PAS.bin"));
        const QString Example = Run.CodeSha256.value(QStringLiteral("Tarvesk_Example_Cpp"));
        QCOMPARE(Run.CodeSha256.keys(), (QStringList{"Tarvesk_Example_Cpp", "Tarvesk_WEV_PAS_1_a", "Tarvesk_WEV_PAS_a"}));
        QCOMPARE(Run.CodeSha256.value(QStringLiteral("Tarvesk_WEV_PAS_a")), Pas);
        QCOMPARE(Run.CodeSha256.value(QStringLiteral("Tarvesk_WEV_PAS_1_a")), Pas);
        QVERIFY(Example.size() == 64 && Example != Pas);
        QCOMPARE(Placed.CodeSha256.keys(), (QStringList{"Tarvesk_Example_Cpp_a", "Tarvesk_Example_Cpp_b"}));
        QCOMPARE(Placed.CodeSha256.values(), (QStringList{Example, Example}));

        TStoreLocation Location;
        Location.FileName = Folder.filePath(QStringLiteral("runs.db"));
        TResultStore Store(Location);
        const TFallible<QList<TResultBlock>> Stored = Store.Read();
        QVERIFY(Stored && Stored->size() == 2);
        QCOMPARE((*Stored)[0].MachineName, QStringLiteral("lab-7"));
        QCOMPARE((*Stored)[1].MachineName, QStringLiteral("lab-7"));
        QCOMPARE((*Stored)[0].Provenance, Run);
        QCOMPARE((*Stored)[1].Provenance, Placed);
        QCOMPARE((*Stored)[0].Fingerprint, RunBlock.Fingerprint);
        QCOMPARE((*Stored)[1].Fingerprint, RunBlock.Fingerprint);
    }

    void storeEqualsImport()
    {
        // Regression: --store read the whole result file back and took the
        // run time and the machine out of its texts.  The run's record goes
        // in as it is: a store filled by --store holds what an import of
        // the same files holds, block by block.
        QTemporaryDir Folder;
        const QStringList Validate = {"-V", "--filter", "WEV_PAS_2_a$", "--store", "runs.db"};
        for (int Run = 0; Run < 2; ++Run)
            QCOMPARE(RunProgram(Folder.path(), Validate).ExitCode, 0);
        QCOMPARE(RunProgram(Folder.path(), {"-B", "--filter", "Tib_Pas_1_a$", "--store", "runs.db"}).ExitCode, 0);
        QProcess Import;
        Import.setWorkingDirectory(Folder.path());
        Import.start(QStringLiteral(TARVESK_RESULTS_PATH),
                     {"import", "--db", "imported.db", ResultFileName(QStringLiteral("Validation")),
                      ResultFileName(QStringLiteral("Benchmark"))});
        QVERIFY(Import.waitForFinished(60000));
        QCOMPARE(Import.exitCode(), 0);

        auto Blocks = [&](const QString &Name) {
            TStoreLocation Location;
            Location.FileName = Folder.filePath(Name);
            TResultStore Store(Location);
            const TFallible<QList<TResultBlock>> Blocks = Store.Read();
            return Blocks ? *Blocks : QList<TResultBlock>();
        };
        const QList<TResultBlock> Stored = Blocks(QStringLiteral("runs.db"));
        const QList<TResultBlock> Imported = Blocks(QStringLiteral("imported.db"));
        QCOMPARE(Stored.size(), 3);
        QCOMPARE(Imported.size(), Stored.size());
        for (qsizetype Index = 0; Index < Stored.size(); ++Index) {
            QCOMPARE(BlockDigest(Stored[Index]), BlockDigest(Imported[Index]));
            // the record knows the machine's fingerprint, the text does not
            QCOMPARE(Stored[Index].Fingerprint.size(), 16);
            TResultBlock FromText = Imported[Index];
            FromText.Fingerprint = Stored[Index].Fingerprint;
            CompareBlocks(Stored[Index], FromText);
            if (QTest::currentTestFailed())
                return;
        }
        // the second validation block follows the first in its file
        QCOMPARE(Stored[1].Index, 2);
        QVERIFY(Stored[0].RunTime.has_value() && !Stored[0].MachineName.isEmpty());
    }

    void deepValidationOfLoadedRoutines()
    {
        // Each faulty routine passes the 25 checks and fails the deep
        // validation, in a worker, with its reason and its smallest input on
        // standard error; the replay command printed fails it again.  The
        // correct ones pass: one reading whole aligned words, one in plain C.
        QTemporaryDir Folder;
        const QStringList Arguments = {"-V", "--load", LOAD_FIXTURE_DEEP_PATH, "--filter", "Tarvesk_Deep_",
                                       "--deep", "--deep-seconds", "0.5", "--jobs", "4", "--json", "v.json"};
        const TRun Run = RunProgram(Folder.path(), Arguments);
        QCOMPARE(Run.ExitCode, 1);   // a candidate failed
        const QStringList Lines = OutputLines(Run.Output);
        const QString Errors = QString::fromUtf8(Run.Errors);
        const QList<std::pair<QString, QString>> Expected = {
            {"AlignedWords", ""},
            {"ComparesAddressesSigned", "wrong result\n    input: 1 byte \"a\" at address 0x7FFFFFFF"},
            {"Correct", ""},
            {"CountsIn16Bits", "wrong result\n"},
            {"KeepsCountBelowStack", "wrong result while a signal arrived\n"},
            {"PlainC", ""},
            {"ReadsPastTheEnd", "read outside the readable bytes"},
            {"UsesStaticScratch", "wrong result when called from several threads at once\n"},
        };
        QCOMPARE(Lines.size(), Expected.size());
        for (qsizetype Index = 0; Index < Expected.size(); ++Index) {
            const QString Name = "Tarvesk_Deep_" + Expected[Index].first;
            const QString &Reason = Expected[Index].second;
            QVERIFY2(Lines[Index].startsWith(Name + '\t') && Lines[Index].endsWith(Reason.isEmpty() ? "\tPassed" : "\tFailed"),
                     qPrintable(Lines[Index]));
            // A passing routine may still carry a warning (the kernel may refuse the top of the
            // address space where this process's stack lies), but never a failure.
            if (Reason.isEmpty())
                QVERIFY2(!Errors.contains(Name + ": deep validation failed"), qPrintable(Errors));
            else
                QVERIFY2(Errors.contains(Name + ": deep validation failed: " + Reason), qPrintable(Errors));
        }
        QVERIFY2(Errors.contains(QRegularExpression("deep validation with seed [0-9]+")), qPrintable(Errors));
        const QJsonArray List = ReadJson(Folder.filePath("v.json")).value("validations").toArray();
        QCOMPARE(List.size(), Expected.size());
        QVERIFY(List[0].toObject().value("deep").toObject().value("passed").toBool());
        const QJsonObject Failure = List[6].toObject().value("deep").toObject().value("failure").toObject();
        QCOMPARE(Failure.value("kind").toString(), QStringLiteral("read outside the readable bytes"));
        const QJsonObject Straddling = List[1].toObject().value("deep").toObject().value("failure").toObject();
        QCOMPARE(Straddling.value("address_class").toString(), QStringLiteral("straddle"));
        QCOMPARE(Straddling.value("text_address").toString(), QStringLiteral("0x7FFFFFFF"));
        const QJsonObject Signalled = List[4].toObject().value("deep").toObject().value("failure").toObject();
        QCOMPARE(Signalled.value("condition").toString(), QStringLiteral("signals"));

        // the replays, run by the shell as a user would paste them: a fault
        // of the first round's, one under signals, one across 0x80000000,
        // one beside other threads; a replay names no seed, which it ignores
        for (const qsizetype Index : {6, 4, 1, 7}) {
            const QString Name = "Tarvesk_Deep_" + Expected[Index].first;
            const QRegularExpressionMatch Replay =
                QRegularExpression(Name + ": deep validation failed:[^\n]*\n(?:    [^\n]*\n)*?    replay: ([^\n]+)\n")
                    .match(Errors);
            QVERIFY2(Replay.hasMatch(), qPrintable(Errors));
            QProcess Shell;
            Shell.setWorkingDirectory(Folder.path());
            Shell.setProcessEnvironment(WithoutDisplay());
            Shell.start(QStringLiteral("/bin/sh"), {"-c", Replay.captured(1)});
            QVERIFY(Shell.waitForFinished(300000));
            QCOMPARE(Shell.exitCode(), 1);   // it fails again
            const QStringList Again = OutputLines(Shell.readAllStandardOutput());
            QCOMPARE(Again, QStringList{Lines[Index]});
            const QByteArray ReplayErrors = Shell.readAllStandardError();
            QVERIFY(ReplayErrors.contains((Name + ": deep validation failed: " + Expected[Index].second).toUtf8()));
            QVERIFY2(!ReplayErrors.contains("with seed"), ReplayErrors.constData());
        }
    }

    void randomComparisonInParts()
    {
        // Split over three workers, the random comparison still finds what
        // only it can find, and the lines are those of one process; a
        // routine that keeps the contract gets the whole budget's cases.
        QList<QStringList> Lines;
        QList<QJsonArray> Lists;
        for (const char *Jobs : {"1", "3"}) {
            QTemporaryDir Folder;
            const TRun Run = RunProgram(Folder.path(), {"-V", "--load", LOAD_FIXTURE_DEEP_PATH, "--filter",
                                                        "Tarvesk_Random_|Tarvesk_Deep_Correct", "--deep",
                                                        "--deep-seconds", "3", "--jobs", Jobs, "--json", "v.json"});
            QCOMPARE(Run.ExitCode, 1);   // a candidate failed
            QVERIFY2(Run.Errors.contains("Tarvesk_Random_LosesMidLengths: deep validation failed: wrong result"),
                     Run.Errors.constData());
            Lines.append(OutputLines(Run.Output));
            Lists.append(ReadJson(Folder.filePath("v.json")).value("validations").toArray());
        }
        QCOMPARE(Lines[1], Lines[0]);
        QCOMPARE(Lines[1].size(), 2);
        QVERIFY2(Lines[1][1].startsWith("Tarvesk_Random_LosesMidLengths\t") && Lines[1][1].endsWith("\tFailed"),
                 qPrintable(Lines[1][1]));
        for (const QJsonArray &List : Lists) {
            const QJsonObject Failure = List[1].toObject().value("deep").toObject().value("failure").toObject();
            QCOMPARE(Failure.value("phase").toString(), QStringLiteral("random comparison"));
            QVERIFY(Failure.contains("random_case"));
        }
        // the parts' cases together, about as many as one process's
        const double Whole = Lists[0][0].toObject().value("deep").toObject().value("random_cases").toDouble();
        const double Parts = Lists[1][0].toObject().value("deep").toObject().value("random_cases").toDouble();
        QVERIFY2(Parts > Whole / 3, qPrintable(QStringLiteral("%1 cases in parts, %2 in one").arg(Parts).arg(Whole)));
    }

    void deepValidationOfTheBuiltIns()
    {
        // the built-ins read the terminator and at most two bytes after it,
        // in eight workers as in one process
        QTemporaryDir Folder;
        // Without a filter the whole catalogue is validated. The expected lines are those of a run
        // without --deep, so neither the deep part nor the eight workers may change the report.
        const TRun Run = RunProgram(Folder.path(), {"-V", "--deep", "--deep-seconds", "0.2", "--jobs", "8"});
        QCOMPARE(Run.ExitCode, 0);
        QCOMPARE(OutputLines(Run.Output), ExpectedValidationLines());
        QVERIFY2(!Run.Errors.contains("deep validation failed"), Run.Errors.constData());
    }

    void refusedAddressesWarned()
    {
        // a worker whose 0x80000000 is taken passes without the straddling
        // texts, and the run says once that nothing was tested there
        QTemporaryDir Folder;
        const TRun Run = RunProgram(Folder.path(), {"-V", "--load", LOAD_FIXTURE_OCCUPIED_PATH, "--filter", "BesideTheMark", "--deep",
                                                    "--deep-seconds", "0", "--json", "v.json"});
        QCOMPARE(Run.ExitCode, 0);
        const QStringList Lines = OutputLines(Run.Output);
        QCOMPARE(Lines.size(), 1);
        QVERIFY2(Lines[0].startsWith("Tarvesk_Deep_BesideTheMark\t") && Lines[0].endsWith("\tPassed"),
                 qPrintable(Lines[0]));
        const QByteArray Warning = "TarveskBV: warning: Tarvesk_Deep_BesideTheMark: the kernel refused all of the "
                                   "deep validation's texts at 0x80000000: nothing was tested there\n";
        QCOMPARE(Run.Errors.count(Warning), 1);
        QCOMPARE(Run.Errors.count("the kernel refused"), 1);
        const QJsonArray Classes = ReadJson(Folder.filePath("v.json"))
                                       .value("validations").toArray()[0].toObject()
                                       .value("deep").toObject().value("address_classes").toArray();
        QCOMPARE(Classes.size(), 3);
        QCOMPARE(Classes[1].toObject().value("placed").toInteger(), 0);
        QVERIFY(Classes[1].toObject().value("refused").toInteger() > 0);
    }

    void floorResultFile_data()
    {
        QTest::addColumn<QStringList>("Arguments");
        QTest::addColumn<bool>("Floor");
        // The two rows differ in --floor, and they also give -C and -B in either order, which must
        // make no difference.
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
        const QString FloorBenchmark = Benchmark.chopped(4) + QStringLiteral("_Floor.txt");
        for (const QString &Name : {Validation, Benchmark, FloorBenchmark})
            Write(Folder.filePath(Name), "stale\r\n");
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
        QVERIFY(Fields[2].toInt(&IsNumber) > 0 && IsNumber);
        // each warning is one line of its own, never the program's error;
        // -C names each file it deleted
        for (const QByteArray &Line : Run.Errors.split('\n'))
            QVERIFY2(!Line.startsWith("TarveskBV: ") || Line.startsWith("TarveskBV: warning: ")
                         || Line.startsWith("TarveskBV: -C deleted "),
                     Line.constData());
        for (const QString &Name : {Validation, Benchmark, FloorBenchmark})
            QVERIFY2(Run.Errors.contains("TarveskBV: -C deleted " + Name.toUtf8() + '\n'), Run.Errors.constData());
    }

    void badArgumentsRunNothing_data()
    {
        // Message is a part of the expected error text, not the whole. Apart from the --C row,
        // each row carries -C together with -V or -B, so arguments wrongly accepted would delete
        // the two prepared files and be noticed.
        QTest::addColumn<QStringList>("Arguments");
        QTest::addColumn<QString>("Message");
        QTest::newRow("invalid filter") << QStringList{"-C", "-V", "--filter", "WEV("} << "filter";
        QTest::newRow("filter matching nothing") << QStringList{"-C", "-B", "--filter=^Nothing$"}
                                                 << "filter";
        QTest::newRow("filter without its value") << QStringList{"-C", "-V", "--filter"} << "filter";
        QTest::newRow("empty filter") << QStringList{"-C", "-V", "--filter="} << "--filter needs a regular expression";
        QTest::newRow("mistyped option") << QStringList{"-C", "-B", "--fliter", "X"}
                                         << "unknown option --fliter: did you mean --filter?";
        QTest::newRow("switch with two dashes") << QStringList{"--C", "-V"} << "unknown option --C";
        QTest::newRow("jobs that is no number") << QStringList{"-C", "-V", "--jobs", "many"} << "jobs";
        QTest::newRow("load of a missing file") << QStringList{"-C", "-V", "--load", "missing.so"}
                                                << "--load \"missing.so\": cannot read the file";
        QTest::newRow("load of a folder") << QStringList{"-C", "-V", "--load", "/"}
                                          << "--load \"/\": cannot read the file";
        QTest::newRow("load of a text file") << QStringList{"-C", "-V", "--load", NOT_AN_OBJECT_PATH}
                                             << "not a 32-bit x86 ELF shared object";
        QTest::newRow("load of a 64-bit program") << QStringList{"-C", "-V", "--load", "/bin/sh"}
                                                  << "--load \"/bin/sh\": not a 32-bit x86 ELF shared object";
        QTest::newRow("load without a candidate") << QStringList{"-C", "-V", "--load", LOAD_FIXTURE_EMPTY_PATH}
                                                  << "holds no global function whose name begins with Tarvesk_";
        QTest::newRow("load of a built-in name") << QStringList{"-C", "-V", "--load", LOAD_FIXTURE_CLASH_PATH}
                                                 << "Tarvesk_Tib_Pas_1_a is already in the catalogue";
        // The first --load adds the names, and the second meets them again; a clash is looked for
        // among loaded candidates as well as against the built-ins.
        QTest::newRow("load of one file twice")
            << QStringList{"-C", "-B", "--load", LOAD_FIXTURE_PATH, "--load", LOAD_FIXTURE_PATH}
            << "Tarvesk_Fixture_ChangesEdi is already in the catalogue";
        // The name matches neither a built-in nor a candidate of the fixture, so loading a file
        // does not excuse a filter that selects nothing.
        QTest::newRow("filter matching no loaded name")
            << QStringList{"-C", "-V", "--load", LOAD_FIXTURE_PATH, "--filter", "Fixture_Wrong"} << "filter";
        QTest::newRow("json in a missing folder") << QStringList{"-C", "-V", "--json", "missing/run.json"}
                                                  << "missing/run.json";
        QTest::newRow("json naming a folder") << QStringList{"-C", "-B", "--json=."} << "--json";
        QTest::newRow("bmf in a missing folder") << QStringList{"-C", "-B", "--bmf", "missing/run.bmf.json"}
                                                 << "--bmf \"missing/run.bmf.json\" cannot be written";
        // The same file spelled in two ways, so comparing the two arguments as plain text would
        // not notice it.
        QTest::newRow("bmf naming the json file") << QStringList{"-C", "-B", "--json", "run.json", "--bmf", "./run.json"}
                                                  << "--bmf \"./run.json\" is the --json file as well";
        QTest::newRow("bmf without its value") << QStringList{"-C", "-B", "--bmf"} << "--bmf needs a value";
        QTest::newRow("machine of no name") << QStringList{"-C", "-V", "--machine="} << "--machine needs a name";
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
        // Code 2 marks refused arguments. The runs that get as far as their work and then fail end
        // with 1 or, after a lost worker, with 3.
        QCOMPARE(Run.ExitCode, 2);
        QVERIFY2(Run.Errors.startsWith("TarveskBV: ") && Run.Errors.contains(Message.toUtf8()),
                 Run.Errors.constData());
        // The arguments have to be checked completely before -C is obeyed; clearing first would
        // lose the user's results over a typing mistake.
        QCOMPARE(Read(Folder.filePath(Validation)), QByteArray("kept\r\n"));
        QCOMPARE(Read(Folder.filePath(Benchmark)), QByteArray("kept\r\n"));
        // Just the two prepared files: no JSON file and no other output was begun before the
        // refusal.
        QCOMPARE(Files(Folder.path()).size(), 2);
    }

    void loadedCandidatesInTheBlock()
    {
        // The loaded entries follow the built-ins, file after file and each
        // file's in name order, and take part in the block like them; the
        // filter picks from all of them.
        QTemporaryDir Folder;
        const TRun Run = RunProgram(Folder.path(), {"-V", "--load", EXAMPLE_CPP_PATH, "--load", EXAMPLE_ASM_PATH,
                                                    "--load", LOAD_FIXTURE_PATH, "--filter",
                                                    "Example|Fixture|^Tarvesk_Tib_Pas_1_a$"});
        QCOMPARE(Run.ExitCode, 1);   // a candidate failed
        const QStringList Left = Files(Folder.path());
        QCOMPARE(Left.size(), 1);
        QByteArray Bytes = Read(Folder.filePath(Left.front()));
        const QStringList Lines = TakeBlock(Bytes, QStringLiteral("validation"));
        QVERIFY(Bytes.isEmpty());
        QCOMPARE(Lines.size(), 5);
        QCOMPARE(Lines[0], ExpectedValidationLines().front());
        const QStringList Names{"Tarvesk_Example_Cpp", "Tarvesk_Example_Asm", "Tarvesk_Fixture_ChangesEdi",
                                "Tarvesk_Fixture_Correct"};
        const QStringList Results{"Passed", "Passed", "Failed", "Passed"};
        for (int Index = 0; Index < Names.size(); ++Index) {
            const QRegularExpression Line(QStringLiteral("^%1\t[0-9A-F]\t%2$").arg(Names[Index], Results[Index]));
            QVERIFY2(Line.match(Lines[Index + 1]).hasMatch(), qPrintable(Lines[Index + 1]));
        }
    }

    void ownRoutineInC()
    {
        // The README's lines as a user types them, with the C example as
        // the user's file: the header is C as well as C++, and either way
        // the routine has its plain name and moves.
        if (QStandardPaths::findExecutable(QStringLiteral("gcc")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("g++")).isEmpty())
            QSKIP("gcc and g++ are not installed");
        QTemporaryDir Folder;
        QVERIFY(QFile::copy(QStringLiteral(EXAMPLES_DIR "/Tarvesk_Example_C.c"), Folder.filePath("Tarvesk_Mine.c")));
        const QStringList Strict = {"-Wall", "-Wextra", "-Werror"};
        const QList<QStringList> Builds = {
            QStringList{"gcc", "-m32", "-O2", "-fPIC", "-shared", "-I" EXAMPLES_DIR, "-o", "mine.so", "Tarvesk_Mine.c"} + Strict,
            QStringList{"g++", "-m32", "-O2", "-fPIC", "-shared", "-I" EXAMPLES_DIR, "-o", "mine_cpp.so", "-x", "c++",
                        "Tarvesk_Mine.c"} + Strict};
        for (const QStringList &Build : Builds) {
            QProcess Compiler;
            Compiler.setWorkingDirectory(Folder.path());
            Compiler.start(Build.front(), Build.mid(1));
            QVERIFY(Compiler.waitForFinished(120000));
            QVERIFY2(Compiler.exitCode() == 0, Compiler.readAllStandardError().constData());
        }
        for (const QString Object : {"./mine.so", "./mine_cpp.so"}) {
            const TRun Run = RunProgram(Folder.path(), {"-V", "--load", Object, "--placements", "2", "--filter", "Example_C"});
            QVERIFY2(Run.ExitCode == 0, Run.Errors.constData());
            const QStringList Lines = QString::fromUtf8(Run.Output).split(u'\n', Qt::SkipEmptyParts);
            QCOMPARE(Lines.size(), 2);
            for (int Copy = 0; Copy < 2; ++Copy)
                QVERIFY2(QRegularExpression(QStringLiteral("^Tarvesk_Example_C_%1\t[0-9A-F]\tPassed$")
                                                .arg(QChar(u'a' + Copy))).match(Lines[Copy]).hasMatch(),
                         qPrintable(Lines[Copy]));
        }
    }

    void checkFailuresReplay_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QString>("Record");   // the record on standard error, a pattern
        QTest::addColumn<QString>("Again");    // what the replay's own record says, a pattern
        QTest::addColumn<QByteArray>("Limit");  // the time limit, in seconds
        // its call has a text of 56964 bytes that the check grew
        QTest::newRow("wrong only in check 25")
            << "Tarvesk_Late_Check25"
            << "check 25 \\(against TarveskReference on a growing random text\\): character 66 \"B\", text of \\d+ "
               "bytes: grown by this check.*, count 10, start 1: returned (\\d+), expected \\d+"
            << "the call failed: wrong result" << QByteArray("60");
        QTest::newRow("faults in check 12")
            << "Tarvesk_Late_FaultInCheck12"
            << "check 12 \\(.*\\): character 200, text of 103 bytes, count 3, start 1: Access violation at address "
               "[0-9A-F]{8} \\(Tarvesk_Late_FaultInCheck12\\+0x[0-9a-f]+\\)\\. Write of address 00000000"
            << "the call failed: write outside the readable bytes" << QByteArray("60");
        QTest::newRow("hangs in check 14")
            << "Tarvesk_Late_HangsInCheck14"
            << "check 14 \\(each of the codes 0 to 255 once\\): character 77 \"M\", text of 256 bytes, count 1, "
               "start 1: did not finish within 2 s"
            << "the call failed: did not finish within 2 s" << QByteArray("2");
    }

    void checkFailuresReplay()
    {
        // A failure of the 25 checks comes with a command line that makes
        // the failing call alone, its text in a file beside it when long;
        // the shell runs it as printed, and it fails again.
        QFETCH(QString, Name);
        QFETCH(QString, Record);
        QFETCH(QString, Again);
        QFETCH(QByteArray, Limit);
        QTemporaryDir Folder;
        const QProcessEnvironment Environment = WithTimeLimit(Limit);
        QProcess Process;
        Start(Process, Folder.path(), {"-V", "--load", LOAD_FIXTURE_LATE_PATH, "--filter", Name, "--json", "v.json"},
              Environment);
        const TRun Run = Finish(Process);
        QCOMPARE(OutputLines(Run.Output).size(), 1);
        QVERIFY2(OutputLines(Run.Output).front().startsWith(Name + QStringLiteral("\t")), Run.Output.constData());
        // a failed candidate fails the run, after its block is written
        QCOMPARE(Run.ExitCode, 1);
        QByteArray Written = Read(Folder.filePath(ResultFileName(QStringLiteral("Validation"))));
        QCOMPARE(TakeBlock(Written, QStringLiteral("validation")), OutputLines(Run.Output));
        const QString Errors = QString::fromUtf8(Run.Errors);
        const QRegularExpressionMatch Told =
            QRegularExpression(QStringLiteral("^%1: %2\n    replay: ([^\n]+)\n").arg(Name, Record), QRegularExpression::MultilineOption)
                .match(Errors);
        QVERIFY2(Told.hasMatch(), qPrintable(Errors));
        const QString Replay = Told.captured(Told.lastCapturedIndex());
        QVERIFY2(Replay.contains(QStringLiteral(" --call ")) && Replay.endsWith(QStringLiteral(" -V")), qPrintable(Replay));
        // the text beside it, named in the command and in the JSON
        const QString TextFile = Folder.filePath(QStringLiteral("%1.check%2.text").arg(Name, Record.mid(6, 2)));
        QVERIFY2(QFileInfo::exists(TextFile) && Replay.contains(QStringLiteral("text=@") + TextFile), qPrintable(Replay));
        const QJsonObject Failure =
            ReadJson(Folder.filePath("v.json")).value("validations").toArray().at(0).toObject().value("failure").toObject();
        QCOMPARE(Failure.value("replay").toString(), Replay);
        QCOMPARE(Failure.value("replay_text_file").toString(), TextFile);
        QVERIFY(!Failure.contains("text"));
        const QByteArray Block = Read(Folder.filePath(ResultFileName(QStringLiteral("Validation"))));

        QProcess Shell;
        Shell.setWorkingDirectory(Folder.path());
        Shell.setProcessEnvironment(Environment);
        Shell.start(QStringLiteral("/bin/sh"), {"-c", Replay});
        QVERIFY(Shell.waitForFinished(120000));
        const QByteArray AgainOutput = Shell.readAllStandardOutput(), AgainErrors = Shell.readAllStandardError();
        QCOMPARE(OutputLines(AgainOutput), QStringList{OutputLines(Run.Output).front()});
        QVERIFY2(QRegularExpression(QStringLiteral("^%1: %2").arg(Name, Again), QRegularExpression::MultilineOption)
                     .match(QString::fromUtf8(AgainErrors)).hasMatch(),
                 AgainErrors.constData());
        if (Told.lastCapturedIndex() > 1)   // the same wrong answer
            QVERIFY2(AgainErrors.contains(", returned " + Told.captured(1).toUtf8() + '\n'), AgainErrors.constData());
        // one call is no validation: the result file keeps its one block
        QCOMPARE(Read(Folder.filePath(ResultFileName(QStringLiteral("Validation")))), Block);
    }

    void interruptedRun_data()
    {
        QTest::addColumn<QStringList>("Arguments");
        QTest::addColumn<int>("Signal");
        QTest::addColumn<int>("Lines");   // how many report lines come before the signal
        QTest::newRow("-B, Ctrl+C") << QStringList{"-B", "--json", "run.json", "--bmf", "run.bmf", "--filter",
                                                   "WEV_PAS_[12]_[ab]$"}
                                    << int(SIGINT) << 2;
        QTest::newRow("-V in workers, SIGTERM")
            << QStringList{"-V", "--jobs", "3", "--json", "run.json", "--filter", "WEV_PAS"} << int(SIGTERM) << 3;
    }

    void interruptedRun()
    {
        // Ctrl+C ends an unattended run cleanly after the current candidate:
        // no block, as a Stop, but the JSON (and BMF) of what finished, and
        // exit code 130.
        QFETCH(QStringList, Arguments);
        QFETCH(int, Signal);
        QFETCH(int, Lines);
        QTemporaryDir Folder;
        QProcess Process;
        Process.setChildProcessModifier([] {
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGTERM, SIG_DFL);
        });
        Start(Process, Folder.path(), Arguments);
        QByteArray Output;
        while (OutputLines(Output).size() < Lines && Process.waitForReadyRead(600000))
            Output += Process.readAllStandardOutput();
        QCOMPARE(OutputLines(Output).size(), Lines);
        ::kill(pid_t(Process.processId()), Signal);
        const TRun Run = Finish(Process);
        QCOMPARE(Run.ExitCode, 130);
        const QStringList Finished = OutputLines(Output + Run.Output);
        QVERIFY(Finished.size() >= Lines);
        const QString Total = QString::number(EntryNames(Arguments.last()).size());
        QVERIFY2(Run.Errors.contains(QStringLiteral("TarveskBV: interrupted after %1 of %2\n")
                                         .arg(Finished.size()).arg(Total).toUtf8()),
                 Run.Errors.constData());
        QStringList Names;
        for (const QString &Line : Finished)
            Names.append(Line.section(u'\t', 0, 0));
        Names.sort();
        const QJsonObject Json = ReadJson(Folder.filePath("run.json"));
        QStringList InJson;
        if (Arguments.contains(QStringLiteral("-B"))) {
            for (const QJsonValue &Entry : Json.value("benchmarks").toArray())
                InJson.append(Entry.toObject().value("run_name").toString());
            InJson.removeDuplicates();
            QStringList InBmf = ReadJson(Folder.filePath("run.bmf")).keys();
            InBmf.sort();
            QCOMPARE(InBmf, Names);
        } else {
            for (const QJsonValue &Entry : Json.value("validations").toArray())
                InJson.append(Entry.toObject().value("name").toString());
        }
        InJson.sort();
        QCOMPARE(InJson, Names);
        // no block: only the files the options asked for
        QStringList Left = Files(Folder.path());
        Left.removeAll(QStringLiteral("run.json"));
        Left.removeAll(QStringLiteral("run.bmf"));
        QCOMPARE(Left, QStringList());
    }

    void standardOutputLines_data()
    {
        // The filter has to be the last argument of a row: the test takes Arguments.last() as the
        // expression from which it predicts the names. Both rows select two entries.
        QTest::addColumn<QStringList>("Arguments");
        QTest::addColumn<QString>("Kind");
        QTest::newRow("validation") << QStringList{"-V", "--filter", "WEV_PAS_2_[ab]$"} << "validation";
        // --jobs has no say in a benchmark
        QTest::newRow("benchmark") << QStringList{"-B", "--jobs", "2", "--filter", "WEV_PAS_2_a$|QRN_IA32_16_a$"}
                                   << "benchmark";
    }

    void standardOutputLines()
    {
        // each candidate's line is on standard output as soon as it is done,
        // while the run goes on; the block holds the same lines
        QFETCH(QStringList, Arguments);
        QFETCH(QString, Kind);
        QTemporaryDir Folder;
        QProcess Process;
        Start(Process, Folder.path(), Arguments);
        // Ends when a whole line has arrived, after 60 s without output, or when the process ends;
        // the check below tells these apart. canReadLine does not take the line away, so Finish
        // still delivers it.
        while (!Process.canReadLine() && Process.waitForReadyRead(60000)) {
        }
        QVERIFY(Process.canReadLine());
        // The heart of the test: the first line is here while the program still works, so it was
        // not held back until the end.
        QCOMPARE(Process.state(), QProcess::Running);
        const TRun Run = Finish(Process);
        QCOMPARE(Run.ExitCode, 0);
        const QStringList Left = Files(Folder.path());
        QCOMPARE(Left.size(), 1);
        QByteArray Bytes = Read(Folder.filePath(Left.front()));
        QStringList Block = TakeBlock(Bytes, Kind);
        const QStringList Output = OutputLines(Run.Output);
        QCOMPARE(Output.size(), 2);
        // in the order they ran, which is catalogue order; the benchmark
        // block is ordered by figure
        const QStringList Names = EntryNames(Arguments.last());
        for (int Index = 0; Index < Names.size(); ++Index) {
            QVERIFY2(Output[Index].startsWith(Names[Index] + u'\t'), qPrintable(Output[Index]));
            // Two tabs make three fields, for a passed validation as for a measured benchmark; the
            // four fields of a failed benchmark line would not do.
            QCOMPARE(Output[Index].count(u'\t'), 2);
            QVERIFY(!Run.Errors.contains(Output[Index].toUtf8()));
        }
        QStringList Sorted = Output;
        // Sorting both removes the difference in order, since a benchmark block is arranged by
        // figure and standard output by catalogue position. For a validation the exact order is
        // checked further down.
        Sorted.sort();
        Block.sort();
        QCOMPARE(Sorted, Block);
        if (Kind == QLatin1String("benchmark"))
            QVERIFY2(Run.Errors.contains("--jobs is ignored with -B"), Run.Errors.constData());
        else
            QCOMPARE(Output, ExpectedValidationLines(Arguments.last()));
    }

    void benchmarkJson()
    {
        // Two runs in Google Benchmark's format, which its compare.py compares
        // candidate by candidate, and in Bencher's Metric Format; a loaded
        // candidate faults in the first and runs in the second.  A third run
        // names the machine.
        QTemporaryDir Folder;
        const QString Fixture = QStringLiteral("Tarvesk_Fixture_FaultOnRequest");
        const QString Filter = QStringLiteral("WEV_PAS_2_a$|QRN_IA32_16_a$|Fixture_FaultOnRequest");
        QProcessEnvironment Faulting = WithoutDisplay();
        Faulting.insert(QStringLiteral("TARVESK_FIXTURE_FAULT"), QStringLiteral("1"));
        QProcess FirstProcess;
        Start(FirstProcess, Folder.path(), {"-B", "--load", LOAD_FIXTURE_FAULT_PATH, "--filter", Filter,
                                            "--json", "a.json", "--bmf", "a.bmf.json"}, Faulting);
        const TRun First = Finish(FirstProcess);
        QCOMPARE(First.ExitCode, 1);   // its fixture failed
        const TRun Second = RunProgram(Folder.path(), {"-B", "--load", LOAD_FIXTURE_FAULT_PATH, "--filter", Filter,
                                                       "--json=b.json", "--bmf=b.bmf.json"});
        QCOMPARE(Second.ExitCode, 0);
        const TRun Named = RunProgram(Folder.path(), {"-V", "--filter", "^Tarvesk_WEV_PAS_2_a$", "--machine",
                                                      "lab rack 3", "--json", "c.json", "--bmf", "c.bmf.json"});
        QCOMPARE(Named.ExitCode, 0);
        const QString Benchmark = ResultFileName(QStringLiteral("Benchmark"));
        QByteArray Bytes = Read(Folder.filePath(Benchmark));
        const QString Header = QString::fromUtf8(Bytes.left(Bytes.indexOf("\r\n\r\n")));

        const QJsonObject Root = ReadJson(Folder.filePath("a.json"));
        const QJsonObject Context = Root.value("context").toObject();
        for (const char *Field : {"date", "host_name", "executable", "num_cpus", "mhz_per_cpu",
                 "cpu_scaling_enabled", "caches", "load_avg", "library_build_type", "json_schema_version",
                 "tarvesk_version", "tarvesk_processor", "tarvesk_processor_tag", "tarvesk_os", "tarvesk_figure",
                 "tarvesk_machine", "tarvesk_hypervisor", "tarvesk_jcc_erratum_family"})
            QVERIFY2(Context.contains(QLatin1String(Field)), Field);
        QVERIFY(Context.value("tarvesk_jcc_erratum_family").isBool());
        QVERIFY(Context.value("caches").isArray());
        QVERIFY(Context.value("tarvesk_hypervisor").isBool());
        // the core clock the run had, through the kernel's reference chain
        const QJsonObject Clock = Context.value("tarvesk_clock").toObject();
        QVERIFY(Clock.value("best_hz").toDouble() > 1e8);
        QVERIFY(Clock.value("lowest_hz").toDouble() > 0);
        QVERIFY(Clock.value("lowest_share").toDouble() > 0 && Clock.value("lowest_share").toDouble() <= 1);
        QCOMPARE(Context.value("tarvesk_version").toString(), QStringLiteral("1.3.1.55"));
        QCOMPARE(Context.value("tarvesk_figure").toString(), QStringLiteral("runtime"));
        QCOMPARE(Context.value("executable").toString(), QStringLiteral(TARVESKBV_PATH));
        QVERIFY(Benchmark.contains(Context.value("tarvesk_processor_tag").toString()));
        QVERIFY(Header.contains(Context.value("tarvesk_processor").toString()));
        QVERIFY(Header.contains(Context.value("tarvesk_os").toString()));

        // the same machine in every file it writes; --machine names it, and
        // the fingerprint stays the machine's
        const QJsonObject Machine = Context.value("tarvesk_machine").toObject();
        QCOMPARE(Machine.value("name").toString(), Context.value("host_name").toString());
        QVERIFY(!Machine.value("fingerprint").toString().isEmpty());
        const QJsonObject SecondRoot = ReadJson(Folder.filePath("b.json"));
        QCOMPARE(SecondRoot.value("context").toObject().value("tarvesk_machine").toObject(), Machine);
        const QJsonObject NamedMachine = ReadJson(Folder.filePath("c.json")).value("context").toObject()
                                             .value("tarvesk_machine").toObject();
        QCOMPARE(NamedMachine.value("name").toString(), QStringLiteral("lab rack 3"));
        QCOMPARE(NamedMachine.value("fingerprint"), Machine.value("fingerprint"));
        QVERIFY(NamedMachine != Machine);
        // a validation has no figures for Bencher
        QVERIFY2(Named.Errors.contains("--bmf is ignored without -B"), Named.Errors.constData());
        QVERIFY(!QFile::exists(Folder.filePath("c.bmf.json")));

        // the failure is no time, but a list entry of its own with the
        // digit and placement of its report line
        const QStringList Names = EntryNames(Filter);
        const QStringList Lines = OutputLines(First.Output);
        QCOMPARE(Lines.size(), Names.size() + 1);
        const QStringList FailedLine = Lines.back().split(u'\t');
        QCOMPARE(FailedLine.size(), 4);
        QCOMPARE(FailedLine[0], Fixture);
        QCOMPARE(FailedLine[2], QStringLiteral("Failed"));
        const QJsonArray Failures = Root.value("tarvesk_failures").toArray();
        QCOMPARE(Failures.size(), 1);
        const QJsonObject Failure = Failures[0].toObject();
        QCOMPARE(Failure.value("name").toString(), Fixture);
        QCOMPARE(Failure.value("alignment").toString(), FailedLine[1]);
        QCOMPARE(Failure.value("placement").toInt() % 16, FailedLine[1].toInt(nullptr, 16));
        QVERIFY2(Failure.value("error").toString().startsWith(QLatin1String("Access violation")),
                 qPrintable(Failure.value("error").toString()));
        // a loaded routine's layout comes from its file's bytes
        QVERIFY(Failure.value("tarvesk_layout").toObject().value("size").toInt() > 0);
        QCOMPARE(SecondRoot.value("tarvesk_failures").toArray(), QJsonArray());

        const QJsonArray List = Root.value("benchmarks").toArray();
        // a runtime run: five repetitions and five aggregates each, no floor
        QCOMPARE(List.size(), Names.size() * 10);
        for (const QJsonValue &Entry : List)
            QVERIFY(!Entry.toObject().value("name").toString().startsWith(Fixture));
        QCOMPARE(SecondRoot.value("benchmarks").toArray().size(), (Names.size() + 1) * 10);
        const QJsonObject Bmf = ReadJson(Folder.filePath("a.bmf.json"));
        // the keys of a JSON object come in name order
        QStringList Ran = Names;
        Ran.sort();
        QCOMPARE(Bmf.keys(), Ran);
        Ran.append(Fixture);
        Ran.sort();
        QCOMPARE(ReadJson(Folder.filePath("b.bmf.json")).keys(), Ran);
        for (int Candidate = 0; Candidate < Names.size(); ++Candidate) {
            const QString &Name = Names[Candidate];
            double Least = 1e300, Clock = 0;
            for (int Repetition = 0; Repetition < 5; ++Repetition) {
                const QJsonObject Entry = List[Candidate * 10 + Repetition].toObject();
                QCOMPARE(Entry.value("name").toString(), Name);
                QCOMPARE(Entry.value("run_type").toString(), QStringLiteral("iteration"));
                QCOMPARE(Entry.value("repetitions").toInt(), 5);
                QCOMPARE(Entry.value("repetition_index").toInt(), Repetition);
                QCOMPARE(Entry.value("iterations").toInt(), 1);
                QCOMPARE(Entry.value("time_unit").toString(), QStringLiteral("ms"));
                QVERIFY(Entry.value("real_time").toDouble() > 0);
                QCOMPARE(Entry.value("tarvesk_placement").toInt() % 16,
                         Entry.value("tarvesk_alignment").toString().toInt(nullptr, 16));
                // the copy's layout beside its figures: a built-in's code and its loops
                const QJsonObject Layout = Entry.value("tarvesk_layout").toObject();
                QVERIFY2(Layout.value("size").toInt() > 0 && !Layout.value("loops").toArray().isEmpty(), qPrintable(Name));
                // 17 424 000 calls a repetition, at the core clock the run saw:
                // one clock for every repetition of the candidate, a real one
                const double Nanoseconds = Entry.value("ns_per_call").toDouble();
                QVERIFY(qAbs(Nanoseconds - Entry.value("real_time").toDouble() * 1e6 / 17424000) < 1e-9 * Nanoseconds);
                const double Gigahertz = Entry.value("cycles_per_call").toDouble() / Nanoseconds;
                if (Repetition == 0)
                    Clock = Gigahertz;
                QVERIFY2(qAbs(Gigahertz - Clock) < 1e-9 * Clock && Clock > 0.1 && Clock < 10, qPrintable(Name));
                Least = std::min(Least, Entry.value("real_time").toDouble());
            }
            QStringList Aggregates;
            for (int Index = 5; Index < 10; ++Index)
                Aggregates.append(List[Candidate * 10 + Index].toObject().value("aggregate_name").toString());
            QCOMPARE(Aggregates, (QStringList{"mean", "median", "stddev", "cv", "min"}));
            const QJsonObject Min = List[Candidate * 10 + 9].toObject();
            QCOMPARE(Min.value("name").toString(), Name + QStringLiteral("_min"));
            QCOMPARE(Min.value("real_time").toDouble(), Least);
            // the report line's figure is the min repetition's, in 2 ms units,
            // and Bencher's runtime figure is that figure
            const double Figure = std::nearbyint(Least / 2);
            QCOMPARE(Lines[Candidate], Name + u'\t' + Min.value("tarvesk_alignment").toString() + u'\t'
                                           + QString::number(Figure));
            const QJsonObject Measures = Bmf.value(Name).toObject();
            const QJsonObject Runtime = Measures.value("runtime_figure").toObject();
            QCOMPARE(Runtime.value("value").toDouble(), Figure);
            QVERIFY(Runtime.value("lower_value").toDouble() <= Figure && Figure <= Runtime.value("upper_value").toDouble());
            QVERIFY(!Measures.contains("floor_figure"));
            QCOMPARE(Measures.value("ns_per_call").toObject().value("value").toDouble(),
                     List[Candidate * 10 + 9].toObject().value("real_time").toDouble() * 1e6 / 17424000);
        }

        // The other tools: Bencher's format against its schema, and
        // compare.py in both orders (the failure in the new run, then in the
        // old one): both built-ins compared, no row for the failed one.
        const TSchemaCheck FirstBmf = CheckAgainstSchema(QStringLiteral(BMF_SCHEMA_PATH), Folder.filePath("a.bmf.json"));
        const TSchemaCheck SecondBmf = CheckAgainstSchema(QStringLiteral(BMF_SCHEMA_PATH), Folder.filePath("b.bmf.json"));
        if (FirstBmf.Available) {
            QVERIFY2(FirstBmf.Errors.isEmpty(), qPrintable(FirstBmf.Errors));
            QVERIFY2(SecondBmf.Errors.isEmpty(), qPrintable(SecondBmf.Errors));
        }
        const bool HasCompare = QFile::exists(QStringLiteral("/usr/share/benchmark/compare.py"));
        for (const QStringList &Files : {QStringList{"b.json", "a.json"}, QStringList{"a.json", "b.json"}}) {
            if (!HasCompare)
                break;
            QProcess Compare;
            Compare.setWorkingDirectory(Folder.path());
            Compare.start(QStringLiteral("/usr/bin/python3"),
                          QStringList{"/usr/share/benchmark/compare.py", "--no-color", "benchmarks"} + Files);
            QVERIFY(Compare.waitForFinished(60000));
            QVERIFY2(Compare.exitCode() == 0, Compare.readAllStandardError().constData());
            const QByteArray Output = Compare.readAllStandardOutput();
            const QStringList Rows = OutputLines(Output);
            auto Count = [&Rows](const QString &Row) {
                return std::count_if(Rows.begin(), Rows.end(),
                                     [&](const QString &Line) { return Line.section(u' ', 0, 0) == Row; });
            };
            for (const QString &Name : Names) {
                QCOMPARE(Count(Name), 5);
                for (const char *Aggregate : {"_mean", "_median", "_stddev", "_cv", "_min"})
                    QCOMPARE(Count(Name + QLatin1String(Aggregate)), 1);
                // Regression: a runtime run gave a floor of 0, an empty row of compare.py's
                QCOMPARE(Count(Name + QStringLiteral("_floor")), 0);
            }
            QVERIFY2(!Output.contains(Fixture.toUtf8()), Output.constData());
        }
        if (!FirstBmf.Available || !HasCompare)
            QSKIP("python3-jsonschema or compare.py of libbenchmark-tools is not installed");
    }

    void parallelValidation()
    {
        // eight workers give the block, standard output and JSON of the
        // sequential run of the whole catalogue
        QTemporaryDir Folder;
        const TRun Run = RunProgram(Folder.path(), {"-C", "-V", "--jobs", "8", "--json", "v.json"});
        QCOMPARE(Run.ExitCode, 0);
        // nothing but what -C says it deleted
        QVERIFY2(!QByteArray(Run.Errors).replace("TarveskBV: -C: no result file to delete\n", "").contains("TarveskBV:"),
                 Run.Errors.constData());
        QCOMPARE(Files(Folder.path()).size(), 2);
        QByteArray Bytes = Read(Folder.filePath(ResultFileName(QStringLiteral("Validation"))));
        QCOMPARE(TakeBlock(Bytes, QStringLiteral("validation")), ExpectedValidationLines());
        QVERIFY(Bytes.isEmpty());
        QCOMPARE(OutputLines(Run.Output), ExpectedValidationLines());

        const QJsonObject Root = ReadJson(Folder.filePath("v.json"));
        QVERIFY(Root.value("context").toObject().contains("tarvesk_processor"));
        QVERIFY(!Root.value("context").toObject().contains("tarvesk_figure"));
        const QJsonArray List = Root.value("validations").toArray();
        QCOMPARE(List.size(), CatalogueSize);
        for (int Index = 0; Index < CatalogueSize; ++Index) {
            QCOMPARE(List[Index].toObject(),
                     (QJsonObject{{"name", QString::fromLatin1(Catalogue[Index].Name)},
                                  {"alignment", QString(AlignmentDigit(Catalogue[Index].Entry))},
                                  {"passed", true}, {"failed_check", 0}, {"error", ""},
                                  {"tarvesk_code_sha256", QString::fromLatin1(QCryptographicHash::hash(
                                      EntryCode(Index), QCryptographicHash::Sha256).toHex())}}));
        }
    }

    void lostWorkerFailsItsCandidate_data()
    {
        QTest::addColumn<int>("Signal");
        QTest::addColumn<QString>("Reason");
        // Neither signal can be caught or ignored by the worker. Kill ends it, which the parent
        // notices at once; stop leaves it alive but silent. The cast is needed because the column
        // holds int.
        QTest::newRow("killed") << int(SIGKILL) << "ended by a signal";
        // caught only when it has been silent for the parent's whole limit
        QTest::newRow("stopped") << int(SIGSTOP) << "stopped answering";
    }

    void lostWorkerFailsItsCandidate()
    {
        QFETCH(int, Signal);
        QFETCH(QString, Reason);
        QTemporaryDir Folder;
        const QString Filter = QStringLiteral("WEV_PAS_2_");
        const QString Victim = QStringLiteral("Tarvesk_WEV_PAS_2_b");
        // A worker carries its candidate's catalogue index on its command line. The equals sign
        // before and the colon after the number keep index 3 from being found in 13 or 30.
        const QString Worker = QStringLiteral("--validation-worker=%1:").arg(CatalogueEntryNames().indexOf(Victim));
        QProcess Process;
        Start(Process, Folder.path(), {"-V", "--jobs", "2", "--filter", Filter, "--json", "v.json"});
        QVERIFY(Process.waitForStarted());
        qint64 Pid = 0;
        // Looks through the program's children again and again for up to 30 s, as the victim's
        // worker appears only when its turn comes. The lambda leaves the number in Pid; the
        // brackets around it keep the macro from splitting it at its commas.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
            const QMap<qint64, QString> Running = Children(Process.processId());
            for (auto Child = Running.begin(); Child != Running.end(); ++Child) {
                if (Child.value().contains(Worker))
                    Pid = Child.key();
            }
            return Pid != 0;
        }()), 30000);
        QCOMPARE(::kill(pid_t(Pid), Signal), 0);
        const TRun Run = Finish(Process);
        // the block is written, but the run says it was no real validation
        QCOMPARE(Run.ExitCode, 3);
        QVERIFY2(Run.Errors.contains(("the worker of " + Victim + " was killed or stopped from outside").toUtf8()),
                 Run.Errors.constData());

        QStringList Expected = ExpectedValidationLines(Filter);
        // indexOf with an expression matches whole list elements, so the part after the name is
        // needed for the line to be found.
        const qsizetype Lost = Expected.indexOf(QRegularExpression(Victim + QStringLiteral("\t.*")));
        QVERIFY(Lost > 0 && Lost < Expected.size() - 1);   // others before and after it
        // Keeps name and digit and replaces the verdict: "N\t4\tPassed" becomes "N\t4\tFailed".
        // The other lines stay as they were, so a lost worker may not spoil its neighbours.
        Expected[Lost] = Expected[Lost].section(u'\t', 0, 1) + QStringLiteral("\tFailed");
        QCOMPARE(OutputLines(Run.Output), Expected);
        QByteArray Bytes = Read(Folder.filePath(ResultFileName(QStringLiteral("Validation"))));
        QCOMPARE(TakeBlock(Bytes, QStringLiteral("validation")), Expected);
        // The JSON list holds the filtered candidates in the same order as the expected lines, so
        // one index serves both.
        const QJsonObject Outcome = ReadJson(Folder.filePath("v.json")).value("validations").toArray()[Lost].toObject();
        QCOMPARE(Outcome.value("name").toString(), Victim);
        QCOMPARE(Outcome.value("passed").toBool(), false);
        QVERIFY2(Outcome.value("error").toString().contains(Reason), qPrintable(Outcome.value("error").toString()));
    }

    // Each failed candidate gets one line on standard error straight after
    // its report line, its name first; the line names a call that repeats
    // the failure by hand, and the JSON holds the same record.  Workers give
    // the same: standard output only the report lines, the same reasons,
    // the same records.
    void failedValidationsOnStandardError()
    {
        QTemporaryDir Folder;
        const QProcessEnvironment Environment = WithoutDisplay();
        const QStringList Arguments{"-V", "--load", LOAD_FIXTURE_FAULTS_PATH, "--filter", ValidationFaultFilter};
        const TRun Sequential = RunMerged(Folder.path(), Arguments + QStringList{"--json", "one.json"}, Environment);
        QCOMPARE(Sequential.ExitCode, 1);   // a candidate failed
        const QMap<QString, QString> Reasons = ReasonsAfterLines(Sequential.Output, QStringLiteral("Failed"), 7);
        QVERIFY2(!Reasons.isEmpty(), Sequential.Output.constData());

        void *Object = dlopen(LOAD_FIXTURE_FAULTS_PATH, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(Object != nullptr, dlerror());
        const struct {
            const char *Name;
            int Check;
        } Repeatable[] = {{"Tarvesk_Fault_SignedCompare", 12}, {"Tarvesk_Fault_ChangesEbx", 15},
                          {"Tarvesk_Fault_SecondByteFirst", 17}, {"Tarvesk_Fault_StartOneEarly", 19},
                          {"Tarvesk_Fault_StartBelowOne", 20}, {"Tarvesk_Fault_TerminatorLater", 24}};
        for (const auto &Fixture : Repeatable) {
            const QString Reason = Reasons.value(QLatin1String(Fixture.Name));
            QVERIFY2(Reason.startsWith(QStringLiteral("check %1 (").arg(Fixture.Check)), qPrintable(Reason));
            const auto Candidate = reinterpret_cast<TCandidateFunction>(dlsym(Object, Fixture.Name));
            const QString NotRepeated = RepeatNamedCall(ReadNamedCall(Reason), Candidate);
            QVERIFY2(NotRepeated.isEmpty(), qPrintable(Reason + QStringLiteral(" -- ") + NotRepeated));
        }
        dlclose(Object);
        QCOMPARE(WithoutAddresses(Reasons.value("Tarvesk_Fault_ReadsNullOnCountNine")),
                 QStringLiteral("check 8 (an absent character, counts 0 to 5000): character 66 \"B\", text \"A\" "
                                "(1 byte), count 9, start 1: Access violation at address ######## "
                                "(Tarvesk_Fault_ReadsNullOnCountNine+0x9). Read of address ########"));

        const QJsonArray One = ReadJson(Folder.filePath("one.json")).value("validations").toArray();
        QCOMPARE(One.size(), 7);
        for (const QJsonValue &Validation : One) {
            const QString Name = Validation.toObject().value("name").toString();
            QCOMPARE(Validation.toObject().value("failure").toObject().value("description").toString(),
                     Reasons.value(Name));
        }

        QProcess Workers;
        Start(Workers, Folder.path(), Arguments + QStringList{"--jobs", "4", "--json", "four.json"}, Environment);
        const TRun Parallel = Finish(Workers);
        QCOMPARE(Parallel.ExitCode, 1);   // a candidate failed
        const QStringList SequentialLines = OutputLines(Sequential.Output).filter(QRegularExpression(FaultFilter));
        QStringList Told, ParallelTold;
        for (const QString &Line : SequentialLines) {
            if (!Line.contains(u'\t'))
                Told.append(WithoutAddresses(Line));
        }
        for (const QString &Line : OutputLines(Parallel.Errors).filter(QRegularExpression(FaultFilter)))
            ParallelTold.append(WithoutAddresses(Line));
        QCOMPARE(OutputLines(Parallel.Output), SequentialLines.filter(QStringLiteral("\t")));
        QCOMPARE(ParallelTold, Told);
        const auto Json = [&Folder](const char *File) {
            return WithoutAddresses(QString::fromUtf8(
                QJsonDocument(ReadJson(Folder.filePath(QLatin1String(File))).value("validations").toArray()).toJson()));
        };
        QCOMPARE(Json("four.json"), Json("one.json"));
    }

    // A benchmark ended by a fault or by the time limit says so on standard
    // error, after its line; standard output holds the report lines alone.
    // A validation's time limit names its check and the time.
    void faultsAndTimeLimitsOnStandardError()
    {
        QTemporaryDir Folder;
        const TRun Validation = RunMerged(Folder.path(), {"-V", "--load", LOAD_FIXTURE_FAULTS_PATH, "--filter",
                                                          "LoopsOnCountNine$"}, WithTimeLimit("0.5"));
        QCOMPARE(Validation.ExitCode, 1);   // a candidate failed
        QCOMPARE(ReasonsAfterLines(Validation.Output, QStringLiteral("Failed"), 1).value("Tarvesk_Fault_LoopsOnCountNine"),
                 QStringLiteral("check 8 (an absent character, counts 0 to 5000): character 66 \"B\", text \"A\" "
                                "(1 byte), count 9, start 1: did not finish within 0.5 s"));

        const QStringList Arguments{"-B", "--load", LOAD_FIXTURE_FAULTS_PATH, "--filter", "^Tarvesk_Fault_.*OnCountNine$"};
        const TRun Merged = RunMerged(Folder.path(), Arguments, WithTimeLimit("0.5"));
        QCOMPARE(Merged.ExitCode, 1);   // a candidate failed
        const QMap<QString, QString> Reasons = ReasonsAfterLines(Merged.Output, QStringLiteral("Failed\t9999"), 2);
        QVERIFY2(!Reasons.isEmpty(), Merged.Output.constData());
        QCOMPARE(WithoutAddresses(Reasons.value("Tarvesk_Fault_ReadsNullOnCountNine")),
                 QStringLiteral("benchmark: Access violation at address ######## "
                                "(Tarvesk_Fault_ReadsNullOnCountNine+0x9). Read of address ########"));
        QCOMPARE(Reasons.value("Tarvesk_Fault_LoopsOnCountNine"), QStringLiteral("benchmark: did not finish within 0.5 s"));

        QProcess Apart;
        Start(Apart, Folder.path(), Arguments, WithTimeLimit("0.5"));
        const TRun Run = Finish(Apart);
        const QStringList Output = OutputLines(Run.Output);
        QCOMPARE(Output.size(), 2);
        for (const QString &Line : Output)
            QVERIFY2(Line.endsWith(QStringLiteral("\tFailed\t9999")), qPrintable(Line));
        QCOMPARE(OutputLines(Run.Errors).filter(QStringLiteral(": benchmark: ")).size(), 2);
    }

    void progressOnTheSameTerminal_data()
    {
        // As in standardOutputLines, the filter must be the last argument and the switch the
        // first, because the test reads the names from one and the kind of block from the other.
        QTest::addColumn<QStringList>("Arguments");
        QTest::newRow("validation") << QStringList{"-V", "--filter", "WEV_PAS_2_[ab]$"};
        QTest::newRow("validation in two workers") << QStringList{"-V", "--jobs", "2", "--filter", "WEV_PAS_2_[abc]$"};
        QTest::newRow("benchmark") << QStringList{"-B", "--filter", "WEV_PAS_2_[ab]$"};
    }

    void progressOnTheSameTerminal()
    {
        // Regression: on a terminal each report line went straight after the
        // progress line ("...about 0:13 leftTarvesk_Tib_Pas_2_b 4 Passed"),
        // and a run in workers showed no progress at all.
        QFETCH(QStringList, Arguments);
        int Master = -1, Slave = -1;
        winsize Size{};
        // A new pseudo-terminal has no size of its own, so a usual one is given before the program
        // can ask for it.
        Size.ws_col = 120;
        Size.ws_row = 24;
        if (openpty(&Master, &Slave, nullptr, nullptr, &Size) != 0)
            QSKIP("no pseudo-terminal on this machine");
        const QString Terminal = QString::fromLocal8Bit(ttyname(Slave));
        QTemporaryDir Folder;
        QProcess Process;
        // Both channels are opened on the terminal by its path, so the program sees a terminal on
        // each and writes to the same screen.
        Process.setStandardOutputFile(Terminal, QIODevice::Append);
        Process.setStandardErrorFile(Terminal, QIODevice::Append);
        Start(Process, Folder.path(), Arguments);
        // read as it comes, so that the terminal never fills up
        QByteArray Seen;
        // Without this the read in Drain would block as soon as the terminal is empty, and the
        // loop would not get back to see whether the process has ended.
        fcntl(Master, F_SETFL, fcntl(Master, F_GETFL) | O_NONBLOCK);
        auto Drain = [&] {
            char Buffer[4096];
            for (ssize_t Got; (Got = read(Master, Buffer, sizeof Buffer)) > 0;)
                Seen.append(Buffer, Got);
        };
        // Waits a tenth of a second at a time and empties the terminal in between. The call after
        // the loop fetches what was written in the last interval.
        while (!Process.waitForFinished(100))
            Drain();
        Drain();
        // The test keeps its own end of the slave open until everything is read; on Linux a master
        // whose last slave is closed answers with an input/output error.
        close(Slave);
        close(Master);
        QCOMPARE(Process.exitCode(), 0);

        const QStringList Names = EntryNames(Arguments.last());
        // Looks at the raw bytes, because on the finished screen the progress has been cleared
        // away. Two spaces stand between the count and the name of the first candidate.
        QVERIFY2(Seen.contains(QStringLiteral("1 of %1  %2").arg(Names.size()).arg(Names.front()).toUtf8()),
                 Seen.constData());
        // every candidate's line stands alone on the screen, as the block holds it
        QStringList Shown = TerminalScreen(Seen);
        // Cleared progress lines and the piece after the last line feed are empty by now and say
        // nothing.
        Shown.removeAll(QString());
        QByteArray Bytes = Read(Folder.filePath(Files(Folder.path()).front()));
        const QStringList Block = TakeBlock(Bytes, Arguments.front() == QLatin1String("-B")
                                                       ? QStringLiteral("benchmark") : QStringLiteral("validation"));
        QCOMPARE(Block.size(), Names.size());
        for (const QString &Line : Block)
            QVERIFY2(Shown.contains(Line), qPrintable(Shown.join(u'\n')));
        // and the progress is gone at the end: nothing but those lines and warnings
        for (const QString &Line : Shown)
            QVERIFY2(Block.contains(Line) || Line.startsWith(QLatin1String("TarveskBV: warning: "))
                         || Line.startsWith(QLatin1String("QStandardPaths:")),
                     qPrintable(Line));
    }

    void errorsWithADisplayNeverWait_data()
    {
        QTest::addColumn<QStringList>("Arguments");
        QTest::addColumn<int>("ExitCode");
        QTest::addColumn<QString>("Message");
        QTest::newRow("-V with an unloadable --load") << QStringList{"--load", "/etc/passwd", "-V"} << 2
                                                      << "--load \"/etc/passwd\"";
        QTest::newRow("-B with a mistyped option") << QStringList{"-B", "--fliter", "X"} << 2 << "did you mean --filter?";
        QTest::newRow("-B with an unwritable result file") << QStringList{"-B", "--filter", "^Tarvesk_Tib_Pas_1_a$"}
                                                           << 1 << "Benchmark";
        // Help is given with code 0 even beside a mistyped option. An empty message means that
        // standard error is not examined for this row.
        QTest::newRow("--help") << QStringList{"--help", "--fliter"} << 0 << QString();
        QTest::newRow("--version") << QStringList{"--version"} << 0 << QString();
    }

    void errorsWithADisplayNeverWait()
    {
        // Regression: with a display, "--load /etc/passwd -V" showed a box
        // and waited for a click.  An unattended run reports on standard
        // error only and exits with its code; the box is for the window.
        QFETCH(QStringList, Arguments);
        QFETCH(int, ExitCode);
        QFETCH(QString, Message);
        // Starts a display for this test alone and stops with the end of its scope. If it cannot
        // be had, the reason is used as the text of the skip.
        const TXServer X;
        if (!X.MissingReason().isEmpty())
            QSKIP(qPrintable(X.MissingReason()));
        QTemporaryDir Folder;
        // a folder where the benchmark file should be
        const QString Benchmark = ResultFileName(QStringLiteral("Benchmark"));
        // Makes the benchmark file unwritable for the row that needs it; the other rows write no
        // result and are not affected.
        QVERIFY(QDir(Folder.path()).mkpath(Benchmark));
        QProcess Process;
        Start(Process, Folder.path(), Arguments, X.Environment());
        // Waiting at a box would last for ever, so two minutes stand for it. The answer is kept,
        // because QVERIFY2 leaves the function on failure and the process has to be killed before
        // that.
        const bool Ended = Process.waitForFinished(120000);
        if (!Ended)
            Process.kill();
        QVERIFY2(Ended, "the run waited");
        QCOMPARE(Process.exitCode(), ExitCode);
        const QByteArray Errors = Process.readAllStandardError();
        if (!Message.isEmpty())
            QVERIFY2(Errors.contains("TarveskBV: ") && Errors.contains(Message.toUtf8()), Errors.constData());
    }

    void refusalShowsABoxForTheWindow()
    {
        // started for the window, the same refusal is also shown in a box,
        // for a user without a terminal
        const TXServer X;
        if (!X.MissingReason().isEmpty())
            QSKIP(qPrintable(X.MissingReason()));
        QTemporaryDir Folder;
        QProcess Process;
        Start(Process, Folder.path(), {"--load", "/etc/passwd"}, X.Environment());
        QVERIFY(Process.waitForStarted());
        // the box waits for its button; Return presses it
        QVERIFY(X.Xdotool({"search", "--sync", "--onlyvisible", "--pid", QString::number(Process.processId()),
                           "--name", "TarveskBV", "windowfocus", "--sync"}));
        // The program is still there with its box open, which is the difference from the
        // unattended runs with the same argument.
        QCOMPARE(Process.state(), QProcess::Running);
        X.Xdotool({"key", "Return"});
        const bool Ended = Process.waitForFinished(20000);
        if (!Ended)
            Process.kill();
        QVERIFY(Ended);
        // Closing the box ends the program with the code a refused argument has without a display;
        // the message is on standard error as well as in the box.
        QCOMPARE(Process.exitCode(), 2);
        QVERIFY(Process.readAllStandardError().contains("TarveskBV: --load \"/etc/passwd\""));
    }

    void noWindowWithoutADisplay()
    {
        // Regression: -V without a display built the whole window on the
        // offscreen platform.  A copy of the program beside a qt.conf that
        // points the plugins at an empty folder has no platform plugin at
        // all; the run needs none, since it builds no widget.
        QTemporaryDir Program, Folder;
        const QString Copy = Program.filePath(QStringLiteral("TarveskBV"));
        QVERIFY(QFile::copy(QStringLiteral(TARVESKBV_PATH), Copy));
        QVERIFY(QDir(Program.path()).mkpath(QStringLiteral("no-plugins")));
        Write(Program.filePath(QStringLiteral("qt.conf")),
              "[Paths]\nPlugins = " + Program.filePath(QStringLiteral("no-plugins")).toUtf8() + "\n");
        QProcessEnvironment Environment = WithoutDisplay();
        Environment.remove(QStringLiteral("QT_PLUGIN_PATH"));
        Environment.remove(QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH"));
        auto RunCopy = [&](const QStringList &Arguments, const QProcessEnvironment &With) {
            QProcess Process;
            Process.setWorkingDirectory(Folder.path());
            Process.setProcessEnvironment(With);
            Process.start(Copy, Arguments);
            return Finish(Process);
        };
        // the copy really has no platform: a window cannot start
        QProcessEnvironment Offscreen = Environment;
        Offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QVERIFY(RunCopy({}, Offscreen).ExitCode != 0);

        const TRun Run = RunCopy({QStringLiteral("-V"), QStringLiteral("--filter"), QStringLiteral("WEV_PAS_2_a$")},
                                 Environment);
        QVERIFY2(Run.ExitCode == 0, Run.Errors.constData());
        QStringList Expected;
        for (const QString &Line : ExpectedValidationLines()) {
            if (Line.startsWith(QLatin1String("Tarvesk_WEV_PAS_2_a\t")))
                Expected.append(Line);
        }
        QCOMPARE(OutputLines(Run.Output), Expected);
        QByteArray Bytes = Read(Folder.filePath(ResultFileName(QStringLiteral("Validation"))));
        QCOMPARE(TakeBlock(Bytes, QStringLiteral("validation")), Expected);
    }

    void noDisplayInteractive()
    {
        QTemporaryDir Folder;
        // No arguments ask for the window, and the environment offers no display for it.
        const TRun Run = RunProgram(Folder.path(), {});
        QVERIFY(Run.ExitCode != 0);
        // Exactly one line feed: the program gives one short message of its own, with no further
        // lines from the toolkit.
        QCOMPARE(Run.Errors.count('\n'), 1);
        QVERIFY(Run.Errors.contains("display"));
    }
};

// The test itself creates no graphical application, so it starts without a display; windows belong
// to the program's processes. The moc file is included after it because the class with Q_OBJECT is
// defined in this source file.
QTEST_GUILESS_MAIN(UnattendedTest)
#include "tst_Unattended.moc"
