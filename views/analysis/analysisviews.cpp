// Opening the tidal analysis from the main window.
#include "analysisviews.h"

namespace zova::gui {

void showTidalAnalysis(QWidget*, const zova::RunResults& results, const zova::Model&, zova::UserInterface&) {
    if (!results.hasResults()) return;
}

}  // namespace zova::gui
