// tarvesk-results with a store (SQLite): import's faults and exit codes,
// the reading commands giving from the store what they give from the
// files, changes --fail with its threshold and the marks of machines, and
// the arguments it refuses.
#include "StoreFixtures.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

struct TRun {
    int Code = -1;
    QString Out, Err;
};

TRun Run(const QStringList &Arguments, const QString &Folder = QString())
{
    QProcess Process;
    if (!Folder.isEmpty())
        Process.setWorkingDirectory(Folder);
    Process.start(QStringLiteral(PROGRAM_PATH), Arguments);
    Process.waitForFinished(120000);
    return {Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1,
        QString::fromUtf8(Process.readAllStandardOutput()), QString::fromUtf8(Process.readAllStandardError())};
}

QByteArray ReadAll(const QString &FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

void Write(const QString &FileName, const QByteArray &Bytes)
{
    QFile File(FileName);
    QVERIFY(File.open(QIODevice::WriteOnly));
    File.write(Bytes);
}

// Runs of one implementation, one block per figure, a day apart.
QByteArray Runs(const QList<int> &Figures)
{
    QByteArray Text;
    for (qsizetype Run = 0; Run < Figures.size(); ++Run)
        Text += QStringLiteral("[%1 10:00:00] Running \"TarveskBV\" benchmark version 1.3.1 with compiler "
                               "settings: \"\".\r\nOS: \"L\". CPU :\"Lab CPU, 3000.0 MHz / MMX\".\r\n"
                               "Tarvesk_WEV_PAS_a\t4\t%2\r\nTarvesk_WEV_PAS_b\t8\t%3\r\n\r\n")
                    .arg(QDate(2025, 2, 1).addDays(Run).toString(QStringLiteral("dd.MM.yy")))
                    .arg(Figures[Run])
                    .arg(Figures[Run] + 3)
                    .toLatin1();
    return Text;
}

// Twenty runs at 400 and Later runs after them at Level, with a unit or two
// of noise.
QList<int> Step(int Level, int Later = 6)
{
    QList<int> Figures;
    for (int Run = 0; Run < 20 + Later; ++Run)
        Figures.append((Run < 20 ? 400 : Level) + Run % 3);
    return Figures;
}

} // namespace

class TStoreProgramTest : public QObject {
    Q_OBJECT

private slots:
    void importReportsFaultsAndKeepsTheRest();
    void readingCommandsMatchTheFiles_data();
    void readingCommandsMatchTheFiles();
    void pageFromTheStore();
    void changesFail();
    void marks();
    void readingNeverMakesAStore();
    void migrateMakesTheSchemaAndSaysItsVersion();
    void badArguments_data();
    void badArguments();
    void helpNamesThePasswordRoute();
    void outputNeverReplacesAnInput_data();
    void outputNeverReplacesAnInput();
};

void TStoreProgramTest::importReportsFaultsAndKeepsTheRest()
{
    QTemporaryDir Folder;
    const QString Bad = Folder.filePath(QStringLiteral("bad.txt"));
    // a fault inside a complete block: the block is stored without it (a
    // block cut short is not stored at all: tst_ResultStore)
    Write(Bad, "[d t] Running \"TarveskBV\" benchmark version 1.3.1 with compiler settings: \"\".\n"
               "OS: \"L\". CPU :\"Other CPU / MMX\".\nTarvesk_WEV_PAS_a\t4\t500\nbroken\n\n");
    const QString Good = DatedFixtures[1];
    const TRun FromFiles = Run({QStringLiteral("table"), Bad, Good});
    QCOMPARE(FromFiles.Code, 1);

    // import names the same faults as table, and takes what could be read
    const TRun Import = Run({QStringLiteral("import"), Bad, Good}, Folder.path());
    QCOMPARE(Import.Code, 1);
    QCOMPARE(Import.Err, FromFiles.Err);
    QCOMPARE(Import.Out, Bad + QStringLiteral(": 1 blocks, 1 new\n") + Good + QStringLiteral(": 2 blocks, 2 new\n"));
    QVERIFY(QFile::exists(Folder.filePath(QStringLiteral("tarvesk-results.db"))));

    const TRun Again = Run({QStringLiteral("import"), Good}, Folder.path());
    QCOMPARE(Again.Code, 0);
    QCOMPARE(Again.Out, Good + QStringLiteral(": 2 blocks, 0 new\n"));

    // the undated block of the faulty file comes first, as in the files
    const TRun FromStore = Run({QStringLiteral("table"), QStringLiteral("--db"), QStringLiteral("tarvesk-results.db")},
        Folder.path());
    QCOMPARE(FromStore.Code, 0);
    QCOMPARE(FromStore.Out, FromFiles.Out);
}

