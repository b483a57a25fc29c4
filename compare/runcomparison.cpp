// Level summaries of runs, their comparison and compare.csv.
#include "runcomparison.h"

#include <algorithm>
#include <variant>

#include "analysis/harmonicfit.h"
#include "compare/skill.h"
#include "text/numtext.h"

namespace zova::compare {

namespace {

std::string optionalFixed(const std::optional<double>& value, int decimals) {
    // An absent value becomes an empty CSV field rather than a number.
    return value ? formatFixed(*value, decimals) : std::string();
}

}  // namespace

std::vector<NodeTide> summariseLevels(const RunResults& results) {
    std::vector<NodeTide> nodes;
    if (!results.hasResults() || results.nrnode < 1) return nodes;
    // The levels, node by node, up to the first row where any cell is no number.
    std::vector<std::vector<double>> levels(static_cast<std::size_t>(results.nrnode));
    // rows only ever shrinks. If node 2 fails at row 50, rows becomes 49. Node 3 then reads only
    // 49 values, and the resize below cuts node 1's 100 values to 49, so every column covers the
    // same rows.
    int rows = results.dataRows();
    for (int j = 1; j <= results.nrnode; ++j) {
        std::vector<double>& column = levels[j - 1];
        // max guards against a negative row count reaching reserve.
        column.reserve(static_cast<std::size_t>(std::max(rows, 0)));
        for (int row = 1; row <= rows; ++row) {
            const auto value = parseFloat(results.grid_H.cell(j, row));
            if (!value) {
                rows = row - 1;
                break;
            }
            column.push_back(*value);
        }
    }
    // With no complete row, no node gets a summary, not even range or mean.
    if (rows < 1) return nodes;
    for (std::vector<double>& column : levels) column.resize(static_cast<std::size_t>(rows));

    for (int j = 1; j <= results.nrnode; ++j) {
        const std::vector<double>& column = levels[j - 1];
        const auto [lowest, highest] = std::minmax_element(column.begin(), column.end());
        double sum = 0;
        for (double v : column) sum += v;
        // M2 stays empty here and is filled in only if the fit below succeeds.
        nodes.push_back({j, *highest - *lowest, sum / rows, std::nullopt, std::nullopt});
    }

    // The analysis of harmonics.csv: row r at (r - 1) row steps from the start.
    if (results.rowStep() <= 0) return nodes;
    std::vector<double> hours(static_cast<std::size_t>(rows));
    for (int row = 1; row <= rows; ++row) hours[row - 1] = results.hoursSinceStart(row);
    // The span (the last row's hours) and the row step decide which constituents can be resolved.
    // Without M2 among them, ranges and means are returned without M2.
    const analysis::ConstituentSelection selection =
        analysis::selectConstituents(hours.back(), results.rowStep(), results.includeN2K2P1);
    if (!selection.analysed(analysis::Constituent::M2)) return nodes;
    // The start day is decoded to a calendar date for the astronomical arguments of the fit.
    const CalendarDate date = decodeDate(static_cast<std::int32_t>(results.start.days));
    const auto fitted =
        analysis::fitAtTimes(hours, levels, selection, analysis::astronomyOf(date.year, date.month, date.day));
    // A fit that fails (the variant's other alternative) leaves M2 empty for every node instead of
    // raising an error.
    if (const auto* columns = std::get_if<std::vector<analysis::ColumnConstants>>(&fitted)) {
        for (std::size_t j = 0; j < nodes.size(); ++j) {
            const analysis::HarmonicConstant m2 = (*columns)[j][analysis::Constituent::M2];
            nodes[j].m2Amplitude = m2.amplitude;
            nodes[j].m2Phase = m2.phase;
        }
    }
    return nodes;
}

// Pairs nodes by position, not by node number, and labels each pair with the first run's node.
// Extra nodes of the longer run are dropped.
std::vector<NodeComparison> compareLevels(const std::vector<NodeTide>& first, const std::vector<NodeTide>& second) {
    std::vector<NodeComparison> out;
    const std::size_t count = std::min(first.size(), second.size());
    for (std::size_t j = 0; j < count; ++j) {
        NodeComparison c{first[j].node, first[j], second[j], std::nullopt};
        // A phase difference is given only when both runs have an M2 phase; it is taken second
        // minus first.
        if (first[j].m2Phase && second[j].m2Phase)
            c.phaseDifference = phaseDifference(*second[j].m2Phase, *first[j].m2Phase);
        out.push_back(c);
    }
    return out;
}

std::vector<NodeComparison> compareRuns(const RunResults& first, const RunResults& second) {
    return compareLevels(summariseLevels(first), summariseLevels(second));
}

std::string compareFileText(std::string_view firstName, std::string_view secondName,
                            const std::vector<NodeComparison>& nodes) {
    std::string out = "Comparison of two runs\r\nfirst: " + std::string(firstName) +
                      ", second: " + std::string(secondName) +
                      "\r\nnode,range first (m),range second (m),mean first (m),mean second (m),"
                      "M2 amplitude first (m),M2 amplitude second (m),M2 phase difference (degrees)\r\n";
    for (const NodeComparison& c : nodes) {
        // Each line starts with "H" and the node number. A missing M2 figure leaves an empty
        // field, so the columns stay aligned.
        out += "H" + std::to_string(c.node) + "," + formatFixed(c.first.range, 6) + "," +
               formatFixed(c.second.range, 6) + "," + formatFixed(c.first.mean, 6) + "," +
               formatFixed(c.second.mean, 6) + "," + optionalFixed(c.first.m2Amplitude, 6) + "," +
               optionalFixed(c.second.m2Amplitude, 6) + "," +
               (c.phaseDifference ? phaseDifferenceText(*c.phaseDifference) : std::string()) + "\r\n";
    }
    return out;
}

}  // namespace zova::compare
