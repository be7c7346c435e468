// tarvesk-results as a program: commands, output on standard output,
// faults on standard error and the exit codes.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Starts the built tarvesk-results as a separate process and judges it by its exit code, the text
// on its two output streams and the pictures it writes. Tests take their input from the fixtures
// or put it in a temporary folder, call Run and compare the record that comes back. Exit code 0
// goes with a finished job, 1 with files that were faulty, refused or without the data wanted, and
// 2 with a command line refused before anything is printed. Standard error is often compared
// whole, so a new warning can break tests.
struct TRun {
    int Code = -1;
    QString Out, Err;
};

// A program that does not end within the limit is killed and counts as
// crashed: the limit only guards against a hang.
TRun Run(const QStringList &Arguments, const QString &Program = QStringLiteral(PROGRAM_PATH))
{
    QProcess Process;
    // a runtime folder of its own, so that Qt has nothing to say about it
    static QTemporaryDir Runtime;
    // Qt warns about a runtime folder that is open to others, and tests that compare standard
    // error whole would then fail. The folder is static, so one serves every run until the tests
    // end.
    QFile::setPermissions(Runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime.path());
    Process.setProcessEnvironment(Environment);
    Process.start(Program, Arguments);
    // Reads both output channels while it waits, which needs no event loop and keeps the program
    // from blocking on a full pipe. The limit is 60 seconds.
    Process.waitForFinished(60000);
    return {Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1,
        QString::fromUtf8(Process.readAllStandardOutput()),
        QString::fromUtf8(Process.readAllStandardError())};
}

QString Fixture(const char *Name)
{
    return QStringLiteral(FIXTURES "/") + QLatin1String(Name);
}

void Write(const QString &FileName, const QByteArray &Bytes)
{
    QFile File(FileName);
    QVERIFY(File.open(QIODevice::WriteOnly));
    QCOMPARE(File.write(Bytes), Bytes.size());
}

