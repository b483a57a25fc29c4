// Opening the comparison window from the main window.
#include "compareviews.h"

namespace zova::gui {

void showComparison(QWidget* parent, const zova::RunResults& results, const zova::Model& model,
                    compare::ComparisonSession& session, zova::UserInterface& ui, CompareHost host) {
    if (!results.hasResults()) return;
    TCompareForm form(results, model, session, ui, std::move(host), parent);
    form.exec();
}

}  // namespace zova::gui
