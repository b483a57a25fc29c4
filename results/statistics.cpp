// Maximum, minimum and average along the node line over a range of rows.
#include "statistics.h"

#include "results/cellvalue.h"
#include "simulation/results.h"
#include "text/numtext.h"

namespace zova {

namespace {

// The three-element text tables below are laid out H, Q, V and indexed by this value.
constexpr int index(NodeQuantity quantity) { return static_cast<int>(quantity); }

// Holds references into one Statistics, so computeQuantity can write one quantity's arrays and
// chart without a switch at each use. It is valid only while that Statistics lives.
struct Target {
    std::vector<long double>& max;
    std::vector<long double>& min;
    std::vector<long double>& average;
    std::array<NodeLine, 3>& chart;
};

// Any quantity other than H or Q falls through to the V members.
Target targetOf(Statistics& s, NodeQuantity quantity) {
    switch (quantity) {
        case NodeQuantity::H: return {s.maxH, s.minH, s.averageH, s.chartH};
        case NodeQuantity::Q: return {s.maxQ, s.minQ, s.averageQ, s.chartQ};
        case NodeQuantity::V: break;
    }
    return {s.maxV, s.minV, s.averageV, s.chartV};
}

// Slot 0 holds the maximum, slot 1 the average and slot 2 the minimum, matching the order in which
// computeQuantity pushes points. Only the Q and V lines draw a single point as a point and get
// value marks, which they get when nrnode < 3.
void setUpChart(std::array<NodeLine, 3>& chart, NodeQuantity quantity, int nrnode) {
    constexpr std::string_view things[3] = {"waterlevel", "discharge", "velocity"};
    const std::string thing(things[index(quantity)]);
    chart[0].title = "Maximum " + thing;
    chart[1].title = "Average " + thing;
    chart[2].title = "Minumum " + thing;
    if (quantity != NodeQuantity::H)
        for (NodeLine& line : chart) {
            line.singlePointAsPoint = true;
            line.valueMarks = showsValueMarks(nrnode);
        }
}

// One quantity, column by column; false (with the error set) when a cell is
// not a number.
bool computeQuantity(const RunResults& results, NodeQuantity quantity, Statistics& s) {
    const ResultTable& table = tableOf(results, quantity);
    const int columns = columnsOf(results, quantity);
    Target t = targetOf(s, quantity);
    setUpChart(t.chart, quantity, results.nrnode);
    const bool levels = quantity == NodeQuantity::H;
    // A column whose first cell in the range is empty keeps these start values. Its H point then
    // shows a maximum of -100000000 and a minimum of 100000000.
    const long double startMax = levels ? -100000000.0L : -1000000.0L;
    const long double startMin = levels ? 100000000.0L : 1000000.0L;

    for (int k = 1; k <= columns; ++k) {
        long double max = startMax, min = startMin, sum = 0;
        for (int r = s.firstrow; r <= s.lastrow; ++r) {
            const std::string_view text = trimBlanks(table.cell(k, r));
            // An empty cell ends only this column's scan. A cell that is not a number instead
            // stops the whole computation: the earlier columns keep their results, and the later
            // elements stay 0.
            if (text.empty()) break;
            const std::optional<long double> hlp = parseCellValue(text);
            if (!hlp) {
                s.error = notAValidFloat(text);
                return false;
            }
            if (*hlp > max) max = *hlp;
            if (*hlp < min) min = *hlp;
            sum += *hlp;
        }
        // The divisor is the range's row count even when the scan stopped early.
        long double average;
        // For example, over rows 1 to 10 a column with four values summing 20 followed by an empty
        // cell averages 20 / 10 = 2, not 5. For H the divisor comes from the long double fields,
        // which keep the range.
        if (levels) {
            s.flfirstrow = s.firstrow;
            s.fllastrow = s.lastrow;
            average = sum / (s.fllastrow - s.flfirstrow + 1);
        } else {
            average = sum / (s.lastrow - s.firstrow + 1);
        }
        // The label is trimmed for the chart. The export line starts with the raw header, but the
        // whole line is trimmed before it is stored.
        const std::string_view header = table.cell(k, 0);
        const std::string label(trimBlanks(header));
        const double x = k - 1;
        t.chart[0].points.push_back({x, static_cast<double>(max), label});
        t.chart[2].points.push_back({x, static_cast<double>(min), label});
        t.chart[1].points.push_back({x, static_cast<double>(average), label});
        // Index k - 1 relies on computeStatistics having sized the arrays to nrnode or nrbran, the
        // same counts columnsOf returns.
        t.max[k - 1] = max;
        t.min[k - 1] = min;
        t.average[k - 1] = average;
        const std::string line = std::string(header) + "," + formatGeneral(static_cast<double>(max)) + "," +
                                 formatGeneral(static_cast<double>(min)) + "," +
                                 formatFixed(static_cast<double>(average), 2);
        s.cvs.emplace_back(trimBlanks(line));
    }
    return true;
}

void appendLine(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

}  // namespace

const std::array<NodeLine, 3>& Statistics::chart(NodeQuantity quantity) const {
    switch (quantity) {
        case NodeQuantity::H: return chartH;
        case NodeQuantity::Q: return chartQ;
        case NodeQuantity::V: break;
    }
    return chartV;
}

// When a quantity fails, the later quantities are not computed: their charts keep no titles and no
// points, and their arrays keep zeros.
Statistics computeStatistics(const RunResults& results, int firstrow, int lastrow) {
    Statistics s;
    s.firstrow = firstrow;
    s.lastrow = lastrow;
    s.firstTime = results.grid_H.cell(0, firstrow);
    s.lastTime = results.grid_H.cell(0, lastrow);
    // Every array has its length before the first value is computed.
    s.maxH.assign(static_cast<std::size_t>(results.nrnode), 0.0L);
    s.minH = s.averageH = s.maxH;
    s.maxQ.assign(static_cast<std::size_t>(results.nrbran), 0.0L);
    s.minQ = s.averageQ = s.maxV = s.minV = s.averageV = s.maxQ;
    // One export line is reserved per H node and per Q and V branch.
    s.cvs.reserve(static_cast<std::size_t>(results.nrnode + 2 * results.nrbran));
    for (NodeQuantity quantity : {NodeQuantity::H, NodeQuantity::Q, NodeQuantity::V})
        if (!computeQuantity(results, quantity, s)) break;
    return s;
}

Statistics computeStatisticsOverAll(const RunResults& results) {
    // Row 0 holds the column headers, so the data rows run from 1 to rowCount() - 1.
    return computeStatistics(results, 1, results.grid_H.rowCount() - 1);
}

std::string statisticsCaption(const Statistics& statistics) {
    return "Statistics from " + statistics.firstTime + " to " + statistics.lastTime;
}

std::string statisticsExportText(const Statistics& statistics) {
    std::string out;
    appendLine(out, "Statistics graph");
    appendLine(out, "from " + statistics.firstTime + " to " + statistics.lastTime);
    appendLine(out, "node/branch , Max , min, avarage");
    for (const std::string& line : statistics.cvs) appendLine(out, line);
    return out;
}

StatisticsListMenu statisticsListMenu(const RunResults& results, int blockFirst, int blockLast) {
    StatisticsListMenu menu;
    // A block of one row disables the subset entry and captions it "...". Otherwise the caption
    // names the date/times in column 0 of both rows.
    if (blockFirst == blockLast) {
        menu.subsetCaption = "...";
        menu.subsetEnabled = false;
    } else {
        menu.subsetCaption = "Show range " + std::string(results.grid_H.cell(0, blockFirst)) + " - " +
                             std::string(results.grid_H.cell(0, blockLast));
        menu.subsetEnabled = true;
    }
    return menu;
}

std::string_view statisticsChartTitle(NodeQuantity quantity) {
    constexpr std::string_view titles[3] = {
        "Maximum, minimum and average waterlevels  along nodeline (m)",
        "Maximum, minimum and average discharges along nodeline (m3/sec) ",
        "Maximum, minimum and average velocities along nodeline (m/sec)"};
    return titles[index(quantity)];
}

std::string_view statisticsAxisTitle(NodeQuantity quantity) {
    constexpr std::string_view titles[3] = {"Waterlevel  H  (m)", "Discharge Q (m3/sec)", "Velocity V (m/sec)"};
    return titles[index(quantity)];
}

std::string_view statisticsChartHint(NodeQuantity quantity) {
    return quantity == NodeQuantity::H ? "Click on title to show details " : "Click on title to show details";
}

// The dialog starts in "d:" and does not confirm overwriting.
FileDialogOptions statisticsExportDialog() {
    FileDialogOptions options;
    options.title = "Save statistics graph data ";
    options.filter = "textfile (*.txt)|*.txt";
    options.defaultExtension = "txt";
    options.initialFolder = "d:";
    options.confirmOverwrite = false;
    return options;
}

}  // namespace zova
