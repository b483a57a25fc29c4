// The statistics along the node line: maximum, minimum and average of the
// water level per node and of the discharge and velocity per branch over a
// range of output rows, in extended precision, with their chart lines, export
// lines and file text, and the fixed texts of the statistics graph window.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/longitudinal/nodeline.h"

namespace zova {

struct Statistics {
    int firstrow = 1, lastrow = 1;              // the range of result rows
    std::string firstTime, lastTime;            // their date/times (column 0 of grid_H)
    long double flfirstrow = 0, fllastrow = 0;  // the range as floats, the H divisor's terms

    // Element k - 1 belongs to node k (H) or branch k (Q, V); sized nrnode or
    // nrbran. Elements a stopped computation did not reach are 0.
    std::vector<long double> maxH, minH, averageH;
    std::vector<long double> maxQ, minQ, averageQ;
    std::vector<long double> maxV, minV, averageV;

    // Slots of each chart: [0] maximum, [1] average, [2] minimum; point k - 1
    // labelled with the trimmed header of column k (H1, Q1 ...).
    std::array<NodeLine, 3> chartH, chartQ, chartV;

    // The export's data lines: nrnode H lines, then nrbran Q and nrbran V
    // lines, each "label,max,min,average" (general, general, "####0.00").
    std::vector<std::string> cvs;

    // Set when a cell was not a number: the computation stopped there and this
    // is the error text to show (it names the cell's text).
    std::optional<std::string> error;

    const std::array<NodeLine, 3>& chart(LineQuantity quantity) const;
};

// Computes over result rows firstrow..lastrow (1 <= firstrow <= lastrow <=
// the last data row). The start values are -100000000 and +100000000 for H
// and -1000000 and +1000000 for Q and V; an empty cell ends its column's scan,
// but the average still divides by the number of rows in the range.
Statistics computeStatistics(const RunResults& results, int firstrow, int lastrow);
// Over every data row: the range the window opens with and "Show all" sets.
Statistics computeStatisticsOverAll(const RunResults& results);

// The panel caption: "Statistics from " + first + " to " + last date/time.
std::string statisticsCaption(const Statistics& statistics);

// The export file: "Statistics graph", "from " + first + " to " + last,
// "node/branch , Max , min, avarage" and the lines of `cvs`; CR LF each.
std::string statisticsExportText(const Statistics& statistics);

// Fixed texts of the statistics graph window.
inline constexpr std::string_view kStatisticsWindowTitle = "StatisticsGraphForm";
inline constexpr std::string_view kStatisticsBitmapCommand = "Save statistics  graph  as bitmap (BMP)";
inline constexpr std::string_view kStatisticsExportCommand = "export statistics graph series  H, Q and V  (CSV format)";
// Chart titles, left axis titles and hints ("Click on title to show details",
// with a trailing blank on the H chart).
std::string_view statisticsChartTitle(LineQuantity quantity);
std::string_view statisticsAxisTitle(LineQuantity quantity);
std::string_view statisticsChartHint(LineQuantity quantity);

}  // namespace zova
