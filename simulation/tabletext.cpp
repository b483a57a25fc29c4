// Comma-separated text of a result table.
#include "tabletext.h"

namespace zova {

namespace {

// Cells are joined with commas as stored, without quoting, and each line ends in CR LF.
void appendLine(const ResultTable& table, int row, std::string& text) {
    for (int col = 0; col < table.colCount(); ++col) {
        if (col > 0) text += ',';
        text += table.cell(col, row);
    }
    text += "\r\n";
}

}  // namespace

void writeTableText(const ResultTable& table, std::ostream& out) {
    // One buffer is reused for every line, so each row is a single write.
    std::string line;
    for (int row = 0; row < table.rowCount(); ++row) {
        line.clear();
        appendLine(table, row, line);
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
}

std::string tableText(const ResultTable& table) {
    std::size_t size = 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        // colCount - 1 commas plus 2 for CR LF; 3 columns give 4 characters besides the cells, so
        // the text is reserved once.
        size += table.colCount() + 1;  // commas and CR LF
        for (int col = 0; col < table.colCount(); ++col) size += table.cell(col, row).size();
    }
    std::string text;
    text.reserve(size);
    for (int row = 0; row < table.rowCount(); ++row) appendLine(table, row, text);
    return text;
}

}  // namespace zova
