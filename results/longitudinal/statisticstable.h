// The statistics table: the maximum, minimum and average of one quantity per
// node or branch as the texts of a 4-row table, and its window title.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "results/longitudinal/nodeline.h"
#include "results/longitudinal/statistics.h"

namespace zova {

struct StatisticsTable {
    std::string title;  // the quantity's prefix + first + " to " + last date/time
    // rows[row][column]: row 0 headers ("" then "  H1", "  H2" ...), rows 1 to 3
    // "Maximum ", "Minimum ", "Average " then the numbers. Columns: one more
    // than the quantity's maximum array holds.
    std::array<std::vector<std::string>, 4> rows;

    int columnCount() const { return static_cast<int>(rows[0].size()); }
    const std::string& cell(int column, int row) const { return rows[row][column]; }
};

// The table of code 0 (H), 1 (Q) or 2 (V) from the last computation. H and Q
// maxima and minima are in general format, V's with two decimals; every
// average has two decimals.
StatisticsTable statisticsTable(const Statistics& statistics, LineQuantity quantity);

// "Waterlevel statistics (m) from ", "Discharge statistics (m3/sec)   from ",
// "Velocity statistics (m/sec)  from ".
std::string_view statisticsTableTitlePrefix(LineQuantity quantity);

}  // namespace zova
