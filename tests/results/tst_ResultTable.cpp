// The table across machines: rows, columns, relative figures and the three
// output formats, on the fixture files of two machines.
#include "ResultRuns.h"
#include "ResultTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// Reads the fixture files into one list of four blocks, and the tests rely on the order: blocks 0
// and 1 are benchmark blocks of the Pentium 4, block 2 is its validation block and block 3 comes
// from the EPYC's JSON file. Columns, cell positions and indexes such as Blocks[0] below follow
// it, so a new file belongs at the end. FIXTURES must expand to a string literal, as it is joined
// to "/" at compile time.
QList<TResultBlock> TwoMachines()
{
    QList<TResultBlock> Blocks;
    for (const char *Name : {"Tarvesk_1.3.1_Benchmark_Northwood.txt",
             "Tarvesk_1.3.1_Validation_Northwood.txt",
             "Tarvesk_1.3.1_Benchmark_Blended_SSE2_AMD_F25_M1.json"})
        Blocks += ReadResultFile(QStringLiteral(FIXTURES "/") + QLatin1String(Name)).Blocks;
    return Blocks;
}

// The processor texts as the full headings carry them. A heading is this text, a comma and the
// block's date, so the tests append only the date.
const QString P4 = QStringLiteral("Intel(R) Pentium(R) 4 CPU 3.06GHz \u00B5arch, 3066.2 MHz");
const QString Epyc = QStringLiteral("AMD EPYC 7763 64-Core Processor, 2445.4 MHz, 15 logical CPUs");

// The expected row order for the fixtures, which later tests also index by number: Rows[1] is
// Tarvesk_WEV_IA32_3_a and Rows[3] is Tarvesk_WEV_PAS_b.
const QStringList Rows{"Tarvesk_WEV_IA32_3_b", "Tarvesk_WEV_IA32_3_a", "Tarvesk_WEV_PAS_a",
    "Tarvesk_WEV_PAS_b", "Tarvesk_WEV_IA32_3_c", "Tarvesk_Tib_Pas_1_a"};

// Reduces a row of cells to their display texts, so that a whole row compares with one string
// list. Flags such as AlsoFailed are lost here and need a check of their own.
QStringList Texts(const QList<TTableCell> &Row)
{
    QStringList Result;
    for (const TTableCell &Cell : Row)
        Result.append(Cell.Text);
    return Result;
}

// RFC 4180, as a spreadsheet reads it: quoted fields may hold commas,
// doubled quotes and line breaks.
QList<QStringList> ReadCsv(const QString &Text)
{
    // A record is stored only when its closing CR LF is met. Text after the last line break is
    // therefore dropped, and the record count in csvReadsBack also shows that the writer ends its
    // last line.
    QList<QStringList> Records;
    QStringList Record;
    QString Field;
    bool Quoted = false;
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const QChar C = Text[I];
        if (Quoted) {
            // The look-ahead has to come before the test for a closing quote. In "CPU ""X"", 2
            // GHz" each doubled quote adds one quote and the extra step skips its twin; tested the
            // other way round, the field would close after CPU.
            if (C == u'"' && I + 1 < Text.size() && Text[I + 1] == u'"')
                Field += C, ++I;
            else if (C == u'"')
                Quoted = false;
            else
                Field += C;
        } else if (C == u'"') {
            Quoted = true;
        } else if (C == u',') {
            // An empty field is appended too, so a blank cell keeps its place and the later
            // columns do not shift left.
            Record.append(Field), Field.clear();
        } else if (C == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') {
            // The last field of a line has no comma after it, so the line break has to store it
            // before the record is stored. A lone CR or LF is no record end and stays in the
            // field.
            Record.append(Field), Field.clear();
            Records.append(Record), Record.clear();
            ++I;
        } else {
            Field += C;
        }
    }
    return Records;
}

} // namespace

