#include "ResultTable.h"

#include "Error.h"
#include "SpreadAnalysis.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <limits>

namespace {

struct TCandidateOutcome {
    std::optional<double> Best;
    bool Failed = false;
    bool Present = false;
};

// Outcome per candidate name, for the lines of the block's own kind.
QHash<QString, TCandidateOutcome> OutcomesOf(const TResultBlock &Block)
{
    QHash<QString, TCandidateOutcome> Outcomes;
    for (const TResultEntry &Entry : Block.Entries) {
        if (Entry.IsBenchmark() != (Block.Kind == TBlockKind::Benchmark))
            continue;
        TCandidateOutcome &Outcome = Outcomes[Entry.Name];
        Outcome.Present = true;
        if (Entry.Outcome == TResultEntry::Failed || Entry.Outcome == TResultEntry::FailedRun)
            Outcome.Failed = true;
        else if (Entry.Outcome == TResultEntry::Figure && (!Outcome.Best || Entry.Value < *Outcome.Best))
            Outcome.Best = Entry.Value;
    }
    return Outcomes;
}

QString FigureText(double Value)
{
    return QString::number(Value, 'f', 0);
}

QString MarkdownCell(QString Text)
{
    Text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    Text.replace(QLatin1Char('|'), QLatin1String("\\|"));
    return Text;
}

QString CsvField(const QString &Text)
{
    if (!Text.contains(QLatin1Char(',')) && !Text.contains(QLatin1Char('"'))
        && !Text.contains(QLatin1Char('\n')) && !Text.contains(QLatin1Char('\r')))
        return Text;
    QString Quoted = Text;
    Quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + Quoted + QLatin1Char('"');
}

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

const QString AlsoFailedNote = QStringLiteral(
    "* the block also holds a \"Failed 9999\" line of this candidate beside its figure, as every "
    "benchmark writes one whose report still held validation lines");

QString TTableColumn::Heading() const
{
    return Date.isEmpty() ? Machine : QStringLiteral("%1, %2").arg(Machine, Date);
}

QList<TResultEntry> BestFigures(const TResultBlock &Block)
{
    QList<TResultEntry> Best;
    QHash<QString, qsizetype> IndexOf;
    for (const TResultEntry &Entry : Block.Entries) {
        if (Entry.Outcome != TResultEntry::Figure)
            continue;
        const auto Found = IndexOf.constFind(Entry.Name);
        if (Found == IndexOf.cend()) {
            IndexOf.insert(Entry.Name, Best.size());
            Best.append(Entry);
        } else if (Entry.Value < Best[*Found].Value) {
            Best[*Found] = Entry;
        }
    }
    return Best;
}

TResultTable MakeResultTable(const QList<TResultBlock> &Blocks, bool Relative)
{
    TResultTable Table;
    QHash<QString, qsizetype> RowOf;
    QList<QHash<QString, TCandidateOutcome>> Outcomes;
    for (const TResultBlock &Block : Blocks) {
        Table.Columns.append({Block.FileName, Block.Index, Block.Kind, Block.Machine(), Block.Date,
            Block.Kind == TBlockKind::Benchmark ? Block.FigureName : QString()});
        Outcomes.append(OutcomesOf(Block));
        for (const TResultEntry &Entry : Block.Entries) {
            if (!RowOf.contains(Entry.Name) && Outcomes.back().contains(Entry.Name)) {
                RowOf.insert(Entry.Name, Table.Rows.size());
                Table.Rows.append(Entry.Name);
            }
        }
    }
    for (const QString &Name : Table.Rows) {
        QList<TTableCell> Row;
        for (const auto &Column : Outcomes) {
            const TCandidateOutcome Outcome = Column.value(Name);
            TTableCell Cell;
            if (Outcome.Best) {
                Cell.Number = *Outcome.Best;
                Cell.Text = FigureText(*Outcome.Best);
                Cell.AlsoFailed = Outcome.Failed;
            } else if (Outcome.Present) {
                Cell.Text = Outcome.Failed ? QStringLiteral("Failed") : QStringLiteral("Passed");
            }
            Row.append(Cell);
        }
        Table.Cells.append(Row);
    }
    if (Relative) {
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
                if (!Cell.Number)
                    continue;
                Cell.Text = QString::number(*Cell.Number / Fastest, 'f', 3);
                Cell.Number = Cell.Text.toDouble();
            }
        }
    }
    return Table;
}

