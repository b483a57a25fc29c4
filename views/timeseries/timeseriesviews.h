// How the main window opens the time-series views: the dialog "Time Series
// Graphs" with its five graph sets, from which the graphs are drawn.
#pragma once

#include "model/model.h"
#include "results/common/runresults.h"
#include "results/timeseries/graphsetdialog.h"
#include "ui/userinterface.h"

class QWidget;

namespace zova::gui {

// Shows the dialog "Time Series Graphs" modally over `parent` on the graph
// sets of `model`, and returns the thirty codes as the dialog left them (it
// has no cancel). Does nothing and returns the model's sets when there are no
// results.
zova::GraphSetTexts showTimeSeriesGraphs(QWidget* parent, const zova::RunResults& results, const zova::Model& model,
                                         zova::UserInterface& ui);

}  // namespace zova::gui
