// The branch menu's opening rule and the five branch commands.
#include "brancheditor.h"

#include <QMenu>

#include "branchgrid.h"
#include "editbranchdialog.h"
#include "modelstore.h"
#include "objectnames.h"
#include "ui/userinterface.h"

namespace zova::gui {

namespace {

// These values index both the items table and actions_, in menu order. Copy places the separator
// and Paste is the action enabled only while a copy waits.
enum Item { Change, Insert, Remove, Copy, Paste };

// Only the TBranchRecord base part is overwritten; anything TBranch holds beyond the record keeps
// its value.
void takeValues(zova::TBranch& target, const zova::TBranchRecord& values) {
    static_cast<zova::TBranchRecord&>(target) = values;
}

}  // namespace

BranchEditor::BranchEditor(BranchGrid* grid, ModelStore& store, zova::UserInterface& ui, QWidget* dialogParent,
                           QObject* parent)
    : QObject(parent), grid_(grid), store_(store), ui_(ui), dialogParent_(dialogParent) {
    // The menu is owned by dialogParent. The destructor deletes it through the QPointer, which
    // reads null if the parent already destroyed it.
    menu_ = new QMenu(dialogParent);
    menu_->setObjectName(names::kBranchMenu);
    const struct {
        const char* name;
        const char* caption;
        void (BranchEditor::*command)();
    } items[] = {
        {names::kChangeBranch, "Edit selected", &BranchEditor::changeBranch},
        {names::kInsertBranch, "Insert after selected", &BranchEditor::insertBranch},
        {names::kRemoveBranch, "remove selected", &BranchEditor::removeBranch},
        {names::kCopyBranch, "Copy", &BranchEditor::copyBranch},
        {names::kPasteBranch, "Paste", &BranchEditor::pasteBranch},
    };
    for (int i = 0; i < 5; ++i) {
        // Copy and Paste form a group of their own.
        if (i == Copy) menu_->addSeparator();
        QAction* action = menu_->addAction(QString::fromLatin1(items[i].caption));
        action->setObjectName(QString::fromLatin1(items[i].name));
        connect(action, &QAction::triggered, this, items[i].command);
        actions_[i] = action;
    }
    // Paste stays disabled until copyBranch takes a copy.
    actions_[Paste]->setEnabled(false);
    connect(menu_, &QMenu::aboutToShow, this, &BranchEditor::updateMenu);
    connect(grid_, &BranchGrid::fixedRowClicked, this, &BranchEditor::headerClicked);
    // By default the dialog is a modal EditBranchDialog; setDialogRunner replaces this lambda with
    // any other runner.
    runDialog_ = [this](const QString& caption, const std::optional<zova::TBranchRecord>& initial) {
        return defaultDialog(caption, initial);
    };
}

BranchEditor::~BranchEditor() { delete menu_.data(); }

QMenu* BranchEditor::menu() const { return menu_; }

void BranchEditor::headerClicked(int column, QPoint globalPos) {
    // When the column is refused, selectedCol_ is restored so the click changes nothing;
    // prevSelectedCol_ then equals it.
    prevSelectedCol_ = selectedCol_;
    selectedCol_ = column;
    if (!zova::headerClickOpensMenu(column, store_.branchCount())) {
        selectedCol_ = prevSelectedCol_;
        return;
    }
    updateMenu();
    menu_->popup(globalPos);
}

void BranchEditor::updateMenu() {
    // Captions and enabled states are derived from the selected column, the branch count and the
    // column of any waiting copy.
    const zova::BranchMenuState state = zova::branchMenuState(selectedCol_, store_.branchCount(), copyFromBranch_);
    for (int i = 0; i < 5; ++i) {
        actions_[i]->setText(QString::fromStdString(state[i].caption));
        actions_[i]->setEnabled(state[i].enabled);
    }
}

bool BranchEditor::apply(zova::BranchAction act, int branchnr) {
    // newBranch_ is stamped with the action word and its target number before the store applies
    // it; the result is whether the table changed.
    newBranch_.action = std::string(zova::actionWord(act));
    newBranch_.branchSequenceNr = branchnr;
    return store_.updateBranchArray(act, branchnr, newBranch_, copiedBranch_);
}

bool BranchEditor::refuseWhenFull() {
    const int n = store_.branchCount();
    // Insert and paste are refused once the count reaches kMaxBranches; the message ends with that
    // count.
    if (n < zova::kMaxBranches) return false;
    ui_.message(std::string(zova::kMaxBranchesMessage) + std::to_string(n));
    return true;
}

void BranchEditor::changeBranch() {
    const int c = selectedCol_;
    if (c < 1 || c > store_.branchCount()) return;  // only reachable through a branch column
    cancelled_ = false;
    branchNr_ = c;
    // The dialog opens filled with branch c's current values.
    const auto values = runDialog_(QStringLiteral("Change branch %1").arg(c), store_.model().branches.branch(c));
    if (!values) {
        cancelled_ = true;
    } else {
        // The values are kept in newBranch_ even when branchAcceptable rejects them, but only
        // acceptable values reach the store.
        takeValues(newBranch_, *values);
        if (zova::branchAcceptable(*values) && apply(zova::BranchAction::Edit, c)) emit branchesChanged();
    }
    // Resetting to 0 after either outcome means a later command needs a new header click.
    selectedCol_ = 0;
}

void BranchEditor::insertBranch() {
    if (refuseWhenFull()) return;
    const int n = store_.branchCount();
    const int c = selectedCol_;
    // Fullness is checked before the column, so a full table is reported even when no column is
    // chosen.
    if (!zova::headerClickOpensMenu(c, n)) return;  // no column chosen
    cancelled_ = false;
    // insertPlacement decides from the column and the count which action, branch number and
    // caption the insert uses.
    const zova::InsertPlacement place = zova::insertPlacement(c, n);
    branchNr_ = place.branchNr;
    const auto values = runDialog_(QString::fromStdString(place.caption), std::nullopt);
    if (!values) {
        cancelled_ = true;
    } else {
        takeValues(newBranch_, *values);
        if (zova::branchAcceptable(*values) && apply(place.action, branchNr_)) {
            emit branchesChanged();
            emit branchInserted();
        }
    }
    selectedCol_ = 0;
}

void BranchEditor::removeBranch() {
    const int c = selectedCol_;
    if (c < 1 || c > store_.branchCount()) return;
    // The store's result is not tested here, so both signals follow every removal attempt on a
    // valid column.
    store_.updateBranchArray(zova::BranchAction::Delete, c, newBranch_, copiedBranch_);
    emit branchesChanged();
    emit branchRemoved();
}

void BranchEditor::copyBranch() {
    const int c = selectedCol_;
    if (c < 1 || c > store_.branchCount()) return;
    copyFromBranch_ = c;
    // A snapshot of the record is taken, so later edits to branch c do not change what is pasted.
    copiedBranch_ = store_.model().branches.branch(c);
    actions_[Paste]->setEnabled(true);
}

void BranchEditor::pasteBranch() {
    if (refuseWhenFull()) return;
    const int n = store_.branchCount();
    const int c = selectedCol_;
    // Without a waiting copy the all-zero record would end the list there.
    if (copyFromBranch_ == 0 || !zova::headerClickOpensMenu(c, n)) return;
    copyAfterBranch_ = c;
    // pasteBranchNr derives the new branch's number from the chosen column and the count.
    branchNr_ = zova::pasteBranchNr(c, n);
    store_.updateBranchArray(zova::BranchAction::Copy, branchNr_, newBranch_, copiedBranch_);
    emit branchesChanged();
    emit branchPasted();
    selectedCol_ = 0;
    // Clearing the copy and disabling Paste means each copy is pasted once.
    copyFromBranch_ = 0;
    actions_[Paste]->setEnabled(false);
}

std::optional<zova::TBranchRecord> BranchEditor::defaultDialog(const QString& caption,
                                                               const std::optional<zova::TBranchRecord>& initial) {
    EditBranchDialog dialog(ui_, dialogParent_);
    dialog.setWindowTitle(caption);
    if (initial) dialog.setBranch(*initial);
    // Only OK returns values; any other close counts as cancelled.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.branch();
}

}  // namespace zova::gui
