// zova-run's exports of the longitudinal views: the statistics over a range
// of rows (statistics.txt) and the node graph series of ticked times
// (nodes.txt), exactly the files the windows' export commands write.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/outputset.h"

namespace zova {
struct RunResults;
}

namespace zova::cli {

// --nodes ITEMS: "N" or "N,N,...", whole numbers from 0 (0 is the time list's
// header item "Date time", 1 the first output row); nullopt for anything else.
std::optional<std::vector<int>> parseTimeListItems(const std::string& text);

// The refusal's text when a row of --statistics or an item of --nodes lies
// outside the tables of this run; nullopt when all are inside.
std::optional<std::string> checkLongitudinalRows(const RunResults& results, const RunnerOptions& options);

// Adds statistics.txt (for --statistics) and nodes.txt (for --nodes), after
// checkLongitudinalRows passed. Returns the error text when a cell is not a
// number (nothing is added then).
std::optional<std::string> addLongitudinalExports(const RunResults& results, const RunnerOptions& options,
                                                  OutputSet& files);

}  // namespace zova::cli
