// The QCustomPlot pieces of the chart adapter.
#include "plotparts.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "text/valuepattern.h"

namespace zova::gui::chartparts {

Canvas::Canvas(QWidget* parent) : QCustomPlot(parent) { setMouseTracking(true); }

void Canvas::leaveEvent(QEvent* event) {
    QCustomPlot::leaveEvent(event);
    emit mouseLeft();
}

void Canvas::contextMenuEvent(QContextMenuEvent* event) {
    // Mouse right clicks are reported on release by the adapter; only the
    // keyboard's menu key comes this way.
    if (event->reason() == QContextMenuEvent::Keyboard) emit menuKeyPressed();
    event->accept();
}

namespace {

// The step of the next finer kind: 5 -> 2.5 -> 2 -> 1 -> 0.5 (times a power of ten).
double finer(double step) {
    const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double mantissa = step / power;
    if (mantissa > 4) return 2.5 * power;
    if (mantissa > 2.2) return 2 * power;
    if (mantissa > 1.5) return power;
    return 0.5 * power;
}

int ticksWithin(const QCPRange& range, double step) {
    return static_cast<int>(std::floor(range.upper / step + 1e-9) - std::ceil(range.lower / step - 1e-9)) + 1;
}

}  // namespace

double ValueTicker::getTickStep(const QCPRange& range) {
    double step = QCPAxisTicker::getTickStep(range);
    // A short axis asks for two ticks, and a step of half its range may put
    // only one within it: one value cannot be read as a scale.
    for (int i = 0; i < 8 && step > 10 * kFinestStep && ticksWithin(range, step) < 2; ++i) step = finer(step);
    if (step >= 10 * kFinestStep) return step;  // 0.01, 0.02, 0.025, 0.05, ...: all within three decimals
    for (const double readable : {kFinestStep, 2 * kFinestStep, 5 * kFinestStep})
        if (step <= readable * 1.25) return readable;
    return 10 * kFinestStep;
}

int ValueTicker::getSubTickCount(double) { return minorTicks; }

QString ValueTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    return QString::fromStdString(formatValuePattern(tick));
}

QString LabelTicker::brokenAtBlanks(const QString& label) {
    return label.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char('\n'));
}

double LabelTicker::extentAlongAxis(const QString& label, const QFontMetricsF& metrics) const {
    const QStringList lines = brokenAtBlanks(label).split(QLatin1Char('\n'));
    if (turned) return lines.size() * metrics.lineSpacing();
    double widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

QVector<double> LabelTicker::createTickVector(double, const QCPRange& range) {
    constexpr double kGap = 4;  // pixels between neighbouring labels
    struct Label {
        double x, extent;
    };
    const QFontMetricsF metrics(axis_->tickLabelFont());
    std::vector<Label> all;
    for (auto it = mTicks.lowerBound(range.lower); it != mTicks.end() && it.key() <= range.upper; ++it)
        all.push_back({it.key(), extentAlongAxis(it.value(), metrics)});
    const double pixelsPerUnit = range.size() > 0 ? axis_->axisRect()->width() / range.size() : 0;
    const auto apart = [&](const Label& a, const Label& b) {
        return (b.x - a.x) * pixelsPerUnit >= (a.extent + b.extent) / 2 + kGap;
    };
    // From the left, each label that clears the last one kept; the last label
    // (the end of the range) is kept in place of those it would overlap.
    std::vector<Label> kept;
    for (std::size_t i = 0; i + 1 < all.size(); ++i)
        if (kept.empty() || apart(kept.back(), all[i])) kept.push_back(all[i]);
    if (!all.empty()) {
        while (kept.size() > 1 && !apart(kept.back(), all.back())) kept.pop_back();
        if (kept.empty() || apart(kept.back(), all.back())) kept.push_back(all.back());
    }
    QVector<double> ticks;
    for (const Label& label : kept) ticks.append(label.x);
    return ticks;
}

QString LabelTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    return brokenAtBlanks(mTicks.value(tick));
}

namespace {

// Lines of text laid out by the extent of their glyphs.
struct TextLines {
    QStringList lines;
    int above = 0;  // pixels above a baseline that the lines' glyphs reach
    int below = 0;  // pixels from a baseline down
    int pitch = 0;  // from one baseline to the next
    int width = 0;
    int height() const { return above + below + static_cast<int>(lines.size() - 1) * pitch; }
};

TextLines measured(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    TextLines t;
    t.lines = text.split(QLatin1Char('\n'));
    t.above = metrics.ascent();
    t.below = metrics.descent();
    for (const QString& line : t.lines) {
        t.width = std::max(t.width, metrics.horizontalAdvance(line));
        if (line.trimmed().isEmpty()) continue;
        const QRect ink = metrics.tightBoundingRect(line);
        t.above = std::max(t.above, -ink.top());
        t.below = std::max(t.below, ink.bottom() + 1);
    }
    t.pitch = std::max(metrics.lineSpacing(), t.above + t.below + 1);  // one pixel row free between lines
    return t;
}

}  // namespace

