// The main window's model store.
#include "modelstore.h"

#include "model/graphsets.h"

namespace zova::gui {

// The model starts with its inputs cleared, so the widgets that read it at start-up find a model
// with no inputs.
ModelStore::ModelStore(QObject* parent) : QObject(parent) { model_.clearInputs(); }

// No signal is sent, so the widget that made the edit is not written back to with its own text.
void ModelStore::editText(std::string_view name, std::string text) { model_.setText(name, text); }

void ModelStore::setText(std::string_view name, std::string text) {
    const int index = zova::fieldIndex(name);
    // A name outside the field catalogue is ignored, and an unchanged text sends no textChanged,
    // so the widgets are not refreshed when nothing changed.
    if (index < 0 || model_.texts[index] == text) return;
    model_.texts[index] = std::move(text);
    emit textChanged(index);
}

void ModelStore::replace(const zova::Model& model) {
    model_ = model;
    emit replaced();
}

bool ModelStore::updateBranchArray(zova::BranchAction act, int branchnr, const zova::TBranchRecord& newBranch,
                                   const zova::TBranchRecord& copiedBranch) {
    return model_.branches.updateBranchArray(act, branchnr, newBranch, copiedBranch);
}

void ModelStore::removefrompreselectedgraph() {
    // The whole model is copied first so that afterwards only the fields whose texts really
    // changed send textChanged, one signal per changed field.
    const zova::Model before = model_;
    zova::removefrompreselectedgraph(model_, branchCount());
    for (int i = 0; i < zova::kFieldCount; ++i)
        if (model_.texts[i] != before.texts[i]) emit textChanged(i);
}

}  // namespace zova::gui
