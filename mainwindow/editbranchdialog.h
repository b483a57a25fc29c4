// The branch dialog (TEditBranch): the eight values of one branch, checked
// when OK is pressed; hands the values back, not its fields.
#pragma once

#include <QDialog>
#include <array>

#include "model/branchediting.h"
#include "model/branches.h"

class QLineEdit;

namespace zova {
class UserInterface;
}

namespace zova::gui {

class EditBranchDialog : public QDialog {
    Q_OBJECT
public:
    // Messages of the OK check go through `ui`.
    explicit EditBranchDialog(zova::UserInterface& ui, QWidget* parent = nullptr);

    // Fills the fields with a branch's values for editing.
    void setBranch(const zova::TBranchRecord& branch);
    // The values taken by OK (all zeros before that).
    zova::TBranchRecord branch() const { return values_; }

private:
    void okClicked();

    zova::UserInterface& ui_;
    std::array<QLineEdit*, zova::TBranchRecord::kFieldCount> fields_{};
    zova::TBranchRecord values_;
};

}  // namespace zova::gui
