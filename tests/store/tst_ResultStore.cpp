// The results store against the real databases: SQLite in a temporary
// folder, or PostgreSQL in a cluster of the test's own; the program's first
// argument ("sqlite" or "postgresql") says which.  What is read back from
// the store must give what the files give: the same table, summary and
// page, however often and however many at once imported them.
#include "GeneratedResults.h"
#include "PrivateCluster.h"
#include "ResultPage.h"
#include "ResultStore.h"
#include "ResultTable.h"
#include "StoreFixtures.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

void CompareBlocks(const QList<TResultBlock> &Actual, const QList<TResultBlock> &Expected)
{
    QCOMPARE(Actual.size(), Expected.size());
    for (qsizetype Index = 0; Index < Actual.size(); ++Index) {
        const TResultBlock &A = Actual[Index], &E = Expected[Index];
        QCOMPARE(A.FileName, E.FileName);
        QCOMPARE(A.Index, E.Index);
        QCOMPARE(A.Line, E.Line);
        QCOMPARE(int(A.Kind), int(E.Kind));
        QCOMPARE(A.Date, E.Date);
        QCOMPARE(A.Processor, E.Processor);
        QCOMPARE(A.ProcessorTag, E.ProcessorTag);
        QCOMPARE(A.Os, E.Os);
        QCOMPARE(A.FigureName, E.FigureName);
        QVERIFY2(A.Entries == E.Entries, qPrintable(QStringLiteral("entries of block %1 differ").arg(Index)));
    }
}

// Every output of the reading commands.
void CompareOutputs(const QList<TResultBlock> &Actual, const QList<TResultBlock> &Expected)
{
    QCOMPARE(MarkdownTable(MakeResultTable(Actual, false)), MarkdownTable(MakeResultTable(Expected, false)));
    QCOMPARE(CsvTable(MakeResultTable(Actual, true)), CsvTable(MakeResultTable(Expected, true)));
    QCOMPARE(JsonTable(MakeResultTable(Actual, false)), JsonTable(MakeResultTable(Expected, false)));
    QCOMPARE(ResultSummary(Actual), ResultSummary(Expected));
    QCOMPARE(ResultPage(Actual), ResultPage(Expected));
}

TStoreLocation LocationOf(const QString &Url)
{
    const TFallible<TStoreLocation> Location = ParseStoreLocation(Url);
    if (!Location)
        qFatal("bad store location %s: %s", qPrintable(Url), qPrintable(Location.Failure()));
    return *Location;
}

// A statement the store itself would never run, on a connection of the
// test's own.
QString ExecuteDirectly(const QString &Url, const QString &Statement)
{
    const TStoreLocation Location = LocationOf(Url);
    QString Error;
    {
        QSqlDatabase Database = QSqlDatabase::addDatabase(
            Location.Kind == TStoreLocation::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
            QStringLiteral("direct"));
        if (Location.Kind == TStoreLocation::SQLite) {
            Database.setDatabaseName(Location.FileName);
        } else {
            Database.setHostName(Location.Host);
            Database.setPort(Location.Port);
            Database.setUserName(Location.User);
            Database.setDatabaseName(Location.Database);
        }
        if (!Database.open()) {
            Error = Database.lastError().text();
        } else {
            QSqlQuery Query(Database);
            if (!Query.exec(Statement))
                Error = Query.lastError().text();
        }
        Database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("direct"));
    return Error;
}

} // namespace

class TResultStoreTest : public QObject {
    Q_OBJECT

public:
    explicit TResultStoreTest(bool PostgreSQL) : PostgreSQL(PostgreSQL) {}

private slots:
    void initTestCase();
    void tableFromStoreEqualsFiles();
    void grownFileAddsOnlyNewBlocks();
    void eightImportsAtOnce();
    void textsAndOriginsKeptExactly();
    void filters_data();
    void filters();
    void schemaVersion();
    void firstSchemaMigrated();
    void unreachableStore();

private:
    QString NewStore();

