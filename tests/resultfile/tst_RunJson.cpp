// The JSON files of unattended runs, built from literal outcomes: Google
// Benchmark's schema, statistics and context, failures listed apart from
// the times, the machine's identity, Bencher's Metric Format, and the checks
// and writes of the files themselves.
#include "RunBmf.h"
#include "RunJson.h"

#include "JsonSchemaCheck.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>

#include <unistd.h>

namespace {

// Where Debian's libbenchmark-tools puts the script; compareLeavesTheFailureOut skips itself if
// nothing is there.
const char ComparePath[] = "/usr/share/benchmark/compare.py";

// 1 000 000 ticks per second: a tick count is the time in microseconds;
// 1000 calls a repetition: a millisecond of a repetition is a microsecond
// of a call; a 2 GHz clock.
constexpr int64_t Frequency = 1000000;
// In order: ticks per second, calls per repetition, clock in hertz. So 5000 ticks are a repetition
// of 5 ms, which is 5 us or 10 000 cycles a call.
const TBenchmarkScale Scale{Frequency, 1000, 2e9};

// An outcome without an error, always with alignment "8" and placement 40. With an empty tick list
// it stands for a candidate that neither ran nor reported why.
TCandidateOutcome Measured(const QString &Name, std::vector<int64_t> Ticks, int64_t Floor)
{
    TBenchmarkRun Run;
    Run.RepetitionTicks = std::move(Ticks);
    Run.FloorTicks = Floor;
    Run.Frequency = Frequency;
    return {Name, QStringLiteral("8"), 40, QString(), Run};
}

// Alignment "4" and placement 52 differ from those of Measured, so a failure listed with a
// neighbour's values would be noticed. The run stays empty.
TCandidateOutcome FailedOutcome(const QString &Name)
{
    TCandidateOutcome Outcome{Name, QStringLiteral("4"), 52};
    Outcome.Error = QStringLiteral("Access violation at address 0804A1B2. Read of address 00000000");
    return Outcome;
}

// The document goes through its bytes and back, so the tests see what a reader of the file sees.
// Bytes that do not parse give an empty object, and the checks on its fields then fail.
QJsonObject Root(const QList<TCandidateOutcome> &Outcomes, const TBenchmarkScale &With = Scale)
{
    const QJsonObject Context{{QStringLiteral("tarvesk_figure"), QStringLiteral("runtime")}};
    return QJsonDocument::fromJson(BenchmarkJson(Context, Outcomes, With)).object();
}

QJsonArray Benchmarks(const QList<TCandidateOutcome> &Outcomes, const TBenchmarkScale &With = Scale)
{
    return Root(Outcomes, With).value(QStringLiteral("benchmarks")).toArray();
}

// Builds the facts anew at each call, so two calls show that equal facts, and not one shared
// object, give equal results.
TMachineFacts SomeMachine()
{
    return {QStringLiteral("GenuineIntel"), QStringLiteral("000906EA"),
            QStringLiteral("Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz (GenuineIntel, type 0, family 6, model E, stepping A)"),
            QStringLiteral("0xf4"), 16334212, QStringLiteral("6.1.0-18-amd64")};
}

// A sign and an offset with a colon are required, so a time ending in "Z" or without any offset
// does not match. The pattern is compiled once.
const QRegularExpression &IsoDate()
{
    static const QRegularExpression Pattern(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"));
    return Pattern;
}

// The rows of compare.py's output whose first column is Name.
qsizetype CompareRows(const QStringList &Lines, const QString &Name)
{
    // The whole first column must be equal, so counting "Tarvesk_A" leaves out "Tarvesk_A_mean"
    // and the other aggregates.
    return std::count_if(Lines.begin(), Lines.end(),
                         [&](const QString &Line) { return Line.section(u' ', 0, 0) == Name; });
}

// The file is flushed and closed as File goes out of scope, so the content is there for whoever
// opens it after the call.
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
        // Each candidate gives five repetitions followed by six aggregates, 22 entries in all. The
        // first family takes indexes 0 to 10, the second 11 to 21.
        QCOMPARE(List.size(), 2 * (5 + 6));
        // In the order of the run, not sorted: 1000000 ticks come first and give 1000 ms. Sorting
        // for the median must not reach the entries.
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
            // Times are in milliseconds, and cpu_time repeats real_time, because only one time is
            // measured.
            QCOMPARE(Entry.value("real_time").toDouble(), Expected[Repetition]);
            QCOMPARE(Entry.value("cpu_time").toDouble(), Expected[Repetition]);
            QCOMPARE(Entry.value("time_unit").toString(), QStringLiteral("ms"));
            QCOMPARE(Entry.value("tarvesk_alignment").toString(), QStringLiteral("8"));
            QCOMPARE(Entry.value("tarvesk_placement").toInt(), 40);
            // 1000 calls: a repetition of N ms is N us a call, 2000 N cycles at 2 GHz
            QCOMPARE(Entry.value("ns_per_call").toDouble(), Expected[Repetition] * 1000);
            QCOMPARE(Entry.value("cycles_per_call").toDouble(), Expected[Repetition] * 2000);
            QVERIFY(!Entry.contains("error_occurred"));
        }
        // sample standard deviation of 800..1200 step 100: sqrt(100000 / 4)
        const struct {
            const char *Name;
            double Value;
            const char *Unit;
        } Aggregates[] = {{"mean", 1000, "time"},  {"median", 1000, "time"},    {"stddev", std::sqrt(25000.0), "time"},
                          {"cv", std::sqrt(25000.0) / 1000, "percentage"}, {"min", 800, "time"}, {"floor", 700, "time"}};
        // Index runs over the aggregates in their fixed order, which starts right after the five
        // repetitions.
        for (int Index = 0; Index < 6; ++Index) {
            const QJsonObject Entry = List[5 + Index].toObject();
            const QString Name = QLatin1String(Aggregates[Index].Name);
            // An aggregate carries its suffix in name only. run_name stays that of the candidate,
            // which ties the entry to its repetitions.
            QCOMPARE(Entry.value("name").toString(), QStringLiteral("Tarvesk_A_") + Name);
            QCOMPARE(Entry.value("run_name").toString(), QStringLiteral("Tarvesk_A"));
            QCOMPARE(Entry.value("run_type").toString(), QStringLiteral("aggregate"));
            QCOMPARE(Entry.value("aggregate_name").toString(), Name);
            QCOMPARE(Entry.value("aggregate_unit").toString(), QLatin1String(Aggregates[Index].Unit));
            QCOMPARE(Entry.value("repetitions").toInt(), 5);
            // In an aggregate this counts the repetitions that went into it, not the single
            // iteration of a repetition.
            QCOMPARE(Entry.value("iterations").toInt(), 5);
            // A tolerance is used because the deviation and the cv come from a square root.
            QVERIFY2(qAbs(Entry.value("real_time").toDouble() - Aggregates[Index].Value) < 1e-9, qPrintable(Name));
            QCOMPARE(Entry.value("cpu_time").toDouble(), Entry.value("real_time").toDouble());
            QCOMPARE(Entry.value("time_unit").toString(), QStringLiteral("ms"));
            QCOMPARE(Entry.value("tarvesk_placement").toInt(), 40);
        }
        // the second candidate is the next family; equal times have no spread
        QCOMPARE(List[11].toObject().value("family_index").toInt(), 1);
        // 11 entries of the first family, then five repetitions, then mean, median and stddev:
        // index 19 is the cv of the second candidate.
        QCOMPARE(List[11 + 5 + 3].toObject().value("name").toString(), QStringLiteral("Tarvesk_B_cv"));
        QCOMPARE(List[11 + 5 + 3].toObject().value("real_time").toDouble(), 0.0);
    }

    void noCyclesWithoutTheClock()
    {
        // A clock of 0 in the scale means that it is not known. The time per call is still given,
        // while the cycles are left out rather than written as 0.
        const QJsonArray List = Benchmarks({Measured(QStringLiteral("Tarvesk_A"), {1000, 1000, 1000, 1000, 1000}, 900)},
                                           {Frequency, 1000, 0});
        QCOMPARE(List.size(), 11);
        for (int Repetition = 0; Repetition < 5; ++Repetition) {
            // 1000 ticks are 1 ms; over 1000 calls that is 1 us, or 1000 ns.
            QCOMPARE(List[Repetition].toObject().value("ns_per_call").toDouble(), 1000.0);
            QVERIFY(!List[Repetition].toObject().contains("cycles_per_call"));
        }
    }

    void failuresCarryNoTime()
    {
        // a failed candidate between two that ran: no entry of its own among
        // the times, the families of the others without a gap, and the
        // failure with its digit, placement and error in a list apart
        TCandidateOutcome Unfinished = Measured(QStringLiteral("Tarvesk_Empty"), {}, 0);
        // Four outcomes: one that ran, one with an error, one with neither ticks nor error, and
        // another that ran.
        const QJsonObject Document = Root({Measured(QStringLiteral("Tarvesk_A"), {1000, 1000, 1000, 1000, 1000}, 900),
                                           FailedOutcome(QStringLiteral("Tarvesk_Bad")), Unfinished,
                                           Measured(QStringLiteral("Tarvesk_C"), {2000, 2000, 2000, 2000, 2000}, 1900)});
        const QJsonArray List = Document.value("benchmarks").toArray();
        QCOMPARE(List.size(), 2 * 11);
        for (const QJsonValue &Entry : List) {
            const QString Name = Entry.toObject().value("run_name").toString();
            QVERIFY2(Name == QLatin1String("Tarvesk_A") || Name == QLatin1String("Tarvesk_C"), qPrintable(Name));
            QVERIFY(!Entry.toObject().contains("error_occurred"));
            // Only repetitions are held to a time above 0. The stddev and cv of five equal times
            // are rightly 0.
            if (Entry.toObject().value("run_type") == QLatin1String("iteration"))
                QVERIFY(Entry.toObject().value("real_time").toDouble() > 0);
        }
        // Tarvesk_C is fourth in the list but second among those with times, so its family index
        // is 1.
        QCOMPARE(List[11].toObject().value("family_index").toInt(), 1);
        // Failures keep the order of the outcomes, each with its own alignment and placement.
        // Where no error was recorded, the text "Failed" takes its place.
        QCOMPARE(Document.value("tarvesk_failures").toArray(),
                 (QJsonArray{QJsonObject{{"name", "Tarvesk_Bad"}, {"alignment", "4"}, {"placement", 52},
                                         {"error", FailedOutcome({}).Error}},
                             // no times and no error: still a failure, never a time of 0
                             QJsonObject{{"name", "Tarvesk_Empty"}, {"alignment", "8"}, {"placement", 40},
                                         {"error", "Failed"}}}));
        // a run without failures lists none, and a run of failures only has no times
        QCOMPARE(Root({Measured(QStringLiteral("Tarvesk_A"), {1000}, 900)}).value("tarvesk_failures"), QJsonArray());
        // With failures only, "benchmarks" is still there as an empty list, so a reader need not
        // handle a missing field.
        const QJsonObject OnlyFailed = Root({FailedOutcome(QStringLiteral("Tarvesk_Bad"))});
        QCOMPARE(OnlyFailed.value("benchmarks"), QJsonArray());
        QCOMPARE(OnlyFailed.value("tarvesk_failures").toArray().size(), 1);
    }

    void layoutInEveryEntry()
    {
        // the copy's layout beside every repetition and aggregate, and
        // beside a failure; a copy whose bytes are unknown has none
        TLayoutFacts Facts;
        Facts.Placement = 40;
        Facts.Size = 48;
        Facts.Decoded = 48;
        // The numbers of a loop appear in the JSON as start, end, lines64, windows32 and blocks16,
        // in this order.
        Facts.Loops = {{0x19, 0x27, 2, 1, 2}};
        // The last value of a branch becomes "fused", which is written only when true: the
        // crossings below have false and show just start and end.
        Facts.BranchesOn32 = {{0x19, 0x1f, true}};
        Facts.Crossing16 = {{0x19, 0x1d, false}};
        Facts.Crossing64 = {{0x19, 0x1d, false}};
        // Offsets are written as decimal numbers: 0x19 is 25, 0x1d is 29, 0x1f is 31 and 0x27 is
        // 39. The placement is not among the fields.
        const QJsonObject Expected{
            {"loops", QJsonArray{QJsonObject{{"start", 25}, {"end", 39}, {"lines64", 2}, {"windows32", 1}, {"blocks16", 2}}}},
            {"branches_on_32_byte_boundary", QJsonArray{QJsonObject{{"start", 25}, {"end", 31}, {"fused", true}}}},
            {"crossing_16", QJsonArray{QJsonObject{{"start", 25}, {"end", 29}}}},
            {"crossing_64", QJsonArray{QJsonObject{{"start", 25}, {"end", 29}}}},
            {"size", 48}};
        TCandidateOutcome Laid = Measured(QStringLiteral("Tarvesk_A"), {1000, 1000, 1000, 1000, 1000}, 900);
        Laid.Layout = Facts;
        TCandidateOutcome Failed = FailedOutcome(QStringLiteral("Tarvesk_Bad"));
        Failed.Layout = Facts;
        // The second outcome has no layout, which tests that the field is then absent instead of
        // empty.
        const QJsonObject Document =
            Root({Laid, Measured(QStringLiteral("Tarvesk_Unknown"), {1000, 1000, 1000, 1000, 1000}, 900), Failed});
        const QJsonArray List = Document.value("benchmarks").toArray();
        QCOMPARE(List.size(), 2 * 11);
        for (qsizetype Index = 0; Index < List.size(); ++Index) {
            const QJsonObject Entry = List[Index].toObject();
            // Indexes 0 to 10 are the repetitions and aggregates of the candidate with a layout,
            // 11 to 21 those of the one without.
            if (Index < 11)
                QCOMPARE(Entry.value("tarvesk_layout").toObject(), Expected);
            else
                QVERIFY(!Entry.contains("tarvesk_layout"));
        }
        QCOMPARE(Document.value("tarvesk_failures").toArray().at(0).toObject().value("tarvesk_layout").toObject(), Expected);
        // read back as the results program reads it
        QCOMPARE(LayoutFromJson(Expected).value_or(TLayoutFacts{}).Loops, Facts.Loops);
        // A layout that cannot be read turns into an empty one here, so the comparison fails with
        // a message instead of an exception.
        TLayoutFacts Read = LayoutFromJson(Expected).value_or(TLayoutFacts{});
        // The layout object does not hold the placement, so it is set by hand before the whole is
        // compared.
        Read.Placement = Facts.Placement;
        QCOMPARE(Read, Facts);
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
        // The "error" field comes from the text in the last place of the second outcome, not from
        // the empty one in fourth place.
        const QJsonObject Root = QJsonDocument::fromJson(ValidationJson(
            Context, {{QStringLiteral("Tarvesk_Good"), QStringLiteral("8"), 0, QString(), {}, {true, 0, TCheckFailure()}},
                      {QStringLiteral("Tarvesk_Bad"), QStringLiteral("0"), 0, QString(), {}, {false, 8, Failure},
                       QStringLiteral("ValidateFunction: 8")}})).object();
        QCOMPARE(Root.value("context").toObject(), Context);
        const QJsonArray List = Root.value("validations").toArray();
        QCOMPARE(List.size(), 2);
        // The whole object is compared, so a passed candidate must have an empty error text and no
        // "failure" field at all.
        QCOMPARE(List[0].toObject(), (QJsonObject{{"name", "Tarvesk_Good"}, {"alignment", "8"}, {"passed", true},
                                                 {"failed_check", 0}, {"error", ""}}));
        QCOMPARE(List[1].toObject(), (QJsonObject{{"name", "Tarvesk_Bad"}, {"alignment", "0"}, {"passed", false},
                                                 {"failed_check", 8}, {"error", "ValidateFunction: 8"},
                                                 {"failure", CheckFailureJson(Failure)}}));
        // The record read back must equal the one written, so nothing that tells of the failure
        // gets lost in the file.
        QCOMPARE(CheckFailureFromJson(List[1].toObject().value("failure").toObject()), Failure);
    }

    void machineContext()
    {
        // The argument is a clock in hertz: 2445.4e6 has to come out as the whole number 2445. A
        // fraction in the field would make toInt return 0.
        const QJsonObject Context = MachineContext(2445.4e6);
        for (const char *Field : {"date", "host_name", "executable", "num_cpus", "mhz_per_cpu",
                 "cpu_scaling_enabled", "load_avg", "library_build_type"})
            QVERIFY2(Context.contains(QLatin1String(Field)), Field);
        QCOMPARE(Context.value("mhz_per_cpu").toInt(), 2445);
        QVERIFY(Context.value("num_cpus").toInt() >= 1);
        // Always three values, the usual set of load averages.
        QCOMPARE(Context.value("load_avg").toArray().size(), 3);
        QCOMPARE(Context.value("json_schema_version"), QJsonValue(1));
        // local time with its offset, never "Z"
        QVERIFY2(IsoDate().match(Context.value("date").toString()).hasMatch(),
                 qPrintable(Context.value("date").toString()));
        // always a list, whatever the system tells
        QVERIFY(Context.value("caches").isArray());
        // The loop may run over nothing, since a system can hide its caches. Any cache that is
        // listed must have a size and a level.
        for (const QJsonValue &Cache : Context.value("caches").toArray()) {
            QVERIFY(Cache.toObject().value("size").toInteger() > 0);
            QVERIFY(Cache.toObject().value("level").toInt() >= 1);
        }
    }

    void cachesOfAProcessorFolder()
    {
        QTemporaryDir Folder;
        // a virtual machine's processor without a cache folder, or with an empty one
        QCOMPARE(ProcessorCaches(Folder.filePath("missing")), QJsonArray());
        // A folder that exists but holds no cache gives the same empty list as a missing one, not
        // an error.
        QCOMPARE(ProcessorCaches(Folder.path()), QJsonArray());
        // Makes one cache folder the way Linux shows it under /sys: a file for each fact, holding
        // its text and a line end. Reading must therefore cope with the line end.
        const auto Cache = [&](const char *Index, const QByteArray &Type, const QByteArray &Level,
                               const QByteArray &Size, const QByteArray &Shared) {
            QDir(Folder.path()).mkpath(QLatin1String(Index));
            const QString Base = Folder.filePath(QLatin1String(Index)) + u'/';
            Write(Base + "type", Type + '\n');
            Write(Base + "level", Level + '\n');
            Write(Base + "size", Size + '\n');
            Write(Base + "shared_cpu_list", Shared + '\n');
        };
        // 48K are 48 times 1024, or 49152 bytes, and the list "0" names a single processor.
        Cache("index0", "Data", "1", "48K", "0");
        // 32M are 33554432 bytes. The list "0-3,8" holds a range of four processors and one more,
        // so five share the cache.
        Cache("index1", "Unified", "3", "32M", "0-3,8");
        Cache("index2", "Unified", "4", "", "0");   // no size: no cache to tell of
        // Two entries from three folders: the one without a size is dropped and the others keep
        // their order.
        QCOMPARE(ProcessorCaches(Folder.path()),
                 (QJsonArray{QJsonObject{{"type", "Data"}, {"level", 1}, {"size", 49152}, {"num_sharing", 1}},
                             QJsonObject{{"type", "Unified"}, {"level", 3}, {"size", 33554432}, {"num_sharing", 5}}}));
    }

    void contextAsGoogleBenchmarkWritesIt()
    {
        // every field Google Benchmark's own reporter writes on this machine,
        // of the same JSON type, and the schema version it gives
#ifndef GOOGLE_BENCHMARK_CONTEXT_PATH
        QSKIP("Google Benchmark's library (libbenchmark-dev:i386) was not there when the tests were configured");
#else
        // A small program linked to the library prints its context, which serves as the pattern
        // here.
        QProcess Program;
        Program.start(QStringLiteral(GOOGLE_BENCHMARK_CONTEXT_PATH), {QStringLiteral("--benchmark_format=json")});
        QVERIFY(Program.waitForFinished(60000));
        QCOMPARE(Program.exitCode(), 0);
        QJsonParseError Error;
        const QJsonObject Theirs =
            QJsonDocument::fromJson(Program.readAllStandardOutput(), &Error).object().value("context").toObject();
        QCOMPARE(Error.error, QJsonParseError::NoError);
        // Without this check an empty context would pass, because the loop below would have
        // nothing to compare.
        QVERIFY(!Theirs.isEmpty());
        const QJsonObject Ours = MachineContext(2445.4e6);
        // The comparison goes one way: each of their fields must be among ours with the same type,
        // while ours may hold more. Values are not compared, since load and clock change between
        // two readings.
        for (auto Field = Theirs.begin(); Field != Theirs.end(); ++Field) {
            // the version of Google Benchmark's own library, which this is not
            if (Field.key() == QLatin1String("library_version"))
                continue;
            QVERIFY2(Ours.contains(Field.key()), qPrintable(Field.key()));
            QVERIFY2(Ours.value(Field.key()).type() == Field.value().type(), qPrintable(Field.key()));
        }
        const QJsonArray TheirCaches = Theirs.value("caches").toArray();
        const QJsonArray OurCaches = Ours.value("caches").toArray();
        // Either side may find no caches on a given system, so the field names are compared only
        // when both have some.
        if (!TheirCaches.isEmpty() && !OurCaches.isEmpty())
            QCOMPARE(OurCaches.first().toObject().keys(), TheirCaches.first().toObject().keys());
        // Their date is put to the same pattern that machineContext uses for ours, which shows
        // that the pattern itself fits the library's format.
        QVERIFY2(IsoDate().match(Theirs.value("date").toString()).hasMatch(),
                 qPrintable(Theirs.value("date").toString()));
        // its 1.7 writes no schema version; the later ones write 1
        if (Theirs.contains("json_schema_version"))
            QCOMPARE(Ours.value("json_schema_version"), Theirs.value("json_schema_version"));
#endif
    }

    // Each number selects a case of the switch in machineIdentity; 6 goes to its default branch.
    void machineIdentity_data()
    {
        QTest::addColumn<int>("Changed");
        QTest::newRow("vendor") << 0;
        QTest::newRow("signature") << 1;
        QTest::newRow("model name") << 2;
        QTest::newRow("microcode") << 3;
        QTest::newRow("memory size") << 4;
        QTest::newRow("kernel") << 5;
        QTest::newRow("facts run together differently") << 6;
    }

    void machineIdentity()
    {
        // the same facts give the same fingerprint; each fact changes it
        QFETCH(int, Changed);
        // Other starts as a copy and is changed in one place, so a different fingerprint can come
        // from that change alone.
        const TMachineFacts Facts = SomeMachine();
        TMachineFacts Other = Facts;
        switch (Changed) {
        case 0: Other.Vendor = QStringLiteral("AuthenticAMD"); break;
        case 1: Other.Signature = QStringLiteral("000906EB"); break;
        case 2: Other.ModelName += u'X'; break;
        case 3: Other.Microcode = QStringLiteral("0xf6"); break;
        case 4: Other.MemoryKiB += 4; break;
        case 5: Other.Kernel = QStringLiteral("6.1.0-21-amd64"); break;
        default:
            // one character moved from one fact to the next
            Other.Vendor.chop(1);
            // "GenuineIntel" and "000906EA" become "GenuineInte" and "l000906EA". Joined they read
            // the same, so a fingerprint over the facts without separators would not tell the two
            // machines apart.
            Other.Signature.prepend(u'l');
            break;
        }
        const QString Fingerprint = MachineFingerprint(Facts);
        // A fixed form of 16 small hexadecimal digits, leading zeros included.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(Fingerprint).hasMatch(),
                 qPrintable(Fingerprint));
        // The facts are built afresh here, so the fingerprint has to depend on their content
        // alone.
        QCOMPARE(MachineFingerprint(SomeMachine()), Fingerprint);
        QVERIFY(MachineFingerprint(Other) != Fingerprint);
    }

    void machineNameBesideTheFingerprint()
    {
        const QJsonObject Named = MachineIdentity(QStringLiteral("lab rack 3"), SomeMachine());
        // An empty name asks for the fallback, which is the host name of the machine.
        const QJsonObject Host = MachineIdentity(QString(), SomeMachine());
        QCOMPARE(Named.value("name").toString(), QStringLiteral("lab rack 3"));
        QCOMPARE(Host.value("name").toString(), QSysInfo::machineHostName());
        // the name is the user's; the fingerprint stays the machine's
        QCOMPARE(Named.value("fingerprint"), Host.value("fingerprint"));
        // The fingerprint in the object is the one that MachineFingerprint gives for the facts
        // alone, without the name.
        QCOMPARE(Named.value("fingerprint").toString(), MachineFingerprint(SomeMachine()));
        // The facts themselves are written beside the fingerprint, so that a reader can see which
        // of them differs.
        QCOMPARE(Named.value("memory_kib").toInteger(), 16334212);
        QCOMPARE(Named.value("microcode").toString(), QStringLiteral("0xf4"));
        // read twice, the machine is the same machine
        QCOMPARE(MachineIdentity(QString(), ReadMachineFacts()), MachineIdentity(QString(), ReadMachineFacts()));
    }

    void machineFactsFromProc()
    {
        QTemporaryDir Folder;
        QDir(Folder.path()).mkpath("sys/kernel");
        // The two processors report different microcode, and the value of the first, 0xf4, is the
        // one expected.
        Write(Folder.filePath("cpuinfo"), "processor\t: 0\nvendor_id\t: GenuineIntel\nmicrocode\t: 0xf4\n"
                                          "cpu MHz\t\t: 3192.000\n\nprocessor\t: 1\nmicrocode\t: 0xf6\n");
        Write(Folder.filePath("meminfo"), "MemTotal:       16334212 kB\nMemFree:         9254932 kB\n");
        Write(Folder.filePath("sys/kernel/osrelease"), "6.1.0-18-amd64\n");
        // The folder takes the place of /proc, so the test does not depend on the machine for
        // these three facts.
        const TMachineFacts Facts = ReadMachineFacts(Folder.path());
        QCOMPARE(Facts.Microcode, QStringLiteral("0xf4"));
        QCOMPARE(Facts.MemoryKiB, 16334212);
        QCOMPARE(Facts.Kernel, QStringLiteral("6.1.0-18-amd64"));
        QVERIFY(!Facts.Vendor.isEmpty());
        // The files written above contain no signature, yet one of eight characters is expected,
        // so it has to come from another source than this folder.
        QCOMPARE(Facts.Signature.size(), 8);
        // a system that hides them (a container, another kernel): empty, never a guess
        QTemporaryDir Empty;
        // Only the facts taken from the folder are expected to be empty. Nothing is checked about
        // vendor and signature here.
        const TMachineFacts Hidden = ReadMachineFacts(Empty.path());
        QVERIFY(Hidden.Microcode.isEmpty());
        QCOMPARE(Hidden.MemoryKiB, 0);
        QVERIFY(Hidden.Kernel.isEmpty());
    }

    void compareLeavesTheFailureOut()
    {
        // A candidate that failed in one run only: compare.py compares the
        // others and shows nothing for it, in either order (a failure once
        // came out as a time of 0, 100 % faster)
        if (!QFile::exists(QLatin1String(ComparePath)) || !QFile::exists(QStringLiteral("/usr/bin/python3")))
            QSKIP("compare.py of libbenchmark-tools is not installed");
        QTemporaryDir Folder;
        const QJsonObject Context = MachineContext(1e9);
        // In this run the least time of Tarvesk_A is 1000 ticks, or 1.0 ms, and Tarvesk_B has
        // times. In the other run the least is 900 ticks, and Tarvesk_B failed.
        Write(Folder.filePath("ran.json"),
              BenchmarkJson(Context, {Measured("Tarvesk_A", {1000, 1100, 1200, 1300, 1400}, 900),
                                      Measured("Tarvesk_B", {2000, 2000, 2100, 2000, 2000}, 1900)}, Scale));
        Write(Folder.filePath("failed.json"),
              BenchmarkJson(Context, {Measured("Tarvesk_A", {900, 1000, 1000, 1000, 1000}, 800),
                                      FailedOutcome("Tarvesk_B")}, Scale));
        // Both orders are needed, since the script treats its first file as the baseline and its
        // second as the contender.
        for (const QStringList &Files : {QStringList{"ran.json", "failed.json"}, QStringList{"failed.json", "ran.json"}}) {
            QProcess Compare;
            // The files are then given by their bare names, which the script looks up in this
            // folder.
            Compare.setWorkingDirectory(Folder.path());
            Compare.start(QStringLiteral("/usr/bin/python3"),
                          QStringList{QLatin1String(ComparePath), QStringLiteral("--no-color"), QStringLiteral("benchmarks")}
                              + Files);
            QVERIFY(Compare.waitForFinished(60000));
            const QString Output = QString::fromUtf8(Compare.readAllStandardOutput());
            QVERIFY2(Compare.exitCode() == 0, Compare.readAllStandardError().constData());
            const QStringList Lines = Output.split(u'\n');
            // Five rows, one for each repetition; the aggregates are counted by their own names
            // below.
            QCOMPARE(CompareRows(Lines, "Tarvesk_A"), 5);
            for (const char *Aggregate : {"mean", "median", "stddev", "cv", "min", "floor"})
                QCOMPARE(CompareRows(Lines, QStringLiteral("Tarvesk_A_") + QLatin1String(Aggregate)), 1);
            QVERIFY2(!Output.contains(QLatin1String("Tarvesk_B")), qPrintable(Output));
            // -10 % on the min: 1.0 ms against 0.9 ms, one way or the other
            const qsizetype Min = Lines.indexOf(QRegularExpression(QStringLiteral("Tarvesk_A_min .*")));
            QVERIFY2(Min >= 0, qPrintable(Output));
            // The change is relative to the first file: (0.9 - 1.0) / 1.0 is -0.1000 and (1.0 -
            // 0.9) / 0.9 is +0.1111. It appears twice, for time and for CPU time, which are equal
            // in these files. simplified reduces the column padding to single spaces.
            QVERIFY2(Lines[Min].simplified().startsWith(Files.first() == QLatin1String("ran.json")
                                                            ? QStringLiteral("Tarvesk_A_min -0.1000 -0.1000")
                                                            : QStringLiteral("Tarvesk_A_min +0.1111 +0.1111")),
                     qPrintable(Lines[Min]));
        }
    }

    void bencherMetricFormat()
    {
        // 800..1200 ms in shuffled order, floor 700 ms: figures 400..600 and
        // 350; 1000 calls: 800..1200 us a call
        const QJsonObject Bmf = QJsonDocument::fromJson(BenchmarkBmf(
            {Measured(QStringLiteral("Tarvesk_A"), {1000000, 800000, 1200000, 900000, 1100000}, 700000),
             FailedOutcome(QStringLiteral("Tarvesk_Bad")),
             // one repetition gives no range, and no floor no floor figure
             Measured(QStringLiteral("Tarvesk_One"), {500000}, 0)}, Scale)).object();
        // The failed candidate has no key at all, so no time can be read for it.
        QCOMPARE(Bmf.keys(), (QStringList{"Tarvesk_A", "Tarvesk_One"}));
        // The value is the least time, not the mean: 800 ms give a figure of 400, half the
        // milliseconds, while the mean would give 500. The bounds are the least and the greatest
        // time, so lower_value equals value. The floor is a single number and has no bounds.
        QCOMPARE(Bmf.value("Tarvesk_A").toObject(),
                 (QJsonObject{{"runtime_figure", QJsonObject{{"value", 400}, {"lower_value", 400}, {"upper_value", 600}}},
                              {"floor_figure", QJsonObject{{"value", 350}}},
                              {"ns_per_call", QJsonObject{{"value", 800000}, {"lower_value", 800000},
                                                          {"upper_value", 1200000}}}}));
        // 500000 ticks are 500 ms, hence a figure of 250, and 500 us or 500000 ns a call.
        QCOMPARE(Bmf.value("Tarvesk_One").toObject(),
                 (QJsonObject{{"runtime_figure", QJsonObject{{"value", 250}}},
                              {"ns_per_call", QJsonObject{{"value", 500000}}}}));
    }

    void bencherMetricFormatSchema_data()
    {
        QTest::addColumn<QByteArray>("Document");
        QTest::addColumn<bool>("Valid");
        // The same outcomes as in bencherMetricFormat, so the document whose numbers are checked
        // there is also held to the schema.
        QTest::newRow("the tool's own file") << BenchmarkBmf(
            {Measured(QStringLiteral("Tarvesk_A"), {1000000, 800000, 1200000, 900000, 1100000}, 700000),
             FailedOutcome(QStringLiteral("Tarvesk_Bad")), Measured(QStringLiteral("Tarvesk_One"), {500000}, 0)},
            Scale) << true;
        // A run in which every candidate failed still has to give a valid document.
        QTest::newRow("no candidate at all") << BenchmarkBmf({FailedOutcome(QStringLiteral("Tarvesk_Bad"))}, Scale)
                                             << true;
        // the schema has teeth: what a reader would refuse
        QTest::newRow("measure without value") << QByteArray(R"({"A": {"runtime_figure": {"lower_value": 1}}})")
                                               << false;
        QTest::newRow("value as text") << QByteArray(R"({"A": {"runtime_figure": {"value": "60"}}})") << false;
        // A missing time written as null must be refused and not read as 0.
        QTest::newRow("a time of nothing") << QByteArray(R"({"A": {"runtime_figure": {"value": null}}})") << false;
        QTest::newRow("value not a number") << QByteArray(R"({"A": {"ns_per_call": {"value": NaN}}})") << false;
        QTest::newRow("field beside the three") << QByteArray(R"({"A": {"ns_per_call": {"value": 1, "unit": "ns"}}})")
                                                << false;
        QTest::newRow("benchmark without measures") << QByteArray(R"({"A": {}})") << false;
        // The measure name is 65 characters long.
        QTest::newRow("measure name too long")
            << (R"({"A": {")" + QByteArray(65, 'm') + R"(": {"value": 1}}})") << false;
    }

    void bencherMetricFormatSchema()
    {
        QFETCH(QByteArray, Document);
        QFETCH(bool, Valid);
        QTemporaryDir Folder;
        Write(Folder.filePath("run.bmf.json"), Document);
        // The document is checked as a file, by a Python helper. The result tells apart a helper
        // that is not available from one that found errors.
        const TSchemaCheck Check = CheckAgainstSchema(QStringLiteral(BMF_SCHEMA_PATH), Folder.filePath("run.bmf.json"));
        if (!Check.Available)
            QSKIP("python3-jsonschema is not installed");
        // Works both ways: a valid document must give no errors, an invalid one at least one. A
        // schema that accepts everything would fail the false rows.
        QVERIFY2(Check.Errors.isEmpty() == Valid, qPrintable(Check.Errors));
    }

    // Writable states the answer expected of both the check and the write that follows it.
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
        // Regression: the probe went another way than the write, which
        // refuses a file of several hard links, and passed it.
        QTest::newRow("a file of two hard links") << "twice.json" << false;
    }

    void unwritableFileIsNamedBeforeTheRun()
    {
        QFETCH(QString, Name);
        QFETCH(bool, Writable);
        // Mode bits do not hold root back, so the two rows that rest on them say nothing when the
        // tests run as root.
        if (!Writable && Name.contains(QLatin1String("locked")) && geteuid() == 0)
            QSKIP("root writes read-only files");
        if (!Writable && Name.contains(QLatin1String("closed")) && geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QTemporaryDir Folder;
        // Each row gets the full set of files and folders and differs only in the name it tries.
        QDir(Folder.path()).mkpath("sub");
        QDir(Folder.path()).mkpath("closed");
        Write(Folder.filePath("old.json"), "old");
        Write(Folder.filePath("locked.json"), "old");
        QFile::setPermissions(Folder.filePath("locked.json"), QFile::ReadOwner);
        // Reading and entering stay allowed, creating files does not.
        QFile::setPermissions(Folder.filePath("closed"), QFile::ReadOwner | QFile::ExeOwner);
        Write(Folder.filePath("twice.json"), "old");
        // The second name makes twice.json a file of two hard links, though its permissions would
        // allow the write.
        QVERIFY(::link(QFile::encodeName(Folder.filePath("twice.json")).constData(),
                       QFile::encodeName(Folder.filePath("twice-too.json")).constData()) == 0);
        // Taken after the setup is complete and with hidden files, so that anything a probe leaves
        // behind shows as a difference.
        const QStringList Before = QDir(Folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        // The result counts as true when the file can be written.
        QCOMPARE(bool(CheckJsonFileWritable(Folder.filePath(Name))), Writable);
        // the check leaves nothing behind
        QCOMPARE(QDir(Folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), Before);
        // The listing above does not look into subfolders, so the closed one is examined
        // separately.
        QCOMPARE(QDir(Folder.filePath("closed")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);
        // the probe and the write agree
        bool Wrote = true;
        // The write is tried in each row, even after a refusal, because a check stricter than the
        // write would be as wrong as a laxer one.
        try {
            WriteJsonFile(Folder.filePath(Name), "{}\n");
        } catch (const std::exception &) {
            Wrote = false;
        }
        QCOMPARE(Wrote, Writable);
        QFile::setPermissions(Folder.filePath("closed"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void writeReplacesTheFileWhole()
    {
        QTemporaryDir Folder;
        const QString Path = Folder.filePath("run.json");
        // The old content is far longer than the new. A write over it without cutting the file
        // would leave most of the x's behind.
        Write(Path, QByteArray(10000, 'x'));
        WriteJsonFile(Path, "{}\n");
        QFile File(Path);
        QVERIFY(File.open(QIODevice::ReadOnly));
        QCOMPARE(File.readAll(), QByteArray("{}\n"));
        // The folder holds this one file, so the replacement left no temporary file, hidden or
        // not.
        QCOMPARE(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"run.json"});
        // A missing folder is reported by an exception and is not created on the way.
        QVERIFY_THROWS_EXCEPTION(std::exception, WriteJsonFile(Folder.filePath("missing/run.json"), "{}"));
    }
};

// Runs the tests without a window system. The class is declared in a source file, so its moc
// output has to be included right after.
QTEST_GUILESS_MAIN(TRunJsonTest)
#include "tst_RunJson.moc"
