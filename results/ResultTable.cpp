/*
 * Turns blocks of results into a table with a column per block and a row per candidate, and into a
 * plain text summary. TResultTableBuilder takes blocks one at a time: BeginBlock, AddEntry for the
 * lines, EndBlock, and after the last block Take, which hands the table over and works out the
 * ratios when they are wanted. The writers give a finished table as Markdown, CSV or JSON in
 * pieces, and the functions returning QString join the same pieces. ResultSummary needs no table;
 * it reads the blocks directly, sharing with the builder only the rule by which lines fold into an
 * outcome.
 */
#include "ResultTable.h"

#include "Error.h"
#include "ReportLines.h"
#include "ResultLayout.h"
#include "SpreadAnalysis.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// What a candidate's lines in one block come to, whatever their order. With figures 120 and 95 and
// a failed line, Best is 95 and Failed is true. Present with neither Best nor Failed means it
// passed; without Present there was no line of the block's kind.
struct TCandidateOutcome {
    std::optional<double> Best;
    // Stays set once a line failed, even when a figure stands beside it; the readers decide which
    // of the two counts.
    bool Failed = false;
    bool Present = false;
};

// Adds one of the block's own kind of lines to its candidate's outcome.
void CountEntry(TCandidateOutcome &Outcome, const TResultEntry &Entry)
{
    Outcome.Present = true;
    if (Entry.Outcome == TResultEntry::Failed || Entry.Outcome == TResultEntry::FailedRun)
        Outcome.Failed = true;
    else if (Entry.Outcome == TResultEntry::Figure && (!Outcome.Best || Entry.Value < *Outcome.Best))
        Outcome.Best = Entry.Value;
}

// Outcome per candidate name, for the lines of the block's own kind.
QHash<QString, TCandidateOutcome> OutcomesOf(const TResultBlock &Block)
{
    QHash<QString, TCandidateOutcome> Outcomes;
    for (const TResultEntry &Entry : Block.Entries) {
        if (Entry.IsBenchmark() == (Block.Kind == TBlockKind::Benchmark))
            CountEntry(Outcomes[Entry.Name], Entry);
    }
    return Outcomes;
}

// Rounds to a whole number and never uses an exponent or a group separator: 1234.6 gives "1235".
QString FigureText(double Value)
{
    return QString::number(Value, 'f', 0);
}

// Keeps a text from ending its Markdown cell early. Texts with nothing to escape are returned as
// they came, without a copy of their characters.
QString MarkdownCell(QString Text)
{
    if (!Text.contains(QLatin1Char('\\')) && !Text.contains(QLatin1Char('|')))
        return Text;
    // Backslashes go first: done after the pipes, this step would also double the backslash just
    // put before each pipe.
    Text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    Text.replace(QLatin1Char('|'), QLatin1String("\\|"));
    return Text;
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: the text a"b becomes "a""b".
QString CsvField(const QString &Text)
{
    if (!Text.contains(QLatin1Char(',')) && !Text.contains(QLatin1Char('"'))
        && !Text.contains(QLatin1Char('\n')) && !Text.contains(QLatin1Char('\r')))
        return Text;
    QString Quoted = Text;
    Quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + Quoted + QLatin1Char('"');
}

// The first line of a block's summary; the folder is dropped, so runs/a.txt with index 2 starts as
// "a.txt, block 2".
QString BlockTitle(const TResultBlock &Block)
{
    return QStringLiteral("%1, block %2 (%3, %4)")
        .arg(QFileInfo(Block.FileName).fileName())
        .arg(Block.Index)
        .arg(Block.Kind == TBlockKind::Validation ? QStringLiteral("validation")
                                                  : QStringLiteral("benchmark"),
            Block.Date);
}

} // namespace

// The text must go on starting with the asterisk, since WriteMarkdownTable replaces exactly its
// first character by an escaped one.
const QString AlsoFailedNote = QStringLiteral(
    "* the block also holds a \"Failed 9999\" line of this candidate beside its figure, as every "
    "benchmark writes one whose report still held validation lines");

// An undated block is headed by its machine alone, without a trailing comma.
QString TTableColumn::Heading() const
{
    return Date.isEmpty() ? Machine : QStringLiteral("%1, %2").arg(Machine, Date);
}

