// The node graph window (TNodeGraphForm): water levels, discharges and
// velocities along the node line at the output times ticked in the time list,
// up to five at once, with the bed under the levels; the levels' information
// pop-up, chart pictures and the export of the points drawn.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <string>

#include "results/longitudinal/nodegraph.h"

class QAction;
class QHBoxLayout;
class QLabel;
class QListView;
class QMenu;

namespace zova {
struct Model;
struct RunResults;
class UserInterface;
}  // namespace zova

namespace zova::gui {

class Chart;
class PictureSaver;
class TickedTimeList;

class TNodeGraphForm : public QDialog {
    Q_OBJECT
public:
    // Slots of every chart: 1 to 5 the lines of the ticked times; the H
    // chart's slot 6 the bed. Slots added later by others are left alone.
    static constexpr int kBedSlot = zova::kNodeGraphSlots + 1;

    // Reads the results and the model (job name, branch bottoms), which must
    // outlive the window; messages and dialogs go through `ui`.
    TNodeGraphForm(const zova::RunResults& results, const zova::Model& model, zova::UserInterface& ui,
                   QWidget* parent = nullptr);
    ~TNodeGraphForm() override;

    // The chart of a quantity: Chart3 (H, top), Chart2 (Q), Chart1 (V, bottom).
    Chart* chart(zova::LineQuantity quantity) const;
    // An empty row across the window under the top panel, for controls that
    // act on the charts; it takes no room while empty.
    QHBoxLayout* controlStrip() const { return controlStrip_; }
    // The time list CheckListBox2 and its tick marks.
    QListView* timeList() const { return timeList_; }
    void setTicked(int item, bool ticked);
    bool isTicked(int item) const;
    // What the charts show now, with the export lines.
    const zova::NodeGraphs& graphs() const { return graphs_; }
    // The pop-up menus: a chart's (save picture, export) and the information
    // pop-up of the last H line clicked (null before the first click).
    QMenu* chartMenu(zova::LineQuantity quantity) const;
    QMenu* informationMenu() const { return informationMenu_; }
    // The H chart's menu item that lets the bed take part in the levels'
    // scale (unticked: the scale is the levels' own, the bed shows where it
    // falls within it).
    QAction* scaleToBedCommand() const { return scaleToBed_; }
    // Whether a line drawn into the charts by others (the tide animation) is
    // shown: the bed is drawn under it as under the ticked times.
    void setOtherLinesShown(bool shown);

signals:
    // The charts were drawn again for a change of the tick marks.
    void linesRedrawn();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildCharts();
    void buildMenus();
    void setUp();
    void drawTickedTimes();
    void drawBed(bool linesDrawn);
    void showInformation(int slot, const QPoint& globalPos);
    void savePicture(zova::LineQuantity quantity);
    void exportSeries();

    const zova::RunResults& results_;
    const zova::Model& model_;
    zova::UserInterface& ui_;
    std::string jobName_;
    QLabel* panel_ = nullptr;
    QHBoxLayout* controlStrip_ = nullptr;
    QListView* timeList_ = nullptr;
    TickedTimeList* times_ = nullptr;
    std::array<Chart*, 3> charts_{};      // by LineQuantity
    std::array<QMenu*, 3> chartMenus_{};  // by LineQuantity
    QMenu* informationMenu_ = nullptr;
    QAction* scaleToBed_ = nullptr;
    std::unique_ptr<PictureSaver> pictures_;
    zova::NodeGraphs graphs_;
    bool setUpDone_ = false;
    bool otherLinesShown_ = false;
};

}  // namespace zova::gui
