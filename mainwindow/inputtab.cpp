// Layout of the "Input" tab.
#include "inputtab.h"
#include "objectnames.h"
#include "views/common/look.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "branchgrid.h"
#include "model/fields.h"
#include "riverpicture.h"
#include "runsettingspanel.h"
#include "tidalpanel.h"

namespace zova::gui {

namespace {

// Height of the marker strip; a 22-pixel marker centred in it sits (33 - 22) / 2 = 5 pixels from
// its top, as placeMarkers works out.
constexpr int kStripHeight = 33;
// The band's height is fixed, so the bottom area takes every pixel the strip, grid and band leave
// over.
constexpr int kBandHeight = 250;
// Boundary A is fixed at 98 pixels; boundary B has stretch 1 in a column with no margins or
// spacing, so it gets the other 250 - 98 = 152 pixels of the band.
constexpr int kBoundaryAHeight = 98;
using look::kAqua;
using look::kInactiveCaption;

// Builds one boundary marker, hidden until the main window shows it after the grid is rebuilt. The
// object name is "Marker" plus the text, e.g. "MarkerA". The fixed width lets placeMarkers line
// the marker's right edge up with a column edge.
QLabel* marker(const char* text, const char* hint, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString("Marker") + text);
    QFont font = label->font();
    font.setPixelSize(16);
    font.setBold(true);
    label->setFont(font);
    label->setFixedSize(23, 22);
    label->setAlignment(Qt::AlignCenter);
    label->setToolTip(hint);
    label->hide();
    return label;
}

// The small picture of the button: two tide curves on a grid.
QIcon chartIcon() {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(190, 190, 190), 1));
    // Light grey vertical grid lines at x = 4, 9, 14 and 19; the last is drawn over by the black
    // border.
    for (int x = 4; x < 20; x += 5) p.drawLine(x, 1, x, 18);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(0, 0, 19, 19);
    // Two curves, green with phase 0 and blue with phase 1.6 radians. y = 10 - 6·sin(...) stays
    // between 4 and 16, inside the 20-pixel square; at x = 1 the green curve starts at about 10 -
    // 6·sin(0.45) ≈ 7.4.
    for (const auto& [colour, phase] : {std::pair{QColor(0, 202, 0), 0.0}, std::pair{QColor(Qt::blue), 1.6}}) {
        QPainterPath curve;
        for (int x = 1; x <= 18; ++x) {
            const double y = 10 - 6 * std::sin(x * 0.45 + phase);
            if (x == 1) curve.moveTo(x, y);
            else curve.lineTo(x, y);
        }
        p.setPen(QPen(colour, 1.6));
        p.drawPath(curve);
    }
    return QIcon(pixmap);
}

// Red while the mouse is over the marker's tidal panel, black otherwise; only the label's own
// palette changes.
void setMarkerRed(QLabel* marker, bool red) {
    QPalette pal = marker->palette();
    pal.setColor(QPalette::WindowText, red ? Qt::red : Qt::black);
    marker->setPalette(pal);
}

}  // namespace

// The tab is one column: strip, grid, band, then the bottom area with stretch 1. The river picture
// and the "N 1" label are placed by hand, not by a layout.
InputTab::InputTab(zova::UserInterface& ui, int windowWidth, QWidget* parent) : QWidget(parent) {
    setObjectName(names::kInputTab);
    strip_ = new QWidget(this);
    strip_->setFixedHeight(kStripHeight);
    markerA_ = marker("A", "Tidal boundary A", strip_);
    markerB_ = marker("B", "Tidal boundary B", strip_);

    grid_ = new BranchGrid(this);
    // Fixing the grid to its size hint keeps it from sharing the spare height, which all goes to
    // the bottom area.
    grid_->setFixedHeight(grid_->sizeHint().height());

    band_ = buildBand(ui, windowWidth);

    auto* bottom = new QWidget(this);
    river_ = new QLabel(bottom);
    river_->setObjectName(names::kRiverPicture);
    // The bottom widget has no layout; resizeEvent moves this fixed 392×230 picture inside it.
    river_->setPixmap(drawRiverPicture());
    river_->setAlignment(Qt::AlignCenter);
    river_->setFixedSize(392, 230);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(strip_);
    column->addWidget(grid_);
    column->addWidget(band_);
    column->addWidget(bottom, 1);

    // Over the right end of column 0's header: the name of node 1.
    nodeOne_ = new QLabel("N 1", this);
    // A child of the tab, not of the grid, so it can lie over the grid's header; placeMarkers
    // moves it and raises it above the grid.
    nodeOne_->setObjectName(names::kNodeOneLabel);
    nodeOne_->setFixedSize(33, 21);
    nodeOne_->setAlignment(Qt::AlignCenter);
    nodeOne_->setAutoFillBackground(true);
    QPalette aqua = nodeOne_->palette();
    aqua.setColor(QPalette::Window, kAqua);
    nodeOne_->setPalette(aqua);
    nodeOne_->hide();

    // The markers follow where the mouse really is: every time the mouse
    // crosses into or out of any widget, and when a box or menu closes.
    // Enter and leave events of the panels alone miss the crossings made
    // while a menu or a modal dialog had the mouse.
    qApp->installEventFilter(this);
}

// As an application-wide filter this sees every event of every object. Only crossings, unblocking
// and activation recolour the markers, and only while the tab is visible. Each event is then
// handed to the base filter, so it still reaches its target.
bool InputTab::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::WindowUnblocked:
        case QEvent::WindowActivate:
            if (isVisible()) refreshMarkerColours();
            break;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// QApplication::widgetAt gives the widget at the cursor, which is a menu or dialog when one covers
