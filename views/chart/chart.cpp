// The chart adapter: set-up of the plot, the slots and the mouse.
#include "chart.h"

#include <QVBoxLayout>
#include <algorithm>
#include <cassert>

#include "chartimpl.h"
#include "views/common/look.h"

namespace zova::gui {

using chartparts::LegendEntry;

// Puts a QCustomPlot canvas behind the Chart widget. Chart::Impl builds the canvas, its extra
// layers, axes, title row, legend and read-out box, then connects the canvas's replot and mouse
// signals to Chart's own signals. Each Chart setter changes one numbered LineSlot (slot n lives at
// lines[n - 1]) or a setting held by Impl, sets the dirty flags that apply and calls changed();
// prepare() is connected to run before every replot. Query methods call drawIfChanged() first, so
// the geometry they read matches the latest settings. LineSlot keeps running x and y bounds that
// note() widens and forget() resets.
void LineSlot::note(double x, double y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

void LineSlot::forget() {
    labels.clear();
    // Starting at +infinity and -infinity lets the first note() set both ends to its own point:
    // after forget(), note(3, 5) leaves minX = maxX = 3 and minY = maxY = 5.
    minX = minY = std::numeric_limits<double>::infinity();
    maxX = maxY = -std::numeric_limits<double>::infinity();
}

QString chartLibraryVersion() { return QStringLiteral(QCUSTOMPLOT_VERSION_STR); }

Chart::Impl::Impl(Chart* chart) : q(chart) {
    // The canvas is a child of the chart, and the zero-margin layout makes it fill the whole
    // widget.
    plot = new chartparts::Canvas(chart);
    auto* layout = new QVBoxLayout(chart);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plot);

    // Wide lines are drawn forty times faster as plain polylines.
    plot->setPlottingHints(QCP::phFastPolylines | QCP::phCacheLabels);
    plot->setInteractions(QCP::Interactions());  // no zoom, panning or selection
    plot->setAutoAddPlottableToLegend(false);
    // Area slots go on "area", under the grid, so grid lines still show over a filled polygon;
    // "faint" sits under "main" so envelopes lie behind the ordinary lines; "marks" sits above the
    // axes.
    plot->addLayer("area", plot->layer("grid"), QCustomPlot::limBelow);
    plot->addLayer("faint", plot->layer("main"), QCustomPlot::limBelow);
    plot->addLayer("marks", plot->layer("axes"), QCustomPlot::limAbove);
    plot->layer("overlay")->setMode(QCPLayer::lmBuffered);  // the read-out redraws alone

    // connectPlot() must come last, because it connects the title's clicked signal and the title
    // only exists after setUpTitle().
    setUpAxes();
    setUpTitle();
    setUpLegend();
    setUpReadout();
    connectPlot();
}

void Chart::Impl::setUpAxes() {
    rect = plot->axisRect();
    bottom = plot->xAxis;
    left = plot->yAxis;
    right = plot->yAxis2;
    // Only one bottom axis is used; the right axis is given tick labels but stays hidden until
    // something makes it visible.
    plot->xAxis2->setVisible(false);
    rect->setMinimumMargins(QMargins(10, 10, 12, 10));

    // The tickers are kept as members so setMinorTicks() and setBottomLabelsTurned() can change
    // them after they are installed on the axes.
    leftTicker.reset(new chartparts::ValueTicker);
    rightTicker.reset(new chartparts::ValueTicker);
    bottomTicker.reset(new chartparts::LabelTicker(bottom));
    left->setTicker(leftTicker);
    right->setTicker(rightTicker);
    bottom->setTicker(bottomTicker);
    const QFont tickFont = look::tahoma(8);
    for (QCPAxis* a : {bottom, left, right}) {
        a->setTickLabelFont(tickFont);
        a->setLabelFont(look::tahoma(8));
        a->setTickLength(0, 4);
        a->setSubTickLength(0, 0);
        a->setSubTicks(false);
        // A pen width of 0 is Qt's cosmetic pen, one pixel wide at any scale.
        a->grid()->setPen(QPen(QColor(200, 200, 200), 0, Qt::SolidLine));
        a->grid()->setZeroLinePen(Qt::NoPen);
        a->grid()->setSubGridVisible(false);
    }
    bottom->grid()->setVisible(true);
    left->grid()->setVisible(true);
    right->grid()->setVisible(false);
    right->setTickLabels(true);
    right->setVisible(false);
    bottom->setRange(0, 1);
}

void Chart::Impl::setUpTitle() {
    title = new chartparts::TitleText(plot, QString(), look::tahomaPixels(12, true));
    title->setAutoMargins(QCP::msNone);
    title->setSizeConstraintRect(QCPLayoutElement::scrOuterRect);
    title->setTextFlags(Qt::AlignHCenter | Qt::AlignTop);
    // Inserting row 0 moves the axis rectangle down to row 1, so the title stands above the plot
    // with no spacing between them.
    plot->plotLayout()->insertRow(0);
    plot->plotLayout()->addElement(0, 0, title);
    plot->plotLayout()->setRowSpacing(0);
    // Gives the empty title its one-pixel row straight away, before any title is set.
    setTitleText();
}

void Chart::Impl::setUpLegend() {
    legend = plot->legend;
    legendFont = look::tahoma(8);
    legend->setFont(legendFont);
    legend->setBorderPen(QPen(QColor(110, 110, 110)));
    legend->setBrush(Qt::white);
    // Legend parts are not selectable; clicks on entries are handled through legendClick in
    // connectPlot() instead.
    legend->setSelectableParts(QCPLegend::spNone);
    legend->setMargins(QMargins(5, 4, 8, 4));
    legend->setRowSpacing(2);
}

void Chart::Impl::setUpReadout() {
    readout = new chartparts::QuietText(plot);
    readout->setLayer("overlay");
    readout->setClipToAxisRect(false);
    // An absolute pixel position with no clipping lets the box stand anywhere on the chart,
    // including over the margins.
    readout->position->setType(QCPItemPosition::ptAbsolute);
    readout->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
    readout->setTextAlignment(Qt::AlignLeft);
    readout->setFont(look::tahoma(8));
    readout->setPadding(QMargins(4, 3, 4, 3));
    readout->setBrush(QColor(255, 255, 225, 235));
    readout->setPen(QPen(QColor(110, 110, 110)));
    readout->setVisible(false);
}

void Chart::Impl::connectPlot() {
    QObject::connect(plot, &QCustomPlot::beforeReplot, q, [this] { prepare(); });
    QObject::connect(plot, &QCustomPlot::legendClick, q,
                     [this](QCPLegend*, QCPAbstractLegendItem* item, QMouseEvent* e) {
                         auto* entry = qobject_cast<LegendEntry*>(item);
                         // Legend items that are not LegendEntry objects, and buttons other than
                         // the left one, are ignored.
                         if (!entry || e->button() != Qt::LeftButton) return;
                         // Visibility is flipped first and the signal is emitted afterwards, so
                         // handlers of slotToggled() already see the new state.
                         const bool visible = !at(entry->slot()).visible;
                         q->setSlotVisible(entry->slot(), visible);
                         emit q->slotToggled(entry->slot(), visible);
                     });
    QObject::connect(plot, &QCustomPlot::plottableClick, q, [this](QCPAbstractPlottable* p, int, QMouseEvent* e) {
        if (e->button() != Qt::LeftButton) return;
        // Each slot owns its own graph, so at most one slot matches; its number is the index plus
        // one.
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].graph == p) emit q->lineClicked(static_cast<int>(i) + 1, e->globalPosition().toPoint());
    });
    // The axes lie on top of the lines: a click on a line at the plot's edge reaches them first.
    QObject::connect(plot, &QCustomPlot::axisClick, q, [this](QCPAxis*, QCPAxis::SelectablePart, QMouseEvent* e) {
        if (e->button() != Qt::LeftButton) return;
        // slotAt() returns 0 when no line is close enough, and 0 skips the emit.
        if (const int slot = slotAt(e->position())) emit q->lineClicked(slot, e->globalPosition().toPoint());
    });
    QObject::connect(title, &QCPTextElement::clicked, q, [this](QMouseEvent* e) {
        if (e->button() == Qt::LeftButton) emit q->titleClicked();
    });
    QObject::connect(plot, &QCustomPlot::mouseRelease, q, [this](QMouseEvent* e) { onMouseRelease(e); });
    QObject::connect(plot, &QCustomPlot::mouseMove, q, [this](QMouseEvent* e) { onMouseMove(e); });
    QObject::connect(plot, &chartparts::Canvas::mouseLeft, q, [this] {
        // hoverEnded() is emitted only after a hovered(), so leaving the canvas from a margin
        // emits nothing.
        if (hovering) emit q->hoverEnded();
        hovering = false;
    });
    QObject::connect(plot, &chartparts::Canvas::menuKeyPressed, q,
                     [this] { emit q->rightClicked(plot->mapToGlobal(plot->rect().center())); });
}

