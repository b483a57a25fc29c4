// The line chart every view draws with: numbered line slots against a bottom
// axis and a left and a right value axis, a clickable title and legend, value
// marks, and pictures of the chart as shown. It is the one place that knows
// QCustomPlot; windows talk to this class only.
#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "results/common/valueaxis.h"

class QImage;

namespace zova::gui {

// The three axes, for the settings they share.
enum class ChartAxis { Left, Right, Bottom };

enum class SlotKind {
    Line,    // a 2-pixel line in the slot's colour
    Faint,   // a 2-pixel line in a lighter shade of the colour, drawn behind the lines (an envelope)
    Area,    // a grey polygon from the line down to the bottom of the plot, drawn behind everything
    Points,  // a dot at each point in the slot's colour, the points not joined (measurements)
};

enum class PictureFormat { Bmp, Png, Svg };

struct AxisRange {
    double lower = 0;
    double upper = 0;
};

// Usage: add the slots once (their numbers count from 1 in the order added),
// set the look, then fill the slots and change them at will. Every change is
// drawn on the next turn of the event loop (changes made together are drawn
// once); redraw() draws at once. Slot numbers outside 1..slotCount() are a
// programming error (asserted).
//
// Axes scale automatically to the visible slots drawn against them, keeping
// the free space set by setEndSpace() at each end. The bottom axis shows the
// points' text labels (where not empty) and nothing else; labels that would
// overlap a label already drawn to their left are skipped.
// The version of the chart library the charts are drawn with, for the About box.
QString chartLibraryVersion();

class Chart : public QWidget {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);
    ~Chart() override;

    // ---- Slots -------------------------------------------------------------
    // Adds a slot and returns its number (1 for the first). New slots are
    // visible, drawn against the left axis, untitled and empty.
    int addSlot(const QColor& colour, SlotKind kind = SlotKind::Line);
    int slotCount() const;
    SlotKind kind(int slot) const;
    QColor colour(int slot) const;

    // The legend text. A slot with an empty title has no legend entry.
    void setTitle(int slot, const QString& title);
    QString title(int slot) const;

    // Hidden slots draw nothing, take no part in the axis ranges and cannot
    // be clicked; their legend entry stays (unticked and grey).
    void setSlotVisible(int slot, bool visible);
    bool isSlotVisible(int slot) const;

    void setValueAxis(int slot, ValueAxis axis);
    ValueAxis valueAxis(int slot) const;

    // Points are joined in the order of x (a Points slot only dots them). A
    // label is the text the bottom axis shows at x (blanks break it into
    // lines); empty: no label there.
    void clear(int slot);
    void append(int slot, double x, double y, const QString& label = {});
    // The bulk form for long series: xs and ys of equal length; labels empty
    // (no labels) or of the same length.
    void appendPoints(int slot, const QVector<double>& xs, const QVector<double>& ys, const QStringList& labels = {});
    int pointCount(int slot) const;
    // Highest and lowest y of the slot's points; nothing when it has none.
    std::optional<double> highest(int slot) const;
    std::optional<double> lowest(int slot) const;

    // A mark above each point showing its label and value (general form).
    // Marks that would cover each other stand in a column right of their
    // points, joined to them by their stems (while no more than 50 marks are
    // shown). Meant for short lines: points beyond the first 1000 get no mark.
    void setValueMarks(int slot, bool on);
    bool valueMarks(int slot) const;
    // Draws a slot that holds exactly one point as a visible dot (a line of
    // one point draws nothing otherwise).
    void setSinglePointAsDot(int slot, bool on);
    // The diameter of the dots of a Points slot, in pixels (default 7).
    void setPointSize(int slot, double pixels);
    // Draws the line (and its legend entry) dashed: for a line that may lie
    // on another one and must not hide it. Default solid.
    void setDashed(int slot, bool dashed);
    bool isDashed(int slot) const;
    // Whether the slot's points count in the range of its value axis
    // (default yes). A slot left out is drawn where it falls within the range
    // the others set; it counts only while no slot that counts is visible on
    // that axis.
    void setInAxisRange(int slot, bool in);
    bool isInAxisRange(int slot) const;

    // ---- Title, margins and axes --------------------------------------------
    // Lines centred above the plot; a click on them emits titleClicked().
    void setChartTitle(const QStringList& lines);
    QStringList chartTitle() const;
    void setChartTitleFont(const QFont& font);  // default: Tahoma 12 px bold

    // Distances of the plot rectangle from the chart's edges, in pixels. A
    // negative value leaves that side automatic (room for tick labels, axis
    // titles, the title and a legend on the right). A fixed top margin holds
    // the title; a title taller than it pushes the plot down. A fixed left or
    // right margin grows where the value axis's labels and title, the side
    // room and a legend on the right would not fit in it.
    void setPlotMargins(const QMargins& margins);
    // Room for widgets a window lays over the margins beside the value axes:
    // `left` pixels from the chart's left edge that the left axis's labels
    // keep clear of; `right` the least width of the column right of the right
    // axis's labels (where a legend on the right stands). Default none.
    void setSideRoom(int left, int right);
    // Extra room below a fixed bottom margin for the bottom axis labels.
    void setBottomLabelRoom(int pixels);
    // The plot rectangle at the last drawing, in chart coordinates.
    QRect plotRect() const;

