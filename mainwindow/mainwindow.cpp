// The main window: construction, menus and their availability, New, the
// branch-grid refresh and the close flow.
#include "mainwindow.h"
#include "views/look.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "brancheditor.h"
#include "branchgrid.h"
#include "inputtab.h"
#include "model/graphsets.h"
#include "outputstepbox.h"
#include "resultgrid.h"
#include "runsettingspanel.h"
#include "tidalpanel.h"
#include "ui/userinterface.h"

namespace zova::gui {


MainWindow::MainWindow(zova::UserInterface& ui, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ui_(ui) {
    setObjectName("Form1");
    setFont(look::tahoma(8));

    // The window takes the screen less 10 pixels each way and can't be resized.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    setFixedSize(screen.width() - 10, screen.height() - 10);
    move(screen.center() - rect().center());

    buildMenus();
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopPanel(height() / 10));
    tabs_ = new QTabWidget(central);
    tabs_->setObjectName("PageControl1");
    input_ = new InputTab(ui_, width(), tabs_);
    tabs_->addTab(input_, "Input");
    buildResultTabs();
    column->addWidget(tabs_, 1);
    setCentralWidget(central);
    collectFields();

    editor_ = new BranchEditor(input_->grid(), branches_, ui_, this, this);
    connect(editor_, &BranchEditor::branchesChanged, this, &MainWindow::updateStringGrid);
    connect(editor_, &BranchEditor::branchInserted, this, [this] {
        save1_->setEnabled(false);
        saveas1_->setEnabled(true);
    });
    connect(editor_, &BranchEditor::branchPasted, this, [this] { saveas1_->setEnabled(true); });
    connect(editor_, &BranchEditor::branchRemoved, this, &MainWindow::branchRemoved);

    RunSettingsPanel* settings = input_->runSettings();
    connect(settings, &RunSettingsPanel::resultsWithdrawn, this, &MainWindow::withdrawResults);
    connect(settings, &RunSettingsPanel::dischargeTyped, this,
            [this] { input_->boundaryB()->applyBoundaryB()->setChecked(false); });
    connect(input_->boundaryB()->applyBoundaryB(), &MouseCheckBox::releasedByMouse, this,
            &MainWindow::applyBoundaryBReleased);
    connect(tabs_, &QTabWidget::currentChanged, this, &MainWindow::tabChanged);

    // The state before the first model: only New, Open and Exit program work.
    for (QAction* a : {calculate1_, nodeGraphs1_, statistics1_, timeSeriesGraphs1_, save1_, saveas1_})
        a->setEnabled(false);
    input_->calculationStatus()->clear();
    input_->grid()->setEnabled(false);
    tabs_->setCurrentIndex(0);
    hideResults();
    settings->startTime()->setText("00:00");
    setInputsEnabled(false);
    settings->outputStep()->setCurrentIndex(-1);
    settings->outputStep()->setEditText(QString());
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::buildTopPanel(int height) {
    auto* panel = new QFrame(this);
    panel->setObjectName("TopPanel");
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setFixedHeight(height);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, look::kInactiveCaption);
    panel->setPalette(pal);

    fileStatus_ = new QLabel(panel);
    fileStatus_->setObjectName("FileStatus");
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
    auto* caption = new QLabel("Job name", jobnameBox_);
    jobname_ = new QLineEdit(jobnameBox_);
    jobname_->setObjectName("jobname");
    jobname_->setMaxLength(30);
    jobname_->setFixedWidth(418);
    caption->setBuddy(jobname_);
    row->addWidget(caption);
    row->addWidget(jobname_);
    jobnameBox_->adjustSize();
    jobnameBox_->move(97, qMax(fileStatus_->y() + fileStatus_->height() + 2, height / 2));

    progress_ = new QProgressBar(panel);
    progress_->setObjectName("RunProgress");
    progress_->setFixedWidth(240);
    progress_->setFormat("Calculating... %p%");
    progress_->move(width() - progress_->width() - 40, jobnameBox_->y());
    progress_->hide();
    return panel;
}

void MainWindow::buildMenus() {
    auto item = [this](QMenu* menu, const char* name, const char* text) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        return a;
    };
    QMenu* file = menuBar()->addMenu("FIle");
    file->setObjectName("File1");
    new1_ = item(file, "New1", "New");
    open1_ = item(file, "Open1", "Open");
    save1_ = item(file, "Save1", "Save");
    saveas1_ = item(file, "Saveas1", "Save as...");
    exit1_ = item(file, "Exitprogram1", "Exit program");
    QMenu* action = menuBar()->addMenu("Action");
    action->setObjectName("Action1");
    calculate1_ = item(action, "Calculate1", "Calculate time series");
    nodeGraphs1_ = item(action, "NodeGraphs1", "Node Graphs");
    statistics1_ = item(action, "Statistics1", "Statistics");
    timeSeriesGraphs1_ = item(action, "imeSeriesGraphs1", "Time Series Graphs");

