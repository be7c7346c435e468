// The switches of an unattended run and the Linux-style help and version
// options.
#include "Catalogue.h"
#include "CommandLine.h"
#include "RunSettings.h"

#include <QtTest>

// Argument lists go to ParseSwitches, WantsHelp, WantsVersion and ParseRunOptions, and the results
// are held against tables. From there settingsOf follows the parsed options on through SettingsOf,
// and back to arguments through WorkerArgumentsOf. A bad command line shows as text in the Error
// field, of which a row gives just a part. Filters are examined in two stages: the expression
// itself while parsing, then by CheckFilterSelects against the catalogue's names. Slots with a
// _data partner run once per row, and no state passes between rows.
class TCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void switches_data();
    void switches();
    void helpAndVersion_data();
    void helpAndVersion();
    void usageNamesEverySwitch();
    void runOptions_data();
    void runOptions();
    void filterMatching_data();
    void filterMatching();
    void pathologicalFilter_data();
    void pathologicalFilter();
    void exportOptions_data();
    void exportOptions();
    void settingsOf_data();
    void settingsOf();
};

// One row: a command line, and the settings it gives in the fields
// SettingsOf decides (the seed is given, so that the rows can name it).
void TCommandLineTest::settingsOf_data()
{
    // QFETCH and QTEST find a column by this name at run time, while the rows fill the columns by
    // position. A new column therefore needs a value at the same place in every row below.
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<bool>("Floor");
    QTest::addColumn<bool>("Deep");
    QTest::addColumn<QString>("Filter");       // empty: every entry
    QTest::addColumn<QString>("Json");
    QTest::addColumn<QString>("Bmf");
    QTest::addColumn<bool>("Echo");

    // Holds no switch, so the first three rows can share it: what differs in their settings comes
    // from the switch in front alone.
    const QStringList Choices{"--floor", "--deep", "--seed", "7", "--filter", "WEV", "--json", "r.json",
                              "--bmf", "r.bmf"};
    QTest::newRow("-B: its choices") << QStringList{"-B"} + Choices << true << true << "WEV" << "r.json"
                                     << "r.bmf" << true;
    // The parser accepts --floor and --bmf here without an error; it is SettingsOf that leaves
    // them out for a validation, while the deep choice, the filter and the JSON file stay.
    QTest::newRow("-V: no floor, no BMF") << QStringList{"/v"} + Choices << false << true << "WEV" << "r.json"
                                          << QString() << true;
    // Options given without a switch are no error, yet they don't reach these settings. The seed
    // is the exception: settingsOf expects 7 in this row too.
    QTest::newRow("the window: none of them") << Choices << false << false << QString() << QString() << QString()
                                              << false;
    // There is no -B here, so the worker option by itself must be enough for --floor to count. The
    // seed is given because settingsOf compares it in every row.
    QTest::newRow("a benchmark worker: floor, no echo")
        << QStringList{"--floor", "--seed", "7", "--benchmark-worker=3"} << true << false << QString() << QString()
        << QString() << false;
}

