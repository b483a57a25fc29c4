// The tidal analysis window.
#include "tidalanalysisform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <variant>

#include "analysis/harmonicsexport.h"
#include "analysistable.h"
#include "exports/exportlist.h"
#include "views/chart/chart.h"
#include "views/common/formparts.h"
#include "views/common/rowblocklist.h"
#include "views/common/windowsize.h"

namespace zova::gui {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// The date/time text of a result row is taken from column 0 of grid_H.
QString dateOf(const RunResults& results, int row) { return text(std::string(results.grid_H.cell(0, row))); }

}  // namespace

// The window is built without an analysis; start() must be called to run the first one before the
// window is shown.
TTidalAnalysisForm::TTidalAnalysisForm(const RunResults& results, const Model& model, UserInterface& ui,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      results_(results),
      ui_(ui),
      pictures_(ui, "C:") {
    setObjectName("TidalAnalysisForm");
    setWindowTitle("Tidal analysis            Job Name: " + text(model.text(field::jobname)));
    setModal(true);

    // The size of the statistics graph: the screen less 100 pixels, fixed.
    fixScreenSizeLess(this, parent, 100);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    panel_ = makeCaptionPanel(QString(), this);
    panel_->setObjectName("Panel1");
    outer->addWidget(panel_);

    notesLabel_ = new QLabel(this);
    notesLabel_->setObjectName("notes");
    notesLabel_->setWordWrap(true);
    notesLabel_->setTextFormat(Qt::RichText);
    notesLabel_->setContentsMargins(8, 3, 8, 3);
    outer->addWidget(notesLabel_);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // With a stretch of 1, the date list and the pages take all the height that the caption and
    // the notes leave.
    outer->addLayout(body, 1);

    dateList_ = new RowBlockList(results_, this);
    dateList_->setToolTip("Select a block of rows and right-click to analyse it");
    body->addWidget(dateList_);

    pages_ = new QTabWidget(this);
    pages_->setObjectName("pages");
    body->addWidget(pages_, 1);

    auto* chartPage = new QWidget(pages_);
    // buildCharts must run first: it fills charts_ and sets currentChart_, which the menus and
    // Ctrl+C use.
    buildCharts(chartPage);
    pages_->addTab(chartPage, "Graphs along the node line");

    table_ = new QTableWidget(pages_);
    table_->setObjectName("constants");
    table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table_->setWordWrap(true);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table_->setToolTip("Ctrl+C copies the selected cells");
    pages_->addTab(table_, "Table of the water level constants");

    // The menu lambdas use pages_, table_ and dateList_, so all three must exist before this call.
    buildMenus();

    // A window-wide shortcut makes Ctrl+C work wherever the focus is; copy() then decides between
    // the table and a chart.
    auto* copyAction = new QAction(this);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setShortcutContext(Qt::WindowShortcut);
    connect(copyAction, &QAction::triggered, this, &TTidalAnalysisForm::copy);
    addAction(copyAction);

    // analysis_ is still empty here, so these show the prompt caption and, for an unstable run,
    // only the warning.
    showPanelCaption();
    showNotes();
}

TTidalAnalysisForm::~TTidalAnalysisForm() = default;

// Index order is fixed: 0 is the amplitude chart, 1 the phase-lag chart and 2 the asymmetry chart,
// matching the accessors. The first two get a slot per constituent; the third gets the two
// asymmetry slots.
void TTidalAnalysisForm::buildCharts(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    const char* names[3] = {"ChartAmplitude", "ChartPhaseLag", "ChartAsymmetry"};
    for (int i = 0; i < 3; ++i) {
        charts_[i] = new Chart(page);
        charts_[i]->setObjectName(names[i]);
        if (i < 2) setUpConstituentChart(*charts_[i]);
        else setUpAsymmetryChart(*charts_[i]);
        column->addWidget(charts_[i], 1);
        watchChart(charts_[i]);
    }
    // Until the mouse enters another chart, Ctrl+C and the menu act on the amplitude chart.
    currentChart_ = charts_[0];
}

// The event filter on the canvas tracks the chart pointed at. chartMenu also sets that chart as
// current, so a right-click acts on it even without an Enter event.
void TTidalAnalysisForm::watchChart(Chart* chart) {
    chart->canvas()->installEventFilter(this);
    connect(chart, &Chart::titleClicked, this, [this] { pages_->setCurrentWidget(table_); });
    connect(chart, &Chart::rightClicked, this, [this, chart](const QPoint& pos) { chartMenu(chart)->popup(pos); });
}

// The event is never consumed: it always passes on to the base filter.
bool TTidalAnalysisForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseButtonPress)
        for (Chart* chart : charts_)
            if (chart->canvas() == watched) currentChart_ = chart;
    return QDialog::eventFilter(watched, event);
}

