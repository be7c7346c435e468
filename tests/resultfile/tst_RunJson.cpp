// The JSON files of unattended runs, built from literal outcomes: Google
// Benchmark's schema and statistics, the skipped-run entry of a failed
// candidate, and the checks and writes of the file itself.
#include "RunJson.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>

#include <unistd.h>

namespace {

const char ComparePath[] = "/usr/share/benchmark/compare.py";

// 1 000 000 ticks per second: a tick count is the time in microseconds.
constexpr int64_t Frequency = 1000000;

TBenchmarkOutcome Measured(const QString &Name, std::vector<int64_t> Ticks, int64_t Floor)
{
    return {Name, QStringLiteral("8"), std::move(Ticks), Floor, QString()};
}

TBenchmarkOutcome FailedOutcome(const QString &Name)
{
    return {Name, QStringLiteral("4"), {}, 0, QStringLiteral("Access violation at address 0804A1B2. Read of address 00000000")};
}

QJsonArray Benchmarks(const QList<TBenchmarkOutcome> &Outcomes)
{
    const QJsonObject Context{{QStringLiteral("tarvesk_figure"), QStringLiteral("runtime")}};
    return QJsonDocument::fromJson(BenchmarkJson(Context, Outcomes, Frequency)).object()
        .value(QStringLiteral("benchmarks")).toArray();
}

void Write(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    QVERIFY(File.open(QIODevice::WriteOnly));
    File.write(Bytes);
}

} // namespace

class TRunJsonTest : public QObject {
    Q_OBJECT

private slots:
    void repetitionsThenAggregates()
    {
        // 800, 900, 1000, 1100, 1200 ms in a shuffled order, floor 700 ms
        const QJsonArray List = Benchmarks(
            {Measured(QStringLiteral("Tarvesk_A"), {1000000, 800000, 1200000, 900000, 1100000}, 700000),
             Measured(QStringLiteral("Tarvesk_B"), {5000, 5000, 5000, 5000, 5000}, 5000)});
        QCOMPARE(List.size(), 2 * (5 + 6));
        const double Expected[5] = {1000, 800, 1200, 900, 1100};
        for (int Repetition = 0; Repetition < 5; ++Repetition) {
            const QJsonObject Entry = List[Repetition].toObject();
            QCOMPARE(Entry.value("name").toString(), QStringLiteral("Tarvesk_A"));
            QCOMPARE(Entry.value("run_name").toString(), QStringLiteral("Tarvesk_A"));
            QCOMPARE(Entry.value("run_type").toString(), QStringLiteral("iteration"));
            QCOMPARE(Entry.value("family_index").toInt(), 0);
            QCOMPARE(Entry.value("repetitions").toInt(), 5);
            QCOMPARE(Entry.value("repetition_index").toInt(), Repetition);
            QCOMPARE(Entry.value("iterations").toInt(), 1);
            QCOMPARE(Entry.value("threads").toInt(), 1);
            QCOMPARE(Entry.value("real_time").toDouble(), Expected[Repetition]);
            QCOMPARE(Entry.value("cpu_time").toDouble(), Expected[Repetition]);
            QCOMPARE(Entry.value("time_unit").toString(), QStringLiteral("ms"));
            QCOMPARE(Entry.value("tarvesk_alignment").toString(), QStringLiteral("8"));
            QVERIFY(!Entry.contains("error_occurred"));
        }
        // sample standard deviation of 800..1200 step 100: sqrt(100000 / 4)
        const struct {
            const char *Name;
            double Value;
            const char *Unit;
        } Aggregates[] = {{"mean", 1000, "time"},  {"median", 1000, "time"},    {"stddev", std::sqrt(25000.0), "time"},
                          {"cv", std::sqrt(25000.0) / 1000, "percentage"}, {"min", 800, "time"}, {"floor", 700, "time"}};
        for (int Index = 0; Index < 6; ++Index) {
            const QJsonObject Entry = List[5 + Index].toObject();
            const QString Name = QLatin1String(Aggregates[Index].Name);
            QCOMPARE(Entry.value("name").toString(), QStringLiteral("Tarvesk_A_") + Name);
            QCOMPARE(Entry.value("run_name").toString(), QStringLiteral("Tarvesk_A"));
            QCOMPARE(Entry.value("run_type").toString(), QStringLiteral("aggregate"));
            QCOMPARE(Entry.value("aggregate_name").toString(), Name);
            QCOMPARE(Entry.value("aggregate_unit").toString(), QLatin1String(Aggregates[Index].Unit));
            QCOMPARE(Entry.value("repetitions").toInt(), 5);
            QCOMPARE(Entry.value("iterations").toInt(), 5);
            QVERIFY2(qAbs(Entry.value("real_time").toDouble() - Aggregates[Index].Value) < 1e-9, qPrintable(Name));
            QCOMPARE(Entry.value("cpu_time").toDouble(), Entry.value("real_time").toDouble());
        }
        // the second candidate is the next family; equal times have no spread
        QCOMPARE(List[11].toObject().value("family_index").toInt(), 1);
        QCOMPARE(List[11 + 5 + 3].toObject().value("name").toString(), QStringLiteral("Tarvesk_B_cv"));
        QCOMPARE(List[11 + 5 + 3].toObject().value("real_time").toDouble(), 0.0);
    }

