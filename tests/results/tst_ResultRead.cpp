// Reading result files: text blocks as Validate All and Benchmark All write
// them, JSON runs, and what a fault in a file leaves readable.
#include "ResultData.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Feeds result files, as fixtures on disk or as bytes built in the test, to ReadResultFile and
// ReadResultBytes and compares the blocks, entries and problem texts that come back. The small
// builder functions make the expected entries, and a shared two-line text header opens the text
// blocks put together here. Table-driven tests take their rows from the function of the same name
// ending in _data. The later tests build their input in code: long lists of faults, lines cut by
// piece ends, random header lines, an oversized JSON file and paths that are no regular files.
QString Fixture(const char *Name)
{
    // FIXTURES has to be a string literal given by the build, since it is joined to the slash at
    // compile time.
    return QStringLiteral(FIXTURES "/") + QLatin1String(Name);
}

using TEntries = QList<TResultEntry>;

// RepetitionSpread: the slowest repetition over the fastest, minus one, in
// per cent, where a JSON file gives the repetitions.
TResultEntry Figure(const char *Name, const char *Digit, double Value, double RepetitionSpread = -1)
{
    // A spread of -1 stands for no repetitions known, as in a text block or a JSON run with
    // nothing but an aggregate. A single repetition gives 0 instead, so the two must not be mixed
    // up in expected entries.
    TResultEntry Entry{QLatin1String(Name), QLatin1String(Digit), TResultEntry::Figure, Value};
    Entry.RepetitionSpread = RepetitionSpread;
    return Entry;
}

TResultEntry Outcome(const char *Name, const char *Digit, TResultEntry::TOutcome Outcome)
{
    // An entry without a figure carries the value 0, so the outcome has to be looked at before the
    // value.
    return {QLatin1String(Name), QLatin1String(Digit), Outcome, 0};
}

// A failed run listed in tarvesk_failures, with what the list tells of it.
TResultEntry Failure(const char *Name, const char *Digit, int Placement = -1, const char *Error = "")
{
    // The defaults, placement -1 and an empty error, are what a listed failure reads as when the
    // list gives its name and alignment alone.
    TResultEntry Entry = Outcome(Name, Digit, TResultEntry::FailedRun);
    Entry.Placement = Placement;
    Entry.Error = QLatin1String(Error);
    return Entry;
}

const QByteArray Header = "[21.03.24 14:05:09] Running \"TarveskBV\" benchmark version 1.3.1 "
                          "with compiler settings: \"-O2\".\r\n"
                          "OS: \"Linux\". CPU :\"P4, 3066.2 MHz / Intel MMX\".\r\n";

} // namespace

// Lets a test table store a TBlockKind in its column and QFETCH take it out again. It has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(TBlockKind)

class TResultReadTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test does not run a slot ending in _data as a test: it calls it to fill the table, then
    // calls the slot without the suffix once per row. A renamed test therefore needs its data slot
    // renamed with it.
    void fixtureFiles_data();
    void fixtureFiles();
    void blocksOfAFile();
    void floorFile_data();
    void floorFile();
    void headerBytes_data();
    void headerBytes();
    void jsonFigures_data();
    void jsonFigures();
    void jsonFailures_data();
    void jsonFailures();
    void badInput_data();
    void badInput();
    void manyFaults();
    void linesAcrossPieces();
    void headerLines();
    void jsonTooLarge();
    void onlyRegularFiles_data();
    void onlyRegularFiles();
};

