// A table model over one result table: data rows 1.. and columns 1.. are the
// model's cells, row 0 is the horizontal header and column 0 (the date-time
// labels) the vertical header, so both stay fixed while the cells scroll.
// Texts are read from the cell store when the view asks; nothing is copied.
#pragma once

#include <QAbstractTableModel>

namespace zova {
class ResultTable;
}

namespace zova::gui {

class ResultTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultTableModel(const zova::ResultTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text of the top-left cell ("Date time").
    QString cornerText() const;
    // Call once after the table's counts or cells changed in bulk.
    void reload();

private:
    const zova::ResultTable& table_;
};

}  // namespace zova::gui