    void failedCandidateIsOneSkippedRun()
    {
        const QJsonArray List = Benchmarks({FailedOutcome(QStringLiteral("Tarvesk_Bad"))});
        QCOMPARE(List.size(), 1);
        const QJsonObject Entry = List[0].toObject();
        QCOMPARE(Entry.value("name").toString(), QStringLiteral("Tarvesk_Bad"));
        QCOMPARE(Entry.value("run_name").toString(), QStringLiteral("Tarvesk_Bad"));
        QCOMPARE(Entry.value("run_type").toString(), QStringLiteral("iteration"));
        QCOMPARE(Entry.value("error_occurred").toBool(), true);
        QCOMPARE(Entry.value("error_message").toString(), FailedOutcome({}).Error);
        QCOMPARE(Entry.value("tarvesk_alignment").toString(), QStringLiteral("4"));
    }

    void validationOutcomes()
    {
        const QJsonObject Context{{QStringLiteral("host_name"), QStringLiteral("box")}};
        // a passed candidate has no failure record; a failed one its whole record
        TCheckFailure Failure;
        Failure.Check = 8;
        Failure.Kind = TCheckFailureKind::WrongResult;
        Failure.Character = 'B';
        Failure.TextLength = 1;
        Failure.Text = "A";
        Failure.Count = 9;
        Failure.StartIndex = 1;
        Failure.Returned = 1;
        const QJsonObject Root = QJsonDocument::fromJson(ValidationJson(
            Context, {{QStringLiteral("Tarvesk_Good"), QStringLiteral("8"), true, 0, QString(), TCheckFailure()},
                      {QStringLiteral("Tarvesk_Bad"), QStringLiteral("0"), false, 8, QStringLiteral("ValidateFunction: 8"),
                       Failure}})).object();
        QCOMPARE(Root.value("context").toObject(), Context);
        const QJsonArray List = Root.value("validations").toArray();
        QCOMPARE(List.size(), 2);
        QCOMPARE(List[0].toObject(), (QJsonObject{{"name", "Tarvesk_Good"}, {"alignment", "8"}, {"passed", true},
                                                 {"failed_check", 0}, {"error", ""}}));
        QCOMPARE(List[1].toObject(), (QJsonObject{{"name", "Tarvesk_Bad"}, {"alignment", "0"}, {"passed", false},
                                                 {"failed_check", 8}, {"error", "ValidateFunction: 8"},
                                                 {"failure", CheckFailureJson(Failure)}}));
        QCOMPARE(CheckFailureFromJson(List[1].toObject().value("failure").toObject()), Failure);
    }

