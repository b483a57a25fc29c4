// What the chart does just before each drawing: legend entries, bottom labels,
// margins, axis ranges with their free space in pixels, and value marks.
#include <QFontMetrics>
#include <QHash>
#include <algorithm>
#include <cmath>

#include "chartimpl.h"
#include "text/numtext.h"

namespace zova::gui {

namespace {

constexpr int kLegendGap = 10;  // pixels between the plot (or its right axis) and a legend on the right
constexpr int kMarkStem = 8;    // pixels from a point up to its mark
constexpr std::size_t kMaxMarks = 1000;
constexpr std::size_t kMaxSpreadMarks = 50;  // marks kept apart at most

// The range that shows lo..hi on an axis `pixels` long, with `below` pixels
// free under lo and `above` pixels over hi.
QCPRange spaced(double lo, double hi, int below, int above, int pixels) {
    if (hi == lo) {
        lo -= 1;
        hi += 1;
    }
    const double usable = std::max(1, pixels - below - above);
    const double perPixel = (hi - lo) / usable;
    return {lo - below * perPixel, hi + above * perPixel};
}

}  // namespace

void Chart::Impl::prepare() {
    pending = false;
    if (legendDirty) rebuildLegend();
    if (labelsDirty) collectLabels();
    bool anyRight = false, anyLeft = false, anyValues = false;
    for (LineSlot& s : lines) {
        s.graph->setVisible(s.visible);
        const QColor colour = s.graph->pen().color();
        if (s.kind == SlotKind::Points)
            s.graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, colour, s.pointSize));
        else if (s.singleDot && s.count() == 1)
            s.graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, colour, 8));
        else s.graph->setScatterStyle(QCPScatterStyle());
        anyRight = anyRight || (s.visible && s.axis == ValueAxis::Right);
        const bool values = s.minY <= s.maxY;  // any number to scale to
        anyValues = anyValues || values;
        anyLeft = anyLeft || (values && s.visible && s.axis == ValueAxis::Left);
    }
    // A value axis shows only while a visible line is drawn against it: its
    // values would otherwise be those of an earlier range. An empty chart
    // keeps its left axis.
    right->setVisible(anyRight);
    left->setVisible(anyLeft || !anyValues);
    legend->setVisible(legendWanted && legend->itemCount() > 0);

    // Axis ranges depend on the plot's size in pixels, and the margins on the
    // tick labels of the ranges: two rounds settle both. The first ends with
    // the tick labels of its ranges, which may differ much from the last
    // drawing's (an axis just shown), for the second's margins.
    const int titleHeight = title->maximumSize().height();
    for (int round = 0; round < 2; ++round) {
        applyMargins(titleHeight);
        plot->layoutNow();
        scaleAxes();
        if (round == 0) plot->layoutNow();
    }
    // Smooth edges cost ten times more on a line denser than the pixels it
    // crosses (the largest graph would take 200 ms a drawing): such lines
    // are drawn without.
    for (LineSlot& s : lines) s.graph->setAntialiased(s.count() <= rect->width());
    placeLegend();
    if (marksDirty) rebuildMarks();
    placeMarks();
    emit q->beforeAxesDrawn();
}

void Chart::Impl::rebuildLegend() {
    legend->clearItems();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].title.isEmpty()) continue;
        auto* entry = new chartparts::LegendEntry(legend, static_cast<int>(i) + 1, [this, i] {
            const LineSlot& s = lines[i];
            return chartparts::EntryLook{.text = s.title,
                                         .colour = s.kind == SlotKind::Faint ? s.graph->pen().color() : s.colour,
                                         .visible = s.visible,
                                         .area = s.kind == SlotKind::Area,
                                         .dashed = s.dashed,
                                         .points = s.kind == SlotKind::Points};
        });
        entry->setFont(legendFont);
        legend->addItem(entry);
    }
    legendDirty = false;
}

void Chart::Impl::collectLabels() {
    // Every slot's labels, hidden ones too, so that hiding a line keeps the
    // time axis; the first slot labelling an x wins.
    QMap<double, QString> labels;
    for (const LineSlot& s : lines)
        for (const auto& [x, label] : s.labels)
            if (!labels.contains(x)) labels.insert(x, label);
    bottomTicker->setTicks(labels);
    labelsDirty = false;
}