LineSlot& Chart::Impl::at(int slot) {
    // Slot numbers start at 1, so slot 1 is lines[0]. The check is an assert, which NDEBUG builds
    // compile out.
    assert(slot >= 1 && slot <= static_cast<int>(lines.size()));
    return lines[slot - 1];
}

const LineSlot& Chart::Impl::at(int slot) const {
    assert(slot >= 1 && slot <= static_cast<int>(lines.size()));
    return lines[slot - 1];
}

QCPAxis* Chart::Impl::axis(ChartAxis which) const {
    switch (which) {
        case ChartAxis::Left: return left;
        case ChartAxis::Right: return right;
        // Bottom and any value outside the enum both fall through to the bottom axis.
        case ChartAxis::Bottom: break;
    }
    return bottom;
}

void Chart::Impl::setTitleText() {
    // An empty title keeps a row of one pixel (a row of none would take the
    // text's natural height); the fixed top margin accounts for it.
    title->setText(titleLines.join(QLatin1Char('\n')));
    // The one-pixel row stays even while the title is hidden, and the margins are dropped so they
    // add nothing to it.
    title->setVisible(!titleLines.isEmpty());
    title->setMargins(titleLines.isEmpty() ? QMargins() : QMargins(0, 4, 0, 4));
    const int height =
        titleLines.isEmpty() ? 1 : static_cast<QCPLayoutElement*>(title)->minimumOuterSizeHint().height();
    title->setMinimumSize(0, height);
    title->setMaximumSize(QWIDGETSIZE_MAX, height);
}

