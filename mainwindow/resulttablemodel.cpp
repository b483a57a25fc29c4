// Reads result cells on demand for the result tabs.
#include "resulttablemodel.h"

#include "results/common/resulttable.h"

namespace zova::gui {

namespace {
// Each byte of the cell becomes one character (Latin-1). col and row are table coordinates, not
// model ones.
QString cellText(const zova::ResultTable& table, int col, int row) {
    const std::string_view text = table.cell(col, row);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

ResultTableModel::ResultTableModel(const zova::ResultTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

int ResultTableModel::rowCount(const QModelIndex& parent) const {
    // Table row 0 is the horizontal header, so a table of 5 rows gives 4 model rows. A table with
    // no rows gives 0 rather than -1.
    return parent.isValid() ? 0 : std::max(0, table_.rowCount() - 1);
}

int ResultTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(0, table_.colCount() - 1);
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    // Model cell (0,0) reads table cell (1,1), which skips the header row and the date-time
    // column.
    return cellText(table_, index.column() + 1, index.row() + 1);
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    return orientation == Qt::Horizontal ? cellText(table_, section + 1, 0) : cellText(table_, 0, section + 1);
}

QString ResultTableModel::cornerText() const { return cellText(table_, 0, 0); }

void ResultTableModel::reload() {
    // Nothing changes between begin and end because the model keeps no data of its own. The reset
    // only makes the view ask again for counts and texts.
    beginResetModel();
    endResetModel();
}

}  // namespace zova::gui
