// The one store of the model in the main window: the branch table, the 55
// field texts and the two check states. The widgets show and edit it; the
// branch commands change it through here; the run and the views read it.
#pragma once

#include <QObject>
#include <string>
#include <string_view>

#include "model/model.h"

namespace zova::gui {

class ModelStore : public QObject {
    Q_OBJECT
public:
    explicit ModelStore(QObject* parent = nullptr);

    const zova::Model& model() const { return model_; }
    // Number of branches in the table (the window's NrofBraches).
    int branchCount() const { return model_.branches.count(); }

    // A field's text as a widget edited it; emits nothing back to the widgets.
    void editText(std::string_view name, std::string text);
    void editApplyBoundaryB(bool on) { model_.applyBoundaryB = on; }
    void editIncludeN2K2P1(bool on) { model_.includeN2K2P1 = on; }

    // Texts set by the program (a dialog handing its codes back, the
    // clean-up after a removal): the widgets follow through textChanged.
    void setText(std::string_view name, std::string text);

    // A whole new model (New, Open): the widgets follow through replaced.
    void replace(const zova::Model& model);

    // One change of the branch table; false (nothing changed) when refused.
    bool updateBranchArray(zova::BranchAction act, int branchnr, const zova::TBranchRecord& newBranch,
                           const zova::TBranchRecord& copiedBranch);

    // After a branch removal: empties the stored series codes that name the
    // former last branch.
    void removefrompreselectedgraph();

signals:
    void textChanged(int fieldIndex);  // index into zova::kFields
    void replaced();

private:
    zova::Model model_;
};

}  // namespace zova::gui
