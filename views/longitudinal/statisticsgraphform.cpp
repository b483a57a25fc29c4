// The statistics graph window: set-up on show, the computation over a range
// of rows, the date/time list with its pop-up, pictures and the export.
#include "statisticsgraphform.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "datelists.h"
#include "exports/exportlist.h"
#include "nodelinechart.h"
#include "results/common/runresults.h"
#include "statisticstableform.h"
#include "views/chart/chart.h"
#include "views/chart/picturesaver.h"
#include "views/common/formparts.h"
#include "views/common/look.h"

namespace zova::gui {

using zova::Quantity;

namespace {

constexpr Quantity kQuantities[3] = {Quantity::H, Quantity::Q, Quantity::V};

// Maximum, average, minimum.
const QColor kSlotColours[3] = {QColor(68, 102, 163), QColor(243, 156, 53), look::kFuchsia};
constexpr int kChartInset = 4;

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
    panel_ = makeCaptionPanel(QString(), this);
    column->addWidget(panel_);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    column->addLayout(row, 1);
    dateTmeGrid_ = new QTableView(this);
    dateTmeGrid_->setObjectName(QStringLiteral("dateTmeGrid"));
    dateTmeGrid_->setFixedWidth(155);
    dateTmeGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dateTmeGrid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    dateTmeGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dateTmeGrid_->verticalHeader()->hide();
    dateTmeGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dateTmeGrid_->verticalHeader()->setDefaultSectionSize(20);
    dateTmeGrid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    dateTmeGrid_->horizontalHeader()->setHighlightSections(false);
    dateTmeGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    dateTmeGrid_->viewport()->installEventFilter(this);
    QPalette palette = dateTmeGrid_->palette();
    palette.setColor(QPalette::Base, look::kButtonFace);
    dateTmeGrid_->setPalette(palette);
    row->addWidget(dateTmeGrid_);

    buildCharts();
    row->addWidget(new StackedCharts({charts_[0], charts_[1], charts_[2]}, kChartInset, this), 1);
    buildMenus();
    copyChartOnCtrlC(this, charts_);
    // Before the window exists, so that its position is that of its frame.
    fixScreenSize(this, parent);
}

TStatisticsGraphForm::~TStatisticsGraphForm() = default;

Chart* TStatisticsGraphForm::chart(Quantity quantity) const { return charts_[index(quantity)]; }
QMenu* TStatisticsGraphForm::chartMenu(Quantity quantity) const { return chartMenus_[index(quantity)]; }

void TStatisticsGraphForm::buildCharts() {
    const char* names[3] = {"ChartH", "ChartQ", "ChartV"};
    for (Quantity q : kQuantities) {
        auto* chart = new Chart(this);
        chart->setObjectName(QLatin1String(names[index(q)]));
        for (const QColor& colour : kSlotColours) chart->addSlot(colour);
        chart->setLegendBold(true);
        chart->setEndSpace(ChartAxis::Left, 12);
        chart->setChartTitle({qt(zova::statisticsChartTitle(q))});
        chart->setAxisTitle(ChartAxis::Left, qt(zova::statisticsAxisTitle(q)));
        chart->setHint(qt(zova::statisticsChartHint(q)));
        chart->canvas()->setFocusPolicy(Qt::ClickFocus);
        connect(chart, &Chart::titleClicked, this, [this, q] { showTable(q); });
        charts_[index(q)] = chart;
    }
}

void TStatisticsGraphForm::buildMenus() {
    listMenu_ = new QMenu(this);
    listMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    subset_ = listMenu_->addAction(QString());
    subset_->setObjectName(QStringLiteral("subset"));
    all_ = listMenu_->addAction(QString());
    all_->setObjectName(QStringLiteral("all"));
    connect(subset_, &QAction::triggered, this, [this] {
        const auto [first, last] = selectedBlock();
        compute(first, last);
    });
    connect(all_, &QAction::triggered, this, [this] { compute(1, results_.lastRow()); });
    connect(dateTmeGrid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { showListMenu(dateTmeGrid_->viewport()->mapToGlobal(pos)); });

    const char* names[3] = {"PopupMenuH", "PopupMenuQ", "PopupMenuV"};
    for (Quantity q : kQuantities) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QLatin1String(names[index(q)]));
        connect(menu->addAction(qt(zova::kStatisticsBitmapCommand)), &QAction::triggered, this,
                [this, q] { savePicture(q); });
        connect(menu->addAction(qt(zova::kStatisticsExportCommand)), &QAction::triggered, this,
                [this] { exportStatistics(); });
        chartMenus_[index(q)] = menu;
        connect(chart(q), &Chart::rightClicked, menu, [menu](const QPoint& globalPos) { menu->popup(globalPos); });
    }
}

void TStatisticsGraphForm::showEvent(QShowEvent* event) {
    if (!setUpDone_) {
        setUpDone_ = true;
        setUp();
    }
    QDialog::showEvent(event);
}

void TStatisticsGraphForm::setUp() {
    dates_ = new DateTimeColumn(results_, this);
    dateTmeGrid_->setModel(dates_);
    dateTmeGrid_->setColumnWidth(0, 102);
    dateTmeGrid_->setCurrentIndex(dates_->index(0, 0));
    compute(1, results_.lastRow());
}

// A right click opens the pop-up over the block already selected: it never
// selects rows itself.
bool TStatisticsGraphForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dateTmeGrid_->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
         event->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        return true;
    return QDialog::eventFilter(watched, event);
}

std::pair<int, int> TStatisticsGraphForm::selectedBlock() const {
    int top = INT_MAX, bottom = -1;
    if (const QItemSelectionModel* selection = dateTmeGrid_->selectionModel())
        for (const QItemSelectionRange& range : selection->selection()) {
            top = std::min(top, range.top());
            bottom = std::max(bottom, range.bottom());
        }
    if (bottom < 0) top = bottom = std::max(0, dateTmeGrid_->currentIndex().row());
    return {top + 1, bottom + 1};
}

void TStatisticsGraphForm::showListMenu(const QPoint& globalPos) {
    const auto [first, last] = selectedBlock();
    const zova::StatisticsListMenu captions = zova::statisticsListMenu(results_, first, last);
    subset_->setText(QString::fromStdString(captions.subsetCaption));
    subset_->setEnabled(captions.subsetEnabled);
    all_->setText(QString::fromStdString(captions.allCaption));
    all_->setEnabled(true);
    listMenu_->popup(globalPos);
}

void TStatisticsGraphForm::compute(int firstrow, int lastrow) {
    firstrow_ = firstrow;
    lastrow_ = lastrow;
    statistics_ = zova::computeStatistics(results_, firstrow, lastrow);
    panel_->setText(QString::fromStdString(zova::statisticsCaption(statistics_)));
    // The three charts always show the same computation, also one cut short.
    for (Quantity q : kQuantities) {
        Chart* c = chart(q);
        const std::array<zova::NodeLine, 3>& lines = statistics_.chart(q);
        for (int slot = 1; slot <= 3; ++slot) drawNodeLine(*c, slot, lines[static_cast<std::size_t>(slot - 1)]);
    }
    if (statistics_.error) ui_.error(*statistics_.error);
}

void TStatisticsGraphForm::showTable(Quantity quantity) {
    TStatisticsTableForm table(*this, quantity);
    table.exec();
}

void TStatisticsGraphForm::savePicture(Quantity quantity) { pictures_->save(*chart(quantity)); }

void TStatisticsGraphForm::exportStatistics() {
    zova::saveExport(ui_, zova::kStatisticsExport, zova::statisticsExportText(statistics_));
}

}  // namespace zova::gui
