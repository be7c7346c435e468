// One hand-made run record handed to every reporter: the report lines, the
// result file block (byte for byte as the blocks have always been), the
// JSON, the BMF file, and the block the store takes, which must be the
// block a reader of the written file makes.
#include "ReportLine.h"
#include "ResultData.h"
#include "ResultFileBlock.h"
#include "RunBmf.h"
#include "RunJson.h"
#include "RunStore.h"
#include "SameBlock.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fixed values stand in for a real machine, so the tests can spell out exact output. The
// fingerprint alone is computed, from the machine description.
TRunContext HandMadeContext()
{
    TRunContext Context;
    // The same moment as the two texts below. The block made from the record is compared with one
    // read back from those texts, so the three must change together.
    Context.Time = QDateTime(QDate(2027, 1, 4), QTime(17, 52, 33));
    Context.DateText = QStringLiteral("04.01.27");
    Context.TimeText = QStringLiteral("17:52:33");
    Context.ProgramFileName = QStringLiteral("TarveskBV");
    Context.Version = {1, 3, 1, 55};
    Context.CompilerSettings = QStringLiteral("R- Q- O+");
    Context.Os = QStringLiteral("Linux (6.1.0) Debian GNU/Linux 12 (bookworm)");
    // The clock carries a second decimal so that rounding shows: 2400.54e6 Hz is expected as
    // 2400,5 MHz in the result file and 2400.5 MHz in the JSON.
    Context.Processor = {"Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz", 2400.54e6, ", 4 logical CPUs"};
    // a locale that writes decimal commas
    Context.DecimalPoint = QStringLiteral(",");
    Context.InstructionSet = QStringLiteral("MMX, SSE, SSE2");
    Context.ProcessorTag = QStringLiteral("Broadwell");
    // Differs on purpose from the host_name below, as the JSON test expects the two under
    // different keys.
    Context.MachineName = QStringLiteral("lab-3");
    Context.Machine = {QStringLiteral("GenuineIntel"), QStringLiteral("000406F1"),
                       QStringLiteral("Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz"), QStringLiteral("0xb000040"),
                       16334212, QStringLiteral("6.1.0-18-686-pae")};
    // Has to follow the assignment of Machine; earlier, it would be the fingerprint of an empty
    // description.
    Context.Fingerprint = MachineFingerprint(Context.Machine);
    Context.Hypervisor = true;
    Context.MachineFields = QJsonObject{{QStringLiteral("host_name"), QStringLiteral("box")}};
    return Context;
}

// Builds an outcome that ran, with five repetitions placed around the given best time. The best is
// second in the list, so a reporter that took the first repetition would give a wrong figure.
TCandidateOutcome Benchmarked(const QString &Name, const QString &Digit, int32_t Placement, int64_t Best)
{
    TBenchmarkRun Run;
    // At this frequency a tick is one nanosecond, so a Best of 800000000 is 0.8 s.
    Run.Frequency = 1000000000;
    // the slowest repetition 40 ms (20 units) after the best
    Run.RepetitionTicks = {Best + 30000000, Best, Best + 10000000, Best + 20000000, Best + 40000000};
    Run.FloorTicks = Best - 5000;
    Run.ClockBestHz = 2.4e9;
    Run.ClockLowestHz = 2.3e9;
    return {Name, Digit, Placement, QString(), Run};
}

// Two candidates that ran and one that faulted, in that order. Tests count on the order: they
// index the outcomes, and compare lines and marks by position.
TRunRecord BenchmarkRecord()
{
    TRunRecord Record;
    Record.Kind = TRunKind::Benchmark;
    Record.Context = HandMadeContext();
    // With this scale one unit of the figure is 2 ms, so 0.8 s gives 400. The product is
    // 17,424,000, which fits an int.
    Record.Scale = {1000000000, 4000 * 22 * 22 * 9, 2.4e9};
    // 0.8 s and 1.2 s at the best: figures 400 and 600
    Record.Outcomes = {Benchmarked(QStringLiteral("Tarvesk_WEV_PAS_a"), QStringLiteral("0"), 0, 800000000),
                       Benchmarked(QStringLiteral("Tarvesk_Tib_Asm_1_b"), QStringLiteral("8"), 24, 1200000000)};
    TCandidateOutcome Faulted{QStringLiteral("Tarvesk_Mine"), QStringLiteral("3"), 3};
    Faulted.Error = QStringLiteral("Access violation at address 0804A1B3. Read of address 00000000");
    Record.Outcomes.append(Faulted);
    // Runs after the faulted outcome is appended, so that it gets a line too and line N belongs to
    // outcome N.
    for (const TCandidateOutcome &Outcome : Record.Outcomes)
        Record.ReportLines.append(ReportLineOf(Outcome, Record.Kind));
    return Record;
}