// the panel. Such a widget is not inside the panel, so the marker turns black. `under` is null
// when the cursor is over no window of the program.
void InputTab::refreshMarkerColours() {
    // Over the panel itself, not over a menu or dialog lying on top of it.
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    const auto mouseOver = [under](QWidget* panel) {
        return panel->isVisible() && under && (under == panel || panel->isAncestorOf(under));
    };
    setMarkerRed(markerA_, mouseOver(boundaryA_));
    setMarkerRed(markerB_, mouseOver(boundaryB_));
}

// Left to right: run settings at a quarter of the window width (1600 → 400, integer division), the
// tidal column as wide as boundary A's size hint, then the right panel with stretch 1 taking the
// rest.
QWidget* InputTab::buildBand(zova::UserInterface& ui, int windowWidth) {
    auto* band = new QWidget(this);
    band->setFixedHeight(kBandHeight);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    runSettings_ = new RunSettingsPanel(ui, band);
    runSettings_->setFixedWidth(windowWidth / 4);
    QPalette pal = runSettings_->palette();
    pal.setColor(QPalette::Window, kInactiveCaption);
    runSettings_->setPalette(pal);
    row->addWidget(runSettings_);

    auto* constants = new QWidget(band);
    auto* stack = new QVBoxLayout(constants);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    boundaryA_ = new TidalPanel(1, ui, constants);
    boundaryA_->setFixedHeight(kBoundaryAHeight);
    boundaryB_ = new TidalPanel(2, ui, constants);
    stack->addWidget(boundaryA_);
    stack->addWidget(boundaryB_, 1);
    // Only boundary A's size hint sets the column width; boundary B gets the same width.
    constants->setFixedWidth(boundaryA_->sizeHint().width());
    row->addWidget(constants);

    row->addWidget(buildRightPanel(), 1);
    return band;
}

QWidget* InputTab::buildRightPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(names::kRightPanel);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 12, 16, 12);

    status_ = new QLabel(panel);
    status_->setObjectName(names::kCalculationStatus);
    QFont font = status_->font();
    font.setPixelSize(16);
    font.setBold(true);
    status_->setFont(font);
    QPalette red = status_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    status_->setPalette(red);
    status_->setWordWrap(true);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With stretch 1 the status takes the panel's height above the button; the hidden holders take
    // none.
    column->addWidget(status_, 1);

    // The way to the graph sets beside the menu command, enabled with the views.
    showGraphs_ = new QPushButton(chartIcon(), "show time series  graphs", panel);
    showGraphs_->setObjectName(names::kShowTimeSeriesGraphs);
    // Stays disabled until commandEvent enables the views.
    showGraphs_->setEnabled(false);
    column->addWidget(showGraphs_, 0, Qt::AlignLeft);

    // The five graph sets are kept here, never shown; they are edited in the
    // "Time Series Graphs" dialog. Tag 3 marks them as series-code fields.
    static const char* const kPanels[5] = {"Panel6", "Panel11", "Panel10", "Panel9", "Panel8"};
    // n runs across all five sets, so graphSetFields_ fills set by set, left to right.
    int n = 0;
    for (int set = 0; set < 5; ++set) {
        auto* holder = new QWidget(panel);
        holder->setObjectName(kPanels[set]);
        auto* fields = new QHBoxLayout(holder);
        fields->addWidget(new QLabel(QString("Time series graph %1").arg(set + 1), holder));
        for (std::string_view name : zova::field::graphSets[set]) {
            auto* field = new QLineEdit(holder);
            // The catalogue's field name becomes the object name, which is how bindFields finds
            // this field with findChild.
            field->setObjectName(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
            field->setProperty("tag", 3);
            fields->addWidget(field);
            graphSetFields_[n++] = field;
        }
        holder->hide();
        column->addWidget(holder);
    }
    return panel;
}

void InputTab::setWindowWidth(int windowWidth) { runSettings_->setFixedWidth(windowWidth / 4); }

// The x of the grid's inside edge in the tab's coordinates: the grid's position plus its frame.
int InputTab::gridLeft() const { return grid_->x() + grid_->frameWidth(); }

// The count is kept so resizeEvent can place the markers again. Subtracting the strip's x turns
// tab coordinates into strip coordinates. A's right edge meets column 0's right edge and B's meets
// column branchCount's. "N 1" sits 1 pixel inside column 0's right edge and 1 pixel below the
// grid's top frame.
void InputTab::placeMarkers(int branchCount) {
    markedBranches_ = branchCount;
    const int left = gridLeft() - strip_->x();
    markerA_->move(left + grid_->columnRightEdge(0) - markerA_->width(), (strip_->height() - markerA_->height()) / 2);
    markerB_->move(left + grid_->columnRightEdge(branchCount) - markerB_->width(), markerA_->y());
    nodeOne_->move(gridLeft() + grid_->columnRightEdge(0) - nodeOne_->width() - 1,
                   grid_->y() + grid_->frameWidth() + 1);
    nodeOne_->raise();
}

// The river picture's top is clamped between 0 and 24. A bottom area 300 high gives min(24, 70) =
// 24, one 240 high gives 10, and one 200 high gives 0.
void InputTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeMarkers(markedBranches_);
    // The river picture stands below the band, 146 pixels from the left.
    if (QWidget* bottom = river_->parentWidget())
        river_->move(146, qMin(24, qMax(0, bottom->height() - river_->height())));
}

}  // namespace zova::gui
