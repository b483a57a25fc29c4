// The main window: construction, menus and their availability, New, the
// branch-grid refresh and the close flow.
#include "mainwindow.h"
#include "views/common/look.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "brancheditor.h"
#include "branchgrid.h"
#include "fieldedit.h"
#include "helpmenu.h"
#include "inputtab.h"
#include "modelstore.h"
#include "objectnames.h"
#include "outputstepbox.h"
#include "resultgrid.h"
#include "runsettingspanel.h"
#include "tidalpanel.h"
#include "ui/userinterface.h"

namespace zova::gui {

using zova::CommandEvent;

// The title-bar hints leave out a maximise button; together with the fixed size, the user can't
// resize the window.
MainWindow::MainWindow(zova::UserInterface& ui, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ui_(ui),
      store_(new ModelStore(this)) {
    setObjectName(names::kMainWindow);
    setFont(look::tahoma(8));

    // The window takes the screen less 10 pixels each way and can't be
    // resized; its frame is fitted in once the window manager has drawn it.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The first size uses zero frame margins. With an available area of 1920×1040 that gives
    // 1910×1030; fitFrameToScreen corrects it once the real frame is known.
    setFixedSize(fittedGeometry(screen, QMargins()).size());
    move(screen.center() - rect().center());

    buildMenus();
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The top panel takes a tenth of the window's height, e.g. 1030 → 103; fitFrameToScreen
    // applies the same rule again.
    topPanel_ = buildTopPanel(height() / 10);
    column->addWidget(topPanel_);
    tabs_ = new QTabWidget(central);
    tabs_->setObjectName(names::kTabs);
    input_ = new InputTab(ui_, width(), tabs_);
    tabs_->addTab(input_, "Input");
    buildResultTabs();
    column->addWidget(tabs_, 1);
    setCentralWidget(central);
    // Must come after every control is built, because bindFields finds each control by its object
    // name under this window.
    bindFields();

    editor_ = new BranchEditor(input_->grid(), *store_, ui_, this, this);
    connect(editor_, &BranchEditor::branchesChanged, this, &MainWindow::updateStringGrid);
    connect(editor_, &BranchEditor::branchInserted, this, [this] { commandEvent(CommandEvent::BranchInserted); });
    connect(editor_, &BranchEditor::branchPasted, this, [this] { commandEvent(CommandEvent::BranchPasted); });
    // A removed branch is also taken out of the preselected graph.
    connect(editor_, &BranchEditor::branchRemoved, store_, &ModelStore::removefrompreselectedgraph);

    RunSettingsPanel* settings = input_->runSettings();
    connect(settings, &RunSettingsPanel::resultsWithdrawn, this,
            [this] { commandEvent(CommandEvent::SettingChanged); });
    // Typing a discharge unchecks "apply boundary B". The toggled connection made in bindFields
    // records that in the store, but releasedByMouse does not fire, so the marker is left as it
    // is.
    connect(settings, &RunSettingsPanel::dischargeTyped, this,
            [this] { input_->boundaryB()->applyBoundaryB()->setChecked(false); });
    // Only a release by the mouse shows or hides marker B and clears the discharge.
    connect(input_->boundaryB()->applyBoundaryB(), &MouseCheckBox::releasedByMouse, this,
            &MainWindow::applyBoundaryBReleased);
    connect(tabs_, &QTabWidget::currentChanged, this, &MainWindow::tabChanged);
    // Leaving a changed field by switching tabs withdraws the results while
    // the switch is under way, hiding the tab that becomes current: the tab
    // bar moves back, but the page that was being shown would stay. Once the
    // switch is over, the page follows the tab bar.
    if (auto* pages = tabs_->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Keeps the visible page on the tab bar's current index. A negative index means no tab,
        // and is left alone.
        connect(pages, &QStackedWidget::currentChanged, this, [this, pages](int index) {
            if (index != tabs_->currentIndex() && tabs_->currentIndex() >= 0)
                pages->setCurrentIndex(tabs_->currentIndex());
        });
    }
    // The button runs the same handler as the "Time Series Graphs" menu item.
    connect(input_->showTimeSeriesGraphsButton(), &QPushButton::clicked, this, &MainWindow::imeSeriesGraphs1Click);

    // The state before the first model: only New, Open and Exit program work.
    commandEvent(CommandEvent::Startup);
    input_->calculationStatus()->clear();
    input_->grid()->setEnabled(false);
    tabs_->setCurrentIndex(0);
    // The start time is set in the store, after bindFields, so the control shows it through the
    // store's binding.
    store_->setText(zova::field::startTime, "00:00");
    // Job name, run settings and both tidal panels stay disabled until New or Open.
    setInputsEnabled(false);
}

MainWindow::~MainWindow() = default;

// The panel has no layout, so every child is placed by hand. The job name row sits 2 pixels below
// the status line, but no higher than half the panel's height: with a 103-pixel panel and a status
// line ending at 35, that is max(37, 51) = 51.
QWidget* MainWindow::buildTopPanel(int height) {
    auto* panel = new QFrame(this);
    panel->setObjectName(names::kTopPanel);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setFixedHeight(height);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, look::kInactiveCaption);
    panel->setPalette(pal);

    fileStatus_ = new QLabel(panel);
    fileStatus_->setObjectName(names::kFileStatus);
    QFont bold = fileStatus_->font();
    bold.setBold(true);
    fileStatus_->setFont(bold);
    QPalette navy = fileStatus_->palette();
    navy.setColor(QPalette::WindowText, look::kNavy);
    fileStatus_->setPalette(navy);
    fileStatus_->move(82, 19);
    fileStatus_->resize(width() - 400, fileStatus_->sizeHint().height());

    jobnameBox_ = new QWidget(panel);
    auto* row = new QHBoxLayout(jobnameBox_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* caption = new QLabel(fieldLabel(zova::field::jobname), jobnameBox_);
    jobname_ = makeFieldEdit(zova::field::jobname, ui_, jobnameBox_);
    jobname_->setFixedWidth(418);
    caption->setBuddy(jobname_);
    row->addWidget(caption);
    row->addWidget(jobname_);
    jobnameBox_->adjustSize();
    jobnameBox_->move(97, qMax(fileStatus_->y() + fileStatus_->height() + 2, height / 2));

    progress_ = new QProgressBar(panel);
    progress_->setObjectName(names::kRunProgress);
    progress_->setFixedWidth(240);
    progress_->setFormat("Calculating... %p%");
    // Right-aligned 40 pixels in from the window's right edge, on the job name's row; hidden until
    // a run.
    progress_->move(width() - progress_->width() - 40, jobnameBox_->y());
    progress_->hide();
    return panel;
}

void MainWindow::buildMenus() {
    // Every action gets an object name so it can be found by name.
    auto item = [this](QMenu* menu, const char* name, const char* text) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        return a;
    };
    QMenu* file = menuBar()->addMenu("FIle");
    file->setObjectName(names::kFileMenu);
    new1_ = item(file, names::kNew, "New");
    open1_ = item(file, names::kOpen, "Open");
    save1_ = item(file, names::kSave, "Save");
    saveas1_ = item(file, names::kSaveAs, "Save as...");
    exit1_ = item(file, names::kExit, "Exit program");
    QMenu* action = menuBar()->addMenu("Action");
    action->setObjectName(names::kActionMenu);
    calculate1_ = item(action, names::kCalculate, "Calculate time series");
    nodeGraphs1_ = item(action, names::kNodeGraphs, "Node Graphs");
    statistics1_ = item(action, names::kStatistics, "Statistics");
    tidalAnalysis1_ = item(action, names::kTidalAnalysis, "Tidal analysis");
    timeSeriesGraphs1_ = item(action, names::kTimeSeriesGraphs, "Time Series Graphs");
    compare1_ = item(action, names::kCompare, "Compare runs and observations");

    connect(new1_, &QAction::triggered, this, &MainWindow::New1Click);
    connect(open1_, &QAction::triggered, this, &MainWindow::Open1Click);
    connect(save1_, &QAction::triggered, this, &MainWindow::Save1Click);
    connect(saveas1_, &QAction::triggered, this, &MainWindow::Saveas1Click);
    // Exit goes through close(), so closeEvent's confirmation and save offer apply to it as well.
    connect(exit1_, &QAction::triggered, this, &QWidget::close);
    connect(calculate1_, &QAction::triggered, this, &MainWindow::Calculate1Click);
    connect(nodeGraphs1_, &QAction::triggered, this, &MainWindow::NodeGraphs1Click);
    connect(statistics1_, &QAction::triggered, this, &MainWindow::Statistics1Click);
    connect(tidalAnalysis1_, &QAction::triggered, this, &MainWindow::TidalAnalysis1Click);
    connect(timeSeriesGraphs1_, &QAction::triggered, this, &MainWindow::imeSeriesGraphs1Click);
    connect(compare1_, &QAction::triggered, this, &MainWindow::Compare1Click);
    // Opening the Action menu runs the command state again before its items show.
    connect(action, &QMenu::aboutToShow, this, [this] { commandEvent(CommandEvent::ActionMenuOpened); });
    new HelpMenu(menuBar(), ui_, this);
}

// Available (0,0,1920,1040) with a frame of left 1, top 30, right 1, bottom 1 gives an outer
// rectangle at (5,5) of 1910×1030. Removing the frame leaves (6,35) with a size of 1908×999.
QRect MainWindow::fittedGeometry(const QRect& available, const QMargins& frame) {
    const QRect outer = available.adjusted(5, 5, -5, -5);
    return outer.marginsRemoved(frame);
}

// The first known frame, even a zero one, differs from the initial -1 margins and is always
// fitted. The move at the end raises another moveEvent, but the frame is then unchanged and the
// method returns, so it does not recurse.
void MainWindow::fitFrameToScreen() {
    const QWindow* handle = windowHandle();
    if (!handle) return;
    const QMargins frame = handle->frameMargins();
    if (frame == fittedFrame_) return;
    fittedFrame_ = frame;
    const QRect client = fittedGeometry(handle->screen()->availableGeometry(), frame);
    setFixedSize(client.size());
    // The quarter and tenth rules of the layout follow the new size.
    topPanel_->setFixedHeight(height() / 10);
    input_->setWindowWidth(width());
    jobnameBox_->move(jobnameBox_->x(), qMax(fileStatus_->y() + fileStatus_->height() + 2, topPanel_->height() / 2));
    progress_->move(width() - progress_->width() - 40, jobnameBox_->y());
    // Subtracting the frame's left and top puts the frame's outer corner 5 pixels inside the
    // available area.
    move(client.topLeft() - QPoint(frame.left(), frame.top()));
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // A window manager reports its frame after the first showing.
    fitFrameToScreen();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    fitFrameToScreen();
    // The title, the application-wide 300 ms double-click interval and the first marker placement
    // happen on the first showing only.
    if (!firstShow_) return;
    firstShow_ = false;
    setWindowTitle("ZOVA    Zovalind");
    QApplication::setDoubleClickInterval(300);
    input_->placeMarkers(NrofBraches());
}

// The branch grid is not included; callers enable it separately.
void MainWindow::setInputsEnabled(bool enabled) {
    jobnameBox_->setEnabled(enabled);
    input_->runSettings()->setEnabled(enabled);
    input_->boundaryA()->setEnabled(enabled);
    input_->boundaryB()->setEnabled(enabled);
}

void MainWindow::setFileStatus(const std::string& text) { fileStatus_->setText(QString::fromStdString(text)); }

const zova::Model& MainWindow::currentModel() const { return store_->model(); }

int MainWindow::NrofBraches() const { return store_->branchCount(); }

bool MainWindow::modelHasBranch() const { return NrofBraches() > 0; }

// The next state comes from the current state, the event and whether any branch exists. Tabs 1 to
// 4, the result tabs, show only while views are available; tab 0, Input, always stays.
void MainWindow::commandEvent(CommandEvent event) {
    commands_ = zova::nextCommandState(commands_, event, modelHasBranch());
    save1_->setEnabled(commands_.save);
    saveas1_->setEnabled(commands_.saveAs);
    calculate1_->setEnabled(commands_.calculate);
    for (QAction* a : {nodeGraphs1_, statistics1_, tidalAnalysis1_, timeSeriesGraphs1_, compare1_})
        a->setEnabled(commands_.views);
    input_->showTimeSeriesGraphsButton()->setEnabled(commands_.views);
    for (int i = 1; i <= 4; ++i) tabs_->setTabVisible(i, commands_.views);
}

// GridRebuilt withdraws the results first; then the grid is redrawn from the store's branches and
// all three labels are placed and shown.
void MainWindow::updateStringGrid() {
    commandEvent(CommandEvent::GridRebuilt);
    input_->grid()->showBranches(store_->model().branches);
    input_->placeMarkers(NrofBraches());
    input_->markerB()->show();
    input_->markerA()->show();
    input_->nodeOneLabel()->show();
}

void MainWindow::New1Click() {
    currentFile_.clear();
    saveDialogName_.clear();
    input_->calculationStatus()->clear();
    input_->runSettings()->calculationStep()->clear();
    setFileStatus("New...");
    // Switching to Input before commandEvent hides the result tabs.
    tabs_->setCurrentIndex(0);
    commandEvent(CommandEvent::New);
    // The output step is kept and the check states are cleared. clearObservations drops only the
    // observation files, so kept runs survive New.
    clearModel(false, true);
    comparison_.clearObservations();
    input_->grid()->clearBranchColumns();
    setInputsEnabled(true);
    input_->markerA()->hide();
    input_->markerB()->hide();
    input_->nodeOneLabel()->hide();
    input_->grid()->setEnabled(true);
    input_->runSettings()->moveFocusQuietly(jobname_);
}

// Checking clears the discharge and shows marker B; unchecking only hides it.
void MainWindow::applyBoundaryBReleased() {
    if (input_->boundaryB()->applyBoundaryB()->isChecked()) {
        input_->runSettings()->discharge()->clear();
        input_->markerB()->show();
    } else {
        input_->markerB()->hide();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A run cannot be interrupted; the window closes only between commands.
    if (running_ || !ui_.question("Exit program?", BoxIcon::Confirmation)) {
        event->ignore();
        return;
    }
    // Save as is offered only when a branch exists. The window closes even if the save dialog is
    // cancelled or the write fails.
    if (modelHasBranch() && ui_.question("Do you want to save the file?", BoxIcon::Confirmation)) Saveas1Click();
    event->accept();
}

}  // namespace zova::gui
