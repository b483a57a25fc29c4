// The branch menu (PopupMenu1) and its five commands: change, insert, remove,
// copy and paste a branch of the branch table shown in the branch grid.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "model/branchediting.h"
#include "model/branches.h"

class QAction;
class QMenu;
class QWidget;

namespace zova {
class UserInterface;
}

namespace zova::gui {

class BranchGrid;
class ModelStore;

class BranchEditor : public QObject {
    Q_OBJECT
public:
    // Shows the branch dialog with a caption and, for a change, the branch's
    // values; returns the values taken by OK, nullopt when cancelled.
    using DialogRunner = std::function<std::optional<zova::TBranchRecord>(
        const QString& caption, const std::optional<zova::TBranchRecord>& initial)>;

    // Listens to the grid's header clicks; changes the branches of `store`.
    BranchEditor(BranchGrid* grid, ModelStore& store, zova::UserInterface& ui, QWidget* dialogParent,
                 QObject* parent = nullptr);
    ~BranchEditor() override;

    QMenu* menu() const;
    void setDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }

    int selectedCol() const { return selectedCol_; }
    int prevSelectedCol() const { return prevSelectedCol_; }
    int branchNr() const { return branchNr_; }
    int copyAfterBranch() const { return copyAfterBranch_; }
    int copyFromBranch() const { return copyFromBranch_; }
    bool cancelled() const { return cancelled_; }
    const zova::TBranch& newBranch() const { return newBranch_; }
    const zova::TBranchRecord& copiedBranch() const { return copiedBranch_; }

public slots:
    // A header cell was clicked: open the menu there, or refuse the column.
    void headerClicked(int column, QPoint globalPos);
    // Captions and enabled states for the current selectedCol.
    void updateMenu();

    void changeBranch();
    void insertBranch();
    void removeBranch();
    void copyBranch();
    void pasteBranch();

signals:
    // After every applied change; the grid must be rebuilt.
    void branchesChanged();
    // After branchesChanged, for the command that caused it.
    void branchInserted();
    void branchPasted();
    void branchRemoved();

private:
    bool refuseWhenFull();
    // Applies a change through the store; true when the table changed.
    bool apply(zova::BranchAction act, int branchnr);
    std::optional<zova::TBranchRecord> defaultDialog(const QString& caption,
                                                     const std::optional<zova::TBranchRecord>& initial);

    BranchGrid* grid_;
    ModelStore& store_;
    zova::UserInterface& ui_;
    QPointer<QWidget> dialogParent_;
    QPointer<QMenu> menu_;
    QAction* actions_[5] = {};
    DialogRunner runDialog_;

    zova::TBranch newBranch_;
    zova::TBranchRecord copiedBranch_;
    int copyFromBranch_ = 0;
    int selectedCol_ = 0;
    int prevSelectedCol_ = 0;
    int branchNr_ = 0;
    int copyAfterBranch_ = 0;
    bool cancelled_ = false;
};

}  // namespace zova::gui
