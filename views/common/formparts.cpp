// Pieces the view windows share.
#include "formparts.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <algorithm>

#include "views/chart/chart.h"
#include "views/common/look.h"
#include "views/common/windowsize.h"

namespace zova::gui {

QLabel* makeCaptionPanel(const QString& caption, QWidget* parent) {
    auto* panel = new QLabel(caption, parent);
    panel->setFixedHeight(33);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFont(look::tahomaPixels(19));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, look::kInactiveCaption);
    panel->setPalette(palette);
    return panel;
}

StackedCharts::StackedCharts(const std::array<Chart*, 3>& topToBottom, int inset, QWidget* parent)
    : QWidget(parent), charts_(topToBottom), inset_(inset) {
    for (Chart* chart : charts_) chart->setParent(this);
}

void StackedCharts::relayout() {
    const int w = width();
    const int h = height();
    const int third = h / 3;
    const QRect shares[3] = {QRect(0, 0, w, third), QRect(0, third, w, h - 2 * third), QRect(0, h - third, w, third)};
    for (int i = 0; i < 3; ++i) charts_[i]->setGeometry(shares[i].adjusted(inset_, inset_, -inset_, -inset_));
}

void StackedCharts::resizeEvent(QResizeEvent*) { relayout(); }

void closeButtonOnly(QWidget* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void fixScreenSize(QWidget* window, QWidget* owner) { fixScreenSizeLess(window, owner, 100); }

int frameHeightOf(QWidget* owner) {
    const QMargins frame = frameMarginsOf(owner);
    return frame.top() + frame.bottom();
}

namespace {

Chart* owningChart(QWidget* w, const std::array<Chart*, 3>& charts) {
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

QString selectedCellsText(const QTableWidget& table) {
    const QList<QTableWidgetSelectionRange> ranges = table.selectedRanges();
    if (ranges.isEmpty()) return {};
    int top = ranges[0].topRow(), bottom = ranges[0].bottomRow();
    int left = ranges[0].leftColumn(), right = ranges[0].rightColumn();
    for (const QTableWidgetSelectionRange& r : ranges) {
        top = std::min(top, r.topRow());
        bottom = std::max(bottom, r.bottomRow());
        left = std::min(left, r.leftColumn());
        right = std::max(right, r.rightColumn());
    }
    QStringList lines;
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        for (int col = left; col <= right; ++col) {
            const QTableWidgetItem* item = table.item(row, col);
            cells << (item && item->isSelected() ? item->text() : QString());
        }
        lines << cells.join('\t');
    }
    return lines.join('\n');
}

}  // namespace zova::gui
