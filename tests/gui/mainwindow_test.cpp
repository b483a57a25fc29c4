// The main window: start-up state, New, the Action menu, the close flow, a
// calculation run and its result tabs, and the graph-set clean-up on Remove.
#include "mainwindowfixture.h"

#include <QCheckBox>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>

#include "mainwindow/brancheditor.h"
#include "mainwindow/branchgrid.h"
#include "mainwindow/inputtab.h"
#include "mainwindow/resultgrid.h"
#include "mainwindow/resulttablemodel.h"
#include "mainwindow/runsettingspanel.h"

namespace zova::gui::testing {
namespace {

// A freshly shown window has no model: only the commands that need none are on, the input grid and
// the sampled input fields are disabled, and the result tabs and their commands are off.
TEST_F(MainWindowTest, StartsWithOnlyNewOpenAndExitUsable) {
    for (const char* name : {names::kNew, names::kOpen, names::kExit}) EXPECT_TRUE(action(name)->isEnabled()) << name;
    for (const char* name : {names::kSave, names::kSaveAs, names::kCalculate, names::kNodeGraphs, names::kStatistics,
                             names::kTimeSeriesGraphs})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    EXPECT_EQ(window->windowTitle(), "ZOVA    Zovalind");
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->inputTab()->grid()->isEnabled());
    EXPECT_FALSE(edit("jobname")->isEnabled());
    EXPECT_FALSE(edit("Edit7")->isEnabled());
    EXPECT_FALSE(edit("zo_1")->isEnabled());
    EXPECT_FALSE(edit("ao1_2")->isEnabled());
    // resultsHidden needs tabs 1 to 4 hidden and all three graph commands disabled, not just one
    // of them.
    EXPECT_TRUE(resultsHidden());
    EXPECT_EQ(edit("MaskEdit21")->text(), "00:00");
    EXPECT_EQ(outputStep()->currentText(), "");
    EXPECT_TRUE(window->fileStatus()->text().isEmpty());
    // The node graph tests send a second click 400 ms after the first and count on this 300 ms
    // interval so that Qt does not take the pair for a double click.
    EXPECT_EQ(QApplication::doubleClickInterval(), 300);

    // Opening the Action menu without a branch keeps the run disabled.
    QMenu* menu = window->findChild<QMenu*>(names::kActionMenu);
    // Emitting aboutToShow runs the menu's update without showing a popup; with no branch in the
    // model Calculate must stay disabled.
    emit menu->aboutToShow();
    EXPECT_FALSE(action(names::kCalculate)->isEnabled());
}

// Counts every line edit in the window whose tag property is 3, not only the graph-set fields, so
// a new tagged edit anywhere changes the expected 30.
TEST_F(MainWindowTest, GraphSetFieldsAreHiddenAndTaggedThree) {
    const auto& fields = window->inputTab()->graphSetFields();
    int tagged = 0;
    for (QLineEdit* e : window->findChildren<QLineEdit*>())
        if (e->property("tag").toInt() == 3) ++tagged;
    EXPECT_EQ(tagged, 30);
    // The graph-set fields are hidden even while the window itself is shown.
    for (QLineEdit* e : fields) EXPECT_FALSE(e->isVisible()) << e->objectName().toStdString();
}

TEST_F(MainWindowTest, NewEmptiesTheModelButKeepsTheOutputStep) {
    // A model is opened and run first, so New has results, branches and loaded texts to clear.
    openAndRun();
    // These two changes come after the run, so New must clear edits the user made, not only what
    // Open loaded.
    edit("Edit21")->setText("H2");
    window->findChild<QCheckBox*>(names::kIncludeN2K2P1)->setChecked(true);
    action(names::kNew)->trigger();

    EXPECT_EQ(window->fileStatus()->text(), "New...");
    EXPECT_TRUE(resultsHidden());
    EXPECT_EQ(window->NrofBraches(), 0);
    EXPECT_FALSE(window->modelHasBranch());
    EXPECT_TRUE(window->inputTab()->grid()->isEnabled());
    EXPECT_TRUE(edit("jobname")->hasFocus());
    const zova::Model model = window->currentModel();
    // Walks every field of the model: the output step is expected to stay at 60, the value the run
    // model used, the start date and time fall back to their empty masks, and every other text
    // must be empty.
    for (int i = 0; i < zova::kFieldCount; ++i) {
        const std::string_view name = zova::kFields[i].name;
        if (name == zova::field::outputStep) EXPECT_EQ(model.texts[i], "60");
        else if (name == zova::field::startDate) EXPECT_EQ(model.texts[i], zova::kEmptyDateMask);
        else if (name == zova::field::startTime) EXPECT_EQ(model.texts[i], zova::kEmptyTimeMask);
        else EXPECT_EQ(model.texts[i], "") << name;
    }
    EXPECT_FALSE(model.applyBoundaryB);
    EXPECT_FALSE(model.includeN2K2P1);
    EXPECT_EQ(model.branches.count(), 0);
    EXPECT_FALSE(window->inputTab()->markerA()->isVisible());
    EXPECT_TRUE(window->inputTab()->calculationStatus()->text().isEmpty());
    EXPECT_TRUE(window->inputTab()->runSettings()->calculationStep()->text().isEmpty());
}

TEST_F(MainWindowTest, CloseAnsweredNoKeepsTheWindow) {
    ui.answers = {false};
    // The fake user's single false answer declines the exit question, so close() reports the close
    // as refused and the window stays shown.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Exit program?"});
    EXPECT_EQ(ui.shown[0].icon, zova::BoxIcon::Confirmation);
}

TEST_F(MainWindowTest, CloseWithoutBranchesAsksNoSaveQuestion) {
    ui.answers = {true};
    // With no branch loaded the exit question is the only box; no save question follows.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Exit program?"});
}

TEST_F(MainWindowTest, CloseEndsEvenWhenTheSaveDialogIsCancelled) {
    writeFile(path("m.zvf"), runnableModel());
    open(path("m.zvf"));
    // Clears what Open recorded so the expectations below see only the boxes and dialogs of the
    // exit.
    ui.shown.clear();
    ui.dialogs.clear();
    ui.answers = {true, true};  // exit, then save; no file name: the dialog is cancelled
    action(names::kExit)->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"Exit program?", "Do you want to save the file?"}));
    // The save dialog is offered the opened file's path; with no queued file name the fake dialog
    // is cancelled, yet the window has already closed.
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].title, "Save file");
    EXPECT_EQ(ui.dialogs[0].initialFileName, path("m.zvf"));
}