    bool PostgreSQL;
    std::unique_ptr<TPrivateCluster> Cluster;
    QTemporaryDir Folder;
    int Stores = 0;
    QString FilterStore;   // one store for every row of filters
};

void TResultStoreTest::initTestCase()
{
    QVERIFY(Folder.isValid());
    if (!PostgreSQL)
        return;
    Cluster = std::make_unique<TPrivateCluster>();
    if (!Cluster->Missing().isEmpty())
        QSKIP(qPrintable(Cluster->Missing()));
    QVERIFY2(Cluster->Error().isEmpty(), qPrintable(Cluster->Error()));
}

QString TResultStoreTest::NewStore()
{
    ++Stores;
    if (!PostgreSQL)
        return Folder.filePath(QStringLiteral("store%1.db").arg(Stores));
    const QString Name = QStringLiteral("store%1").arg(Stores);
    const QString Error = Cluster->CreateDatabase(Name);
    if (!Error.isEmpty())
        qWarning("%s", qPrintable(Error));
    return Cluster->Url(Name);
}

void TResultStoreTest::tableFromStoreEqualsFiles()
{
    const QString Url = NewStore();
    QStringList Problems;
    QVERIFY2(StoreResultFiles(Url, DatedFixtures, &Problems), "the store took every block");
    QCOMPARE(Problems, QStringList());
    QVERIFY2(StoreResultFiles(Url, DatedFixtures), "the store took every block");

    const QList<TResultBlock> Files = ReadFixtures();
    QCOMPARE(InRunOrder(Files).size(), Files.size());
    TResultStore Store(LocationOf(Url));
    QVERIFY2(Store.IsOpen(), qPrintable(Store.Error()));
    const TFallible<QList<TResultBlock>> Stored = Store.Read();
    QVERIFY2(Stored, qPrintable(Stored.Failure()));
    CompareBlocks(*Stored, Files);
    CompareOutputs(*Stored, Files);
}

void TResultStoreTest::grownFileAddsOnlyNewBlocks()
{
    const QString Url = NewStore();
    const QString File = Folder.filePath(QStringLiteral("Tarvesk_1.3.1_Benchmark_Lab%1.txt").arg(Stores));
    TResultStore Store(LocationOf(Url));
    QVERIFY2(Store.IsOpen(), qPrintable(Store.Error()));
    QString Error;

    QCOMPARE(WriteGeneratedFile(File, 1, 0, 3), QString());
    QList<TFileImport> Imports = ImportResultFiles(Store, {File}, Error);
    QCOMPARE(Error, QString());
    QCOMPARE(Imports.front().Count.Added, 3);

    // the program appended two runs to the same file
    QCOMPARE(WriteGeneratedFile(File, 1, 0, 5), QString());
    Imports = ImportResultFiles(Store, {File, File}, Error);
    QCOMPARE(Error, QString());
    QCOMPARE(Imports[0].Count.Blocks, 5);
    QCOMPARE(Imports[0].Count.Added, 2);
    QCOMPARE(Imports[1].Count.Added, 0);

    const TFallible<QList<TResultBlock>> Stored = Store.Read();
    QVERIFY2(Stored, qPrintable(Stored.Failure()));
    CompareBlocks(*Stored, ReadFixtures({File}));
}

