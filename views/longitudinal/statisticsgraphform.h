// The statistics graph window (TStatisticsGraphForm): maximum, minimum and
// average of H, Q and V along the node line over all output rows or a block
// chosen in the date/time list; a chart title opens the statistics table.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <utility>

#include "results/longitudinal/statistics.h"

class QLabel;
class QMenu;

namespace zova {
struct RunResults;
class UserInterface;
}  // namespace zova

namespace zova::gui {

class Chart;
class PictureSaver;
class RowBlockList;

class TStatisticsGraphForm : public QDialog {
    Q_OBJECT
public:
    // The results must outlive the window; messages and dialogs go through `ui`.
    TStatisticsGraphForm(const zova::RunResults& results, zova::UserInterface& ui, QWidget* parent = nullptr);
    ~TStatisticsGraphForm() override;

    // ChartH (top), ChartQ, ChartV (bottom).
    Chart* chart(zova::LineQuantity quantity) const;
    // The date/time list dateTmeGrid and its pop-up menu (items subset, all).
    RowBlockList* dateList() const { return dateTmeGrid_; }
    QMenu* listMenu() const;
    QMenu* chartMenu(zova::LineQuantity quantity) const;
    QLabel* panel() const { return panel_; }

    // The result rows of the block selected in the date/time list.
    std::pair<int, int> selectedBlock() const;
    // The range and results of the last computation.
    int firstrow() const { return firstrow_; }
    int lastrow() const { return lastrow_; }
    const zova::Statistics& statistics() const { return statistics_; }

    // Computes over result rows firstrow..lastrow and draws the results.
    void compute(int firstrow, int lastrow);
    // Opens the statistics table of a quantity over this window, modally.
    void showTable(zova::LineQuantity quantity);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildCharts();
    void buildMenus();
    void setUp();
    void savePicture(zova::LineQuantity quantity);
    void exportStatistics();

    const zova::RunResults& results_;
    zova::UserInterface& ui_;
    QLabel* panel_ = nullptr;
    RowBlockList* dateTmeGrid_ = nullptr;
    std::array<Chart*, 3> charts_{};      // by LineQuantity
    std::array<QMenu*, 3> chartMenus_{};  // by LineQuantity
    std::unique_ptr<PictureSaver> pictures_;
    int firstrow_ = 1;
    int lastrow_ = 1;
    zova::Statistics statistics_;
    bool setUpDone_ = false;
};

}  // namespace zova::gui
