// The branch grid: cell texts in a tiny model, the drawing of the schematic
// in a delegate (branch cells), a header class (row 0 and column 0) and a
// corner widget (the title cell of column 0).
#include "branchgrid.h"
#include "objectnames.h"
#include "views/common/look.h"

#include <algorithm>

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include "model/branchediting.h"
#include "model/branches.h"
#include "text/numtext.h"

namespace zova::gui {

namespace {

using look::kAqua;
using look::kCream;
using look::kLightBlue;
// Bound by reference, so this is the look's own colour object. It fills the title cells and any
// header cell whose text is not a number.
const QColor& kFixedColour = look::kInactiveCaption;
const QColor kOutline(Qt::black);

constexpr int kNodeBoxLeft = 55;        // node box of a branch cell, from the cell's left edge
constexpr int kFirstNodeBoxLeft = 160;  // node box of node 1 in column 0
// Eight field rows (grid rows 1..8). It is also the model's row count and the grid index of the
// last field row, the initial water level.
constexpr int kFieldRows = BranchGrid::kRows - 1;
// Fifty branch columns (grid columns 1..50), which is also the model's column count.
constexpr int kBranchColumns = BranchGrid::kColumns - 1;

// Indexed by grid row. The constructor copies these into column 0 of the texts, so row 0's title
// ends up in the corner widget and rows 1..8 in the vertical header.
const char* const kRowTitles[BranchGrid::kRows] = {
    "Node number / Branch number",
    "Bottom (m)",
    "Width (m)",
    "Length (m)",
    "Chezy",
    "Level extra storage (m)",
    "Extra storage width (m)",
    "Init. discharge (m3/sec)",
    "Init. water level (m)",
};

// QRect::right() is left + width - 1, so it is not used here. For example, left 0 and width 105
// give 105, one past the last pixel, which is the exclusive end that drawTextEndingAt expects.
int rightEdge(const QRect& cell) { return cell.left() + cell.width(); }  // exclusive, as the cell's edge

// The box runs from fromLeft to the cell's right end over the full height. In a 105-wide branch
// cell with fromLeft 55, that is x 55..104.
void drawNodeBox(QPainter& p, const QRect& cell, int fromLeft) {
    const QRect box(cell.left() + fromLeft, cell.top(), cell.width() - fromLeft, cell.height());
    p.setPen(kOutline);
    p.setBrush(kAqua);
    // Shrunk by one pixel, so the pen's right and bottom lines stay inside the box and do not land
    // on the neighbouring pixel.
    p.drawRect(box.adjusted(0, 0, -1, -1));  // outline inside the box
}

void drawTextAt(QPainter& p, int x, int y, const QString& text) {
    p.setPen(Qt::black);
    // One font line high and 4096 wide, with its top-left at (x, y). Whatever runs past the cell
    // is cut by the clip rectangle the caller set.
    p.drawText(QRect(x, y, 4096, p.fontMetrics().height()), Qt::AlignLeft | Qt::AlignTop, text);
}

// Text whose right end lies at x (exclusive).
void drawTextEndingAt(QPainter& p, int x, int y, const QString& text) {
    p.setPen(Qt::black);
    // The rectangle ends at x, so right alignment puts the text's last pixel just before x.
    p.drawText(QRect(x - 4096, y, 4096, p.fontMetrics().height()), Qt::AlignRight | Qt::AlignTop, text);
}

void drawFixedCell(QPainter& p, const QRect& cell, const QString& text) {
    p.fillRect(cell, kFixedColour);
    // Text is inset 2 px from the cell's top-left corner.
    drawTextAt(p, cell.left() + 2, cell.top() + 2, text);
}

// Column 0: the row title, then the node box of node 1. A title wider than
// the room before the box (a wider font than Tahoma) is set smaller.
void drawTitleCell(QPainter& p, const QRect& cell, const QString& text) {
    // Leaves 156 px, 4 px short of node 1's box. The font shrinks in 0.5 pt steps until the title
    // fits or 6 pt is reached; at 6 pt a title that still does not fit is clipped.
    const int room = kFirstNodeBoxLeft - 4;
    QFont font = p.font();
    while (QFontMetrics(font).horizontalAdvance(text) > room && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    // The smaller font is set only between save and restore, so the caller's font is back for
    // later drawing.
    p.save();
    p.setFont(font);
    drawFixedCell(p, cell, text);
    p.restore();
    drawNodeBox(p, cell, kFirstNodeBoxLeft);
}

// Row 0 of a branch column: "B k" and, in the node box, "N k+1".
void drawHeaderCell(QPainter& p, const QRect& cell, const QString& text) {
    // Only a header text that parseInt accepts is drawn as a branch. Anything else, such as the
    // emptied header of an unused column, gets a plain fixed cell.
    const std::optional<std::int32_t> k = parseInt(text.toStdString());
    if (!k) {
        drawFixedCell(p, cell, text);
        return;
    }
    p.fillRect(cell, kCream);
    // With left 0 and width 105, "B k" ends at x 40, before the box at 55, and "N k+1" ends at x
    // 95, inside the box. Node k+1 is the far end of branch k, while node 1 stands in column 0's
    // box.
    drawTextEndingAt(p, rightEdge(cell) - 65, cell.top() + 5, QStringLiteral("B %1 ").arg(*k));
    drawNodeBox(p, cell, kNodeBoxLeft);
    drawTextEndingAt(p, rightEdge(cell) - 10, cell.top() + 5, QStringLiteral("N %1 ").arg(*k + 1));
}

// Rows 1..8 of a branch column: striped, the node box at the right end; the
// initial water level belongs to the far node, so it stands in the box.
void drawBranchCell(QPainter& p, const QRect& cell, int row, const QString& text) {
    // Odd rows are light blue and even rows cream, so rows 1, 3, 5 and 7 are blue.
    const QColor fill = row % 2 == 1 ? kLightBlue : kCream;
    p.fillRect(cell, fill);
    // An empty cell gets only its stripe and no node box, so columns without a branch show no
    // boxes.
    if (text.isEmpty()) return;
    if (row == kFieldRows) {
        // In row 8 the box is drawn first and the text on top of it, right-aligned 3 px inside the
        // right edge.
        drawNodeBox(p, cell, kNodeBoxLeft);
        drawTextEndingAt(p, rightEdge(cell) - 3, cell.top() + 3, text);
    } else {
        drawTextAt(p, cell.left() + 1, cell.top() + 2, text);
        // In the other rows the box is drawn after the text, so any text reaching past x 55 is
        // painted over.
        drawNodeBox(p, cell, kNodeBoxLeft);
    }
}

// Draws on the full section rectangle, whose right and bottom pixels are the one-pixel line that
// the callers cut off the cell.
void drawGridLines(QPainter& p, const QRect& section, const QColor& colour) {
    p.setPen(colour);
    p.drawLine(section.topRight(), section.bottomRight());
    p.drawLine(section.bottomLeft(), section.bottomRight());
}

class BranchCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        // The clip keeps text and boxes from spilling into the neighbouring cells.
        p->setClipRect(option.rect);
        p->setFont(option.font);
        // Model rows 0..7 are grid rows 1..8, so the row passed on is shifted by one for striping
        // and the row-8 case.
        drawBranchCell(*p, option.rect, index.row() + 1, index.data().toString());
        p->restore();
    }
};

}  // namespace