void TCommandLineTest::settingsOf()
{
    QFETCH(QStringList, Arguments);
    QFETCH(QString, Filter);
    const TRunOptions Options = ParseRunOptions(Arguments);
    QVERIFY2(Options.Error.isEmpty(), qPrintable(Options.Error));
    const TRunSettings Settings = SettingsOf(Options);
    QTEST(Settings.FloorTiming, "Floor");
    QTEST(Settings.Deep, "Deep");
    // The flag and the text are checked separately: where the column is empty, the flag must be
    // false and no pattern may be left in the settings. In the -V row "WEV" gives true and "WEV".
    QCOMPARE(Settings.FilterEntries, !Filter.isEmpty());
    QCOMPARE(Settings.Filter, Filter);
    QTEST(Settings.JsonFile, "Json");
    QTEST(Settings.BmfFile, "Bmf");
    QTEST(Settings.EchoToStandardOutput, "Echo");
    QCOMPARE(Settings.DeepSeed, quint64(7));

    // A worker started with WorkerArgumentsOf the settings (and a window's
    // choices of the boxes) has the same catalogue, floor timing and deep
    // validation as its parent.
    TRunSettings Parent = Settings;
    // The blank in "b c.so" checks that a file name stays one argument on the way to the worker
    // and isn't split in two.
    Parent.Load = QStringList{"a.so", "b c.so"};
    Parent.Placements = 3;
    Parent.DeepSeconds = 0.25;
    // The value has commas and equals signs of its own, so it arrives whole only if the parser
    // doesn't cut it at a later "=".
    Parent.DeepCase = QStringLiteral("side=end,align=13,char=0x53,eax=0x000000,count=65537,start=1,text=b:53");
    // Sets Deep itself, whatever the row gave, so that each row's settings are passed on both with
    // and without deep validation.
    for (const bool Deep : {false, true}) {
        Parent.Deep = Deep;
        // WorkerArgumentsOf carries only the settings; the worker's own task is appended here.
        // "5:9" is read as entry 5 and state 9.
        const TRunOptions WorkerOptions = ParseRunOptions(WorkerArgumentsOf(Parent) << "--validation-worker=5:9");
        QVERIFY2(WorkerOptions.Error.isEmpty(), qPrintable(WorkerOptions.Error));
        QCOMPARE(WorkerOptions.ValidationWorker.Entry, 5);
        QCOMPARE(WorkerOptions.ValidationWorker.State, 9u);
        const TRunSettings Worker = SettingsOf(WorkerOptions);
        QCOMPARE(Worker.Load, Parent.Load);
        QCOMPARE(Worker.Placements, Parent.Placements);
        // The rows supply both values: true from -B and from the benchmark worker, false from -V
        // and from the window. A worker that fell back to a fixed value would fail in some of
        // them.
        QCOMPARE(Worker.FloorTiming, Parent.FloorTiming);
        QCOMPARE(Worker.Deep, Parent.Deep);
        // Seed, seconds and case are promised to a worker only when deep validation is on; without
        // it they aren't compared.
        if (Deep) {
            QCOMPARE(Worker.DeepSeed, Parent.DeepSeed);
            QCOMPARE(Worker.DeepSeconds, Parent.DeepSeconds);
            QCOMPARE(Worker.DeepCase, Parent.DeepCase);
        }
        // a worker writes nothing of the run's own
        QVERIFY(!Worker.EchoToStandardOutput && Worker.JsonFile.isEmpty() && Worker.Store.isEmpty());
    }
}

void TCommandLineTest::exportOptions_data()
{
    // Bmf and Machine are compared in the failing rows too, so these must state what the fields
    // hold beside the error, here empty strings.
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<QString>("Bmf");
    QTest::addColumn<QString>("Machine");
    QTest::addColumn<QString>("Error");      // a part of the message; empty: none

    QTest::newRow("separate values") << QStringList{"-B", "--bmf", "run.bmf.json", "--machine", "lab rack 3"}
                                     << "run.bmf.json" << "lab rack 3" << QString();
    QTest::newRow("values after =") << QStringList{"--machine=ci-7", "--bmf=out/b.json", "-B"} << "out/b.json"
                                    << "ci-7" << QString();
    // Only the outer blanks go: "  box  " becomes "box", while "lab rack 3" above keeps its inner
    // ones. The name is also accepted without any switch.
    QTest::newRow("blanks around the name") << QStringList{"--machine", "  box  "} << QString() << "box" << QString();
    // Here the list ends before a value. In the next row "--bmf=" does bring a value, an empty
    // one, and so gets a different message.
    QTest::newRow("bmf without its value") << QStringList{"-B", "--bmf"} << QString() << QString()
                                           << "--bmf needs a value";
    QTest::newRow("bmf of no name") << QStringList{"-B", "--bmf="} << QString() << QString()
                                    << "--bmf needs a file name";
    // The blank is a value, but trimming leaves nothing of it, so it is refused as an empty name
    // would be.
    QTest::newRow("machine of blanks only") << QStringList{"--machine", " "} << QString() << QString()
                                            << "--machine needs a name";
}

