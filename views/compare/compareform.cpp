// The comparison window.
#include "compareform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>

#include "calibrationdialog.h"
#include "compare/computedlevels.h"
#include "exports/exportlist.h"
#include "text/numtext.h"
#include "views/chart/chart.h"
#include "views/common/formparts.h"
#include "views/common/windowsize.h"

namespace zova::gui {

namespace {

// Turns the model's and the session's std::string text into QString.
QString text(const std::string& s) { return QString::fromStdString(s); }

// A missing figure shows as a dash; e.g. a skill row without a correlation has - in that cell.
QString fixed(const std::optional<double>& value, int decimals) {
    return value ? text(formatFixed(*value, decimals)) : QStringLiteral("-");
}

constexpr int kSideWidth = 330;
// Compared with width() when the along-line page is built, after fixScreenSizeLess has sized the
// window. On a 1366-pixel-wide screen the window is under 1266 wide, so the legends go inside.
constexpr int kNarrowWindow = 1600;  // narrower windows get the legends inside the plots
// Stored as each item's UserRole data. Kept runs store their index in the session's kept list,
// which is never negative, so -1 cannot clash.
constexpr int kCurrentRunItem = -1;  // the run list's item of the current run (else the kept run's index)

// Selectable but not editable: cells can be copied but not typed into.
QTableWidgetItem* cell(const QString& s, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(s);
    item->setTextAlignment(align);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

QTableWidget* makeTable(const char* name, QWidget* parent) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(name);
    // A contiguous selection gives Ctrl+C a block of cells (see copy).
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->setWordWrap(true);
    table->setToolTip("Ctrl+C copies the selected cells");
    return table;
}

// A row of widgets from the left.
QHBoxLayout* leftAligned(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) row->addWidget(w);
    row->addStretch(1);
    return row;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // With autoDefault off, Enter in this dialog does not press the side panel's or the pages'
    // buttons.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TCompareForm::TCompareForm(const RunResults& results, const Model& model, compare::ComparisonSession& session,
                           UserInterface& ui, CompareHost host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      results_(results),
      model_(model),
      session_(session),
      ui_(ui),
      host_(std::move(host)),
      pictures_(ui, "C:") {
    setObjectName("CompareForm");
    setWindowTitle("Compare runs and observations            Job Name: " + text(model.text(field::jobname)));
    setModal(true);
    // Sized before the pages are built, because buildAlongLinePage reads width() to place the
    // legends.
    fixScreenSizeLess(this, parent, 100);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    panel_ = makeCaptionPanel("Compare runs and observations", this);
    panel_->setObjectName("Panel1");
    outer->addWidget(panel_);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(6, 6, 6, 6);
    body->setSpacing(6);
    outer->addLayout(body, 1);
    body->addWidget(buildSidePanel());

    pages_ = new QTabWidget(this);
    pages_->setObjectName("pages");
    pages_->addTab(buildAlongLinePage(), "Along the node line");
    pages_->addTab(buildTimePage(), "Water level at a node");
    pages_->addTab(buildSkillPage(), "Skill of the current run");
    pages_->addTab(buildRunsPage(), "Runs along the node line");
    body->addWidget(pages_, 1);
    // The time chart is drawn only while its tab is shown. Changes elsewhere set timeDirty_, and
    // switching to the tab draws it once.
    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        if (pages_->currentWidget() == timeChart_->parentWidget() && timeDirty_) drawTime();
    });

    // One menu serves every chart; its picture and copy actions act on currentChart_, which
    // chartMenu sets to the chart right-clicked.
    chartMenu_ = new QMenu(this);
    chartMenu_->setObjectName("PopupMenu2");
    connect(chartMenu_->addAction("Save this graph as picture (BMP, PNG or SVG)"), &QAction::triggered, this,
            [this] { savePicture(currentChart_); });
    connect(chartMenu_->addAction("Copy this graph  (Ctrl+C)"), &QAction::triggered, this,
            [this] { currentChart_->copyToClipboard(); });
    chartMenu_->addSeparator();
    connect(chartMenu_->addAction("Export skill figures  (skill.csv)"), &QAction::triggered, this,
            &TCompareForm::exportSkill);
    connect(chartMenu_->addAction("Export comparison of two runs  (compare.csv)"), &QAction::triggered, this,
            &TCompareForm::exportComparison);

