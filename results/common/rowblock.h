// A block of consecutive result rows, and the captions of the menu of a date
// list in which such a block is chosen (the statistics graph, the tidal
// analysis).
#pragma once

#include <string>

namespace zova {

struct RunResults;

// Rows firstRow .. lastRow, firstRow <= lastRow; row 1 is the first data row
// (the first output of the run).
struct RowBlock {
    int firstRow = 1;
    int lastRow = 1;
    bool operator==(const RowBlock&) const = default;
};

// The date list's pop-up menu for a selected block of rows.
struct RowBlockMenu {
    std::string subsetCaption;  // "..." for a single row, else "Show range " + first + " - " + last
    bool subsetEnabled = false;
    std::string allCaption = "Show all";  // always enabled
};
RowBlockMenu rowBlockMenu(const RunResults& results, RowBlock block);

}  // namespace zova
