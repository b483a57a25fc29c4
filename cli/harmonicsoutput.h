// --harmonics ROWS: the tidal analysis of the result rows as harmonics.csv.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/options.h"
#include "cli/outputset.h"
#include "simulation/results.h"

namespace zova::cli {

// Analyses `rows` of the run's tables and adds harmonics.csv to `files`,
// writing to `notes` what the analysis says beside the constants (the
// constituents not separated, a run stopped by instability). When the rows
// lie outside the tables or cannot be analysed, adds nothing and returns the
// text for standard error: the runner then exits with status 2 and writes no
// file, unless the run stopped by instability, whose tables are written
// whatever the analysis can do.
std::optional<std::string> addHarmonics(const RunResults& results, const RowRange& rows, OutputSet& files,
                                        std::ostream& notes);

}  // namespace zova::cli
