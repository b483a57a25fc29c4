// The time list of the node graph window.
#include "datelists.h"

#include "results/longitudinal/nodegraph.h"

namespace zova::gui {

// ticked_ is sized from items_, which works because items_ is declared first and members are
// initialised in declaration order; every mark starts false.
TickedTimeList::TickedTimeList(const zova::RunResults& results, QObject* parent)
    : QAbstractListModel(parent), items_(zova::timeListItems(results)), ticked_(items_.size(), false) {}

int TickedTimeList::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent has no children, so only the root reports the items.
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant TickedTimeList::data(const QModelIndex& index, int role) const {
    // rowCount() with its default root parent gives the item count, so rows past the end yield an
    // empty QVariant.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto r = static_cast<std::size_t>(index.row());
    if (role == Qt::DisplayRole) return QString::fromStdString(items_[r]);
    if (role == Qt::CheckStateRole) return ticked_[r] ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool TickedTimeList::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only tick marks are editable; other roles return false so the view keeps its value.
    if (!index.isValid() || role != Qt::CheckStateRole) return false;
    // Anything but Qt::Checked, a partial check included, counts as unticked.
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TickedTimeList::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void TickedTimeList::setTicked(int item, bool ticked) {
    // Out-of-range items and marks already in the asked state return before any signal, so
    // repeating a tick causes no redraw.
    if (item < 0 || item >= rowCount() || ticked_[static_cast<std::size_t>(item)] == ticked) return;
    ticked_[static_cast<std::size_t>(item)] = ticked;
    const QModelIndex changed = index(item);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
    emit tickChanged(item, ticked);
}

}  // namespace zova::gui
