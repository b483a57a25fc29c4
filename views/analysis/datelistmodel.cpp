// The date/time list over column 0 of grid_H.
#include "datelistmodel.h"

#include <algorithm>

#include "simulation/results.h"

namespace zova::gui {

DateListModel::DateListModel(const RunResults& results, QObject* parent)
    : QAbstractTableModel(parent), results_(results) {}

int DateListModel::rowCount(const QModelIndex& parent) const {
    // A negative row count is floored to 0, so the list is then empty. A valid parent gets no rows
    // because the list is flat.
    return parent.isValid() ? 0 : std::max(0, results_.dataRows());
}

int DateListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant DateListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    // View row i reads grid_H row i + 1: view rows count from 0, result rows from 1.
    return QString::fromStdString(std::string(results_.grid_H.cell(0, index.row() + 1)));
}

QVariant DateListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return section == 0 ? QStringLiteral("Date time") : QVariant();
    // Row headers count from 1, so they show the result row number.
    return section + 1;
}

}  // namespace zova::gui