// Opens without text mode, so the \r\n line ends stay as written. A file that can't be opened
// reads as empty, and the comparison made with the bytes then has to catch it.
QByteArray ReadAll(const QString &FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Each test makes its own record, so changes to one don't reach the next.
class ReportersTest : public QObject {
    Q_OBJECT

private slots:
    void reportLines()
    {
        const TRunRecord Record = BenchmarkRecord();
        QCOMPARE(Record.ReportLines, (QStringList{"Tarvesk_WEV_PAS_a\t0\t400", "Tarvesk_Tib_Asm_1_b\t8\t600",
                                                  "Tarvesk_Mine\t3\tFailed\t9999"}));
        // Nothing is set beyond name and digit: an outcome not marked as passed has to read
        // Failed. Unlike a failed benchmark line, a validation line has no 9999 after it.
        TCandidateOutcome Validated{QStringLiteral("Tarvesk_WEV_PAS_a"), QStringLiteral("0")};
        QCOMPARE(ReportLineOf(Validated, TRunKind::Validation), QStringLiteral("Tarvesk_WEV_PAS_a\t0\tFailed"));
        Validated.Validation.Passed = true;
        QCOMPARE(ReportLineOf(Validated, TRunKind::Validation), QStringLiteral("Tarvesk_WEV_PAS_a\t0\tPassed"));
    }

    void resultFileBlock()
    {
        // the bytes every block of the program has always had
        QTemporaryDir Folder;
        const QString File = Folder.filePath(QStringLiteral("Tarvesk_1.3.1_Benchmark_Broadwell.txt"));
        TRunRecord Record = BenchmarkRecord();
        // Also fills in the record: the file name and the position of the new block are checked
        // below, which is why the record isn't const.
        AppendRunBlock(File, Record);
        // The block ends its lines with \r\n and closes with an empty line. The version has three
        // of its four numbers, and the clock takes the decimal comma from the context.
        const QByteArray Expected =
            "[04.01.27 17:52:33] Running \"TarveskBV\" benchmark version 1.3.1 with compiler settings: \"R- Q- O+\".\r\n"
            "OS: \"Linux (6.1.0) Debian GNU/Linux 12 (bookworm)\". CPU :\"Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz, "
            "2400,5 MHz, 4 logical CPUs / MMX, SSE, SSE2\".\r\n"
            "Tarvesk_WEV_PAS_a\t0\t400\r\n"
            "Tarvesk_Tib_Asm_1_b\t8\t600\r\n"
            "Tarvesk_Mine\t3\tFailed\t9999\r\n"
            "\r\n";
        QCOMPARE(ReadAll(File), Expected);
        QCOMPARE(Record.ResultFileName, File);
        QCOMPARE(Record.Position, (TBlockPosition{1, 1}));
        // a validation block has its own first line
        TRunRecord Validation = Record;
        // The report lines are still those of the benchmark, which does no harm as the check looks
        // at the first line alone.
        Validation.Kind = TRunKind::Validation;
        QVERIFY(ResultFileBlockLines(Validation).front().contains(QLatin1String("\" validation version 1.3.1 ")));
    }

    void storeTakesTheBlockAReaderMakes_data()
    {
        QTest::addColumn<QByteArray>("Before");   // what the file held
        QTest::addColumn<TBlockPosition>("Position");
        // Empty content means the file isn't created at all, so the append has to make it.
        QTest::newRow("a new file") << QByteArray() << TBlockPosition{1, 1};
        // A line of 0 is a marker, replaced in the test by the line the reader finds. The block
        // number 3 is still checked as given.
        QTest::newRow("after two blocks") << ReadAll(QStringLiteral(FIXTURE_FOLDER "/Tarvesk_1.3.1_Benchmark_Northwood.txt"))
                                          << TBlockPosition{3, 0};
        QTest::newRow("a last line without its end")
            << QByteArray("[d t] Running \"TarveskBV\" validation version 1.3.1 with compiler settings: \"\".\r\n"
                          "OS: \"o\". CPU :\"c / i\".\r\nTarvesk_A\t0\tPassed")
            << TBlockPosition{2, 4};
    }

    void storeTakesTheBlockAReaderMakes()
    {
        QFETCH(QByteArray, Before);
        QFETCH(TBlockPosition, Position);
        QTemporaryDir Folder;
        const QString File = Folder.filePath(QStringLiteral("Tarvesk_1.3.1_Benchmark_Broadwell.txt"));
        if (!Before.isEmpty()) {
            // Lives in this inner scope so that it is flushed and closed before the append opens
            // the same file.
            QFile Old(File);
            QVERIFY(Old.open(QIODevice::WriteOnly));
            Old.write(Before);
        }
        TRunRecord Record = BenchmarkRecord();
        AppendRunBlock(File, Record);
        const TReadResult Read = ReadResultFile(File);
        QVERIFY(!Read.Blocks.isEmpty());
        // The appended block is the last one, whatever the file held before.
        const TResultBlock &FromFile = Read.Blocks.last();
        if (Position.Line == 0)
            Position.Line = FromFile.Line;   // the fixture's length decides
        QCOMPARE(Record.Position, Position);
        const TResultBlock FromRecord = ResultBlockOf(Record);
        // the record's own time and machine are what the reader reads out
        // of the texts, the decimal comma of the clock included; the record
        // knows besides the machine's fingerprint, which no text holds
        QCOMPARE(FromRecord.Fingerprint, Record.Context.Fingerprint);
        // Takes everything from the reader's block except the fingerprint, so any other difference
        // between the two still fails the comparison.
        TResultBlock Expected = FromFile;
        Expected.Fingerprint = Record.Context.Fingerprint;
        CompareBlocks(FromRecord, Expected);
        // A failed check inside a helper returns from the helper alone, so this test has to stop
        // by itself.
        if (QTest::currentTestFailed())
            return;
        // Two missing times would compare as equal, so the presence of a time is checked on its
        // own.
        QVERIFY(FromFile.RunTime.has_value());
        // The machine name of a block is the processor text with the clock cut out, not the
        // context's MachineName.
        QCOMPARE(FromRecord.MachineName, QStringLiteral("Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz, 4 logical CPUs"));
    }

    void json()
    {
        const TRunRecord Record = BenchmarkRecord();
        // Invalid JSON would give an empty object here, and the first comparison would fail.
        const QJsonObject Root = QJsonDocument::fromJson(RunJson(Record)).object();
        const QJsonObject Context = Root.value("context").toObject();
        QCOMPARE(Context.value("host_name").toString(), QStringLiteral("box"));
        // The JSON has all four numbers of the version, where the result file stops at 1.3.1.
        QCOMPARE(Context.value("tarvesk_version").toString(), QStringLiteral("1.3.1.55"));
        // the machine-readable clock has a decimal point whatever the locale
        QCOMPARE(Context.value("tarvesk_processor").toString(),
                 QStringLiteral("Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz, 2400.5 MHz, 4 logical CPUs"));
        QCOMPARE(Context.value("tarvesk_processor_tag").toString(), QStringLiteral("Broadwell"));
        QCOMPARE(Context.value("tarvesk_os").toString(), Record.Context.Os);
        QCOMPARE(Context.value("tarvesk_figure").toString(), QStringLiteral("runtime"));
        QCOMPARE(Context.value("tarvesk_hypervisor").toBool(), true);
        const QJsonObject Machine = Context.value("tarvesk_machine").toObject();
        QCOMPARE(Machine.value("name").toString(), QStringLiteral("lab-3"));
        QCOMPARE(Machine.value("fingerprint").toString(), Record.Context.Fingerprint);
        // five repetitions and six aggregates per candidate that ran; the
        // failure apart, without a time
        QCOMPARE(Root.value("benchmarks").toArray().size(), 2 * 11);
        const QJsonArray Failures = Root.value("tarvesk_failures").toArray();
        // Also guards the index below, since a failed QCOMPARE leaves the test.
        QCOMPARE(Failures.size(), 1);
        QCOMPARE(Failures[0].toObject().value("name").toString(), QStringLiteral("Tarvesk_Mine"));
        QCOMPARE(Failures[0].toObject().value("placement").toInt(), 3);

        TRunRecord Validation = Record;
        Validation.Kind = TRunKind::Validation;
        const QJsonObject Validated = QJsonDocument::fromJson(RunJson(Validation)).object();
        QVERIFY(!Validated.value("context").toObject().contains("tarvesk_figure"));
        // Here the faulted candidate is listed with the others, so there are three entries and not
        // two.
        QCOMPARE(Validated.value("validations").toArray().size(), 3);
    }

    void selfReportedOutcomes()
    {
        // What only a worker reported keeps its line and is marked in the
        // JSON, in the block the store takes, and in what a reader of that
        // JSON makes; nothing else is.
        TRunRecord Record = BenchmarkRecord();
        Record.Outcomes[1].SelfReported = true;   // a figure
        Record.Outcomes[2].SelfReported = true;   // a failure
        // The stored lines were made before the marks were set, so equality shows that a mark
        // leaves the line unchanged.
        for (qsizetype Index = 0; Index < Record.Outcomes.size(); ++Index)
            QCOMPARE(ReportLineOf(Record.Outcomes[Index], Record.Kind), Record.ReportLines[Index]);
        const QList<bool> Marks{false, true, true};
        QList<bool> InBlock;
        for (const TResultEntry &Entry : ResultBlockOf(Record).Entries)
            InBlock.append(Entry.SelfReported);
        QCOMPARE(InBlock, Marks);

        QTemporaryDir Folder;
        // Both kinds are needed because their JSON differs in layout and in the key of the mark.
        for (const TRunKind Kind : {TRunKind::Benchmark, TRunKind::Validation}) {
            Record.Kind = Kind;
            const QByteArray Bytes = RunJson(Record);
            const QJsonObject Root = QJsonDocument::fromJson(Bytes).object();
            if (Kind == TRunKind::Benchmark) {
                // Each candidate that ran has several entries, and the mark must be on all those
                // of the marked one. A missing key reads as false, so unmarked entries may leave
                // it out.
                for (const QJsonValue Entry : Root.value("benchmarks").toArray())
                    QCOMPARE(Entry["tarvesk_self_reported"].toBool(),
                             Entry["run_name"].toString() == QLatin1String("Tarvesk_Tib_Asm_1_b"));
                QCOMPARE(Root.value("tarvesk_failures")[0]["tarvesk_self_reported"].toBool(), true);
            } else {
                QList<bool> Written;
                for (const QJsonValue Entry : Root.value("validations").toArray())
                    Written.append(Entry["self_reported"].toBool());
                QCOMPARE(Written, Marks);
            }
            const QString File = Folder.filePath(QStringLiteral("run%1.json").arg(int(Kind)));
            QFile Json(File);
            QVERIFY(Json.open(QIODevice::WriteOnly) && Json.write(Bytes) == Bytes.size());
            // Flushes the bytes to disk before the reader opens the file.
            Json.close();
            const TReadResult Read = ReadResultFile(File);
            QCOMPARE(Read.Blocks.size(), 1);
            QList<bool> Marked;
            for (const TResultEntry &Entry : Read.Blocks[0].Entries)
                Marked.append(Entry.SelfReported);
            QCOMPARE(Marked, Marks);
        }
    }

    void bmf()
    {
        const QJsonObject Root = QJsonDocument::fromJson(RunBmf(BenchmarkRecord())).object();
        // QJsonObject sorts its keys, hence Tib before WEV. The faulted candidate has no figure
        // and is left out.
        QCOMPARE(Root.keys(), (QStringList{"Tarvesk_Tib_Asm_1_b", "Tarvesk_WEV_PAS_a"}));
        const QJsonObject Figure = Root.value("Tarvesk_WEV_PAS_a").toObject().value("runtime_figure").toObject();
        QCOMPARE(Figure.value("value").toDouble(), 400.0);
        QCOMPARE(Figure.value("lower_value").toDouble(), 400.0);
        // The slowest repetition took 0.84 s, which at 2 ms a unit is 420. The lower value equals
        // the value because the figure is already that of the best repetition.
        QCOMPARE(Figure.value("upper_value").toDouble(), 420.0);
    }
};

QTEST_APPLESS_MAIN(ReportersTest)
#include "tst_Reporters.moc"