    // Value axes: the title is turned by 90 degrees; empty: no title.
    void setAxisTitle(ChartAxis axis, const QString& title);
    void setAxisTitleFont(ChartAxis axis, const QFont& font);
    // Free space, in pixels, between the extreme points and each end of the
    // axis. Defaults: 10 on the value axes, 1 on the bottom axis. While value
    // marks are shown on an axis, the space above its highest point holds a
    // mark.
    void setEndSpace(ChartAxis axis, int pixels);
    // Tick lengths in pixels outwards and inwards (defaults 4 and 0).
    void setTickLength(ChartAxis axis, int outward, int inward);
    // Minor ticks between two major ticks (labels on the bottom axis), and
    // their outward length. Defaults: none.
    void setMinorTicks(ChartAxis axis, int count, int length);
    // Grid lines at every major tick (every label on the bottom axis), drawn
    // while the axis is. Defaults: solid on the bottom and left axes, none on
    // the right.
    void setGrid(ChartAxis axis, bool visible, Qt::PenStyle style = Qt::SolidLine);
    // Bottom labels turned by 90 degrees (reading upwards; a label broken at
    // blanks shows its first part, e.g. the date, left of the rest). Default
    // unturned.
    void setBottomLabelsTurned(bool turned);
    void setTickLabelFont(const QFont& font);  // all axes; default Tahoma 8 pt
    // The range an axis had at the last drawing; whether it was drawn.
    AxisRange axisRange(ChartAxis axis) const;
    bool isAxisShown(ChartAxis axis) const;
    // The bottom axis labels drawn at the last drawing, by x.
    QVector<QPair<double, QString>> shownBottomLabels() const;
    // The values a value axis showed at the last drawing, bottom up; none
    // when it was not drawn.
    QStringList shownValues(ChartAxis axis) const;

    // ---- Legend ---------------------------------------------------------------
    // One entry per titled slot, in slot order: a check box, the line and its
    // title in the slot's colour. A click on an entry shows or hides its slot
    // and emits slotToggled().
    void setLegendVisible(bool visible);
    // Placement: right of the plot and of the right axis's labels, its top
    // `top` pixels from the chart's top or level with the plot's (the
    // default); at a point given in chart pixels (top-left corner); or inside
    // the plot. Wherever it is put, the legend stays whole inside the chart.
    void setLegendRight(int top = -1);
    void setLegendAt(const QPoint& topLeft);
    void setLegendInside(Qt::Alignment corner = Qt::AlignTop | Qt::AlignRight);
    // Where the legend stood at the last drawing (chart coordinates); empty
    // when it was not shown.
    QRect legendRect() const;
    void setLegendFont(const QFont& font);  // default Tahoma 8 pt
    void setLegendBold(bool bold);

    // ---- Hint and read-out -----------------------------------------------------
    void setHint(const QString& hint);  // the tooltip of the chart
    // A small box of text (lines broken at "\n") near a point of the chart,
    // kept inside the chart; it changes nothing else that is drawn and never
    // appears in pictures.
    void showReadout(const QString& text, const QPoint& near);
    void hideReadout();
    bool isReadoutShown() const;

    // ---- Drawing and pictures ---------------------------------------------------
    void redraw();
    // The format a file name asks for by its extension (case ignored);
    // anything but .png and .svg is a Windows bitmap.
    static PictureFormat pictureFormat(const QString& fileName);
    // The chart as shown, at its on-screen size, with the widgets laid over
    // it: the bytes of a file in that format; empty when none could be made.
    QByteArray picture(PictureFormat format);
    // Writes picture(pictureFormat(fileName)) to the file: under a temporary
    // name beside it, put in place only when complete, so a failed write
    // leaves an earlier file as it was. False when it could not be written;
    // then `failure` gets the message for the user, naming the file and the
    // system's reason.
    bool savePicture(const QString& fileName, std::string* failure = nullptr);
    QImage image();
    void copyToClipboard();

    // ---- Where things are (chart coordinates), for pop-ups and tests ------------
    // The widget that receives the mouse: send clicks there.
    QWidget* canvas() const;
    // Pixel position of the index-th point (in x order) of a slot.
    QPoint pointPosition(int slot, int index) const;
    // The box of the value mark of the index-th point (in x order) of a slot;
    // empty when it shows none.
    QRect markRect(int slot, int index) const;
    // The legend entry of a slot; empty when it has none.
    QRect legendEntryRect(int slot) const;
    QRect titleRect() const;

signals:
    // Left click on a visible slot's line (within a few pixels).
    void lineClicked(int slot, const QPoint& globalPos);
    void titleClicked();
    // Right click anywhere on the chart (or the keyboard's menu key): the
    // window opens its pop-up menu there.
    void rightClicked(const QPoint& globalPos);
    // A legend click has shown or hidden a slot.
    void slotToggled(int slot, bool visible);
    // Every drawing, after the axes have been scaled and before anything is
    // drawn: the moment to refresh what depends on the slots' state.
    void beforeAxesDrawn();
    // The mouse rests or moves over the plot at bottom-axis coordinate x;
    // pos in chart coordinates. hoverEnded() when it leaves the plot.
    void hovered(double x, const QPoint& pos);
    void hoverEnded();

public:
    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

}  // namespace zova::gui