    // A window-wide Ctrl+C goes to copy(), which picks a table or the current chart.
    auto* copyAction = new QAction(this);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setShortcutContext(Qt::WindowShortcut);
    connect(copyAction, &QAction::triggered, this, &TCompareForm::copy);
    addAction(copyAction);

    // Last, once every widget that the fill methods touch exists.
    refresh();
}

TCompareForm::~TCompareForm() = default;

// ---- Building ----------------------------------------------------------------

QWidget* TCompareForm::buildSidePanel() {
    auto* side = new QWidget(this);
    side->setFixedWidth(kSideWidth);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* runsBox = new QGroupBox("Runs", side);
    auto* runsColumn = new QVBoxLayout(runsBox);
    runs_ = new QListWidget(runsBox);
    runs_->setObjectName("runs");
    runs_->setToolTip("The current run and up to six kept runs");
    runsColumn->addWidget(runs_);
    auto* runsHint = new QLabel("Tick a run to draw it; double-click a kept run to rename it.", runsBox);
    runsHint->setWordWrap(true);
    runsColumn->addWidget(runsHint);
    keep_ = button("Keep this run", "keep", runsBox);
    keep_->setToolTip("Keep the current run's water levels to compare later runs with (until the program closes)");
    removeRun_ = button("Remove", "removeRun", runsBox);
    runsColumn->addLayout(leftAligned({keep_, removeRun_}));
    column->addWidget(runsBox, 1);
    connect(keep_, &QPushButton::clicked, this, &TCompareForm::keepThisRun);
    connect(removeRun_, &QPushButton::clicked, this, &TCompareForm::removeSelectedRun);
    // itemChanged fires for a tick and for a finished rename, and also while fillRunList builds
    // the list; runItemChanged ignores the last through filling_.
    connect(runs_, &QListWidget::itemChanged, this, &TCompareForm::runItemChanged);

    auto* observedBox = new QGroupBox("Observations (measured water levels)", side);
    auto* observedColumn = new QVBoxLayout(observedBox);
    observed_ = makeTable("observations", observedBox);
    observed_->setColumnCount(3);
    observed_->setHorizontalHeaderLabels({"File", "Node", "Measurements"});
    // One whole row at a time: removeSelectedObservations takes the current row as the index into
    // the session's observations.
    observed_->setSelectionBehavior(QAbstractItemView::SelectRows);
    observed_->setSelectionMode(QAbstractItemView::SingleSelection);
    observed_->verticalHeader()->hide();
    observed_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    observed_->setWordWrap(false);
    observed_->setTextElideMode(Qt::ElideMiddle);
    observed_->setToolTip({});
    observedColumn->addWidget(observed_);
    auto* nodeCaption = new QLabel("Node", observedBox);
    nodeBox_ = new QSpinBox(observedBox);
    nodeBox_->setObjectName("node");
    nodeBox_->setPrefix("H");
    // The current run's nodes only at first; fillNodeChoices widens the range to the kept runs'
    // nodes.
    nodeBox_->setRange(1, std::max(1, results_.nrnode));
    nodeCaption->setBuddy(nodeBox_);
    addObserved_ = button("Add observations...", "addObservations", observedBox);
    addObserved_->setToolTip("A text file of lines dd/mm/yyyy hh:mm,LEVEL measured at the node chosen");
    removeObserved_ = button("Remove", "removeObservations", observedBox);
    observedColumn->addLayout(leftAligned({nodeCaption, nodeBox_, addObserved_, removeObserved_}));
    column->addWidget(observedBox, 1);
    connect(addObserved_, &QPushButton::clicked, this, &TCompareForm::addObservations);
    connect(removeObserved_, &QPushButton::clicked, this, &TCompareForm::removeSelectedObservations);

    calibrate_ = button("Calibrate Chezy...", "calibrate", side);
    calibrate_->setToolTip("Find the factor on every branch's Chezy coefficient that fits the measurements best");
    column->addWidget(calibrate_);
    connect(calibrate_, &QPushButton::clicked, this, [this] { calibrate(); });
    return side;
}

