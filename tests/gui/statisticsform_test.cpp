// The statistics graph window and its table driven like a user: the opening
// computation, block selection in the date/time list and its pop-up, the
// title click that opens the table where the rules place it, the export,
// pictures and a cell that is no number.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "longitudinalfixture.h"
#include "support/fakeui.h"
#include "support/resultsbuilder.h"
#include "views/common/rowblocklist.h"
#include "views/longitudinal/statisticsgraphform.h"
#include "views/longitudinal/statisticstableform.h"

namespace zova::gui::testing {
namespace {

using zova::LineQuantity;
using zova::testing::FakeUserInterface;
using zova::testing::ResultsBuilder;
using zova::testing::Shown;

// Two rows, two branches: every maximum 1.75 or 2.5, minimum 1.25 or 2,
// average 1.5 or 2.25 (node 3: 0, -1, -0.5).
RunResults twoRows() {
    // Each row gives its date text, then the H, Q and V cell texts in that order. There are three
    // H cells against two Q and two V cells, which is why the H table and the export carry an H3
    // line and Q and V stop at 2.
    return ResultsBuilder(2)
        .row("01/01/2000 00:00", {"1.250000", "2.500000", "0.000000"}, {"1.25", "2.50"}, {"1.250000", "2.500000"})
        .row("01/01/2000 01:00", {"1.750000", "2.000000", "-1.000000"}, {"1.75", "2.00"}, {"1.750000", "2.000000"});
}

// Each test may replace results and must then call open(), because the form reads results only
// when open() constructs it.
struct StatisticsFormTest : ::testing::Test {
    FakeUserInterface ui;
    // Three branches, ten hourly rows from 01/01/2000 00:00 (see resultsbuilder.h for the values).
    RunResults results = ResultsBuilder().branches(3).rows(10);
    // Only open() creates the form, and TearDown destroys it explicitly. A test that never calls
    // open() leaves it null, so the helpers below must not be used in such a test.
    std::unique_ptr<TStatisticsGraphForm> form;
    // The export and picture tests write their files here through path(). The folder and its files
    // go away when the fixture ends.
    QTemporaryDir dir;

    // The form is built from the current results and the fake UI, then shown. The test waits until
    // the window is exposed so that the list geometry used by rowCentre is real. A failing ASSERT
    // here returns only from open(), not from the test.
    void open() {
        form = std::make_unique<TStatisticsGraphForm>(results, ui);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override { form.reset(); }

    // Chart slots are numbered from 1: slot 1 is the maximum line, slot 2 the average and slot 3
    // the minimum, as the legend check shows.
    Chart* chart(LineQuantity q) const { return form->chart(q); }
    QTableView* list() const { return form->dateList(); }
    // Gives the centre of column 0 of a list row in viewport coordinates, which is where the mouse
    // events below are sent. List row n shows result row n + 1.
    QPoint rowCentre(int listRow) const { return list()->visualRect(list()->model()->index(listRow, 0)).center(); }
    void clickRow(int listRow, Qt::KeyboardModifiers modifiers = {}) {
        // With Qt::ShiftModifier the click extends the block from the row clicked before it, as in
        // any extended-selection list.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, rowCentre(listRow));
    }
    // A right click on a row: the press and release, then the menu request.
    void rightClickRow(int listRow) {
        // QTest's right click does not produce a context-menu event by itself. The request is
        // therefore sent to the viewport by hand, with both the local and the global position of
        // the same point.
        const QPoint at = rowCentre(listRow);
        QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, list()->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list()->viewport(), &request);
    }
    // Finds an action of the list pop-up by its object name, "subset" for the range entry and
    // "all" for the other. A name that is not found gives nullptr, and the callers dereference it
    // directly.
    QAction* item(const char* name) const { return form->listMenu()->findChild<QAction*>(name); }
    // Lists the two captions in menu order, range entry first, so a test can compare the whole
    // pop-up in one check.
    QStringList listMenu() const { return {item("subset")->text(), item("all")->text()}; }
    // Returns the path as std::string, the type the fake UI's queued file names take.
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
};

TEST_F(StatisticsFormTest, OpensWithTheStatisticsOverAllRows) {
    open();
    EXPECT_EQ(form->windowTitle(), "StatisticsGraphForm");
    // The window is the screen size less 100 pixels each way, and equal minimum and maximum sizes
    // make it fixed.
    EXPECT_EQ(form->size(), form->screen()->geometry().size() - QSize(100, 100));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->panel()->text(), "Statistics from 01/01/2000 00:00 to 01/01/2000 09:00");
    EXPECT_EQ(form->panel()->height(), 33);