void TitleText::draw(QCPPainter* painter) {
    const QFont font = mainFont();
    const TextLines t = measured(font, mText);
    const QFontMetrics metrics(font);
    painter->setFont(font);
    painter->setPen(QPen(mainTextColor()));
    int top = mRect.top();
    if (mTextFlags & Qt::AlignBottom) top = mRect.bottom() + 1 - t.height();
    else if (mTextFlags & Qt::AlignVCenter) top += (mRect.height() - t.height()) / 2;
    QRect drawn;
    for (qsizetype i = 0; i < t.lines.size(); ++i) {
        const int width = metrics.horizontalAdvance(t.lines[i]);
        int left = mRect.left();
        if (mTextFlags & Qt::AlignRight) left = mRect.right() + 1 - width;
        else if (mTextFlags & Qt::AlignHCenter) left += (mRect.width() - width) / 2;
        const int baseline = top + t.above + static_cast<int>(i) * t.pitch;
        painter->drawText(QPoint(left, baseline), t.lines[i]);
        drawn |= QRect(left, baseline - t.above, std::max(1, width), t.above + t.below);
    }
    mTextBoundingRect = drawn;  // what a click on the title is tested against
}

QSize TitleText::minimumOuterSizeHint() const {
    const TextLines t = measured(mFont, mText);
    return {t.width + mMargins.left() + mMargins.right(), t.height() + mMargins.top() + mMargins.bottom()};
}

QSize TitleText::maximumOuterSizeHint() const { return {QWIDGETSIZE_MAX, minimumOuterSizeHint().height()}; }

namespace {
constexpr int kBox = 11;  // check box side
constexpr int kIconWidth = 18;
constexpr int kSpacing = 5;
}  // namespace

LegendEntry::LegendEntry(QCPLegend* legend, int slot, std::function<EntryLook()> look)
    : QCPAbstractLegendItem(legend), slot_(slot), look_(std::move(look)) {}

void LegendEntry::draw(QCPPainter* painter) {
    const EntryLook look = look_();
    const QRect r = mRect;
    painter->setFont(mFont);
    painter->setAntialiasing(false);
    const QRect box(r.left(), r.center().y() - kBox / 2, kBox, kBox);
    painter->setPen(QPen(QColor(110, 110, 110), 1));
    painter->setBrush(Qt::white);
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    if (look.visible) {
        painter->setAntialiasing(true);
        painter->setPen(QPen(Qt::black, 1.6));
        const QPointF tick[] = {{box.left() + 2.5, box.top() + 5.5},
                                {box.left() + 4.5, box.top() + 8.0},
                                {box.left() + 8.5, box.top() + 2.5}};
        painter->drawPolyline(tick, 3);
        painter->setAntialiasing(false);
    }
    const QRect icon(box.right() + kSpacing, r.top(), kIconWidth, r.height());
    if (look.area) {
        painter->fillRect(QRect(icon.left(), box.top(), icon.width(), box.height()), look.colour);
    } else if (look.points) {
        painter->setAntialiasing(true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(look.colour);
        painter->drawEllipse(QPointF(icon.center().x() + 0.5, icon.center().y() + 0.5), 3.5, 3.5);
        painter->setAntialiasing(false);
    } else {
        painter->setPen(QPen(look.colour, 2, look.dashed ? Qt::DashLine : Qt::SolidLine));
        painter->drawLine(QLineF(icon.left(), icon.center().y(), icon.right(), icon.center().y()));
    }
    // Grey and struck through while hidden: some slot colours are light
    // themselves, so grey alone would not tell.
    QFont font = mFont;
    font.setStrikeOut(!look.visible);
    painter->setFont(font);
    painter->setPen(look.visible ? look.colour : QColor(160, 160, 160));
    const QRect text(icon.right() + kSpacing, r.top(), r.right() - icon.right() - kSpacing, r.height());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, look.text);
}

QSize LegendEntry::minimumOuterSizeHint() const {
    const QFontMetrics metrics(mFont);
    const QSize text = metrics.size(0, look_().text);
    return {kBox + kSpacing + kIconWidth + kSpacing + text.width() + mMargins.left() + mMargins.right(),
            std::max(text.height(), kBox) + mMargins.top() + mMargins.bottom()};
}

void AreaGraph::draw(QCPPainter* painter) {
    if (keyAxis() && valueAxis() && dataCount() > 1) {
        QVector<QPointF> lines;
        getLines(&lines, QCPDataRange(0, dataCount()));
        if (lines.size() > 1) {
            const double bottom = keyAxis()->axisRect()->bottom() + 1;
            QPolygonF polygon(lines);
            polygon << QPointF(lines.last().x(), bottom) << QPointF(lines.first().x(), bottom);
            painter->setPen(Qt::NoPen);
            painter->setBrush(fill);
            painter->drawPolygon(polygon);
        }
    }
    QCPGraph::draw(painter);
}

}  // namespace zova::gui::chartparts
