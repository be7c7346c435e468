// The switches of an unattended run and the Linux-style help and version
// options.
#include "CommandLine.h"

#include <QtTest>

class TCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void switches_data();
    void switches();
    void helpAndVersion_data();
    void helpAndVersion();
    void usageNamesEverySwitch();
};

void TCommandLineTest::switches_data()
{
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<bool>("C");
    QTest::addColumn<bool>("B");
    QTest::addColumn<bool>("V");

    QTest::newRow("none") << QStringList{} << false << false << false;
    QTest::newRow("-B") << QStringList{"-B"} << false << true << false;
    QTest::newRow("/b") << QStringList{"/b"} << false << true << false;
    QTest::newRow("-b") << QStringList{"-b"} << false << true << false;
    QTest::newRow("/v") << QStringList{"/v"} << false << false << true;
    QTest::newRow("-C alone") << QStringList{"-C"} << true << false << false;
    QTest::newRow("-C -B") << QStringList{"-C", "-B"} << true << true << false;
    QTest::newRow("order free") << QStringList{"/V", "x", "/c"} << true << false << true;
    // Both are reported; the start-up handler gives B precedence.
    QTest::newRow("-B -V") << QStringList{"-B", "-V"} << false << true << true;
    QTest::newRow("repeated") << QStringList{"-b", "/B"} << false << true << false;
    QTest::newRow("no prefix") << QStringList{"B"} << false << false << false;
    QTest::newRow("double dash") << QStringList{"--B"} << false << false << false;
    QTest::newRow("word") << QStringList{"-Bench"} << false << false << false;
    QTest::newRow("two letters") << QStringList{"-BV"} << false << false << false;
    QTest::newRow("prefix alone") << QStringList{"-", "/", ""} << false << false << false;
    QTest::newRow("other letter") << QStringList{"-X"} << false << false << false;
    QTest::newRow("file name") << QStringList{"Tarvesk_1.3.1_Benchmark_Dothan.txt"} << false
                               << false << false;
    QTest::newRow("backslash prefix") << QStringList{"\\B"} << false << false << false;
    QTest::newRow("letter then blank") << QStringList{"-B "} << false << false << false;
    QTest::newRow("long options") << QStringList{"--help", "--version"} << false << false
                                  << false;
}

void TCommandLineTest::switches()
{
    QFETCH(QStringList, Arguments);
    const TSwitches Switches = ParseSwitches(Arguments);
    QTEST(Switches.C, "C");
    QTEST(Switches.B, "B");
    QTEST(Switches.V, "V");
}

void TCommandLineTest::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<bool>("Help");
    QTest::addColumn<bool>("Version");

    QTest::newRow("--help") << QStringList{"--help"} << true << false;
    QTest::newRow("--version after a switch") << QStringList{"-B", "--version"} << false << true;
    QTest::newRow("both") << QStringList{"--version", "--help"} << true << true;
    QTest::newRow("single dash") << QStringList{"-help", "-version"} << false << false;
    QTest::newRow("upper case") << QStringList{"--HELP", "--Version"} << false << false;
    QTest::newRow("switches only") << QStringList{"-C", "-V"} << false << false;
}

void TCommandLineTest::helpAndVersion()
{
    QFETCH(QStringList, Arguments);
    QTEST(WantsHelp(Arguments), "Help");
    QTEST(WantsVersion(Arguments), "Version");
}

void TCommandLineTest::usageNamesEverySwitch()
{
    const QString Usage = UsageText();
    for (const char *Option : {"-C ", "-B ", "-V ", "--help", "--version", "current folder",
             "_Validation_", "_Benchmark_"})
        QVERIFY2(Usage.contains(QLatin1String(Option)), Option);
    QVERIFY(Usage.endsWith(u'\n'));
}

QTEST_APPLESS_MAIN(TCommandLineTest)
#include "tst_CommandLine.moc"
