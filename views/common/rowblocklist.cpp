// The row-block date list of the statistics graph and the tidal analysis.
#include "rowblocklist.h"

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <climits>

#include "results/common/runresults.h"
#include "views/common/look.h"

namespace zova::gui {

DateTimeColumn::DateTimeColumn(const zova::RunResults& results, QObject* parent)
    : QAbstractTableModel(parent), results_(results) {}

int DateTimeColumn::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children, and a negative row count from the results
    // reads as none.
    return parent.isValid() ? 0 : std::max(0, results_.dataRows());
}

int DateTimeColumn::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant DateTimeColumn::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    // Model row i reads row i + 1 of the grid's column 0, skipping the grid's row 0.
    const std::string_view text = results_.grid_H.cell(0, index.row() + 1);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QVariant DateTimeColumn::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0) return QStringLiteral("Date time");
    return {};
}

Qt::ItemFlags DateTimeColumn::flags(const QModelIndex& index) const {
    // Selectable but not editable, in step with NoEditTriggers below.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

RowBlockList::RowBlockList(const zova::RunResults& results, QWidget* parent)
    : QTableView(parent), results_(results), dates_(new DateTimeColumn(results, this)) {
    setObjectName(QStringLiteral("dateTmeGrid"));
    setModel(dates_);
    setFixedWidth(155);
    setFont(look::tahoma(8));
    // 102 pixels, wider where the font needs it.
    setColumnWidth(0, std::max(102, QFontMetrics(font()).horizontalAdvance(QStringLiteral("00/00/0000 00:00")) + 12));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // One block at most, which suits selectedBlock taking the span of all ranges.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, look::kButtonFace);
    setPalette(colours);
    // Gives selectedBlock a row when nothing is selected; with no rows the index is invalid, its
    // row -1, and the block falls back to {1, 1}.
    setCurrentIndex(dates_->index(0, 0));

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenu1"));
    // A placeholder caption, set by preparedMenu before every pop-up.
    subset_ = menu_->addAction(QStringLiteral("..."));
    subset_->setObjectName(QStringLiteral("subset"));
    all_ = menu_->addAction(QStringLiteral("Show all"));
    all_->setObjectName(QStringLiteral("all"));
    // The block is read when the item is triggered, not when the menu was built.
    connect(subset_, &QAction::triggered, this, [this] { emit rangeChosen(selectedBlock()); });
    connect(all_, &QAction::triggered, this, &RowBlockList::allChosen);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { preparedMenu()->popup(viewport()->mapToGlobal(pos)); });
}

// Read from the selection's ranges: listing the selected rows one by one
// takes long on the largest table.
zova::RowBlock RowBlockList::selectedBlock() const {
    // Sentinels: with no range bottom stays -1 and the current row is used.
    int top = INT_MAX, bottom = -1;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
    }
    if (bottom < 0) top = bottom = std::max(0, currentIndex().row());
    // Rows of the view are 0-based, result rows 1-based: view rows 4 to 9 give {5, 10}.
    return {top + 1, bottom + 1};
}

QMenu* RowBlockList::preparedMenu() {
    // Captions and the subset item's enabled state come from the results and the block; the all
    // item is always enabled.
    const zova::RowBlockMenu captions = zova::rowBlockMenu(results_, selectedBlock());
    subset_->setText(QString::fromStdString(captions.subsetCaption));
    subset_->setEnabled(captions.subsetEnabled);
    all_->setText(QString::fromStdString(captions.allCaption));
    all_->setEnabled(true);
    return menu_;
}

// With Shift held, a move of the keyboard extends the block to the new row,
// Ctrl held or not: Ctrl+Shift+End and Ctrl+Shift+Home reach the last and
// the first row. (The view's own rule drops back to one row when Ctrl is held.)
QItemSelectionModel::SelectionFlags RowBlockList::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
    if (event && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool moves = key->key() == Qt::Key_Home || key->key() == Qt::Key_End || key->key() == Qt::Key_Up ||
                           key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown;
        // Rows widens the new block to whole rows, as the list selects rows.
        if (moves && (key->modifiers() & Qt::ShiftModifier))
            return QItemSelectionModel::SelectCurrent | QItemSelectionModel::Rows;
    }
    // Every other key or mouse event keeps the view's own command.
    return QTableView::selectionCommand(index, event);
}

// A right click opens the menu over the block already selected: it never
// selects rows itself.
void RowBlockList::mousePressEvent(QMouseEvent* event) {
    // Swallowing the press keeps the current row and selection; the menu comes from the
    // context-menu request, not from this event.
    if (event->button() == Qt::RightButton) return event->accept();
    QTableView::mousePressEvent(event);
}

void RowBlockList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) return event->accept();
    QTableView::mouseReleaseEvent(event);
}

void RowBlockList::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double right click is swallowed for the same reason.
    if (event->button() == Qt::RightButton) return event->accept();
    QTableView::mouseDoubleClickEvent(event);
}

}  // namespace zova::gui
