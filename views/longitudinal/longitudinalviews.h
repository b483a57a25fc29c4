// How the main window opens the views along the node line: the node graphs
// and the statistics graph (which opens the statistics table itself).
#pragma once

#include "model/model.h"
#include "results/common/runresults.h"
#include "ui/userinterface.h"

class QWidget;

namespace zova::gui {

// Each shows its window modally over `parent` and returns when it is closed;
// without results it does nothing.
void showNodeGraphs(QWidget* parent, const zova::RunResults& results, const zova::Model& model,
                    zova::UserInterface& ui);
// The play control that animates the tide along the node line, placed in the
// node graphs window's control strip.
class TNodeGraphForm;
class TideAnimationControl;
TideAnimationControl* addTideAnimation(TNodeGraphForm& form, const zova::RunResults& results);

void showStatistics(QWidget* parent, const zova::RunResults& results, const zova::Model& model,
                    zova::UserInterface& ui);

}  // namespace zova::gui
