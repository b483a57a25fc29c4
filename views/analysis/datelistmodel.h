// The date/time list of the tidal analysis window: one column, headed
// "Date time", whose row i (from 0) shows the date/time of result row i + 1.
// Texts are read from grid_H when the view asks; nothing is copied.
#pragma once

#include <QAbstractTableModel>

namespace zova {
struct RunResults;
}

namespace zova::gui {

class DateListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DateListModel(const zova::RunResults& results, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const zova::RunResults& results_;
};

}  // namespace zova::gui