// One entry per name, the one with its smallest figure, in the order in which the names first have
// a figure. Lines of any other outcome are passed over, so a candidate that only failed is missing
// here.
QList<TResultEntry> BestFigures(const TResultBlock &Block)
{
    QList<TResultEntry> Best;
    QHash<QString, qsizetype> IndexOf;
    for (const TResultEntry &Entry : Block.Entries) {
        if (Entry.Outcome != TResultEntry::Figure)
            continue;
        // The hash holds positions in Best. They stay valid because entries are only appended or
        // replaced in place, which also keeps the order of first appearance.
        const auto Found = IndexOf.constFind(Entry.Name);
        if (Found == IndexOf.cend()) {
            IndexOf.insert(Entry.Name, Best.size());
            Best.append(Entry);
        } else if (Entry.Value < Best[*Found].Value) {
            // The whole entry is taken over, so whatever else it carries belongs to the figure
            // shown. On a tie the earlier line stays.
            Best[*Found] = Entry;
        }
    }
    return Best;
}

// Table and RowOf grow over all blocks; Kind, Block and Lines describe only the block being read
// and start anew in BeginBlock.
struct TResultTableBuilder::TPrivate {
    // A candidate of the block being read: where its name first stands
    // among the block's lines, and the outcome of its own kind of lines.
    struct TCandidate {
        qsizetype First = 0;
        TCandidateOutcome Outcome;
    };

    bool Relative = false;
    TResultTable Table;
    // Each row's index in Table.Rows and Table.Cells, which are extended together in EndBlock.
    QHash<QString, qsizetype> RowOf;
    TBlockKind Kind = TBlockKind::Benchmark;
    QHash<QString, TCandidate> Block;
    qsizetype Lines = 0;
    // Texts of figures and ratios, made once and shared by every cell that
    // shows them: a table of many blocks holds millions of cells.
    QHash<double, QString> Figures;
    QHash<QString, QString> Texts;

    // Gives back the one stored copy of an equal text. QString shares its characters between
    // copies, so a ratio shown in thousands of cells is held once.
    QString Shared(const QString &Text)
    {
        auto Found = Texts.constFind(Text);
        if (Found == Texts.cend())
            Found = Texts.insert(Text, Text);
        return *Found;
    }

    // A figure wins over a failure, which then only sets the mark. A candidate without lines of
    // the block's kind gets an empty cell, distinct from "Passed".
    TTableCell CellOf(const TCandidateOutcome &Outcome)
    {
        TTableCell Cell;
        if (Outcome.Best) {
            Cell.Number = *Outcome.Best;
            auto Found = Figures.constFind(*Outcome.Best);
            if (Found == Figures.cend())
                Found = Figures.insert(*Outcome.Best, FigureText(*Outcome.Best));
            Cell.Text = *Found;
            Cell.AlsoFailed = Outcome.Failed;
        } else if (Outcome.Present) {
            Cell.Text = Outcome.Failed ? QStringLiteral("Failed") : QStringLiteral("Passed");
        }
        return Cell;
    }

    // Rows grow by one cell per block; grown by a quarter at a time they
    // never hold much more than their cells.
    static void Append(QList<TTableCell> &Row, TTableCell &&Cell)
    {
        // An empty row asks for room for 16 cells; full at 16 it asks for 16 + 4 + 16 = 36, and
        // full at 36 for 61. The constant 16 keeps short rows from reallocating at nearly every
        // block.
        if (Row.size() == Row.capacity())
            Row.reserve(Row.size() + Row.size() / 4 + 16);
        Row.append(std::move(Cell));
    }
};

TResultTableBuilder::TResultTableBuilder(bool Relative)
    : D(std::make_unique<TPrivate>())
{
    D->Relative = Relative;
}

// Defined here because deleting the private state needs TPrivate as a complete type.
TResultTableBuilder::~TResultTableBuilder() = default;

void TResultTableBuilder::BeginBlock(const TResultBlock &Header)
{
    // The column is added before any entry is read, and EndBlock counts on it being there. Only
    // benchmark blocks carry a figure name; WriteJsonTable leaves the key out when it is empty.
    D->Table.Columns.append({Header.FileName, Header.Index, Header.Kind, Header.Machine(), Header.Date,
        Header.Kind == TBlockKind::Benchmark ? Header.FigureName : QString()});
    D->Kind = Header.Kind;
    D->Block.clear();
    D->Lines = 0;
}

