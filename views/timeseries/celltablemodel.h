// A read-only table model over text cells that live elsewhere (the time
// series table, the selected rows): row 0 is the horizontal header and,
// when asked, column 0 the vertical header, so both stay fixed while the
// cells scroll. Texts are read when the view asks; nothing is copied, so
// tables of tens of thousands of rows open at once.
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <string_view>

namespace zova::gui {

class CellTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // cell(col, row) in table coordinates; the header row counts in `rows`,
    // the date column in `columns`.
    using CellSource = std::function<std::string_view(int col, int row)>;

    CellTableModel(CellSource cell, int rows, int columns, bool firstColumnFixed, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Table row of a model row, and back.
    int tableRow(int modelRow) const { return modelRow + 1; }
    int modelRow(int tableRow) const { return tableRow - 1; }
    // Table cell (0, 0), drawn in the corner when the first column is fixed.
    QString cornerText() const;
    // The table's new counts (cells are read again).
    void setCounts(int rows, int columns);

    static QString text(std::string_view cell) {
        return QString::fromLatin1(cell.data(), static_cast<qsizetype>(cell.size()));
    }

private:
    int tableColumn(int modelColumn) const { return firstColumnFixed_ ? modelColumn + 1 : modelColumn; }

    CellSource cell_;
    int rows_;
    int columns_;
    bool firstColumnFixed_;
};

}  // namespace zova::gui
