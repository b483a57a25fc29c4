// The rows an export is asked for.
#include "rowrange.h"

namespace zova {

std::optional<RowBlock> RowRange::within(int dataRows) const {
    if (all) {
        // For "all", a run with no rows gives nullopt, so an empty table is refused instead of
        // giving an empty block; with 12 rows, "all" gives rows 1-12.
        if (dataRows < 1) return std::nullopt;
        return RowBlock{1, dataRows};
    }
    // With 10 rows, 3-12 is refused because its last row lies past the table.
    if (first < 1 || last < first || last > dataRows) return std::nullopt;
    return RowBlock{first, last};
}

std::string RowRange::text() const { return all ? "all" : std::to_string(first) + "-" + std::to_string(last); }

// Example: "--statistics", 3-12, 10 rows gives "--statistics 3-12 lies outside the tables (rows
// 1-10)".
std::string outsideTables(std::string_view option, const RowRange& rows, int dataRows) {
    return std::string(option) + " " + rows.text() + " lies outside the tables (" +
           (dataRows > 0 ? "rows 1-" + std::to_string(dataRows) : std::string("no rows")) + ")";
}

}  // namespace zova
