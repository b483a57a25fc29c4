// Two runs side by side along the node line: per node the tidal range, the
// mean level and the M2 tide over all rows; and the text of compare.csv.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/common/runresults.h"

namespace zova::compare {

// The water level of one node over all rows of a run.
struct NodeTide {
    int node = 0;
    double range = 0;  // highest - lowest level, m
    double mean = 0;   // average level, m
    // M2 from the program's least-squares analysis over all rows (the
    // constituents the rows resolve, as harmonics.csv); none when the rows
    // span less than one M2 tide.
    std::optional<double> m2Amplitude;  // m
    std::optional<double> m2Phase;      // G, degrees, 0 <= G < 360
};

// Every node of a run, node 1 first. The rows are those whose cells are all
// numbers (a run stopped by instability may end in one that is not); empty
// when there are none.
std::vector<NodeTide> summariseLevels(const RunResults& results);

struct NodeComparison {
    int node = 0;
    NodeTide first, second;
    std::optional<double> phaseDifference;  // M2, second - first, (-180, 180]
};

// Node by node up to the smaller node count.
std::vector<NodeComparison> compareLevels(const std::vector<NodeTide>& first, const std::vector<NodeTide>& second);
std::vector<NodeComparison> compareRuns(const RunResults& first, const RunResults& second);

// compare.csv: "Comparison of two runs", "first: NAME, second: NAME", the
// header, one line per node (metres with 6 decimals, degrees with 2, an M2
// figure that cannot be had an empty field); CR LF line ends.
std::string compareFileText(std::string_view firstName, std::string_view secondName,
                            const std::vector<NodeComparison>& nodes);

}  // namespace zova::compare
