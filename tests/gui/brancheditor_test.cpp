// The branch menu and its commands with a real grid: header clicks by mouse,
// menu actions triggered, the dialog replaced by a script.
#include <gtest/gtest.h>

#include "mainwindow/brancheditor.h"
#include "mainwindow/branchgrid.h"
#include "mainwindow/modelstore.h"
#include "mainwindow/objectnames.h"
#include "model/branchediting.h"
#include "model/branches.h"
#include "support/fakeui.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <deque>
#include <memory>

namespace zova::gui {
namespace {

// Branch k has bottom -k, width 100 + k, length 1000 + k and chezy 40, so every branch differs.
// For example, branchNumbered(9) has width 109, which the grid shows as "109.0".
TBranchRecord branchNumbered(int k) { return {-1.0 * k, 100.0 + k, 1000.0 + k, 40, 0, 0, 0, 0}; }

// Fixture with a real BranchGrid in a shown window, a BranchEditor over a ModelStore and a
// scripted dialog. branches is a reference into the store's model, so it is read after every
// command.
struct BranchEditorTest : ::testing::Test {
    ModelStore store;
    const zova::BranchArray& branches = store.model().branches;
    zova::testing::FakeUserInterface ui;
    QWidget window;
    // The window is the grid's Qt parent and deletes it.
    BranchGrid* grid = new BranchGrid(&window);
    std::unique_ptr<BranchEditor> editor;
    // Each dialog call records its caption here and its initial record in initials. answers is the
    // queue of scripted results; an empty queue answers as a cancel.
    std::vector<QString> captions;
    std::vector<std::optional<TBranchRecord>> initials;
    std::deque<std::optional<TBranchRecord>> answers;

