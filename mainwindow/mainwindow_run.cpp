// "Calculate time series" on the window side, and the result tabs.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>

#include "inputtab.h"
#include "mainwindow.h"
#include "objectnames.h"
#include "resultgrid.h"
#include "resulttablemodel.h"
#include "runsettingspanel.h"
#include "simulation/engine.h"

namespace zova::gui {

namespace {
enum ResultTab { kTabC = 1, kTabH, kTabQ, kTabV };
}

void MainWindow::buildResultTabs() {
    struct PageInfo {
        const char* page;
        const char* grid;
        const char* caption;
        const zova::ResultTable& table;
        int firstWidth, width;
    };
    const PageInfo pages[4] = {
        {"tabsheet_C", names::kGridC, " Level tidal constituents C  (m) ", results_.grid_C, 110, 64},
        {"tabsheet_H", names::kGridH, "   Waterlevels H (m)   ", results_.grid_H, 120, 90},
        {"tabsheet_Q", names::kGridQ, "   Discharges Q (m3/sec)   ", results_.grid_Q, 120, 100},
        {"tabsheet_V", names::kGridV, "   Velocities V (m/sec)   ", results_.grid_V, 120, 90},
    };
    for (int i = 0; i < 4; ++i) {
        auto* page = new QWidget(tabs_);
        page->setObjectName(pages[i].page);
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(0, 0, 0, 0);
        grids_[i] = new ResultGrid(pages[i].table, pages[i].firstWidth, pages[i].width, page);
        grids_[i]->setObjectName(pages[i].grid);
        row->addWidget(grids_[i]);
        // The constituents grid keeps to the left, as wide as its columns.
        if (i == 0) {
            grids_[i]->setFixedWidth(grids_[i]->fittedWidth());
            row->addStretch(1);
        }
        tabs_->addTab(page, pages[i].caption);
    }
}

void MainWindow::reloadResultGrids() {
    for (ResultGrid* grid : grids_) grid->reload();
    grids_[0]->setFixedWidth(grids_[0]->fittedWidth());
}

void MainWindow::tabChanged(int index) {
    if (index != kTabH) return;
    ResultGrid* levels = grids_[1];
    levels->setToolTip(QString::number(levels->tableModel()->rowCount()) + " calculations listed ");
}

void MainWindow::Calculate1Click() {
    if (running_) return;
    const zova::Model model = currentModel();  // a copy: the window repaints during the run
    RunSettingsPanel* settings = input_->runSettings();
    QLabel* status = input_->calculationStatus();

    // The run's texts and questions are the window's boxes.
    zova::RunRequest request;
    request.told = [this](const zova::RunText& text) {
        if (text.kind == zova::RunText::Kind::Error) ui_.error(text.text);
        else ui_.message(text.text, text.icon);
    };
    request.ask = [this](const zova::RunText& question) { return ui_.question(question.text, question.icon); };
    zova::RunHooks& hooks = request.hooks;
    hooks.checksPassed = [this] { commandEvent(zova::CommandEvent::RunChecksPassed); };
    hooks.calculationStepText = [settings](const std::string& text) {
        settings->calculationStep()->setText(QString::fromStdString(text));
    };
    hooks.statusText = [status](const std::string& text) {
        status->setText(QString::fromStdString(text));
        status->repaint();
    };
    // Keeps the window painted during a long run; input waits until the end.
    hooks.progress = [this](int step, int nrcalc) {
        progress_->setMaximum(nrcalc);
        progress_->setValue(step);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };

    // The bar shows only while the time loop runs, never under a question or box.
    hooks.loopStarted = [this] {
        progress_->setValue(0);
        progress_->show();
    };
    hooks.loopEnded = [this] { progress_->hide(); };

    running_ = true;
    // Tables written: a new current run for the comparison.
    if (zova::runModel(model, results_, request).wroteTables()) comparison_.newRun();
    progress_->hide();
    running_ = false;
    reloadResultGrids();
    if (tabs_->currentIndex() == kTabH) tabChanged(kTabH);
}

}  // namespace zova::gui
