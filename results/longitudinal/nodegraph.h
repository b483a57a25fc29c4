// The node graphs: water levels, discharges and velocities along the node
// line at the output times ticked in the time list, up to five at once, their
// export lines and file, and the fixed texts of the window.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/longitudinal/nodeline.h"

namespace zova {

// Lines per chart: the earliest five ticked times are drawn.
inline constexpr int kNodeGraphSlots = 5;

// The items of the time list: column 0 of grid_H from row 0 to the last row.
// Item 0 is the header "Date time", item r the date/time of output row r.
std::vector<std::string> timeListItems(const RunResults& results);

// Everything drawn for one set of tick marks.
struct NodeGraphs {
    // Slot s of a chart is element s - 1; the slots past the end are empty
    // (no points, empty legend text). H lines hold nrnode points, Q and V
    // lines nrbran points; a line cut short by `error` keeps its points.
    std::vector<NodeLine> linesH, linesQ, linesV;
    // One line per point drawn: date/time + "," + label + "," + trimmed cell.
    std::vector<std::string> cvslistH, cvslistQ, cvslistV;
    // Set when a cell was not a number: the drawing stopped there and this is
    // the error text to show (it names the cell's text).
    std::optional<std::string> error;

    const std::vector<NodeLine>& lines(LineQuantity quantity) const;
};

// Draws the ticked times: ticked[r] is the tick mark of time-list item r
// (items past the end of `ticked` are unticked). Item 0, the header, is never
// drawn; items are taken in list order and only the first five ticked ones
// find a slot. Q and V lines draw a single point as a point and carry value
// marks when the run had a single branch.
NodeGraphs drawNodeGraphs(const RunResults& results, const std::vector<bool>& ticked);

// The export file: "Node graph series", "date/time , x-value , y-value", the
// H lines, a line of two blanks, the Q lines, two blanks, the V lines; every
// line ended by CR LF.
std::string nodeGraphExportText(const NodeGraphs& graphs);

// The information pop-up of an H line: its title, "max. value  " and
// "min. value  " followed by its highest and lowest value in general format.
std::array<std::string, 3> nodeLineInformation(const NodeLine& line);

// Window caption: "Node Graphs            Job Name: " + job name.
std::string nodeGraphCaption(std::string_view jobName);
// Chart title: "Job Name: " + job name + "   -   " + the quantity's name
// ("Waterlevels (0-level + m)", "Discharges (m3/sec)", "Velocities (m/sec)").
std::string nodeGraphChartTitle(LineQuantity quantity, std::string_view jobName);
// Left axis title: "Waterlevels (0-level + m)", "Discharges (m3/sec)",
// "Velocities (m/sec) " (with its trailing blank).
std::string_view nodeGraphAxisTitle(LineQuantity quantity);
// The chart pop-up's first command ("Save waterlevel graph  as bitmap (BMP)" ...).
std::string_view nodeGraphBitmapCommand(LineQuantity quantity);
// The chart pop-up's second command, the export of all three quantities
// (the Q chart's reads "(CSV  format)" with two blanks).
std::string_view nodeGraphExportCommand(LineQuantity quantity);

// The panel at the top of the window.
inline constexpr std::string_view kNodeGraphPanelCaption = "Node graphs";

}  // namespace zova