// Each row describes the first block of its file; later blocks are left to blocksOfAFile. JSON
// figures are half the milliseconds, with ties going to the even number: 125 ms gives 62.5 and so
// 62, 161 ms gives 80.5 and so 80. The spread of the first JSON entry comes from repetitions of
// 121 and 120, about 0.83 per cent.
void TResultReadTest::fixtureFiles_data()
{
    QTest::addColumn<QString>("File");
    QTest::addColumn<TBlockKind>("Kind");
    QTest::addColumn<QString>("Machine");
    QTest::addColumn<QString>("Date");
    QTest::addColumn<TEntries>("Entries");

    QTest::newRow("benchmark text, CR LF, Latin-1 processor")
        << Fixture("Tarvesk_1.3.1_Benchmark_Northwood.txt") << TBlockKind::Benchmark
        << QStringLiteral("Intel(R) Pentium(R) 4 CPU 3.06GHz \u00B5arch, 3066.2 MHz")
        << QStringLiteral("21.03.24 14:05:09")
        << TEntries{Figure("Tarvesk_WEV_IA32_3_b", "8", 310), Figure("Tarvesk_WEV_IA32_3_a", "0", 320),
               Figure("Tarvesk_WEV_PAS_a", "4", 400), Figure("Tarvesk_WEV_PAS_b", "8", 440),
               Figure("Tarvesk_WEV_IA32_3_c", "4", 330),
               Outcome("Tarvesk_Tib_Pas_1_a", "0", TResultEntry::FailedRun)};
    QTest::newRow("validation text, LF")
        << Fixture("Tarvesk_1.3.1_Validation_Northwood.txt") << TBlockKind::Validation
        << QStringLiteral("Intel(R) Pentium(R) 4 CPU 3.06GHz \u00B5arch, 3066.2 MHz")
        << QStringLiteral("21.03.24 13:00:00")
        << TEntries{Outcome("Tarvesk_WEV_IA32_3_a", "0", TResultEntry::Passed),
               Outcome("Tarvesk_WEV_IA32_3_b", "8", TResultEntry::Passed),
               Outcome("Tarvesk_Tib_Pas_1_a", "0", TResultEntry::Failed)};
    // min aggregates in ms and us; 62.5 and 80.5 go to the even neighbour
    QTest::newRow("benchmark JSON")
        << Fixture("Tarvesk_1.3.1_Benchmark_Blended_SSE2_AMD_F25_M1.json") << TBlockKind::Benchmark
        << QStringLiteral("AMD EPYC 7763 64-Core Processor, 2445.4 MHz, 15 logical CPUs")
        << QStringLiteral("2026-12-22T10:15:00+00:00")
        << TEntries{Figure("Tarvesk_WEV_IA32_3_a", "0", 60, (121.0 / 120.0 - 1) * 100),
               Figure("Tarvesk_WEV_IA32_3_b", "8", 62, 0), Figure("Tarvesk_WEV_PAS_a", "4", 80, 0),
               Failure("Tarvesk_Tib_Pas_1_a", "0", 0, "Access violation")};
    // Validation entries have an outcome and no figure, so their value stays 0 and their spread
    // -1.
    QTest::newRow("validation JSON")
        << Fixture("Tarvesk_1.3.1_Validation_Blended_SSE2_AMD_F25_M1.json")
        << TBlockKind::Validation
        << QStringLiteral("AMD EPYC 7763 64-Core Processor, 2445.4 MHz, 15 logical CPUs")
        << QStringLiteral("2026-12-22T10:05:00+00:00")
        << TEntries{Outcome("Tarvesk_WEV_IA32_3_a", "0", TResultEntry::Passed),
               Outcome("Tarvesk_Tib_Pas_1_a", "0", TResultEntry::Failed)};
}

void TResultReadTest::fixtureFiles()
{
    QFETCH(QString, File);
    QFETCH(TBlockKind, Kind);
    QFETCH(QString, Machine);
    QFETCH(QString, Date);
    QFETCH(TEntries, Entries);
    const TReadResult Read = ReadResultFile(File);
    QCOMPARE(Read.Problems.size(), 0);
    // A failed check returns from the test function, so front() below is not reached on an empty
    // list.
    QVERIFY(!Read.Blocks.isEmpty());
    const TResultBlock &Block = Read.Blocks.front();
    QCOMPARE(Block.Kind, Kind);
    QCOMPARE(Block.Machine(), Machine);
    QCOMPARE(Block.Date, Date);
    // Compares the lists element by element, so the order of the lines in the file counts as well
    // as their contents.
    QCOMPARE(Block.Entries, Entries);
    QCOMPARE(Block.FileName, File);
}

void TResultReadTest::blocksOfAFile()
{
    const TReadResult Read = ReadResultFile(Fixture("Tarvesk_1.3.1_Benchmark_Northwood.txt"));
    QCOMPARE(Read.Problems.size(), 0);
    QCOMPARE(Read.Blocks.size(), 2);
    // Index counts the blocks of a file from 1, while the list counts from 0.
    QCOMPARE(Read.Blocks[1].Index, 2);
    QCOMPARE(Read.Blocks[1].Line, 10);
    QCOMPARE(Read.Blocks[1].Date, QStringLiteral("22.03.24 09:00:00"));
    QCOMPARE(Read.Blocks[1].ProcessorTag, QStringLiteral("Northwood"));
    QCOMPARE(Read.Blocks[1].Os, QStringLiteral("Linux (6.1.0) Debian GNU/Linux 12 (bookworm)"));
    // a candidate measured twice keeps both lines
    QCOMPARE(Read.Blocks[1].Entries.size(), 4);
    QCOMPARE(Read.Blocks[1].Entries[1], Figure("Tarvesk_WEV_IA32_3_a", "0", 305));
}

// The tag itself contains underscores, so it can't be cut at the first one: just the trailing
// _Floor is split off and turned into the figure name.
void TResultReadTest::floorFile_data()
{
    QTest::addColumn<QString>("FileName");
    QTest::addColumn<QString>("Tag");
    QTest::addColumn<QString>("Figure");
    QTest::newRow("benchmark file") << "Tarvesk_1.3.1_Benchmark_Blended_SSE2_AMD_F25_M1.txt"
                                    << "Blended_SSE2_AMD_F25_M1" << "runtime";
    QTest::newRow("floor file") << "Tarvesk_1.3.1_Benchmark_Blended_SSE2_AMD_F25_M1_Floor.txt"
                                << "Blended_SSE2_AMD_F25_M1" << "floor";
    // The folder must not get into the tag, which comes from the last part of the path.
    QTest::newRow("in a folder") << "runs/Tarvesk_1.3.1_Benchmark_Dothan_Floor.txt" << "Dothan" << "floor";
}

