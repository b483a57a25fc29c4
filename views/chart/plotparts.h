// The QCustomPlot pieces the chart adapter is made of: the plot widget, the
// two axis tickers, the legend entry with its check box, the filled area and
// items that never catch the mouse. Private to views/chart.
#pragma once

#include <qcustomplot.h>

#include <functional>

namespace zova::gui::chartparts {

// The plot widget. It lets the adapter lay the plot out before it draws
// (the axis ranges depend on the plot's size in pixels) and reports the
// mouse leaving and the keyboard's menu key.
class Canvas : public QCustomPlot {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent);
    void layoutNow() { updateLayout(); }

signals:
    void mouseLeft();
    void menuKeyPressed();

protected:
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// Value axis labels in the "#,##0.00#" pattern, a fixed number of minor ticks.
// The pattern shows three decimals at most, so ticks are never closer than
// 0.001 and steps under 0.01 are 0.001, 0.002 or 0.005: every label names its
// tick exactly and no two alike.
class ValueTicker : public QCPAxisTicker {
public:
    static constexpr double kFinestStep = 0.001;
    int minorTicks = 0;

protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double tickStep) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override;
};

// The points' text labels on the bottom axis. A label is skipped when it
// would overlap the last one kept to its left; blanks break a label into lines.
class LabelTicker : public QCPAxisTickerText {
public:
    explicit LabelTicker(QCPAxis* axis) : axis_(axis) {}
    bool turned = false;
    static QString brokenAtBlanks(const QString& label);

protected:
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override;

private:
    double extentAlongAxis(const QString& label, const QFontMetricsF& metrics) const;
    QCPAxis* axis_;
};

// The chart's title: its lines set apart by the height their glyphs take.
// The Tahoma-compatible font states a line spacing smaller than that, and
// lines drawn at the stated spacing run into each other.
class TitleText : public QCPTextElement {
    Q_OBJECT
public:
    using QCPTextElement::QCPTextElement;
    // Where the text stood at the last drawing.
    QRect textRect() const { return mTextBoundingRect; }

protected:
    void draw(QCPPainter* painter) override;
    QSize minimumOuterSizeHint() const override;
    QSize maximumOuterSizeHint() const override;
};

// What a legend entry shows of its slot, read at every drawing.
struct EntryLook {
    QString text;
    QColor colour;
    bool visible = true;
    bool area = false;
    bool dashed = false;
    bool points = false;
};

// A legend entry: check box, line (a filled box for an area, a dot for
// points) and text in the slot's colour; grey text and an empty box while
// the slot is hidden.
class LegendEntry : public QCPAbstractLegendItem {
    Q_OBJECT
public:
    LegendEntry(QCPLegend* legend, int slot, std::function<EntryLook()> look);
    int slot() const { return slot_; }

protected:
    void draw(QCPPainter* painter) override;
    QSize minimumOuterSizeHint() const override;

private:
    int slot_;
    std::function<EntryLook()> look_;
};

// A line whose area down to the bottom of the plot is filled.
class AreaGraph : public QCPGraph {
    Q_OBJECT
public:
    AreaGraph(QCPAxis* keyAxis, QCPAxis* valueAxis) : QCPGraph(keyAxis, valueAxis) {}
    QBrush fill;

protected:
    void draw(QCPPainter* painter) override;
};

// Marks and the read-out: drawn, but never the target of a click.
class QuietText : public QCPItemText {
    Q_OBJECT
public:
    using QCPItemText::QCPItemText;
    double selectTest(const QPointF&, bool, QVariant* = nullptr) const override { return -1; }
};

class QuietLine : public QCPItemLine {
    Q_OBJECT
public:
    using QCPItemLine::QCPItemLine;
    double selectTest(const QPointF&, bool, QVariant* = nullptr) const override { return -1; }
};

}  // namespace zova::gui::chartparts
