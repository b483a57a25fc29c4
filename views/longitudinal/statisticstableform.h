// The statistics table window (TStatisticsTableForm): the maximum, minimum and
// average of one quantity per node or branch from the statistics graph
// window's last computation, opened near the chart whose title was clicked.
#pragma once

#include <QDialog>

#include "results/longitudinal/nodeline.h"

class QTableWidget;

namespace zova::gui {

class TStatisticsGraphForm;

class TStatisticsTableForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 1223;
    static constexpr int kClientHeight = 105;

    // Owned by the graph window, which it reads when shown.
    TStatisticsTableForm(TStatisticsGraphForm& graph, zova::LineQuantity quantity);

    zova::LineQuantity code() const { return code_; }
    // StringGrid1: the column headers are row 0, the row captions column 0.
    QTableWidget* grid() const { return grid_; }
    // Copies the selected cells as lines of tab-separated texts (Ctrl+C).
    void copySelection() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void fill();

    TStatisticsGraphForm& graph_;
    zova::LineQuantity code_;
    QTableWidget* grid_;
    bool filled_ = false;
};

}  // namespace zova::gui
