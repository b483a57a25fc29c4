// Charts in a view window: stacked in a column, copied with Ctrl+C, and the
// right-click menu that saves a picture and exports what the window shows.
#include "chartcolumn.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QShortcut>

#include "views/chart/chart.h"

namespace zova::gui {

// Stacks three Chart widgets in one column and connects window-level commands to them.
// StackedCharts makes the charts its children and, on every resize, splits its height into thirds,
// insetting each share by the same margin. copyChartOnCtrlC copies the chart under the mouse, or
// else the one holding focus. addPictureAndExportMenu builds a two-command menu and pops it up
// wherever its chart emits rightClicked.
StackedCharts::StackedCharts(const std::array<Chart*, 3>& topToBottom, int inset, QWidget* parent)
    : QWidget(parent), charts_(topToBottom), inset_(inset) {
    for (Chart* chart : charts_) chart->setParent(this);
}

void StackedCharts::relayout() {
    const int w = width();
    const int h = height();
    const int third = h / 3;
    // The middle chart takes the remainder: for h = 100, third = 33, so the shares are 0–33, 33–67
    // (34 px) and 67–100.
    const QRect shares[3] = {QRect(0, 0, w, third), QRect(0, third, w, h - 2 * third), QRect(0, h - third, w, third)};
    for (int i = 0; i < 3; ++i) charts_[i]->setGeometry(shares[i].adjusted(inset_, inset_, -inset_, -inset_));
}

void StackedCharts::resizeEvent(QResizeEvent*) { relayout(); }

namespace {

Chart* owningChart(QWidget* w, const std::array<Chart*, 3>& charts) {
    // Walks up the parents, so the canvas inside a chart still finds its Chart; a null widget
    // returns nullptr.
    for (; w; w = w->parentWidget())
        for (Chart* chart : charts)
            if (w == chart) return chart;
    return nullptr;
}

}  // namespace

void copyChartOnCtrlC(QWidget* window, const std::array<Chart*, 3>& charts) {
    auto* shortcut = new QShortcut(QKeySequence::Copy, window);
    QObject::connect(shortcut, &QShortcut::activated, window, [charts] {
        Chart* target = owningChart(QApplication::widgetAt(QCursor::pos()), charts);
        // When the mouse is over no chart, the focused widget decides.
        if (!target) target = owningChart(QApplication::focusWidget(), charts);
        if (target) target->copyToClipboard();
    });
}

QMenu* addPictureAndExportMenu(QWidget* window, Chart* chart, const char* name, const QString& pictureCommand,
                               const QString& exportCommand, std::function<void()> savePicture,
                               std::function<void()> exportAll) {
    auto* menu = new QMenu(window);
    menu->setObjectName(QLatin1String(name));
    QObject::connect(menu->addAction(pictureCommand), &QAction::triggered, window, std::move(savePicture));
    QObject::connect(menu->addAction(exportCommand), &QAction::triggered, window, std::move(exportAll));
    QObject::connect(chart, &Chart::rightClicked, menu, [menu](const QPoint& globalPos) { menu->popup(globalPos); });
    return menu;
}

}  // namespace zova::gui
