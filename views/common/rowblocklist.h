// The date/time list beside the charts of the statistics graph and the tidal
// analysis: the output date/times under the header "Date time", in which the
// user selects a block of consecutive rows with the mouse or the keyboard and
// right-clicks for its menu: the block's range or all rows. A right click
// never changes the block, wherever it falls.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include "results/common/rowblock.h"

class QAction;
class QMenu;

namespace zova {
struct RunResults;
}

namespace zova::gui {

// The list's rows over column 0 of the level table: row i shows the
// date/time of result row i + 1. Texts are read when the view asks, so tens
// of thousands of rows cost nothing to show.
class DateTimeColumn : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DateTimeColumn(const zova::RunResults& results, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const zova::RunResults& results_;
};

class RowBlockList : public QTableView {
    Q_OBJECT
public:
    // `dateTmeGrid`, 155 pixels wide, its first row current. The results must
    // outlive the list.
    RowBlockList(const zova::RunResults& results, QWidget* parent);

    // The block selected, as result rows; the current row alone when nothing
    // is selected.
    zova::RowBlock selectedBlock() const;

    // The pop-up menu PopupMenu1 with its items `subset` and `all`.
    QMenu* menu() const { return menu_; }
    // The menu with the captions and enabled state it opens with for the
    // block selected now.
    QMenu* preparedMenu();

signals:
    void rangeChosen(zova::RowBlock block);  // `subset`: the block selected
    void allChosen();                        // `all`

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const zova::RunResults& results_;
    DateTimeColumn* dates_;
    QMenu* menu_;
    QAction* subset_;
    QAction* all_;
};

}  // namespace zova::gui