QWidget* TCompareForm::buildAlongLinePage() {
    auto* page = new QWidget(pages_);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);
    // These follow the order of AlongLine, since chart i gets the quantity
    // static_cast<AlongLine>(i).
    const char* names[4] = {"ChartRange", "ChartMean", "ChartM2Amplitude", "ChartM2Lag"};
    // On a small screen a legend beside each of the four plots would leave
    // them too narrow: it goes into the plot's upper left corner, where the
    // lines start together at the mouth.
    const bool narrow = width() < kNarrowWindow;
    for (int i = 0; i < 4; ++i) {
        along_[i] = new Chart(page);
        along_[i]->setObjectName(names[i]);
        setUpAlongLineChart(*along_[i], static_cast<AlongLine>(i));
        if (narrow) along_[i]->setLegendInside(Qt::AlignTop | Qt::AlignLeft);
        // Two by two: chart 1 at row 0, column 1; chart 2 at row 1, column 0; chart 3 at row 1,
        // column 1.
        grid->addWidget(along_[i], i / 2, i % 2);
        watchChart(along_[i]);
    }
    // Gives the menu and Ctrl+C a chart to act on before the mouse has entered any.
    currentChart_ = along_[0];
    return page;
}

QWidget* TCompareForm::buildTimePage() {
    auto* page = new QWidget(pages_);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel("Water level at node", page);
    timeNode_ = new QComboBox(page);
    timeNode_->setObjectName("timeNode");
    caption->setBuddy(timeNode_);
    row->addWidget(caption);
    row->addWidget(timeNode_);
    row->addSpacing(16);
    auto* fromCaption = new QLabel("from", page);
    timeFrom_ = new QComboBox(page);
    timeFrom_->setObjectName("timeFrom");
    fromCaption->setBuddy(timeFrom_);
    auto* forCaption = new QLabel("for", page);
    timeDays_ = new QComboBox(page);
    timeDays_->setObjectName("timeDays");
    forCaption->setBuddy(timeDays_);
    for (const auto& [caption, days] :
         {std::pair{"1 day", 1}, {"2 days", 2}, {"3 days", 3}, {"7 days", 7}, {"15 days", 15}, {"the whole run", 0}})
        timeDays_->addItem(caption, days);
    // Three days at first.
    timeDays_->setCurrentIndex(2);
    for (QWidget* w : std::initializer_list<QWidget*>{fromCaption, timeFrom_, forCaption, timeDays_}) row->addWidget(w);
    row->addStretch(1);
    column->addLayout(row);
    timeChart_ = new Chart(page);
    timeChart_->setObjectName("ChartTime");
    setUpTimeChart(*timeChart_);
    column->addWidget(timeChart_, 1);
    watchChart(timeChart_);
    // A change of node, day or length marks the chart stale and draws it only if its tab is
    // showing. fillNodeChoices and fillDayChoices block these signals while they refill, and
    // refresh draws afterwards.
    for (QComboBox* box : {timeNode_, timeFrom_, timeDays_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            timeDirty_ = true;
            if (pages_->currentWidget() == timeChart_->parentWidget()) drawTime();
        });
    return page;
}

namespace {

// A page of a line of text, a table under it and its export button.
struct TablePage {
    QWidget* page;
    QLabel* note;
    QTableWidget* table;
    QPushButton* save;
};

// Only builds the widgets; the caller names the note, connects the save button and keeps the
// pointers it needs.
TablePage tablePage(QWidget* parent, const char* tableName, const QString& saveCaption, const char* saveName) {
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    auto* note = new QLabel(page);
    column->addWidget(note);
    auto* table = makeTable(tableName, page);
    column->addWidget(table, 1);
    auto* save = button(saveCaption, saveName, page);
    column->addLayout(leftAligned({save}));
    return {page, note, table, save};
}

}  // namespace

QWidget* TCompareForm::buildSkillPage() {
    const TablePage parts = tablePage(pages_, "skill", "Export skill.csv...", "exportSkill");
    skillSummary_ = parts.note;
    skillSummary_->setObjectName("skillSummary");
    skillSummary_->setWordWrap(true);
    skill_ = parts.table;
    connect(parts.save, &QPushButton::clicked, this, &TCompareForm::exportSkill);
    return parts.page;
}

QWidget* TCompareForm::buildRunsPage() {
    const TablePage parts = tablePage(pages_, "runsTable", "Export compare.csv...", "exportCompare");
    parts.note->setText("The runs ticked, node by node over all their rows; compare.csv holds the first two.");
    runsTable_ = parts.table;
    connect(parts.save, &QPushButton::clicked, this, &TCompareForm::exportComparison);
    return parts.page;
}

