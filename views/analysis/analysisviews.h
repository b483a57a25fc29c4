// How the main window opens the tidal analysis window.
#pragma once

#include "model/model.h"
#include "results/common/runresults.h"
#include "ui/userinterface.h"

class QWidget;

namespace zova::gui {

// Shows the tidal analysis window modally over `parent` and returns when it
// is closed; without results it does nothing.
void showTidalAnalysis(QWidget* parent, const zova::RunResults& results, const zova::Model& model,
                       zova::UserInterface& ui);

}  // namespace zova::gui
