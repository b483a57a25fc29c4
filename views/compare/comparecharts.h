// The charts of the comparison window: along the node line (x = node index,
// labels H1, H2, ...) the tidal range, the mean level, the M2 amplitude and
// its phase lag behind node 1 of every run drawn, with the measurements'
// values as dots at their nodes; and at one node the water level against
// time of every run drawn, with the measurements as dots.
#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

#include "compare/observations.h"
#include "compare/runcomparison.h"

namespace zova::gui {

class Chart;

// Slot 1 is the current run, slots 2 .. 7 the kept runs by their colour.
inline constexpr int kCurrentRunSlot = 1;
inline constexpr int kRunSlots = 7;
inline int keptRunSlot(int colour) { return 2 + colour; }
QColor runColour(int slot);
inline const QColor kMeasuredColour(255, 0, 255);

enum class AlongLine { Range, Mean, M2Amplitude, M2Lag };

// One run as the charts draw it.
struct DrawnRun {
    int slot = kCurrentRunSlot;
    QString name;
    const std::vector<compare::NodeTide>* summary = nullptr;
    std::vector<std::optional<double>> lags;  // M2 lag behind node 1, degrees
    // The levels at the time chart's node (empty when the run has no such node).
    const std::vector<compare::Moment>* times = nullptr;
    std::vector<double> levels;
};

// A measured value at a node, for the charts along the node line.
struct MeasuredAtNode {
    int node = 0;
    double value = 0;
};

// The run slots, the slot of the measured dots (titled "measured" while it
// holds any), the look and the titles of a chart along the node line.
inline constexpr int kMeasuredSlot = kRunSlots + 1;
void setUpAlongLineChart(Chart& chart, AlongLine quantity);
// Draws `runs` (every slot of a run not among them emptied and without a
// legend entry) and the measured values as dots.
void drawAlongLine(Chart& chart, AlongLine quantity, const std::vector<DrawnRun>& runs,
                   const std::vector<MeasuredAtNode>& measured);
// The value a run has at node index n for the quantity.
std::optional<double> alongLineValue(const DrawnRun& run, AlongLine quantity, std::size_t n);

// The time chart: the run slots, the slot of the measured dots (the same
// number as along the node line) and one of the date labels.
inline constexpr int kDateLabelSlot = kRunSlots + 2;
void setUpTimeChart(Chart& chart);
// Water level against time at `node` from `from` up to (not including)
// `until`: x in days since 30/12/1899, labelled at midnights (every six hours
// over a few days), each measurement a dot.
void drawTimeChart(Chart& chart, int node, const std::vector<DrawnRun>& runs,
                   const std::vector<compare::Measurement>& measured, compare::Moment from, compare::Moment until);

// x of a moment on the time chart.
double dayOf(compare::Moment m);

}  // namespace zova::gui
