// Pieces the view windows share.
#include "formparts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <algorithm>

#include "views/common/look.h"
#include "views/common/windowsize.h"

namespace zova::gui {

QLabel* makeCaptionPanel(const QString& caption, QWidget* parent) {
    auto* panel = new QLabel(caption, parent);
    // The height is fixed, so a larger caption font would be clipped, not grow the panel.
    panel->setFixedHeight(33);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFont(look::tahomaPixels(19));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    // Without auto-fill the Window colour set below would not be painted.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, look::kInactiveCaption);
    panel->setPalette(palette);
    return panel;
}

void closeButtonOnly(QWidget* dialog) {
    // The flags replace all earlier ones, and CustomizeWindowHint drops the default buttons, so
    // only the title and close button remain; set them before the dialog is shown.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void fixScreenSize(QWidget* window, QWidget* owner) { fixScreenSizeLess(window, owner, 100); }

int frameHeightOf(QWidget* owner) {
    const QMargins frame = frameMarginsOf(owner);
    return frame.top() + frame.bottom();
}

QString selectedCellsText(const QTableWidget& table) {
    const QList<QTableWidgetSelectionRange> ranges = table.selectedRanges();
    if (ranges.isEmpty()) return {};
    // The span of every range: rows 1–2 columns 0–1 with row 4 column 3 give rows 1–4 and columns
    // 0–3.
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
            // Missing or unselected cells inside that span give empty texts, so every line has the
            // same number of tabs.
            cells << (item && item->isSelected() ? item->text() : QString());
        }
        lines << cells.join('\t');
    }
    return lines.join('\n');
}

}  // namespace zova::gui
