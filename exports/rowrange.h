// The result rows an export is asked for, and the refusal of rows the tables
// do not hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "results/common/rowblock.h"

namespace zova {

// Result rows asked for: all of them, or FIRST-LAST (1 is the first output row).
struct RowRange {
    bool all = true;
    int first = 0, last = 0;

    // The rows this range names in a run of `dataRows` rows; nullopt when it
    // reaches outside them (all of none, too).
    std::optional<RowBlock> within(int dataRows) const;
    // "all" or "FIRST-LAST".
    std::string text() const;
};

// The refusal of rows that the run's `dataRows` rows do not hold:
// "OPTION RANGE lies outside the tables (rows 1-N)", or "(no rows)".
std::string outsideTables(std::string_view option, const RowRange& rows, int dataRows);

}  // namespace zova
