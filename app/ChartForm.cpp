#include "ChartForm.h"

#include "Report.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString PngFilter = QStringLiteral("PNG image (*.png)");
const QString SvgFilter = QStringLiteral("SVG image (*.svg)");

} // namespace

TChartForm::TChartForm(const TReport &ShownReport, THandlerRunner Runner, QWidget *Parent)
    : QWidget(Parent, Qt::Window), Report(ShownReport), RunHandler(std::move(Runner))
{
    setObjectName(QStringLiteral("ChartForm"));
    setWindowTitle(QStringLiteral("Chart"));
    resize(800, 600);

    ChartView = new QChartView(CreateChart(Shown), this);
    ChartView->setObjectName(QStringLiteral("ChartView"));
    ChartView->setRenderHint(QPainter::Antialiasing);
    SaveChartButton = new QPushButton(QStringLiteral("Save..."), this);
    SaveChartButton->setObjectName(QStringLiteral("SaveChartButton"));
    SaveChartButton->setAutoDefault(false);
    auto *Layout = new QVBoxLayout(this);
    Layout->addWidget(ChartView, 1);
    Layout->addWidget(SaveChartButton, 0, Qt::AlignRight);

    SaveDialog = new QFileDialog(this);
    SaveDialog->setObjectName(QStringLiteral("SaveChartDialog"));
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setNameFilters({PngFilter, SvgFilter});
    SaveDialog->selectFile(QStringLiteral("Chart.png"));
    ExecSaveDialog = [](QFileDialog &Dialog) { return Dialog.exec() == QDialog::Accepted; };

    connect(SaveChartButton, &QPushButton::clicked, this,
        [this] { RunHandler([this] { SaveChartButtonClick(); }); });
    connect(&Report, &TReport::LineAppended, this, &TChartForm::Refresh);
    connect(&Report, &TReport::LinesReplaced, this, &TChartForm::Refresh);
}

QChart *TChartForm::Chart() const
{
    return ChartView->chart();
}

void TChartForm::Refresh()
{
    if (!isVisible())
        return;
    Shown = ChartDataOfReport(Report.Lines());
    FillChart(*ChartView->chart(), Shown);
    // Only the chart's own layout requests run here, never input: the
    // window's commands keep it busy without an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ChartView->viewport()->repaint();
}

void TChartForm::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    Refresh();
}

void TChartForm::SaveChart(const QString &FileName)
{
    SaveCharts({Shown}, ChartView->size(), FileName);
}

void TChartForm::SaveChartButtonClick()
{
    if (!ExecSaveDialog(*SaveDialog) || SaveDialog->selectedFiles().isEmpty())
        return;
    QString FileName = SaveDialog->selectedFiles().front();
    if (QFileInfo(FileName).suffix().isEmpty())
        FileName += SaveDialog->selectedNameFilter() == SvgFilter ? QStringLiteral(".svg")
                                                                  : QStringLiteral(".png");
    SaveChart(FileName);
}
