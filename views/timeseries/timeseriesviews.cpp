// Opening the time-series views from the main window.
#include "timeseriesviews.h"

#include "preselectedform.h"

namespace zova::gui {

zova::GraphSetTexts showTimeSeriesGraphs(QWidget* parent, const zova::RunResults& results, const zova::Model& model,
                                         zova::UserInterface& ui) {
    if (!results.hasResults()) return zova::GraphSetTexts::fromModel(model);
    TPreselectedTimeSeriesForm dialog(results, model, ui, parent);
    dialog.exec();
    // Closed by its button or its title bar alike: there is no cancel.
    return dialog.texts();
}

}  // namespace zova::gui