void TResultReadTest::floorFile()
{
    // Benchmark All writes floor figures to a file of their own: the name says
    // which figure its blocks hold, and the tag is the machine's
    QFETCH(QString, FileName);
    QFETCH(QString, Tag);
    QFETCH(QString, Figure);
    // The name is merely passed along with the bytes, so no such file has to exist. The header,
    // one report line and an empty line make the smallest complete block with an entry.
    const TReadResult Result = ReadResultBytes(Header + "Tarvesk_A_a\t0\t300\r\n\r\n", FileName);
    QCOMPARE(Result.Problems.size(), 0);
    QCOMPARE(Result.Blocks.size(), 1);
    QCOMPARE(Result.Blocks[0].ProcessorTag, Tag);
    QCOMPARE(Result.Blocks[0].FigureName, Figure);
}

// The same character is given in both encodings and must read alike. The byte B5 alone is not
// valid UTF-8, so it has to be taken as Latin-1, where it has the same code as the character.
void TResultReadTest::headerBytes_data()
{
    QTest::addColumn<QByteArray>("Processor");
    QTest::addColumn<QString>("Read");

    QTest::newRow("UTF-8") << QByteArray("Genuine \xC2\xB5") << QStringLiteral("Genuine \u00B5");
    QTest::newRow("Latin-1") << QByteArray("Genuine \xB5") << QStringLiteral("Genuine \u00B5");
    // Three bytes must give three characters with the same codes: no replacement characters, and
    // no byte order mark taken from FF FE.
    QTest::newRow("invalid UTF-8 kept byte for byte")
        << QByteArray("\xFF\xFE\x80") << QStringLiteral("\u00FF\u00FE\u0080");
}

void TResultReadTest::headerBytes()
{
    QFETCH(QByteArray, Processor);
    QFETCH(QString, Read);
    // Apart from the processor the header is kept minimal: a date of two letters and empty
    // compiler settings are still valid, and the lines end in LF alone.
    const QByteArray Bytes = "[d t] Running \"TarveskBV\" validation version 1.3.1 with compiler "
                             "settings: \"\".\nOS: \"Linux\". CPU :\""
        + Processor + " / MMX\".\nTarvesk_A_a\t0\tPassed\n\n";
    const TReadResult Result = ReadResultBytes(Bytes, QStringLiteral("f.txt"));
    QCOMPARE(Result.Problems.size(), 0);
    QCOMPARE(Result.Blocks.size(), 1);
    QCOMPARE(Result.Blocks[0].Processor, Read);
}

// The context's figure name chooses which aggregate becomes the entry's value. The first two rows
// share the same items, so the difference in their results comes from that name alone.
void TResultReadTest::jsonFigures_data()
{
    QTest::addColumn<QByteArray>("FigureName");
    QTest::addColumn<QByteArray>("Items");
    QTest::addColumn<double>("Value");
    QTest::addColumn<double>("Spread");

    // The single iteration of 130 ms differs from both aggregates, so a reader that took it for
    // the figure would give 65 and fail. As the one repetition it makes the spread 0.
    const QByteArray Aggregates =
        R"({"name": "X_a", "run_name": "X_a", "run_type": "iteration", "real_time": 130.0, "time_unit": "ms"},
           {"name": "X_a_min", "run_name": "X_a", "run_type": "aggregate", "aggregate_name": "min", "real_time": 121.0, "time_unit": "ms"},
           {"name": "X_a_floor", "run_name": "X_a", "run_type": "aggregate", "aggregate_name": "floor", "real_time": 0.117, "time_unit": "s"})";
    // 121 ms halved is 60.5, which goes to the even neighbour 60.
    QTest::newRow("runtime: the min aggregate") << QByteArray("runtime") << Aggregates << 60.0 << 0.0;
    // 0.117 s is 117 ms, halved 58.5 and so 58. The row also covers the conversion from seconds.
    QTest::newRow("floor: the floor aggregate") << QByteArray("floor") << Aggregates << 58.0 << 0.0;
    // The smaller time, 127000000 ns, is 127 ms, halved 63.5 and so 64. The spread is 130 over 127
    // minus one, about 2.36 per cent.
    QTest::newRow("no aggregates: the smallest repetition") << QByteArray("runtime")
        << QByteArray(R"({"name": "X_a", "run_name": "X_a", "run_type": "iteration", "real_time": 130000000, "time_unit": "ns"},
                         {"name": "X_a", "run_name": "X_a", "run_type": "iteration", "real_time": 127000000, "time_unit": "ns"})")
        << 64.0 << (130.0 / 127 - 1) * 100;
}

