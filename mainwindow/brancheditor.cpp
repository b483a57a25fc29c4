// The branch menu's opening rule and the five branch commands.
#include "brancheditor.h"

#include <QMenu>

#include "branchgrid.h"
#include "editbranchdialog.h"
#include "ui/userinterface.h"

namespace zova::gui {

namespace {

enum Item { Change, Insert, Remove, Copy, Paste };

void takeValues(zova::TBranch& target, const zova::TBranchRecord& values) {
    static_cast<zova::TBranchRecord&>(target) = values;
}

}  // namespace

BranchEditor::BranchEditor(BranchGrid* grid, zova::BranchArray& branches, zova::UserInterface& ui,
                           QWidget* dialogParent, QObject* parent)
    : QObject(parent), grid_(grid), branches_(branches), ui_(ui), dialogParent_(dialogParent) {
    menu_ = new QMenu(dialogParent);
    menu_->setObjectName(QStringLiteral("PopupMenu1"));
    const struct {
        const char* name;
        const char* caption;
        void (BranchEditor::*command)();
    } items[] = {
        {"Editselected1", "Edit selected", &BranchEditor::changeBranch},
        {"expandall1", "Insert after selected", &BranchEditor::insertBranch},
        {"hgkjk1", "remove selected", &BranchEditor::removeBranch},
        {"Copy1", "Copy", &BranchEditor::copyBranch},
        {"Paste1", "Paste", &BranchEditor::pasteBranch},
    };
    for (int i = 0; i < 5; ++i) {
        // Copy and Paste form a group of their own.
        if (i == Copy) menu_->addSeparator();
        QAction* action = menu_->addAction(QString::fromLatin1(items[i].caption));
        action->setObjectName(QString::fromLatin1(items[i].name));
        connect(action, &QAction::triggered, this, items[i].command);
        actions_[i] = action;
    }
    actions_[Paste]->setEnabled(false);
    connect(menu_, &QMenu::aboutToShow, this, &BranchEditor::updateMenu);
    connect(grid_, &BranchGrid::fixedRowClicked, this, &BranchEditor::headerClicked);
    runDialog_ = [this](const QString& caption, const std::optional<zova::TBranchRecord>& initial) {
        return defaultDialog(caption, initial);
    };
}

BranchEditor::~BranchEditor() { delete menu_.data(); }

QMenu* BranchEditor::menu() const { return menu_; }

int BranchEditor::gridBranchCount() const {
    int n = 0;
    while (n + 1 < BranchGrid::kColumns && !grid_->headerText(n + 1).isEmpty()) ++n;
    return n;
}

void BranchEditor::headerClicked(int column, QPoint globalPos) {
    prevSelectedCol_ = selectedCol_;
    selectedCol_ = column;
    if (!zova::headerClickOpensMenu(column, gridBranchCount())) {
        selectedCol_ = prevSelectedCol_;
        return;
    }
    updateMenu();
    menu_->popup(globalPos);
}

void BranchEditor::updateMenu() {
    const zova::BranchMenuState state = zova::branchMenuState(selectedCol_, gridBranchCount(), copyFromBranch_);
    for (int i = 0; i < 5; ++i) {
        actions_[i]->setText(QString::fromStdString(state[i].caption));
        actions_[i]->setEnabled(state[i].enabled);
    }
}

bool BranchEditor::refuseWhenFull() {
    const int n = branches_.count();
    if (n < zova::kMaxBranches) return false;
    ui_.message(std::string(zova::kMaxBranchesMessage) + std::to_string(n));
    return true;
}

void BranchEditor::changeBranch() {
    const int c = selectedCol_;
    if (c < 1 || c > branches_.count()) return;  // only reachable through a branch column
    cancelled_ = false;
    branchNr_ = c;
    const auto values = runDialog_(QStringLiteral("Change branch %1").arg(c), branches_.branch(c));
    if (!values) {
        cancelled_ = true;
    } else {
        takeValues(newBranch_, *values);
        if (zova::branchAcceptable(*values)) {
            newBranch_.action = "edit";
            newBranch_.branchSequenceNr = c;
            branches_.updateBranchArray("edit", c, newBranch_, copiedBranch_);
            emit branchesChanged();
        }
    }
    selectedCol_ = 0;
}

void BranchEditor::insertBranch() {
    if (refuseWhenFull()) return;
    const int n = branches_.count();
    const int c = selectedCol_;
    if (!zova::headerClickOpensMenu(c, n)) return;  // no column chosen
    cancelled_ = false;
    const zova::InsertPlacement place = zova::insertPlacement(c, n);
    branchNr_ = place.branchNr;
    const auto values = runDialog_(QString::fromStdString(place.caption), std::nullopt);
    if (!values) {
        cancelled_ = true;
    } else {
        takeValues(newBranch_, *values);
        if (zova::branchAcceptable(*values)) {
            newBranch_.action = place.action;
            newBranch_.branchSequenceNr = branchNr_;
            branches_.updateBranchArray(place.action, branchNr_, newBranch_, copiedBranch_);
            emit branchesChanged();
            emit branchInserted();
        }
    }
    selectedCol_ = 0;
}

void BranchEditor::removeBranch() {
    const int c = selectedCol_;
    if (c < 1 || c > branches_.count()) return;
    branches_.updateBranchArray("delete", c, newBranch_, copiedBranch_);
    emit branchesChanged();
    emit branchRemoved();
}

void BranchEditor::copyBranch() {
    const int c = selectedCol_;
    if (c < 1 || c > branches_.count()) return;
    copyFromBranch_ = c;
    copiedBranch_ = branches_.branch(c);
    actions_[Paste]->setEnabled(true);
}

void BranchEditor::pasteBranch() {
    if (refuseWhenFull()) return;
    const int n = branches_.count();
    const int c = selectedCol_;
    // Without a waiting copy the all-zero record would end the list there.
    if (copyFromBranch_ == 0 || !zova::headerClickOpensMenu(c, n)) return;
    copyAfterBranch_ = c;
    branchNr_ = zova::pasteBranchNr(c, n);
    branches_.updateBranchArray("copy", branchNr_, newBranch_, copiedBranch_);
    emit branchesChanged();
    emit branchPasted();
    selectedCol_ = 0;
    copyFromBranch_ = 0;
    actions_[Paste]->setEnabled(false);
}

std::optional<zova::TBranchRecord> BranchEditor::defaultDialog(const QString& caption,
                                                               const std::optional<zova::TBranchRecord>& initial) {
    EditBranchDialog dialog(ui_, dialogParent_);
    dialog.setWindowTitle(caption);
    if (initial) dialog.setBranch(*initial);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.branch();
}

}  // namespace zova::gui