// Texts of all 51 x 9 cells; the view shows rows 1..8 of columns 1..50 as
// items and the rest through its headers.
class BranchGridTexts : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Indexed column first. Column 0 holds the row titles, row 0 the branch headers, and [0][0]
    // the corner's title.
    QString cells[BranchGrid::kColumns][BranchGrid::kRows];

    // The table is flat, so a valid parent has no children.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kFieldRows; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kBranchColumns; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        // Model item (r, c) is grid cell (column c+1, row r+1).
        return cells[index.column() + 1][index.row() + 1];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        // Horizontal section s shows branch header cells[s+1][0]; vertical section s shows row
        // title cells[0][s+1].
        return orientation == Qt::Horizontal ? cells[section + 1][0] : cells[0][section + 1];
    }
    // Enabled only, so items can be neither selected nor edited.
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled; }
    void announce() {
        // Covers all 8 x 50 items and the horizontal header. The vertical header's titles are set
        // only in the constructor and are not announced.
        emit dataChanged(index(0, 0), index(kFieldRows - 1, kBranchColumns - 1));
        emit headerDataChanged(Qt::Horizontal, 0, kBranchColumns - 1);
    }
};

// Row 0 (horizontal) or column 0 (vertical), drawn like the grid's cells.
class BranchGridHeader : public QHeaderView {
public:
    // A minimum section size of 0 lets resizeSection set any size. Only the horizontal header is
    // clickable, which is what makes sectionClicked report branch headers.
    BranchGridHeader(Qt::Orientation orientation, QColor lineColour, QWidget* parent)
        : QHeaderView(orientation, parent), lineColour_(lineColour) {
        setSectionResizeMode(QHeaderView::Fixed);
        setMinimumSectionSize(0);
        setHighlightSections(false);
        setSectionsClickable(orientation == Qt::Horizontal);
    }
    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        // The header's thickness is cell 0 plus its line: horizontal 24 + 1 = 25, vertical 210 + 1
        // = 211.
        if (orientation() == Qt::Horizontal) s.setHeight(BranchGrid::cellHeight(0) + BranchGrid::kLineWidth);
        else s.setWidth(BranchGrid::cellWidth(0) + BranchGrid::kLineWidth);
        return s;
    }

protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override {
        p->save();
        p->setClipRect(rect);
        p->setFont(font());
        const QRect cell = rect.adjusted(0, 0, -BranchGrid::kLineWidth, -BranchGrid::kLineWidth);
        // Without a model the text is empty, and both draw functions fall back to a fixed cell.
        const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
        if (orientation() == Qt::Horizontal) drawHeaderCell(*p, cell, text);
        else drawTitleCell(*p, cell, text);
        drawGridLines(*p, rect, lineColour_);
        p->restore();
    }

private:
    QColor lineColour_;
};

namespace {

// The title cell of column 0 in the view's corner.
class CornerCell : public QWidget {
public:
    // The title is taken once, at construction; later changes to cells[0][0] do not reach the
    // corner.
    CornerCell(const QString& text, QColor lineColour, QWidget* parent)
        : QWidget(parent), text_(text), lineColour_(lineColour) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Laid out like a header section: the cell minus its line, with the lines drawn on the
        // full rectangle.
        const QRect cell = rect().adjusted(0, 0, -BranchGrid::kLineWidth, -BranchGrid::kLineWidth);
        drawTitleCell(p, cell, text_);
        drawGridLines(p, rect(), lineColour_);
    }

private:
    QString text_;
    QColor lineColour_;
};

}  // namespace

BranchGrid::BranchGrid(QWidget* parent) : QTableView(parent) {
    setObjectName(names::kBranchGrid);
    setFont(look::tahoma(8));

    QStyleOptionViewItem option;
    option.initFrom(this);
    // styleHint returns the style's grid line colour as an RGBA value in an int. Headers and
    // corner use it for their lines.
    const QColor lineColour =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));

    texts_ = new BranchGridTexts(this);
    // Column 0 is filled only here. clearBranchColumns and showBranches start at column 1, so the
    // titles survive them.
    for (int row = 0; row < kRows; ++row) texts_->cells[0][row] = QString::fromLatin1(kRowTitles[row]);
    columnHeader_ = new BranchGridHeader(Qt::Horizontal, lineColour, this);
    rowHeader_ = new BranchGridHeader(Qt::Vertical, lineColour, this);
    setHorizontalHeader(columnHeader_);
    setVerticalHeader(rowHeader_);
    setModel(texts_);
    setItemDelegate(new BranchCellDelegate(this));
    // Sections exist only once the model is set, so the sizes follow setModel. Each size includes
    // the line: branch columns are 105 + 1 = 106 wide.
    for (int column = 1; column < kColumns; ++column)
        columnHeader_->resizeSection(column - 1, cellWidth(column) + kLineWidth);
    for (int row = 1; row < kRows; ++row) rowHeader_->resizeSection(row - 1, cellHeight(row) + kLineWidth);

    // Created after the titles are filled, so it receives row 0's title. updateGeometries places
    // it where the two headers meet.
    corner_ = new CornerCell(texts_->cells[0][0], lineColour, this);
    setCornerButtonEnabled(false);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(false);
    // Every row fits within sizeHint's height, so no vertical bar is needed. The horizontal bar is
    // always shown, which keeps the fixed height the same whether or not columns overflow.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::DragMoveCursor);

    // Presses on any of the four widgets pass through eventFilter, so lastPressX_ is known
    // wherever the user clicks.
    for (QWidget* w : {viewport(), columnHeader_->viewport(), rowHeader_->viewport(), corner_})
        w->installEventFilter(this);
    // Section s is grid column s+1. The branch menu position is the press's x at the grid's bottom
    // edge, in global coordinates.
    connect(columnHeader_, &QHeaderView::sectionClicked, this,
            [this](int section) { emit fixedRowClicked(section + 1, mapToGlobal(QPoint(lastPressX_, height()))); });
}

BranchGrid::~BranchGrid() = default;