void TCommandLineTest::exportOptions()
{
    QFETCH(QStringList, Arguments);
    QFETCH(QString, Error);
    const TRunOptions Options = ParseRunOptions(Arguments);
    QTEST(Options.Bmf, "Bmf");
    QTEST(Options.Machine, "Machine");
    // The two cases can't be merged: every string contains the empty string, so contains() would
    // pass a row that expects no error whatever the message said.
    if (Error.isEmpty())
        QVERIFY2(Options.Error.isEmpty(), qPrintable(Options.Error));
    else
        QVERIFY2(Options.Error.contains(Error), qPrintable(Options.Error));
}

void TCommandLineTest::runOptions_data()
{
    QTest::addColumn<QStringList>("Arguments");
    QTest::addColumn<QStringList>("Load");
    // A null QString() and an empty "" mean different things in this column: the first says that
    // --filter wasn't given, the second that it was given with nothing in it.
    QTest::addColumn<QString>("Filter");     // null: no --filter
    QTest::addColumn<bool>("Floor");
    QTest::addColumn<QString>("Json");
    QTest::addColumn<int>("Jobs");        // 0: not given, one per processor
    QTest::addColumn<bool>("V");
    QTest::addColumn<QString>("Error");      // a part of the message; empty: none

    QTest::newRow("none") << QStringList{} << QStringList{} << QString() << false << QString() << 0
                          << false << QString();
    // A repeated --load adds to the list in the order given, and a switch between two options
    // disturbs neither.
    QTest::newRow("every option, separate values")
        << QStringList{"--load", "a.so", "-V", "--load", "b.so", "--filter", "WEV", "--floor",
                       "--json", "out.json", "--jobs", "8"}
        << QStringList{"a.so", "b.so"} << "WEV" << true << "out.json" << 8 << true << QString();
    QTest::newRow("values after =") << QStringList{"--load=a.so", "--filter=^T", "--jobs=3", "/v"}
                                    << QStringList{"a.so"} << "^T" << false << QString() << 3 << true
                                    << QString();
    // the value of an option is never a switch
    QTest::newRow("value that looks like a switch") << QStringList{"--filter", "/v"} << QStringList{}
                                                    << "/v" << false << QString() << 0 << false
                                                    << QString();
    // Regression: an empty expression ran every candidate as if no --filter were given.
    QTest::newRow("empty filter after =") << QStringList{"-V", "--filter="} << QStringList{} << ""
                                          << false << QString() << 0 << true
                                          << "--filter needs a regular expression";
    // The empty parameter is taken as the value instead of being skipped; otherwise -B would
    // become the filter and no error would be reported.
    QTest::newRow("empty filter as the next parameter") << QStringList{"--filter", "", "-B"} << QStringList{}
                                                        << "" << false << QString() << 0 << false
                                                        << "--filter needs a regular expression";
    // V is still true beside the error: a faulty option doesn't wipe out the switches, so a caller
    // has to look at Error before acting on them.
    QTest::newRow("missing value") << QStringList{"-V", "--json"} << QStringList{} << QString()
                                   << false << QString() << 0 << true << "--json needs a value";
    // The bracket is never closed, so the expression can't be compiled. The text stays in Filter
    // all the same, and HasFilter is true.
    QTest::newRow("invalid filter") << QStringList{"--filter", "a[b"} << QStringList{} << "a[b"
                                    << false << QString() << 0 << false << "invalid --filter";
    // The table has no column for the --explain value, so these two rows check the message alone.
    QTest::newRow("empty explain") << QStringList{"--explain="} << QStringList{} << QString() << false
                                   << QString() << 0 << false << "--explain needs a regular expression";
    QTest::newRow("invalid explain") << QStringList{"--explain", "(x"} << QStringList{} << QString() << false
                                     << QString() << 0 << false << "invalid --explain \"(x\"";
    // The Jobs column reads 0 here just as when the option is absent, so the error is the only
    // sign that a zero was typed and refused.
    QTest::newRow("jobs zero") << QStringList{"--jobs", "0"} << QStringList{} << QString() << false
                               << QString() << 0 << false << "invalid --jobs";
    // Regression: "-B --fliter X" benchmarked every candidate.  A long option
    // that is not the program's names the nearest one, letter case aside.
    QTest::newRow("mistyped option") << QStringList{"-B", "--fliter", "X"} << QStringList{} << QString()
                                     << false << QString() << 0 << false
                                     << "unknown option --fliter: did you mean --filter?";
    // The message names the option without its "=run.json", and the comparison with the known
    // names leaves the value out too.
    QTest::newRow("mistyped option with its value") << QStringList{"--jsno=run.json", "-V"} << QStringList{}
                                                    << QString() << false << QString() << 0 << true
                                                    << "unknown option --jsno: did you mean --json?";
    // Letter case is ignored when looking for the nearest name but not when recognising an option:
    // "--Floor" is no match for "--floor", only its suggestion.
    QTest::newRow("option in upper case") << QStringList{"--Floor"} << QStringList{} << QString() << false
                                          << QString() << 0 << false
                                          << "unknown option --Floor: did you mean --floor?";
    // The expected text stops before the suggested name, so the row doesn't settle which option
    // counts as nearest to so short a word.
    QTest::newRow("a switch with two dashes") << QStringList{"--B"} << QStringList{} << QString() << false
                                              << QString() << 0 << false << "unknown option --B: did you mean";
    QTest::newRow("two dashes alone") << QStringList{"--"} << QStringList{} << QString() << false
                                      << QString() << 0 << false << "unknown option --: did you mean";
    // the worker's option is the program's own, and never a suggestion
    QTest::newRow("worker option") << QStringList{"--validation-worker=3:77"} << QStringList{} << QString()
                                   << false << QString() << 0 << false << QString();
    // One letter more than the hidden option, which would be the nearest name. The row asks for
    // some suggestion, and the last check of runOptions makes sure it isn't that one.
    QTest::newRow("near the worker option") << QStringList{"--validation-workers=3:77"} << QStringList{}
                                            << QString() << false << QString() << 0 << false
                                            << "did you mean --";
    // The option is recognised but not applied: Floor stays false beside the error.
    QTest::newRow("value for an option without one") << QStringList{"--floor=yes"} << QStringList{}
                                                     << QString() << false << QString() << 0 << false
                                                     << "--floor takes no value";
    // one dash or a slash: still a parameter that is no switch, ignored
    QTest::newRow("single dash and slash words") << QStringList{"-fliter", "/fliter", "-platform", "xcb", "-V"}
                                                 << QStringList{} << QString() << false << QString() << 0 << true
                                                 << QString();
}