void TResultReadTest::jsonFigures()
{
    QFETCH(QByteArray, FigureName);
    QFETCH(QByteArray, Items);
    QFETCH(double, Value);
    QFETCH(double, Spread);
    const QByteArray Bytes = "{\"context\": {\"tarvesk_figure\": \"" + FigureName
        + "\"}, \"benchmarks\": [" + Items + "]}";
    const TReadResult Result = ReadResultBytes(Bytes, QStringLiteral("run.json"));
    QCOMPARE(Result.Problems.size(), 0);
    QCOMPARE(Result.Blocks.size(), 1);
    QCOMPARE(Result.Blocks[0].FigureName, QString::fromLatin1(FigureName));
    QCOMPARE(Result.Blocks[0].Entries.size(), 1);
    TResultEntry Read = Result.Blocks[0].Entries.front();
    // The spread comes out of a division, so it is compared within a tolerance and not for
    // equality.
    QVERIFY2(qAbs(Read.RepetitionSpread - Spread) < 1e-9, qPrintable(QString::number(Read.RepetitionSpread)));
    // The spread has been checked above. Setting it back to the default of Figure lets the
    // comparison below cover the remaining members without tripping over rounding.
    Read.RepetitionSpread = -1;
    // The items have no alignment, so the digit is expected to be empty.
    QCOMPARE(Read, Figure("X_a", "", Value));
}

void TResultReadTest::jsonFailures_data()
{
    QTest::addColumn<QByteArray>("Json");
    QTest::addColumn<TEntries>("Entries");

    // This entry has an aggregate but no iteration, which is why its expected spread stays at -1.
    const QByteArray Ran = R"({"name": "X_a_min", "run_name": "X_a", "run_type": "aggregate", "aggregate_name": "min",
                                "real_time": 121.0, "time_unit": "ms", "tarvesk_alignment": "8"})";
    // The failures stand before the benchmarks in this JSON, yet are expected behind the figures:
    // the order of the entries does not follow the order of the keys.
    QTest::newRow("listed apart, after the figures")
        << R"({"context": {}, "tarvesk_failures": [{"name": "X_b", "alignment": "4", "placement": 52, "error": "Access violation"}],
              "benchmarks": [)" + Ran + "]}"
        << TEntries{Figure("X_a", "8", 60), Failure("X_b", "4", 52, "Access violation")};
    // An empty list of benchmarks still makes a block, so a run in which everything failed is not
    // lost.
    QTest::newRow("only failures") << QByteArray(R"({"context": {}, "benchmarks": [],
              "tarvesk_failures": [{"name": "X_b", "alignment": "4"}, {"name": "X_c", "alignment": "0"}]})")
        << TEntries{Failure("X_b", "4"), Failure("X_c", "0")};
    // a file written before the failures had a list of their own
    QTest::newRow("a skipped run of an earlier file")
        << R"({"context": {}, "benchmarks": [)" + Ran
               + R"(, {"name": "X_b", "run_name": "X_b", "run_type": "iteration", "error_occurred": true,
                      "error_message": "Access violation", "real_time": 0, "time_unit": "ms", "tarvesk_alignment": "4"}]})"
        << TEntries{Figure("X_a", "8", 60), Outcome("X_b", "4", TResultEntry::FailedRun)};
}

void TResultReadTest::jsonFailures()
{
    // a failure stays a failure, as the failed line of a text block does
    QFETCH(QByteArray, Json);
    QFETCH(TEntries, Entries);
    const TReadResult Result = ReadResultBytes(Json, QStringLiteral("run.json"));
    QCOMPARE(Result.Problems.size(), 0);
    // Figures and failures of one file go into the same block.
    QCOMPARE(Result.Blocks.size(), 1);
    QCOMPARE(Result.Blocks[0].Entries, Entries);
}