void TResultTableBuilder::AddEntry(const TResultEntry &Entry)
{
    // A name is noted at its first line of either kind, so a validation line can settle where a
    // benchmark candidate's row goes. If A has a validation line, then B and A have figures, A
    // gets position 0 and B position 1.
    auto Found = D->Block.find(Entry.Name);
    if (Found == D->Block.end())
        Found = D->Block.insert(Entry.Name, {D->Lines, {}});
    ++D->Lines;
    // Lines of the other kind are not counted: a benchmark block also
    // carries the validation lines the report still held.
    if (Entry.IsBenchmark() == (D->Kind == TBlockKind::Benchmark))
        CountEntry(Found->Outcome, Entry);
}

// Closes the column BeginBlock opened. Rows of earlier blocks keep their places, new candidates
// are added below them, and afterwards every row has as many cells as there are columns.
void TResultTableBuilder::EndBlock()
{
    // New rows in the order their names first stand in the block.
    std::vector<std::pair<qsizetype, QString>> New;
    // A name seen only on lines of the other kind is not Present and makes no row.
    for (auto Candidate = D->Block.cbegin(); Candidate != D->Block.cend(); ++Candidate)
        if (Candidate->Outcome.Present && !D->RowOf.contains(Candidate.key()))
            New.emplace_back(Candidate->First, Candidate.key());
    // QHash iterates in no useful order, so the noted positions restore the block's. No two names
    // share a position, so the names themselves never decide.
    std::sort(New.begin(), New.end());
    // The current block's column is already counted. In the third block a new row starts with 2
    // empty cells, and the loop below appends its third.
    const qsizetype Earlier = D->Table.Columns.size() - 1;
    for (const auto &[First, Name] : New) {
        D->RowOf.insert(Name, D->Table.Rows.size());
        D->Table.Rows.append(Name);
        D->Table.Cells.append(QList<TTableCell>(Earlier));
    }
    // Every row gets a cell, also those whose candidate is absent from this block; a skipped one
    // would shift that row's later figures into the wrong columns.
    for (qsizetype Row = 0; Row < D->Table.Rows.size(); ++Row) {
        const auto Candidate = D->Block.constFind(D->Table.Rows[Row]);
        TPrivate::Append(D->Table.Cells[Row],
            Candidate == D->Block.cend() ? TTableCell() : D->CellOf(Candidate->Outcome));
    }
    D->Block.clear();
}

// Moves the table out and drops the spare room Append left in the rows. Ratios have to wait until
// here, as a column's fastest figure is known only once all its cells stand.
TResultTable TResultTableBuilder::Take()
{
    TResultTable Table = std::move(D->Table);
    for (QList<TTableCell> &Row : Table.Cells)
        Row.squeeze();
    if (D->Relative) {
        // Each block is its own scale: its fastest candidate becomes 1.000. An infinite Fastest
        // means that the column holds no figure at all.
        for (qsizetype Column = 0; Column < Table.Columns.size(); ++Column) {
            double Fastest = std::numeric_limits<double>::infinity();
            for (const auto &Row : Table.Cells)
                if (Row[Column].Number && *Row[Column].Number < Fastest)
                    Fastest = *Row[Column].Number;
            // A fastest figure of 0 has no ratios; the figures stay as they are.
            if (!(Fastest > 0) || Fastest == std::numeric_limits<double>::infinity())
                continue;
            for (auto &Row : Table.Cells) {
                TTableCell &Cell = Row[Column];
                // "Failed", "Passed" and empty cells keep their text.
                if (!Cell.Number)
                    continue;
                // With a fastest figure of 120, a figure of 150 is shown as "1.250". The number is
                // read back from that text, so JSON gives the same rounded ratio as Markdown and
                // CSV.
                Cell.Text = D->Shared(QString::number(*Cell.Number / Fastest, 'f', 3));
                Cell.Number = Cell.Text.toDouble();
            }
        }
    }
    *D = TPrivate();
    return Table;
}

// Blocks already in memory go through the same builder as blocks received one by one, so both give
// the same table.
TResultTable MakeResultTable(const QList<TResultBlock> &Blocks, bool Relative)
{
    TResultTableBuilder Builder(Relative);
    SendBlocks(Blocks, Builder);
    return Builder.Take();
}