void Chart::Impl::drawIfChanged() {
    // A chart that has never been shown has had no resize event, so its viewport is still wrong;
    // resetting it forces a replot.
    if (plot->viewport().size() != plot->size()) {
        plot->setViewport(plot->rect());  // a chart never shown has had no resize event
        pending = true;
    }
    // With rpQueuedRefresh the replot runs now and only the widget repaint is queued, so callers
    // read axes and positions that are already updated.
    if (pending) plot->replot(QCustomPlot::rpQueuedRefresh);
}

int Chart::Impl::slotAt(const QPointF& pos) const {
    int best = 0;
    // Starting at the selection tolerance means only lines nearer than it can win.
    double bestDistance = plot->selectionTolerance();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineSlot& s = lines[i];
        // Hidden and empty slots cannot be clicked.
        if (!s.visible || s.graph->dataCount() == 0) continue;
        const double distance = s.graph->selectTest(pos, false);
        // selectTest() gives a negative distance for a miss. The strict < keeps the lower slot on
        // a tie. With tolerance 8, slot 1 at 5 px and slot 2 at 3 px, slot 2 is returned.
        if (distance >= 0 && distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

void Chart::Impl::onMouseRelease(QMouseEvent* e) {
    // The right-click menu opens on release, not on press.
    if (e->button() == Qt::RightButton) emit q->rightClicked(e->globalPosition().toPoint());
}

void Chart::Impl::onMouseMove(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    // Only the axis rectangle counts as the plot; the margins end the hover.
    if (rect->rect().contains(pos)) {
        hovering = true;
        // The x pixel is converted through the bottom axis, so hovered() carries a data coordinate
        // along with the pixel position.
        emit q->hovered(bottom->pixelToCoord(pos.x()), pos);
    } else if (hovering) {
        hovering = false;
        emit q->hoverEnded();
    }
}

// ---- Chart -------------------------------------------------------------------

Chart::Chart(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>(this)) {}

// The plot goes first, while the state its legend entries and signal
// handlers refer to still exists.
Chart::~Chart() { delete d->plot; }

int Chart::addSlot(const QColor& colour, SlotKind kind) {
    LineSlot s;
    s.kind = kind;
    s.colour = colour;
    // An Area slot fills with the slot's colour and outlines in a shade 140% darker; it is not a
    // QCPGraph of its own kind.
    if (kind == SlotKind::Area) {
        auto* area = new chartparts::AreaGraph(d->bottom, d->left);
        area->fill = QBrush(colour);
        area->setPen(QPen(colour.darker(140), 1));
        area->setLayer("area");
        s.graph = area;
    } else {
        s.graph = new QCPGraph(d->bottom, d->left);
        // Faint mixes 45% of the colour with 55% white: pure red (1, 0, 0) becomes (1.0, 0.55,
        // 0.55).
        const QColor pen = kind == SlotKind::Faint
                               ? QColor::fromRgbF(0.45 * colour.redF() + 0.55, 0.45 * colour.greenF() + 0.55,
                                                  0.45 * colour.blueF() + 0.55)
                               : colour;
        s.graph->setPen(QPen(pen, 2));
        if (kind == SlotKind::Faint) s.graph->setLayer("faint");
    }
    s.graph->setSelectable(QCP::stNone);
    // A Points slot draws no connecting line; only its scatter dots show.
    s.graph->setLineStyle(kind == SlotKind::Points ? QCPGraph::lsNone : QCPGraph::lsLine);
    d->lines.push_back(std::move(s));
    d->legendDirty = true;
    d->changed();
    // The slot was pushed last, so the count equals the new slot's number: the first call returns
    // 1.
    return slotCount();
}

int Chart::slotCount() const { return static_cast<int>(d->lines.size()); }
SlotKind Chart::kind(int slot) const { return d->at(slot).kind; }
QColor Chart::colour(int slot) const { return d->at(slot).colour; }

void Chart::setTitle(int slot, const QString& title) {
    LineSlot& s = d->at(slot);
    // An unchanged title returns early, so it neither marks the legend dirty nor queues a redraw.
    if (s.title == title) return;
    s.title = title;
    d->legendDirty = true;
    d->changed();
}

QString Chart::title(int slot) const { return d->at(slot).title; }

void Chart::setSlotVisible(int slot, bool visible) {
    LineSlot& s = d->at(slot);
    if (s.visible == visible) return;
    s.visible = visible;
    // The graph's own visibility follows the flag, so the canvas stops drawing a hidden slot.
    s.graph->setVisible(visible);
    d->changed();
}

bool Chart::isSlotVisible(int slot) const { return d->at(slot).visible; }

void Chart::setValueAxis(int slot, ValueAxis axis) {
    LineSlot& s = d->at(slot);
    if (s.axis == axis) return;
    s.axis = axis;
    s.graph->setValueAxis(d->axis(axis));
    // Marks depend on the value axis, so they must be placed again.
    d->marksDirty = true;
    d->changed();
}

ValueAxis Chart::valueAxis(int slot) const { return d->at(slot).axis; }

void Chart::clear(int slot) {
    LineSlot& s = d->at(slot);
    s.graph->data()->clear();
    // The graph's data and the slot's bounds and labels are cleared together, keeping count(),
    // highest() and lowest() consistent with what is drawn.
    s.forget();
    d->labelsDirty = true;
    d->marksDirty = true;
    d->changed();
}

void Chart::append(int slot, double x, double y, const QString& label) {
    LineSlot& s = d->at(slot);
    s.graph->addData(x, y);
    s.note(x, y);
    // Only non-empty labels are stored, but every point marks the value marks dirty.
    if (!label.isEmpty()) {
        s.labels.emplace_back(x, label);
        d->labelsDirty = true;
    }
    d->marksDirty = true;
    d->changed();
}

void Chart::appendPoints(int slot, const QVector<double>& xs, const QVector<double>& ys, const QStringList& labels) {
    assert(xs.size() == ys.size() && (labels.isEmpty() || labels.size() == xs.size()));
    LineSlot& s = d->at(slot);
    // Sorting 28,512 keys that are in order already costs more than drawing them.
    s.graph->addData(xs, ys, std::is_sorted(xs.cbegin(), xs.cend()));
    for (qsizetype i = 0; i < xs.size(); ++i) {
        s.note(xs[i], ys[i]);
        // Labels are matched by index to xs; an empty entry adds no label for that point.
        if (!labels.isEmpty() && !labels[i].isEmpty()) s.labels.emplace_back(xs[i], labels[i]);
    }
    d->labelsDirty = true;
    d->marksDirty = true;
    d->changed();
}

int Chart::pointCount(int slot) const { return d->at(slot).count(); }

std::optional<double> Chart::highest(int slot) const {
    const LineSlot& s = d->at(slot);
    // Without points there is no real highest value, so nothing is returned instead of a bound no
    // point has set.
    if (s.count() == 0) return std::nullopt;
    return s.maxY;
}

std::optional<double> Chart::lowest(int slot) const {
    const LineSlot& s = d->at(slot);
    if (s.count() == 0) return std::nullopt;
    return s.minY;
}

void Chart::setValueMarks(int slot, bool on) {
    LineSlot& s = d->at(slot);
    if (s.marks == on) return;
    s.marks = on;
    d->marksDirty = true;
    d->changed();
}

bool Chart::valueMarks(int slot) const { return d->at(slot).marks; }

void Chart::setSinglePointAsDot(int slot, bool on) {
    d->at(slot).singleDot = on;
    d->changed();
}

void Chart::setPointSize(int slot, double pixels) {
    // Sizes below one pixel are raised to 1: 0.3 becomes 1.0.
    d->at(slot).pointSize = std::max(1.0, pixels);
    d->changed();
}

void Chart::setDashed(int slot, bool dashed) {
    LineSlot& s = d->at(slot);
    // Area and Points slots ignore dashing, and their dashed flag stays false.
    if (s.dashed == dashed || s.kind == SlotKind::Area || s.kind == SlotKind::Points) return;
    s.dashed = dashed;
    // The pen is copied so that only its style changes; colour and width stay.
    QPen pen = s.graph->pen();
    pen.setStyle(dashed ? Qt::DashLine : Qt::SolidLine);
    s.graph->setPen(pen);
    d->changed();
}

bool Chart::isDashed(int slot) const { return d->at(slot).dashed; }

void Chart::setInAxisRange(int slot, bool in) {
    LineSlot& s = d->at(slot);
    if (s.inAxisRange == in) return;
    s.inAxisRange = in;
    d->changed();
}

bool Chart::isInAxisRange(int slot) const { return d->at(slot).inAxisRange; }

void Chart::setChartTitle(const QStringList& lines) {
    d->titleLines = lines;
    // The title row is resized before the next drawing is queued.
    d->setTitleText();
    d->changed();
}

QStringList Chart::chartTitle() const { return d->titleLines; }

void Chart::setChartTitleFont(const QFont& font) {
    d->title->setFont(font);
    // A new font changes the text height, so the fixed row height must be computed again.
    d->setTitleText();
    d->changed();
}

void Chart::setPlotMargins(const QMargins& margins) {
    d->margins = margins;
    d->changed();
}

void Chart::setSideRoom(int left, int right) {
    // Negative room is raised to 0 before the comparison, so -5 and 0 count as the same value.
    left = std::max(0, left);
    right = std::max(0, right);
    if (d->leftSideRoom == left && d->rightSideRoom == right) return;
    d->leftSideRoom = left;
    d->rightSideRoom = right;
    d->changed();
}

void Chart::setBottomLabelRoom(int pixels) {
    d->labelRoom = std::max(0, pixels);
    d->changed();
}

QRect Chart::plotRect() const {
    d->drawIfChanged();
    return d->rect->rect();
}

void Chart::setAxisTitle(ChartAxis axis, const QString& title) {
    d->axis(axis)->setLabel(title);
    d->changed();
}

void Chart::setAxisTitleFont(ChartAxis axis, const QFont& font) {
    d->axis(axis)->setLabelFont(font);
    d->changed();
}

void Chart::setEndSpace(ChartAxis axis, int pixels) {
    // The array is indexed by the enum's order: Left 0, Right 1, Bottom 2.
    d->endSpace[static_cast<int>(axis)] = std::max(0, pixels);
    d->changed();
}

void Chart::setTickLength(ChartAxis axis, int outward, int inward) {
    // QCPAxis::setTickLength takes inside first and outside second, hence the swapped order.
    d->axis(axis)->setTickLength(inward, outward);
    d->changed();
}

void Chart::setMinorTicks(ChartAxis axis, int count, int length) {
    QCPAxis* a = d->axis(axis);
    a->setSubTicks(count > 0);
    a->setSubTickLength(0, length);
    // The bottom label ticker and the value tickers store the minor tick count in different ways.
    if (axis == ChartAxis::Bottom) d->bottomTicker->setSubTickCount(count);
    else (axis == ChartAxis::Left ? d->leftTicker : d->rightTicker)->minorTicks = count;
    d->changed();
}

void Chart::setGrid(ChartAxis axis, bool visible, Qt::PenStyle style) {
    QCPGrid* grid = d->axis(axis)->grid();
    grid->setVisible(visible);
    // The grid's pen is copied so that only its style changes.
    QPen pen = grid->pen();
    pen.setStyle(style);
    grid->setPen(pen);
    d->changed();
}

void Chart::setBottomLabelsTurned(bool turned) {
    d->bottomTicker->turned = turned;
    // -90 degrees turns the labels so they read upwards.
    d->bottom->setTickLabelRotation(turned ? -90 : 0);
    d->changed();
}

void Chart::setTickLabelFont(const QFont& font) {
    for (QCPAxis* a : {d->bottom, d->left, d->right}) a->setTickLabelFont(font);
    d->changed();
}

AxisRange Chart::axisRange(ChartAxis axis) const {
    d->drawIfChanged();
    const QCPRange range = d->axis(axis)->range();
    return {range.lower, range.upper};
}

bool Chart::isAxisShown(ChartAxis axis) const {
    d->drawIfChanged();
    return d->axis(axis)->visible();
}

QVector<QPair<double, QString>> Chart::shownBottomLabels() const {
    d->drawIfChanged();
    QVector<QPair<double, QString>> shown;
    const QVector<double> ticks = d->bottom->tickVector();
    const QVector<QString> labels = d->bottom->tickVectorLabels();
    // Ticks and labels are paired only up to the shorter of the two lists.
    for (qsizetype i = 0; i < ticks.size() && i < labels.size(); ++i) shown.append({ticks[i], labels[i]});
    return shown;
}

QStringList Chart::shownValues(ChartAxis axis) const {
    d->drawIfChanged();
    const QCPAxis* a = d->axis(axis);
    // The bottom axis shows labels, not values, so it returns none, as does a hidden value axis or
    // one without tick labels.
    if (axis == ChartAxis::Bottom || !a->visible() || !a->tickLabels()) return {};
    return QStringList(a->tickVectorLabels().cbegin(), a->tickVectorLabels().cend());
}

void Chart::setLegendVisible(bool visible) {
    d->legendWanted = visible;
    d->changed();
}

void Chart::setLegendRight(int top) {
    // Only the placement is stored; it takes effect at the next drawing.
    d->legendPlace = Impl::LegendPlace::Right;
    d->legendTop = top;
    d->changed();
}

void Chart::setLegendAt(const QPoint& topLeft) {
    d->legendPlace = Impl::LegendPlace::At;
    d->legendTopLeft = topLeft;
    d->changed();
}

void Chart::setLegendInside(Qt::Alignment corner) {
    d->legendPlace = Impl::LegendPlace::Inside;
    d->legendCorner = corner;
    d->changed();
}

void Chart::setLegendFont(const QFont& font) {
    // Keeps the current boldness, so a regular font given to a bold legend still draws bold.
    const bool bold = d->legendFont.bold();
    d->legendFont = font;
    d->legendFont.setBold(bold);
    d->legendDirty = true;
    d->changed();
}

void Chart::setLegendBold(bool bold) {
    d->legendFont.setBold(bold);
    d->legendDirty = true;
    d->changed();
}

void Chart::redraw() {
    // Uses the same viewport check as drawIfChanged(), but replots and repaints at once whether or
    // not anything is pending.
    if (d->plot->viewport().size() != d->plot->size()) d->plot->setViewport(d->plot->rect());
    d->plot->replot(QCustomPlot::rpImmediateRefresh);
}

void Chart::setHint(const QString& hint) { d->plot->setToolTip(hint); }

QWidget* Chart::canvas() const { return d->plot; }

QPoint Chart::pointPosition(int slot, int index) const {
    d->drawIfChanged();
    const LineSlot& s = d->at(slot);
    assert(index >= 0 && index < s.count());
    // The graph's data is kept sorted by key, so the index counts points in x order.
    const auto point = s.graph->data()->constBegin() + index;
    return s.graph->coordsToPixels(point->key, point->value).toPoint();
}

QRect Chart::markRect(int slot, int index) const {
    d->drawIfChanged();
    const LineSlot& s = d->at(slot);
    // An index with no mark item gives an empty rectangle.
    if (index < 0 || index >= static_cast<int>(s.markItems.size())) return {};
    return s.markItems[static_cast<std::size_t>(index)].box;
}

QRect Chart::legendEntryRect(int slot) const {
    d->drawIfChanged();
    // A legend that is not actually shown gives no entry rectangles.
    if (!d->legend->realVisibility()) return {};
    for (int i = 0; i < d->legend->itemCount(); ++i)
        if (auto* entry = qobject_cast<LegendEntry*>(d->legend->item(i)); entry && entry->slot() == slot)
            return entry->rect();
    return {};
}

QRect Chart::legendRect() const {
    d->drawIfChanged();
    // legendShown holds the last placed rectangle and counts only while the legend is visible.
    return d->legend->visible() ? d->legendShown : QRect();
}

QRect Chart::titleRect() const {
    d->drawIfChanged();
    // With no lines the title keeps its one-pixel row, which has no text to report.
    if (d->titleLines.isEmpty()) return {};
    return d->title->textRect();
}

}  // namespace zova::gui