    void SetUp() override {
        editor = std::make_unique<BranchEditor>(grid, store, ui, &window);
        // The editor only emits branchesChanged; this connection repaints the grid from the model,
        // so headers and cells can be checked after each command.
        QObject::connect(editor.get(), &BranchEditor::branchesChanged, grid, [this] { grid->showBranches(branches); });
        // Replaces the dialog. The initial record has no value for an insert and holds the branch
        // for a change, and an empty optional stands for Cancel.
        editor->setDialogRunner([this](const QString& caption, const std::optional<TBranchRecord>& initial) {
            captions.push_back(caption);
            initials.push_back(initial);
            if (answers.empty()) return std::optional<TBranchRecord>();
            auto answer = answers.front();
            answers.pop_front();
            return answer;
        });
        // 1400 pixels wide, so every header clicked below is on screen: column 9 ends at 211 + 9 *
        // 106 = 1165.
        window.resize(1400, grid->sizeHint().height());
        grid->setGeometry(0, 0, 1400, grid->sizeHint().height());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Builds branches 1 to n in order: the first with BranchAction::First and each further one
    // with Insert at its own number. The grid is repainted once at the end.
    void fill(int n) {
        for (int k = 1; k <= n; ++k)
            store.updateBranchArray(k == 1 ? BranchAction::First : BranchAction::Insert, k, branchNumbered(k), {});
        grid->showBranches(branches);
    }
    // A real click on the header cell of a visible column; true when the menu opened.
    bool clickHeader(int column) {
        QHeaderView* header = grid->horizontalHeader();
        // Takes the centre of the header cell in grid coordinates and maps it into the header
        // viewport, which receives the mouse.
        const QPoint at = header->viewport()->mapFrom(grid, grid->cellRect(column, 0).center());
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        // Reads the menu's visibility, then hides the menu so the next click does not meet an open
        // popup.
        const bool opened = editor->menu()->isVisible();
        editor->menu()->hide();
        return opened;
    }
    QAction* action(const char* name) { return editor->menu()->findChild<QAction*>(QString::fromLatin1(name)); }
    // Reads the captions in the fixed order Change, Insert, Remove, Copy, Paste, the order of the
    // expected vectors below.
    std::vector<std::string> captionsShown() {
        std::vector<std::string> out;
        for (const char* name : {names::kChangeBranch, names::kInsertBranch, names::kRemoveBranch, names::kCopyBranch,
                                 names::kPasteBranch})
            out.push_back(action(name)->text().toStdString());
        return out;
    }
};

// In an empty model only Insert is enabled. Its menu caption ends in a space, while the dialog
// caption passed to the runner has none.
TEST_F(BranchEditorTest, InsertIntoAnEmptyModelThroughColumn1) {
    QSignalSpy changed(editor.get(), &BranchEditor::branchesChanged);
    QSignalSpy inserted(editor.get(), &BranchEditor::branchInserted);
    ASSERT_TRUE(clickHeader(1));
    EXPECT_EQ(captionsShown(), (std::vector<std::string>{"...", "Insert first branch ", "...", "...", "..."}));
    EXPECT_TRUE(action(names::kInsertBranch)->isEnabled());
    EXPECT_FALSE(action(names::kChangeBranch)->isEnabled());

    answers.push_back(branchNumbered(7));
    action(names::kInsertBranch)->trigger();
    EXPECT_EQ(captions, std::vector<QString>{"Insert first branch"});
    EXPECT_FALSE(initials[0].has_value());
    // newBranch records the finished command: the action "first" for sequence number 1.
    EXPECT_EQ(editor->newBranch().action, "first");
    EXPECT_EQ(editor->newBranch().branchSequenceNr, 1);
    EXPECT_EQ(branches.count(), 1);
    EXPECT_EQ(branches.branch(1), branchNumbered(7));
    EXPECT_EQ(grid->headerText(1), "    1");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    // A finished insert clears the selection back to column 0.
    EXPECT_EQ(editor->selectedCol(), 0);
}

// Inserting after branch 3 of 5 puts the new branch at 4 and shifts old branches 4 and 5 to 5 and
// 6, giving the order 1, 2, 3, 9, 4, 5.
TEST_F(BranchEditorTest, InsertAfterBranch3Of5RenumbersTheRest) {
    fill(5);
    ASSERT_TRUE(clickHeader(3));
    EXPECT_EQ(captionsShown(), (std::vector<std::string>{"Change branch 3", "Insert branch after branch 3", "Remove",
                                                         "Copy branch 3", "Paste"}));
    answers.push_back(branchNumbered(9));
    action(names::kInsertBranch)->trigger();
    EXPECT_EQ(captions, std::vector<QString>{"Insert new branch after branch 3"});
    EXPECT_EQ(editor->newBranch().action, "insert");
    ASSERT_EQ(branches.count(), 6);
    const int expected[] = {1, 2, 3, 9, 4, 5};
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(branches.branch(k), branchNumbered(expected[k - 1])) << k;
    EXPECT_EQ(grid->headerText(6), "    6");
    // Cell (4, 2) is the width of the inserted branch 9: 100 + 9 = 109, shown with one decimal.
    EXPECT_EQ(grid->cellText(4, 2), "109.0");
}

// Header 6 is the first empty column after five branches. Only Insert and Paste have captions
// there, and the insert appends the branch as number 6.
TEST_F(BranchEditorTest, InsertOnTheFirstEmptyColumnAppends) {
    fill(5);
    ASSERT_TRUE(clickHeader(6));
    EXPECT_EQ(captionsShown(), (std::vector<std::string>{"", "Insert branch 6", "", "", "Paste"}));
    answers.push_back(branchNumbered(9));
    action(names::kInsertBranch)->trigger();
    EXPECT_EQ(captions, std::vector<QString>{"Insert branch 6"});
    EXPECT_EQ(editor->branchNr(), 6);
    ASSERT_EQ(branches.count(), 6);
    EXPECT_EQ(branches.branch(6), branchNumbered(9));
}

// A cancel and a branch whose chezy is 0.1 are both turned away without a change, a signal or a
// message. Only cancelled() tells the two apart.
TEST_F(BranchEditorTest, CancelledOrTooSmallValuesChangeNothing) {
    fill(2);
    QSignalSpy changed(editor.get(), &BranchEditor::branchesChanged);
    const zova::BranchArray before = branches;
    TBranchRecord thin = branchNumbered(5);
    thin.chezy = 0.1;
    // Each answer is tried on an insert at column 2 and on a change of branch 1.
    for (const std::optional<TBranchRecord>& answer : {std::optional<TBranchRecord>(), std::optional(thin)}) {
        ASSERT_TRUE(clickHeader(2));
        answers.push_back(answer);
        action(names::kInsertBranch)->trigger();
        EXPECT_EQ(editor->cancelled(), !answer.has_value());
        // The selection is cleared even when nothing was stored.
        EXPECT_EQ(editor->selectedCol(), 0);
        ASSERT_TRUE(clickHeader(1));
        answers.push_back(answer);
        action(names::kChangeBranch)->trigger();
    }
    EXPECT_EQ(branches, before);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(ui.shown.empty());
}

// Change hands the current branch to the dialog as its initial record and replaces it in place, so
// the count stays 3.
TEST_F(BranchEditorTest, ChangeShowsTheBranchAndStoresTheNewValues) {
    fill(3);
    ASSERT_TRUE(clickHeader(2));
    answers.push_back(branchNumbered(8));
    action(names::kChangeBranch)->trigger();
    EXPECT_EQ(captions, std::vector<QString>{"Change branch 2"});
    ASSERT_TRUE(initials[0].has_value());
    EXPECT_EQ(*initials[0], branchNumbered(2));
    EXPECT_EQ(editor->newBranch().action, "edit");
    EXPECT_EQ(branches.count(), 3);
    EXPECT_EQ(branches.branch(2), branchNumbered(8));
    EXPECT_EQ(editor->selectedCol(), 0);
}

// With three branches, a header opens the menu only on a branch or on the first empty column, 4.
// Clicks on columns 5 and 9 are ignored and keep the earlier selection 2.
TEST_F(BranchEditorTest, AClickFarRightOfTheLastBranchDoesNothing) {
    fill(3);
    ASSERT_TRUE(clickHeader(2));
    EXPECT_FALSE(clickHeader(9));
    EXPECT_EQ(editor->selectedCol(), 2);
    EXPECT_FALSE(clickHeader(5));
    EXPECT_EQ(editor->selectedCol(), 2);
    EXPECT_TRUE(clickHeader(4));
    EXPECT_EQ(editor->selectedCol(), 4);
}

// With 50 branches, Insert, Copy and Paste together raise exactly two "Maximum number" messages.
// No dialog opens and the count stays 50.
TEST_F(BranchEditorTest, FiftyBranchesRefuseAFiftyFirst) {
    fill(50);
    // Called directly, because header 50 starts near x 211 + 49 * 106 = 5405, far outside the
    // 1400-pixel window.
    editor->headerClicked(50, QPoint());
    editor->menu()->hide();
    ASSERT_EQ(editor->selectedCol(), 50);
    action(names::kInsertBranch)->trigger();
    action(names::kCopyBranch)->trigger();
    action(names::kPasteBranch)->trigger();
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"Maximum number of branches reached: 50",
                                                    "Maximum number of branches reached: 50"}));
    EXPECT_TRUE(captions.empty());
    EXPECT_EQ(branches.count(), 50);
}