// Gives the two heading lines of a block and no more: the caller adds the report lines and the
// closing empty line. Day is padded to two digits, so 5 gives "[05.02.25 10:00:00]"; the month is
// fixed at February, so callers keep Day within 1 to 28.
QByteArray BenchmarkHeader(int Day)
{
    return QStringLiteral("[%1.02.25 10:00:00] Running \"TarveskBV\" benchmark version 1.3.1 with compiler "
                          "settings: \"\".\r\nOS: \"L\". CPU :\"Lab CPU, 3000.0 MHz / MMX\".\r\n")
        .arg(Day, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

} // namespace

class TResultsProgramTest : public QObject {
    Q_OBJECT

private slots:
    void faultyFileAmongGoodOnes();
    void badArguments_data();
    void badArguments();
    void version();
    void chartFile();
    void notRegularFiles();
    void chartsLeftOut();
    void longNames_data();
    void longNames();
    void boundedMemory_data();
    void boundedMemory();
};

void TResultsProgramTest::faultyFileAmongGoodOnes()
{
    QTemporaryDir Folder;
    const QString Bad = Folder.filePath(QStringLiteral("bad.txt"));
    QFile File(Bad);
    QVERIFY(File.open(QIODevice::WriteOnly));
    File.write("[d t] Running \"TarveskBV\" benchmark version 1.3.1 with compiler settings: \"\".\n"
               "OS: \"L\". CPU :\"Other CPU / MMX\".\nTarvesk_WEV_PAS_a\t4\t500\nbroken\n");
    File.close();
    const TRun Result = Run({QStringLiteral("table"), QStringLiteral("--format"), QStringLiteral("csv"),
        Fixture("Tarvesk_1.3.1_Benchmark_Northwood.txt"), Bad});
    QCOMPARE(Result.Code, 1);
    QCOMPARE(Result.Err, Bad + QStringLiteral(":4: not a report line: \"broken\"\n") + Bad
        + QStringLiteral(":4: truncated block: the block begun on line 1 has no closing empty line\n"));
    const QStringList Lines = Result.Out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(Lines.size(), 7);
    QVERIFY(Lines[0].endsWith(QStringLiteral(",\"Other CPU, d t\"")));
    // The 500 stood before the broken line: what was read before a fault stays in the table, as a
    // column of its own.
    QCOMPARE(Lines[3], QStringLiteral("Tarvesk_WEV_PAS_a,400,410,500"));

    const TRun Good = Run({Fixture("Tarvesk_1.3.1_Validation_Northwood.txt")});
    QCOMPARE(Good.Code, 0);
    QCOMPARE(Good.Err, QString());
    QVERIFY(Good.Out.startsWith(QStringLiteral("| Candidate |")));
}

void TResultsProgramTest::badArguments_data()
{
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<QString>("Message");
    const QString File = Fixture("Tarvesk_1.3.1_Validation_Northwood.txt");
    QTest::newRow("no files") << QStringList{"summary"} << "no result files given";
    QTest::newRow("unknown format") << QStringList{"--format", "xml", File} << "unknown format \"xml\"";
    QTest::newRow("chart without output") << QStringList{"chart", File} << "--output";
    QTest::newRow("chart to a GIF") << QStringList{"chart", "--output", "c.gif", File} << "--output";
    QTest::newRow("bad size") << QStringList{"chart", "--output", "c.png", "--size", "0x5", File}
                              << "bad size";
    QTest::newRow("unknown option") << QStringList{"--colour", File} << "colour";
    // a slip is answered with the nearest name, and nothing is printed
    QTest::newRow("mistyped option") << QStringList{"table", "--lats", "2", File}
                                     << "unknown option --lats: did you mean --last?";
    QTest::newRow("mistyped command") << QStringList{"sumary", File}
                                      << "unknown command \"sumary\": did you mean summary?";
    QTest::newRow("mistyped command alone") << QStringList{"tabel"} << "unknown command \"tabel\": did you mean table?";
    // a missing file, even after good ones, before anything is printed
    QTest::newRow("missing file") << QStringList{File, "/nonexistent/Tarvesk.txt"}
                                  << "tarvesk-results: /nonexistent/Tarvesk.txt: No such file or directory\n";
    // Neither the input nor the folder of the database exists; the message must name the missing
    // input.
    QTest::newRow("missing file to import") << QStringList{"import", "--db", "/nonexistent/s.db", "gone.json"}
                                            << "gone.json: No such file or directory";
    QTest::newRow("picture beyond the pixels") << QStringList{"chart", "--output", "c.png", "--size", "20000x20000", File}
                                               << "bad size \"20000x20000\": a PNG picture holds at most";
}

// Message needs only to occur in standard error, so a row may give just the telling part. Exit
// code 2 and an empty standard output hold for every row.
void TResultsProgramTest::badArguments()
{
    QFETCH(QStringList, Arguments);
    QFETCH(QString, Message);
    const TRun Result = Run(Arguments);
    QCOMPARE(Result.Code, 2);
    QVERIFY2(Result.Err.contains(Message), qPrintable(Result.Err));
    QCOMPARE(Result.Out, QString());
}

void TResultsProgramTest::version()
{
    const TRun Result = Run({QStringLiteral("--version")});
    QCOMPARE(Result.Code, 0);
    QVERIFY2(QRegularExpression(QStringLiteral("^tarvesk-results \\d+\\.\\d+\\.\\d+\n$")).match(Result.Out).hasMatch(),
             qPrintable(Result.Out));
    QCOMPARE(Result.Err, QString());
}

void TResultsProgramTest::chartFile()
{
    QTemporaryDir Folder;
    const QString Png = Folder.filePath(QStringLiteral("c.png"));
    // The validation file has nothing to draw, which does no harm beside a benchmark file; alone,
    // as in the second run, it leads to exit code 1.
    const TRun Result = Run({QStringLiteral("chart"), QStringLiteral("--output"), Png,
        QStringLiteral("--size"), QStringLiteral("900x1200"),
        Fixture("Tarvesk_1.3.1_Benchmark_Northwood.txt"),
        Fixture("Tarvesk_1.3.1_Validation_Northwood.txt")});
    QCOMPARE(Result.Code, 0);
    QCOMPARE(QImage(Png).size(), QSize(900, 1200));

    const TRun Nothing = Run({QStringLiteral("chart"), QStringLiteral("--output"), Png,
        Fixture("Tarvesk_1.3.1_Validation_Northwood.txt")});
    QCOMPARE(Nothing.Code, 1);
    QVERIFY(Nothing.Err.contains(QStringLiteral("no benchmark block")));
}

void TResultsProgramTest::notRegularFiles()
{
    // A FIFO among the files hung the program; /dev/zero would be read for
    // ever.  Each is refused at once and the rest is still read.
    QTemporaryDir Folder;
    const QString Fifo = Folder.filePath(QStringLiteral("fifo.txt"));
    // Nothing writes to this FIFO, so an ordinary open for reading would block. Mode 0600 gives
    // the owner access, so the refusal is due to the kind of file and not to its permissions.
    QVERIFY(::mkfifo(QFile::encodeName(Fifo).constData(), 0600) == 0);
    const QString Sub = Folder.filePath(QStringLiteral("folder.txt"));
    QVERIFY(QDir(Folder.path()).mkdir(QStringLiteral("folder.txt")));
    const TRun Result = Run({QStringLiteral("table"), Fifo, QStringLiteral("/dev/zero"), Sub,
        Fixture("Tarvesk_1.3.1_Validation_Northwood.txt")});
    QCOMPARE(Result.Code, 1);
    QCOMPARE(Result.Err, Fifo + QStringLiteral(": not a regular file\n/dev/zero: not a regular file\n") + Sub
        + QStringLiteral(": not a regular file\n"));
    QVERIFY(Result.Out.contains(QStringLiteral("| Tarvesk_WEV_IA32_3_b | Passed |")));
}

void TResultsProgramTest::chartsLeftOut()
{
    // 800 blocks gave a million warnings and no picture: the picture holds
    // the first 40 charts, and one line says what was left out.
    QTemporaryDir Folder;
    const QString File = Folder.filePath(QStringLiteral("runs.txt"));
    QByteArray Bytes;
    // The day cycles through 1 to 28, so blocks 1 and 29 both carry day 02 and are equal byte for
    // byte. The 45 expected below thus also shows that equal blocks are counted separately.
    for (int Block = 1; Block <= 45; ++Block)
        Bytes += BenchmarkHeader(1 + Block % 28) + "Tarvesk_WEV_PAS_a\t4\t400\r\nTarvesk_WEV_PAS_b\t8\t410\r\n\r\n";
    Write(File, Bytes);
    const QString Png = Folder.filePath(QStringLiteral("c.png"));
    const TRun Result = Run({QStringLiteral("chart"), QStringLiteral("--output"), Png, File});
    QCOMPARE(Result.Code, 0);
    QCOMPARE(Result.Err, QStringLiteral("tarvesk-results: 5 of 45 benchmark blocks are not drawn (one picture holds "
                                        "at most 40 charts): choose fewer with --last N, --machine, --since or "
                                        "fewer files\n"));
    // QImageReader takes the size from the PNG header, without decoding 28,000,000 pixels.
    QCOMPARE(QImageReader(Png).size(), QSize(1000, 40 * 700));

    const TRun Fewer = Run({QStringLiteral("chart"), QStringLiteral("--output"), Png, QStringLiteral("--last"),
        QStringLiteral("40"), File});
    QCOMPARE(Fewer.Code, 0);
    QCOMPARE(Fewer.Err, QString());
}

void TResultsProgramTest::longNames_data()
{
    QTest::addColumn<QString>("Pattern");
    QTest::addColumn<QStringList>("Rows");
    QTest::addColumn<QString>("Note");
    // Must spell the same name that longNames writes: 8 characters and 50,000 times a, 50,008 in
    // all. The file also holds this name with a b at its end, hence the 50,009 in the note below.
    const QString Long = QStringLiteral("Tarvesk_") + QString(50000, u'a');
    // '.*z' on a name of 50,000 characters crashed the main program
    QTest::newRow("no z in the long names") << ".*z" << QStringList{"Tarvesk_z_a"} << "";
    QTest::newRow("a group repeated 50,000 times") << "^Tarvesk_(a)+$" << QStringList{Long} << "";
    // The plain long name matches at the first try. With the b at the end, each way to split the
    // letters into a and aa fails at $, and the number of ways grows exponentially, so the engine
    // gives up. Tarvesk_z_a is kept by the second alternative.
    QTest::newRow("a pattern that backtracks without end") << "^Tarvesk_(?:a|aa)+$|z"
        << QStringList{Long, "Tarvesk_z_a"}
        << "tarvesk-results: --candidate \"^Tarvesk_(?:a|aa)+$|z\": the regular expression gave up on 1 name "
           "(the longest of 50009 characters): it counts as not matching\n";
}

void TResultsProgramTest::longNames()
{
    QFETCH(QString, Pattern);
    QFETCH(QStringList, Rows);
    QFETCH(QString, Note);
    QTemporaryDir Folder;
    const QString File = Folder.filePath(QStringLiteral("long.txt"));
    const QByteArray Long = "Tarvesk_" + QByteArray(50000, 'a');
    Write(File, BenchmarkHeader(1) + Long + "\t0\t300\r\n" + Long + "b\t0\t310\r\nTarvesk_z_a\t4\t320\r\n\r\n");
    const TRun Result = Run({QStringLiteral("table"), QStringLiteral("--format"), QStringLiteral("csv"),
        QStringLiteral("--candidate"), Pattern, File});
    QCOMPARE(Result.Code, 0);
    // An empty Note demands silence: the first two patterns must get through the long names
    // without giving up.
    QCOMPARE(Result.Err, Note);
    QStringList Names;
    for (const QString &Line : Result.Out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1))
        Names.append(Line.section(QLatin1Char(','), 0, 0));
    QCOMPARE(Names, Rows);
}