TEST_F(MainWindowTest, RunShowsTheResultTabsFilledFromTheTables) {
    openAndRun(3);
    EXPECT_TRUE(resultsShown());
    for (const char* name : {names::kCalculate, names::kNodeGraphs, names::kStatistics, names::kTimeSeriesGraphs})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    // The step follows from the run model: a 60-minute output step of 3600 seconds split into 10
    // calculations gives 360 seconds.
    EXPECT_EQ(window->inputTab()->runSettings()->calculationStep()->text(), "Calculation step: 360.0000 seconds");

    const zova::ResultTable& h = window->results().grid_H;
    auto* gridH = window->findChild<ResultGrid*>(names::kGridH);
    QAbstractItemModel* model = gridH->model();
    // The result table keeps a header row 0 and 48 hourly rows for the two days; the grid shows
    // only the 48 data rows, so table row r is model row r - 1 and table column c is model column
    // c - 1.
    ASSERT_EQ(h.rowCount(), 49);
    EXPECT_EQ(model->rowCount(), 48);
    EXPECT_EQ(model->columnCount(), 4);  // nodes 1..4 of three branches
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "     H1");
    // The last of 48 hourly rows from 01/01/2000 00:00 is 23:00 on the second day, written day
    // first.
    EXPECT_EQ(model->headerData(47, Qt::Vertical).toString(), "02/01/2000 23:00");
    EXPECT_EQ(gridH->tableModel()->cornerText(), "Date time");
    // Samples the first, a middle and the last row in the first and last node columns; each grid
    // cell must show the table's cell text unchanged.
    for (int row : {1, 24, 48})
        for (int col : {1, 4}) {
            const std::string_view cell = h.cell(col, row);
            EXPECT_FALSE(cell.empty());
            EXPECT_EQ(model->data(model->index(row - 1, col - 1)).toString().toStdString(), cell);
        }

    // The constituents grid is as wide as its columns: 8 without boundary B.
    auto* gridC = window->findChild<ResultGrid*>(names::kGridC);
    EXPECT_EQ(gridC->model()->columnCount(), 7);
    // The expected width grows by 64 pixels per column on top of a fixed 110 + 48, so a change in
    // the column count must change it too.
    EXPECT_EQ(gridC->width(), 110 + 7 * 64 + 48);
    EXPECT_EQ(window->findChild<QTableView*>(names::kGridQ)->horizontalHeader()->sectionSize(0), 100);
    EXPECT_EQ(gridH->verticalHeader()->width(), 120);
    EXPECT_EQ(gridH->verticalHeader()->sectionSize(0), 24);

    // Checks the tooltip once tab 2 is current; 48 is the number of listed data rows and the
    // trailing space belongs to the expected text.
    window->tabs()->setCurrentIndex(2);
    EXPECT_EQ(gridH->toolTip(), "48 calculations listed ");

    action(names::kNew)->trigger();
    EXPECT_TRUE(resultsHidden());
    // New not only hides the result tabs but also brings the first tab back to the front.
    EXPECT_EQ(window->tabs()->currentIndex(), 0);
}

