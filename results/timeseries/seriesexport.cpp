// Export lines and file text of a time series graph, and its selected rows table.
#include "seriesexport.h"

#include <algorithm>

#include "text/numtext.h"

namespace zova {

std::vector<std::string> exportLines(const TimeSeriesTable& table, int firstRow, int lastRow) {
    std::vector<std::string> lines;
    const int columns = table.columnCount();
    std::string header = "date/time,";
    for (int j = 1; j < columns; ++j) {
        if (j > 1) header += ',';
        header += table.code(j);
    }
    lines.push_back(std::move(header));
    // Reserved after the header is in, for the data rows plus that header. An empty range (lastRow
    // < firstRow) reserves only the header, and the loop adds nothing.
    lines.reserve(static_cast<std::size_t>(std::max(0, lastRow - firstRow + 1)) + 1);
    for (int r = firstRow; r <= lastRow; ++r) {
        std::string line;
        line.reserve(32 + 16 * static_cast<std::size_t>(columns));  // one allocation a line
        line += table.dateTime(r);
        line += ',';
        for (int j = 1; j < columns; ++j) {
            if (j > 1) line += ',';
            line += trimBlanks(table.cell(j, r));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string exportFileText(const std::vector<std::string>& lines) {
    std::string text = "time series\r\n";
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

SelectedRowsTable::SelectedRowsTable(const TimeSeriesTable& table, int selectionTop, int selectionBottom)
    : table_(&table), firstListed_(selectionTop), lastListed_(selectionBottom) {
    // A one-row selection lists every data row. For a time series table of 97 rows, firstListed_ 1
    // and lastListed_ 96 give rowCount() = 96 - 1 + 2 = 97.
    if (selectionTop == selectionBottom) {
        firstListed_ = 1;
        lastListed_ = table.rowCount() - 1;
    }
}

std::string_view SelectedRowsTable::cell(int col, int row) const {
    // Out-of-range rows or columns give empty text. Inside, row 0 maps to the header row and row i
    // to table row firstListed_ + i - 1.
    if (col < 0 || col >= kColumns || row < 0 || row >= rowCount()) return {};
    return table_->cell(col, tableRow(row));
}

std::string SelectedRowsTable::copiedRows(int firstRow, int lastRow, int firstColumn, int lastColumn) const {
    // Clamps the asked rows to the listed ones; the header row 0 is written first regardless.
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, rowCount() - 1);
    if (firstRow > lastRow) return {};
    std::vector<int> columns;
    for (int col = std::max(firstColumn, 1); col <= std::min(lastColumn, kColumns - 1); ++col)
        if (!trimBlanks(cell(col, 0)).empty()) columns.push_back(col);
    std::string text;
    // Visits row 0, then jumps to firstRow: rows 3 .. 5 give lines for rows 0, 3, 4 and 5.
    for (int row = 0; row <= lastRow; row = row == 0 ? firstRow : row + 1) {
        text += trimBlanks(cell(0, row));
        for (int col : columns) {
            text += '\t';
            text += trimBlanks(cell(col, row));
        }
        text += '\n';
    }
    return text;
}

}  // namespace zova