void TCompareForm::watchChart(Chart* chart) {
    // The filter on the canvas lets eventFilter follow the chart under the mouse. A right click
    // makes that chart the menu's target before the menu opens.
    chart->canvas()->installEventFilter(this);
    connect(chart, &Chart::rightClicked, this, [this, chart](const QPoint& pos) { chartMenu(chart)->popup(pos); });
}

bool TCompareForm::eventFilter(QObject* watched, QEvent* event) {
    // Entering or pressing on a canvas makes its chart the target of the menu and of Ctrl+C; the
    // event is passed on, not consumed.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseButtonPress) {
        for (Chart* chart : along_)
            if (chart->canvas() == watched) currentChart_ = chart;
        if (timeChart_->canvas() == watched) currentChart_ = timeChart_;
    }
    return QDialog::eventFilter(watched, event);
}

QMenu* TCompareForm::chartMenu(Chart* chart) {
    currentChart_ = chart;
    return chartMenu_;
}

// ---- Filling -------------------------------------------------------------------

void TCompareForm::refresh() {
    // Row moments are cached per current run. They are recomputed only when the session's current
    // run has changed or none have been made yet.
    if (timesOfRun_ != session_.currentRun() || currentTimes_.empty()) {
        currentTimes_ = compare::rowMoments(results_);
        timesOfRun_ = session_.currentRun();
    }
    // The report comes before fillNodeChoices, which picks its first observed node, and before the
    // charts and the skill table, which show it.
    report_ = compare::assessSkill(results_, session_.series());
    fillRunList();
    fillObservationTable();
    fillNodeChoices();
    fillDayChoices();
    // drawn_ is rebuilt before the charts and the runs table read it.
    collectDrawnRuns();
    drawAlongLineCharts();
    fillSkillTable();
    fillRunsTable();
    timeDirty_ = true;
    if (pages_->currentWidget() == timeChart_->parentWidget()) drawTime();
    // Calibration needs at least one series of measurements.
    calibrate_->setEnabled(!session_.series().empty());
}

void TCompareForm::fillRunList() {
    // While filling, the new items and setCheckState raise itemChanged; filling_ keeps
    // runItemChanged from writing them back into the session.
    filling_ = true;
    runs_->clear();
    const auto add = [this](const QString& name, bool checked, int index, const QColor& colour, bool editable) {
        auto* item = new QListWidgetItem(name, runs_);
        item->setData(Qt::UserRole, index);
        item->setForeground(colour);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        if (editable) flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    };
    // Once kept, the current run appears among the kept runs, so its own item is left out.
    if (!session_.currentKept())
        add("Current run (not kept)", session_.currentChecked, kCurrentRunItem, runColour(kCurrentRunSlot), false);
    const auto& kept = session_.kept();
    for (std::size_t i = 0; i < kept.size(); ++i)
        add(text(kept[i].name), kept[i].checked, static_cast<int>(i), runColour(keptRunSlot(kept[i].colour)), true);
    filling_ = false;
    // Keep is offered only for a current run not yet kept, and only while fewer than kMaxKeptRuns
    // runs are kept.
    keep_->setEnabled(!session_.currentKept() && static_cast<int>(kept.size()) < compare::kMaxKeptRuns);
}

void TCompareForm::runItemChanged(QListWidgetItem* item) {
    if (filling_) return;
    const int index = item->data(Qt::UserRole).toInt();
    const bool checked = item->checkState() == Qt::Checked;
    if (index == kCurrentRunItem) {
        session_.currentChecked = checked;
    } else {
        session_.setChecked(index, checked);
        // Both the tick and the name are written, since itemChanged does not say which changed. A
        // name left blank keeps the old one.
        const std::string name = item->text().trimmed().toStdString();
        if (!name.empty()) session_.rename(index, name);
    }
    // Only the drawn runs change here; the skill report depends on the current run and the series
    // alone, so it stays as it is.
    collectDrawnRuns();
    drawAlongLineCharts();
    fillRunsTable();
    timeDirty_ = true;
    if (pages_->currentWidget() == timeChart_->parentWidget()) drawTime();
}