void TResultsProgramTest::boundedMemory_data()
{
    QTest::addColumn<bool>("OneBlock");
    QTest::newRow("blocks as Benchmark All appends them") << false;
    QTest::newRow("one block of a million lines") << true;
}

void TResultsProgramTest::boundedMemory()
{
    // A 450 MB file aborted at 3.96 GB, 100 MB took 971 MB.  A smaller file
    // the same way: the table must take less room than three times the
    // file, whatever its shape.  bench/results measures the large file.
    QFETCH(bool, OneBlock);
    if (!QFileInfo(QStringLiteral("/usr/bin/time")).isExecutable())
        QSKIP("/usr/bin/time is not installed");
    QTemporaryDir Folder;
    const QString File = Folder.filePath(QStringLiteral("big.txt"));
    constexpr qint64 Size = 32 << 20;
    {
        // The inner scope closes the file, and so flushes it, before the program is started on it.
        QFile Out(File);
        QVERIFY(Out.open(QIODevice::WriteOnly));
        for (int Block = 0; Out.size() < Size; ++Block) {
            // With OneBlock only the first round writes a heading, and the closing empty line
            // comes once, after the loop; otherwise each round is a whole block. A round has 1,616
            // bytes of report lines, so the single block grows to about 1.5 million lines.
            QByteArray Bytes = OneBlock && Block > 0 ? QByteArray() : BenchmarkHeader(1 + Block % 28);
            // Line / 4 runs from 0 to 17 and Line % 4 picks a to d: 72 distinct names, the same in
            // each round. The table keeps its 72 rows however long the file is.
            for (int Line = 0; Line < 72; ++Line)
                Bytes += "Tarvesk_Lab" + QByteArray::number(Line / 4) + "_" + char('a' + Line % 4) + "\t"
                    + QByteArray::number(Line % 16, 16).toUpper() + "\t" + QByteArray::number(300 + (Block + Line) % 97)
                    + "\r\n";
            Out.write(OneBlock ? Bytes : Bytes + "\r\n");
        }
        Out.write("\r\n");
    }
    // GNU time runs the program, hands on its exit code and adds its own report to standard error,
    // where the peak memory is looked up.
    const TRun Result = Run({QStringLiteral("-v"), QStringLiteral(PROGRAM_PATH), QStringLiteral("table"), File},
        QStringLiteral("/usr/bin/time"));
    QCOMPARE(Result.Code, 0);
    const QRegularExpressionMatch Resident =
        QRegularExpression(QStringLiteral("Maximum resident set size \\(kbytes\\): (\\d+)")).match(Result.Err);
    QVERIFY2(Resident.hasMatch(), qPrintable(Result.Err));
    // The figure counts units of 1024 bytes. The loop above stops only once Size is reached, so
    // the limit of 3 * Size, 96 MiB, is no looser than three times the file.
    const qint64 Bytes = Resident.captured(1).toLongLong() * 1024;
    QVERIFY2(Bytes < 3 * Size, qPrintable(QStringLiteral("%1 MiB for a file of %2 MiB").arg(Bytes >> 20).arg(Size >> 20)));
    // the heading, the rule, a row each, and the legend of its one machine
    QCOMPARE(Result.Out.count(QLatin1Char('\n')), 72 + 2 + 4);
}

QTEST_APPLESS_MAIN(TResultsProgramTest)
#include "tst_ResultsProgram.moc"
