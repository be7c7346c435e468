// tarvesk-results as a program: commands, output on standard output,
// faults on standard error and the exit codes.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct TRun {
    int Code = -1;
    QString Out, Err;
};

TRun Run(const QStringList &Arguments)
{
    QProcess Process;
    Process.start(QStringLiteral(PROGRAM_PATH), Arguments);
    Process.waitForFinished(60000);
    return {Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1,
        QString::fromUtf8(Process.readAllStandardOutput()),
        QString::fromUtf8(Process.readAllStandardError())};
}

QString Fixture(const char *Name)
{
    return QStringLiteral(FIXTURES "/") + QLatin1String(Name);
}

} // namespace

class TResultsProgramTest : public QObject {
    Q_OBJECT

private slots:
    void faultyFileAmongGoodOnes();
    void badArguments_data();
    void badArguments();
    void chartFile();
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
}

void TResultsProgramTest::badArguments()
{
    QFETCH(QStringList, Arguments);
    QFETCH(QString, Message);
    const TRun Result = Run(Arguments);
    QCOMPARE(Result.Code, 2);
    QVERIFY2(Result.Err.contains(Message), qPrintable(Result.Err));
    QCOMPARE(Result.Out, QString());
}

void TResultsProgramTest::chartFile()
{
    QTemporaryDir Folder;
    const QString Png = Folder.filePath(QStringLiteral("c.png"));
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

QTEST_APPLESS_MAIN(TResultsProgramTest)
#include "tst_ResultsProgram.moc"
