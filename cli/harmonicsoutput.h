// --harmonics ROWS: the tidal analysis of the result rows as harmonics.csv.
#pragma once

#include <optional>
#include <string>

#include "cli/options.h"
#include "cli/outputset.h"
#include "results/common/runresults.h"

namespace zova::cli {

// Analyses `rows` of the run's tables and adds harmonics.csv to `files`.
// When the rows lie outside the tables or are too short for the M2 tide, adds
// nothing and returns the text for standard error (the runner then exits
// with status 2 and writes no file).
std::optional<std::string> addHarmonics(const RunResults& results, const RowRange& rows, OutputSet& files);

}  // namespace zova::cli
