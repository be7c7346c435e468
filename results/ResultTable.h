#pragma once
// The comparison of result blocks: one row per candidate, one column per
// block, and the per-block summary.
#include "ResultData.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct TTableColumn {
    QString FileName;
    int Block = 0;
    TBlockKind Kind = TBlockKind::Benchmark;
    QString Machine;
    QString Date;
    QString FigureName;

    // "machine, date"
    QString Heading() const;
};

struct TTableCell {
    QString Text;                 // empty when the block lacks the candidate
    std::optional<double> Number; // the figure or the ratio, for JSON
    // Beside the figure, the block also holds a failed run of the candidate
    // (as every benchmark of a report with validation lines writes one):
    // the candidate is no failure of the block, but the reader is told.
    bool AlsoFailed = false;
};

// What a cell with AlsoFailed means, said below a table.
extern const QString AlsoFailedNote;

struct TResultTable {
    QList<TTableColumn> Columns;
    QStringList Rows;                  // candidate names, in order of first appearance
    QList<QList<TTableCell>> Cells;    // [row][column]
};

// The cell of one candidate in one block.  A benchmark block gives the
// smallest figure of the candidate's lines, noting a failed run beside it,
// or "Failed" when it has only failed runs; a validation block gives
// "Failed" when any of its lines failed, else "Passed".  Lines of the other kind are not counted: a
// benchmark block also carries the validation lines the report still held.
// Relative writes a figure as its ratio to the block's fastest figure, with
// three decimals.
TResultTable MakeResultTable(const QList<TResultBlock> &Blocks, bool Relative);

// A noted figure is marked "*", with AlsoFailedNote below the table.
QString MarkdownTable(const TResultTable &Table);
// RFC 4180: CR LF line ends, fields with a comma, quote or line break
// quoted.  The figures stay numbers; the notes are left out.
QString CsvTable(const TResultTable &Table);
// A row with noted cells carries "also_failed", the column indexes.
QString JsonTable(const TResultTable &Table);

// Per block: machine, fastest implementation, largest alignment spread with
// its implementation, the failures, and the candidates whose figure has a
// failed run beside it (not counted as failures).
QString ResultSummary(const QList<TResultBlock> &Blocks);

// The best figure of every candidate of a block with at least one figure,
// in the order of first appearance.
QList<TResultEntry> BestFigures(const TResultBlock &Block);
