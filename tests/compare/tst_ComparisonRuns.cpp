// --compare through the program, as a user runs it: the command lines it
// refuses, an A/A comparison of two byte-identical loaded routines, a known
// difference at two placements with the lines of the implementations, two
// built-ins in the tool's own process, and the JSON file on its way into
// the store and the page.  Short and seeded: what the intervals are worth
// is measured in bench/compare, not here.
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

using TRun = TProgramRun;

TRun Run(const QString &Program, const QString &Folder, const QStringList &Arguments)
{
    return RunProgram(Program, Folder, Arguments, 300000);
}

QStringList Lines(const QByteArray &Output)
{
    return OutputLines(Output);
}

// A candidate's line: name, ratio, low, high, verdict.
struct TLine {
    QString Name, Verdict;
    double Ratio = 0, Low = 0, High = 0;
};

TLine LineOf(const QStringList &Output, const QString &Name)
{
    for (const QString &Line : Output) {
        const QStringList Fields = Line.split(u'\t');
        if (Fields.size() == 5 && Fields[0] == Name)
            return {Fields[0], Fields[4], Fields[1].toDouble(), Fields[2].toDouble(), Fields[3].toDouble()};
    }
    return {};
}

// The shortest comparisons that still give intervals.
const QStringList Short = {"--compare-seconds", "2", "--seed", "7"};

} // namespace

class TComparisonRunsTest : public QObject {
    Q_OBJECT

private slots:
    void badCommandLines_data();
    void badCommandLines();
    void identicalRoutinesAreTheSame();
    void knownDifferenceAtTwoPlacements();
    void builtInsInTheToolsProcess();
    void aFaultEndsTheComparison();
};

void TComparisonRunsTest::badCommandLines_data()
{
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<QString>("Error");
    QTest::newRow("no match") << QStringList{"--compare", "Nothing_Like_This"}
                              << QStringLiteral("--compare \"Nothing_Like_This\" matches no candidate");
    QTest::newRow("one match") << QStringList{"--compare", "^Tarvesk_WEV_PAS_a$"}
                               << QStringLiteral("--compare \"^Tarvesk_WEV_PAS_a$\" matches only Tarvesk_WEV_PAS_a: "
                                                 "a comparison needs 2 to 16 candidates");
    QTest::newRow("17 matches") << QStringList{"--compare", "^Tarvesk_(Tib|QRN_Pas_6_a)"}
                                << QStringLiteral("--compare \"^Tarvesk_(Tib|QRN_Pas_6_a)\" matches 17 candidates: a "
                                                  "comparison takes at most 16");
    QTest::newRow("unknown baseline")
        << QStringList{"--compare", "^Tarvesk_WEV_PAS_[ab]$", "--baseline", "Tarvesk_WEV_PAS_c"}
        << QStringLiteral("--baseline \"Tarvesk_WEV_PAS_c\" is none of the 2 candidates --compare "
                          "\"^Tarvesk_WEV_PAS_[ab]$\" matches");
    QTest::newRow("baseline alone") << QStringList{"--baseline", "Tarvesk_WEV_PAS_a"}
                                    << QStringLiteral("--baseline needs --compare: it names the candidate the "
                                                      "others are compared with");
    QTest::newRow("with a benchmark run") << QStringList{"-B", "--compare", "WEV_PAS_[ab]$"}
                                          << QStringLiteral("--compare is a run of its own: leave out -B");
    QTest::newRow("no precision") << QStringList{"--compare", "WEV_PAS_[ab]$", "--precision", "0%"}
                                  << QStringLiteral("invalid --precision \"0%\": a half-width in percent above 0 "
                                                    "and at most 50");
}

// Exit code 2 and one line that says which, before anything runs.
void TComparisonRunsTest::badCommandLines()
{
    QFETCH(QStringList, Arguments);
    QFETCH(QString, Error);
    QTemporaryDir Folder;
    const TRun Result = Run(TARVESKBV_PATH, Folder.path(), Arguments);
    QCOMPARE(Result.ExitCode, 2);
    QCOMPARE(Lines(Result.Errors), QStringList{QStringLiteral("TarveskBV: ") + Error});
    QVERIFY(Result.Output.isEmpty());
    QVERIFY(QDir(Folder.path()).isEmpty());
}

