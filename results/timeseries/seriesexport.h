// What the time series graph window hands out besides the chart: the
// comma-separated lines of the rows drawn and their file text, the table of
// selected rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "results/timeseries/seriestable.h"

namespace zova {

// The export lines `cvs` of rows firstRow .. lastRow: first "date/time," and
// the series codes separated by ","; then per row its date/time, and for each
// series "," and the cell with its outer blanks removed. No reformatting, no
// quoting. Without series: "date/time," and date/times followed by ",".
std::vector<std::string> exportLines(const TimeSeriesTable& table, int firstRow, int lastRow);

// The export file's whole text: "time series", then the lines; every line,
// the last included, ended by CR LF.
std::string exportFileText(const std::vector<std::string>& lines);

// The table of the window " Selected Time Series": 7 columns; row 0 is row 0
// of the time series table (headers with their blanks); rows 1 .. are the
// rows listed: every data row when the date list's selection is a single row,
// else the selection top .. bottom. Cells refer to the time series table,
// which must outlive this value.
class SelectedRowsTable {
public:
    static constexpr int kColumns = 7;

    SelectedRowsTable(const TimeSeriesTable& table, int selectionTop, int selectionBottom);
    SelectedRowsTable(const TimeSeriesTable&& table, int selectionTop, int selectionBottom) = delete;  // would dangle

    // Rows listed + 1.
    int rowCount() const { return lastListed_ - firstListed_ + 2; }
    // Table row shown in row i (i >= 1) of this table.
    int tableRow(int row) const { return row == 0 ? 0 : firstListed_ + row - 1; }
    // Cell text; columns after the last series are empty.
    std::string_view cell(int col, int row) const;

    // Rows firstRow .. lastRow (1 the first listed) of the value columns
    // firstColumn .. lastColumn (1 .. 6) as text for the clipboard, so that a
    // paste into a spreadsheet reads as a table: a header line of "Date time"
    // and the series codes, then per row its date/time and the cells, fields
    // separated by tabs, outer blanks removed, lines ended by "\n". Columns
    // without a series are left out; empty when no row is asked for.
    std::string copiedRows(int firstRow, int lastRow, int firstColumn, int lastColumn) const;

private:
    const TimeSeriesTable* table_;
    int firstListed_, lastListed_;
};

}  // namespace zova
