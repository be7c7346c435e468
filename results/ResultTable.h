#pragma once
// The comparison of result blocks: one row per candidate, one column per
// block, and the per-block summary.
#include "ResultData.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

struct TTableColumn {
    QString FileName;
    int Block = 0;
    TBlockKind Kind = TBlockKind::Benchmark;
    QString Machine;
    QString ShortMachine;  // ShortMachineName
    QString Date;          // RunDateText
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
// moved as bytes when a row grows
Q_DECLARE_TYPEINFO(TTableCell, Q_RELOCATABLE_TYPE);

// What a cell with AlsoFailed means, said below a table.
extern const QString AlsoFailedNote;

struct TResultTable {
    bool Relative = false;             // the figures are ratios to each block's fastest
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

// MakeResultTable as the blocks are read: each block's column is made when
// the block ends, so that only the table is held, never the blocks.
// Faults are left to the receivers before it.
class TResultTableBuilder : public TResultReceiver {
public:
    explicit TResultTableBuilder(bool Relative);
    ~TResultTableBuilder() override;

    void BeginBlock(const TResultBlock &Header) override;
    void AddEntry(const TResultEntry &Entry) override;
    void EndBlock() override;
    void Problem(const TReadProblem &) override {}
    TResultTable Take();

private:
    struct TPrivate;
    std::unique_ptr<TPrivate> D;
};

// Each column headed by its machine's short name, its date and what its
// cells hold ("runtime figure, 2 ms"), with the legend of the short names
// below the table; a noted figure is marked "*", with AlsoFailedNote
// below that.
QString MarkdownTable(const TResultTable &Table);
// RFC 4180: CR LF line ends, fields with a comma, quote or line break
// quoted.  The figures stay numbers; the notes are left out.
QString CsvTable(const TResultTable &Table);
// A row with noted cells carries "also_failed", the column indexes.
QString JsonTable(const TResultTable &Table);

// The same texts line by line, each line with its end, for a caller that
// writes a table of any size as it goes.
using TLineWriter = std::function<void(const QString &Line)>;
void WriteMarkdownTable(const TResultTable &Table, const TLineWriter &Write);
void WriteCsvTable(const TResultTable &Table, const TLineWriter &Write);
void WriteJsonTable(const TResultTable &Table, const TLineWriter &Write);

// Per block: machine, fastest implementation, largest alignment spread with
// its implementation, the placement sensitivity of every implementation
// with copies (its slowest copy's figure over its fastest's, minus one, in
// percent, most sensitive first), the failures, and the candidates whose
// figure has a failed run beside it (not counted as failures).
QString ResultSummary(const QList<TResultBlock> &Blocks);

// The best figure of every candidate of a block with at least one figure,
// in the order of first appearance.
QList<TResultEntry> BestFigures(const TResultBlock &Block);

// "Tarvesk_Mine 23.4 % (16 copies), ..." over such best figures, or "none".
QString PlacementSensitivityText(const QList<TResultEntry> &Best);