// Figure columns are aligned right by the "---:" of the rule line. An empty cell is written as a
// single space between its bars.
void WriteMarkdownTable(const TResultTable &Table, const TLineWriter &Write)
{
    QString Text = QStringLiteral("| Candidate |");
    QString Rule = QStringLiteral("|---|");
    for (const TTableColumn &Column : Table.Columns) {
        Text += QLatin1Char(' ') + MarkdownCell(Column.Heading()) + QStringLiteral(" |");
        Rule += QStringLiteral("---:|");
    }
    Write(Text + QLatin1Char('\n'));
    Write(Rule + QLatin1Char('\n'));
    bool Noted = false;
    for (qsizetype Row = 0; Row < Table.Rows.size(); ++Row) {
        Text = QStringLiteral("| ") + MarkdownCell(Table.Rows[Row]) + QStringLiteral(" |");
        for (const TTableCell &Cell : Table.Cells[Row]) {
            Text += (Cell.Text.isEmpty() ? QString() : QLatin1Char(' ') + MarkdownCell(Cell.Text))
                + (Cell.AlsoFailed ? QStringLiteral(" \\*") : QString()) + QStringLiteral(" |");
            Noted = Noted || Cell.AlsoFailed;
        }
        Write(Text + QLatin1Char('\n'));
    }
    // The note comes once, and only if some cell was marked. The empty line before it ends the
    // table, so that the note is not taken for another row; the asterisk is escaped to be shown as
    // it is.
    if (Noted)
        Write(QLatin1Char('\n') + QString(AlsoFailedNote).replace(0, 1, QStringLiteral("\\*")) + QLatin1Char('\n'));
}

// Lines end in CR LF. The mark for a failure beside a figure is not written, so such a cell looks
// like any other figure.
void WriteCsvTable(const TResultTable &Table, const TLineWriter &Write)
{
    QStringList Heading{QStringLiteral("Candidate")};
    for (const TTableColumn &Column : Table.Columns)
        Heading.append(CsvField(Column.Heading()));
    Write(Heading.join(QLatin1Char(',')) + QStringLiteral("\r\n"));
    for (qsizetype Row = 0; Row < Table.Rows.size(); ++Row) {
        QStringList Fields{CsvField(Table.Rows[Row])};
        for (const TTableCell &Cell : Table.Cells[Row])
            Fields.append(CsvField(Cell.Text));
        Write(Fields.join(QLatin1Char(',')) + QStringLiteral("\r\n"));
    }
}

namespace {

// One element of a top-level array of the indented document: its own
// document's text, indented two levels.
QString JsonElement(const QJsonObject &Object, bool Last)
{
    // Splitting at line feeds cannot cut a value, since JSON escapes them within strings. The
    // document's closing line feed leaves an empty last piece, which the loop skips.
    const QList<QByteArray> Lines = QJsonDocument(Object).toJson(QJsonDocument::Indented).split('\n');
    QByteArray Text;
    for (const QByteArray &Line : Lines)
        if (!Line.isEmpty())
            Text += "        " + Line + '\n';
    // The last line feed is taken off so that the comma, where one is due, comes before it.
    Text.chop(1);
    Text += Last ? "\n" : ",\n";
    return QString::fromUtf8(Text);
}

} // namespace

// The text QJsonDocument gives of the whole table, made one column and one
// row at a time.
void WriteJsonTable(const TResultTable &Table, const TLineWriter &Write)
{
    // "columns" stands before "rows" because QJsonObject orders its keys, and this text is to
    // match what it would give.
    Write(QStringLiteral("{\n    \"columns\": [\n"));
    for (qsizetype Index = 0; Index < Table.Columns.size(); ++Index) {
        const TTableColumn &Column = Table.Columns[Index];
        QJsonObject Object{{QStringLiteral("file"), Column.FileName},
            {QStringLiteral("block"), Column.Block},
            {QStringLiteral("kind"), Column.Kind == TBlockKind::Validation
                    ? QStringLiteral("validation") : QStringLiteral("benchmark")},
            {QStringLiteral("machine"), Column.Machine}, {QStringLiteral("date"), Column.Date}};
        if (!Column.FigureName.isEmpty())
            Object.insert(QStringLiteral("figure"), Column.FigureName);
        Write(JsonElement(Object, Index + 1 == Table.Columns.size()));
    }
    Write(QStringLiteral("    ],\n    \"rows\": [\n"));
    for (qsizetype Row = 0; Row < Table.Rows.size(); ++Row) {
        // Cells holds a number, a text or null for each column, and AlsoFailed the indexes, from
        // 0, of the marked ones. A row may read 95, null, "Failed" with also_failed holding 0; the
        // key is left out when nothing is marked.
        QJsonArray Cells, AlsoFailed;
        for (qsizetype Column = 0; Column < Table.Cells[Row].size(); ++Column) {
            const TTableCell &Cell = Table.Cells[Row][Column];
            if (Cell.Number)
                Cells.append(*Cell.Number);
            else if (Cell.Text.isEmpty())
                Cells.append(QJsonValue::Null);
            else
                Cells.append(Cell.Text);
            if (Cell.AlsoFailed)
                AlsoFailed.append(int(Column));
        }
        QJsonObject Object{{QStringLiteral("name"), Table.Rows[Row]}, {QStringLiteral("cells"), Cells}};
        if (!AlsoFailed.isEmpty())
            Object.insert(QStringLiteral("also_failed"), AlsoFailed);
        Write(JsonElement(Object, Row + 1 == Table.Rows.size()));
    }
    Write(QStringLiteral("    ]\n}\n"));
}

