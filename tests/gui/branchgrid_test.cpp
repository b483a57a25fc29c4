// The branch grid with real widgets: geometry, cell texts and the drawing.
#include <gtest/gtest.h>

#include "mainwindow/branchgrid.h"
#include "model/branchediting.h"
#include "model/branches.h"

#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTest>

namespace zova::gui {
namespace {

// Builds a BranchArray from records in order: First for record 1, then Insert at each record's
// 1-based number, with the same record passed twice.
BranchArray chainOf(std::initializer_list<TBranchRecord> records) {
    BranchArray a;
    int k = 1;
    for (const TBranchRecord& r : records)
        a.updateBranchArray(k == 1 ? BranchAction::First : BranchAction::Insert, k, r, r), ++k;
    return a;
}

struct BranchGridTest : ::testing::Test {
    QWidget window;
    BranchGrid* grid = new BranchGrid(&window);

    // Sizes the window and grid to 1200 pixels wide, at the height the grid asks for, and waits
    // until the window is on screen.
    void show() {
        window.resize(1200, grid->sizeHint().height());
        grid->setGeometry(0, 0, 1200, grid->sizeHint().height());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

TEST_F(BranchGridTest, Geometry) {
    show();
    EXPECT_EQ(grid->objectName(), "StringGrid1");
    // The model has one column and one row fewer than the grid: 50 branch columns plus column 0,
    // and 8 value rows plus row 0.
    EXPECT_EQ(grid->model()->columnCount() + 1, 51);
    EXPECT_EQ(grid->model()->rowCount() + 1, 9);
    // Rows 1 and 2 are one pixel taller than the others.
    const int heights[] = {24, 25, 25, 24, 24, 24, 24, 24, 24};
    for (int row = 0; row < 9; ++row) EXPECT_EQ(grid->cellRect(1, row).height(), heights[row]) << row;
    EXPECT_EQ(grid->cellRect(0, 1).width(), 210);
    EXPECT_EQ(grid->cellRect(7, 1).width(), 105);
    // One line between cells, fixed and normal alike.
    EXPECT_EQ(grid->cellRect(1, 1).left(), grid->cellRect(0, 1).right() + 2);
    EXPECT_EQ(grid->cellRect(2, 3).left(), grid->cellRect(1, 3).right() + 2);
    EXPECT_EQ(grid->cellRect(1, 1).top(), grid->cellRect(1, 0).bottom() + 2);
    EXPECT_EQ(grid->cellRect(1, 4).top(), grid->cellRect(1, 3).bottom() + 2);
    // Each column's width plus one line: 210 + 1 = 211 for column 0, plus 105 + 1 = 106 per
    // branch, so column 3 ends at 211 + 318 = 529.
    EXPECT_EQ(grid->columnRightEdge(0), 211);
    EXPECT_EQ(grid->columnRightEdge(3), 211 + 3 * 106);
    EXPECT_EQ(grid->cellRect(3, 1).right() + 2 - grid->cellRect(0, 1).left(), grid->columnRightEdge(3));
    // All nine rows visible with one pixel to spare; only horizontal scrolling.
    EXPECT_EQ(grid->viewport()->height() - (grid->cellRect(1, 8).bottom() + 2 - grid->viewport()->y()), 1);
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0);
    // Column 0 and row 0 stay when the branch columns scroll.
    const QRect title = grid->cellRect(0, 1);
    // A scroll value of 10 brings column 11 to within one column width of the viewport's left
    // edge, while column 0's rectangle does not move.
    grid->horizontalScrollBar()->setValue(10);
    EXPECT_EQ(grid->cellRect(0, 1), title);
    EXPECT_LT(grid->cellRect(11, 1).left(), grid->viewport()->x() + 106);
}

TEST_F(BranchGridTest, Texts) {
    const char* titles[] = {"Node number / Branch number",
                            "Bottom (m)",
                            "Width (m)",
                            "Length (m)",
                            "Chezy",
                            "Level extra storage (m)",
                            "Extra storage width (m)",
                            "Init. discharge (m3/sec)",
                            "Init. water level (m)"};
    for (int row = 0; row < 9; ++row) EXPECT_EQ(grid->cellText(0, row), titles[row]);
    for (int column = 1; column <= 50; ++column) EXPECT_EQ(grid->headerText(column), "") << column;

    // Two branches. The first has fractional values to check the formatting; the second fills
    // column 2 so that the later, shorter chain has something to clear.
    grid->showBranches(chainOf({{-3.25, 1200, 5000, 45, 0.5, 0, -12.34, 1.05}, {2, 3, 4, 5, 0, 0, 0, 0}}));
    EXPECT_EQ(grid->headerText(1), "    1");
    EXPECT_EQ(grid->headerText(2), "    2");
    // One decimal, rounded: -3.25 becomes "-3.3", padded by three spaces in front and five behind
    // in row 1 only. A magnitude below 1 loses its leading zero, so 0.5 becomes ".5".
    const char* column1[] = {"   -3.3     ", "1200.0", "5000.0", "45.0", ".5", ".0", "-12.3", "1.1"};
    for (int row = 1; row <= 8; ++row) EXPECT_EQ(grid->cellText(1, row), column1[row - 1]) << row;
    EXPECT_EQ(grid->cellText(1, 1).toStdString(), std::string(3, ' ') + "-3.3" + std::string(5, ' '));
    // Model index (1, 0) is grid cell (1, 2), the width of branch 1: model rows and columns are
    // each one less than the grid's.
    EXPECT_EQ(grid->model()->index(1, 0).data().toString(), "1200.0");  // what the view shows

    // A one-branch chain leaves column 2 wholly empty, header included.
    grid->showBranches(chainOf({{1, 2, 3, 4, 0, 0, 0, 0}}));
    EXPECT_EQ(grid->headerText(2), "");
    for (int row = 0; row <= 8; ++row) EXPECT_EQ(grid->cellText(2, row), "") << row;
    // clearBranchColumns empties the branch headers but keeps the row titles in column 0.
    grid->clearBranchColumns();
    EXPECT_EQ(grid->headerText(1), "");
    EXPECT_EQ(grid->cellText(0, 1), "Bottom (m)");
}

TEST_F(BranchGridTest, Drawing) {
    grid->showBranches(chainOf({{-3.25, 1200, 5000, 45, 0, 0, 0, 1.5}}));
    show();
    const QImage image = grid->grab().toImage();
    // Samples the grabbed image at (dx, dy) from a cell's top-left corner. The mask drops the
    // alpha byte so the colour compares with the 24-bit constants.
    const auto colourAt = [&](int column, int row, int dx, int dy) {
        const QRect cell = grid->cellRect(column, row);
        return image.pixelColor(cell.left() + dx, cell.top() + dy).rgb() & 0xFFFFFF;
    };
    constexpr QRgb cream = 0xF9FFE1, lightBlue = 0xDFEBFF, aqua = 0x00FFFF;
    // Header of branch 1: cream, node box of node 2 from x = 55, outlined.
    EXPECT_EQ(colourAt(1, 0, 3, 1), cream);
    EXPECT_EQ(colourAt(1, 0, 54, 12), cream);
    EXPECT_NE(colourAt(1, 0, 55, 12), cream);
    EXPECT_EQ(colourAt(1, 0, 60, 1), aqua);
    // Striped cells with the node box; row 8's text stands in the box.
    EXPECT_EQ(colourAt(1, 1, 3, 22), lightBlue);
    EXPECT_EQ(colourAt(1, 2, 3, 22), cream);
    EXPECT_EQ(colourAt(1, 3, 3, 22), lightBlue);
    EXPECT_EQ(colourAt(1, 8, 3, 22), cream);
    EXPECT_EQ(colourAt(1, 1, 100, 22), aqua);
    EXPECT_EQ(colourAt(1, 8, 60, 22), aqua);
    // Empty columns: only the row colour.
    EXPECT_EQ(colourAt(2, 1, 80, 12), lightBlue);
    EXPECT_EQ(colourAt(2, 2, 80, 12), cream);
    EXPECT_NE(colourAt(2, 0, 80, 12), aqua);
    // Column 0: the node box of node 1 from x = 160, in every row.
    for (int row = 0; row <= 8; ++row) {
        EXPECT_EQ(colourAt(0, row, 170, 1), aqua) << row;
        EXPECT_NE(colourAt(0, row, 150, 1), aqua) << row;
    }
}

}  // namespace
}  // namespace zova::gui
