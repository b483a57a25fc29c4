// The time series graph window: its parts, the build of the graph and the
// commands of its pop-up menus.
#include "timeseriesgraphform.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTableView>

#include "celltablemodel.h"
#include "exports/exportlist.h"
#include "model/fields.h"
#include "model/model.h"
#include "results/timeseries/seriesexport.h"
#include "results/timeseries/timelabels.h"
#include "selectedseriesform.h"
#include "text/numtext.h"
#include "views/chart/chart.h"
#include "views/common/look.h"
#include "views/common/windowsize.h"

namespace zova::gui {

// A round marker below a side list, filled with the colour of a clicked line.
class MarkerShape : public QWidget {
public:
    explicit MarkerShape(QWidget* parent) : QWidget(parent) {
        setFixedSize(17, 18);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    void setColour(const QColor& colour) {
        colour_ = colour;
        update();
    }
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(colour_);
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    QColor colour_ = Qt::white;
};

namespace {

// Slot colours, slot 1 first.
const QColor kSlotColours[6] = {{0, 202, 0}, Qt::black, {255, 0, 255}, {0, 0, 255}, {255, 0, 0}, {128, 128, 0}};

constexpr int kStripWidth = 33;  // blank strip left of the date list
constexpr int kDateListWidth = 132;
constexpr int kDateColumnWidth = 110;
constexpr int kRowHeight = 24;
constexpr int kListWidth = 70;
constexpr int kListLeft = 3;
constexpr int kLegendTop = 81;  // top margin plus the chart's offset in its panel
constexpr int kTitleGap = 4;    // pixels between the left list's titles and the axis's values

QString latin1(std::string_view text) { return CellTableModel::text(text); }

QListWidget* sideList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setFrameShape(QFrame::NoFrame);
    list->setFont(look::tahomaPixels(13));
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideNone);
    list->resize(kListWidth, 80);
    // No background of its own: the list lies over the margin where the
    // axis's values are, and must not blot out those it does not cover.
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    list->setPalette(palette);
    list->setAutoFillBackground(false);
    list->viewport()->setAutoFillBackground(false);
    return list;
}

}  // namespace