void TCompareForm::fillObservationTable() {
    const auto& files = session_.observations();
    observed_->setRowCount(static_cast<int>(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int row = static_cast<int>(i);
        // The file name is shown, with the full path as its tooltip. An unreadable file shows
        // "cannot be read", with its error as the tooltip.
        auto* name = cell(QFileInfo(text(files[i].path)).fileName(), Qt::AlignLeft | Qt::AlignVCenter);
        name->setToolTip(text(files[i].path));
        observed_->setItem(row, 0, name);
        observed_->setItem(row, 1, cell("H" + QString::number(files[i].node)));
        auto* count = cell(files[i].series ? QString::number(files[i].count()) : QString("cannot be read"));
        if (!files[i].series) count->setToolTip(text(files[i].error));
        observed_->setItem(row, 2, count);
    }
    observed_->resizeColumnToContents(1);
    observed_->resizeColumnToContents(2);
}

void TCompareForm::fillNodeChoices() {
    // Every node any drawn or kept run has.
    int nodes = results_.nrnode;
    // e.g. a current run of 10 nodes and a kept run of 12 offer H1 .. H12.
    for (const compare::KeptRun& k : session_.kept()) nodes = std::max(nodes, static_cast<int>(k.levels.levels.size()));
    nodeBox_->setRange(1, std::max(1, nodes));
    // With the same number of nodes, the list and its choice stay as they are.
    if (timeNode_->count() == nodes) return;
    const int keep = timeNode_->currentIndex();
    // No redraw while the list is rebuilt; refresh draws afterwards.
    const QSignalBlocker block(timeNode_);
    timeNode_->clear();
    for (int n = 1; n <= nodes; ++n) timeNode_->addItem("H" + QString::number(n));
    // The first observed node at first: that is where there is something to compare.
    int chosen = keep >= 0 && keep < nodes ? keep : 0;
    // The previous choice is kept while it exists. On the first fill (index -1) the report's first
    // node is taken, held within the list: a first observed node H12 with 10 nodes chooses index
    // 9, H10.
    if (keep < 0 && !report_.nodes.empty()) chosen = std::min(report_.nodes.front().node, nodes) - 1;
    timeNode_->setCurrentIndex(chosen);
}

void TCompareForm::fillDayChoices() {
    // Every day of the current and the kept runs.
    constexpr compare::Moment kDay = 86'400'000;
    std::optional<compare::Moment> first, last;
    // Widens [first, last] by a run's times, taking its first and last entries as its ends.
    const auto span = [&](const std::vector<compare::Moment>& times) {
        if (times.empty()) return;
        first = first ? std::min(*first, times.front()) : times.front();
        last = last ? std::max(*last, times.back()) : times.back();
    };
    span(currentTimes_);
    for (const compare::KeptRun& k : session_.kept()) span(k.levels.times);
    if (!first) return;
    // Midnight of the earliest moment. First at 03:00 on day 0 and last at 18:00 on day 2 give
    // (last - firstDay) / kDay = 2, so 3 days to choose from.
    const compare::Moment firstDay = *first / kDay * kDay;
    const int days = static_cast<int>((*last - firstDay) / kDay) + 1;
    const bool fresh = timeFrom_->count() == 0;
    const QVariant chosen = timeFrom_->currentData();
    // The same days as before: the list and the choice stay, and nothing is redrawn.
    if (timeFrom_->count() == days && timeFrom_->itemData(0).toLongLong() == firstDay) return;
    const QSignalBlocker block(timeFrom_);
    timeFrom_->clear();
    for (int d = 0; d < days; ++d) {
        const compare::Moment midnight = firstDay + d * kDay;
        timeFrom_->addItem(text(compare::momentText(midnight).substr(0, 10)), QVariant::fromValue<qlonglong>(midnight));
    }
    // The previous choice is found again by its midnight, so it survives days being added at
    // either end.
    int index = chosen.isValid() ? timeFrom_->findData(chosen) : -1;
    if (fresh || index < 0) {
        // The day the measurements start, else the run's first.
        index = 0;
        const auto series = session_.series();
        // The day of the first series' first measurement, held within the list: measurements
        // starting 40 hours after firstDay choose index 1.
        if (!series.empty() && !series.front().measurements.empty())
            index =
                std::clamp(static_cast<int>((series.front().measurements.front().time - firstDay) / kDay), 0, days - 1);
    }
    timeFrom_->setCurrentIndex(index);
}

void TCompareForm::collectDrawnRuns() {
    drawn_.clear();
    // The current run is drawn only when it is not kept, is ticked and has results; once kept, it
    // is drawn as that kept run.
    if (!session_.currentKept() && session_.currentChecked && results_.hasResults()) {
        DrawnRun run;
        run.slot = kCurrentRunSlot;
        run.name = "Current run";
        // The summaries are pointed to, not copied; drawn_ is rebuilt after each change the form
        // makes to the session.
        run.summary = &session_.currentSummary(results_);
        run.lags = compare::m2LagsBehindNode1(*run.summary);
        drawn_.push_back(std::move(run));
    }
    for (const compare::KeptRun& k : session_.kept()) {
        if (!k.checked) continue;
        DrawnRun run;
        run.slot = keptRunSlot(k.colour);
        run.name = text(k.name);
        run.summary = &k.summary;
        run.lags = compare::m2LagsBehindNode1(k.summary);
        drawn_.push_back(std::move(run));
    }
}

void TCompareForm::drawAlongLineCharts() {
    // The measured values at their nodes, beside the current run's own figures.
    const std::vector<compare::NodeTide>& current = session_.currentSummary(results_);
    const std::vector<std::optional<double>> currentLags = compare::m2LagsBehindNode1(current);
    for (int i = 0; i < 4; ++i) {
        const auto quantity = static_cast<AlongLine>(i);
        std::vector<MeasuredAtNode> measured;
        for (const compare::NodeSkill& s : report_.nodes) {
            std::optional<double> value;
            switch (quantity) {
                case AlongLine::Range: value = s.rangeObserved; break;
                case AlongLine::Mean: value = s.meanObserved; break;
                case AlongLine::M2Amplitude: value = s.amplitudeObserved; break;
                case AlongLine::M2Lag: {
                    // The lag of the measured M2: the run's lag there less how much later the run is.
                    const auto n = static_cast<std::size_t>(s.node - 1);
                    if (n < currentLags.size() && currentLags[n] && s.phaseDifference)
                        value = *currentLags[n] - *s.phaseDifference;
                    break;
                }
            }
            if (value) measured.push_back({s.node, *value});
        }
        drawAlongLine(*along_[i], quantity, drawn_, measured);
    }
}

void TCompareForm::drawTime() {
    // Cleared first, so the chart is not drawn again on the next switch to its tab.
    timeDirty_ = false;
    const int node = timeNode_->currentIndex() + 1;
    // An empty node list leaves index -1, so node 0, and nothing is drawn.
    if (node < 1) return;
    // A copy of drawn_, given the levels at this node for this drawing only.
    std::vector<DrawnRun> runs = drawn_;
    for (DrawnRun& run : runs) {
        if (run.slot == kCurrentRunSlot) {
            run.times = &currentTimes_;
            run.levels = compare::nodeLevels(results_, node, currentTimes_).levels;
            continue;
        }
        for (const compare::KeptRun& k : session_.kept())
            if (keptRunSlot(k.colour) == run.slot && node <= static_cast<int>(k.levels.levels.size())) {
                run.times = &k.levels.times;
                run.levels = k.levels.levels[static_cast<std::size_t>(node - 1)];
            }
    }
    // The measurements of every series at this node, merged and put in time order.
    std::vector<compare::Measurement> measured;
    for (const compare::ObservationSeries& s : session_.series())
        if (s.node == node) measured.insert(measured.end(), s.measurements.begin(), s.measurements.end());
    std::sort(measured.begin(), measured.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    const compare::Moment from = timeFrom_->currentData().toLongLong();
    const int days = timeDays_->currentData().toInt();
    // e.g. three days from a midnight end 259,200,000 ms later. "The whole run" (0) takes the
    // whole range of Moment at both ends.
    const compare::Moment until =
        days > 0 ? from + days * compare::Moment{86'400'000} : std::numeric_limits<compare::Moment>::max();
    drawTimeChart(*timeChart_, node, runs, measured, days > 0 ? from : std::numeric_limits<compare::Moment>::min(),
                  until);
}

void TCompareForm::fillSkillTable() {
    const QStringList headers = {"Observations",
                                 "Bias\n(m)",
                                 "RMSE\n(m)",
                                 "Correlation",
                                 "M2 amplitude\nobserved (m)",
                                 "M2 amplitude\ncomputed (m)",
                                 "M2 phase difference\ncomputed - observed (deg)"};
    skill_->clear();
    skill_->setColumnCount(static_cast<int>(headers.size()));
    skill_->setHorizontalHeaderLabels(headers);
    skill_->setRowCount(static_cast<int>(report_.nodes.size()));
    for (std::size_t i = 0; i < report_.nodes.size(); ++i) {
        const compare::NodeSkill& s = report_.nodes[i];
        const int row = static_cast<int>(i);
        skill_->setVerticalHeaderItem(row, new QTableWidgetItem("H" + QString::number(s.node)));
        const QStringList cells = {QString::number(s.observations),
                                   fixed(s.bias, 4),
                                   fixed(s.rmse, 4),
                                   fixed(s.correlation, 4),
                                   fixed(s.amplitudeObserved, 4),
                                   fixed(s.amplitudeComputed, 4),
                                   fixed(s.phaseDifference, 2)};
        for (qsizetype c = 0; c < cells.size(); ++c) skill_->setItem(row, static_cast<int>(c), cell(cells[c]));
    }
    skill_->resizeColumnsToContents();
    skill_->resizeRowsToContents();
    // Three cases: no files, files whose measurements all miss the run's rows (no span), and a
    // span of measurements used.
    if (session_.observations().empty())
        skillSummary_->setText("No observations yet: choose a node and add a file of measured water levels.");
    else if (!report_.span) skillSummary_->setText("No measurement falls within the current run's rows.");
    else
        skillSummary_->setText(QString("The current run against %1 measurements from %2 to %3: RMSE over all %4 m. "
                                       "Bias and phase difference are computed - observed.")
                                   .arg(report_.used)
                                   .arg(text(compare::momentText(report_.span->first)))
                                   .arg(text(compare::momentText(report_.span->second)))
                                   .arg(fixed(report_.rmse(), 4)));
}

// Names and summaries in drawn_ order: the current run first when drawn, then the ticked kept runs
// in session order. compare.csv takes the first two.
std::vector<std::pair<QString, const std::vector<compare::NodeTide>*>> TCompareForm::checkedSummaries() const {
    std::vector<std::pair<QString, const std::vector<compare::NodeTide>*>> out;
    for (const DrawnRun& run : drawn_) out.emplace_back(run.name, run.summary);
    return out;
}

void TCompareForm::fillRunsTable() {
    const auto runs = checkedSummaries();
    QStringList headers;
    std::size_t nodes = 0;
    for (const auto& [name, summary] : runs) {
        headers << name + "\nrange (m)" << name + "\nmean (m)" << name + "\nM2 amplitude (m)"
                << name + "\nM2 lag (deg)";
        // The rows reach the largest node count among the runs; a shorter run gets - past its last
        // node, where alongLineValue has no value.
        nodes = std::max(nodes, summary->size());
    }
    runsTable_->clear();
    runsTable_->setColumnCount(static_cast<int>(headers.size()));
    runsTable_->setHorizontalHeaderLabels(headers);
    runsTable_->setRowCount(static_cast<int>(nodes));
    for (std::size_t n = 0; n < nodes; ++n) {
        const int row = static_cast<int>(n);
        runsTable_->setVerticalHeaderItem(row, new QTableWidgetItem("H" + QString::number(n + 1)));
        for (std::size_t r = 0; r < drawn_.size(); ++r) {
            // Run r fills columns 4r .. 4r + 3 in AlongLine order, so the second run drawn starts
            // at column 4. The lag has 1 decimal and the others have 3.
            const int col = static_cast<int>(4 * r);
            for (int q = 0; q < 4; ++q)
                runsTable_->setItem(
                    row, col + q, cell(fixed(alongLineValue(drawn_[r], static_cast<AlongLine>(q), n), q == 3 ? 1 : 3)));
        }
    }
    runsTable_->resizeColumnsToContents();
    runsTable_->resizeRowsToContents();
}

// ---- Commands --------------------------------------------------------------------

void TCompareForm::keepThisRun() {
    if (!results_.hasResults()) return;
    // Without a clock from the host, the name is made from zeros.
    const std::array<int, 3> now = host_.clock ? host_.clock() : std::array<int, 3>{0, 0, 0};
    const std::string name = compare::defaultRunName(model_.text(field::jobname), now[0], now[1], now[2]);
    // A refusal comes back as its message, shown as information, and nothing changes.
    if (const auto refused = session_.keep(results_, name)) {
        ui_.message(*refused, BoxIcon::Information);
        return;
    }
    refresh();
    // The new run's name, ready to be typed over.
    QListWidgetItem* item = runs_->item(runs_->count() - 1);
    runs_->setCurrentItem(item);
}

int TCompareForm::selectedKeptRun() const {
    const QListWidgetItem* item = runs_->currentItem();
    // No selection counts as the current run, so Remove then does nothing; the current run's own
    // item gives the same value.
    if (!item) return kCurrentRunItem;
    return item->data(Qt::UserRole).toInt();
}

void TCompareForm::removeSelectedRun() {
    const int index = selectedKeptRun();
    if (index == kCurrentRunItem) return;
    session_.remove(index);
    refresh();
}

void TCompareForm::addObservations() {
    FileDialogOptions options;
    // The measurements belong to the node chosen in the spin box when the file is added.
    options.title = "Observations at H" + std::to_string(nodeBox_->value());
    options.filter = "CSV file (*.csv)|*.csv|textfile (*.txt)|*.txt|All files (*)|*";
    const std::optional<std::string> path = ui_.openFileName(options);
    if (!path) return;
    if (const auto refused = session_.addObservations(*path, nodeBox_->value())) {
        ui_.message(*refused, BoxIcon::Warning);
        return;
    }
    refresh();
}

void TCompareForm::removeSelectedObservations() {
    const int row = observed_->currentRow();
    // Rows match the session's observations one for one, since fillObservationTable writes them in
    // order.
    if (row < 0 || row >= static_cast<int>(session_.observations().size())) return;
    session_.removeObservations(row);
    refresh();
}

CalibrationDialog* TCompareForm::calibrate() {
    // A copy of the series, handed to the dialog for its worker.
    const std::vector<compare::ObservationSeries> series = session_.series();
    if (series.empty()) {
        ui_.message("Add observations first: the calibration fits the model to them.", BoxIcon::Information);
        return nullptr;
    }
    auto* dialog = new CalibrationDialog(model_, series, this);
    // The dialog is deleted once it closes; the form keeps no pointer to it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &CalibrationDialog::applyRequested, this, [this, dialog] {
        // Reached only through Apply, which showOutcome shows only for a Calibrated outcome, so
        // calibration() is set.
        const double factor = dialog->calibration()->factor;
        if (host_.applyCalibration) host_.applyCalibration(factor, dialog->takeCalibratedRun());
        // The title is set again from model_ once the host has applied the factor, and everything
        // is refilled.
        setWindowTitle("Compare runs and observations            Job Name: " + text(model_.text(field::jobname)));
        refresh();
    });
    // Shown before start, so the first status and the bar are on screen while the search runs.
    dialog->show();
    dialog->start();
    return dialog;
}

