// Result grid with fixed header row and date-time column.
#include "resultgrid.h"
#include "views/common/look.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>

#include "results/common/resulttable.h"
#include "resulttablemodel.h"

namespace zova::gui {

namespace {
using look::kMoneyGreen;
// One height is used for the header row and every data row, so the fixed header lines up with the
// rows below it.
constexpr int kRowHeight = 24;

// Both headers share this style, so the header row and the date-time column look like one fixed
// frame.
const char* kFixedStyle =
    "QHeaderView::section { background-color: rgb(192,220,192); color: black; padding-left: 2px;"
    " border: none; border-right: 1px solid #808080; border-bottom: 1px solid #808080; }";
}  // namespace

// The table model is parented to the grid, so it lives as long as the grid. firstColumnWidth
// becomes the width of the vertical header, which shows the date-time column.
ResultGrid::ResultGrid(const zova::ResultTable& table, int firstColumnWidth, int columnWidth, QWidget* parent)
    : QTableView(parent),
      model_(new ResultTableModel(table, this)),
      firstColumnWidth_(firstColumnWidth),
      columnWidth_(columnWidth) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    QHeaderView* top = horizontalHeader();
    top->setStyleSheet(kFixedStyle);
    // Fixed sizing stops the user from dragging columns, so fittedWidth stays accurate.
    top->setSectionResizeMode(QHeaderView::Fixed);
    top->setDefaultSectionSize(columnWidth);
    top->setFixedHeight(kRowHeight);
    top->setHighlightSections(false);
    top->setSectionsClickable(false);

    QHeaderView* left = verticalHeader();
    left->setStyleSheet(kFixedStyle);
    left->setSectionResizeMode(QHeaderView::Fixed);
    left->setMinimumSectionSize(kRowHeight);
    left->setDefaultSectionSize(kRowHeight);
    left->setFixedWidth(firstColumnWidth);
    left->setHighlightSections(false);
    left->setSectionsClickable(false);

    // The corner is the table's cell (0, 0), "Date time"; Qt's corner button
    // draws no text, so it is painted here.
    corner_ = findChild<QAbstractButton*>();
    // findChild returns one QAbstractButton child. If there is none, the corner is left to Qt and
    // shows no text.
    if (corner_) corner_->installEventFilter(this);
}

bool ResultGrid::eventFilter(QObject* watched, QEvent* event) {
    // The corner is painted completely here, and returning true keeps Qt's own corner painting
    // from drawing over it.
    if (watched == corner_ && event->type() == QEvent::Paint) {
        QWidget* corner = corner_;
        QPainter p(corner);
        const QRect r = corner->rect();
        p.fillRect(r, kMoneyGreen);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.setPen(Qt::black);
        p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, model_->cornerText());
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void ResultGrid::reload() {
    model_->reload();
    // The column width is set again after the model reloads its table.
    horizontalHeader()->setDefaultSectionSize(columnWidth_);
}

// A fixed 48 px is added beyond the columns. For example, the C grid with 5 columns gives 110 +
// 5*64 + 48 = 478 px.
int ResultGrid::fittedWidth() const { return firstColumnWidth_ + model_->columnCount() * columnWidth_ + 48; }

}  // namespace zova::gui