TTimeSeriesGraphForm::TTimeSeriesGraphForm(const zova::RunResults& results, const zova::Model& model,
                                           zova::UserInterface& ui, std::span<const std::string> fields,
                                           QWidget* parent)
    : QDialog(parent),
      results_(results),
      ui_(ui),
      jobname_(model.text(zova::field::jobname)),
      table_(results, fields),
      pictureSaver_(ui, QCoreApplication::applicationDirPath().toStdString()) {
    setObjectName(QStringLiteral("TimeSeriesGraphForm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(look::tahoma(8));

    buildDateList();
    buildChart();
    buildSideParts();
    buildDateMenu();
    buildChartMenu();
    buildLineInfoMenu();
    watchChart();
    copyChartOnCtrlC();

    layOut();
    selectRows(1, 1);
    build(results_.allRows());
}

// The date list: only the date/time column is wide enough to be seen; the
// series columns stay in the table for the exports and the selected rows.
void TTimeSeriesGraphForm::buildDateList() {
    dateList_ = new QTableView(this);
    dateList_->setObjectName(QStringLiteral("TimeSeriesGrid"));
    dateModel_ = new CellTableModel([this](int col, int row) { return table_.cell(col, row); }, table_.rowCount(),
                                    table_.columnCount(), false, this);
    dateList_->setModel(dateModel_);
    dateList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dateList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dateList_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    dateList_->setWordWrap(false);
    dateList_->setCornerButtonEnabled(false);
    dateList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dateList_->verticalHeader()->hide();
    dateList_->verticalHeader()->setMinimumSectionSize(0);
    dateList_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dateList_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    dateList_->horizontalHeader()->setMinimumSectionSize(0);
    dateList_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dateList_->horizontalHeader()->setStretchLastSection(false);
    dateList_->horizontalHeader()->setFixedHeight(kRowHeight);
    dateList_->horizontalHeader()->setHighlightSections(false);
    dateList_->horizontalHeader()->setSectionsClickable(false);
    QPalette palette = dateList_->palette();
    palette.setColor(QPalette::Base, look::kButtonFace);
    dateList_->setPalette(palette);
    dateList_->setContextMenuPolicy(Qt::CustomContextMenu);
}

// The chart with its six line slots, its title, axes and grid.
void TTimeSeriesGraphForm::buildChart() {
    chart_ = new Chart(this);
    chart_->setObjectName(QStringLiteral("Chart1"));
    for (const QColor& colour : kSlotColours) chart_->setSinglePointAsDot(chart_->addSlot(colour), true);
    chart_->setChartTitleFont(look::tahomaPixels(16, true));
    chart_->setPlotMargins(QMargins(100, 80, 270, 45));
    chart_->setBottomLabelRoom(88);
    chart_->setBottomLabelsTurned(true);
    chart_->setTickLength(ChartAxis::Bottom, 5, 4);
    chart_->setMinorTicks(ChartAxis::Bottom, 4, 2);
    chart_->setEndSpace(ChartAxis::Bottom, 1);
    for (ChartAxis axis : {ChartAxis::Left, ChartAxis::Right}) {
        // The side lists act as the axis titles.
        chart_->setAxisTitle(axis, QString());
        chart_->setAxisTitleFont(axis, look::tahomaPixels(16));
        chart_->setEndSpace(axis, 10);
        chart_->setMinorTicks(axis, 1, 1);
    }
    chart_->setGrid(ChartAxis::Bottom, true);
    chart_->setGrid(ChartAxis::Left, true);
    chart_->setGrid(ChartAxis::Right, true, Qt::DashLine);
}

// The side lists that title the value axes and the markers below them.
void TTimeSeriesGraphForm::buildSideParts() {
    listBox1_ = sideList(chart_, "ListBox1");
    listBox2_ = sideList(chart_, "ListBox2");
    shape1_ = new MarkerShape(chart_);
    shape1_->setObjectName(QStringLiteral("Shape1"));
    shape2_ = new MarkerShape(chart_);
    shape2_->setObjectName(QStringLiteral("Shape2"));
}

// PopupMenu1 of the date list: the range command, "Show all" and the table of
// the selected rows.
void TTimeSeriesGraphForm::buildDateMenu() {
    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    rangeCommand_ = popupMenu1_->addAction(QString());
    showAll_ = popupMenu1_->addAction(QStringLiteral("Show all"));
    QAction* table = popupMenu1_->addAction(QStringLiteral("Show Selected Time Series Table"));
    connect(rangeCommand_, &QAction::triggered, this, &TTimeSeriesGraphForm::showSelectedRange);
    connect(showAll_, &QAction::triggered, this, &TTimeSeriesGraphForm::showAllRows);
    connect(table, &QAction::triggered, this, &TTimeSeriesGraphForm::showSelectedRowsTable);
    connect(popupMenu1_, &QMenu::aboutToShow, this, &TTimeSeriesGraphForm::prepareDateMenu);
    connect(dateList_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popupMenu1_->popup(dateList_->viewport()->mapToGlobal(pos)); });
}

// PopupMenu2 of the chart: the picture, the export and the axis switches.
void TTimeSeriesGraphForm::buildChartMenu() {
    popupMenu2_ = new QMenu(this);
    popupMenu2_->setObjectName(QStringLiteral("PopupMenu2"));
    connect(popupMenu2_->addAction(QStringLiteral("Save this time series  graph  as bitmap (BMP)")),
            &QAction::triggered, this, &TTimeSeriesGraphForm::saveBitmap);
    connect(popupMenu2_->addAction(QStringLiteral("Export preselected  time series  (CSV  format)")),
            &QAction::triggered, this, &TTimeSeriesGraphForm::exportSeries);
    switchH_ = popupMenu2_->addAction(QStringLiteral("Switch axis for H series "));
    switchV_ = popupMenu2_->addAction(QStringLiteral("Switch axis for V series"));
    switchQ_ = popupMenu2_->addAction(QStringLiteral("Switch axes for Q series"));
    connect(switchH_, &QAction::triggered, this, [this] { switchAxis(zova::Quantity::H); });
    connect(switchV_, &QAction::triggered, this, [this] { switchAxis(zova::Quantity::V); });
    connect(switchQ_, &QAction::triggered, this, [this] { switchAxis(zova::Quantity::Q); });
    connect(popupMenu2_, &QMenu::aboutToShow, this, &TTimeSeriesGraphForm::prepareChartMenu);
    connect(chart_, &Chart::rightClicked, this, [this](const QPoint& pos) { popupMenu2_->popup(pos); });
}

// PopupMenu4, the information pop-up of a clicked line.
void TTimeSeriesGraphForm::buildLineInfoMenu() {
    popupMenu4_ = new QMenu(this);
    popupMenu4_->setObjectName(QStringLiteral("PopupMenu4"));
    lineInfo_ = popupMenu4_->addAction(QString());  // says which axis; does nothing
    connect(popupMenu4_, &QMenu::aboutToHide, this, [this] {
        shape1_->hide();
        shape2_->hide();
    });
    connect(chart_, &Chart::lineClicked, this, &TTimeSeriesGraphForm::lineClicked);
}

// What the window does for the chart's drawing, legend and mouse.
void TTimeSeriesGraphForm::watchChart() {
    connect(chart_, &Chart::beforeAxesDrawn, this, &TTimeSeriesGraphForm::refreshAxisTitles);
    connect(chart_, &Chart::slotToggled, this, &TTimeSeriesGraphForm::placeChartParts);
    connect(chart_, &Chart::hovered, this, &TTimeSeriesGraphForm::hovered);
    connect(chart_, &Chart::hoverEnded, chart_, &Chart::hideReadout);
}

// Ctrl+C copies the chart, from the date list too (whose own copy would take
// the current date).
void TTimeSeriesGraphForm::copyChartOnCtrlC() {
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, chart_, &Chart::copyToClipboard);
    dateList_->installEventFilter(this);
}

