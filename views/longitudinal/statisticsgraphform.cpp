// The statistics graph window: set-up on show, the computation over a range
// of rows, the date/time list with its pop-up, pictures and the export.
#include "statisticsgraphform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "exports/exportlist.h"
#include "nodelinechart.h"
#include "results/common/runresults.h"
#include "statisticstableform.h"
#include "views/chart/chart.h"
#include "views/chart/chartcolumn.h"
#include "views/chart/picturesaver.h"
#include "views/common/formparts.h"
#include "views/common/look.h"
#include "views/common/rowblocklist.h"

namespace zova::gui {

using zova::LineQuantity;

namespace {

// Maximum, average, minimum.
const QColor kSlotColours[3] = {QColor(68, 102, 163), QColor(243, 156, 53), look::kFuchsia};
constexpr int kChartInset = 4;

// Takes the view's size explicitly, so the text need not be null-terminated.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TStatisticsGraphForm::TStatisticsGraphForm(const zova::RunResults& results, zova::UserInterface& ui, QWidget* parent)
    : QDialog(parent), results_(results), ui_(ui), pictures_(std::make_unique<PictureSaver>(ui, "C:")) {
    setObjectName(qt(zova::kStatisticsWindowTitle));
    setWindowTitle(qt(zova::kStatisticsWindowTitle));
    closeButtonOnly(this);
    setFont(look::tahoma(8));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The caption panel starts empty; compute writes the statistics caption into it.
    panel_ = makeCaptionPanel(QString(), this);
    column->addWidget(panel_);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    column->addLayout(row, 1);
    dateTmeGrid_ = new RowBlockList(results_, this);
    row->addWidget(dateTmeGrid_);

    // buildCharts must come before buildMenus: the menus are attached through chart(q), which
    // reads charts_.
    buildCharts();
    // Stretch 1 gives the stacked charts all the width the date/time list does not take.
    row->addWidget(new StackedCharts({charts_[0], charts_[1], charts_[2]}, kChartInset, this), 1);
    buildMenus();
    copyChartOnCtrlC(this, charts_);
    // Before the window exists, so that its position is that of its frame.
    fixScreenSize(this, parent);
}

TStatisticsGraphForm::~TStatisticsGraphForm() = default;

// index(quantity) is the one mapping used for charts_, chartMenus_ and the name arrays in
// buildCharts and buildMenus, so those name arrays must follow the order of LineQuantity.
Chart* TStatisticsGraphForm::chart(LineQuantity quantity) const { return charts_[index(quantity)]; }
QMenu* TStatisticsGraphForm::listMenu() const { return dateTmeGrid_->menu(); }
QMenu* TStatisticsGraphForm::chartMenu(LineQuantity quantity) const { return chartMenus_[index(quantity)]; }

void TStatisticsGraphForm::buildCharts() {
    const char* names[3] = {"ChartH", "ChartQ", "ChartV"};
    for (LineQuantity q : zova::kLineQuantities) {
        auto* chart = new Chart(this);
        chart->setObjectName(QLatin1String(names[index(q)]));
        // One slot per colour in the listed order; compute draws lines[0..2] into slots 1..3, so
        // this order must match the order of the three lines statistics_.chart returns.
        for (const QColor& colour : kSlotColours) chart->addSlot(colour);
        chart->setLegendBold(true);
        chart->setEndSpace(ChartAxis::Left, 12);
        chart->setChartTitle({qt(zova::statisticsChartTitle(q))});
        chart->setAxisTitle(ChartAxis::Left, qt(zova::statisticsAxisTitle(q)));
        chart->setHint(qt(zova::statisticsChartHint(q)));
        chart->canvas()->setFocusPolicy(Qt::ClickFocus);
        // Clicking a chart's title opens that quantity's table, modally, through showTable.
        connect(chart, &Chart::titleClicked, this, [this, q] { showTable(q); });
        charts_[index(q)] = chart;
    }
}

void TStatisticsGraphForm::buildMenus() {
    // Choosing a block recomputes over its rows; choosing all recomputes over rows 1 to lastRow,
    // the same range setUp uses.
    connect(dateTmeGrid_, &RowBlockList::rangeChosen, this,
            [this](zova::RowBlock block) { compute(block.firstRow, block.lastRow); });
    connect(dateTmeGrid_, &RowBlockList::allChosen, this, [this] { compute(1, results_.lastRow()); });

    const char* names[3] = {"PopupMenuH", "PopupMenuQ", "PopupMenuV"};
    for (LineQuantity q : zova::kLineQuantities)
        chartMenus_[index(q)] = addPictureAndExportMenu(
            this, chart(q), names[index(q)], qt(zova::kStatisticsBitmapCommand), qt(zova::kStatisticsExportCommand),
            [this, q] { savePicture(q); }, [this] { exportStatistics(); });
}

void TStatisticsGraphForm::showEvent(QShowEvent* event) {
    // Set-up runs once, on the first show; later shows keep whatever range was computed last.
    if (!setUpDone_) {
        setUpDone_ = true;
        setUp();
    }
    QDialog::showEvent(event);
}

void TStatisticsGraphForm::setUp() { compute(1, results_.lastRow()); }

std::pair<int, int> TStatisticsGraphForm::selectedBlock() const {
    const zova::RowBlock block = dateTmeGrid_->selectedBlock();
    return {block.firstRow, block.lastRow};
}

void TStatisticsGraphForm::compute(int firstrow, int lastrow) {
    // The range is stored before computing, so firstrow() and lastrow() report the request even
    // when the computation stops on a cell that is not a number.
    firstrow_ = firstrow;
    lastrow_ = lastrow;
    statistics_ = zova::computeStatistics(results_, firstrow, lastrow);
    panel_->setText(QString::fromStdString(zova::statisticsCaption(statistics_)));
    // The three charts always show the same computation, also one cut short.
    for (LineQuantity q : zova::kLineQuantities) {
        Chart* c = chart(q);
        const std::array<zova::NodeLine, 3>& lines = statistics_.chart(q);
        // Slots run 1..3 while the lines are indexed 0..2, hence slot - 1.
        for (int slot = 1; slot <= 3; ++slot) drawNodeLine(*c, slot, lines[static_cast<std::size_t>(slot - 1)]);
    }
    // The error is reported only after the caption and all three charts have been redrawn.
    if (statistics_.error) ui_.error(*statistics_.error);
}

void TStatisticsGraphForm::showTable(LineQuantity quantity) {
    // The table is a local dialog parented to this window; exec blocks until it closes, so the
    // table's reference to this window stays valid while it is open.
    TStatisticsTableForm table(*this, quantity);
    table.exec();
}

void TStatisticsGraphForm::savePicture(LineQuantity quantity) { pictures_->save(*chart(quantity)); }

void TStatisticsGraphForm::exportStatistics() {
    // Exports the last computation, whatever range it covered.
    zova::saveExport(ui_, zova::kStatisticsExport, zova::statisticsExportText(statistics_));
}

}  // namespace zova::gui