namespace {

// Collects a writer's pieces into one text, so a table's format is laid down in its writer alone.
QString Joined(const TResultTable &Table, void (*Writer)(const TResultTable &, const TLineWriter &))
{
    QString Text;
    Writer(Table, [&Text](const QString &Line) { Text += Line; });
    return Text;
}

} // namespace

QString MarkdownTable(const TResultTable &Table)
{
    return Joined(Table, WriteMarkdownTable);
}

QString CsvTable(const TResultTable &Table)
{
    return Joined(Table, WriteCsvTable);
}

QString JsonTable(const TResultTable &Table)
{
    return Joined(Table, WriteJsonTable);
}

// Expects one entry per name, as BestFigures gives them, since each entry counts as one copy.
// Copies with figures 100, 110 and 112 give 112 / 100 - 1, shown as "12.0 % (3 copies)".
QString PlacementSensitivityText(const QList<TResultEntry> &Best)
{
    // per implementation: its slowest copy over its fastest, minus one
    struct TCopies {
        QString Stem;
        double Low = 0, High = 0;
        int Count = 0;
    };
    QList<TCopies> Implementations;
    for (const TResultEntry &Entry : Best) {
        // Names without a copy suffix have nothing to be compared with. Figures of 0 or less are
        // left out, which keeps Low above 0 for the divisions below.
        if (CopySuffixOf(Entry.Name).isEmpty() || Entry.Value <= 0)
            continue;
        const QString Stem = NameStem(Entry.Name);
        auto Found = std::find_if(Implementations.begin(), Implementations.end(),
                                  [&](const TCopies &Copies) { return Copies.Stem == Stem; });
        if (Found == Implementations.end()) {
            Implementations.append({Stem, Entry.Value, Entry.Value, 1});
            continue;
        }
        Found->Low = std::min(Found->Low, Entry.Value);
        Found->High = std::max(Found->High, Entry.Value);
        ++Found->Count;
    }
    // A single copy would always show 0.0 % and say nothing about placement.
    Implementations.removeIf([](const TCopies &Copies) { return Copies.Count < 2; });
    // Most sensitive first; equal ratios keep the order of Best.
    std::stable_sort(Implementations.begin(), Implementations.end(), [](const TCopies &Left, const TCopies &Right) {
        return Left.High / Left.Low > Right.High / Right.Low;
    });
    QStringList Parts;
    for (const TCopies &Copies : Implementations)
        Parts.append(QStringLiteral("%1 %2 % (%3 copies)")
                         .arg(Copies.Stem, QString::number((Copies.High / Copies.Low - 1) * 100, 'f', 1))
                         .arg(Copies.Count));
    return Parts.isEmpty() ? QStringLiteral("none") : Parts.join(QStringLiteral(", "));
}

namespace {

// The layout facts that differ where the copies' figures do, for a block
// whose entries carry them.
QString LayoutSummary(const TResultBlock &Block)
{
    const QList<TLayoutContrast> Contrasts = LayoutContrasts(Block);
    if (Contrasts.isEmpty())
        return QStringLiteral("  Layout beside the figures: no implementation's copies differ beyond their own spread\n");
    QString Text = QStringLiteral("  Layout beside the figures (facts of the copies, not causes):\n");
    for (const TLayoutContrast &Contrast : Contrasts) {
        Text += QStringLiteral("    %1\n").arg(LayoutContrastHeading(Contrast));
        for (const QString &Line : LayoutContrastLines(Contrast))
            Text += QStringLiteral("      %1\n").arg(Line);
    }
    return Text;
}

} // namespace

