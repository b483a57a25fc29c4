// Node graph lines, export lines and texts, from the result tables.
#include "nodegraph.h"

#include <algorithm>
#include <array>

#include "results/common/runresults.h"
#include "text/numtext.h"

namespace zova {

namespace {

// These are indexed by index(LineQuantity): 0 water levels, 1 discharges, 2 velocities.
constexpr std::string_view kQuantityNames[3] = {"Waterlevels (0-level + m)", "Discharges (m3/sec)",
                                                "Velocities (m/sec)"};

// Appends the line of time-list item `row` to one chart; false (with the error
// set) when a cell is not a number.
bool drawLine(const RunResults& results, LineQuantity quantity, int row, const std::string& time,
              std::vector<NodeLine>& lines, std::vector<std::string>& cvslist, NodeGraphs& graphs) {
    NodeLine& line = lines.emplace_back();
    line.title = time;
    // Discharge and velocity lines get these two settings; water-level lines keep their defaults.
    if (quantity != LineQuantity::H) {
        line.singlePointAsPoint = true;
        line.valueMarks = showsValueMarks(results.nrnode);
    }
    const ResultTable& table = results.table(quantityOf(quantity));
    const int columns = columnsOf(results, quantity);
    // Column 0 holds the time, so data starts at column 1. Node or branch k is drawn at x = k - 1.
    for (int k = 1; k <= columns; ++k) {
        const std::string_view text = trimBlanks(table.cell(k, row));
        const std::optional<double> value = parseFloat(text);
        if (!value) {
            // The first cell that is not a number stops this line and records its text in the
            // error.
            graphs.error = notAValidFloat(text);
            return false;
        }
        std::string label = std::string(quantityLetter(quantityOf(quantity))) + std::to_string(k);
        // The export keeps the trimmed cell text as the table holds it, not the parsed value.
        // Example: time,H3,-1.234567.
        cvslist.push_back(time + "," + label + "," + std::string(text));
        line.points.push_back({static_cast<double>(k - 1), *value, std::move(label)});
    }
    return true;
}

void appendLine(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

}  // namespace

// Row 0 (the "Date time" header) is included, so item i is table row i. drawNodeGraphs therefore
// reads ticked[r] for row r and skips item 0.
std::vector<std::string> timeListItems(const RunResults& results) {
    std::vector<std::string> items;
    const int rows = results.grid_H.rowCount();
    items.reserve(static_cast<std::size_t>(std::max(rows, 0)));
    for (int r = 0; r < rows; ++r) items.emplace_back(results.grid_H.cell(0, r));
    return items;
}

const std::vector<NodeLine>& NodeGraphs::lines(LineQuantity quantity) const {
    const std::array<const std::vector<NodeLine>*, 3> lines = {&linesH, &linesQ, &linesV};
    return *lines[index(quantity)];
}

NodeGraphs drawNodeGraphs(const RunResults& results, const std::vector<bool>& ticked) {
    NodeGraphs graphs;
    // Ticks past the table's rows are ignored, and drawing stops once kNodeGraphSlots water-level
    // lines exist.
    const int items = std::min(results.grid_H.rowCount(), static_cast<int>(ticked.size()));
    for (int r = 1; r < items && static_cast<int>(graphs.linesH.size()) < kNodeGraphSlots; ++r) {
        if (!ticked[r]) continue;
        const std::string time(results.grid_H.cell(0, r));
        // The three charts advance together, so they always show the same times.
        if (!drawLine(results, LineQuantity::H, r, time, graphs.linesH, graphs.cvslistH, graphs) ||
            !drawLine(results, LineQuantity::Q, r, time, graphs.linesQ, graphs.cvslistQ, graphs) ||
            !drawLine(results, LineQuantity::V, r, time, graphs.linesV, graphs.cvslistV, graphs))
            break;
    }
    return graphs;
}

std::string nodeGraphExportText(const NodeGraphs& graphs) {
    std::string out;
    appendLine(out, "Node graph series");
    appendLine(out, "date/time , x-value , y-value");
    for (const std::string& line : graphs.cvslistH) appendLine(out, line);
    // A line of two spaces separates the H, Q and V sections; every line ends in CR LF.
    appendLine(out, "  ");
    for (const std::string& line : graphs.cvslistQ) appendLine(out, line);
    appendLine(out, "  ");
    for (const std::string& line : graphs.cvslistV) appendLine(out, line);
    return out;
}

std::array<std::string, 3> nodeLineInformation(const NodeLine& line) {
    // A line without points reports 0 for both the maximum and the minimum.
    double highest = 0, lowest = 0;
    if (!line.points.empty()) {
        // The comparison uses only y, the value; x is the node position.
        const auto [lo, hi] = std::minmax_element(line.points.begin(), line.points.end(),
                                                  [](const auto& a, const auto& b) { return a.y < b.y; });
        highest = hi->y;
        lowest = lo->y;
    }
    return {line.title, "max. value  " + formatGeneral(highest), "min. value  " + formatGeneral(lowest)};
}

std::string nodeGraphCaption(std::string_view jobName) {
    return "Node Graphs            Job Name: " + std::string(jobName);
}

std::string nodeGraphChartTitle(LineQuantity quantity, std::string_view jobName) {
    return "Job Name: " + std::string(jobName) + "   -   " + std::string(kQuantityNames[index(quantity)]);
}

std::string_view nodeGraphAxisTitle(LineQuantity quantity) {
    constexpr std::string_view titles[3] = {"Waterlevels (0-level + m)", "Discharges (m3/sec)", "Velocities (m/sec) "};
    return titles[index(quantity)];
}

std::string_view nodeGraphBitmapCommand(LineQuantity quantity) {
    constexpr std::string_view commands[3] = {"Save waterlevel graph  as bitmap (BMP)",
                                              "Save discharges graph  as bitmap (BMP)",
                                              "Save velocities graph  as bitmap (BMP)"};
    return commands[index(quantity)];
}

std::string_view nodeGraphExportCommand(LineQuantity quantity) {
    return quantity == LineQuantity::Q ? "export node graph series H, Q and V  (CSV  format)"
                                       : "export node graph series H, Q and V  (CSV format)";
}

}  // namespace zova