class TResultTableTest : public QObject {
    Q_OBJECT

private slots:
    void rowsAndColumns();
    // Qt Test pairs a slot with the slot of the same name plus _data, and runs the test once for
    // each row that the data slot adds.
    void cells_data();
    void cells();
    void csvReadsBack_data();
    void csvReadsBack();
    void markdownAndJson();
    void rowsInOrderOfFirstLine();
    void summary();
    void figureBesideAFailedRun();
};

void TResultTableTest::rowsAndColumns()
{
    const TResultTable Table = MakeResultTable(TwoMachines(), false);
    QCOMPARE(Table.Rows, Rows);
    QStringList Headings;
    for (const TTableColumn &Column : Table.Columns)
        Headings.append(Column.Heading());
    // one date format, the writer's wall clock in ISO 8601, for text blocks and JSON
    QCOMPARE(Headings, (QStringList{P4 + ", 2024-03-21 14:05:09", P4 + ", 2024-03-22 09:00:00",
                           P4 + ", 2024-03-21 13:00:00", Epyc + ", 2026-12-22 10:15:00"}));
    // The cells form a full grid: a candidate that a block lacks still has a blank cell there, so
    // a row can be indexed by column number.
    QCOMPARE(Table.Cells.size(), Rows.size());
    for (const auto &Row : Table.Cells)
        QCOMPARE(Row.size(), 4);
}

void TResultTableTest::cells_data()
{
    QTest::addColumn<bool>("Relative");
    QTest::addColumn<QString>("Row");
    QTest::addColumn<QStringList>("Cells");

    // the smallest of a candidate's figures; "Failed" for only failed runs;
    // empty where a block lacks the candidate
    QTest::newRow("figures") << false << "Tarvesk_WEV_IA32_3_a"
                             << QStringList{"320", "300", "Passed", "60"};
    QTest::newRow("missing in blocks") << false << "Tarvesk_WEV_PAS_b"
                                       << QStringList{"440", "", "", ""};
    QTest::newRow("failed run, then a figure") << false << "Tarvesk_Tib_Pas_1_a"
                                               << QStringList{"Failed", "600", "Failed", "Failed"};
    // Each ratio divides by the fastest figure of its own block, not of the whole table. In the
    // first block the fastest is 310, so 400 / 310 gives 1.290.
    QTest::newRow("relative to each block's fastest") << true << "Tarvesk_WEV_PAS_a"
                                                      << QStringList{"1.290", "1.367", "", "1.333"};
    // The validation column has no figures to divide, so it keeps its word even in a relative
    // table.
    QTest::newRow("relative: the fastest is 1") << true << "Tarvesk_WEV_IA32_3_b"
                                                << QStringList{"1.000", "", "Passed", "1.033"};
    QTest::newRow("relative: no ratio for a failure") << true << "Tarvesk_Tib_Pas_1_a"
                                                      << QStringList{"Failed", "2.000", "Failed", "Failed"};
}

void TResultTableTest::cells()
{
    QFETCH(bool, Relative);
    QFETCH(QString, Row);
    QFETCH(QStringList, Cells);
    const TResultTable Table = MakeResultTable(TwoMachines(), Relative);
    const qsizetype Index = Table.Rows.indexOf(Row);
    // indexOf gives -1 for an unknown name. QVERIFY leaves the function on failure, so the next
    // line never indexes with -1.
    QVERIFY(Index >= 0);
    QCOMPARE(Texts(Table.Cells[Index]), Cells);
}

void TResultTableTest::csvReadsBack_data()
{
    QTest::addColumn<bool>("Relative");
    QTest::newRow("figures") << false;
    QTest::newRow("relative") << true;
}

