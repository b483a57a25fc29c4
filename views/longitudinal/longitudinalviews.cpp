// Opening the views along the node line from the main window.
#include "longitudinalviews.h"

#include "nodegraphform.h"
#include "statisticsgraphform.h"

namespace zova::gui {

void showNodeGraphs(QWidget* parent, const zova::RunResults& results, const zova::Model& model,
                    zova::UserInterface& ui) {
    if (!results.hasResults()) return;
    TNodeGraphForm form(results, model, ui, parent);
    form.exec();
}

void showStatistics(QWidget* parent, const zova::RunResults& results, const zova::Model&, zova::UserInterface& ui) {
    if (!results.hasResults()) return;
    TStatisticsGraphForm form(results, ui, parent);
    form.exec();
}

}  // namespace zova::gui
