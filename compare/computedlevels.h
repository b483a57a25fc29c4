// The computed water levels of a run as numbers, and their values at the
// moments of measurements: linear between the two output rows around a
// moment, exact on a row, nothing outside the rows.
#pragma once

#include <optional>
#include <vector>

#include "compare/observations.h"
#include "results/common/runresults.h"

namespace zova::compare {

// The moments of a run's data rows (RunResults::rowMoment, to the
// millisecond), in row order (row 1 at index 0); none before a run.
std::vector<Moment> rowMoments(const RunResults& results);

// One node's computed levels at the row moments. A run stopped by instability
// may end in cells that are no numbers: the levels stop before the first one.
struct NodeLevels {
    int node = 0;
    std::vector<Moment> times;   // non-decreasing
    std::vector<double> levels;  // as many as times

    // The level at `t`: the row's own on a row, linear between the rows
    // around it; nullopt before the first or after the last row.
    std::optional<double> at(Moment t) const;
};

// The levels of `node` (1 .. results.nrnode) at `rows` (rowMoments of the same run).
NodeLevels nodeLevels(const RunResults& results, int node, const std::vector<Moment>& rows);

// Measurements beside the computed levels at their moments; the measurements
// outside the rows are left out.
struct PairedLevels {
    std::vector<Moment> times;
    std::vector<double> observed, computed;
    std::size_t size() const { return times.size(); }
};
PairedLevels pairWithRun(const NodeLevels& levels, const std::vector<Measurement>& measurements);

}  // namespace zova::compare
