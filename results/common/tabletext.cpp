// Comma-separated text of a result table.
#include "tabletext.h"

namespace zova {

void writeTableText(const ResultTable& table, std::ostream& out) {
    std::string line;
    for (int row = 0; row < table.rowCount(); ++row) {
        line.clear();
        table.appendRow(row, ',', line);
        line += "\r\n";
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
}

std::string tableText(const ResultTable& table) {
    std::string text;
    // Room for the header and every data row as long as the first one, and some.
    if (table.rowCount() > 1) {
        table.appendRow(1, ',', text);
        text.reserve((text.size() + text.size() / 4 + 2) * table.rowCount() + 4096);
        text.clear();
    }
    for (int row = 0; row < table.rowCount(); ++row) {
        table.appendRow(row, ',', text);
        text += "\r\n";
    }
    return text;
}

}  // namespace zova
