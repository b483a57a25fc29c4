// Opening the tidal analysis from the main window.
#include "analysisviews.h"

#include "tidalanalysisform.h"

namespace zova::gui {

void showTidalAnalysis(QWidget* parent, const zova::RunResults& results, const zova::Model& model,
                       zova::UserInterface& ui) {
    if (!results.hasResults()) return;
    TTidalAnalysisForm form(results, model, ui, parent);
    if (!form.start()) return;
    form.exec();
}

}  // namespace zova::gui
