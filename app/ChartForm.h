#pragma once
// The chart window: the report's benchmark lines as a bar chart, the same
// chart that tarvesk-results draws from result files.  While it shows, it
// follows the report; it saves the chart as PNG or SVG.
#include "ResultChart.h"

#include <QWidget>

#include <functional>

class QBarSet;
class QChart;
class QChartView;
class QFileDialog;
class QPushButton;
class TReport;

class TChartForm : public QWidget {
    Q_OBJECT

public:
    // Runs a handler the way the owner's events run theirs: an error that
    // leaves it goes to the owner's error report.
    using THandlerRunner = std::function<void(const std::function<void()> &Handler)>;

    // The chart shows the lines of Report, which it follows.
    TChartForm(const TReport &Report, THandlerRunner RunHandler, QWidget *Parent = nullptr);

    QChartView *ChartView;
    QPushButton *SaveChartButton;
    QFileDialog *SaveDialog;

    // What the chart shows now.
    const TChartData &Data() const { return Shown; }
    QChart *Chart() const;

    // Reads the report anew and redraws at once, so that the chart keeps up
    // with commands that hold the window's thread.
    void Refresh();
    // Writes the chart at the size it shows, PNG or SVG by the suffix.
    void SaveChart(const QString &FileName);
    void SaveChartButtonClick();
    // Shows the dialog and returns whether the user confirmed; tests replace it.
    std::function<bool(QFileDialog &Dialog)> ExecSaveDialog;
    // The pointer entered (or left) the bar of Set in category Category: the
    // tool tip shows that copy's figure and layout facts.
    void BarHovered(bool Entered, int Category, QBarSet *Set);

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void deliverChartEvents();

    const TReport &Report;
    THandlerRunner RunHandler;
    TChartData Shown;
};
