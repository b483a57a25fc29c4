// The values of zova-run's options, read from their texts: a block of result
// rows, items of the node graphs' time list, a row of series codes, an
// observation file for a node.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "compare/observations.h"
#include "exports/rowrange.h"

namespace zova::cli {

// The value of a rows option: "all" or "FIRST-LAST" with 0 <= FIRST <= LAST
// (whether the rows lie in the tables is told once there are tables, by
// outsideTables), or the refusal of `option`'s value, one sentence per fault:
// FIRST after LAST, or not all or FIRST-LAST at all.
std::variant<RowRange, std::string> readRowRange(std::string_view option, const std::string& text);

// "N" or "N,N,...", whole numbers from 0 (0 is the time list's header item
// "Date time", 1 the first output row); nullopt for anything else.
std::optional<std::vector<int>> parseTimeListItems(const std::string& text);

// CODES split at ';' into field texts, blanks kept (the lookup trims them);
// nullopt for more than six codes. A blank field, between two ';' or after a
// trailing one, is no code: it names nothing and is not counted.
std::optional<std::vector<std::string>> splitSeriesCodes(const std::string& codes);

// "NODE=FILE": a node number from 1 and a file name; nullopt for anything else.
std::optional<compare::ObservationEntry> parseObservedFile(const std::string& text);

}  // namespace zova::cli