void TResultStoreTest::eightImportsAtOnce()
{
    const QString Url = NewStore();
    // two machines, 51 runs each; eight files of 30 runs that overlap, and
    // each program imports two of them
    constexpr int Programs = 8, Runs = 51, PerFile = 30;
    QStringList Files;
    for (int File = 0; File < Programs; ++File) {
        Files.append(Folder.filePath(QStringLiteral("Tarvesk_1.3.1_Benchmark_Lab%1_%2.txt").arg(Stores).arg(File)));
        QCOMPARE(WriteGeneratedFile(Files.back(), 1 + File % 2, (File / 2) * 7, PerFile), QString());
    }
    QList<TResultBlock> Expected;
    for (int Run = 0; Run < Runs; ++Run)
        for (int Machine = 1; Machine <= 2; ++Machine)
            Expected += ReadResultBytes(GeneratedBlock(Machine, Run), QStringLiteral("union")).Blocks;
    QSet<QString> Imported;
    for (int File = 0; File < Programs; ++File)
        for (const TResultBlock &Block : ReadResultFile(Files[File]).Blocks)
            Imported.insert(BlockDigest(Block));
    Expected.removeIf([&](const TResultBlock &Block) { return !Imported.contains(BlockDigest(Block)); });
    QVERIFY(Expected.size() > PerFile * 2);

    std::vector<std::unique_ptr<QProcess>> Processes;
    for (int Program = 0; Program < Programs; ++Program) {
        auto Process = std::make_unique<QProcess>();
        if (Cluster)
            Process->setProcessEnvironment(Cluster->Environment());
        Process->start(QStringLiteral(PROGRAM_PATH), {QStringLiteral("import"), QStringLiteral("--db"), Url,
            Files[Program], Files[(Program + 3) % Programs]});
        Processes.push_back(std::move(Process));
    }
    int Added = 0;
    static const QRegularExpression Count(QStringLiteral(": (\\d+) blocks, (\\d+) new$"),
        QRegularExpression::MultilineOption);
    for (auto &Process : Processes) {
        QVERIFY(Process->waitForFinished(240000));
        const QString Err = QString::fromUtf8(Process->readAllStandardError());
        QVERIFY2(Process->exitCode() == 0, qPrintable(Err));
        QCOMPARE(Err, QString());
        const QString Out = QString::fromUtf8(Process->readAllStandardOutput());
        for (QRegularExpressionMatchIterator It = Count.globalMatch(Out); It.hasNext();)
            Added += It.next().captured(2).toInt();
    }
    // every block went in once, by whichever program came first
    QCOMPARE(Added, int(Expected.size()));

    TResultStore Store(LocationOf(Url));
    const TFallible<QList<TResultBlock>> Stored = Store.Read();
    QVERIFY2(Stored, qPrintable(Stored.Failure()));
    QCOMPARE(Stored->size(), Expected.size());
    // which file a block is remembered from depends on who came first; the
    // table's cells and headings do not
    QCOMPARE(MarkdownTable(MakeResultTable(*Stored, false)), MarkdownTable(MakeResultTable(Expected, false)));
    QCOMPARE(CsvTable(MakeResultTable(*Stored, true)), CsvTable(MakeResultTable(Expected, true)));
}

void TResultStoreTest::textsAndOriginsKeptExactly()
{
    const QStringList Odd{DatedFixtures[4], DatedFixtures[5]};
    const QList<TResultBlock> Files = ReadFixtures(Odd);
    // the reader must have given what is to be kept, or the comparison
    // below proves nothing
    QCOMPARE(Files.size(), 2);
    const TResultEntry &Loaded = Files[0].Entries[1];
    QCOMPARE(Loaded.Name, QStringLiteral("my_memchr_b"));
    QCOMPARE(Loaded.Placement, 16);
    QCOMPARE(Loaded.CodeSha256.size(), 64);
    // the copies' layout and the spread of their repetitions
    QVERIFY(Loaded.Layout.contains(QStringLiteral("\"lines64\":2")));
    QCOMPARE(Files[0].Entries[0].RepetitionSpread, 2.5);
    const TResultEntry &Failure = Files[0].Entries.back();
    QCOMPARE(Failure.Name, QStringLiteral("my_strchr_a"));
    QCOMPARE(int(Failure.Outcome), int(TResultEntry::FailedRun));
    QCOMPARE(Failure.Placement, 12);
    QVERIFY(Failure.Error.startsWith(QStringLiteral("Access violation")));
    QVERIFY(Files[0].Os.contains(QStringLiteral("\u4e2d\u6587")));

    const QString Url = NewStore();
    QVERIFY2(StoreResultFiles(Url, Odd), "the store took every block");
    TResultStore Store(LocationOf(Url));
    const TFallible<QList<TResultBlock>> Stored = Store.Read();
    QVERIFY2(Stored, qPrintable(Stored.Failure()));
    CompareBlocks(*Stored, Files);

    // names that look like SQL went in as names: every table is still there
    QVERIFY2(StoreResultFiles(Url, {DatedFixtures[1]}), "the store took every block");
    QCOMPARE(Store.Read()->size(), 4);
}