void TTidalAnalysisForm::buildMenus() {
    connect(dateList_, &RowBlockList::rangeChosen, this, &TTidalAnalysisForm::showSelectedRange);
    connect(dateList_, &RowBlockList::allChosen, this, &TTidalAnalysisForm::showAllRows);

    chartMenu_ = new QMenu(this);
    chartMenu_->setObjectName("PopupMenu2");
    savePicture_ = chartMenu_->addAction("Save this graph as picture (BMP, PNG or SVG)");
    copyChart_ = chartMenu_->addAction("Copy this graph  (Ctrl+C)");
    export_ = chartMenu_->addAction("Export tidal analysis  H, Q and V  (CSV format)");
    chartMenu_->addSeparator();
    // The text is left empty here; chartMenu sets it for the chart under the mouse each time the
    // menu opens.
    switchView_ = chartMenu_->addAction(QString());
    showTable_ = chartMenu_->addAction("Show the table of constants");
    connect(savePicture_, &QAction::triggered, this, [this] { savePicture(currentChart_); });
    connect(copyChart_, &QAction::triggered, this, [this] { currentChart_->copyToClipboard(); });
    connect(export_, &QAction::triggered, this, &TTidalAnalysisForm::exportHarmonics);
    connect(showTable_, &QAction::triggered, this, [this] { pages_->setCurrentWidget(table_); });
    // Only the current chart's view is toggled; on the asymmetry chart nothing happens, and the
    // item is hidden there.
    connect(switchView_, &QAction::triggered, this, [this] {
        if (currentChart_ == amplitudeChart())
            setAmplitudeView(amplitudeView_ == AmplitudeView::Amplitude ? AmplitudeView::Amplification
                                                                        : AmplitudeView::Amplitude);
        else if (currentChart_ == phaseChart())
            setLagUnit(lagUnit_ == LagUnit::Degrees ? LagUnit::Minutes : LagUnit::Degrees);
    });
}

QMenu* TTidalAnalysisForm::dateListMenu() { return dateList_->preparedMenu(); }

// Export and the view switch stay disabled until an analysis exists.
QMenu* TTidalAnalysisForm::chartMenu(Chart* chart) {
    currentChart_ = chart;
    const bool analysed = analysis_.has_value();
    export_->setEnabled(analysed);
    switchView_->setVisible(chart != asymmetryChart());
    switchView_->setEnabled(analysed);
    if (chart == amplitudeChart())
        switchView_->setText(amplitudeView_ == AmplitudeView::Amplitude ? "Show the amplification relative to H1"
                                                                        : "Show the amplitudes");
    else if (chart == phaseChart())
        switchView_->setText(lagUnit_ == LagUnit::Degrees ? "Show the phase lag in minutes"
                                                          : "Show the phase lag in degrees");
    return chartMenu_;
}

// If the shortest span for this row step were 25 hours, a 30-hour run that fails over all rows
// still opens empty, while a 20-hour run returns false and the window is not shown.
bool TTidalAnalysisForm::start() {
    if (analyse(1, results_.lastRow())) return true;
    // Some block of a long enough run can still be analysed: open to choose it.
    const double spanHours = results_.hoursSinceStart(results_.lastRow());
    return spanHours >= analysis::shortestSpanHours(results_.rowStep());
}

// On failure, analysis_, line_ and everything drawn stay as they were. analysis_ is set before
// line_ because alongChannel reads it.
bool TTidalAnalysisForm::analyse(int firstRow, int lastRow) {
    auto outcome = analysis::analyseHarmonics(results_, firstRow, lastRow);
    if (const auto* error = std::get_if<analysis::AnalysisError>(&outcome)) {
        ui_.message(error->message, BoxIcon::Warning);
        return false;
    }
    analysis_ = std::move(std::get<analysis::HarmonicAnalysis>(outcome));
    line_ = analysis::alongChannel(*analysis_);
    drawAll();
    return true;
}

