// What zova-run's options ask of an export, read from their values: a block
// of result rows, items of the node graphs' time list, a row of series codes.
#pragma once

#include <optional>
#include <string>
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

// "all" (where allowed) or "FIRST-LAST" with 1 <= FIRST <= LAST; nullopt for
// anything else.
std::optional<RowRange> parseRowRange(const std::string& text, bool allowAll);

// "N" or "N,N,...", whole numbers from 0 (0 is the time list's header item
// "Date time", 1 the first output row); nullopt for anything else.
std::optional<std::vector<int>> parseTimeListItems(const std::string& text);

// CODES split at ';' into at most six field texts, blanks kept (the lookup
// trims them); nullopt for more than six.
std::optional<std::vector<std::string>> splitSeriesCodes(const std::string& codes);

}  // namespace zova