int Chart::Impl::axisRoom(const QCPAxis* axis) const {
    if (!axis->visible()) return 0;
    const QFontMetrics tickMetrics(axis->tickLabelFont());
    int widest = 0;
    for (const QString& label : axis->tickVectorLabels())
        widest = std::max(widest, tickMetrics.horizontalAdvance(label));
    int room = axis->tickLengthOut() + axis->tickLabelPadding() + widest + 4;
    if (!axis->label().isEmpty()) room += axis->labelPadding() + QFontMetrics(axis->labelFont()).height();
    return room;
}

int Chart::Impl::rightRoom() const {
    const bool legendRight = legendPlace == LegendPlace::Right && legend->visible();
    const int column = std::max(legendRight ? legend->minimumOuterSizeHint().width() : 0, rightSideRoom);
    return axisRoom(right) + (column > 0 ? kLegendGap + column + kLegendGap : 0);
}

void Chart::Impl::applyMargins(int titleHeight) {
    QCP::MarginSides automatic = QCP::msNone;
    QMargins m = rect->margins();
    if (margins.left() >= 0) m.setLeft(std::max(margins.left(), leftSideRoom + axisRoom(left)));
    else automatic |= QCP::msLeft;
    if (margins.top() >= 0) m.setTop(std::max(0, margins.top() - titleHeight));
    else automatic |= QCP::msTop;
    if (margins.right() >= 0) m.setRight(std::max(margins.right(), rightRoom()));
    else if (legendPlace == LegendPlace::Right && legend->visible()) m.setRight(rightRoom());
    else automatic |= QCP::msRight;
    if (margins.bottom() >= 0) m.setBottom(margins.bottom() + labelRoom);
    else automatic |= QCP::msBottom;
    rect->setAutoMargins(automatic);
    rect->setMargins(m);
}

void Chart::Impl::scaleAxes() {
    const QRect plotArea = rect->rect();
    double lo[3], hi[3];
    std::fill(std::begin(lo), std::end(lo), std::numeric_limits<double>::infinity());
    std::fill(std::begin(hi), std::end(hi), -std::numeric_limits<double>::infinity());
    double allLo = lo[0], allHi = hi[0];
    // The values of the slots left out of the range, for an axis that has no other.
    double outLo[2] = {lo[0], lo[0]}, outHi[2] = {hi[0], hi[0]};
    bool marked[2] = {false, false};
    for (const LineSlot& s : lines) {
        if (s.count() == 0) continue;
        allLo = std::min(allLo, s.minX);
        allHi = std::max(allHi, s.maxX);
        if (!s.visible) continue;
        const int value = s.axis == ValueAxis::Left ? 0 : 1;
        marked[value] = marked[value] || s.marks;
        if (s.inAxisRange) {
            lo[value] = std::min(lo[value], s.minY);
            hi[value] = std::max(hi[value], s.maxY);
        } else {
            outLo[value] = std::min(outLo[value], s.minY);
            outHi[value] = std::max(outHi[value], s.maxY);
        }
        lo[2] = std::min(lo[2], s.minX);
        hi[2] = std::max(hi[2], s.maxX);
    }
    for (int value = 0; value < 2; ++value)
        if (!(lo[value] <= hi[value])) {
            lo[value] = outLo[value];
            hi[value] = outHi[value];
        }
    // With every line hidden the bottom axis keeps the span of all points.
    if (!(lo[2] <= hi[2])) {
        lo[2] = allLo;
        hi[2] = allHi;
    }
    const int length[3] = {plotArea.height(), plotArea.height(), plotArea.width()};
    for (int a = 0; a < 3; ++a) {
        if (!(lo[a] <= hi[a]) || !std::isfinite(lo[a]) || !std::isfinite(hi[a])) continue;  // nothing to scale to
        // A mark stands above its point: the highest one needs room for it
        // inside the plot, or it covers the title.
        const int above = a < 2 && marked[a] ? std::max(endSpace[a], markRoom()) : endSpace[a];
        QCPRange range = spaced(lo[a], hi[a], endSpace[a], above, length[a]);
        // Values a few ten-thousandths apart get a range that holds two
        // values of the axis's pattern at least.
        const double least = 2.5 * chartparts::ValueTicker::kFinestStep;
        if (a < 2 && range.size() < least) range = QCPRange(range.center() - least / 2, range.center() + least / 2);
        axis(static_cast<ChartAxis>(a))->setRange(range);
    }
    const int ticks = std::clamp(plotArea.height() / 45, 2, 10);
    leftTicker->setTickCount(ticks);
    rightTicker->setTickCount(ticks);
}

