// The selected rows table of a time series graph.
#include "selectedseriesform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "celltablemodel.h"
#include "views/common/look.h"

namespace zova::gui {

namespace {

// The first width is also the vertical header's width, so the date column shows 105 pixels wide;
// each value column is 64.
constexpr int kFirstColumnWidth = 105;
constexpr int kColumnWidth = 64;
constexpr int kPanelHeight = 41;
constexpr int kGridHeight = 400;

// Draws the table's cell (0, 0) in the corner, where Qt's corner button shows nothing.
class CornerText : public QObject {
public:
    // Parented to the corner widget, so it is deleted with that widget.
    CornerText(QWidget* corner, QString text) : QObject(corner), text_(std::move(text)) {
        corner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every event other than Paint goes on to the corner unchanged.
        if (event->type() != QEvent::Paint) return false;
        auto* corner = static_cast<QWidget*>(watched);
        QPainter p(corner);
        const QRect r = corner->rect();
        p.fillRect(r, corner->palette().button());
        p.setPen(corner->palette().mid().color());
        p.drawLine(r.topRight(), r.bottomRight());
        // Right and bottom edges drawn in the mid colour, like the borders of the header sections.
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.setPen(corner->palette().color(QPalette::Active, QPalette::ButtonText));  // the corner is never "disabled"
        p.drawText(r.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text_);
        // Returning true keeps the button's own painting from running over the text.
        return true;
    }

private:
    QString text_;
};

}  // namespace

TShowSelectedTimeSeries::TShowSelectedTimeSeries(const zova::TimeSeriesTable& table, int selectionTop,
                                                 int selectionBottom, QWidget* parent)
    : QDialog(parent), rows_(table, selectionTop, selectionBottom) {
    setObjectName(QStringLiteral("ShowSelectedTimeSeries"));
    setWindowTitle(QStringLiteral(" Selected Time Series"));
    setFont(look::tahoma(8));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, look::kInactiveCaption);
    setPalette(palette);
    setAutoFillBackground(true);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("StringGrid2"));
    // Each request calls rows_.cell, so the model copies no text; rows_ is built in the
    // initializer list, before this body runs.
    model_ = new CellTableModel([this](int col, int row) { return rows_.cell(col, row); }, rows_.rowCount(),
                                zova::SelectedRowsTable::kColumns, true, this);
    grid_->setModel(model_);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A contiguous selection is what lets selectedCellsText treat the selection as one block.
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setWordWrap(false);
    // With the corner button disabled, a click there does not select the whole table.
    grid_->setCornerButtonEnabled(false);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    grid_->horizontalHeader()->setMinimumSectionSize(0);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setMinimumSectionSize(0);
    grid_->verticalHeader()->setDefaultSectionSize(24);
    grid_->verticalHeader()->setFixedWidth(kFirstColumnWidth);
    grid_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->verticalHeader()->setHighlightSections(false);
    grid_->verticalHeader()->setSectionsClickable(false);
    // The first QAbstractButton child found under the view is taken as the corner button.
    if (auto* corner = grid_->findChild<QAbstractButton*>()) new CornerText(corner, model_->cornerText());

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(kPanelHeight);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addStretch();
    panelLayout->addWidget(ok);
    panelLayout->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(grid_);
    layout->addWidget(panel);

    // Grid width: the date column and six value columns, and beside them the
    // scroll bar, so that no column hides behind it.
    const int gridWidth = kFirstColumnWidth + 6 * kColumnWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    grid_->setFixedWidth(gridWidth);
    grid_->setMinimumHeight(100);
    // Starting height is 400 + 41 = 441, and the grid may later shrink to 100.
    resize(gridWidth, kGridHeight + kPanelHeight);

    // Ctrl+C on the grid copies the selection (the view's own copy takes only
    // the current cell); elsewhere in the window the shortcut does the same.
    grid_->installEventFilter(this);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &TShowSelectedTimeSeries::copySelectedCells);

    // Uses rect() after the resize, so the final size is what gets centred on the parent's screen,
    // or on the primary screen without a parent.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

bool TShowSelectedTimeSeries::eventFilter(QObject* watched, QEvent* event) {
    // Accepting ShortcutOverride claims Ctrl+C for the grid, so the dialog's QShortcut does not
    // also fire and the copy arrives once, as a KeyPress.
    if (watched == grid_ && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        if (event->type() == QEvent::KeyPress) copySelectedCells();
        // Returning true keeps the view's own copy, which takes only the current cell, from
        // running.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString TShowSelectedTimeSeries::selectedCellsText() const {
    // The block of rows and columns the selection spans (it is one block).
    const QItemSelection selection = grid_->selectionModel()->selection();
    if (selection.isEmpty()) return {};
    // Merges every range into one bounding block: ranges over rows 2–4 and 5–7 give rows 2–7.
    int top = selection.first().top(), bottom = selection.first().bottom();
    int left = selection.first().left(), right = selection.first().right();
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
        left = std::min(left, range.left());
        right = std::max(right, range.right());
    }
    // Model rows become table rows with tableRow (+1). Columns get +1 because table column 0 is
    // the fixed date column, so model column 0 is table column 1.
    const std::string text = rows_.copiedRows(model_->tableRow(top), model_->tableRow(bottom), left + 1, right + 1);
    return CellTableModel::text(text);
}

void TShowSelectedTimeSeries::copySelectedCells() const {
    const QString text = selectedCellsText();
    // An empty result leaves the clipboard as it was.
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

}  // namespace zova::gui
