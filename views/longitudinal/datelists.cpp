// The date/time lists of the node graph and statistics windows.
#include "datelists.h"

#include "results/common/runresults.h"
#include "results/longitudinal/nodegraph.h"

namespace zova::gui {

TickedTimeList::TickedTimeList(const zova::RunResults& results, QObject* parent)
    : QAbstractListModel(parent), items_(zova::timeListItems(results)), ticked_(items_.size(), false) {}

int TickedTimeList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant TickedTimeList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto r = static_cast<std::size_t>(index.row());
    if (role == Qt::DisplayRole) return QString::fromStdString(items_[r]);
    if (role == Qt::CheckStateRole) return ticked_[r] ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool TickedTimeList::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole) return false;
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TickedTimeList::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void TickedTimeList::setTicked(int item, bool ticked) {
    if (item < 0 || item >= rowCount() || ticked_[static_cast<std::size_t>(item)] == ticked) return;
    ticked_[static_cast<std::size_t>(item)] = ticked;
    const QModelIndex changed = index(item);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
    emit tickChanged(item, ticked);
}

DateTimeColumn::DateTimeColumn(const zova::RunResults& results, QObject* parent)
    : QAbstractTableModel(parent), results_(results) {}

int DateTimeColumn::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(0, results_.dataRows());
}

int DateTimeColumn::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant DateTimeColumn::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const std::string_view text = results_.grid_H.cell(0, index.row() + 1);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QVariant DateTimeColumn::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0) return QStringLiteral("Date time");
    return {};
}

Qt::ItemFlags DateTimeColumn::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace zova::gui