// Each case: the file's bytes, the problems as they are printed, and the
// number of candidates' lines still read.
void TResultReadTest::badInput_data()
{
    // The problems are compared as whole printed texts, file name and line number included, so a
    // change of wording in the reader has to be followed here.
    QTest::addColumn<QString>("File");
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<QStringList>("Problems");
    QTest::addColumn<int>("Entries");

    QTest::newRow("not a result file") << QStringLiteral("notes.txt")
        << QByteArray("\r\nshopping list\r\nmilk\r\n")
        << QStringList{"notes.txt:2: not a result file: no block header"} << 0;
    QTest::newRow("empty file") << QStringLiteral("empty.txt") << QByteArray()
        << QStringList{"empty.txt:1: not a result file: no block header"} << 0;
    QTest::newRow("truncated block, the next one read") << QStringLiteral("b.txt")
        << Header + "A_a\t0\t100\r\nA_b\t8\t110\r\n" + Header + "A_a\t0\t90\r\n\r\n"
        << QStringList{"b.txt:4: truncated block: the block begun on line 1 has no closing empty line"}
        << 3;
    // The last line has no line end and is still read as an entry.
    QTest::newRow("truncated at the end of the file") << QStringLiteral("b.txt")
        << Header + "A_a\t0\t100\r\nA_b\t8\t1"
        << QStringList{"b.txt:4: truncated block: the block begun on line 1 has no closing empty line"}
        << 2;
    // The three faults are a figure with a fraction, spaces where tabs belong, and an alignment
    // that is no digit. The good lines before and after them give the two entries.
    QTest::newRow("report lines that do not parse") << QStringLiteral("b.txt")
        << Header + "A_a\t0\t100\r\nA_b\t8\t1.5\r\nA_c 4 100\r\nA_d\tx\tPassed\r\nA_b\t8\t120\r\n\r\n"
        << QStringList{"b.txt:4: not a report line: \"A_b\t8\t1.5\"",
               "b.txt:5: not a report line: \"A_c 4 100\"",
               "b.txt:6: not a report line: \"A_d\tx\tPassed\""}
        << 2;
    // The header is const, so the replacement works on a copy. Without a readable machine line the
    // block still keeps its entry.
    QTest::newRow("machine line that does not parse") << QStringLiteral("b.txt")
        << QByteArray(Header).replace("CPU :", "CPU:") + "A_a\t0\t100\r\n\r\n"
        << QStringList{"b.txt:2: the machine line does not parse"} << 1;
    // Two stray lines in a row give one problem, at the first of them. The next header starts a
    // block as usual.
    QTest::newRow("lines between blocks") << QStringLiteral("b.txt")
        << Header + "A_a\t0\t100\r\n\r\nstray\r\nmore\r\n" + Header + "A_a\t0\t90\r\n\r\n"
        << QStringList{"b.txt:5: a line outside any block"} << 2;
    QTest::newRow("JSON that does not parse") << QStringLiteral("run.json")
        << QByteArray("{\n  \"context\": {},\n  \"benchmarks\": [\n    {\"name\": \"A_a\",,}\n  ]\n}\n")
        << QStringList{"run.json:4: not a result file: unterminated object"} << 0;
    // An object named context is not enough to make a result file; benchmarks or validations must
    // be there too.
    QTest::newRow("JSON of another program") << QStringLiteral("other.json")
        << QByteArray("{\"context\": {}, \"tests\": []}")
        << QStringList{"other.json:1: not a result file: no context with benchmarks or validations"}
        << 0;
    QTest::newRow("JSON entries without name or time") << QStringLiteral("run.json")
        << QByteArray("{\"context\": {},\n \"benchmarks\": [\n  {\"name\": \"A_a\", \"real_time\": 200, \"time_unit\": \"ms\"},\n"
                      "  {\"real_time\": 100},\n  {\"name\": \"A_b\",\n   \"run_type\": \"iteration\"}\n ]}")
        << QStringList{"run.json:4: a benchmark entry without name or time",
               "run.json:5: a benchmark entry without name or time"}
        << 1;
    // A name is all a listed failure needs: the first one has neither alignment nor error and is
    // read.
    QTest::newRow("JSON failure without name") << QStringLiteral("run.json")
        << QByteArray("{\"context\": {}, \"benchmarks\": [],\n \"tarvesk_failures\": [\n  {\"name\": \"A_a\"},\n"
                      "  {\"alignment\": \"4\", \"error\": \"Access violation\"}\n ]}")
        << QStringList{"run.json:4: a failure without name"} << 1;
    // The largest figure allowed is 2147483647, and one more is refused. The row of nines would
    // not fit into 64 bits either, so the check must not overflow on the way. Leading zeros don't
    // count: the last figure has sixteen digits but the allowed value.
    QTest::newRow("figures beyond the 32-bit range") << QStringLiteral("b.txt")
        << Header + "A_a\t0\t2147483647\r\nA_b\t8\t2147483648\r\nA_c\t4\t99999999999999999999\r\n"
                    "A_d\t0\t0000002147483647\r\n\r\n"
        << QStringList{"b.txt:4: the figure is beyond the 32-bit range (at most 2147483647): \"A_b\t8\t2147483648\"",
               "b.txt:5: the figure is beyond the 32-bit range (at most 2147483647): "
               "\"A_c\t4\t99999999999999999999\""}
        << 2;
    // The limit applies to the halved time: 4294967294 ms gives 2147483647 and is read, 4294967296
    // ms gives 2147483648 and is refused. The values of 1e300 lie far outside any integer type,
    // and converting such a double to an integer is undefined in C++, so the range has to be
    // tested before the conversion.
    QTest::newRow("JSON time beyond the figure range") << QStringLiteral("run.json")
        << QByteArray("{\"context\": {}, \"benchmarks\": [\n"
                      " {\"name\": \"A_a\", \"real_time\": 4294967294, \"time_unit\": \"ms\"},\n"
                      " {\"name\": \"A_b\", \"real_time\": 4294967296, \"time_unit\": \"ms\"},\n"
                      " {\"name\": \"A_c\", \"real_time\": 1e300, \"time_unit\": \"s\"},\n"
                      " {\"name\": \"A_d\", \"real_time\": -1e300, \"time_unit\": \"s\"}]}")
        << QStringList{"run.json:3: the time gives a figure beyond the 32-bit range",
               "run.json:4: the time gives a figure beyond the 32-bit range",
               "run.json:5: the time gives a figure beyond the 32-bit range"}
        << 1;
    // a line of any length is read in bounded room; the fault quotes its start
    QTest::newRow("line longer than the limit") << QStringLiteral("b.txt")
        << Header + "A_a\t0\t100\r\n" + QByteArray(TextLineLimit + 10, 'x') + "\r\nA_b\t8\t110\r\n\r\n"
        << QStringList{"b.txt:4: a line longer than 1 MiB"} << 2;
    // The quote is cut after 200 characters and gives the full length, which keeps a problem's
    // text short however long the line is.
    QTest::newRow("long line quoted in part") << QStringLiteral("b.txt")
        << Header + QByteArray(300, 'x') + "\r\n\r\n"
        << QStringList{"b.txt:3: not a report line: \"" + QString(200, u'x') + "...\" (300 characters)"} << 0;
    // The outcome has to be a JSON boolean; the string "yes" is not taken for true.
    QTest::newRow("JSON validation without outcome") << QStringLiteral("val.json")
        << QByteArray("{\"context\": {}, \"validations\": [\n {\"name\": \"A_a\", \"passed\": true},\n"
                      " {\"name\": \"A_b\", \"passed\": \"yes\"}]}")
        << QStringList{"val.json:3: a validation without name or outcome"} << 1;
}