    EXPECT_EQ(list()->objectName(), "dateTmeGrid");
    EXPECT_EQ(list()->width(), 155);
    EXPECT_EQ(list()->columnWidth(0), 102);
    // There is one list row per result row: ten hourly rows, showing 00:00 to 09:00.
    ASSERT_EQ(list()->model()->rowCount(), 10);
    EXPECT_EQ(list()->model()->headerData(0, Qt::Horizontal).toString(), "Date time");
    EXPECT_EQ(list()->model()->index(0, 0).data().toString(), "01/01/2000 00:00");
    EXPECT_EQ(list()->model()->index(9, 0).data().toString(), "01/01/2000 09:00");
    // firstrow and lastrow count result rows from 1, so the opening block 1 to 10 covers list rows
    // 0 to 9.
    EXPECT_EQ(form->firstrow(), 1);
    EXPECT_EQ(form->lastrow(), 10);

    // One entry per quantity, checked in a loop. SCOPED_TRACE makes a failure name the chart it
    // belongs to.
    const struct {
        LineQuantity q;
        const char* name;
        QStringList legend;
        const char* hint;
    } charts[] = {
        {LineQuantity::H,
         "ChartH",
         {"Maximum waterlevel", "Average waterlevel", "Minumum waterlevel"},
         "Click on title to show details "},
        {LineQuantity::Q,
         "ChartQ",
         {"Maximum discharge", "Average discharge", "Minumum discharge"},
         "Click on title to show details"},
        {LineQuantity::V,
         "ChartV",
         {"Maximum velocity", "Average velocity", "Minumum velocity"},
         "Click on title to show details"},
    };
    for (const auto& c : charts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chart(c.q)->objectName(), c.name);
        EXPECT_EQ(slotTitles(chart(c.q), 3), c.legend);
        EXPECT_EQ(chart(c.q)->canvas()->toolTip(), c.hint);
        // The colours are checked by slot: maximum in slot 1, average in slot 2, minimum in slot
        // 3.
        EXPECT_EQ(chart(c.q)->colour(1), QColor(68, 102, 163));
        EXPECT_EQ(chart(c.q)->colour(2), QColor(243, 156, 53));
        EXPECT_EQ(chart(c.q)->colour(3), QColor(255, 0, 255));
    }
    EXPECT_EQ(chart(LineQuantity::Q)->chartTitle(),
              QStringList{"Maximum, minimum and average discharges along nodeline (m3/sec) "});
    // H of node j in row r is j + r / 1000: over rows 1 to 10 the maxima run
    // 1.010 .. 4.010 and the minima 1.001 .. 4.001.
    const Chart* h = chart(LineQuantity::H);
    // With three branches the H chart has four points, one per node.
    EXPECT_EQ(h->pointCount(1), 4);
    // highest(1) is taken over the maximum line: node 4 at row 10 gives 4 + 10/1000 = 4.010.
    // lowest(3) is taken over the minimum line: node 1 at row 1 gives 1.001.
    EXPECT_DOUBLE_EQ(*h->highest(1), 4.010);
    EXPECT_DOUBLE_EQ(*h->lowest(3), 1.001);
    // Q of branch j in row r is -(100 j + r).
    EXPECT_DOUBLE_EQ(*chart(LineQuantity::Q)->highest(1), -101);
    EXPECT_DOUBLE_EQ(*chart(LineQuantity::Q)->lowest(3), -310);
    // With several branches no value marks are drawn. The single-branch test shows the opposite
    // case.
    EXPECT_FALSE(chart(LineQuantity::Q)->valueMarks(1));
    // Every cell parsed, so no message reached the fake UI.
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(StatisticsFormTest, ABlockSelectedByMouseOrKeyboardNamesTheRangeInThePopUp) {
    open();
    // Pairs are (first, last) result rows. The list opens with its first row selected.
    EXPECT_EQ(form->selectedBlock(), std::make_pair(1, 1));  // the first row at first

    // List rows 2 and 5 are result rows 3 and 6, so the block is (3, 6).
    clickRow(2);
    clickRow(5, Qt::ShiftModifier);
    EXPECT_EQ(form->selectedBlock(), std::make_pair(3, 6));
    // List row 8 lies outside the block. The right click opens the pop-up without moving the
    // selection.
    rightClickRow(8);  // a right click keeps the block
    EXPECT_EQ(form->selectedBlock(), std::make_pair(3, 6));
    EXPECT_TRUE(form->listMenu()->isVisible());
    // The range caption takes the dates shown in list rows 2 and 5, 02:00 and 05:00.
    EXPECT_EQ(listMenu(), (QStringList{"Show range 01/01/2000 02:00 - 01/01/2000 05:00", "Show all"}));
    EXPECT_TRUE(item("subset")->isEnabled());
    EXPECT_TRUE(item("all")->isEnabled());
    form->listMenu()->close();

    // List row 1 is result row 2, and two Shift+Down presses reach list row 3, which is result row
    // 4. This time the right click falls inside the block.
    clickRow(1);
    QTest::keyClick(list(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(list(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(form->selectedBlock(), std::make_pair(2, 4));
    rightClickRow(3);
    EXPECT_EQ(listMenu(), (QStringList{"Show range 01/01/2000 01:00 - 01/01/2000 03:00", "Show all"}));
    form->listMenu()->close();

    // A single row: the range item reads "..." and cannot be chosen.
    clickRow(4);
    // A block of one row offers no range: the caption is "..." and the entry is disabled, while
    // "Show all" stays available.
    rightClickRow(4);
    EXPECT_EQ(listMenu(), (QStringList{"...", "Show all"}));
    EXPECT_FALSE(item("subset")->isEnabled());
    EXPECT_TRUE(item("all")->isEnabled());
    form->listMenu()->close();
}

// Ctrl+Shift+End and Ctrl+Shift+Home carry the block to the last or the first
// row, as in any list.
TEST_F(StatisticsFormTest, CtrlShiftEndAndHomeExtendTheBlock) {
    // Clicking list row 3 anchors at result row 4, and Ctrl+Shift+End carries the block to row 10.
    open();
    clickRow(3);
    QTest::keyClick(list(), Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->selectedBlock(), std::make_pair(4, 10));
    // Clicking list row 5 anchors at result row 6, and Ctrl+Shift+Home carries the block to row 1.
    // The later right click on list row 8 again leaves the block as it is.
    clickRow(5);
    QTest::keyClick(list(), Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->selectedBlock(), std::make_pair(1, 6));
    rightClickRow(8);
    EXPECT_EQ(listMenu(), (QStringList{"Show range 01/01/2000 00:00 - 01/01/2000 05:00", "Show all"}));
    form->listMenu()->close();
}

TEST_F(StatisticsFormTest, ShowRangeRecomputesOverTheBlockAndShowAllRestoresTheOpening) {
    open();
    // The opening export lines are kept so that "Show all" can be checked to restore them exactly.
    const std::vector<std::string> opening = form->statistics().cvs;
    clickRow(2);
    clickRow(5, Qt::ShiftModifier);
    rightClickRow(3);
    // Triggering the range entry recomputes over result rows 3 to 6 and renames the panel after
    // list rows 2 and 5.
    item("subset")->trigger();
    EXPECT_EQ(form->panel()->text(), "Statistics from 01/01/2000 02:00 to 01/01/2000 05:00");
    EXPECT_EQ(form->firstrow(), 3);
    EXPECT_EQ(form->lastrow(), 6);
    // Rows 3 to 6: node 1 from 1.003 to 1.006, branch 2 from -203 to -206.
    EXPECT_DOUBLE_EQ(*chart(LineQuantity::H)->lowest(3), 1.003);
    EXPECT_DOUBLE_EQ(*chart(LineQuantity::H)->lowest(1), 1.006);
    // The four H lines come before Q1, so index 5 is Q2. Branch 2 gives -(200 + r) for r from 3 to
    // 6: maximum -203, minimum -206, average -204.50.
    EXPECT_EQ(form->statistics().cvs[5], "Q2,-203,-206,-204.50");

    // The right click only opens the pop-up for "Show all", which ignores the block and goes back
    // to rows 1 to 10.
    rightClickRow(0);
    item("all")->trigger();
    EXPECT_EQ(form->panel()->text(), "Statistics from 01/01/2000 00:00 to 01/01/2000 09:00");
    EXPECT_EQ(form->statistics().cvs, opening);
    EXPECT_DOUBLE_EQ(*chart(LineQuantity::H)->lowest(3), 1.001);
}

TEST_F(StatisticsFormTest, ATitleClickOpensTheTableOfThatQuantity) {
    // Two rows are enough to make every maximum, minimum and average a known decimal.
    results = twoRows();
    open();
    // Expected contents per quantity. Averages take two decimals, for example (1.25 + 1.75) / 2 =
    // 1.50, and for H3 (0 + -1) / 2 = -0.50.
    const struct {
        LineQuantity q;
        QString title;
        QStringList headers;
        QStringList maxima, minima, averages;
    } tables[] = {
        {LineQuantity::H,
         "Waterlevel statistics (m) from 01/01/2000 00:00 to 01/01/2000 01:00",
         {"  H1", "  H2", "  H3"},
         {"1.75", "2.5", "0"},
         {"1.25", "2", "-1"},
         {"1.50", "2.25", "-0.50"}},
        {LineQuantity::Q,
         "Discharge statistics (m3/sec)   from 01/01/2000 00:00 to 01/01/2000 01:00",
         {"  Q1", "  Q2"},
         {"1.75", "2.5"},
         {"1.25", "2"},
         {"1.50", "2.25"}},
        {LineQuantity::V,
         "Velocity statistics (m/sec)  from 01/01/2000 00:00 to 01/01/2000 01:00",
         {"  V1", "  V2"},
         {"1.75", "2.50"},
         {"1.25", "2.00"},
         {"1.50", "2.25"}},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.title.toStdString());
        QString title;
        QStringList headers, captions, rows[3];
        QSize client;
        int captionWidth = 0;
        // The callback runs on the modal table window when it opens. It copies what the checks
        // need into locals, and the checks then run after the click returns.
        NextModalWindow table([&](QWidget* w) {
            auto* form = qobject_cast<TStatisticsTableForm*>(w);
            // An ASSERT inside the lambda ends only the lambda. The table.opened() check below
            // still decides whether the window appeared.
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->code(), t.q);
            title = form->windowTitle();
            client = form->size();
            const QTableWidget* grid = form->grid();
            captionWidth = grid->verticalHeader()->width();
            for (int r = 0; r < grid->rowCount(); ++r) captions << grid->verticalHeaderItem(r)->text();
            for (int c = 0; c < grid->columnCount(); ++c) {
                headers << grid->horizontalHeaderItem(c)->text();
                // The first three grid rows are read, in caption order: maximum, minimum, average.
                for (int r = 0; r < 3; ++r) rows[r] << grid->item(r, c)->text();
            }
        });
        Chart* c = chart(t.q);
        // The click at the centre of the chart's title rectangle opens the table for that chart's
        // quantity.
        QTest::mouseClick(c->canvas(), Qt::LeftButton, {}, c->titleRect().center());
        // If no modal window appeared, the locals are still empty, so the test stops here.
        ASSERT_TRUE(table.opened());
        EXPECT_EQ(title, t.title);
        // Every quantity's table has the same size, whatever its number of columns.
        EXPECT_EQ(client, QSize(1223, 105));
        EXPECT_EQ(captionWidth, 100);
        EXPECT_EQ(captions, (QStringList{"Maximum ", "Minimum ", "Average "}));
        EXPECT_EQ(headers, t.headers);
        EXPECT_EQ(rows[0], t.maxima);
        EXPECT_EQ(rows[1], t.minima);
        EXPECT_EQ(rows[2], t.averages);
    }
}

TEST_F(StatisticsFormTest, TheTableOpensBesideTheListAndByTheChartClicked) {
    open();
    for (LineQuantity q : {LineQuantity::H, LineQuantity::Q, LineQuantity::V}) {
        QPoint at;
        int ownHeight = 0;
        NextModalWindow table([&](QWidget* w) {
            at = w->frameGeometry().topLeft();
            ownHeight = w->frameGeometry().height();
        });
        // showTable opens the table directly, without going through a title click.
        form->showTable(q);
        ASSERT_TRUE(table.opened());
        const QRect c = chart(q)->geometry();  // within the chart area
        // The table's left edge is the window's left edge plus the 155-pixel date list and a
        // 20-pixel gap.
        EXPECT_EQ(at.x(), form->frameGeometry().left() + 155 + 20);
        // For V the table is placed above its chart, with its own height measured up from the
        // chart's top. For H and Q it is placed 20 pixels below the chart's bottom edge.
        EXPECT_EQ(at.y(), q == LineQuantity::V ? c.top() - ownHeight : c.bottom() + 1 + 20);
    }
}

TEST_F(StatisticsFormTest, ExportWritesTheLastComputation) {
    results = twoRows();
    open();
    const std::string file = path("statistics.txt");
    // The fake dialog takes queued names in order. Only one is queued, so a later save dialog
    // finds none and counts as cancelled.
    ui.fileNames.push_back(file);
    // Action 1 of each chart menu is the CSV export, as the entry list at the end of this test
    // shows.
    form->chartMenu(LineQuantity::Q)->actions().at(1)->trigger();
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].title, "Save statistics graph data ");
    EXPECT_EQ(ui.dialogs[0].filter, "textfile (*.txt)|*.txt");
    EXPECT_EQ(ui.dialogs[0].defaultExtension, "txt");
    EXPECT_EQ(ui.dialogs[0].initialFolder, "d:");
    EXPECT_FALSE(ui.dialogs[0].confirmOverwrite);
    // The file has three header lines and then one line per node or branch, H before Q before V,
    // each ending in CRLF.
    EXPECT_EQ(readFile(file),
              "Statistics graph\r\n"
              "from 01/01/2000 00:00 to 01/01/2000 01:00\r\n"
              "node/branch , Max , min, avarage\r\n"
              "H1,1.75,1.25,1.50\r\n"
              "H2,2.5,2,2.25\r\n"
              "H3,0,-1,-0.50\r\n"
              "Q1,1.75,1.25,1.50\r\n"
              "Q2,2.5,2,2.25\r\n"
              "V1,1.75,1.25,1.50\r\n"
              "V2,2.5,2,2.25\r\n");
    // Cancelled: nothing.
    form->chartMenu(LineQuantity::H)->actions().at(1)->trigger();
    // The second export's dialog got no name, so nothing was written and nothing was shown.
    EXPECT_TRUE(ui.shown.empty());

    EXPECT_EQ(entryTexts(form->chartMenu(LineQuantity::V)),
              (QStringList{"Save statistics  graph  as bitmap (BMP)",
                           "export statistics graph series  H, Q and V  (CSV format)"}));
    // A right click anywhere on the canvas opens the chart menu.
    QTest::mouseClick(chart(LineQuantity::V)->canvas(), Qt::RightButton, {}, chart(LineQuantity::V)->rect().center());
    EXPECT_TRUE(form->chartMenu(LineQuantity::V)->isVisible());
    form->chartMenu(LineQuantity::V)->close();
}

TEST_F(StatisticsFormTest, PicturesAreSavedOrReported) {
    open();
    const std::string picture = path("velocities.bmp");
    // Only the V picture gets a name. The H save below finds the queue empty.
    ui.fileNames.push_back(picture);
    form->chartMenu(LineQuantity::V)->actions().at(0)->trigger();
    form->chartMenu(LineQuantity::H)->actions().at(0)->trigger();  // cancelled
    ASSERT_EQ(ui.dialogs.size(), 2u);
    // Both picture dialogs open in the same folder with the bmp extension.
    for (const FileDialogOptions& d : ui.dialogs) {
        EXPECT_EQ(d.initialFolder, "C:");
        EXPECT_EQ(d.defaultExtension, "bmp");
    }
    // The messages come in trigger order: the saved note for V, then the could-not-be-saved note
    // for H, both naming the one queued path.
    EXPECT_EQ(ui.texts(),
              (std::vector<std::string>{"file saved:  " + picture, "file " + picture + " could not be saved"}));
    const QImage saved(QString::fromStdString(picture), "BMP");
    // The BMP is in physical pixels, which is the chart's size times its device pixel ratio.
    EXPECT_EQ(saved.size(), chart(LineQuantity::V)->size() * chart(LineQuantity::V)->devicePixelRatio());
}

TEST_F(StatisticsFormTest, ASingleBranchShowsPointsWithTheirValues) {
    // One branch gives two H nodes, and each Q and V line has a single point.
    results = ResultsBuilder().branches(1).rows(4);
    open();
    EXPECT_EQ(chart(LineQuantity::H)->pointCount(1), 2);
    EXPECT_FALSE(chart(LineQuantity::H)->valueMarks(1));
    for (LineQuantity q : {LineQuantity::Q, LineQuantity::V})
        for (int s = 1; s <= 3; ++s) {
            EXPECT_EQ(chart(q)->pointCount(s), 1);
            // A line of a single point carries value marks. The H lines, with two points each, do
            // not.
            EXPECT_TRUE(chart(q)->valueMarks(s));
        }
}

TEST_F(StatisticsFormTest, ACellThatIsNoNumberStopsTheComputationWithItsText) {
    // The bad cell is Q2 in the second row. The preceding cells in that row, and the whole first
    // row, are valid.
    results = ResultsBuilder(2)
                  .row("01/01/2000 00:00", {"1.0", "1.5", "2.0"}, {"1", "2"}, {"0.1", "0.2"})
                  .row("01/01/2000 01:00", {"1.0", "1.5", "2.0"}, {"1", "2..5"}, {"0.1", "0.2"});
    open();
    // One error is shown, quoting the cell text exactly as it appears.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, Shown::Error);
    EXPECT_EQ(ui.shown[0].text, "'2..5' is not a valid floating point value");
    // The panel still names the whole range even though the computation stopped.
    EXPECT_EQ(form->panel()->text(), "Statistics from 01/01/2000 00:00 to 01/01/2000 01:00");
    // The counts show where the computation stopped. All three H nodes are done, Q holds only
    // branch 1, which comes before the bad cell, and V holds nothing, so H is computed before Q
    // and Q before V.
    EXPECT_EQ(chart(LineQuantity::H)->pointCount(1), 3);
    EXPECT_EQ(chart(LineQuantity::Q)->pointCount(1), 1);  // branch 1 before the cell
    EXPECT_EQ(chart(LineQuantity::V)->pointCount(1), 0);
}

TEST_F(StatisticsFormTest, CtrlCCopiesTheTableCellsSelected) {
    results = twoRows();
    open();
    QString copied;
    NextModalWindow table([&](QWidget* w) {
        // The callback receives the modal window, which in this test is always a statistics table.
        auto* grid = static_cast<TStatisticsTableForm*>(w)->grid();
        // Starting at the top-left cell, Shift+Down and Shift+Right select a 2 by 2 block: the H1
        // and H2 maxima and minima.
        grid->setCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
        // The clipboard is cleared first, so that text left over from elsewhere cannot satisfy the
        // check.
        QApplication::clipboard()->clear();
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        copied = QApplication::clipboard()->text();
    });
    form->showTable(LineQuantity::H);
    ASSERT_TRUE(table.opened());
    // Cells are joined by tabs and rows by newlines, and the last row is also followed by a
    // newline.
    EXPECT_EQ(copied, "1.75\t2.5\n1.25\t2\n");
}

}  // namespace
}  // namespace zova::gui::testing
