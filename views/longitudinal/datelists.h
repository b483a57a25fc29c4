// The node graphs' time list, as an item model over column 0 of the level
// table: texts are read when the view asks, so tens of thousands of rows cost
// nothing to show.
#pragma once

#include <QAbstractListModel>
#include <string>
#include <vector>

namespace zova {
struct RunResults;
}

namespace zova::gui {

// The node graphs' time list: item 0 the header "Date time", item r the
// date/time of output row r, each with a tick mark (none ticked at first).
class TickedTimeList : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TickedTimeList(const zova::RunResults& results, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // ticked()[r] is the tick mark of item r.
    const std::vector<bool>& ticked() const { return ticked_; }
    void setTicked(int item, bool ticked);

signals:
    // A tick mark changed, by the user or by setTicked.
    void tickChanged(int item, bool ticked);

private:
    std::vector<std::string> items_;
    std::vector<bool> ticked_;
};

}  // namespace zova::gui