void TResultReadTest::badInput()
{
    QFETCH(QString, File);
    QFETCH(QByteArray, Bytes);
    QFETCH(QStringList, Problems);
    QFETCH(int, Entries);
    const TReadResult Result = ReadResultBytes(Bytes, File);
    QStringList Texts;
    // The texts are gathered first, so that a mismatch is reported as a difference between string
    // lists.
    for (const TReadProblem &Problem : Result.Problems)
        Texts.append(Problem.Text());
    QCOMPARE(Texts, Problems);
    // The entries are summed over the blocks because the cases leave none, one or two of them.
    int Read = 0;
    for (const TResultBlock &Block : Result.Blocks)
        Read += int(Block.Entries.size());
    QCOMPARE(Read, Entries);
}

void TResultReadTest::manyFaults()
{
    // A damaged file of any size must not make its faults a list of any size.
    QByteArray Bytes = Header;
    // The broken lines follow the two header lines, so fault number N is on line N + 2.
    for (int Line = 0; Line < ProblemLimit + 500; ++Line)
        Bytes += "broken\r\n";
    Bytes += "A_a\t0\t100\r\n\r\n";
    const TReadResult Result = ReadResultBytes(Bytes, QStringLiteral("b.txt"));
    // The list holds the first ProblemLimit faults and one closing entry that counts the rest.
    QCOMPARE(Result.Problems.size(), ProblemLimit + 1);
    QCOMPARE(Result.Problems[ProblemLimit - 1].Text(),
        QStringLiteral("b.txt:%1: not a report line: \"broken\"").arg(ProblemLimit + 2));
    // The closing entry carries the line of the last fault: ProblemLimit + 500 faults after two
    // header lines end on line ProblemLimit + 502.
    QCOMPARE(Result.Problems.back().Text(),
        QStringLiteral("b.txt:%1: 500 more faults up to this line are not shown").arg(ProblemLimit + 502));
    QCOMPARE(Result.Blocks.size(), 1);
    // The good line comes after the list of problems is full, so this shows that reading goes on
    // even when faults are no longer listed.
    QCOMPARE(Result.Blocks[0].Entries.size(), 1);
}

void TResultReadTest::linesAcrossPieces()
{
    // A file is read in pieces of 1 MiB: lines, and a CR LF pair, that a
    // piece's end cuts in two are whole all the same.
    constexpr qsizetype Piece = 1 << 20;
    QByteArray Bytes = Header;
    TEntries Expected;
    // Going 1000 bytes past the third piece makes sure that three piece ends fall inside the data.
    for (int Line = 0; Bytes.size() < 3 * Piece + 1000; ++Line) {
        // The bytes left in the current piece, from 1 to a whole piece.
        const qsizetype ToEnd = Piece - Bytes.size() % Piece;
        // once per piece, this line's CR is the piece's last byte: the
        // line is "Tarvesk_", the pad, the number, "_a\t4\t", three digits
        // and CR LF
        const int Digits = int(QByteArray::number(Line).size());
        const int Pad = ToEnd > 40 && ToEnd < 200 ? int(ToEnd) + 1 - 18 - Digits : Line % 37;
        const QByteArray Name = "Tarvesk_" + QByteArray(Pad, 'p') + QByteArray::number(Line) + "_a";
        // Stays between 300 and 799, because the pad is worked out for three digits. The name
        // hides the function Figure within the loop, so the expected entry is written out in
        // braces.
        const int Figure = 300 + Line % 500;
        Bytes += Name + "\t4\t" + QByteArray::number(Figure) + "\r\n";
        Expected.append({QString::fromLatin1(Name), QStringLiteral("4"), TResultEntry::Figure, double(Figure)});
    }
    Bytes += "\r\n";
    // Checks the test's own data: each piece end must fall between CR and LF. If the header or the
    // line format changes so that this no longer holds, the test fails here instead of passing
    // without trying the cut.
    for (qsizetype End = Piece; End < Bytes.size(); End += Piece)
        QVERIFY(Bytes.mid(End - 1, 2) == "\r\n");
    QTemporaryDir Folder;
    const QString File = Folder.filePath(QStringLiteral("big.txt"));
    QFile Out(File);
    QVERIFY(Out.open(QIODevice::WriteOnly));
    Out.write(Bytes);
    Out.close();
    // The same bytes go through the file and through memory, under the same name, and both ways
    // must give the same entries.
    for (const TReadResult &Result : {ReadResultFile(File), ReadResultBytes(Bytes, File)}) {
        QCOMPARE(Result.Problems.size(), 0);
        QCOMPARE(Result.Blocks.size(), 1);
        // Comparing the sizes first gives a short message when lines were lost or split.
        QCOMPARE(Result.Blocks[0].Entries.size(), Expected.size());
        QCOMPARE(Result.Blocks[0].Entries, Expected);
    }
}