QString MarkdownTable(const TResultTable &Table)
{
    QString Text = QStringLiteral("| Candidate |");
    QString Rule = QStringLiteral("|---|");
    for (const TTableColumn &Column : Table.Columns) {
        Text += QLatin1Char(' ') + MarkdownCell(Column.Heading()) + QStringLiteral(" |");
        Rule += QStringLiteral("---:|");
    }
    Text += QLatin1Char('\n') + Rule + QLatin1Char('\n');
    bool Noted = false;
    for (qsizetype Row = 0; Row < Table.Rows.size(); ++Row) {
        Text += QStringLiteral("| ") + MarkdownCell(Table.Rows[Row]) + QStringLiteral(" |");
        for (const TTableCell &Cell : Table.Cells[Row]) {
            Text += (Cell.Text.isEmpty() ? QString() : QLatin1Char(' ') + MarkdownCell(Cell.Text))
                + (Cell.AlsoFailed ? QStringLiteral(" \\*") : QString()) + QStringLiteral(" |");
            Noted = Noted || Cell.AlsoFailed;
        }
        Text += QLatin1Char('\n');
    }
    if (Noted)
        Text += QLatin1Char('\n') + QString(AlsoFailedNote).replace(0, 1, QStringLiteral("\\*")) + QLatin1Char('\n');
    return Text;
}

QString CsvTable(const TResultTable &Table)
{
    QStringList Heading{QStringLiteral("Candidate")};
    for (const TTableColumn &Column : Table.Columns)
        Heading.append(CsvField(Column.Heading()));
    QString Text = Heading.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (qsizetype Row = 0; Row < Table.Rows.size(); ++Row) {
        QStringList Fields{CsvField(Table.Rows[Row])};
        for (const TTableCell &Cell : Table.Cells[Row])
            Fields.append(CsvField(Cell.Text));
        Text += Fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return Text;
}

QString JsonTable(const TResultTable &Table)
{
    QJsonArray Columns;
    for (const TTableColumn &Column : Table.Columns) {
        QJsonObject Object{{QStringLiteral("file"), Column.FileName},
            {QStringLiteral("block"), Column.Block},
            {QStringLiteral("kind"), Column.Kind == TBlockKind::Validation
                    ? QStringLiteral("validation") : QStringLiteral("benchmark")},
            {QStringLiteral("machine"), Column.Machine}, {QStringLiteral("date"), Column.Date}};
        if (!Column.FigureName.isEmpty())
            Object.insert(QStringLiteral("figure"), Column.FigureName);
        Columns.append(Object);
    }
    QJsonArray Rows;
    for (qsizetype Row = 0; Row < Table.Rows.size(); ++Row) {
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
        Rows.append(Object);
    }
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("columns"), Columns},
        {QStringLiteral("rows"), Rows}}).toJson(QJsonDocument::Indented));
}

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
            const TCandidateOutcome Outcome = Outcomes.value(Entry.Name);
            QStringList &List = Outcome.Best ? AlsoFailed : Failures;
            if (Outcome.Failed && !Failures.contains(Entry.Name) && !AlsoFailed.contains(Entry.Name))
                List.append(Entry.Name);
        }
        if (Block.Kind == TBlockKind::Benchmark) {
            const QList<TResultEntry> Best = BestFigures(Block);
            if (Best.isEmpty()) {
                Text += QStringLiteral("  Fastest: none\n");
            } else {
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
            for (const TResultEntry &Entry : Block.Entries)
                if (Entry.Outcome == TResultEntry::Figure) {
                    const QString Shown = FigureText(Entry.Value).left(5);
                    Samples.append({Entry.Name, Shown, Shown.toDouble()});
                }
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