// Remove asks nothing and opens no dialog. Branch 3 becomes branch 2, header 3 empties, and one
// removal and one change are signalled.
TEST_F(BranchEditorTest, RemoveAsksNothingAndRenumbers) {
    fill(3);
    QSignalSpy removed(editor.get(), &BranchEditor::branchRemoved);
    QSignalSpy changed(editor.get(), &BranchEditor::branchesChanged);
    ASSERT_TRUE(clickHeader(2));
    action(names::kRemoveBranch)->trigger();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(captions.empty());
    ASSERT_EQ(branches.count(), 2);
    EXPECT_EQ(branches.branch(2), branchNumbered(3));
    EXPECT_EQ(grid->headerText(3), "");
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(editor->selectedCol(), 2);
}

// Copying branch 2 and pasting on branch 2 inserts the copy after it as branch 3 and moves the old
// branch 3 to 4. The pending copy is then cleared, so Paste is disabled again.
TEST_F(BranchEditorTest, CopyThenPasteOnTheSameBranchMakesAnEqualNeighbourOnce) {
    fill(3);
    QSignalSpy pasted(editor.get(), &BranchEditor::branchPasted);
    ASSERT_TRUE(clickHeader(2));
    EXPECT_FALSE(action(names::kPasteBranch)->isEnabled());
    action(names::kCopyBranch)->trigger();
    EXPECT_TRUE(action(names::kPasteBranch)->isEnabled());
    EXPECT_EQ(editor->copyFromBranch(), 2);

    ASSERT_TRUE(clickHeader(2));
    EXPECT_TRUE(action(names::kPasteBranch)->isEnabled());
    action(names::kPasteBranch)->trigger();
    ASSERT_EQ(branches.count(), 4);
    EXPECT_EQ(branches.branch(3), branches.branch(2));
    EXPECT_EQ(branches.branch(4), branchNumbered(3));
    EXPECT_EQ(editor->copyAfterBranch(), 2);
    EXPECT_EQ(editor->copyFromBranch(), 0);
    EXPECT_EQ(editor->selectedCol(), 0);
    EXPECT_FALSE(action(names::kPasteBranch)->isEnabled());
    EXPECT_EQ(pasted.count(), 1);

    // Column 5 is the first empty column after four branches, so the menu opens, but with nothing
    // copied Paste is disabled and triggering it changes nothing.
    ASSERT_TRUE(clickHeader(5));
    EXPECT_FALSE(action(names::kPasteBranch)->isEnabled());
    action(names::kPasteBranch)->trigger();  // nothing waits any more
    EXPECT_EQ(branches.count(), 4);
}