// Dereferences analysis_, so it is only called after a successful analysis.
void TTidalAnalysisForm::drawAll() {
    showPanelCaption();
    showNotes();
    drawAmplitudes(*amplitudeChart(), *analysis_, line_, amplitudeView_);
    drawPhaseLags(*phaseChart(), *analysis_, line_, lagUnit_);
    drawAsymmetry(*asymmetryChart(), line_);
    fillConstantsTable(*table_, *analysis_, line_);
}

QString TTidalAnalysisForm::panelCaption() const { return panel_->text(); }

// The caption shows the dates of the first and last analysed rows, or a prompt when there is no
// analysis yet.
void TTidalAnalysisForm::showPanelCaption() {
    panel_->setText(analysis_ ? "Tidal analysis from " + dateOf(results_, analysis_->firstRow) + " to " +
                                    dateOf(results_, analysis_->lastRow)
                              : QString("Tidal analysis: select a block of rows in the list and right-click"));
}

// The notes are rebuilt on each call. Without an analysis, only the instability warning can
// appear.
void TTidalAnalysisForm::showNotes() {
    notes_.clear();
    if (analysis_)
        for (const std::string& note : analysis::analysisNotes(results_, *analysis_)) notes_ << text(note);
    else if (results_.stoppedByInstability) notes_ << analysis::kUnstableRunWarning;
    // The warning stands out: it says the numbers may be nonsense.
    QStringList shown;
    // The label is rich text, so each note is HTML-escaped. The warning is found by comparing it
    // with kUnstableRunWarning.
    for (const QString& note : notes_)
        shown << (note == analysis::kUnstableRunWarning
                      ? "<b><font color=\"#b00000\">" + note.toHtmlEscaped() + "</font></b>"
                      : note.toHtmlEscaped());
    notesLabel_->setText(shown.join("<br>"));
    // When there are no notes, the label is hidden so it takes no height.
    notesLabel_->setVisible(!notes_.isEmpty());
}

void TTidalAnalysisForm::showSelectedRange() {
    const RowBlock block = dateList_->selectedBlock();
    // A block of a single row is ignored; for a larger block, a failed analysis keeps the previous
    // result.
    if (block.firstRow == block.lastRow) return;  // the item is disabled then
    analyse(block.firstRow, block.lastRow);
}

void TTidalAnalysisForm::showAllRows() { analyse(1, results_.lastRow()); }

// Without an analysis this does nothing, matching the menu item being disabled.
void TTidalAnalysisForm::exportHarmonics() {
    if (!analysis_) return;
    saveExport(ui_, kHarmonicsExport, analysis::harmonicsText(results_, *analysis_));
}

void TTidalAnalysisForm::savePicture(Chart* chart) { pictures_.save(*chart); }

// If the view is unchanged, nothing is redrawn. Visibility is set even before any analysis, so the
// choice already holds for the first drawing.
void TTidalAnalysisForm::setAmplitudeView(AmplitudeView view) {
    if (view == amplitudeView_) return;
    amplitudeView_ = view;
    // The shallow-water tides grow inside the estuary from almost nothing at
    // H1: their amplification, tens of times, would flatten every other line.
    // They start hidden there (their legend entries show them) and are shown
    // again with the amplitudes.
    for (analysis::Constituent c : {analysis::Constituent::M4, analysis::Constituent::MS4, analysis::Constituent::M6})
        amplitudeChart()->setSlotVisible(constituentSlot(c), view == AmplitudeView::Amplitude);
    if (analysis_) drawAmplitudes(*amplitudeChart(), *analysis_, line_, amplitudeView_);
}

// Unlike setAmplitudeView, this redraws even when the unit has not changed.
void TTidalAnalysisForm::setLagUnit(LagUnit unit) {
    lagUnit_ = unit;
    if (analysis_) drawPhaseLags(*phaseChart(), *analysis_, line_, lagUnit_);
}

// When the table page is shown, the clipboard is left untouched if no cells are selected;
// otherwise the picture of the current chart is copied.
void TTidalAnalysisForm::copy() {
    if (pages_->currentWidget() == table_) {
        const QString cells = selectedCellsText(*table_);
        if (!cells.isEmpty()) QApplication::clipboard()->setText(cells);
        return;
    }
    currentChart_->copyToClipboard();
}

}  // namespace zova::gui
