// The main window's commands that open the result views. Each view reads the
// results of the last run, the model and the user interface, and is modal.
#include "mainwindow.h"
#include "modelstore.h"
#include "views/analysis/analysisviews.h"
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
        for (int i = 0; i < zova::kCodesPerSet; ++i)
            store_->setText(zova::field::graphSets[set][i], sets.sets[set][i]);
}

}  // namespace zova::gui