    void machineContext()
    {
        const QJsonObject Context = MachineContext(2445.4e6);
        for (const char *Field : {"date", "host_name", "executable", "num_cpus", "mhz_per_cpu",
                 "cpu_scaling_enabled", "load_avg", "library_build_type"})
            QVERIFY2(Context.contains(QLatin1String(Field)), Field);
        QCOMPARE(Context.value("mhz_per_cpu").toInt(), 2445);
        QVERIFY(Context.value("num_cpus").toInt() >= 1);
        QCOMPARE(Context.value("load_avg").toArray().size(), 3);
        // local time with its offset, never "Z"
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"))
                     .match(Context.value("date").toString()).hasMatch(),
                 qPrintable(Context.value("date").toString()));
        for (const QJsonValue &Cache : Context.value("caches").toArray()) {
            QVERIFY(Cache.toObject().value("size").toInteger() > 0);
            QVERIFY(Cache.toObject().value("level").toInt() >= 1);
        }
    }

    void compareReadsBothRuns()
    {
        // a candidate that failed in one run only must not stop the
        // comparison of the others (compare.py reads the time fields of
        // every entry of a name)
        if (!QFile::exists(QLatin1String(ComparePath)) || !QFile::exists(QStringLiteral("/usr/bin/python3")))
            QSKIP("compare.py of libbenchmark-tools is not installed");
        QTemporaryDir Folder;
        const QJsonObject Context = MachineContext(1e9);
        Write(Folder.filePath("a.json"),
              BenchmarkJson(Context, {Measured("Tarvesk_A", {1000, 1100, 1200, 1300, 1400}, 900),
                                      Measured("Tarvesk_B", {2000, 2000, 2100, 2000, 2000}, 1900)}, Frequency));
        Write(Folder.filePath("b.json"),
              BenchmarkJson(Context, {Measured("Tarvesk_A", {900, 1000, 1000, 1000, 1000}, 800),
                                      FailedOutcome("Tarvesk_B")}, Frequency));
        QProcess Compare;
        Compare.start(QStringLiteral("/usr/bin/python3"),
                      {QLatin1String(ComparePath), QStringLiteral("--no-color"), QStringLiteral("benchmarks"),
                       Folder.filePath("a.json"), Folder.filePath("b.json")});
        QVERIFY(Compare.waitForFinished(60000));
        const QString Output = QString::fromUtf8(Compare.readAllStandardOutput());
        QVERIFY2(Compare.exitCode() == 0, Compare.readAllStandardError().constData());
        const QStringList Lines = Output.split(u'\n');
        auto Rows = [&Lines](const QString &Name) {
            return std::count_if(Lines.begin(), Lines.end(),
                                 [&](const QString &Line) { return Line.section(u' ', 0, 0) == Name; });
        };
        QCOMPARE(Rows("Tarvesk_A"), 5);
        for (const char *Aggregate : {"mean", "median", "stddev", "cv", "min", "floor"})
            QCOMPARE(Rows(QStringLiteral("Tarvesk_A_") + QLatin1String(Aggregate)), 1);
        // -10 % on the min: 1.0 ms against 0.9 ms
        const qsizetype Min = Lines.indexOf(QRegularExpression(QStringLiteral("Tarvesk_A_min .*")));
        if (Min < 0)
            qWarning().noquote() << Output;
        QVERIFY(Min >= 0);
        QVERIFY2(Lines[Min].simplified().startsWith(QStringLiteral("Tarvesk_A_min -0.1000 -0.1000")),
                 qPrintable(Lines[Min]));
    }

    void unwritableFileIsNamedBeforeTheRun_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<bool>("Writable");
        QTest::newRow("new file") << "out.json" << true;
        QTest::newRow("existing file") << "old.json" << true;
        QTest::newRow("missing folder") << "missing/out.json" << false;
        QTest::newRow("a folder") << "sub" << false;
        QTest::newRow("read-only file") << "locked.json" << false;
        QTest::newRow("read-only folder") << "closed/out.json" << false;
    }

    void unwritableFileIsNamedBeforeTheRun()
    {
        QFETCH(QString, Name);
        QFETCH(bool, Writable);
        if (!Writable && Name.contains(QLatin1String("locked")) && geteuid() == 0)
            QSKIP("root writes read-only files");
        if (!Writable && Name.contains(QLatin1String("closed")) && geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QTemporaryDir Folder;
        QDir(Folder.path()).mkpath("sub");
        QDir(Folder.path()).mkpath("closed");
        Write(Folder.filePath("old.json"), "old");
        Write(Folder.filePath("locked.json"), "old");
        QFile::setPermissions(Folder.filePath("locked.json"), QFile::ReadOwner);
        QFile::setPermissions(Folder.filePath("closed"), QFile::ReadOwner | QFile::ExeOwner);
        const QStringList Before = QDir(Folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        const QString Error = JsonFileError(Folder.filePath(Name));
        QCOMPARE(Error.isEmpty(), Writable);
        // the check leaves nothing behind
        QCOMPARE(QDir(Folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), Before);
        QCOMPARE(QDir(Folder.filePath("closed")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);
        QFile::setPermissions(Folder.filePath("closed"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void writeReplacesTheFileWhole()
    {
        QTemporaryDir Folder;
        const QString Path = Folder.filePath("run.json");
        Write(Path, QByteArray(10000, 'x'));
        WriteJsonFile(Path, "{}\n");
        QFile File(Path);
        QVERIFY(File.open(QIODevice::ReadOnly));
        QCOMPARE(File.readAll(), QByteArray("{}\n"));
        QCOMPARE(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"run.json"});
        QVERIFY_THROWS_EXCEPTION(std::exception, WriteJsonFile(Folder.filePath("missing/run.json"), "{}"));
    }
};

QTEST_GUILESS_MAIN(TRunJsonTest)
#include "tst_RunJson.moc"
