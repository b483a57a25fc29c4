// The main window's commands that open the result views. Each view reads the
// results of the last run, the model and the user interface, and is modal.
#include <QTime>
#include "mainwindow.h"
#include "modelstore.h"

#include "compare/calibration.h"
#include "views/analysis/analysisviews.h"
#include "views/compare/compareviews.h"
#include "views/longitudinal/longitudinalviews.h"
#include "views/timeseries/timeseriesviews.h"

namespace zova::gui {

void MainWindow::NodeGraphs1Click() { showNodeGraphs(this, results_, store_->model(), ui_); }

void MainWindow::Statistics1Click() { showStatistics(this, results_, store_->model(), ui_); }

void MainWindow::TidalAnalysis1Click() { showTidalAnalysis(this, results_, store_->model(), ui_); }

void MainWindow::imeSeriesGraphs1Click() {
    if (!results_.hasResults()) return;
    const zova::GraphSetTexts sets = showTimeSeriesGraphs(this, results_, store_->model(), ui_);
    // The dialog has no cancel: whatever it left goes back into the model.
    for (int set = 0; set < zova::kGraphSets; ++set)
        for (int i = 0; i < zova::kCodesPerSet; ++i) store_->setText(zova::field::graphSets[set][i], sets.sets[set][i]);
}

void MainWindow::Compare1Click() {
    CompareHost host;
    host.applyCalibration = [this](double factor, zova::RunResults&& run) { applyCalibration(factor, std::move(run)); };
    host.clock = [] {
        const QTime now = QTime::currentTime();
        return std::array<int, 3>{now.hour(), now.minute(), now.second()};
    };
    showComparison(this, results_, store_->model(), comparison_, ui_, std::move(host));
}

void MainWindow::applyCalibration(double factor, zova::RunResults&& run) {
    store_->replace(zova::compare::calibratedModel(store_->model(), factor));
    updateStringGrid();  // the changed model withdraws the results shown ...
    // ... and its own run, made by the calibration, takes their place.
    results_ = std::move(run);
    comparison_.newRun();
    reloadResultGrids();
    commandEvent(zova::CommandEvent::CalibrationApplied);
}

}  // namespace zova::gui
