// Export lines and file of a time series graph, and its selected rows table.
#include "seriesexport.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "text/numtext.h"

namespace zova {

// Column 0 of the table holds the date/time, so codes and cells come from columns 1 to
// columnCount() - 1. For example, with 3 columns the header is "date/time,A,B", taking A and B
// from code(1) and code(2). Rows firstRow to lastRow are both included; if lastRow < firstRow only
// the header is returned.
std::vector<std::string> exportLines(const TimeSeriesTable& table, int firstRow, int lastRow) {
    std::vector<std::string> lines;
    const int columns = table.columnCount();
    std::string header = "date/time,";
    for (int j = 1; j < columns; ++j) {
        if (j > 1) header += ',';
        header += table.code(j);
    }
    lines.push_back(std::move(header));
    // The max(0, ...) stops a reversed range from becoming a huge unsigned count.
    lines.reserve(static_cast<std::size_t>(std::max(0, lastRow - firstRow + 1)) + 1);
    for (int r = firstRow; r <= lastRow; ++r) {
        std::string line;
        line.reserve(32 + 16 * static_cast<std::size_t>(columns));  // one allocation a line
        line += table.dateTime(r);
        line += ',';
        for (int j = 1; j < columns; ++j) {
            if (j > 1) line += ',';
            // Each cell is trimmed of blanks, while the date/time goes in as it stands.
            line += trimBlanks(table.cell(j, r));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The "time series" line comes first, and every line, the last included, ends with CR LF.
std::string exportFileText(const std::vector<std::string>& lines) {
    std::string text = "time series\r\n";
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

FileDialogOptions exportDialogOptions() {
    FileDialogOptions options;
    options.filter = "textfile (*.txt)|*.txt";
    options.defaultExtension = "txt";
    options.initialFolder = "c:";
    options.confirmOverwrite = false;
    return options;
}

// When the dialog gives no name, nothing is built or written. The file is opened in binary mode so
// the CR LF endings are written byte for byte.
void exportPreselectedTimeSeries(const std::vector<std::string>& lines, UserInterface& ui) {
    const auto name = ui.saveFileName(exportDialogOptions());
    if (!name) return;
    const std::string text = exportFileText(lines);
    std::FILE* f = std::fopen(name->c_str(), "wb");
    if (!f) {
        ui.error("Cannot create file \"" + *name + "\". " + std::strerror(errno));
        return;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // errno is saved right after the write, because fclose may change it. The message names the
    // write's error when the write fell short, and otherwise the close's error.
    const int writeErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed)
        ui.error("Cannot write file \"" + *name + "\". " + std::strerror(written ? errno : writeErrno));
}

FileDialogOptions bitmapDialogOptions(std::string_view programFolder) {
    FileDialogOptions options;
    options.filter = "Bitmaps (*.bmp)|*.bmp";
    options.defaultExtension = "bmp";
    options.initialFolder = std::string(programFolder);
    return options;
}

std::string bitmapSavedMessage(std::string_view fileName) { return "file saved:  " + std::string(fileName); }

std::string bitmapNotSavedMessage(std::string_view fileName) {
    return "file " + std::string(fileName) + " could not be saved";
}

// When the top and bottom of the selection are equal, the table lists every data row instead, from
// row 1 to rowCount() - 1.
SelectedRowsTable::SelectedRowsTable(const TimeSeriesTable& table, int selectionTop, int selectionBottom)
    : table_(&table), firstListed_(selectionTop), lastListed_(selectionBottom) {
    if (selectionTop == selectionBottom) {
        firstListed_ = 1;
        lastListed_ = table.rowCount() - 1;
    }
}

std::string_view SelectedRowsTable::cell(int col, int row) const {
    // A column or row outside the table gives an empty view. Otherwise the listed row is turned
    // into a table row by tableRow before the lookup.
    if (col < 0 || col >= kColumns || row < 0 || row >= rowCount()) return {};
    return table_->cell(col, tableRow(row));
}

}  // namespace zova