void TStoreProgramTest::readingCommandsMatchTheFiles_data()
{
    QTest::addColumn<QStringList>("Arguments");
    QTest::newRow("table") << QStringList{"table"};
    QTest::newRow("relative CSV") << QStringList{"table", "--relative", "--format", "csv"};
    QTest::newRow("JSON") << QStringList{"table", "--format", "json"};
    QTest::newRow("summary") << QStringList{"summary"};
    QTest::newRow("filters") << QStringList{"table", "--candidate", "PAS|IA32", "--machine", "epyc", "--last", "1"};
    QTest::newRow("since") << QStringList{"summary", "--since", "2027-01-01"};
    QTest::newRow("changes") << QStringList{"changes"};
}

void TStoreProgramTest::readingCommandsMatchTheFiles()
{
    QFETCH(QStringList, Arguments);
    static QTemporaryDir Folder;
    const QString Store = Folder.filePath(QStringLiteral("store.db"));
    if (!QFile::exists(Store))
        QCOMPARE(Run(QStringList{QStringLiteral("import"), QStringLiteral("--db"), Store} + DatedFixtures).Code, 0);
    const TRun FromFiles = Run(Arguments + DatedFixtures);
    const TRun FromStore = Run(Arguments + QStringList{QStringLiteral("--db"), Store});
    QCOMPARE(FromFiles.Code, 0);
    QCOMPARE(FromStore.Err, QString());
    QCOMPARE(FromStore.Code, 0);
    QVERIFY(!FromStore.Out.isEmpty());
    QCOMPARE(FromStore.Out, FromFiles.Out);
}

void TStoreProgramTest::pageFromTheStore()
{
    QTemporaryDir Folder;
    const QString Store = Folder.filePath(QStringLiteral("store.db"));
    QCOMPARE(Run(QStringList{QStringLiteral("import"), QStringLiteral("--db"), Store} + DatedFixtures).Code, 0);
    const QString FromFiles = Folder.filePath(QStringLiteral("files.html"));
    const QString FromStore = Folder.filePath(QStringLiteral("store.html"));
    QCOMPARE(Run(QStringList{QStringLiteral("html"), QStringLiteral("--output"), FromFiles} + DatedFixtures).Code, 0);
    const TRun Page = Run({QStringLiteral("html"), QStringLiteral("--output"), FromStore, QStringLiteral("--db"), Store});
    QCOMPARE(Page.Err, QString());
    QCOMPARE(Page.Code, 0);
    QFile A(FromFiles), B(FromStore);
    QVERIFY(A.open(QIODevice::ReadOnly) && B.open(QIODevice::ReadOnly));
    const QByteArray Html = B.readAll();
    QVERIFY(Html.startsWith("<!DOCTYPE html>"));
    QCOMPARE(Html, A.readAll());

    const QString Chart = Folder.filePath(QStringLiteral("chart.svg"));
    QCOMPARE(Run({QStringLiteral("chart"), QStringLiteral("--output"), Chart, QStringLiteral("--db"), Store}).Code, 0);
    QVERIFY(QFileInfo(Chart).size() > 1000);
}

void TStoreProgramTest::changesFail()
{
    QTemporaryDir Folder;
    const QString Stepped = Folder.filePath(QStringLiteral("step.txt"));
    const QString Steady = Folder.filePath(QStringLiteral("steady.txt"));
    Write(Stepped, Runs(Step(440)));
    QList<int> Figures = Step(400);
    Figures[12] = 499;   // one run out of line
    Write(Steady, Runs(Figures));

    TRun Result = Run({QStringLiteral("changes"), Stepped});
    QCOMPARE(Result.Code, 0);
    QVERIFY2(Result.Out.startsWith(QStringLiteral("Lab CPU: Tarvesk_WEV_PAS runtime figure 401 -> 441 (+10.0 %, 95 % "
                                                  "interval ")),
        qPrintable(Result.Out));
    QVERIFY2(Result.Out.contains(QStringLiteral("from 20.02.25 10:00:00 to 21.02.25 10:00:00; confirmed by 5 later runs\n")),
        qPrintable(Result.Out));
    QCOMPARE(Run({QStringLiteral("changes"), QStringLiteral("--fail"), Stepped}).Code, 1);
    // a step smaller than the threshold is reported and does not fail
    Result = Run({QStringLiteral("changes"), QStringLiteral("--fail"), QStringLiteral("--threshold"),
        QStringLiteral("12.5"), Stepped});
    QCOMPARE(Result.Code, 0);
    QVERIFY2(Result.Out.contains(QStringLiteral("; within the threshold of 12.5 %")), qPrintable(Result.Out));
    Result = Run({QStringLiteral("changes"), QStringLiteral("--fail"), Steady});
    QCOMPARE(Result.Code, 0);
    QCOMPARE(Result.Out, QStringLiteral("No change in 1 series (p-value below 0.01).\n"));

    // without files: the store in the current folder, as import left it
    QCOMPARE(Run({QStringLiteral("import"), Stepped}, Folder.path()).Code, 0);
    QCOMPARE(Run({QStringLiteral("changes"), QStringLiteral("--fail")}, Folder.path()).Code, 1);
}