void TCommandLineTest::runOptions()
{
    QFETCH(QStringList, Arguments);
    QFETCH(QString, Filter);
    QFETCH(QString, Error);
    const TRunOptions Options = ParseRunOptions(Arguments);
    QTEST(Options.Load, "Load");
    // QString compares null and empty as equal, so the text alone can't tell a missing --filter
    // from an empty one. The flag has to carry that difference.
    QCOMPARE(Options.HasFilter, !Filter.isNull());
    QCOMPARE(Options.Filter, Filter.isNull() ? QString() : Filter);
    QTEST(Options.Floor, "Floor");
    QTEST(Options.Json, "Json");
    QTEST(Options.Jobs, "Jobs");
    QTEST(Options.Switches.V, "V");
    if (Error.isEmpty())
        QVERIFY2(Options.Error.isEmpty(), qPrintable(Options.Error));
    else
        QVERIFY2(Options.Error.contains(Error), qPrintable(Options.Error));
    // no hidden option is offered as the correction
    QVERIFY2(!Options.Error.contains(QLatin1String("mean --validation-worker")), qPrintable(Options.Error));
}

void TCommandLineTest::filterMatching_data()
{
    QTest::addColumn<QString>("Filter");
    QTest::addColumn<QString>("Name");
    QTest::addColumn<bool>("Matches");
    // The expression is searched for inside the name and need not cover it: "PAS_2" is found in
    // the middle. The next row shows that "^" ties it to the start, where this name has "Tarvesk".
    QTest::newRow("anywhere in the name") << "PAS_2" << "Tarvesk_WEV_PAS_2_c" << true;
    QTest::newRow("anchored") << "^PAS" << "Tarvesk_WEV_PAS_2_c" << false;
    QTest::newRow("alternatives") << "_a$|_d$" << "Tarvesk_Tib_Asm_1_d" << true;
    QTest::newRow("case matters") << "wev" << "Tarvesk_WEV_PAS_c" << false;
    // The doubled backslash is C++ spelling; the expression is \d{2}, which takes the "16" of the
    // name.
    QTest::newRow("class and count") << "IA32_\\d{2}_b" << "Tarvesk_QRN_IA32_16_b" << true;
}

