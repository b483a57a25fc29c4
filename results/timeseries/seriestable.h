// Series codes and the time series table: the up to six result columns a time
// series graph draws, looked up by code in the result tables of the last run.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "results/common/runresults.h"

namespace zova {

// The code a field text names: blanks removed at both ends, letters turned
// into capitals. Texts are single-byte Latin-1: a-z and the Latin-1 small
// letters that have a Latin-1 capital (0xE0..0xFE except 0xF7) are raised.
std::string seriesCode(std::string_view fieldText);

// A code is looked up only when it is 1 to 7 characters long.
bool isUsableSeriesCode(std::string_view code);

// The result table a code is searched in, chosen by its first character:
// "H" grid_H, "V" grid_V, "Q" grid_Q, anything else (an empty code too) grid_C.
const ResultTable& gridForCode(const RunResults& results, std::string_view code);

// The columns c = 1 .. column count - 1 of `grid` whose header (row 0), with
// its outer blanks removed, equals `code` exactly; in column order.
std::vector<int> columnsForCode(const ResultTable& grid, std::string_view code);

// True when some field holds more than blanks. Without one, pressing a graph
// button opens nothing and shows nothing.
bool anySeriesField(std::span<const std::string> fields);

// The time series table of one graph: column 0 the date/times, columns
// 1 .. seriesCount() one found result column each, in the order found.
// It refers to the cells of the result tables instead of copying them, so it
// must not outlive the RunResults it was built on, and the tables must not be
// written while it is in use (no run happens while a view is open).
class TimeSeriesTable {
public:
    static constexpr int kColumns = 7;  // the window's grid: date/time + six series
    static constexpr int kMaxSeries = 6;

    // Looks up the field texts of one dialog row, left to right: each becomes a
    // code; an unusable code or one naming no column is skipped, so the series
    // close up to the left. A code naming several columns takes them all; the
    // table keeps at most six series.
    TimeSeriesTable(const RunResults& results, std::span<const std::string> fields);
    TimeSeriesTable(const RunResults&& results, std::span<const std::string> fields) = delete;  // would dangle

    // Rows including the header row: the row count of grid_V.
    int rowCount() const { return rowCount_; }
    // The counter of filled series columns (0 .. 6).
    int seriesCount() const { return static_cast<int>(series_.size()); }
    // Columns holding anything: the date/times and the series.
    int columnCount() const { return seriesCount() + 1; }

    // Cell text as the window's grid would hold it. Column 0: "Date time" in
    // row 0, then column 0 of grid_H. Column j of a series: the result
    // column, header included, verbatim ("     H3"). Empty for columns after
    // the last series and for rows outside the table.
    std::string_view cell(int col, int row) const;

    // Column 0 of a row: its date/time text ("dd/mm/yyyy hh:nn").
    std::string_view dateTime(int row) const { return cell(0, row); }
    // The exact moment of data row `row` (RunResults::rowMoment).
    Moment moment(int row) const { return results_->rowMoment(row); }
    // Header of series column j as the result table holds it.
    std::string_view header(int col) const { return cell(col, 0); }
    // Series code of column j: its header with the outer blanks removed.
    std::string_view code(int col) const;

private:
    struct Column {
        const ResultTable* grid;
        int column;
    };
    const RunResults* results_;
    const ResultTable* dates_;
    std::vector<Column> series_;
    int rowCount_;
};

}  // namespace zova