TEST_F(MainWindowTest, RefusedRunLeavesTheResultsHidden) {
    zova::Model m = runnableModel();
    // 31 February does not exist, so the run is refused before any calculation.
    m.setText(zova::field::startDate, "31/02/2020");
    writeFile(path("bad.zvf"), m);
    open(path("bad.zvf"));
    // Drops the messages of Open so only the run's refusal is counted.
    ui.shown.clear();
    action(names::kCalculate)->trigger();
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Invalid start date / start time"});
    EXPECT_TRUE(resultsHidden());
}

TEST_F(MainWindowTest, RemovingABranchClearsCodesOfTheFormerLastBranch) {
    writeFile(path("three.zvf"), runnableModel(3));
    open(path("three.zvf"));
    // Each pair names an input edit and the branch code typed into it before the remove.
    const char* codes[][2] = {{"Edit21", "H3"}, {"Edit26", "Q2"}, {"Edit35", "H13"}, {"Edit16", "V1"}, {"Edit1", "H4"}};
    for (auto [name, code] : codes) edit(name)->setText(code);

    BranchEditor* editor = window->branchEditor();
    // A header click on column 2 chooses branch 2 and opens the branch menu; the menu is hidden
    // again and the Remove action triggered directly, acting on the chosen branch.
    editor->headerClicked(2, QPoint(0, 0));
    editor->menu()->hide();
    window->findChild<QAction*>(names::kRemoveBranch)->trigger();

    EXPECT_EQ(window->NrofBraches(), 2);
    EXPECT_EQ(window->currentModel().branches.count(), 2);
    // After the remove the codes H3 and H13 are expected empty, while Q2, V1 and H4 are kept.
    const char* after[][2] = {{"Edit21", ""}, {"Edit26", "Q2"}, {"Edit35", ""}, {"Edit16", "V1"}, {"Edit1", "H4"}};
    for (auto [name, code] : after) {
        EXPECT_EQ(edit(name)->text(), code) << name;
        // Checks both the edit and the model text so the two cannot drift apart unnoticed.
        EXPECT_EQ(window->currentModel().text(name), code) << name;
    }
}

TEST_F(MainWindowTest, InsertingABranchDisablesSaveAndEnablesSaveAs) {
    action(names::kNew)->trigger();
    // Replaces the branch dialog with a function returning a fixed record, so Insert needs no
    // modal window.
    window->branchEditor()->setDialogRunner(
        [](const QString&, const std::optional<zova::TBranchRecord>&) -> std::optional<zova::TBranchRecord> {
            return zova::TBranchRecord{-5, 200, 5000, 40, 0, 0, 0, 0};
        });
    window->branchEditor()->headerClicked(1, QPoint(0, 0));
    window->branchEditor()->menu()->hide();
    window->findChild<QAction*>(names::kInsertBranch)->trigger();
    EXPECT_TRUE(window->modelHasBranch());
    // The new model has a branch but was not opened from a file; Save is expected off while Save
    // As is on.
    EXPECT_FALSE(action(names::kSave)->isEnabled());
    EXPECT_TRUE(action(names::kSaveAs)->isEnabled());
    EXPECT_TRUE(action(names::kCalculate)->isEnabled());
    EXPECT_TRUE(window->inputTab()->markerB()->isVisible());
    // Marker "B" stands over the far node of branch 1.
    BranchGrid* grid = window->inputTab()->grid();
    QLabel* b = window->inputTab()->markerB();
    // gridLeft adds the grid's frame width because columnRightEdge is measured inside the frame;
    // both sides of the comparison are then in input tab coordinates.
    const int gridLeft = grid->mapTo(window->inputTab(), QPoint(0, 0)).x() + grid->frameWidth();
    EXPECT_EQ(b->mapTo(window->inputTab(), QPoint(b->width(), 0)).x(), gridLeft + grid->columnRightEdge(1));
}

}  // namespace
}  // namespace zova::gui::testing

