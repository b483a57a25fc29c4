// The statistics table window: its grid filled and placed when shown.
#include "statisticstableform.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "results/longitudinal/statisticstable.h"
#include "statisticsgraphform.h"
#include "views/chart/chart.h"
#include "views/common/formparts.h"
#include "views/common/look.h"
#include "views/common/rowblocklist.h"

namespace zova::gui {

using zova::LineQuantity;

namespace {

// Set on the vertical header in fill, so the row captions get this width.
constexpr int kCaptionColumnWidth = 100;
constexpr int kColumnWidth = 64;  // the grid's default column width

}  // namespace

TStatisticsTableForm::TStatisticsTableForm(TStatisticsGraphForm& graph, LineQuantity quantity)
    : QDialog(&graph), graph_(graph), code_(quantity), grid_(new QTableWidget(this)) {
    setObjectName(QStringLiteral("StatisticsTableForm"));
    closeButtonOnly(this);
    setFont(look::tahoma(8));
    // The title comes from the graph's current statistics; the cells are filled later, on the
    // first show, from the statistics as they are then.
    setWindowTitle(QString::fromStdString(zova::statisticsTable(graph.statistics(), quantity).title));
    // The size is fixed because the row height below is derived from kClientHeight.
    setFixedSize(kClientWidth, kClientHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setShowGrid(true);
    // No vertical scroll bar: the header and the three rows are sized to fill the height exactly.
    // The horizontal bar is always on because the columns may exceed the width.
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->verticalHeader()->setHighlightSections(false);
    // The header row and the three rows share what the scroll bar leaves.
    const int scrollBar = grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_);
    // With a frame of 1 pixel and a 17-pixel scroll bar: (105 - 2 - 17) / 4 = 86 / 4 = 21 pixels
    // per row, header included; integer division drops the remainder.
    const int rowHeight = (kClientHeight - 2 * grid_->frameWidth() - scrollBar) / 4;
    grid_->horizontalHeader()->setFixedHeight(rowHeight);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(rowHeight);

    // The grid would copy only its current cell.
    grid_->installEventFilter(this);
    place();
}

// Beside the date/time list, and by the chart clicked: its top within the
// graph window's chart area serves as a screen position. Placed before the
// window exists, so that the position is that of its frame.
void TStatisticsTableForm::place() {
    // To the right of the date/time list, 20 pixels from the graph window's frame edge plus the
    // list's width.
    const int left = graph_.frameGeometry().left() + graph_.dateList()->width() + 20;
    const QRect chart = graph_.chart(code_)->geometry();
    const int ownHeight = kClientHeight + frameHeightOf(&graph_);
    // The bottom chart (V) gets the table above its top, moved up by the table's own height with
    // frame; the other charts get it 20 pixels below their bottom edge. For example, with a V
    // chart top of 300 and a 30-pixel frame: 300 - (105 + 30) = 165.
    const int top = code_ == LineQuantity::V ? chart.top() - ownHeight : chart.top() + chart.height() + 20;
    move(left, top);
}

bool TStatisticsTableForm::eventFilter(QObject* watched, QEvent* event) {
    // Only Copy key presses on the grid are consumed; every other event goes to the default
    // handling.
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copySelection();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TStatisticsTableForm::showEvent(QShowEvent* event) {
    // Filled once, on the first show.
    if (!filled_) {
        filled_ = true;
        fill();
    }
    QDialog::showEvent(event);
}

void TStatisticsTableForm::fill() {
    const zova::StatisticsTable table = zova::statisticsTable(graph_.statistics(), code_);
    // Table column 0 holds the row captions and table row 0 the headers, so the grid has one
    // column fewer. For example, columnCount 11 gives 10 grid columns, and table cell (k, row)
    // lands in grid cell (row - 1, k - 1).
    const int columns = table.columnCount() - 1;
    grid_->setRowCount(3);
    grid_->setColumnCount(columns);
    grid_->verticalHeader()->setFixedWidth(kCaptionColumnWidth);
    for (int row = 1; row <= 3; ++row)
        grid_->setVerticalHeaderItem(row - 1, new QTableWidgetItem(QString::fromStdString(table.cell(0, row))));
    for (int k = 1; k <= columns; ++k) {
        grid_->setHorizontalHeaderItem(k - 1, new QTableWidgetItem(QString::fromStdString(table.cell(k, 0))));
        for (int row = 1; row <= 3; ++row)
            grid_->setItem(row - 1, k - 1, new QTableWidgetItem(QString::fromStdString(table.cell(k, row))));
    }
    // With no columns there is no cell to make current.
    if (columns > 0) grid_->setCurrentCell(0, 0);
}

void TStatisticsTableForm::copySelection() const {
    const QString cells = selectedCellsText(*grid_);
    // An empty selection copies nothing, so the clipboard keeps its contents; otherwise a line
    // break is appended after the last line.
    if (!cells.isEmpty()) QApplication::clipboard()->setText(cells + QLatin1Char('\n'));
}

}  // namespace zova::gui