void TCompareForm::exportSkill() {
    const std::optional<std::string> file = compare::skillFileText(report_);
    if (!file) {
        // The message tells apart having no files at all from having files outside the run's rows.
        ui_.message(session_.observations().empty() ? "There are no observations to export the skill of."
                                                    : "No measurement falls within the current run's rows.",
                    BoxIcon::Information);
        return;
    }
    saveExport(ui_, kSkillExport, *file);
}

void TCompareForm::exportComparison() {
    const auto runs = checkedSummaries();
    // With fewer than two ticked runs there is nothing to compare.
    if (runs.size() < 2) {
        ui_.message("Tick two runs to compare: compare.csv holds the first two ticked.", BoxIcon::Information);
        return;
    }
    const std::string file = compare::compareFileText(runs[0].first.toStdString(), runs[1].first.toStdString(),
                                                      compare::compareLevels(*runs[0].second, *runs[1].second));
    saveExport(ui_, kCompareExport, file);
}

void TCompareForm::savePicture(Chart* chart) { pictures_.save(*chart); }

void TCompareForm::copy() {
    for (QTableWidget* table : {skill_, runsTable_, observed_}) {
        // A visible table with focus comes first. If it has no selection, nothing is copied, not
        // even the chart.
        if (!table->isVisible() || !table->hasFocus()) continue;
        const QString cells = selectedCellsText(*table);
        if (!cells.isEmpty()) QApplication::clipboard()->setText(cells);
        return;
    }
    // Otherwise, on the skill page or the runs page, that page's table is copied, focused or not.
    if (pages_->currentWidget() == skill_->parentWidget() || pages_->currentWidget() == runsTable_->parentWidget()) {
        QTableWidget* table = pages_->currentWidget() == skill_->parentWidget() ? skill_ : runsTable_;
        const QString cells = selectedCellsText(*table);
        if (!cells.isEmpty()) QApplication::clipboard()->setText(cells);
        return;
    }
    // On any other page, the chart last entered or clicked is copied, or the first along-line
    // chart before any has been.
    currentChart_->copyToClipboard();
}

}  // namespace zova::gui
