// The time series graph window: up to six result series of the last run
// drawn against time, beside the list of their date/times, with the range
// commands, the axis switches, the exports and the information pop-up.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "results/common/runresults.h"
#include "results/timeseries/seriestable.h"
#include "results/timeseries/timeseriesgraph.h"
#include "ui/userinterface.h"
#include "views/chart/picturesaver.h"

class QAction;
class QListWidget;
class QMenu;
class QTableView;

namespace zova {
class Model;
}

namespace zova::gui {

class Chart;
class CellTableModel;
class MarkerShape;

class TTimeSeriesGraphForm : public QDialog {
    Q_OBJECT
public:
    // Looks the six field texts of one dialog row up in `results` (which must
    // outlive the window) and builds the graph of all rows.
    TTimeSeriesGraphForm(const zova::RunResults& results, const zova::Model& model, zova::UserInterface& ui,
                         std::span<const std::string> fields, QWidget* parent = nullptr);
    ~TTimeSeriesGraphForm() override;

    const zova::TimeSeriesTable& table() const { return table_; }
    int firstRow() const { return rows_.firstRow; }
    int lastRow() const { return rows_.lastRow; }

    // The parts, by the names the window gives them.
    Chart* chart() const { return chart_; }                 // Chart1
    QTableView* dateList() const { return dateList_; }      // TimeSeriesGrid
    QListWidget* leftTitles() const { return listBox1_; }   // ListBox1
    QListWidget* rightTitles() const { return listBox2_; }  // ListBox2
    QWidget* leftMarker() const;                            // Shape1
    QWidget* rightMarker() const;                           // Shape2
    QMenu* dateMenu() const { return popupMenu1_; }         // PopupMenu1
    QMenu* chartMenu() const { return popupMenu2_; }        // PopupMenu2
    QMenu* lineInfoMenu() const { return popupMenu4_; }     // PopupMenu4

    // The date list's selection, as table rows (top <= bottom).
    int selectionTop() const;
    int selectionBottom() const;
    // Selects the table rows top .. bottom of the date list.
    void selectRows(int top, int bottom);

    // The commands of the two pop-up menus.
    void showSelectedRange();      // range command
    void showAllRows();            // "Show all"
    void showSelectedRowsTable();  // "Show Selected Time Series Table"
    void saveBitmap();             // "Save this time series  graph  as bitmap (BMP)"
    void exportSeries();           // "Export preselected  time series  (CSV  format)"
    void switchAxis(zova::Quantity quantity);

    // The read-out of the mouse at bottom-axis coordinate x: the date/time of
    // the nearest row drawn and the value of each visible line in that row.
    QString readoutText(double x) const;

    // The slots' state as the chart holds it, with the quantities of the last build.
    zova::GraphSlots slotState() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The build steps of the constructor, in this order.
    void buildDateList();
    void buildChart();
    void buildSideParts();
    void buildDateMenu();
    void buildChartMenu();
    void buildLineInfoMenu();
    void watchChart();
    void copyChartOnCtrlC();

    std::pair<int, int> selectedBlock() const;
    void build(zova::RowBlock rows);
    void fillSlot(int column);
    void placeChartParts();
    void placeRightList();
    bool rightAxisInUse() const;
    int leftTitlesReach() const;
    void refreshAxisTitles();
    void updateTitleLists();
    void prepareDateMenu();
    void prepareChartMenu();
    void lineClicked(int slot, const QPoint& globalPos);
    void hovered(double x, const QPoint& pos);
    void layOut();

    const zova::RunResults& results_;
    zova::UserInterface& ui_;
    std::string jobname_;
    zova::TimeSeriesTable table_;
    zova::RowBlock rows_;
    // The quantity of each slot at the last build; None for a slot no build filled.
    std::array<zova::Quantity, 6> quantities_{zova::Quantity::None, zova::Quantity::None, zova::Quantity::None,
                                              zova::Quantity::None, zova::Quantity::None, zova::Quantity::None};
    PictureSaver pictureSaver_;

    QTableView* dateList_;
    CellTableModel* dateModel_;
    Chart* chart_;
    QListWidget* listBox1_;
    QListWidget* listBox2_;
    MarkerShape* shape1_;
    MarkerShape* shape2_;
    QMenu* popupMenu1_;
    QMenu* popupMenu2_;
    QMenu* popupMenu4_;
    QAction* rangeCommand_;
    QAction* showAll_;
    QAction* switchH_;
    QAction* switchV_;
    QAction* switchQ_;
    QAction* lineInfo_;
};

}  // namespace zova::gui