void TStoreProgramTest::marks()
{
    QTemporaryDir Folder;
    const QString Stepped = Folder.filePath(QStringLiteral("step.txt"));
    Write(Stepped, Runs(Step(440)));
    const QString Store = Folder.filePath(QStringLiteral("store.db"));
    // a mark needs a store that holds the machine
    TRun Result = Run({QStringLiteral("mark"), QStringLiteral("--db"), Store, QStringLiteral("--machine"),
        QStringLiteral("Lab"), QStringLiteral("--date"), QStringLiteral("2025-02-21"), QStringLiteral("new kernel")});
    QCOMPARE(Result.Code, 1);
    QVERIFY(!QFile::exists(Store));
    QCOMPARE(Run({QStringLiteral("import"), QStringLiteral("--db"), Store, Stepped}).Code, 0);
    Result = Run({QStringLiteral("mark"), QStringLiteral("--db"), Store, QStringLiteral("--machine"),
        QStringLiteral("Other"), QStringLiteral("--date"), QStringLiteral("2025-02-21"), QStringLiteral("new kernel")});
    QCOMPARE(Result.Code, 2);
    QVERIFY2(Result.Err.contains(QStringLiteral("\"Lab CPU\"")), qPrintable(Result.Err));

    Result = Run({QStringLiteral("mark"), QStringLiteral("--db"), Store, QStringLiteral("--machine"),
        QStringLiteral("lab"), QStringLiteral("--date"), QStringLiteral("2025-02-21"), QStringLiteral("new kernel")});
    QCOMPARE(Result.Err, QString());
    QCOMPARE(Result.Code, 0);
    QCOMPARE(Result.Out, QStringLiteral("Lab CPU marked at 2025-02-21T00:00:00Z: new kernel\n"));
    // the step is the machine's now
    Result = Run({QStringLiteral("changes"), QStringLiteral("--fail"), QStringLiteral("--db"), Store});
    QCOMPARE(Result.Code, 0);
    QVERIFY2(Result.Out.contains(QStringLiteral("; the machine's change: new kernel\n")), qPrintable(Result.Out));
    const QString Page = Folder.filePath(QStringLiteral("page.html"));
    QCOMPARE(Run({QStringLiteral("html"), QStringLiteral("--output"), Page, QStringLiteral("--db"), Store}).Code, 0);
    QFile File(Page);
    QVERIFY(File.open(QIODevice::ReadOnly));
    QVERIFY(File.readAll().contains("<li>2025-02-21: new kernel</li>"));
}

void TStoreProgramTest::readingNeverMakesAStore()
{
    QTemporaryDir Folder;
    const QString Store = Folder.filePath(QStringLiteral("typo.db"));
    const TRun Result = Run({QStringLiteral("table"), QStringLiteral("--db"), Store});
    QCOMPARE(Result.Code, 1);
    QVERIFY2(Result.Err.contains(QStringLiteral("no such store")), qPrintable(Result.Err));
    QVERIFY(!QFile::exists(Store));
}

void TStoreProgramTest::migrateMakesTheSchemaAndSaysItsVersion()
{
    QTemporaryDir Folder;
    const QString Store = Folder.filePath(QStringLiteral("lab.db"));
    const TRun Made = Run({QStringLiteral("migrate"), QStringLiteral("--db"), Store});
    QCOMPARE(Made.Code, 0);
    QVERIFY2(QRegularExpression(QStringLiteral("^\\S+: schema version [1-9]\\d*\n$")).match(Made.Out).hasMatch(),
        qPrintable(Made.Out));
    QVERIFY(Made.Out.startsWith(Store));
    // a second time finds it made
    const TRun Again = Run({QStringLiteral("migrate"), QStringLiteral("--db"), Store});
    QCOMPARE(Again.Code, 0);
    QCOMPARE(Again.Out, Made.Out);
    // a store it cannot open is an error with the reason
    const TRun Unopened = Run({QStringLiteral("migrate"), QStringLiteral("--db"), Folder.filePath(QStringLiteral("no/such.db"))});
    QCOMPARE(Unopened.Code, 1);
    QVERIFY(Unopened.Err.contains(QStringLiteral("no/such.db: ")));
}

