// What zova-run's options ask of an export, read from their values: a block
// of result rows, items of the node graphs' time list, a row of series codes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "results/common/runresults.h"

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

// The value of a rows option: "all" or "FIRST-LAST" with 0 <= FIRST <= LAST
// (whether the rows lie in the tables is told once there are tables, by
// outsideTables), or the refusal of `option`'s value, one sentence per fault:
// FIRST after LAST, or not all or FIRST-LAST at all.
std::variant<RowRange, std::string> readRowRange(std::string_view option, const std::string& text);

// The refusal of rows that the run's `dataRows` rows do not hold:
// "OPTION RANGE lies outside the tables (rows 1-N)", or "(no rows)".
std::string outsideTables(std::string_view option, const RowRange& rows, int dataRows);

// "N" or "N,N,...", whole numbers from 0 (0 is the time list's header item
// "Date time", 1 the first output row); nullopt for anything else.
std::optional<std::vector<int>> parseTimeListItems(const std::string& text);

// CODES split at ';' into field texts, blanks kept (the lookup trims them);
// nullopt for more than six codes. A blank field, between two ';' or after a
// trailing one, is no code: it names nothing and is not counted.
std::optional<std::vector<std::string>> splitSeriesCodes(const std::string& codes);

}  // namespace zova
