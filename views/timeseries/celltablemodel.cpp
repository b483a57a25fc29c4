// Table model over text cells kept by a core table.
#include "celltablemodel.h"

#include <algorithm>

namespace zova::gui {

CellTableModel::CellTableModel(CellSource cell, int rows, int columns, bool firstColumnFixed, QObject* parent)
    : QAbstractTableModel(parent),
      cell_(std::move(cell)),
      rows_(rows),
      columns_(columns),
      firstColumnFixed_(firstColumnFixed) {}

// Table row 0 becomes the horizontal header, so the model has one row fewer: a table of 5 rows
// gives 4 model rows. A count of 1 or less gives no rows, never a negative count.
int CellTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : std::max(0, rows_ - 1); }

int CellTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // The fixed first column feeds the vertical header and drops out of the model: 7 table columns
    // give 6 model columns.
    return std::max(0, firstColumnFixed_ ? columns_ - 1 : columns_);
}

QVariant CellTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return text(cell_(tableColumn(index.column()), tableRow(index.row())));
}

QVariant CellTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return text(cell_(tableColumn(section), 0));
    // Row headers take table column 0 only when that column is fixed; otherwise the header gets no
    // text.
    return firstColumnFixed_ ? text(cell_(0, tableRow(section))) : QVariant();
}

QString CellTableModel::cornerText() const { return text(cell_(0, 0)); }

void CellTableModel::setCounts(int rows, int columns) {
    // Unchanged counts skip the reset, which would otherwise make the view drop its selection.
    if (rows == rows_ && columns == columns_) return;
    beginResetModel();
    rows_ = rows;
    columns_ = columns;
    endResetModel();
}

}  // namespace zova::gui
