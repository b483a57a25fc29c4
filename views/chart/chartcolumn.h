// Charts in a view window: three stacked in a column, copied with Ctrl+C,
// and the right-click menu that saves a chart's picture and exports what the
// window shows.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QMenu;

namespace zova::gui {

class Chart;

// Three charts stacked: the top and the bottom one each a third of the
// column's height (integer division), the middle one what is left; applied
// again whenever the column is resized. Each chart is inset by `inset` pixels
// within its share.
class StackedCharts : public QWidget {
public:
    StackedCharts(const std::array<Chart*, 3>& topToBottom, int inset, QWidget* parent);
    void relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<Chart*, 3> charts_;
    int inset_;
};

// Ctrl+C in `window` copies a picture of one of `charts`: the one under the
// mouse, else the one that has the keyboard focus.
void copyChartOnCtrlC(QWidget* window, const std::array<Chart*, 3>& charts);

// The pop-up menu `name` of a chart in `window` that saves its picture and
// exports what the window shows, opened by a right click on the chart.
QMenu* addPictureAndExportMenu(QWidget* window, Chart* chart, const char* name, const QString& pictureCommand,
                               const QString& exportCommand, std::function<void()> savePicture,
                               std::function<void()> exportAll);

}  // namespace zova::gui
