// The state behind Chart: the QCustomPlot objects and what each slot holds.
// Private to views/chart (chart.cpp, chartdrawing.cpp, chartpictures.cpp).
#pragma once

#include <limits>
#include <utility>
#include <vector>

#include "chart.h"
#include "plotparts.h"

namespace zova::gui {

struct LineSlot {
    SlotKind kind = SlotKind::Line;
    QColor colour;
    QString title;
    bool visible = true;
    ValueAxis axis = ValueAxis::Left;
    QCPGraph* graph = nullptr;
    std::vector<std::pair<double, QString>> labels;  // the non-empty labels, by x
    double minX = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();
    bool marks = false;
    bool singleDot = false;
    bool dashed = false;
    double pointSize = 7;
    bool inAxisRange = true;
    struct Mark {
        double x, y;
        chartparts::QuietText* text;
        chartparts::QuietLine* stem;
        QRect box = {};  // where it stood at the last drawing
    };
    std::vector<Mark> markItems;

    int count() const { return graph->dataCount(); }
    void note(double x, double y);
    void forget();
};

struct Chart::Impl {
    enum class LegendPlace { Right, At, Inside };

    explicit Impl(Chart* chart);
    // The parts of the plot, set up once by the constructor.
    void setUpAxes();
    void setUpTitle();
    void setUpLegend();
    void setUpReadout();
    // The plot's mouse and drawing signals, turned into the chart's.
    void connectPlot();

    Chart* q;
    chartparts::Canvas* plot;
    QCPAxisRect* rect;
    QCPAxis* bottom;
    QCPAxis* left;
    QCPAxis* right;
    chartparts::TitleText* title;
    QCPLegend* legend;
    QSharedPointer<chartparts::ValueTicker> leftTicker;
    QSharedPointer<chartparts::ValueTicker> rightTicker;
    QSharedPointer<chartparts::LabelTicker> bottomTicker;
    chartparts::QuietText* readout;
    std::vector<LineSlot> lines;

    QStringList titleLines;
    QMargins margins{-1, -1, -1, -1};
    int labelRoom = 0;
    int endSpace[3] = {10, 10, 1};  // by ChartAxis
    int leftSideRoom = 0;
    int rightSideRoom = 0;
    bool legendWanted = true;
    LegendPlace legendPlace = LegendPlace::Right;
    QPoint legendTopLeft;
    int legendTop = -1;  // of a legend on the right; -1: level with the plot
    QRect legendShown;   // where placeLegend() put it
    Qt::Alignment legendCorner = Qt::AlignTop | Qt::AlignRight;
    QFont legendFont;
    bool labelsDirty = true;
    bool legendDirty = true;
    bool marksDirty = true;
    bool hovering = false;
    bool pending = true;  // a change not drawn yet

    LineSlot& at(int slot);
    const LineSlot& at(int slot) const;
    QCPAxis* axis(ChartAxis which) const;
    QCPAxis* axis(ValueAxis which) const { return which == ValueAxis::Left ? left : right; }
    // Draw on the next turn of the event loop.
    void changed() {
        pending = true;
        plot->replot(QCustomPlot::rpQueuedReplot);
    }
    // Draw now if a change is still waiting, so that positions are current.
    void drawIfChanged();
    void setTitleText();
    // The slot whose visible line passes within the selection tolerance of
    // pos (the nearest), or 0.
    int slotAt(const QPointF& pos) const;
    void onMouseRelease(QMouseEvent* event);
    void onMouseMove(QMouseEvent* event);

    // chartdrawing.cpp: everything done just before each drawing.
    void prepare();
    void rebuildLegend();
    void collectLabels();
    void applyMargins(int titleHeight);
    int axisRoom(const QCPAxis* axis) const;
    int rightRoom() const;
    int markRoom() const;
    void scaleAxes();
    void placeLegend();
    void rebuildMarks();
    void placeMarks();

    // chartpictures.cpp
    QImage shownImage();
    QByteArray svg();
    static QByteArray withFallbackFamilies(const QByteArray& svg);
};

}  // namespace zova::gui
