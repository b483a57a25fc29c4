// The node graph window: set-up on show, drawing the ticked times, the bed,
// the information pop-up, pictures and the export.
#include "nodegraphform.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QVBoxLayout>

#include "datelists.h"
#include "exports/exportlist.h"
#include "model/model.h"
#include "nodelinechart.h"
#include "results/common/runresults.h"
#include "views/chart/chart.h"
#include "views/chart/chartcolumn.h"
#include "views/chart/picturesaver.h"
#include "views/common/formparts.h"
#include "views/common/look.h"

namespace zova::gui {

using zova::LineQuantity;

namespace {

// The five line slots, the same in the three charts.
const QColor kLineColours[zova::kNodeGraphSlots] = {QColor(68, 102, 163), QColor(243, 156, 53), look::kFuchsia,
                                                    look::kSilver, Qt::black};
// Darker than the silver line of slot 4, so that line stays visible over it.
const QColor kBedColour(150, 150, 150);
const QString kBedTitle = QStringLiteral("Bed");

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TNodeGraphForm::TNodeGraphForm(const zova::RunResults& results, const zova::Model& model, zova::UserInterface& ui,
                               QWidget* parent)
    : QDialog(parent),
      results_(results),
      model_(model),
      ui_(ui),
      jobName_(model.text(zova::field::jobname)),
      pictures_(std::make_unique<PictureSaver>(ui, "C:")) {
    setObjectName(QStringLiteral("NodeGraphForm"));
    closeButtonOnly(this);
    setFont(look::tahoma(8));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    panel_ = makeCaptionPanel(qt(zova::kNodeGraphPanelCaption), this);
    column->addWidget(panel_);
    controlStrip_ = new QHBoxLayout;
    controlStrip_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(controlStrip_);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    column->addLayout(row, 1);
    timeList_ = new QListView(this);
    timeList_->setObjectName(QStringLiteral("CheckListBox2"));
    timeList_->setFixedWidth(144);
    timeList_->setUniformItemSizes(true);
    timeList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette palette = timeList_->palette();
    palette.setColor(QPalette::Base, look::k3DLight);
    timeList_->setPalette(palette);
    row->addWidget(timeList_);
    times_ = new TickedTimeList(results_, this);
    timeList_->setModel(times_);
    connect(times_, &TickedTimeList::tickChanged, this, [this] { drawTickedTimes(); });

    buildCharts();
    row->addWidget(new StackedCharts({charts_[0], charts_[1], charts_[2]}, 0, this), 1);
    buildMenus();
    copyChartOnCtrlC(this, charts_);
    // Before the window exists, so that its position is that of its frame.
    fixScreenSize(this, parent);
}

TNodeGraphForm::~TNodeGraphForm() = default;

Chart* TNodeGraphForm::chart(LineQuantity quantity) const { return charts_[index(quantity)]; }
QMenu* TNodeGraphForm::chartMenu(LineQuantity quantity) const { return chartMenus_[index(quantity)]; }

void TNodeGraphForm::setTicked(int item, bool ticked) { times_->setTicked(item, ticked); }

bool TNodeGraphForm::isTicked(int item) const {
    return item >= 0 && item < static_cast<int>(times_->ticked().size()) &&
           times_->ticked()[static_cast<std::size_t>(item)];
}

void TNodeGraphForm::buildCharts() {
    const char* names[3] = {"Chart3", "Chart2", "Chart1"};
    for (LineQuantity q : zova::kLineQuantities) {
        auto* chart = new Chart(this);
        chart->setObjectName(QLatin1String(names[index(q)]));
        for (const QColor& colour : kLineColours) chart->addSlot(colour);
        if (q == LineQuantity::H) {
            chart->addSlot(kBedColour, SlotKind::Area);
            // The levels keep their own scale: the bed lies metres below them
            // and would squeeze them into a strip at the top.
            chart->setInAxisRange(kBedSlot, false);
        }
        chart->setLegendBold(true);
        chart->setChartTitleFont(look::tahomaPixels(12, true));
        chart->setEndSpace(ChartAxis::Left, 5);
        chart->canvas()->setFocusPolicy(Qt::ClickFocus);
        charts_[index(q)] = chart;
    }
    connect(chart(LineQuantity::H), &Chart::lineClicked, this,
            [this](int slot, const QPoint& globalPos) { showInformation(slot, globalPos); });
}

void TNodeGraphForm::buildMenus() {
    const char* names[3] = {"PopupMenuH", "PopupMenuQ", "PopupMenuV"};
    for (LineQuantity q : zova::kLineQuantities)
        chartMenus_[index(q)] = addPictureAndExportMenu(
            this, chart(q), names[index(q)], qt(zova::nodeGraphBitmapCommand(q)), qt(zova::nodeGraphExportCommand(q)),
            [this, q] { savePicture(q); }, [this] { exportSeries(); });
    QMenu* levels = chartMenu(LineQuantity::H);
    levels->addSeparator();
    scaleToBed_ = levels->addAction(QStringLiteral("Scale down to the bed"));
    scaleToBed_->setObjectName(QStringLiteral("ScaleToBed"));
    scaleToBed_->setCheckable(true);
    connect(scaleToBed_, &QAction::toggled, this,
            [this](bool on) { chart(LineQuantity::H)->setInAxisRange(kBedSlot, on); });
}

void TNodeGraphForm::showEvent(QShowEvent* event) {
    if (!setUpDone_) {
        setUpDone_ = true;
        setUp();
    }
    QDialog::showEvent(event);
}

void TNodeGraphForm::setUp() {
    setWindowTitle(QString::fromStdString(zova::nodeGraphCaption(jobName_)));
    for (LineQuantity q : zova::kLineQuantities) {
        Chart* c = chart(q);
        c->setAxisTitle(ChartAxis::Left, qt(zova::nodeGraphAxisTitle(q)));
        c->setChartTitle({QString::fromStdString(zova::nodeGraphChartTitle(q, jobName_))});
        c->setMinorTicks(ChartAxis::Bottom, 8, 2);
    }
}

// The whole drawing is rebuilt from the tick marks on every change.
void TNodeGraphForm::drawTickedTimes() {
    graphs_ = zova::drawNodeGraphs(results_, times_->ticked());
    const zova::NodeLine none;  // the slots past the times ticked
    for (LineQuantity q : zova::kLineQuantities) {
        Chart* c = chart(q);
        const std::vector<zova::NodeLine>& lines = graphs_.lines(q);
        for (int slot = 1; slot <= zova::kNodeGraphSlots; ++slot)
            drawNodeLine(*c, slot,
                         slot <= static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(slot - 1)] : none);
    }
    drawBed(!graphs_.linesH.empty() || otherLinesShown_);
    if (graphs_.error) ui_.error(*graphs_.error);
    emit linesRedrawn();
}

void TNodeGraphForm::setOtherLinesShown(bool shown) {
    if (shown == otherLinesShown_) return;
    otherLinesShown_ = shown;
    drawBed(!graphs_.linesH.empty() || otherLinesShown_);
}

// Branch k lies between node k and node k + 1 (x = k - 1 to k) at its bottom
// level: a step at every node. Drawn only under water-level lines.
void TNodeGraphForm::drawBed(bool linesDrawn) {
    Chart* h = chart(LineQuantity::H);
    h->clear(kBedSlot);
    const int n = results_.nrbran;
    if (!linesDrawn || model_.branches.count() != n) {
        h->setTitle(kBedSlot, QString());
        return;
    }
    // One point at a time: points of equal x keep the order they came in.
    for (int k = 1; k <= n; ++k) {
        const double bottom = model_.branches.branch(k).bottom;
        h->append(kBedSlot, k - 1, bottom);
        h->append(kBedSlot, k, bottom);
    }
    h->setTitle(kBedSlot, kBedTitle);
}

void TNodeGraphForm::showInformation(int slot, const QPoint& globalPos) {
    if (slot < 1 || slot > static_cast<int>(graphs_.linesH.size())) return;  // the bed has no pop-up
    const std::array<std::string, 3> entries =
        zova::nodeLineInformation(graphs_.linesH[static_cast<std::size_t>(slot - 1)]);
    if (!informationMenu_) {
        informationMenu_ = new QMenu(this);
        informationMenu_->setObjectName(QStringLiteral("InformationPopup"));
    }
    informationMenu_->clear();
    for (const std::string& entry : entries) informationMenu_->addAction(QString::fromStdString(entry));
    informationMenu_->popup(globalPos);
}

// The Q chart's dialog learns the program's folder only after it closed: its
// first save starts in the dialog's preset folder.
void TNodeGraphForm::savePicture(LineQuantity quantity) {
    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
    if (quantity != LineQuantity::Q) pictures_->setInitialFolder(programFolder);
    pictures_->save(*chart(quantity));
    if (quantity == LineQuantity::Q) pictures_->setInitialFolder(programFolder);
}

void TNodeGraphForm::exportSeries() { zova::saveExport(ui_, zova::kNodesExport, zova::nodeGraphExportText(graphs_)); }

}  // namespace zova::gui