// The copied record outlives the model: after the store is replaced by an empty model, Paste is
// still enabled at column 1 and inserts that record as branch 1.
TEST_F(BranchEditorTest, ACopyIsASnapshotAndPastesIntoAnEmptyModel) {
    fill(1);
    ASSERT_TRUE(clickHeader(1));
    action(names::kCopyBranch)->trigger();
    const TBranchRecord copied = branches.branch(1);
    zova::Model empty;
    empty.clearInputs();
    store.replace(empty);
    grid->showBranches(branches);
    ASSERT_TRUE(clickHeader(1));
    EXPECT_TRUE(action(names::kPasteBranch)->isEnabled());
    action(names::kPasteBranch)->trigger();
    ASSERT_EQ(branches.count(), 1);
    EXPECT_EQ(branches.branch(1), copied);
}

TEST_F(BranchEditorTest, TheRealDialogOpensWithTheBranchValues) {
    fill(2);
    // An editor without setDialogRunner opens the real dialog. Resetting the pointer deletes the
    // old editor and its connection with it, hence the new connect.
    editor = std::make_unique<BranchEditor>(grid, store, ui, &window);  // the default dialog
    QObject::connect(editor.get(), &BranchEditor::branchesChanged, grid, [this] { grid->showBranches(branches); });
    QString title, width;
    // The handler takes the active modal widget, the open dialog, reads its title and its width
    // field Edit2, replaces chezy (Edit4) with 55 and presses OK.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // Without a modal dialog the handler does nothing, and the title and width checks below
        // fail.
        if (!dialog) return;
        title = dialog->windowTitle();
        width = dialog->findChild<QLineEdit*>("Edit2")->text();
        QLineEdit* chezy = dialog->findChild<QLineEdit*>("Edit4");
        chezy->clear();
        QTest::keyClicks(chezy, "55");
        QTest::mouseClick(dialog->findChild<QPushButton*>(names::kBranchDialogOk), Qt::LeftButton);
    });
    // If the scripted click never closes the dialog, closing it after 3000 ms lets trigger()
    // return and the checks report the failure.
    QTimer guard;  // never hang the suite
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    guard.start(3000);
    ASSERT_TRUE(clickHeader(2));
    action(names::kChangeBranch)->trigger();
    EXPECT_EQ(title, "Change branch 2");
    // Branch 2's width is 100 + 2 = 102, shown in its shortest form.
    EXPECT_EQ(width, "102");
    EXPECT_EQ(branches.branch(2).chezy, 55);
    EXPECT_EQ(branches.branch(2).width, 102);
}

}  // namespace
}  // namespace zova::gui