void TCommandLineTest::filterMatching()
{
    QFETCH(QString, Filter);
    QFETCH(QString, Name);
    // Validity comes first, so that a row expecting false passes because the name doesn't match
    // and not because the expression was refused.
    QVERIFY(CheckFilter(Filter));
    QTEST(FilterMatches(Filter, Name), "Matches");
}

void TCommandLineTest::pathologicalFilter_data()
{
    // Regression: a pattern nested 20,000 deep overflowed the stack, and
    // nested repetitions backtracked for minutes.  Both are refused.
    QTest::addColumn<QString>("Filter");
    // Each row fills one of these two columns, and pathologicalFilter goes by Invalid: filled, the
    // parser must refuse the filter; empty, the parser must accept it and CheckFilterSelects
    // refuse it.
    QTest::addColumn<QString>("Invalid");      // part of CheckFilter's failure
    QTest::addColumn<QString>("Refusal");      // part of CheckFilterSelects's, for a valid one
    // Makes a pattern of 40,001 characters. The expected text holds only its first four brackets,
    // because the message doesn't quote it in full.
    QTest::newRow("nested 20,000 deep") << QString(20000, u'(') + u'a' + QString(20000, u')')
                                        << "invalid --filter \"((((" << QString();
    // The syntax is correct, so parsing succeeds. Ten groups, each repeated inside the next, can
    // divide a run of "a" in a great many ways before the missing "b" is noticed, so the refusal
    // comes only when a name is tried.
    QTest::newRow("nested repetitions") << "((((((((((a*)*)*)*)*)*)*)*)*)*)*b" << QString()
                                        << "beyond its limit on Tarvesk_";
    // Valid and quick to match, but an expression that selects no entry is a failure as well, so
    // that a run over nothing isn't taken for a success.
    QTest::newRow("matches nothing") << "^Nothing$" << QString() << "--filter \"^Nothing$\" matches no candidate";
}

