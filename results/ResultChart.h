#pragma once
// The bar chart of benchmark figures, shared by the window and by
// tarvesk-results: one group per implementation, its copies a to d side by
// side in one colour each, the groups in order of their best copy.
#include "ResultData.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QChart;

// A slot per copy: a..d of the built-ins and up to 64 placements of a
// loaded routine (a, b, .. z, aa, .. bl), and a last slot for a candidate
// whose name has no copy suffix (one brought in with --load may be named
// anyhow).
constexpr int ChartCopies = 64;
constexpr int ChartSlots = ChartCopies + 1;

struct TChartGroup {
    QString Name;   // the name stem, or the whole name without copy letter
    std::array<std::optional<double>, ChartSlots> Figures;
    double Best = 0;
};

struct TChartData {
    QString Title;
    QString AxisTitle;         // the figure and its unit
    QList<TChartGroup> Groups; // fastest group first

    bool UsesSlot(int Slot) const;
};

// Each candidate's best figure; failed runs and validation lines give no bar.
TChartData ChartDataOf(const QList<TResultEntry> &Entries, const QString &FigureName = QStringLiteral("runtime"));
// The same one entry at a time, for a block read line by line: it holds
// the groups, not the entries.
class TChartGrouping {
public:
    void Add(const TResultEntry &Entry);
    TChartData Take(const QString &FigureName);

private:
    TChartData Data;
    QHash<QString, qsizetype> GroupOf;
};
// A block's chart title: its machine and date.
QString ChartTitleOf(const TResultBlock &Block);
// From the report's lines, read as the result files hold them.
TChartData ChartDataOfReport(const QStringList &Lines);
// From one benchmark block, titled with its machine and date.
TChartData ChartDataOfBlock(const TResultBlock &Block);

QColor CopyColor(int Slot);
QString SlotName(int Slot);   // the copy suffix, and "other"

// A new chart of the data; the caller owns it.
QChart *CreateChart(const TChartData &Data);
// Fills Chart anew with Data, keeping the chart object (the window's view
// holds it).
void FillChart(QChart &Chart, const TChartData &Data);

// What one picture holds: at most ChartLimit charts one below the other,
// and as PNG at most ChartPixelLimit pixels, since the image is made whole
// in memory before it is written.
inline constexpr int ChartLimit = 40;
inline constexpr qint64 ChartPixelLimit = qint64(64) << 20;

// Draws the charts one below the other into an image of the given size,
// PNG or SVG by the file name's suffix.  Needs a QApplication.  Raises
// TarveskError naming the file when it cannot be written, the suffix is
// neither, or the picture would exceed the limits above.  What Qt reports
// while drawing is not passed on item by item: one line gives the count
// and the first.
void SaveCharts(const QList<TChartData> &Charts, QSize Size, const QString &FileName);