void TStoreProgramTest::badArguments_data()
{
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<QString>("Message");
    const QString File = DatedFixtures[0];
    QTest::newRow("password in the URL")
        << QStringList{"table", "--db", "postgresql://tarvesk:s3cret@127.0.0.1:5432/results"} << "PGPASSWORD";
    QTest::newRow("libpq option smuggled in the URL")
        << QStringList{"table", "--db", "postgresql://tarvesk@127.0.0.1/results?sslmode=require%20password=x"}
        << "sslmode";
    QTest::newRow("unknown kind of store") << QStringList{"table", "--db", "mysql://h/results"} << "unknown store";
    QTest::newRow("URL without database") << QStringList{"table", "--db", "postgresql://tarvesk@h:5432/"}
                                          << "names no database";
    QTest::newRow("files and a store") << QStringList{"table", "--db", "x.db", File} << "not both";
    QTest::newRow("bad candidate pattern") << QStringList{"--candidate", "(", File} << "bad --candidate";
    QTest::newRow("bad date") << QStringList{"--since", "tomorrow", File} << "bad --since";
    QTest::newRow("no blocks to keep") << QStringList{"--last", "0", File} << "bad --last";
    QTest::newRow("import without files") << QStringList{"import"} << "no result files given";
    QTest::newRow("import with a filter") << QStringList{"import", "--last", "2", File} << "import takes only";
    QTest::newRow("migrate with files") << QStringList{"migrate", "--db", "x.db", File} << "migrate takes only --db";
    QTest::newRow("migrate with a filter") << QStringList{"migrate", "--since", "2026-12-01"} << "migrate takes only --db";
    QTest::newRow("page without output") << QStringList{"html", File} << "--output";
    QTest::newRow("fail outside changes") << QStringList{"--fail", File} << "--fail";
    QTest::newRow("threshold outside changes and html") << QStringList{"--threshold", "1", File} << "--threshold";
    QTest::newRow("negative threshold") << QStringList{"changes", "--threshold", "-1", File} << "bad --threshold";
    QTest::newRow("p-value of 0") << QStringList{"changes", "--p-value", "0", File} << "bad --p-value";
    QTest::newRow("p-value of 1") << QStringList{"html", "--output", "x.html", "--p-value", "1", File}
                                  << "bad --p-value";
    QTest::newRow("mark without a date") << QStringList{"mark", "--machine", "Lab", "text"} << "mark needs";
    QTest::newRow("mark without a text") << QStringList{"mark", "--machine", "Lab", "--date", "2025-02-21"}
                                         << "mark needs";
    QTest::newRow("mark with a filter")
        << QStringList{"mark", "--machine", "Lab", "--date", "2025-02-21", "--last", "2", "text"} << "mark takes only";
    QTest::newRow("mark on a bad date") << QStringList{"mark", "--machine", "Lab", "--date", "soon", "text"}
                                        << "bad --date";
    QTest::newRow("date outside mark") << QStringList{"--date", "2025-02-21", File} << "--date belongs";
}

void TStoreProgramTest::badArguments()
{
    QFETCH(QStringList, Arguments);
    QFETCH(QString, Message);
    QTemporaryDir Folder;
    const TRun Result = Run(Arguments, Folder.path());
    QCOMPARE(Result.Code, 2);
    QVERIFY2(Result.Err.contains(Message), qPrintable(Result.Err));
    // a refused password is never repeated
    QVERIFY(!Result.Err.contains(QStringLiteral("s3cret")));
    QCOMPARE(Result.Out, QString());
    QVERIFY(QDir(Folder.path()).isEmpty());
}

void TStoreProgramTest::helpNamesThePasswordRoute()
{
    const TRun Help = Run({QStringLiteral("--help")});
    QCOMPARE(Help.Code, 0);
    QVERIFY(Help.Out.contains(QStringLiteral("PGPASSWORD")));
    QVERIFY(Help.Out.contains(QStringLiteral("~/.pgpass")));
}

