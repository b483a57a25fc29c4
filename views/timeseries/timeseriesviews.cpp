// Opening the time-series views from the main window.
#include "timeseriesviews.h"

namespace zova::gui {

zova::GraphSetTexts showTimeSeriesGraphs(QWidget*, const zova::RunResults& results, const zova::Model& model,
                                         zova::UserInterface&) {
    const zova::GraphSetTexts sets = zova::GraphSetTexts::fromModel(model);
    if (!results.hasResults()) return sets;
    return sets;
}

}  // namespace zova::gui