void TResultTableTest::csvReadsBack()
{
    QFETCH(bool, Relative);
    QList<TResultBlock> Blocks = TwoMachines();
    // a heading with a quote and a comma must come back whole
    Blocks[0].Processor = QStringLiteral("CPU \"X\", 2 GHz");
    const TResultTable Table = MakeResultTable(Blocks, Relative);
    const QList<QStringList> Records = ReadCsv(CsvTable(Table));
    // One record more than there are rows, for the heading line. The size is checked first because
    // the lines below index into Records.
    QCOMPARE(Records.size(), Table.Rows.size() + 1);
    QStringList Heading{QStringLiteral("Candidate")};
    for (const TTableColumn &Column : Table.Columns)
        Heading.append(Column.Heading());
    QCOMPARE(Records[0], Heading);
    // Spelled out in full, so the check does not rest on Heading() alone, which also built the
    // expected list above.
    QCOMPARE(Records[0][1], QStringLiteral("CPU \"X\", 2 GHz, 2024-03-21 14:05:09"));
    for (qsizetype Row = 0; Row < Table.Rows.size(); ++Row)
        QCOMPARE(Records[Row + 1], QStringList{Table.Rows[Row]} + Texts(Table.Cells[Row]));
}

void TResultTableTest::markdownAndJson()
{
    QList<TResultBlock> Blocks = TwoMachines();
    Blocks[0].Processor = QStringLiteral("A | B");
    // The short name in the Markdown heading is expected to follow the changed Processor, so the
    // derived facts are filled again after the assignment.
    FillRunFacts(Blocks[0]);
    const TResultTable Table = MakeResultTable(Blocks, false);
    // Blank lines are skipped, so the indexes below count only lines with text: 0 is the heading,
    // 1 the alignment row, then the candidates, then the legend.
    const QStringList Lines = MarkdownTable(Table).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // each column by its machine's short name, its date and what its cells
    // hold; the legend of the short names below
    QCOMPARE(Lines.size(), Rows.size() + 2 + 4);
    QCOMPARE(Lines[0], QStringLiteral("| Candidate | A \\| B, 2024-03-21 14:05:09, runtime figure, 2 ms "
                                      "| Pentium 4 \u00B5arch, 2024-03-22 09:00:00, runtime figure, 2 ms "
                                      "| Pentium 4 \u00B5arch, 2024-03-21 13:00:00, validation "
                                      "| EPYC 7763, 2026-12-22 10:15:00, runtime figure, 2 ms |"));
    // The first machine has no text after its name, since its short name and its processor text
    // are the same. The pipe is escaped here as in the heading.
    QCOMPARE(Lines.mid(Rows.size() + 2), (QStringList{"Machines:", "- A \\| B", "- Pentium 4 \u00B5arch: " + P4,
                                                      "- EPYC 7763: " + Epyc}));
    QCOMPARE(Lines[1], QStringLiteral("|---|---:|---:|---:|---:|"));
    QCOMPARE(Lines[5], QStringLiteral("| Tarvesk_WEV_PAS_b | 440 | | | |"));

    const QJsonObject Json = QJsonDocument::fromJson(JsonTable(Table).toUtf8()).object();
    QCOMPARE(Json.value("columns").toArray().size(), 4);
    // JSON carries the full processor text, without the date and not shortened as in Markdown.
    QCOMPARE(Json.value("columns").toArray()[3].toObject().value("machine").toString(), Epyc);
    const QJsonObject Row = Json.value("rows").toArray()[1].toObject();
    QCOMPARE(Row.value("name").toString(), QStringLiteral("Tarvesk_WEV_IA32_3_a"));
    // Figures are JSON numbers while outcomes are strings, so a reader can tell them apart by
    // type.
    QCOMPARE(Row.value("cells").toArray(), (QJsonArray{320, 300, "Passed", 60}));
    // A candidate missing from a block is null in JSON, not an empty string.
    QVERIFY(Json.value("rows").toArray()[3].toObject().value("cells").toArray()[1].isNull());

    // written a column and a row at a time, the text is the document's own
    for (const TResultTable &Written : {Table, MakeResultTable({}, false)}) {
        const QByteArray Text = JsonTable(Written).toUtf8();
        QCOMPARE(Text, QJsonDocument::fromJson(Text).toJson(QJsonDocument::Indented));
    }
}