void Chart::Impl::placeLegend() {
    QCPLayoutInset* inset = rect->insetLayout();
    const int index = inset->elements(false).indexOf(legend);
    legendShown = QRect();
    if (index < 0) return;
    if (legendPlace == LegendPlace::Inside) {
        inset->setInsetPlacement(index, QCPLayoutInset::ipBorderAligned);
        inset->setInsetAlignment(index, legendCorner);
        legendShown = legend->outerRect().adjusted(0, 0, 1, 1);  // as the last layout put it, with its border
        return;
    }
    const QRect plotArea = rect->rect();
    const QSize size = legend->minimumOuterSizeHint();
    QPoint topLeft = legendPlace == LegendPlace::At ? legendTopLeft
                                                    : QPoint(plotArea.right() + 1 + axisRoom(right) + kLegendGap,
                                                             legendTop >= 0 ? legendTop : plotArea.top());
    // Whole inside the chart, whatever was asked.
    topLeft.setX(std::clamp(topLeft.x(), 0, std::max(0, plot->width() - size.width() - 1)));
    topLeft.setY(std::clamp(topLeft.y(), 0, std::max(0, plot->height() - size.height() - 1)));
    legendShown = QRect(topLeft, size + QSize(1, 1));  // its border is drawn one pixel outside its rectangle
    // Free places are fractions of the inset layout, which lies a little
    // inside the plot; the half pixel keeps the truncation to whole pixels
    // from moving it.
    const QRect r = inset->rect();
    inset->setInsetPlacement(index, QCPLayoutInset::ipFree);
    inset->setInsetRect(index, QRectF((topLeft.x() - r.left() + 0.5) / std::max(1, r.width()),
                                      (topLeft.y() - r.top() + 0.5) / std::max(1, r.height()), 0, 0));
}

int Chart::Impl::markRoom() const {
    // The stem, the text's height, its padding and the box's border.
    return kMarkStem + QFontMetrics(bottom->tickLabelFont()).height() + 2 + 2;
}

void Chart::Impl::rebuildMarks() {
    for (LineSlot& s : lines) {
        for (const LineSlot::Mark& m : s.markItems) {
            plot->removeItem(m.text);
            plot->removeItem(m.stem);
        }
        s.markItems.clear();
        if (!s.marks) continue;
        QHash<double, QString> labels;
        for (const auto& [x, label] : s.labels) labels.insert(x, label);
        for (auto it = s.graph->data()->constBegin();
             it != s.graph->data()->constEnd() && s.markItems.size() < kMaxMarks; ++it) {
            const QString value = QString::fromStdString(formatGeneral(it->value));
            const QString label = labels.value(it->key);
            auto* text = new chartparts::QuietText(plot);
            auto* stem = new chartparts::QuietLine(plot);
            for (QCPAbstractItem* item : std::initializer_list<QCPAbstractItem*>{stem, text}) {
                item->setLayer("marks");
                item->setClipToAxisRect(false);
            }
            stem->start->setType(QCPItemPosition::ptAbsolute);
            stem->end->setType(QCPItemPosition::ptAbsolute);
            stem->setPen(QPen(QColor(110, 110, 110)));
            text->position->setType(QCPItemPosition::ptAbsolute);
            text->setPositionAlignment(Qt::AlignBottom | Qt::AlignHCenter);
            text->setText(label.isEmpty() ? value : label + QLatin1Char(' ') + value);
            text->setFont(bottom->tickLabelFont());
            text->setPadding(QMargins(3, 1, 3, 1));
            text->setBrush(QColor(255, 255, 225));
            text->setPen(QPen(QColor(110, 110, 110)));
            s.markItems.push_back({it->key, it->value, text, stem});
        }
    }
    marksDirty = false;
}