void TCommandLineTest::pathologicalFilter()
{
    QFETCH(QString, Filter);
    QFETCH(QString, Invalid);
    QFETCH(QString, Refusal);
    // The second stage needs names to try, and it gets those of the real catalogue: the row for
    // nested repetitions expects one beginning with "Tarvesk_" in its message.
    QStringList Names;
    for (const TCatalogueEntry &Entry : Catalogue)
        Names.append(QString::fromLatin1(Entry.Name));
    const TRunOptions Options = ParseRunOptions({QStringLiteral("-V"), QStringLiteral("--filter"), Filter});
    if (!Invalid.isEmpty()) {
        // Cut to 300 characters so that a failing test doesn't print the whole pattern into the
        // log.
        QVERIFY2(Options.Error.startsWith(Invalid), qPrintable(Options.Error.left(300)));
        // the message quotes a long pattern shortened
        QVERIFY(Options.Error.size() < 400);
        // A filter refused by the parser ends here; CheckFilterSelects is meant for expressions
        // that have already passed the first stage.
        return;
    }
    QVERIFY2(Options.Error.isEmpty(), qPrintable(Options.Error));
    const TFallible<void> Selects = CheckFilterSelects(Filter, Names);
    // A TFallible is false on failure. This is settled first, since Failure() on the next line has
    // a message to give only then.
    QVERIFY(!Selects);
    QVERIFY2(Selects.Failure().contains(Refusal), qPrintable(Selects.Failure()));
}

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
    // Upper and lower case, both prefixes and a stray word in one list: "x" is passed over and
    // doesn't end the search for switches.
    QTest::newRow("order free") << QStringList{"/V", "x", "/c"} << true << false << true;
    // Both are reported; the start-up handler gives B precedence.
    QTest::newRow("-B -V") << QStringList{"-B", "-V"} << false << true << true;
    QTest::newRow("repeated") << QStringList{"-b", "/B"} << false << true << false;
    QTest::newRow("no prefix") << QStringList{"B"} << false << false << false;
    // The second dash stands where the letter should be. ParseSwitches just finds no switch; it is
    // ParseRunOptions that reports the same word as an unknown option.
    QTest::newRow("double dash") << QStringList{"--B"} << false << false << false;
    QTest::newRow("word") << QStringList{"-Bench"} << false << false << false;
    // Letters can't be bundled: "-BV" is neither B nor V, as a switch is one prefix and one letter
    // with nothing after it.
    QTest::newRow("two letters") << QStringList{"-BV"} << false << false << false;
    // The shortest inputs: a prefix with no letter behind it, and an empty parameter without even
    // a prefix. The parser has to check the length before it looks at either.
    QTest::newRow("prefix alone") << QStringList{"-", "/", ""} << false << false << false;
    QTest::newRow("other letter") << QStringList{"-X"} << false << false << false;
    QTest::newRow("file name") << QStringList{"Tarvesk_1.3.1_Benchmark_Dothan.txt"} << false
                               << false << false;
    QTest::newRow("backslash prefix") << QStringList{"\\B"} << false << false << false;
    // Switches aren't trimmed, unlike the value of --machine, so the blank makes this a longer
    // word.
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
    // The two questions are answered independently, and neither option hides the other. Which one
    // wins is left to the caller.
    QTest::newRow("both") << QStringList{"--version", "--help"} << true << true;
    QTest::newRow("single dash") << QStringList{"-help", "-version"} << false << false;
    // These names are taken in lower case only, whereas the one-letter switches are accepted in
    // both cases.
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
    // The blank after "-C", "-B", "-V" and "--floor" is part of the text searched for, so a longer
    // word beginning the same way doesn't count. The list is kept by hand: a new option is checked
    // only once it is added here.
    for (const char *Option : {"-C ", "-B ", "-V ", "--load FILE", "--filter REGEX", "--floor ",
             "--json FILE", "--bmf FILE", "--machine NAME", "--jobs N", "--help", "--version", "current folder", "_Validation_",
             "_Benchmark_", "_Benchmark_<processor>_Floor.txt"})
        QVERIFY2(Usage.contains(QLatin1String(Option)), Option);
    // Without the final line break a terminal would put its prompt behind the last line of the
    // help.
    QVERIFY(Usage.endsWith(u'\n'));
    // the window ignores --filter, and --help says so; the worker's option is not listed
    QVERIFY(Usage.simplified().contains(QLatin1String("The window's own commands always run every candidate")));
    QVERIFY(!Usage.contains(QLatin1String("--validation-worker")));
    // every line fits an 80-column terminal
    for (const QString &Line : Usage.split(u'\n'))
        QVERIFY2(Line.size() <= 78, qPrintable(Line));
}

// Makes a main() without an application object, which suits these tests: they pass their arguments
// as lists and need no event loop.
QTEST_APPLESS_MAIN(TCommandLineTest)
#include "tst_CommandLine.moc"
