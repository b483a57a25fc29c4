// Opening the views along the node line from the main window.
#include "longitudinalviews.h"

namespace zova::gui {

void showNodeGraphs(QWidget*, const zova::RunResults& results, const zova::Model&, zova::UserInterface&) {
    if (!results.hasResults()) return;
}

void showStatistics(QWidget*, const zova::RunResults& results, const zova::Model&, zova::UserInterface&) {
    if (!results.hasResults()) return;
}

}  // namespace zova::gui
