#include "ChartForm.h"

#include "EntryLayout.h"
#include "Report.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QHelpEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolTip>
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
    ChartView->viewport()->installEventFilter(this);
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
    for (QAbstractSeries *Series : ChartView->chart()->series()) {
        if (auto *Bars = qobject_cast<QAbstractBarSeries *>(Series))
            connect(Bars, &QAbstractBarSeries::hovered, this, &TChartForm::BarHovered);
    }
    deliverChartEvents();
    ChartView->viewport()->repaint();
}

void TChartForm::BarHovered(bool Entered, int Category, QBarSet *Set)
{
    if (!Entered) {
        ChartView->setToolTip(QString());
        QToolTip::hideText();
        return;
    }
    // the categories run from the bottom up: the fastest group is the last
    const qsizetype Group = Shown.Groups.size() - 1 - Category;
    if (Group < 0 || Group >= Shown.Groups.size())
        return;
    const TChartGroup &Copies = Shown.Groups[Group];
    int Slot = 0;
    while (Slot < ChartSlots && SlotName(Slot) != Set->label())
        ++Slot;
    if (Slot == ChartSlots || !Copies.Figures[Slot])
        return;
    const QString Name = Slot == ChartCopies ? Copies.Name : Copies.Name + QLatin1Char('_') + SlotName(Slot);
    ChartView->setToolTip(ChartTipOf(Name, QString::number(*Copies.Figures[Slot], 'f', 0)));
}

bool TChartForm::eventFilter(QObject *Watched, QEvent *Event)
{
    // The view asks its scene's items for a tool tip, finds none on the
    // bars and hides every tip: over a bar the copy's tip shows instead.
    if (Watched == ChartView->viewport() && Event->type() == QEvent::ToolTip && !ChartView->toolTip().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent *>(Event)->globalPos(), ChartView->toolTip(), ChartView->viewport());
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

void TChartForm::deliverChartEvents()
{
    // The window's commands keep the thread from the event loop for
    // minutes.  Refilling the chart leaves work that the chart's own objects
    // posted to themselves: the removed axes and series are hidden and
    // deleted later (their labels stay on the canvas until then), the
    // layout waits for its request, the scene for its index and repaint
    // calls.  That work, and only that, is done here: never input, never
    // another window's events.
    QList<QPointer<QObject>> Receivers = {ChartView->scene(), ChartView->chart(), ChartView,
                                          ChartView->viewport()};
    for (QGraphicsItem *Item : ChartView->scene()->items()) {
        if (QGraphicsObject *Object = Item->toGraphicsObject())
            Receivers.append(Object);
    }
    for (const QPointer<QObject> &Receiver : std::as_const(Receivers)) {
        if (Receiver)
            QCoreApplication::sendPostedEvents(Receiver, 0);
        // a deferred deletion runs only when asked for by name
        if (Receiver)
            QCoreApplication::sendPostedEvents(Receiver, QEvent::DeferredDelete);
    }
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