namespace zova::gui::testing {
namespace {

TEST_F(MainWindowTest, TheFrameFitsIntoTheScreensFreeArea) {
    // A 1920 x 1080 screen with a 30-pixel panel at the bottom and a frame
    // with a 24-pixel title bar: the frame, not the window inside it, takes
    // the free area less 5 pixels each side.
    const QRect available(0, 0, 1920, 1050);
    // Traced: the outer frame is the available area less 5 pixels on each side, 1910 x 1040 at (5,
    // 5); taking off the 3 + 3 side margins and the 24 + 3 top and bottom margins leaves a 1904 x
    // 1013 client.
    const QMargins frame(3, 24, 3, 3);
    const QRect client = MainWindow::fittedGeometry(available, frame);
    const QRect outer = client.marginsAdded(frame);
    EXPECT_EQ(outer, QRect(5, 5, 1910, 1040));
    EXPECT_EQ(client.size(), QSize(1904, 1013));
    // Without a frame it is the screen less 10 pixels each way.
    EXPECT_EQ(MainWindow::fittedGeometry(QRect(0, 0, 1920, 1080), QMargins()).size(), QSize(1910, 1070));
}

// The onShow hook samples the bar's visibility at the moment each box appears, so a bar left
// visible under a question would be recorded as true.
TEST_F(MainWindowTest, TheProgressBarShowsOnlyWhileTheTimeLoopRuns) {
    zova::Model m = runnableModel(2);
    m.setText("zo_2", "0.5");            // boundary B filled but not applied: a question first
    m.branches.records[0].length = 100;  // and a time-step question
    writeFile(path("asks.zvf"), m);
    open(path("asks.zvf"));
    auto* bar = window->findChild<QWidget*>(names::kRunProgress);
    std::vector<bool> visibleUnderBox;
    ui.onShow = [&] { visibleUnderBox.push_back(bar->isVisible()); };
    action(names::kCalculate)->trigger();
    ui.onShow = nullptr;
    // Two boxes are expected: the boundary B question and the time step question; the bar is off
    // under both and after the run.
    ASSERT_EQ(visibleUnderBox.size(), 2u);
    EXPECT_EQ(visibleUnderBox, (std::vector<bool>{false, false}));
    EXPECT_FALSE(bar->isVisible());

    // Nor under the instability box at the end.
    m.setText(zova::field::calculations, "1");
    m.branches.records[0].length = 50;
    m.branches.records[1].length = 50;
    writeFile(path("unstable.zvf"), m);
    open(path("unstable.zvf"));
    visibleUnderBox.clear();
    ui.onShow = [&] { visibleUnderBox.push_back(bar->isVisible()); };
    action(names::kCalculate)->trigger();
    ui.onShow = nullptr;
    ASSERT_FALSE(visibleUnderBox.empty());
    // rfind with start 0 tests that the last box's text begins with the instability message.
    EXPECT_EQ(ui.shown.back().text.rfind("Calculation has stopped because of instability.", 0), 0u);
    for (bool visible : visibleUnderBox) EXPECT_FALSE(visible);
}

TEST_F(MainWindowTest, NewAndOpenShowTheFirstBranchColumn) {
    writeFile(path("three.zvf"), runnableModel(3));
    // Runs once for New and once for Open; each pass opens the three-branch model, scrolls its
    // grid fully right and then triggers the command.
    for (QAction* command : {action(names::kNew), action(names::kOpen)}) {
        open(path("three.zvf"));
        QScrollBar* scroll = window->inputTab()->grid()->horizontalScrollBar();
        scroll->setValue(scroll->maximum());
        // Makes sure the grid could scroll at all, otherwise a value of 0 afterwards would prove
        // nothing.
        ASSERT_GT(scroll->value(), 0);
        // Queued for the Open pass, whose fake file dialog takes it.
        ui.fileNames.push_back(path("three.zvf"));
        command->trigger();
        EXPECT_EQ(scroll->value(), 0) << command->text().toStdString();
    }
}

TEST_F(MainWindowTest, WindowTextsUseTheTahomaCompatibleFontWhereInstalled) {
    // Skipped unless the font file exists; the test main loads the fonts at start-up through
    // look::loadFonts.
    if (!QFile::exists("/usr/share/wine/fonts/tahoma.ttf")) GTEST_SKIP() << "fonts-wine is not installed";
    EXPECT_EQ(QFontInfo(window->font()).family(), "Tahoma");
    EXPECT_EQ(QFontInfo(window->findChild<QWidget*>(names::kBranchGrid)->font()).family(), "Tahoma");
}

}  // namespace
}  // namespace zova::gui::testing
