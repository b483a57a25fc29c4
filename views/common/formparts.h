// Pieces the view windows share: the caption panel at the top, the column of
// three stacked charts, the window size derived from the screen, copying a
// chart with Ctrl+C, a chart's picture and export menu, and the selected
// cells of a table as text.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "ui/userinterface.h"

class QLabel;
class QMenu;
class QTableWidget;

namespace zova::gui {

class Chart;

// The panel across the top: 33 pixels high, its caption in a 19-pixel font.
QLabel* makeCaptionPanel(const QString& caption, QWidget* parent);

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

// Leaves only the close button in a dialog's title bar.
void closeButtonOnly(QWidget* dialog);
// Makes a dialog-style window of a fixed size, the screen's width and height
// less 100 pixels (frame included, the frame taken to be that of `owner`'s
// window), centred on the screen.
void fixScreenSize(QWidget* window, QWidget* owner);
// The height of the frame's title bar and borders above and below the client
// area of `owner`'s window (0 for a window without frame).
int frameHeightOf(QWidget* owner);

// Ctrl+C in `window` copies a picture of one of `charts`: the one under the
// mouse, else the one that has the keyboard focus.
void copyChartOnCtrlC(QWidget* window, const std::array<Chart*, 3>& charts);

// The pop-up menu `name` of a chart in `window` that saves its picture and
// exports what the window shows, opened by a right click on the chart.
QMenu* addPictureAndExportMenu(QWidget* window, Chart* chart, const char* name, const QString& pictureCommand,
                               const QString& exportCommand, std::function<void()> savePicture,
                               std::function<void()> exportAll);

// The selected cells of a table as text for the clipboard: the rectangle
// around the selection, cells separated by tabs, rows by line feeds
// (unselected cells inside it empty). Empty without a selection.
QString selectedCellsText(const QTableWidget& table);

}  // namespace zova::gui