void TResultTableTest::rowsInOrderOfFirstLine()
{
    // A row stands where its name first stands in a block, even when that
    // first line is of the other kind, and a name only of the other kind
    // gives no row.
    TResultBlock Block;
    Block.Kind = TBlockKind::Benchmark;
    // X_a opens with a validation line and gets its figure last, yet takes the first row. Z_a has
    // only Failed, the validation outcome, and gets no row; FailedRun, used for Y_a below, is the
    // benchmark's own failure and does show as Failed.
    Block.Entries = {{"X_a", "0", TResultEntry::Passed, 0}, {"Y_a", "0", TResultEntry::Figure, 20},
        {"Z_a", "0", TResultEntry::Failed, 0}, {"X_a", "0", TResultEntry::Figure, 30}};
    TResultBlock Next = Block;
    Next.Entries = {{"W_a", "0", TResultEntry::Figure, 10}, {"Y_a", "0", TResultEntry::FailedRun, 0}};
    const TResultTable Table = MakeResultTable({Block, Next}, false);
    // W_a comes last although it opens its block, because names new in a later block go after
    // those of earlier blocks.
    QCOMPARE(Table.Rows, (QStringList{"X_a", "Y_a", "W_a"}));
    QCOMPARE(Texts(Table.Cells[0]), (QStringList{"30", ""}));
    QCOMPARE(Texts(Table.Cells[1]), (QStringList{"20", "Failed"}));
    QCOMPARE(Texts(Table.Cells[2]), (QStringList{"", "10"}));
}

void TResultTableTest::summary()
{
    const QString Text = ResultSummary(TwoMachines());
    const QStringList Lines = Text.split(QLatin1Char('\n'));
    // The first block's part is ten lines long, four of them the explanation in brackets.
    const QStringList First = Lines.mid(0, 10);
    QCOMPARE(First, (QStringList{
        "Tarvesk_1.3.1_Benchmark_Northwood.txt, block 1 (benchmark, 2024-03-21 14:05:09)",
        "  Machine: Pentium 4 \u00B5arch (" + P4 + ")",
        "  Fastest: Tarvesk_WEV_IA32_3_b 310 (runtime figure)",
        "  Largest alignment spread: 9.5 % in Tarvesk_WEV_PAS (Tarvesk_WEV_PAS_a 400, Tarvesk_WEV_PAS_b 440)",
        // the slowest copy over the fastest, most sensitive first: 440 / 400 and 330 / 310
        "  Placement sensitivity: Tarvesk_WEV_PAS 10.0 % (2 copies), Tarvesk_WEV_IA32_3 6.5 % (3 copies)",
        // what tells the two apart
        "    (both compare the copies of one implementation, the same code at other",
        "    alignments and places: the spread is the window's Alignment Spread, the",
        "    two copies whose figures differ most; the sensitivity is, per",
        "    implementation, its slowest copy over its fastest, largest first)",
        "  Failed runs: Tarvesk_Tib_Pas_1_a"}));
    // The validation failures follow the machine line directly, so a validation block shows no
    // fastest candidate and no spread.
    QVERIFY(Text.contains(QStringLiteral("(validation, 2024-03-21 13:00:00)\n  Machine: Pentium 4 \u00B5arch (") + P4
        + QStringLiteral(")\n  Validation failures: Tarvesk_Tib_Pas_1_a\n")));
    // the same copy measured twice counts, as in the window
    QVERIFY(Text.contains(QStringLiteral("1.7 % in Tarvesk_WEV_IA32_3 (Tarvesk_WEV_IA32_3_a 300, "
                                         "Tarvesk_WEV_IA32_3_a 305)")));
}