// The A/A case in one worker: the same at once, with an interval around 1
// that has a width, and the JSON file as the store and the page take it.
void TComparisonRunsTest::identicalRoutinesAreTheSame()
{
    QTemporaryDir Folder;
    const TRun Result = Run(TARVESKBV_PATH, Folder.path(),
                            QStringList{"--load", COMPARISON_ROUTINES_PATH, "--compare", "^Tarvesk_Same_[AB]$",
                                        "--json", "aa.json", "--store", "store.db"}
                                + Short);
    QCOMPARE(Result.ExitCode, 0);
    const QStringList Output = Lines(Result.Output);
    QCOMPARE(Output.size(), 3);
    QCOMPARE(Output[0], QStringLiteral("Tarvesk_Same_A\t1.0000\t1.0000\t1.0000\tbaseline"));
    const TLine Same = LineOf(Output, QStringLiteral("Tarvesk_Same_B"));
    QVERIFY2(std::abs(Same.Ratio - 1) < 0.01 && Same.Low < Same.Ratio && Same.Ratio < Same.High
                 && Same.High - Same.Low < 0.02,
             qPrintable(Output[1]));
    QVERIFY(Output[2].contains(QLatin1String(" rounds in ")) && Output[2].endsWith(QLatin1String(" set aside")));

    QFile File(Folder.filePath(QStringLiteral("aa.json")));
    QVERIFY(File.open(QIODevice::ReadOnly));
    const QJsonObject Document = QJsonDocument::fromJson(File.readAll()).object();
    QVERIFY(Document.value(QLatin1String("context")).toObject().contains(QLatin1String("tarvesk_machine")));
    const QJsonObject Comparison = Document.value(QLatin1String("tarvesk_comparison")).toObject();
    QCOMPARE(Comparison.value(QLatin1String("baseline")).toString(), QStringLiteral("Tarvesk_Same_A"));
    QCOMPARE(Comparison.value(QLatin1String("seed")).toString(), QStringLiteral("7"));
    QVERIFY(Comparison.value(QLatin1String("rounds")).toInt() > 24);
    const QJsonObject Entry = Comparison.value(QLatin1String("entries")).toArray()[1].toObject();
    for (const char *Key : {"name", "ratio", "ci_low", "ci_high", "cycles_per_call", "verdict"})
        QVERIFY2(Entry.contains(QLatin1String(Key)), Key);
    QVERIFY(Entry.value(QLatin1String("copied")).toBool());
    QCOMPARE(QString::number(Entry.value(QLatin1String("ci_low")).toDouble(), 'f', 4), QString::number(Same.Low, 'f', 4));

    // the store holds it once; the page draws it
    const TRun Again = Run(TARVESK_RESULTS_PATH, Folder.path(), {"import", "--db", "store.db", "aa.json"});
    QCOMPARE(Again.ExitCode, 0);
    QCOMPARE(Lines(Again.Output), QStringList{QStringLiteral("aa.json: 1 comparison, 0 new")});
    const TRun Page = Run(TARVESK_RESULTS_PATH, Folder.path(), {"html", "--db", "store.db", "--output", "page.html"});
    QCOMPARE(Page.ExitCode, 0);
    QFile Html(Folder.filePath(QStringLiteral("page.html")));
    QVERIFY(Html.open(QIODevice::ReadOnly));
    const QString Text = QString::fromUtf8(Html.readAll());
    QVERIFY(Text.contains(QLatin1String("<section id=\"comparisons\">")));
    QVERIFY(Text.contains(QLatin1String("aria-label=\"Tarvesk_Same_B: ")));
    QVERIFY(Text.contains(QString::number(Same.Ratio, 'f', 4)));
}

// A routine that does a fixed amount more is slower at either placement and
// over its copies; the placement effect gets a line of its own.
void TComparisonRunsTest::knownDifferenceAtTwoPlacements()
{
    QTemporaryDir Folder;
    const TRun Result = Run(TARVESKBV_PATH, Folder.path(),
                            QStringList{"--load", COMPARISON_ROUTINES_PATH, "--placements", "2", "--compare",
                                        "^Tarvesk_Same_(A|Slower)_", "--baseline", "Tarvesk_Same_A_a"}
                                + Short);
    QCOMPARE(Result.ExitCode, 0);
    const QStringList Output = Lines(Result.Output);
    QCOMPARE(Output.size(), 4 + 4 + 1);
    for (const char *Copy : {"Tarvesk_Same_Slower_a", "Tarvesk_Same_Slower_b", "Tarvesk_Same_Slower"}) {
        const TLine Slower = LineOf(Output, QLatin1String(Copy));
        QVERIFY2(Slower.Verdict == QLatin1String("slower") && Slower.Low > 1.05, Copy);
    }
    QCOMPARE(LineOf(Output, QStringLiteral("Tarvesk_Same_A_b")).Verdict.isEmpty(), false);
    const TLine Placement = LineOf(Output, QStringLiteral("Tarvesk_Same_Slower placement"));
    QVERIFY(Placement.Ratio >= 1 && Placement.Low < Placement.High);
    QVERIFY(Placement.Verdict.startsWith(QLatin1String("slowest Tarvesk_Same_Slower_")));
}

// Built-ins only: measured in the tool's own process, no worker.
void TComparisonRunsTest::builtInsInTheToolsProcess()
{
    QTemporaryDir Folder;
    const TRun Result =
        Run(TARVESKBV_PATH, Folder.path(), QStringList{"--compare", "^Tarvesk_WEV_IA32_(3|4)_a$"} + Short);
    QCOMPARE(Result.ExitCode, 0);
    const QStringList Output = Lines(Result.Output);
    QCOMPARE(Output.size(), 3);
    const TLine Faster = LineOf(Output, QStringLiteral("Tarvesk_WEV_IA32_4_a"));
    QVERIFY2(Faster.Ratio > 0.5 && Faster.Ratio < 1.5 && Faster.Low < Faster.High, qPrintable(Output[1]));
}

// A loaded routine that faults ends its worker's comparison: exit code 1,
// the candidate and its fault on standard error, no lines of figures.
void TComparisonRunsTest::aFaultEndsTheComparison()
{
    QTemporaryDir Folder;
    const TRun Result = Run(TARVESKBV_PATH, Folder.path(),
                            QStringList{"--load", LOAD_FIXTURE_FAULTS_PATH, "--compare",
                                        "^Tarvesk_(WEV_PAS_a|Fault_ReadsNullOnCountNine)$"}
                                + Short);
    QCOMPARE(Result.ExitCode, 1);
    QVERIFY(Result.Output.isEmpty());
    QVERIFY2(Result.Errors.contains("TarveskBV: Tarvesk_Fault_ReadsNullOnCountNine: Access violation at address "),
             Result.Errors.constData());
}

QTEST_APPLESS_MAIN(TComparisonRunsTest)
#include "tst_ComparisonRuns.moc"
