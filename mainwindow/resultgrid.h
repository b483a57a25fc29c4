// One result tab's grid: a table view over a result table with money-green
// fixed row and column, 24-pixel rows and the column widths of its table.
#pragma once

#include <QTableView>

namespace zova {
class ResultTable;
}

namespace zova::gui {

class ResultTableModel;

class ResultGrid : public QTableView {
    Q_OBJECT
public:
    // firstColumnWidth is the date-time column, columnWidth every other one.
    ResultGrid(const zova::ResultTable& table, int firstColumnWidth, int columnWidth, QWidget* parent = nullptr);

    ResultTableModel* tableModel() const { return model_; }
    // Shows the table's current counts and cells (once per run).
    void reload();
    // The width the constituents grid takes: its columns plus 48 pixels.
    int fittedWidth() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ResultTableModel* model_;
    QWidget* corner_ = nullptr;
    int firstColumnWidth_;
    int columnWidth_;
};

}  // namespace zova::gui