void TResultReadTest::headerLines()
{
    // The one-pass readers give what the patterns of the format give, on
    // lines made of the patterns' own pieces in random order (a seed that
    // fails is printed).
    const QRegularExpression Run(QStringLiteral(
        "^\\[(.*)\\] Running \"(.*)\" (validation|benchmark) version (.*) with compiler "
        "settings: \"(.*)\"\\.$"));
    // The last group admits no slash, so the instruction set starts after the last " / ": "a / b /
    // c" gives the processor "a / b" and the set "c", while "a / b/c" does not match at all.
    const QRegularExpression Machine(QStringLiteral("^OS: \"(.*)\"\\. CPU :\"(.*) / ([^/]*)\"\\.$"));
    // Besides whole markers the list has fragments such as a lone quote, bracket or slash, which
    // can complete a marker by chance or put a false one before the real one.
    const QStringList Pieces{"[", "]", " Running \"", "\"", " validation version ", " benchmark version ",
        " with compiler settings: \"", "\".", "OS: \"", "\". CPU :\"", " / ", "/", " ", "x", "."};
    // Two run headers, one for each kind of run, and a machine line. Random pieces alone would
    // hardly ever form a complete header.
    const QList<QStringList> Shapes{
        {"[", "] Running \"", "\" benchmark version ", " with compiler settings: \"", "\"."},
        {"[", "] Running \"", "\" validation version ", " with compiler settings: \"", "\"."},
        {"OS: \"", "\". CPU :\"", " / ", "\"."}};
    // The seed is new in each run but goes into every failure message below. To repeat a failure,
    // put the printed seed in its place.
    const quint32 Seed = QRandomGenerator::global()->generate();
    QRandomGenerator Random(Seed);
    int RunHeaders = 0, MachineHeaders = 0;
    for (int Round = 0; Round < 20000; ++Round) {
        // a header's own pieces, now and then one left out, with random
        // pieces between them
        const QStringList &Shape = Shapes[Random.bounded(int(Shapes.size()))];
        // In about one round of three a marker is left out, which gives lines that are nearly
        // headers and that both sides have to refuse alike.
        const int Left = Random.bounded(3) == 0 ? Random.bounded(int(Shape.size())) : -1;
        QString Line;
        for (int Index = 0; Index < Shape.size(); ++Index) {
            if (Index != Left)
                Line += Shape[Index];
            // Up to three random pieces go into each gap, none after the last marker. No piece at
            // all is possible too, which gives empty fields.
            if (Index + 1 < Shape.size())
                for (int Count = Random.bounded(4); Count > 0; --Count)
                    Line += Pieces[Random.bounded(int(Pieces.size()))];
        }
        const QString Context = QStringLiteral("seed %1, line \"%2\"").arg(Seed).arg(Line);

        const QRegularExpressionMatch RunMatch = Run.match(Line);
        const std::optional<TRunHeader> RunRead = ReadRunHeader(Line);
        // The reader must accept exactly the lines the pattern accepts, so a header taken wrongly
        // fails here just as one missed does.
        QVERIFY2(RunRead.has_value() == RunMatch.hasMatch(), qPrintable(Context));
        if (RunRead) {
            ++RunHeaders;
            QVERIFY2(RunRead->Date == RunMatch.captured(1) && RunRead->ProgramFileName == RunMatch.captured(2)
                    && RunRead->Validation == (RunMatch.captured(3) == QLatin1String("validation"))
                    && RunRead->Version == RunMatch.captured(4) && RunRead->Settings == RunMatch.captured(5),
                qPrintable(Context));
        }
        // Each line goes through both readers whatever shape it came from, so a run header is also
        // tried as a machine line and the other way round.
        const QRegularExpressionMatch MachineMatch = Machine.match(Line);
        const std::optional<TMachineHeader> MachineRead = ReadMachineHeader(Line);
        QVERIFY2(MachineRead.has_value() == MachineMatch.hasMatch(), qPrintable(Context));
        if (MachineRead) {
            ++MachineHeaders;
            QVERIFY2(MachineRead->Os == MachineMatch.captured(1) && MachineRead->Processor == MachineMatch.captured(2)
                    && MachineRead->InstructionSet == MachineMatch.captured(3),
                qPrintable(Context));
        }
    }
    // the pieces made headers often enough for the comparison to mean something
    QVERIFY2(RunHeaders > 100 && MachineHeaders > 100,
        qPrintable(QStringLiteral("%1 and %2 headers").arg(RunHeaders).arg(MachineHeaders)));

    // A header of 50,000 characters whose pieces repeat is read in one
    // pass.  The last "Running" shares its quote with the version marker,
    // so the program name reaches back to the one before.
    const QString Unit = QStringLiteral("] Running \" benchmark version  with compiler settings: \"");
    const QString Long = QStringLiteral("[") + Unit.repeated(900) + QStringLiteral("\".");
    const std::optional<TRunHeader> Read = ReadRunHeader(Long);
    QVERIFY(Read);
    // Of the 900 units the last gives the version marker and the one before it the "Running"
    // marker, which leaves 898 for the date. This is what the greedy groups of the pattern give:
    // each field reaches as far right as the rest of the line allows.
    QCOMPARE(Read->Date, Unit.repeated(898));
    QCOMPARE(Read->ProgramFileName, QStringLiteral(" benchmark version  with compiler settings: \"] Running "));
    QVERIFY(!Read->Validation);
    // In the last unit the version marker and the settings marker follow each other directly, and
    // the line closes right after, so version and settings are empty.
    QCOMPARE(Read->Version, QString());
    QCOMPARE(Read->Settings, QString());
}

