// The branch grid (StringGrid1): the branch table drawn as a schematic of the
// channel, one column per branch, with a node box at the right end of each.
#pragma once

#include <QPoint>
#include <QTableView>

namespace zova {
struct BranchArray;
}

namespace zova::gui {

class BranchGridTexts;
class BranchGridHeader;

// Row 0 is the horizontal header and column 0 the vertical header of the
// view, so both stay in place while the branch columns scroll.
class BranchGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int kColumns = 51;  // column 0: row titles; 1..50: branches
    static constexpr int kRows = 9;      // row 0: headers; 1..8: the record's fields
    static constexpr int kLineWidth = 1;

    explicit BranchGrid(QWidget* parent = nullptr);
    ~BranchGrid() override;

    // Drawn width and height of a cell, grid line excluded.
    static int cellWidth(int column);
    static int cellHeight(int row);

    // Rebuilds the texts of the branch columns from the table.
    void showBranches(const zova::BranchArray& branches);
    // Empties columns 1..50 (all rows).
    void clearBranchColumns();

    // "" when the column holds no branch.
    QString headerText(int column) const;
    QString cellText(int column, int row) const;

    // Right edge of a column in unscrolled grid coordinates (inside the frame):
    // the sum of width + line over columns 0..column.
    int columnRightEdge(int column) const;

    // Area of a cell (grid line excluded) in this widget's coordinates, as
    // currently scrolled.
    QRect cellRect(int column, int row) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A header cell of a branch column (row 0, column >= 1) was clicked;
    // globalPos is where the branch menu opens.
    void fixedRowClicked(int column, QPoint globalPos);

protected:
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setText(int column, int row, const QString& text);
    void announceChanges();

    BranchGridTexts* texts_ = nullptr;
    BranchGridHeader* rowHeader_ = nullptr;
    BranchGridHeader* columnHeader_ = nullptr;
    QWidget* corner_ = nullptr;
    int lastPressX_ = 0;
};

}  // namespace zova::gui