namespace {

// A shown mark: its point and its box, in chart pixels.
struct MarkPlace {
    LineSlot::Mark* mark;
    QPointF point;
    QRectF box;
    bool beside = false;
};

// Spreads boxes of the given heights, wanted at `tops` (in order of them),
// apart by `gap` within lo .. hi, moving each as little as it can.
void spread(std::vector<double>& tops, const std::vector<double>& heights, double gap, double lo, double hi) {
    const std::size_t n = tops.size();
    for (std::size_t i = 0; i < n; ++i) {
        tops[i] = std::max(tops[i], lo);
        if (i > 0) tops[i] = std::max(tops[i], tops[i - 1] + heights[i - 1] + gap);
    }
    for (std::size_t i = n; i-- > 0;) {
        const double limit = i + 1 < n ? tops[i + 1] - gap : hi;
        tops[i] = std::min(tops[i], limit - heights[i]);
    }
    // Too little room: they overlap rather than leave the plot's top.
    for (std::size_t i = 0; i < n; ++i) tops[i] = std::max(tops[i], lo);
}

}  // namespace

void Chart::Impl::placeMarks() {
    std::vector<MarkPlace> shown;
    for (LineSlot& s : lines) {
        for (LineSlot::Mark& m : s.markItems) {
            m.stem->setVisible(s.visible);
            m.text->setVisible(s.visible);
            m.box = QRect();
            if (!s.visible) continue;
            const QPointF point = s.graph->coordsToPixels(m.x, m.y);
            const QFontMetrics metrics(m.text->font());
            const QMargins pad = m.text->padding();
            const QSizeF size(metrics.boundingRect(m.text->text()).width() + pad.left() + pad.right() + 1,
                              metrics.height() + pad.top() + pad.bottom() + 1);
            shown.push_back(
                {&m, point,
                 QRectF(QPointF(point.x() - size.width() / 2, point.y() - kMarkStem - size.height()), size)});
        }
    }
    // Marks that would cover each other (the points of a model of one branch,
    // all at one place) stand in a column right of their points instead,
    // in the order of their points' heights, each as near its point as the
    // others let it be.
    std::vector<std::size_t> group(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) group[i] = i;
    const auto root = [&](std::size_t i) {
        while (group[i] != i) i = group[i] = group[group[i]];
        return i;
    };
    std::vector<QRectF> above;
    for (const MarkPlace& place : shown) above.push_back(place.box);
    const QRect plotArea = rect->rect();
    // Marks that cover each other join one column; a column may then cover
    // another mark, which joins it in turn. (Only for a few marks: the search
    // grows with the cube of their number.)
    for (bool merged = shown.size() <= kMaxSpreadMarks; merged;) {
        for (std::size_t g = 0; g < shown.size(); ++g) {
            std::vector<MarkPlace*> members;
            for (std::size_t i = 0; i < shown.size(); ++i)
                if (root(i) == g) members.push_back(&shown[i]);
            if (members.size() == 1) {
                members[0]->box = above[g];
                members[0]->beside = false;
            }
            if (members.size() < 2) continue;
            std::sort(members.begin(), members.end(),
                      [](const MarkPlace* a, const MarkPlace* b) { return a->point.y() < b->point.y(); });
            double left = 0;
            for (const MarkPlace* m : members) left = std::max(left, m->point.x() + kMarkStem);
            std::vector<double> tops, heights;
            for (const MarkPlace* m : members) {
                tops.push_back(m->point.y() - m->box.height() / 2);
                heights.push_back(m->box.height());
            }
            spread(tops, heights, 1, plotArea.top(), plotArea.bottom() + 1);
            for (std::size_t i = 0; i < members.size(); ++i) {
                members[i]->box.moveTopLeft(QPointF(left, tops[i]));
                members[i]->beside = true;
            }
        }
        merged = false;
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                if (root(i) != root(j) && shown[i].box.adjusted(-1, -1, 1, 1).intersects(shown[j].box)) {
                    group[root(j)] = root(i);
                    merged = true;
                }
    }
    for (const MarkPlace& place : shown) {
        LineSlot::Mark& m = *place.mark;
        m.box = place.box.toAlignedRect();
        m.stem->start->setCoords(place.point);
        if (place.beside) {
            m.text->setPositionAlignment(Qt::AlignTop | Qt::AlignLeft);
            m.text->position->setCoords(place.box.topLeft());
            m.stem->end->setCoords(QPointF(place.box.left(), place.box.center().y()));
        } else {
            m.text->setPositionAlignment(Qt::AlignBottom | Qt::AlignHCenter);
            m.text->position->setCoords(place.point - QPointF(0, kMarkStem));
            m.stem->end->setCoords(place.point - QPointF(0, kMarkStem));
        }
    }
}

}  // namespace zova::gui