void TResultReadTest::jsonTooLarge()
{
    // JSON is parsed whole: a file beyond the limit is refused unread.
    QTemporaryDir Folder;
    const QString Name = Folder.filePath(QStringLiteral("run.json"));
    QFile File(Name);
    QVERIFY(File.open(QIODevice::WriteOnly));
    File.write("  {\"context\": {}, \"benchmarks\": [");
    // Sets the file's length without writing the content out. One byte above the limit is the
    // smallest size that has to be refused.
    QVERIFY(File.resize(JsonFileLimit + 1));
    File.close();
    const TReadResult Result = ReadResultFile(Name);
    QCOMPARE(Result.Blocks.size(), 0);
    QCOMPARE(Result.Problems.size(), 1);
    // The problem has no line number, since it concerns the file as a whole.
    QCOMPARE(Result.Problems[0].Text(), Name + QStringLiteral(": a JSON file larger than 128 MiB is not read: "
                                                               "JSON is parsed whole"));
}

// The kind also serves as the name of the FIFO or folder made in the temporary folder.
void TResultReadTest::onlyRegularFiles_data()
{
    QTest::addColumn<QString>("Kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("device") << "device";
}

void TResultReadTest::onlyRegularFiles()
{
    // A FIFO made the reader wait for a writer for ever.
    QFETCH(QString, Kind);
    QTemporaryDir Folder;
    // Not const, because the device row replaces it with a path outside the temporary folder.
    QString Path = Folder.filePath(Kind);
    if (Kind == QLatin1String("fifo"))
        QVERIFY(::mkfifo(QFile::encodeName(Path).constData(), 0600) == 0);
    else if (Kind == QLatin1String("folder"))
        QVERIFY(QDir(Folder.path()).mkdir(Kind));
    else
        Path = QStringLiteral("/dev/null");
    // Should the read wait for a writer, one comes after 20 s, so that the
    // test fails instead of hanging.
    std::atomic<bool> Done{false}, Released{false};
    // The thread uses the test's locals by reference and must be joined before they go out of
    // scope. No QVERIFY or QCOMPARE may stand between here and the join: a failing one returns at
    // once, and destroying a thread that is not joined ends the whole program.
    std::thread Guard([&] {
        // 200 ticks of 100 ms make the 20 s. Looking at Done on each tick keeps the wait in the
        // join down to about one tick when the read returns at once.
        for (int Tick = 0; Tick < 200 && !Done; ++Tick)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Of the three kinds just the FIFO can keep a reader waiting for a writer.
        if (Done || Kind != QLatin1String("fifo"))
            return;
        // Set before the FIFO is opened, so that it is already true when the open lets the waiting
        // reader go on.
        Released = true;
        // With O_NONBLOCK, opening a FIFO for writing fails at once when no reader has it open, so
        // the guard cannot hang itself. If a reader is waiting, the open succeeds and releases it,
        // and the close then gives it the end of the file.
        const int Fd = ::open(QFile::encodeName(Path).constData(), O_WRONLY | O_NONBLOCK);
        if (Fd >= 0)
            ::close(Fd);
    });
    const TReadResult Result = ReadResultFile(Path);
    Done = true;
    Guard.join();
    // Checked after the join, when the thread can no longer change the flag.
    QVERIFY2(!Released, "the read waited for a writer");
    QCOMPARE(Result.Blocks.size(), 0);
    QCOMPARE(Result.Problems.size(), 1);
    QCOMPARE(Result.Problems[0].Text(), Path + QStringLiteral(": not a regular file"));
}

// Generates a main function without an application object, which these tests do without. The class
// is declared in this source file, so the moc output has to be included after it.
QTEST_APPLESS_MAIN(TResultReadTest)
#include "tst_ResultRead.moc"