TTimeSeriesGraphForm::~TTimeSeriesGraphForm() = default;

bool TTimeSeriesGraphForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dateList_ && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        if (event->type() == QEvent::KeyPress) chart_->copyToClipboard();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QWidget* TTimeSeriesGraphForm::leftMarker() const { return shape1_; }
QWidget* TTimeSeriesGraphForm::rightMarker() const { return shape2_; }

void TTimeSeriesGraphForm::layOut() {
    fixScreenSizeLess(this, parentWidget(), 30);
    dateList_->setGeometry(kStripWidth, 0, kDateListWidth, height());
    const int chartLeft = kStripWidth + kDateListWidth;
    chart_->setGeometry(chartLeft, 0, width() - chartLeft, height());
}

void TTimeSeriesGraphForm::build(zova::RowBlock rows) {
    rows_ = rows;
    setWindowTitle(latin1(zova::windowCaption(jobname_)));
    layOut();
    dateList_->setColumnWidth(0, kDateColumnWidth);
    for (int j = 1; j < dateModel_->columnCount(); ++j) dateList_->setColumnWidth(j, 0);

    for (int slot = 1; slot <= chart_->slotCount(); ++slot) {
        chart_->setValueAxis(slot, ValueAxis::Left);
        chart_->clear(slot);
    }
    for (int j = 1; j < table_.columnCount() && j <= chart_->slotCount(); ++j) fillSlot(j);
    zova::GraphSlots state = slotState();
    zova::applyBuildToSlots(state, table_);
    for (std::size_t i = 0; i < state.size(); ++i) quantities_[i] = state[i].quantity;
    dateModel_->setCounts(table_.rowCount(), table_.columnCount());

    // Every line visible before the parts are placed: the side lists name what is shown.
    for (int slot = 1; slot <= chart_->slotCount(); ++slot) chart_->setSlotVisible(slot, true);
    placeChartParts();
    const auto title = zova::chartTitle(jobname_, table_, rows_.firstRow, rows_.lastRow);
    chart_->setChartTitle({latin1(title[0]), latin1(title[1]), latin1(title[2])});
}

void TTimeSeriesGraphForm::fillSlot(int column) {
    if (table_.header(column).empty()) return;
    chart_->setTitle(column, latin1(zova::legendEntry(table_.code(column))));
    const std::vector<std::string> labels =
        zova::timeAxisLabels(table_, rows_.firstRow, rows_.lastRow, results_.dtoutp, ui_);
    const std::vector<double> ys = zova::seriesValues(table_, column, rows_.firstRow, rows_.lastRow);
    QVector<double> xs(static_cast<qsizetype>(ys.size()));
    for (qsizetype i = 0; i < xs.size(); ++i) xs[i] = static_cast<double>(i);
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(labels.size()));
    for (const std::string& label : labels) texts.append(label.empty() ? QString() : latin1(label));
    chart_->appendPoints(column, xs, QVector<double>(ys.begin(), ys.end()), texts);
}