// A paragraph per block, with an empty line between them. Benchmark blocks get the fastest
// candidate, both spreads and the failures; validation blocks only their failures.
QString ResultSummary(const QList<TResultBlock> &Blocks)
{
    QString Text;
    for (const TResultBlock &Block : Blocks) {
        if (!Text.isEmpty())
            Text += QLatin1Char('\n');
        Text += BlockTitle(Block) + QLatin1Char('\n');
        Text += QStringLiteral("  Machine: %1\n").arg(Block.Machine());
        // a candidate with a figure is measured, whatever failed beside it
        const QHash<QString, TCandidateOutcome> Outcomes = OutcomesOf(Block);
        QStringList Failures, AlsoFailed;
        for (const TResultEntry &Entry : Block.Entries) {
            // The outcome covers all of the candidate's lines, so a failed line standing before
            // the figure still puts the name in AlsoFailed. A name with lines of the other kind
            // only gets a default outcome and enters neither list.
            const TCandidateOutcome Outcome = Outcomes.value(Entry.Name);
            QStringList &List = Outcome.Best ? AlsoFailed : Failures;
            // Each name is listed once, where it first stands in the block.
            if (Outcome.Failed && !Failures.contains(Entry.Name) && !AlsoFailed.contains(Entry.Name))
                List.append(Entry.Name);
        }
        if (Block.Kind == TBlockKind::Benchmark) {
            const QList<TResultEntry> Best = BestFigures(Block);
            if (Best.isEmpty()) {
                Text += QStringLiteral("  Fastest: none\n");
            } else {
                // Points into Best, which is not changed while the pointer is used. Of equal
                // figures the first in the block wins.
                const TResultEntry *Fastest = &Best.front();
                for (const TResultEntry &Entry : Best)
                    if (Entry.Value < Fastest->Value)
                        Fastest = &Entry;
                Text += QStringLiteral("  Fastest: %1 %2 (%3 figure)\n")
                            .arg(Fastest->Name, FigureText(Fastest->Value), Block.FigureName);
            }
            // The window's alignment analysis over the block's figures, which
            // like the window's edits reads a figure's first five characters;
            // a failed run's 9999 is no measurement and stays out.
            QList<TSpreadSample> Samples;
            // All figures go in here, not only each candidate's best.
            for (const TResultEntry &Entry : Block.Entries)
                if (Entry.Outcome == TResultEntry::Figure) {
                    // The number is read from the shortened text, so the two always agree: 123456
                    // enters as "12345" and 12345.
                    const QString Shown = FigureText(Entry.Value).left(5);
                    Samples.append({Entry.Name, Shown, Shown.toDouble()});
                }
            // If the analysis throws, the assignment does not happen and Percentage stays empty,
            // which the test below reports as "none".
            TAlignmentSpread Spread;
            try {
                Spread = SpreadAnalysis::FindMaxAlignSpread(Samples, QLocale::c());
            } catch (const TarveskError &) {
                // two figures of 0: no spread can be given
            }
            if (Spread.Percentage.isEmpty())
                Text += QStringLiteral("  Largest alignment spread: none\n");
            else
                Text += QStringLiteral("  Largest alignment spread: %1 % in %2 (%3 %4, %5 %6)\n")
                            .arg(Spread.Percentage, Spread.FunctionName1.chopped(2),
                                Spread.FunctionName1, Spread.Bench1, Spread.FunctionName2,
                                Spread.Bench2);
            Text += QStringLiteral("  Placement sensitivity: %1\n").arg(PlacementSensitivityText(BestFigures(Block)));
            if (HasLayouts(Block))
                Text += LayoutSummary(Block);
            Text += QStringLiteral("  Failed runs: %1\n")
                        .arg(Failures.isEmpty() ? QStringLiteral("none") : Failures.join(QStringLiteral(", ")));
            if (!AlsoFailed.isEmpty())
                Text += QStringLiteral("  A failed run beside the figure (a report with validation lines writes "
                                       "one for every benchmark): %1\n")
                            .arg(AlsoFailed.join(QStringLiteral(", ")));
        } else {
            Text += QStringLiteral("  Validation failures: %1\n")
                        .arg(Failures.isEmpty() ? QStringLiteral("none") : Failures.join(QStringLiteral(", ")));
        }
    }
    return Text;
}
