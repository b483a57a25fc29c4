// Maximum, minimum and average along the node line over a range of rows.
#include "statistics.h"

#include "results/common/cellvalue.h"
#include "results/common/runresults.h"
#include "text/numtext.h"

namespace zova {

namespace {

struct Target {
    std::vector<long double>& max;
    std::vector<long double>& min;
    std::vector<long double>& average;
    std::array<NodeLine, 3>& chart;
};

Target targetOf(Statistics& s, LineQuantity quantity) {
    switch (quantity) {
        case LineQuantity::H: return {s.maxH, s.minH, s.averageH, s.chartH};
        case LineQuantity::Q: return {s.maxQ, s.minQ, s.averageQ, s.chartQ};
        case LineQuantity::V: break;
    }
    return {s.maxV, s.minV, s.averageV, s.chartV};
}

void setUpChart(std::array<NodeLine, 3>& chart, LineQuantity quantity, int nrnode) {
    constexpr std::string_view things[3] = {"waterlevel", "discharge", "velocity"};
    const std::string thing(things[index(quantity)]);
    chart[0].title = "Maximum " + thing;
    chart[1].title = "Average " + thing;
    chart[2].title = "Minumum " + thing;
    if (quantity != LineQuantity::H)
        for (NodeLine& line : chart) {
            line.singlePointAsPoint = true;
            line.valueMarks = showsValueMarks(nrnode);
        }
}

// The running maximum, minimum and sum of one column.
struct ColumnScan {
    long double max, min, sum;
    bool ended;  // an empty cell was met: the rows after it are not read
};

// Adds one cell to its column's scan; false when the cell is not a number.
inline bool addCell(std::string_view cell, ColumnScan& scan, std::string_view* notANumber) {
    const std::string_view text = trimBlanks(cell);
    if (text.empty()) {
        scan.ended = true;
        return true;
    }
    const std::optional<long double> hlp = parseCellValue(text);
    if (!hlp) {
        *notANumber = text;
        return false;
    }
    if (*hlp > scan.max) scan.max = *hlp;
    if (*hlp < scan.min) scan.min = *hlp;
    scan.sum += *hlp;
    return true;
}

// All columns at once, row by row: the table keeps its cells row by row, so
// this reads memory in order. False when some cell is not a number.
bool scanByRows(const ResultTable& table, int firstrow, int lastrow, std::vector<ColumnScan>& scans) {
    std::string_view notANumber;
    const int columns = static_cast<int>(scans.size());
    for (int r = firstrow; r <= lastrow; ++r)
        for (int k = 1; k <= columns; ++k)
            if (!scans[k - 1].ended && !addCell(table.cell(k, r), scans[k - 1], &notANumber)) return false;
    return true;
}

// One column; false (with the cell's text) when a cell is not a number.
bool scanColumn(const ResultTable& table, int k, int firstrow, int lastrow, ColumnScan& scan,
                std::string_view* notANumber) {
    for (int r = firstrow; r <= lastrow && !scan.ended; ++r)
        if (!addCell(table.cell(k, r), scan, notANumber)) return false;
    return true;
}

// One quantity; false (with the error set) when a cell is not a number.
bool computeQuantity(const RunResults& results, LineQuantity quantity, Statistics& s) {
    const ResultTable& table = results.table(quantityOf(quantity));
    const int columns = columnsOf(results, quantity);
    Target t = targetOf(s, quantity);
    setUpChart(t.chart, quantity, results.nrnode);
    const bool levels = quantity == LineQuantity::H;
    const ColumnScan start{levels ? -100000000.0L : -1000000.0L, levels ? 100000000.0L : 1000000.0L, 0, false};

    std::vector<ColumnScan> scans(static_cast<std::size_t>(columns), start);
    // A cell that is not a number stops the computation at the first such
    // cell column by column, with the columns before it done: then the
    // columns are scanned again one by one to find it.
    const bool allNumbers = scanByRows(table, s.firstrow, s.lastrow, scans);
    for (int k = 1; k <= columns; ++k) {
        ColumnScan& scan = scans[k - 1];
        if (!allNumbers) {
            scan = start;
            std::string_view notANumber;
            if (!scanColumn(table, k, s.firstrow, s.lastrow, scan, &notANumber)) {
                s.error = notAValidFloat(notANumber);
                return false;
            }
        }
        // The divisor is the range's row count even when the scan stopped early.
        long double average;
        if (levels) {
            s.flfirstrow = s.firstrow;
            s.fllastrow = s.lastrow;
            average = scan.sum / (s.fllastrow - s.flfirstrow + 1);
        } else {
            average = scan.sum / (s.lastrow - s.firstrow + 1);
        }
        const std::string_view header = table.cell(k, 0);
        const std::string label(trimBlanks(header));
        const double x = k - 1;
        t.chart[0].points.push_back({x, static_cast<double>(scan.max), label});
        t.chart[2].points.push_back({x, static_cast<double>(scan.min), label});
        t.chart[1].points.push_back({x, static_cast<double>(average), label});
        t.max[k - 1] = scan.max;
        t.min[k - 1] = scan.min;
        t.average[k - 1] = average;
        const std::string line = std::string(header) + "," + formatGeneral(static_cast<double>(scan.max)) + "," +
                                 formatGeneral(static_cast<double>(scan.min)) + "," +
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

const std::array<NodeLine, 3>& Statistics::chart(LineQuantity quantity) const {
    const std::array<const std::array<NodeLine, 3>*, 3> charts = {&chartH, &chartQ, &chartV};
    return *charts[index(quantity)];
}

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
    s.cvs.reserve(static_cast<std::size_t>(results.nrnode + 2 * results.nrbran));
    for (LineQuantity quantity : kLineQuantities)
        if (!computeQuantity(results, quantity, s)) break;
    return s;
}

Statistics computeStatisticsOverAll(const RunResults& results) {
    return computeStatistics(results, 1, results.lastRow());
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

std::string_view statisticsChartTitle(LineQuantity quantity) {
    constexpr std::string_view titles[3] = {"Maximum, minimum and average waterlevels  along nodeline (m)",
                                            "Maximum, minimum and average discharges along nodeline (m3/sec) ",
                                            "Maximum, minimum and average velocities along nodeline (m/sec)"};
    return titles[index(quantity)];
}

std::string_view statisticsAxisTitle(LineQuantity quantity) {
    constexpr std::string_view titles[3] = {"Waterlevel  H  (m)", "Discharge Q (m3/sec)", "Velocity V (m/sec)"};
    return titles[index(quantity)];
}

std::string_view statisticsChartHint(LineQuantity quantity) {
    return quantity == LineQuantity::H ? "Click on title to show details " : "Click on title to show details";
}

}  // namespace zova