bool TTimeSeriesGraphForm::rightAxisInUse() const {
    for (const zova::GraphSlot& slot : slotState())
        if (slot.visible && slot.axis == zova::ValueAxis::Right) return true;
    return false;
}

// The legend stands at its place in the right margin; while a line is drawn
// against the right axis it moves right of that axis's values (the margin
// grows where they and the legend would not fit), and the right list with it.
void TTimeSeriesGraphForm::placeChartParts() {
    if (rightAxisInUse()) chart_->setLegendRight(kLegendTop);
    else chart_->setLegendAt(QPoint(chart_->width() - 250, kLegendTop));
    const int listTop = chart_->height() / 2 - 80;
    listBox1_->setGeometry(kListLeft, listTop, listBox1_->width(), 80);
    shape1_->move(kListLeft, listTop + 80);
    updateTitleLists();
    for (QWidget* part : {static_cast<QWidget*>(listBox1_), static_cast<QWidget*>(listBox2_),
                          static_cast<QWidget*>(shape1_), static_cast<QWidget*>(shape2_)})
        part->raise();
    shape1_->hide();
    shape2_->hide();
}

// The right list at the legend's left edge, its marker below it.
void TTimeSeriesGraphForm::placeRightList() {
    const QRect legend = chart_->legendRect();
    const int left = rightAxisInUse() && !legend.isEmpty() ? legend.left() : chart_->width() - 250;
    const int listTop = chart_->height() / 2 - 80;
    listBox2_->setGeometry(left, listTop, listBox2_->width(), 80);
    shape2_->move(left, listTop + 80);
}

// How far the left list's titles reach from the chart's left edge; 0 when it has none.
int TTimeSeriesGraphForm::leftTitlesReach() const {
    const QFontMetrics metrics(listBox1_->font());
    const int textMargin = listBox1_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, listBox1_) + 1;
    int reach = 0;
    for (int i = 0; i < listBox1_->count(); ++i) {
        const QListWidgetItem* item = listBox1_->item(i);
        reach = std::max(reach,
                         listBox1_->visualItemRect(item).left() + textMargin + metrics.horizontalAdvance(item->text()));
    }
    return reach > 0 ? listBox1_->x() + listBox1_->frameWidth() + reach : 0;
}

zova::GraphSlots TTimeSeriesGraphForm::slotState() const {
    zova::GraphSlots state;
    for (std::size_t i = 0; i < state.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        state[i].quantity = quantities_[i];
        state[i].visible = chart_->isSlotVisible(slot);
        state[i].axis = chart_->valueAxis(slot);
    }
    return state;
}

void TTimeSeriesGraphForm::refreshAxisTitles() {
    updateTitleLists();
    placeRightList();
}

// The lists' titles, and the room beside the axes they need: known before
// the chart is drawn, so that its layout has it.
void TTimeSeriesGraphForm::updateTitleLists() {
    const zova::AxisTitleLists lists = zova::axisTitleLists(slotState());
    auto fill = [](QListWidget* list, const std::vector<std::string>& titles) {
        QStringList texts;
        for (const std::string& title : titles) texts << latin1(title);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
        if (shown == texts) return;  // most redraws change nothing here
        list->clear();
        list->addItems(texts);
        // As wide as the longest title, so that none is cut off.
        int widest = 0;
        for (const QString& text : texts) widest = std::max(widest, list->fontMetrics().horizontalAdvance(text));
        list->resize(std::max(kListWidth, widest + 2 * list->frameWidth() + 8), list->height());
    };
    fill(listBox1_, lists.left);
    fill(listBox2_, lists.right);
    // The axes' values keep clear of the titles: the left ones of the left
    // list, the right ones of the column where the right list stands.
    const int reach = leftTitlesReach();
    chart_->setSideRoom(reach > 0 ? reach + kTitleGap : 0, listBox2_->count() > 0 ? listBox2_->width() : 0);
}

// The block of selected rows, read from the selection's ranges: listing the
// selected rows one by one takes tens of milliseconds on the largest table.
std::pair<int, int> TTimeSeriesGraphForm::selectedBlock() const {
    const QItemSelection selection = dateList_->selectionModel()->selection();
    if (selection.isEmpty()) {
        const int row = dateModel_->tableRow(std::max(0, dateList_->currentIndex().row()));
        return {row, row};
    }
    int top = selection.first().top();
    int bottom = selection.first().bottom();
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
    }
    return {dateModel_->tableRow(top), dateModel_->tableRow(bottom)};
}

