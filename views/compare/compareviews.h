// How the main window opens the comparison of runs and observations.
#pragma once

#include "compare/session.h"
#include "compareform.h"
#include "model/model.h"
#include "results/common/runresults.h"
#include "ui/userinterface.h"

class QWidget;

namespace zova::gui {

// Shows the comparison window modally over `parent` and returns when it is
// closed; without results it does nothing.
void showComparison(QWidget* parent, const zova::RunResults& results, const zova::Model& model,
                    compare::ComparisonSession& session, zova::UserInterface& ui, CompareHost host);

}  // namespace zova::gui