void TStoreProgramTest::outputNeverReplacesAnInput_data()
{
    // Regression: html and chart replaced whatever --output named, the
    // file they read and the store included.
    QTest::addColumn<QString>("Command");
    QTest::addColumn<QString>("Source");     // "files" or "store"
    QTest::addColumn<QString>("Output");     // a name in the folder, or what to make there
    QTest::addColumn<QString>("Reason");
    QTest::newRow("the result file it reads") << "html" << "files" << "input" << "it is an input file";
    QTest::newRow("a link to it") << "html" << "files" << "link" << "it is an input file";
    QTest::newRow("its lock") << "html" << "files" << "lock" << "it is the lock or a temporary file of an input file";
    QTest::newRow("the store it reads") << "html" << "store" << "s.db" << "it is the store";
    QTest::newRow("the store's journal") << "html" << "store" << "s.db-wal" << "it is the store";
    QTest::newRow("another store") << "html" << "files" << "other.db" << "it is a results store";
    QTest::newRow("another result file") << "html" << "files" << "other" << "it is a result file";
    QTest::newRow("a result file by its name") << "html" << "store"
                                               << "Tarvesk_1.3.1_Benchmark_Northwood.txt" << "it is named as a result file";
    QTest::newRow("a FIFO") << "html" << "files" << "fifo" << "it is not a regular file";
    QTest::newRow("chart over its input") << "chart" << "files" << "input.svg" << "it is an input file";
}

void TStoreProgramTest::outputNeverReplacesAnInput()
{
    QFETCH(QString, Command);
    QFETCH(QString, Source);
    QFETCH(QString, Output);
    QFETCH(QString, Reason);
    QTemporaryDir Folder;
    const QString Input = Folder.filePath(QStringLiteral("Tarvesk_1.3.1_Benchmark_Northwood.txt"));
    QVERIFY(QFile::copy(DatedFixtures[1], Input));
    QCOMPARE(Run({QStringLiteral("import"), QStringLiteral("--db"), QStringLiteral("s.db"), Input}, Folder.path()).Code, 0);
    QCOMPARE(Run({QStringLiteral("import"), QStringLiteral("--db"), QStringLiteral("other.db"), Input}, Folder.path()).Code, 0);
    QString Target = Output;
    if (Output == QLatin1String("input")) {
        Target = Input;
    } else if (Output == QLatin1String("input.svg")) {
        // a result file may have any name
        Target = Folder.filePath(QStringLiteral("input.svg"));
        QVERIFY(QFile::rename(Input, Target));
    } else if (Output == QLatin1String("link")) {
        Target = Folder.filePath(QStringLiteral("page.html"));
        QVERIFY(QFile::link(Input, Target));
    } else if (Output == QLatin1String("lock")) {
        Target = Folder.filePath(QStringLiteral(".Tarvesk_1.3.1_Benchmark_Northwood.txt.lock"));
        Write(Target, QByteArray());
    } else if (Output == QLatin1String("other")) {
        Target = Folder.filePath(QStringLiteral("older.txt"));
        QVERIFY(QFile::copy(DatedFixtures[0], Target));
    } else if (Output == QLatin1String("fifo")) {
        Target = Folder.filePath(QStringLiteral("page.html"));
        QCOMPARE(::mkfifo(QFile::encodeName(Target).constData(), 0600), 0);
    }
    QMap<QString, QByteArray> Before;
    for (const QFileInfo &File : QDir(Folder.path()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        Before.insert(File.fileName(), File.isFile() && !File.isSymLink() ? ReadAll(File.filePath()) : QByteArray());
    QStringList Arguments{Command, QStringLiteral("--output"), Target};
    Arguments += Source == QLatin1String("store") ? QStringList{QStringLiteral("--db"), QStringLiteral("s.db")}
                                                  : QStringList{QFile::exists(Input) ? Input : Target};
    const TRun Result = Run(Arguments, Folder.path());
    QCOMPARE(Result.Code, 2);
    QVERIFY2(Result.Err.contains(QStringLiteral("cannot be written: ") + Reason), qPrintable(Result.Err));
    QMap<QString, QByteArray> After;
    for (const QFileInfo &File : QDir(Folder.path()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        After.insert(File.fileName(), File.isFile() && !File.isSymLink() ? ReadAll(File.filePath()) : QByteArray());
    QCOMPARE(After, Before);
}

QTEST_APPLESS_MAIN(TStoreProgramTest)
#include "tst_StoreProgram.moc"