int TTimeSeriesGraphForm::selectionTop() const { return selectedBlock().first; }

int TTimeSeriesGraphForm::selectionBottom() const { return selectedBlock().second; }

void TTimeSeriesGraphForm::selectRows(int top, int bottom) {
    if (dateModel_->rowCount() == 0) return;
    const int last = dateModel_->columnCount() - 1;
    const QItemSelection selection(dateModel_->index(dateModel_->modelRow(top), 0),
                                   dateModel_->index(dateModel_->modelRow(bottom), std::max(0, last)));
    dateList_->selectionModel()->setCurrentIndex(dateModel_->index(dateModel_->modelRow(top), 0),
                                                 QItemSelectionModel::NoUpdate);
    dateList_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TTimeSeriesGraphForm::prepareDateMenu() {
    const auto [top, bottom] = selectedBlock();
    rangeCommand_->setText(latin1(zova::rangeCommandCaption(table_, top, bottom)));
    showAll_->setText(QStringLiteral("Show all"));
}

void TTimeSeriesGraphForm::prepareChartMenu() {
    const zova::SwitchCommands enabled = zova::enabledSwitchCommands(slotState());
    switchH_->setEnabled(enabled.h);
    switchV_->setEnabled(enabled.v);
    switchQ_->setEnabled(enabled.q);
}

void TTimeSeriesGraphForm::showSelectedRange() {
    if (dateModel_->rowCount() == 0) return;
    const auto [top, bottom] = selectedBlock();
    build({top, bottom});
}

void TTimeSeriesGraphForm::showAllRows() { build(results_.allRows()); }

void TTimeSeriesGraphForm::showSelectedRowsTable() {
    const auto [top, bottom] = selectedBlock();
    TShowSelectedTimeSeries window(table_, top, bottom, this);
    window.exec();
}

void TTimeSeriesGraphForm::saveBitmap() {
    pictureSaver_.setInitialFolder(QCoreApplication::applicationDirPath().toStdString());
    pictureSaver_.save(*chart_);
}

void TTimeSeriesGraphForm::exportSeries() {
    // The lines of the rows drawn, made when asked for rather than at every
    // build: the table and the rows drawn cannot change in between.
    zova::saveExport(ui_, zova::kSeriesExport,
                     zova::exportFileText(zova::exportLines(table_, rows_.firstRow, rows_.lastRow)));
}

void TTimeSeriesGraphForm::switchAxis(zova::Quantity quantity) {
    zova::GraphSlots state = slotState();
    zova::switchAxis(state, quantity);
    for (std::size_t i = 0; i < state.size(); ++i) chart_->setValueAxis(static_cast<int>(i) + 1, state[i].axis);
    placeChartParts();
}

void TTimeSeriesGraphForm::lineClicked(int slot, const QPoint& globalPos) {
    if (!zova::slotRespondsToClick(slot - 1)) return;
    const zova::GraphSlot state = slotState()[static_cast<std::size_t>(slot - 1)];
    MarkerShape* marker = state.axis == zova::ValueAxis::Left ? shape1_ : shape2_;
    marker->setColour(chart_->colour(slot));
    marker->show();
    marker->raise();
    lineInfo_->setText(latin1(zova::lineInfoText(state.quantity, state.axis)));
    popupMenu4_->popup(globalPos);
}

QString TTimeSeriesGraphForm::readoutText(double x) const {
    const int points = rows_.lastRow - rows_.firstRow + 1;
    if (table_.seriesCount() == 0 || points <= 0 || table_.rowCount() <= 1) return {};
    const int row = rows_.firstRow + std::clamp(static_cast<int>(std::lround(x)), 0, points - 1);
    QString text = latin1(table_.dateTime(row));
    for (int j = 1; j < table_.columnCount() && j <= chart_->slotCount(); ++j)
        if (chart_->isSlotVisible(j))
            text += QLatin1Char('\n') + latin1(table_.code(j)) + QStringLiteral(": ") +
                    latin1(zova::trimBlanks(table_.cell(j, row)));
    return text;
}

void TTimeSeriesGraphForm::hovered(double x, const QPoint& pos) {
    const QString text = readoutText(x);
    if (text.isEmpty()) chart_->hideReadout();
    else chart_->showReadout(text, pos);
}

}  // namespace zova::gui