    connect(new1_, &QAction::triggered, this, &MainWindow::New1Click);
    connect(open1_, &QAction::triggered, this, &MainWindow::Open1Click);
    connect(save1_, &QAction::triggered, this, &MainWindow::Save1Click);
    connect(saveas1_, &QAction::triggered, this, &MainWindow::Saveas1Click);
    connect(exit1_, &QAction::triggered, this, &QWidget::close);
    connect(calculate1_, &QAction::triggered, this, &MainWindow::Calculate1Click);
    connect(action, &QMenu::aboutToShow, this, [this] { calculate1_->setEnabled(modelHasBranch()); });
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!firstShow_) return;
    firstShow_ = false;
    setWindowTitle("ZOVA    Zovalind");
    QApplication::setDoubleClickInterval(300);
    input_->placeMarkers(nrofBraches_);
}

void MainWindow::setInputsEnabled(bool enabled) {
    jobnameBox_->setEnabled(enabled);
    input_->runSettings()->setEnabled(enabled);
    input_->boundaryA()->setEnabled(enabled);
    input_->boundaryB()->setEnabled(enabled);
}

void MainWindow::setFileStatus(const std::string& text) {
    fileStatus_->setText(QString::fromStdString(text));
}

bool MainWindow::modelHasBranch() const { return !input_->grid()->headerText(1).isEmpty(); }

void MainWindow::hideResults() {
    for (QAction* a : {nodeGraphs1_, statistics1_, timeSeriesGraphs1_}) a->setEnabled(false);
    for (int i = 1; i <= 4; ++i) tabs_->setTabVisible(i, false);
}

void MainWindow::withdrawResults() {
    calculate1_->setEnabled(false);
    hideResults();
}

void MainWindow::showResults() {
    for (QAction* a : {calculate1_, nodeGraphs1_, statistics1_, timeSeriesGraphs1_}) a->setEnabled(true);
    for (int i = 1; i <= 4; ++i) tabs_->setTabVisible(i, true);
}

void MainWindow::updateStringGrid() {
    calculate1_->setEnabled(true);
    hideResults();
    nrofBraches_ = branches_.count();
    input_->grid()->showBranches(branches_);
    input_->placeMarkers(nrofBraches_);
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
    tabs_->setCurrentIndex(0);
    hideResults();
    branches_.clear();
    input_->grid()->clearBranchColumns();
    setInputsEnabled(true);
    for (QCheckBox* box : {static_cast<QCheckBox*>(input_->boundaryB()->applyBoundaryB()),
                           input_->runSettings()->includeN2K2P1()})
        box->setChecked(false);
    emptyFields(false);
    input_->markerA()->hide();
    input_->markerB()->hide();
    input_->nodeOneLabel()->hide();
    input_->grid()->setEnabled(true);
    input_->runSettings()->moveFocusQuietly(jobname_);
    nrofBraches_ = 0;
}

void MainWindow::applyBoundaryBReleased() {
    if (input_->boundaryB()->applyBoundaryB()->isChecked()) {
        input_->runSettings()->discharge()->clear();
        input_->markerB()->show();
    } else {
        input_->markerB()->hide();
    }
}

void MainWindow::branchRemoved() {
    const auto& fields = input_->graphSetFields();
    std::array<std::string, 30> codes;
    for (std::size_t i = 0; i < fields.size(); ++i) codes[i] = fields[i]->text().toLatin1().toStdString();
    zova::removefrompreselectedgraph(codes, nrofBraches_);
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->setText(QString::fromLatin1(codes[i]));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A run cannot be interrupted; the window closes only between commands.
    if (running_ || !ui_.question("Exit program?", BoxIcon::Confirmation)) {
        event->ignore();
        return;
    }
    if (modelHasBranch() && ui_.question("Do you want to save the file?", BoxIcon::Confirmation)) Saveas1Click();
    event->accept();
}

}  // namespace zova::gui