// Column 0 is 210 px wide; every branch column is 105.
int BranchGrid::cellWidth(int column) { return column == 0 ? 210 : 105; }

// The row is not checked, so it must be in 0..kRows-1.
int BranchGrid::cellHeight(int row) {
    static constexpr int heights[kRows] = {24, 25, 25, 24, 24, 24, 24, 24, 24};
    return heights[row];
}

// Sends no notification. Callers make all their changes first, then call announceChanges once.
void BranchGrid::setText(int column, int row, const QString& text) { texts_->cells[column][row] = text; }

void BranchGrid::announceChanges() {
    // Besides the model signals, both viewports are asked to repaint.
    texts_->announce();
    viewport()->update();
    columnHeader_->viewport()->update();
}

void BranchGrid::clearBranchColumns() {
    // Row 0 is cleared too, so headers show as fixed cells and items as bare stripes.
    for (int column = 1; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row) setText(column, row, QString());
    announceChanges();
    // A new model starts at its first branch, whatever was looked at before.
    horizontalScrollBar()->setValue(0);
}

void BranchGrid::showBranches(const zova::BranchArray& branches) {
    // Every branch column is emptied first, so columns beyond the new branch count hold no old
    // text.
    for (int column = 1; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row) setText(column, row, QString());
    // At most 50 branches are shown; any further branches get no column.
    const int n = std::min(branches.count(), kBranchColumns);
    for (int k = 1; k <= n; ++k) {
        // Branches are numbered from 1, the same as grid columns. Grid row r shows field r-1.
        const TBranchRecord& b = branches.branch(k);
        setText(k, 0, QString::fromStdString(gridHeaderText(k)));
        for (int row = 1; row < kRows; ++row)
            setText(k, row, QString::fromStdString(gridCellText(row, b.field(row - 1))));
    }
    announceChanges();
}

QString BranchGrid::headerText(int column) const { return cellText(column, 0); }

QString BranchGrid::cellText(int column, int row) const {
    // Out-of-range indices give an empty string instead of reading outside the array.
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return {};
    return texts_->cells[column][row];
}

int BranchGrid::columnRightEdge(int column) const {
    int x = 0;
    // Each column adds its width plus one line. Column 0 gives 211, column 1 gives 317, column 6
    // gives 211 + 6 x 106 = 847.
    for (int c = 0; c <= column && c < kColumns; ++c) x += cellWidth(c) + kLineWidth;
    return x;
}

QRect BranchGrid::cellRect(int column, int row) const {
    // Column 0 is measured from the row header. Other columns use the viewport's left plus the
    // scrolled position of model column column-1.
    const int x = column == 0 ? rowHeader_->geometry().left()
                              : viewport()->geometry().left() + columnViewportPosition(column - 1);
    const int y =
        row == 0 ? columnHeader_->geometry().top() : viewport()->geometry().top() + rowViewportPosition(row - 1);
    return QRect(x, y, cellWidth(column), cellHeight(row));
}

QSize BranchGrid::sizeHint() const {
    int rows = 0;
    // The heights add up to 218 plus nine lines, 227 in all.
    for (int row = 0; row < kRows; ++row) rows += cellHeight(row) + kLineWidth;
    const int spare = 1;
    const int frame = 2 * frameWidth();
    // Wide enough for the title column and six branches (847), plus the frame on both sides.
    return QSize(columnRightEdge(6) + frame, rows + spare + horizontalScrollBar()->sizeHint().height() + frame);
}

// The title column and one branch (317) plus frame; the height is the same as in sizeHint.
QSize BranchGrid::minimumSizeHint() const { return QSize(columnRightEdge(1) + 2 * frameWidth(), sizeHint().height()); }

void BranchGrid::updateGeometries() {
    QTableView::updateGeometries();
    // Base-class calls made while the constructor sets headers and model run before the corner
    // exists.
    if (!corner_) return;  // still being built
    corner_->setGeometry(rowHeader_->geometry().left(), columnHeader_->geometry().top(), rowHeader_->width(),
                         columnHeader_->height());
    // Raised so it lies above the headers where they meet.
    corner_->raise();
}

bool BranchGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // Stored in the grid's own coordinates, whichever widget was pressed. sectionClicked comes
        // at release, after this press, so the x is already set.
        lastPressX_ = static_cast<QWidget*>(watched)->mapTo(this, press->position().toPoint()).x();
    }
    // The base result is returned, so the press still reaches the view as usual.
    return QTableView::eventFilter(watched, event);
}

}  // namespace zova::gui
