// The results store against the real databases: SQLite in a temporary
// folder, or PostgreSQL in a cluster of the test's own; the program's first
// argument ("sqlite" or "postgresql") says which.  What is read back from
// the store must give what the files give: the same table, summary and
// page, however often and however many at once imported them.
#include "GeneratedResults.h"
#include "PrivateCluster.h"
#include "ResultPage.h"
#include "ResultRuns.h"
#include "ResultStore.h"
#include "ResultTable.h"
#include "SameBlock.h"
#include "StoreFixtures.h"
#include "StoreHistory.h"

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
        CompareBlocks(Actual[Index], Expected[Index]);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("block %1 differs").arg(Index)));
    }
}

// Every output of the reading commands.
void CompareOutputs(const QList<TResultBlock> &Actual, const QList<TResultBlock> &Expected)
{
    // The outputs are compared as whole texts, so a changed order of blocks or a lost character
    // fails even where the single values agree.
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
    // Declared outside the inner block because it must outlive the connection objects in there.
    QString Error;
    {
        // The handle and the query live in a block of their own: removeDatabase below must not be
        // called while an object still uses the connection. The name "direct" keeps it apart from
        // other connections in this process.
        QSqlDatabase Database = QSqlDatabase::addDatabase(
            Location.Kind == TStoreLocation::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
            QStringLiteral("direct"));
        if (Location.Kind == TStoreLocation::SQLite) {
            Database.setDatabaseName(Location.FileName);
        } else {
            Database.setHostName(Location.Host);
            Database.setPort(Location.Port);
            Database.setUserName(Location.User);
            // No password is set on the connection; libpq takes it from PGPASSWORD in the
            // environment.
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

// The statements that make a store of this schema one of an older
// Version, as an older program made and filled it: the columns of every
// later version gone, its texts as that version kept them.
QStringList OlderSchema(int Version, bool PostgreSQL)
{
    QStringList Statements;
    if (Version < 8)
        Statements << QStringLiteral("DROP INDEX runs_by_identity") << QStringLiteral("ALTER TABLE runs DROP COLUMN run_identity");
    // SQLite's lines in tables of their own beside their key
    if (Version < 7 && !PostgreSQL) {
        for (const auto &[Table, Columns] :
             {std::pair{"samples", "alignment TEXT NOT NULL, figure REAL, error TEXT NOT NULL DEFAULT '', "
                                   "layout TEXT NOT NULL DEFAULT '', repetition_spread REAL, "
                                   "self_reported INTEGER NOT NULL DEFAULT 0"},
              std::pair{"outcomes", "alignment TEXT NOT NULL, passed INTEGER NOT NULL, error TEXT NOT NULL DEFAULT '', "
                                    "self_reported INTEGER NOT NULL DEFAULT 0"}})
            Statements << QStringLiteral("CREATE TABLE %1_beside (run_id INTEGER NOT NULL REFERENCES runs (id), "
                                         "position INTEGER NOT NULL, candidate_id INTEGER NOT NULL "
                                         "REFERENCES candidates (id), %2, PRIMARY KEY (run_id, position))")
                              .arg(QLatin1String(Table), QLatin1String(Columns))
                       << QStringLiteral("INSERT INTO %1_beside SELECT * FROM %1").arg(QLatin1String(Table))
                       << QStringLiteral("DROP TABLE %1").arg(QLatin1String(Table))
                       << QStringLiteral("ALTER TABLE %1_beside RENAME TO %1").arg(QLatin1String(Table))
                       << QStringLiteral("CREATE INDEX %1_by_candidate ON %1 (candidate_id)").arg(QLatin1String(Table));
    }
    if (Version < 6)
        Statements << QStringLiteral("DROP TABLE comparison_lines") << QStringLiteral("DROP TABLE comparisons");
    if (Version < 5)
        Statements << QStringLiteral("DROP TABLE run_provenance") << QStringLiteral("DROP TABLE code_set_members")
                   << QStringLiteral("DROP TABLE code_sets");
    if (Version < 4)
        Statements << QStringLiteral("DROP TABLE marks") << QStringLiteral("ALTER TABLE runs DROP COLUMN fingerprint");
    if (Version < 3) {
        Statements << QStringLiteral("ALTER TABLE runs DROP COLUMN complete")
                   << QStringLiteral("ALTER TABLE samples DROP COLUMN self_reported")
                   << QStringLiteral("ALTER TABLE outcomes DROP COLUMN self_reported");
        // PostgreSQL's texts kept U+0010 as it came
        if (PostgreSQL)
            Statements << QStringLiteral("UPDATE runs SET os = replace(os, chr(16) || chr(16), chr(16))");
    }
    if (Version < 2)
        Statements << QStringLiteral("ALTER TABLE samples DROP COLUMN layout")
                   << QStringLiteral("ALTER TABLE samples DROP COLUMN repetition_spread");
    Statements << QStringLiteral("UPDATE schema_version SET version = %1").arg(Version);
    return Statements;
}

} // namespace

class TResultStoreTest : public QObject {
    Q_OBJECT

public:
    // The parameter hides the member of the same name: the name before the parentheses is the
    // member, the one inside is the parameter.
    explicit TResultStoreTest(bool PostgreSQL) : PostgreSQL(PostgreSQL) {}

private slots:
    void initTestCase();
    void tableFromStoreEqualsFiles();
    void grownFileAddsOnlyNewBlocks();
    void eightImportsAtOnce();
    void textsAndOriginsKeptExactly();
    void filters_data();
    void filters();
    void candidateAmongManyRuns();
    void schemaVersion();
    void provenanceKeptAndOlderStoresRead();
    void failedImportLeavesNoIds();
    void firstSchemaMigrated();
    void thirdSchemaMigrated();
    void historyInAggregate();
    void marks();
    void unreachableStore();
    void onlyCompleteBlocksStored();
    void cutShortRunReplaced();
    void anyByteStored();
    void olderSchemaMigrated_data();
    void olderSchemaMigrated();
    void selfReportedMarked();
    void comparisonsKeptAndMigrated();

private:
    QString NewStore();

    bool PostgreSQL;
    // Null in a SQLite run, so it must be tested before use wherever PostgreSQL has not been
    // checked.
    std::unique_ptr<TPrivateCluster> Cluster;
    QTemporaryDir Folder;
    // Counts the stores made so far. The number goes into the names of databases and of generated
    // result files, which keeps tests apart within the one folder and cluster.
    int Stores = 0;
    QString FilterStore;   // one store for every row of filters
};

void TResultStoreTest::initTestCase()
{
    QVERIFY(Folder.isValid());
    if (!PostgreSQL)
        return;
    Cluster = std::make_unique<TPrivateCluster>();
    // Missing programs are a reason to skip and are looked at first; a cluster that is installed
    // but does not start is a failure.
    if (!Cluster->Missing().isEmpty())
        QSKIP(qPrintable(Cluster->Missing()));
    QVERIFY2(Cluster->Error().isEmpty(), qPrintable(Cluster->Error()));
}

// For SQLite this is just the path of a file that does not exist yet, which opening the store
// creates; for PostgreSQL the empty database is made here.
QString TResultStoreTest::NewStore()
{
    ++Stores;
    if (!PostgreSQL)
        return Folder.filePath(QStringLiteral("store%1.db").arg(Stores));
    const QString Name = QStringLiteral("store%1").arg(Stores);
    const QString Error = Cluster->CreateDatabase(Name);
    // QVERIFY returns without a value and so cannot be used in a function that returns a QString.
    // The error is only logged.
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
    static const QRegularExpression Count(QStringLiteral(": (\\d+) blocks?, (\\d+) new$"),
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
    // the latest among the runs that have a line of the candidate, not the latest runs
    QTest::newRow("the latest two with the candidate") << "" << "WEV_PAS" << "" << 2 << 2 << 1;
    QTest::newRow("the latest two of a machine") << "pentium" << "" << "" << 2 << 2 << 6;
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

    // the aggregate read of the change report and the page gives what the
    // same blocks give
    const TFallible<TResultHistory> History = ReadStoredHistory(Store, Filter);
    QVERIFY2(History, qPrintable(History.Failure()));
    QCOMPARE(ResultPage(*History), ResultPage(Expected));
}

namespace {

// A benchmark block of two lines whose OS text is Os, with or without its
// closing empty line.
QByteArray BenchmarkBlock(int Day, const QByteArray &Os, bool Closed = true)
{
    return "[" + QByteArray::number(Day + 10) + ".02.25 10:00:00] Running \"TarveskBV\" benchmark version 1.3.1 with "
           "compiler settings: \"\".\r\nOS: \"" + Os + "\". CPU :\"Lab CPU, 3000.0 MHz / MMX\".\r\n"
           "Tarvesk_WEV_PAS_a\t4\t400\r\nTarvesk_Mine_b\t8\t410\r\n" + (Closed ? "\r\n" : "");
}

bool WriteBytes(const QString &FileName, const QByteArray &Bytes)
{
    QFile File(FileName);
    return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

} // namespace

void TResultStoreTest::onlyCompleteBlocksStored()
{
    // Regression: a block cut short was stored, and stored again when the
    // whole of it arrived: two runs for one block.
    const QString Url = NewStore();
    const QString File = Folder.filePath(QStringLiteral("Tarvesk_1.3.1_Benchmark_Cut%1.txt").arg(Stores));
    const QByteArray Whole = BenchmarkBlock(1, "L") + BenchmarkBlock(2, "L");
    QVERIFY(WriteBytes(File, Whole.chopped(2 + 22)));   // the second block's last line and end gone
    TResultStore Store(LocationOf(Url));
    QVERIFY2(Store.IsOpen(), qPrintable(Store.Error()));
    QString Error;
    QList<TFileImport> Imports = ImportResultFiles(Store, {File}, Error);
    QCOMPARE(Error, QString());
    QCOMPARE(Imports[0].Count.Added, 1);
    QVERIFY(!Imports[0].Problems.isEmpty());
    QCOMPARE(Store.Read()->size(), 1);
    QVERIFY(WriteBytes(File, Whole));
    Imports = ImportResultFiles(Store, {File}, Error);
    QCOMPARE(Imports[0].Count.Added, 1);
    const TFallible<QList<TResultBlock>> Stored = Store.Read();
    QVERIFY2(Stored, qPrintable(Stored.Failure()));
    CompareBlocks(*Stored, ReadFixtures({File}));
}

void TResultStoreTest::cutShortRunReplaced()
{
    // A store of the first schema holds a block cut short; its complete
    // copy replaces it.  The cut copy is made here as that version stored
    // it: a run of its own digest, without its last line.
    const QString Url = NewStore();
    const QString File = Folder.filePath(QStringLiteral("Tarvesk_1.3.1_Benchmark_Old%1.txt").arg(Stores));
    QVERIFY(WriteBytes(File, BenchmarkBlock(1, "L") + BenchmarkBlock(2, "L")));
    QVERIFY2(StoreResultFiles(Url, {File}), "the store took every block");
    for (const char *Statement : {"DELETE FROM samples WHERE position = 1 AND run_id = (SELECT MAX(id) FROM runs)",
                                  "UPDATE runs SET complete = NULL, digest = 'cut short', run_identity = '' WHERE id = (SELECT MAX(id) FROM runs)"})
        QCOMPARE(ExecuteDirectly(Url, QLatin1String(Statement)), QString());
    TResultStore Store(LocationOf(Url));
    QCOMPARE(Store.Read()->size(), 2);
    QCOMPARE(Store.Read()->back().Entries.size(), 1);
    QVERIFY2(StoreResultFiles(Url, {File}), "the store took every block");
    const TFallible<QList<TResultBlock>> Stored = Store.Read();
    QVERIFY2(Stored, qPrintable(Stored.Failure()));
    CompareBlocks(*Stored, ReadFixtures({File}));
}

void TResultStoreTest::anyByteStored()
{
    // Regression: a NUL byte ended a PostgreSQL import ("unterminated
    // quoted string") and the files after it, where SQLite stored it.
    const QString Url = NewStore();
    const QString Odd = Folder.filePath(QStringLiteral("Tarvesk_1.3.1_Benchmark_Bytes%1.txt").arg(Stores));
    QByteArray Os("L\0x\x10y\x10" "0z\xff\x01\x7f", 12);
    QVERIFY(WriteBytes(Odd, BenchmarkBlock(1, Os)));
    const QString After = Folder.filePath(QStringLiteral("Tarvesk_1.3.1_Benchmark_After%1.txt").arg(Stores));
    QVERIFY(WriteBytes(After, BenchmarkBlock(2, "L")));
    const QList<TResultBlock> Files = ReadFixtures({Odd, After});
    QVERIFY(Files[0].Os.contains(QChar(0)) && Files[0].Os.contains(QChar(0x10)));
    QVERIFY2(StoreResultFiles(Url, {Odd, After}), "the store took every block");
    TResultStore Store(LocationOf(Url));
    const TFallible<QList<TResultBlock>> Stored = Store.Read();
    QVERIFY2(Stored, qPrintable(Stored.Failure()));
    CompareBlocks(*Stored, Files);
}

void TResultStoreTest::olderSchemaMigrated_data()
{
    QTest::addColumn<int>("Version");
    QTest::newRow("first") << 1;
    QTest::newRow("second") << 2;
    QTest::newRow("third") << 3;
    QTest::newRow("fourth") << 4;
    QTest::newRow("fifth, before the comparisons") << 5;
    QTest::newRow("sixth, lines beside their key") << 6;
    QTest::newRow("seventh, before the run identity") << 7;
}

void TResultStoreTest::olderSchemaMigrated()
{
    // A store of an older schema (made here from this one's, OlderSchema)
    // opens, its texts as they were, and its loaded routine's lines are
    // marked as their workers' reports.
    QFETCH(int, Version);
    const QString Url = NewStore();
    const QString File = Folder.filePath(QStringLiteral("Tarvesk_1.3.1_Benchmark_First%1.txt").arg(Stores));
    QVERIFY(WriteBytes(File, BenchmarkBlock(1, "L\x10x")));
    QVERIFY2(StoreResultFiles(Url, {File}), "the store took every block");
    for (const QString &Statement : OlderSchema(Version, PostgreSQL))
        QCOMPARE(ExecuteDirectly(Url, Statement), QString());
    const QString RowIds = QStringLiteral("SELECT rowid FROM samples UNION ALL SELECT rowid FROM outcomes");
    // before the seventh, SQLite's lines had a rowid
    if (!PostgreSQL && Version < 7)
        QCOMPARE(ExecuteDirectly(Url, RowIds), QString());
    TResultStore Store(LocationOf(Url));
    QVERIFY2(Store.IsOpen(), qPrintable(Store.Error()));
    QCOMPARE(Store.SchemaVersion(), StoreSchemaVersion);
    // SQLite's lines now in the order of their key, without a rowid
    if (!PostgreSQL)
        QVERIFY(ExecuteDirectly(Url, RowIds).contains(QLatin1String("rowid")));
    CompareBlocks(*Store.Read(), ReadFixtures({File}));
    // the loaded routine's line alone is marked
    QCOMPARE(ExecuteDirectly(Url, QStringLiteral("DELETE FROM samples WHERE self_reported = 1")), QString());
    QCOMPARE(Store.Read()->front().Entries.size(), 1);
    QCOMPARE(Store.Read()->front().Entries.front().Name, QStringLiteral("Tarvesk_WEV_PAS_a"));
}

void TResultStoreTest::selfReportedMarked()
{
    // An outcome is stored as its worker's report where its source says so
    // (the run's record, a JSON file) and for every candidate that is none
    // of the built-ins, whatever the source can tell; no other is.
    const QString Url = NewStore();
    const QString File = Folder.filePath(QStringLiteral("Tarvesk_1.3.1_Benchmark_Marks%1.txt").arg(Stores));
    QVERIFY(WriteBytes(File, BenchmarkBlock(1, "L")));
    QList<TResultBlock> Blocks = ReadFixtures({File});
    TResultEntry Marked = Blocks[0].Entries[0];
    Marked.Name = QStringLiteral("Tarvesk_Tib_Asm_1_b");
    Marked.SelfReported = true;
    Blocks[0].Entries.append(Marked);
    QVERIFY2(StoreBlocks(Url, Blocks), "the store took the block");
    QCOMPARE(ExecuteDirectly(Url, QStringLiteral("DELETE FROM samples WHERE self_reported = 1")), QString());
    TResultStore Store(LocationOf(Url));
    const TFallible<QList<TResultBlock>> Stored = Store.Read();
    QVERIFY2(Stored, qPrintable(Stored.Failure()));
    QCOMPARE(Stored->size(), 1);
    QCOMPARE(Stored->front().Entries.size(), 1);
    QCOMPARE(Stored->front().Entries.front().Name, QStringLiteral("Tarvesk_WEV_PAS_a"));
}

void TResultStoreTest::candidateAmongManyRuns()
{
    // a few candidates among hundreds of runs are read by candidate, their
    // lines held until their runs come: the same blocks as the files give
    QByteArray Text;
    for (int Run = 0; Run < 300; ++Run)
        Text += GeneratedBlock(3, Run);
    const QList<TResultBlock> Blocks = ReadResultBytes(Text, QStringLiteral("Tarvesk_1.3.1_Benchmark_Lab3.txt")).Blocks;
    const QString Url = NewStore();
    TResultStore Store(LocationOf(Url));
    QVERIFY2(Store.IsOpen(), qPrintable(Store.Error()));
    QVERIFY(Store.Import(Blocks));
    for (const char *Pattern : {"Lab07_b$", "Lab1[0-3]_[ac]$"}) {
        TBlockFilter Filter;
        Filter.Candidate = QRegularExpression(QLatin1String(Pattern));
        const TFallible<QList<TResultBlock>> Stored = Store.Read(Filter);
        QVERIFY2(Stored, qPrintable(Stored.Failure()));
        QCOMPARE(Stored->size(), 300);
        CompareBlocks(*Stored, FilterBlocks(Blocks, Filter));
    }
}

void TResultStoreTest::schemaVersion()
{
    const QString Url = NewStore();
    {
        // The inner block closes this store before the next one opens the same location.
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
    // A store that refused to open must also refuse to import, and report it by its result.
    QVERIFY(!Store.Import(ReadFixtures({DatedFixtures[1]})));
}

void TResultStoreTest::provenanceKeptAndOlderStoresRead()
{
    // two runs of one build on one machine, and one with other code
    TResultBlock Run = ReadFixtures({DatedFixtures[0]}).front();
    Run.Provenance = {QStringLiteral("1.3.1.55"), QStringLiteral("0123456789abcdef"), QStringLiteral("6.1.0-18-686-pae"), QStringLiteral("0xb000040"), QStringLiteral("on"),
        {{QStringLiteral("Tarvesk_WEV_PAS_a"), QString(64, u'a')}, {QStringLiteral("Tarvesk_Mine"), QString(64, u'b')}}};
    TResultBlock Later = Run;
    Later.Date = QStringLiteral("22.03.24 14:05:09");
    Later.Provenance.Smt = QStringLiteral("off");
    TResultBlock Changed = Run;
    Changed.Date = QStringLiteral("23.03.24 14:05:09");
    Changed.Provenance.CodeSha256[QStringLiteral("Tarvesk_Mine")] = QString(64, u'c');
    for (TResultBlock *Block : {&Later, &Changed})
        Block->RunTime = ParseRunTime(Block->Date);
    TResultBlock Text = ReadFixtures({DatedFixtures[1]}).front();

    const QString Url = NewStore();
    auto Stored = [&] {
        TResultStore Store(LocationOf(Url));
        const TFallible<QList<TResultBlock>> Blocks = Store.Read();
        QMap<QString, TRunProvenance> ByDate;
        if (Blocks)
            for (const TResultBlock &Block : *Blocks)
                ByDate.insert(Block.Date, Block.Provenance);
        return ByDate;
    };
    {
        TResultStore Store(LocationOf(Url));
        QVERIFY2(Store.IsOpen(), qPrintable(Store.Error()));
        const TFallible<TImportCount> Count = Store.Import({Run, Later, Changed, Text});
        QVERIFY2(Count, qPrintable(Store.Error()));
        QCOMPARE(Count->Added, 4);
    }
    QMap<QString, TRunProvenance> Read = Stored();
    {
        // the history the page and changes read in aggregate knows the
        // threads: switched off at the later run, a mark of the machine
        TResultStore Store(LocationOf(Url));
        const TFallible<TResultHistory> History = ReadStoredHistory(Store, {});
        QVERIFY2(History, qPrintable(History.Failure()));
        const QList<TMachineMark> &Marks = History->Machines.at(Run.MachineName).Marks;
        QCOMPARE(Marks.size(), 2);
        QCOMPARE(Marks[0].Text, QStringLiteral("SMT changed from on to off"));
        QCOMPARE(Marks[1].Text, QStringLiteral("SMT changed from off to on"));
    }
    QCOMPARE(Read.size(), 4);
    QCOMPARE(Read.value(Run.Date), Run.Provenance);
    QCOMPARE(Read.value(Later.Date), Later.Provenance);
    QCOMPARE(Read.value(Changed.Date), Changed.Provenance);
    QVERIFY(Read.value(Text.Date).IsEmpty());

    // A store of the version before provenance: the runs stay readable,
    // without it, and the next import carries it again.
    for (const QString &Statement : OlderSchema(4, PostgreSQL))
        QCOMPARE(ExecuteDirectly(Url, Statement), QString());
    {
        TResultStore Store(LocationOf(Url));
        QVERIFY2(Store.IsOpen(), qPrintable(Store.Error()));
        QCOMPARE(Store.SchemaVersion(), StoreSchemaVersion);
        TResultBlock Next = Run;
        Next.Date = QStringLiteral("24.03.24 14:05:09");
        Next.RunTime = ParseRunTime(Next.Date);
        QVERIFY2(Store.Import({Run, Next}), qPrintable(Store.Error()));
    }
    Read = Stored();
    QCOMPARE(Read.size(), 5);
    QVERIFY(Read.value(Run.Date).IsEmpty());
    QCOMPARE(Read.value(QStringLiteral("24.03.24 14:05:09")), Run.Provenance);
}

void TResultStoreTest::failedImportLeavesNoIds()
{
    // A store remembers the ids of the machines, candidates and code sets
    // its imports made, for the files after: a transaction that fails
    // after making them (here at its provenance row) must leave none of
    // its ids behind for the next import on the same connection.
    const QString Url = NewStore();
    TResultStore Store(LocationOf(Url));
    QVERIFY2(Store.IsOpen(), qPrintable(Store.Error()));
    const QStringList Refuse = PostgreSQL
        ? QStringList{QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
                                     "$$ BEGIN RAISE EXCEPTION 'refused'; END $$"),
                      QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON run_provenance FOR EACH ROW "
                                     "WHEN (NEW.kernel = 'refused') EXECUTE FUNCTION refuse()")}
        : QStringList{QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON run_provenance "
                                     "WHEN NEW.kernel = 'refused' BEGIN SELECT RAISE(ABORT, 'refused'); END")};
    for (const QString &Statement : Refuse)
        QCOMPARE(ExecuteDirectly(Url, Statement), QString());
    TResultBlock Refused = ReadFixtures({DatedFixtures[0]}).front();
    Refused.MachineName = QStringLiteral("new machine");
    for (TResultEntry &Entry : Refused.Entries) {
        Entry.CodeSha256 = QString(64, u'e');
        Refused.Provenance.CodeSha256.insert(Entry.Name, Entry.CodeSha256);
    }
    Refused.Provenance.Kernel = QStringLiteral("refused");
    QVERIFY(!Store.Import({Refused}));
    TResultBlock Taken = Refused;
    Taken.Provenance.Kernel = QStringLiteral("6.1.0-18-686-pae");
    Taken.Date = QStringLiteral("22.03.24 14:05:09");
    Taken.RunTime = ParseRunTime(Taken.Date);
    const TFallible<TImportCount> Count = Store.Import({Taken});
    QVERIFY2(Count, qPrintable(Store.Error()));
    QCOMPARE(Count->Added, 1);
    TResultStore Reader(LocationOf(Url));
    const TFallible<QList<TResultBlock>> Stored = Reader.Read();
    QVERIFY2(Stored, qPrintable(Stored.Failure()));
    CompareBlocks(*Stored, {Taken});
    QCOMPARE(Stored->front().MachineName, Taken.MachineName);
    QCOMPARE(Stored->front().Provenance, Taken.Provenance);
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
    for (const QString &Statement : OlderSchema(1, PostgreSQL))
        QCOMPARE(ExecuteDirectly(Url, Statement), QString());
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

void TResultStoreTest::thirdSchemaMigrated()
{
    // a store of the third version, with a run in it, takes the machines'
    // fingerprints and marks
    const QString Url = NewStore();
    {
        TResultStore Store(LocationOf(Url));
        QVERIFY(Store.Import(ReadFixtures({DatedFixtures[1]})));
    }
    for (const QString &Statement : OlderSchema(3, PostgreSQL))
        QCOMPARE(ExecuteDirectly(Url, Statement), QString());
    TResultStore Store(LocationOf(Url));
    QVERIFY2(Store.IsOpen(), qPrintable(Store.Error()));
    QCOMPARE(Store.SchemaVersion(), StoreSchemaVersion);
    QCOMPARE(Store.Read()->size(), 2);
    // the machine's fingerprint goes in and comes back
    const QList<TResultBlock> Json = ReadResultBytes(
        MachineJson(QStringLiteral("lab-host"), QStringLiteral("0123456789abcdef"), QStringLiteral("2027-01-04T10:00:00Z"), 400),
        QStringLiteral("run.json")).Blocks;
    QCOMPARE(Json.size(), 1);
    QVERIFY(Store.Import(Json));
    CompareBlocks(*Store.Read(), ReadFixtures({DatedFixtures[1]}) + Json);
    const TFallible<TMarking> Marked = MarkMachine(Store, QStringLiteral("pentium"), QDateTime::currentDateTimeUtc(),
        QStringLiteral("now"), QStringLiteral("a new kernel"));
    QVERIFY2(Marked, qPrintable(Marked.Failure()));
    QCOMPARE(int(Marked->Kind), int(TMarking::Added));
}

void TResultStoreTest::historyInAggregate()
{
    // two machines of the lab, 40 runs each, imported in pieces
    const QString Url = NewStore();
    QStringList Files;
    for (int Machine = 1; Machine <= 2; ++Machine)
        for (int First = 0; First < 40; First += 20) {
            Files.append(Folder.filePath(QStringLiteral("Tarvesk_1.3.1_Benchmark_Lab%1_%2_%3.txt")
                                             .arg(Stores).arg(Machine).arg(First)));
            QCOMPARE(WriteGeneratedFile(Files.back(), Machine, First, 20), QString());
        }
    QVERIFY(StoreResultFiles(Url, Files));
    TResultStore Store(LocationOf(Url));
    TBlockFilter Everything;
    const TFallible<TResultHistory> History = ReadStoredHistory(Store, Everything);
    QVERIFY2(History, qPrintable(History.Failure()));
    const TResultHistory FromFiles = HistoryOf(ReadFixtures(Files));
    QCOMPARE(History->Runs, 80);
    QCOMPARE(History->Series.size(), 2 * GeneratedImplementations);
    for (qsizetype Index = 0; Index < History->Series.size(); ++Index) {
        const THistorySeries &Stored = History->Series[Index], &Read = FromFiles.Series[Index];
        QCOMPARE(Stored.Machine, Read.Machine);
        QCOMPARE(Stored.Name, Read.Name);
        QCOMPARE(Stored.Points.size(), 40);
        for (qsizetype Point = 0; Point < 40; ++Point) {
            QCOMPARE(Stored.Points[Point].Figure, Read.Points[Point].Figure);
            QCOMPARE(Stored.Points[Point].Time, Read.Points[Point].Time);
        }
    }
    QCOMPARE(ResultPage(*History), ResultPage(FromFiles));
}

// Two comparisons of one machine, the newer with a text the store must keep
// exactly and an unbounded end.
QList<TStoredComparison> TwoComparisons()
{
    TStoredComparison Older;
    Older.FileName = QStringLiteral("cmp1.json");
    Older.Date = QStringLiteral("2027-01-03T10:00:00+00:00");
    Older.Machine = QStringLiteral("lab-1");
    Older.Processor = QStringLiteral("AMD EPYC 7763 64-Core Processor");
    Older.ProcessorTag = QStringLiteral("blended_sse2_amd_f25_m1");
    Older.Os = QStringLiteral("Linux 6.1");
    Older.Baseline = QStringLiteral("Tarvesk_WEV_PAS_a");
    Older.Seed = QStringLiteral("18446744073709551615");
    Older.Method = QStringLiteral("{\"batch_passes\":32}");
    Older.Rounds = 1500;
    Older.RoundsSetAside = 12;
    Older.Seconds = 10.25;
    Older.Lines = {{TComparisonLine::Candidate, QStringLiteral("Tarvesk_WEV_PAS_a"), 1, 1, 1, 92.4, "baseline"},
        {TComparisonLine::Candidate, QStringLiteral("Tarvesk_WEV_IA32_a"), 0.98, 0.977, 0.983, 90.1, "faster"}};
    TStoredComparison Newer = Older;
    Newer.FileName = QStringLiteral("cmp2.json");
    Newer.Date = QStringLiteral("2027-01-04T10:00:00+00:00");
    Newer.Lines[1].Ratio = 0.95;
    Newer.Lines.append({TComparisonLine::Placement, QStringLiteral("Mine\x10'; DROP TABLE runs; --"), 1.5, 0.5,
        std::numeric_limits<double>::quiet_NaN(), 0, "Mine_a, Mine_b"});
    return {Older, Newer};
}

void CompareComparisons(const QList<TStoredComparison> &Actual, const QList<TStoredComparison> &Expected)
{
    QCOMPARE(Actual.size(), Expected.size());
    for (qsizetype Index = 0; Index < Actual.size(); ++Index) {
        const TStoredComparison &Read = Actual[Index], &Given = Expected[Index];
        // the digest covers the machine, the date, the baseline, the seed,
        // the rounds and every line
        QCOMPARE(ComparisonDigest(Read), ComparisonDigest(Given));
        QCOMPARE(Read.Lines.size(), Given.Lines.size());
        QCOMPARE(Read.Lines.back().Name, Given.Lines.back().Name);
        QCOMPARE(std::isnan(Read.Lines.back().High), std::isnan(Given.Lines.back().High));
        QCOMPARE(Read.Method, Given.Method);
        QCOMPARE(Read.Os, Given.Os);
        QCOMPARE(Read.ProcessorTag, Given.ProcessorTag);
        QCOMPARE(Read.RoundsSetAside, Given.RoundsSetAside);
        QCOMPARE(Read.Seconds, Given.Seconds);
        QCOMPARE(Read.FileName, Given.FileName);
    }
}

void TResultStoreTest::comparisonsKeptAndMigrated()
{
    // Comparisons go in once, come back as they went in, and reach the
    // history (their ratios a series each, not rounded) as from files.
    const QString Url = NewStore();
    const QList<TResultBlock> Runs = ReadFixtures({DatedFixtures[1]});
    const QList<TStoredComparison> Comparisons = TwoComparisons();
    {
        TResultStore Store(LocationOf(Url));
        QVERIFY(Store.Import(Runs));
        const TFallible<TImportCount> Count = Store.ImportComparisons(Comparisons);
        QVERIFY2(Count, qPrintable(Store.Error()));
        QCOMPARE(Count->Added, 2);
        QCOMPARE(Store.ImportComparisons(Comparisons)->Added, 0);
        CompareComparisons(*Store.ReadComparisons(), Comparisons);
        QVERIFY(Store.ReadComparisons(QStringLiteral("no such machine"))->isEmpty());
        const TFallible<TResultHistory> History = ReadStoredHistory(Store, {});
        QVERIFY2(History, qPrintable(History.Failure()));
        CompareComparisons(History->Comparisons, Comparisons);
        const auto Ratio = std::find_if(History->Series.cbegin(), History->Series.cend(),
            [](const THistorySeries &Series) { return Series.FigureName == RatioFigureName(QStringLiteral("Tarvesk_WEV_PAS_a")); });
        QVERIFY(Ratio != History->Series.cend());
        QCOMPARE(Ratio->Name, QStringLiteral("Tarvesk_WEV_IA32_a"));
        QCOMPARE(Ratio->Resolution, 0.0);
        QCOMPARE(Ratio->Points.size(), 2);
        QCOMPARE(Ratio->Points[1].Figure, 0.95);
        QCOMPARE(ResultPage(*History), ResultPage(HistoryOf(Runs, Comparisons)));
    }

    // A store of the version before the comparisons takes them after its
    // migration, its runs as they were.
    for (const QString &Statement : OlderSchema(5, PostgreSQL))
        QCOMPARE(ExecuteDirectly(Url, Statement), QString());
    TResultStore Store(LocationOf(Url));
    QVERIFY2(Store.IsOpen(), qPrintable(Store.Error()));
    QCOMPARE(Store.SchemaVersion(), StoreSchemaVersion);
    CompareBlocks(*Store.Read(), Runs);
    QVERIFY(Store.ReadComparisons()->isEmpty());
    QCOMPARE(Store.ImportComparisons(Comparisons)->Added, 2);
}

void TResultStoreTest::marks()
{
    const QString Url = NewStore();
    QVERIFY(StoreResultFiles(Url, DatedFixtures));
    TResultStore Store(LocationOf(Url));
    const QDateTime When = *ParseRunTime(QStringLiteral("2024-03-22"));

    struct TCase {
        const char *Given;
        const char *Machine;      // empty: refused
    };
    for (const TCase &Case : {TCase{"pentium", "Intel(R) Pentium(R) 4 CPU 3.06GHz \u00B5arch"},
             TCase{"blended_sse2_amd_f25_m1", "AMD EPYC 7763 64-Core Processor, 15 logical CPUs"},
             TCase{"CPU", ""}, TCase{"no such machine", ""}}) {
        const TFallible<TMarking> Marked =
            MarkMachine(Store, QLatin1String(Case.Given), When, QStringLiteral("2024-03-22"), QStringLiteral("new kernel"));
        QVERIFY2(Marked, qPrintable(Marked.Failure()));
        QCOMPARE(Marked->Machine, QString::fromUtf8(Case.Machine));
        QCOMPARE(int(Marked->Kind), int(*Case.Machine ? TMarking::Added : TMarking::Refused));
    }
    // the same mark again is no second mark; a text that looks like SQL
    // is a text
    QCOMPARE(int(MarkMachine(Store, QStringLiteral("pentium"), When, QString(), QStringLiteral("new kernel"))->Kind),
        int(TMarking::AlreadyThere));
    QCOMPARE(int(MarkMachine(Store, QStringLiteral("pentium"), When, QString(), QStringLiteral("'); DROP TABLE marks; --"))->Kind),
        int(TMarking::Added));

    const TFallible<TResultHistory> History = ReadStoredHistory(Store, {});
    QVERIFY2(History, qPrintable(History.Failure()));
    const QList<TMachineMark> &Marks = History->Machines.at(QStringLiteral("Intel(R) Pentium(R) 4 CPU 3.06GHz \u00B5arch")).Marks;
    QCOMPARE(Marks.size(), 2);
    QCOMPARE(Marks[0].Time, When.toSecsSinceEpoch());
    QVERIFY(Marks[0].Recorded);
    // the Northwood's second benchmark run comes after the mark
    const auto Series = std::find_if(History->Series.cbegin(), History->Series.cend(), [](const THistorySeries &Series) {
        return Series.Machine.startsWith(QStringLiteral("Intel")) && Series.Name == QStringLiteral("Tarvesk_WEV_PAS");
    });
    QVERIFY(Series != History->Series.cend());
    QCOMPARE(Series->Points.size(), 2);
    QCOMPARE(BreaksOf(*Series, Marks), QList<qsizetype>{1});
    // a machine filtered out brings no mark
    TBlockFilter Filter;
    Filter.Machine = QStringLiteral("EPYC");
    QCOMPARE(ReadStoredHistory(Store, Filter)->Machines.size(), 1);
}

void TResultStoreTest::unreachableStore()
{
    if (!PostgreSQL) {
        // SQLite creates a missing file but not the folders above it, so this cannot be opened.
        TResultStore Store(LocationOf(Folder.filePath(QStringLiteral("no/such/folder/store.db"))));
        QVERIFY(!Store.IsOpen());
        QVERIFY(!Store.Error().isEmpty());
        return;
    }
    // nobody listens there
    QTcpServer Server;
    // Port 0 lets the system choose a free port. The number has to be read before close, after
    // which serverPort gives 0.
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
    // Failing is not enough: it must not take the time of a long connection timeout either.
    QVERIFY(Timer.elapsed() < 30000);

    // the password comes from the environment and nowhere else
    const QByteArray Password = qgetenv("PGPASSWORD");
    qunsetenv("PGPASSWORD");
    // Without PGPASSWORD libpq would look into the user's password file; pointing it at a file
    // that does not exist rules that source out as well.
    qputenv("PGPASSFILE", Folder.filePath(QStringLiteral("no-such-pgpass")).toLocal8Bit());
    const QString Url = Cluster->Url(QStringLiteral("postgres"));
    {
        TResultStore Store(LocationOf(Url));
        QVERIFY(!Store.IsOpen());
        QVERIFY2(Store.Error().contains(QStringLiteral("password")), qPrintable(Store.Error()));
    }
    qputenv("PGPASSWORD", Password);
    // The same location opens once the variable is back, so the missing password was what stopped
    // it above.
    TResultStore Store(LocationOf(Url));
    QVERIFY2(Store.IsOpen(), qPrintable(Store.Error()));
}

int main(int argc, char *argv[])
{
    QCoreApplication Application(argc, argv);
    QStringList Arguments = Application.arguments();
    // Without an argument the tests run against SQLite.
    const bool PostgreSQL = Arguments.size() > 1 && Arguments[1] == QLatin1String("postgresql");
    // Qt Test would take this word for the name of a test function to run, so it is removed before
    // the arguments are passed on.
    if (Arguments.size() > 1 && (Arguments[1] == QLatin1String("postgresql") || Arguments[1] == QLatin1String("sqlite")))
        Arguments.removeAt(1);
    // Created after the application object and therefore destroyed before it, together with the
    // cluster and the folder.
    TResultStoreTest Test(PostgreSQL);
    return QTest::qExec(&Test, Arguments);
}

#include "tst_ResultStore.moc"
