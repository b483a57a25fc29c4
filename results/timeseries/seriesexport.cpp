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
    if (selectionTop == selectionBottom) {
        firstListed_ = 1;
        lastListed_ = table.rowCount() - 1;
    }
}

std::string_view SelectedRowsTable::cell(int col, int row) const {
    if (col < 0 || col >= kColumns || row < 0 || row >= rowCount()) return {};
    return table_->cell(col, tableRow(row));
}

}  // namespace zova
