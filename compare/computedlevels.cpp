// Row moments, level columns and interpolation.
#include "computedlevels.h"

#include <algorithm>

#include "text/numtext.h"

namespace zova::compare {

std::vector<Moment> rowMoments(const RunResults& results) {
    std::vector<Moment> moments;
    // Returns an empty list when there are no results.
    if (!results.hasResults()) return moments;
    const int rows = results.dataRows();
    // The max keeps a negative row count from turning into a huge size_t request.
    moments.reserve(static_cast<std::size_t>(std::max(rows, 0)));
    // Rows are numbered from 1, so index i holds row i + 1, the same row nodeLevels reads for
    // `rows[i]`.
    for (int row = 1; row <= rows; ++row) moments.push_back(results.rowMoment(row));
    return moments;
}

NodeLevels nodeLevels(const RunResults& results, int node, const std::vector<Moment>& rows) {
    NodeLevels out;
    out.node = node;
    if (node < 1 || node > results.nrnode) return out;
    out.times.reserve(rows.size());
    out.levels.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The node selects the cell's column and i + 1 its row. The first cell that does not parse
        // ends the levels, and any later rows are dropped even when they hold numbers.
        const auto value = parseFloat(results.grid_H.cell(node, static_cast<int>(i) + 1));
        if (!value) break;
        out.times.push_back(rows[i]);
        out.levels.push_back(*value);
    }
    return out;
}

std::optional<double> NodeLevels::at(Moment t) const {
    // Returns nothing before the first row or after the last one.
    if (times.empty() || t < times.front() || t > times.back()) return std::nullopt;
    // The first row after t; the row before it is at or before t.
    const auto after = std::upper_bound(times.begin(), times.end(), t);
    // Since t is at or after the front, upper_bound lands past the first element, so i is a valid
    // index. When several rows share t, i is the last of them.
    const std::size_t i = static_cast<std::size_t>(after - times.begin()) - 1;
    if (times[i] == t || after == times.end()) return levels[i];
    // For example, rows at 0 and 600000 with levels 1.0 and 2.0 give, at t = 150000, a fraction of
    // 0.25 and a level of 1.25. The divisor is positive because times[i] < t < times[i + 1].
    const double fraction = static_cast<double>(t - times[i]) / static_cast<double>(times[i + 1] - times[i]);
    return levels[i] + fraction * (levels[i + 1] - levels[i]);
}

PairedLevels pairWithRun(const NodeLevels& levels, const std::vector<Measurement>& measurements) {
    PairedLevels out;
    for (const Measurement& m : measurements) {
        const auto computed = levels.at(m.time);
        // Measurements outside the rows are skipped, and the pairs keep the measurements' order.
        if (!computed) continue;
        out.times.push_back(m.time);
        out.observed.push_back(m.level);
        out.computed.push_back(*computed);
    }
    return out;
}

}  // namespace zova::compare