void TResultTableTest::figureBesideAFailedRun()
{
    // Regression: Benchmark All after a Validate writes each candidate's
    // figure and a "Failed 9999" line (the ordering met the validation line),
    // and the summary called every candidate failed.  A figure with a failed
    // run beside it is the figure plus a note; only a candidate without any
    // figure failed.
    const QByteArray Header = "[21.03.24 14:05:09] Running \"TarveskBV\" benchmark version 1.3.1 with compiler "
                              "settings: \"R- Q- O+\".\r\nOS: \"Linux (6.1.0) Debian\". CPU :\"P4, 3066.2 MHz / MMX\".\r\n";
    // The tab-separated fields are name, alignment and result, with 9999 after a failed run. Three
    // cases are covered: A_a has a passed validation, a figure and a failed run, B_b a figure and
    // a failed run, and C_c only a failed run.
    const QByteArray Lines = "Tarvesk_A_a\t8\tPassed\r\n"
                             "Tarvesk_A_a\t8\t300\r\nTarvesk_A_a\t8\tFailed\t9999\r\n"
                             "Tarvesk_B_b\t0\t250\r\nTarvesk_B_b\t0\tFailed\t9999\r\n"
                             "Tarvesk_C_c\t4\tFailed\t9999\r\n\r\n";
    const TReadResult Read = ReadResultBytes(Header + Lines, QStringLiteral("Tarvesk_1.3.1_Benchmark_Northwood.txt"));
    QVERIFY(Read.Problems.isEmpty());
    const TResultTable Table = MakeResultTable(Read.Blocks, false);
    QCOMPARE(Table.Rows, (QStringList{"Tarvesk_A_a", "Tarvesk_B_b", "Tarvesk_C_c"}));
    QCOMPARE(Texts(Table.Cells[0]), QStringList{"300"});
    QCOMPARE(Texts(Table.Cells[2]), QStringList{"Failed"});
    // AlsoFailed marks a figure that has a failed run beside it. C_c stays unmarked because its
    // cell already says Failed.
    QVERIFY(Table.Cells[0][0].AlsoFailed && Table.Cells[1][0].AlsoFailed && !Table.Cells[2][0].AlsoFailed);

    const QString Markdown = MarkdownTable(Table);
    // The star is escaped so that Markdown shows it as a character and does not read it as
    // emphasis. The note it refers to closes the text.
    QVERIFY2(Markdown.contains(QStringLiteral("| Tarvesk_A_a | 300 \\* |")), qPrintable(Markdown));
    QVERIFY(Markdown.contains(QStringLiteral("| Tarvesk_C_c | Failed |")));
    QVERIFY(Markdown.trimmed().endsWith(QStringLiteral("held validation lines")));
    const QJsonArray Rows = QJsonDocument::fromJson(JsonTable(Table).toUtf8()).object().value("rows").toArray();
    // also_failed lists column indexes, here column 0, so the cell itself can stay the plain
    // number 300. A row with nothing to list leaves the key out. This local Rows hides the list of
    // names at the top.
    QCOMPARE(Rows[0].toObject().value("also_failed").toArray(), QJsonArray{0});
    QCOMPARE(Rows[0].toObject().value("cells").toArray(), QJsonArray{300});
    QVERIFY(!Rows[2].toObject().contains("also_failed"));
    // the figures stay numbers for a spreadsheet
    QCOMPARE(ReadCsv(CsvTable(Table))[1], (QStringList{"Tarvesk_A_a", "300"}));

    const QString Summary = ResultSummary(Read.Blocks);
    // The line break right after the name shows that C_c is the only candidate listed as failed.
    QVERIFY2(Summary.contains(QStringLiteral("  Failed runs: Tarvesk_C_c\n")), qPrintable(Summary));
    // B_b is still the fastest with 250: a failed run beside a figure does not take the candidate
    // out of the comparison.
    QVERIFY(Summary.contains(QStringLiteral("Fastest: Tarvesk_B_b 250")));
    QVERIFY(Summary.contains(QStringLiteral("for every benchmark): Tarvesk_A_a, Tarvesk_B_b\n")));
}

// Supplies a main that creates no application object. The moc output is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_APPLESS_MAIN(TResultTableTest)
#include "tst_ResultTable.moc"