void TResultStoreTest::filters_data()
{
    QTest::addColumn<QString>("Machine");
    QTest::addColumn<QString>("Candidate");
    QTest::addColumn<QString>("Since");
    QTest::addColumn<int>("Last");
    QTest::addColumn<int>("Columns");
    QTest::addColumn<int>("Rows");
    QTest::newRow("machine by a part of its name, any case") << "pentium" << "" << "" << 0 << 3 << 6;
    QTest::newRow("machine by its tag") << "Blended_SSE2" << "" << "" << 0 << 2 << 4;
    QTest::newRow("candidate by a part of the name") << "" << "WEV_PAS" << "" << 0 << 3 << 2;
    QTest::newRow("candidate anchored") << "" << "^my_mem" << "" << 0 << 1 << 3;
    QTest::newRow("since a date") << "" << "" << "2026-12-22" << 0 << 4 << 13;
    QTest::newRow("since a time in another zone") << "" << "" << "2027-01-05T08:00:00+01:00" << 0 << 2 << 9;
    QTest::newRow("the latest two") << "" << "" << "" << 2 << 2 << 9;
    QTest::newRow("all together") << "AMD" << "IA32" << "2026-01-01" << 1 << 1 << 2;
}

void TResultStoreTest::filters()
{
    if (FilterStore.isEmpty()) {
        FilterStore = NewStore();
        QVERIFY2(StoreResultFiles(FilterStore, DatedFixtures), "the store took every block");
    }
    QFETCH(QString, Machine);
    QFETCH(QString, Candidate);
    QFETCH(QString, Since);
    QFETCH(int, Last);
    QFETCH(int, Columns);
    QFETCH(int, Rows);
    TBlockFilter Filter;
    Filter.Machine = Machine;
    if (!Candidate.isEmpty())
        Filter.Candidate = QRegularExpression(Candidate);
    if (!Since.isEmpty())
        Filter.Since = ParseRunTime(Since);
    Filter.Last = Last;

    const QList<TResultBlock> Expected = FilterBlocks(ReadFixtures(), Filter);
    const TResultTable Table = MakeResultTable(Expected, false);
    QCOMPARE(Table.Columns.size(), Columns);
    QCOMPARE(Table.Rows.size(), Rows);
    TResultStore Store(LocationOf(FilterStore));
    const TFallible<QList<TResultBlock>> Stored = Store.Read(Filter);
    QVERIFY2(Stored, qPrintable(Stored.Failure()));
    CompareBlocks(*Stored, Expected);
}

void TResultStoreTest::schemaVersion()
{
    const QString Url = NewStore();
    {
        TResultStore Store(LocationOf(Url));
        QVERIFY2(Store.IsOpen(), qPrintable(Store.Error()));
        QCOMPARE(Store.SchemaVersion(), StoreSchemaVersion);
        QVERIFY(Store.Import(ReadFixtures({DatedFixtures[0]})));
    }
    {
        // opening again keeps what is there
        TResultStore Store(LocationOf(Url));
        QVERIFY2(Store.IsOpen(), qPrintable(Store.Error()));
        QCOMPARE(Store.Read()->size(), 1);
    }
    // a newer program migrated the store: this one must not write into it
    QCOMPARE(ExecuteDirectly(Url, QStringLiteral("UPDATE schema_version SET version = 99")), QString());
    TResultStore Store(LocationOf(Url));
    QVERIFY(!Store.IsOpen());
    QVERIFY2(Store.Error().contains(QStringLiteral("schema version 99")), qPrintable(Store.Error()));
    QVERIFY(!Store.Import(ReadFixtures({DatedFixtures[1]})));
}

