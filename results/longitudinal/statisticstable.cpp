// The statistics table's texts.
#include "statisticstable.h"

#include "text/numtext.h"

namespace zova {

namespace {

// The value is narrowed to double before formatting, so a maximum or minimum is shown only to
// double precision.
std::string general(long double value) { return formatGeneral(static_cast<double>(value)); }
std::string twoDecimals(long double value) { return formatFixed(static_cast<double>(value), 2); }

}  // namespace

std::string_view statisticsTableTitlePrefix(LineQuantity quantity) {
    constexpr std::string_view prefixes[3] = {"Waterlevel statistics (m) from ",
                                              "Discharge statistics (m3/sec)   from ",
                                              "Velocity statistics (m/sec)  from "};
    return prefixes[index(quantity)];
}

StatisticsTable statisticsTable(const Statistics& statistics, LineQuantity quantity) {
    // V is the default: only H and Q replace the three pointers, so any other quantity reads the
    // velocity arrays.
    const std::vector<long double>* max = &statistics.maxV;
    const std::vector<long double>* min = &statistics.minV;
    const std::vector<long double>* average = &statistics.averageV;
    if (quantity == LineQuantity::H) {
        max = &statistics.maxH, min = &statistics.minH, average = &statistics.averageH;
    } else if (quantity == LineQuantity::Q) {
        max = &statistics.maxQ, min = &statistics.minQ, average = &statistics.averageQ;
    }
    // The velocity table shows every number with two decimals.
    const bool extremesInGeneralForm = quantity != LineQuantity::V;

    StatisticsTable table;
    table.title =
        std::string(statisticsTableTitlePrefix(quantity)) + statistics.firstTime + " to " + statistics.lastTime;
    table.rows = {std::vector<std::string>{""}, {"Maximum "}, {"Minimum "}, {"Average "}};
    // All three arrays of a quantity are sized alike by computeStatistics, so the maximum array's
    // length serves for all rows. For example, with nrnode 3 the H table gets 4 columns: the row
    // names and "  H1", "  H2", "  H3".
    const std::size_t n = max->size();
    for (std::size_t i = 0; i < n; ++i) {
        // The header is built from the quantity letter and the 1-based index, not from the grid's
        // column header, so it reads "  Q2" whatever that header holds.
        table.rows[0].push_back("  " + std::string(quantityLetter(quantityOf(quantity))) + std::to_string(i + 1));
        table.rows[1].push_back(extremesInGeneralForm ? general((*max)[i]) : twoDecimals((*max)[i]));
        table.rows[2].push_back(extremesInGeneralForm ? general((*min)[i]) : twoDecimals((*min)[i]));
        // Averages always get two decimals, even where the extremes use the general form.
        table.rows[3].push_back(twoDecimals((*average)[i]));
    }
    return table;
}

}  // namespace zova
