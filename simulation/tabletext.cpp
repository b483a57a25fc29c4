// Comma-separated text of a result table.
#include "tabletext.h"

namespace zova {

void writeTableText(const ResultTable& table, std::ostream& out) {
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int col = 0; col < table.colCount(); ++col) {
            if (col > 0) out.put(',');
            out << table.cell(col, row);
        }
        out << "\r\n";
    }
}

}  // namespace zova