void TResultStoreTest::firstSchemaMigrated()
{
    // a store of the first version, as an older program made and filled it,
    // keeps its runs and takes the layout facts of new ones
    const QString Url = NewStore();
    {
        TResultStore Store(LocationOf(Url));
        QVERIFY(Store.Import(ReadFixtures({DatedFixtures[1]})));
    }
    for (const char *Statement : {"DROP TABLE comparison_lines", "DROP TABLE comparisons",
                                  "ALTER TABLE samples DROP COLUMN layout",
                                  "ALTER TABLE samples DROP COLUMN repetition_spread",
                                  "UPDATE schema_version SET version = 1"})
        QCOMPARE(ExecuteDirectly(Url, QLatin1String(Statement)), QString());
    TResultStore Store(LocationOf(Url));
    QVERIFY2(Store.IsOpen(), qPrintable(Store.Error()));
    QCOMPARE(Store.SchemaVersion(), StoreSchemaVersion);
    const QList<TResultBlock> Loaded = ReadFixtures({DatedFixtures[4]});
    QVERIFY(Store.Import(Loaded));
    const TFallible<QList<TResultBlock>> Stored = Store.Read();
    QVERIFY2(Stored, qPrintable(Stored.Failure()));
    QCOMPARE(Stored->size(), 3);
    CompareBlocks(ReadFixtures({DatedFixtures[1]}), Stored->mid(0, 2));
    CompareBlocks(Loaded, Stored->mid(2));
}

void TResultStoreTest::unreachableStore()
{
    if (!PostgreSQL) {
        TResultStore Store(LocationOf(Folder.filePath(QStringLiteral("no/such/folder/store.db"))));
        QVERIFY(!Store.IsOpen());
        QVERIFY(!Store.Error().isEmpty());
        return;
    }
    // nobody listens there
    QTcpServer Server;
    QVERIFY(Server.listen(QHostAddress::LocalHost, 0));
    const int Port = Server.serverPort();
    Server.close();
    QElapsedTimer Timer;
    Timer.start();
    {
        TResultStore Store(LocationOf(QStringLiteral("postgresql://tarvesk@127.0.0.1:%1/postgres").arg(Port)));
        QVERIFY(!Store.IsOpen());
        QVERIFY(!Store.Error().isEmpty());
    }
    QVERIFY(Timer.elapsed() < 30000);

    // the password comes from the environment and nowhere else
    const QByteArray Password = qgetenv("PGPASSWORD");
    qunsetenv("PGPASSWORD");
    qputenv("PGPASSFILE", Folder.filePath(QStringLiteral("no-such-pgpass")).toLocal8Bit());
    const QString Url = Cluster->Url(QStringLiteral("postgres"));
    {
        TResultStore Store(LocationOf(Url));
        QVERIFY(!Store.IsOpen());
        QVERIFY2(Store.Error().contains(QStringLiteral("password")), qPrintable(Store.Error()));
    }
    qputenv("PGPASSWORD", Password);
    TResultStore Store(LocationOf(Url));
    QVERIFY2(Store.IsOpen(), qPrintable(Store.Error()));
}

int main(int argc, char *argv[])
{
    QCoreApplication Application(argc, argv);
    QStringList Arguments = Application.arguments();
    const bool PostgreSQL = Arguments.size() > 1 && Arguments[1] == QLatin1String("postgresql");
    if (Arguments.size() > 1 && (Arguments[1] == QLatin1String("postgresql") || Arguments[1] == QLatin1String("sqlite")))
        Arguments.removeAt(1);
    TResultStoreTest Test(PostgreSQL);
    return QTest::qExec(&Test, Arguments);
}

#include "tst_ResultStore.moc"
