// zova-run's side of the exports of the result views: series.txt,
// statistics.txt, nodes.txt and harmonics.csv, each from the run's results
// and what its options asked for. A check tells, before any file is made, why
// the rows asked for lie outside the tables.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exports/exportlist.h"
#include "exports/rowrange.h"
#include "results/common/runresults.h"

namespace zova {

// --series CODES [--series-rows ROWS]: one time series graph of the field
// texts `fields`, drawn over `rows`. A code that names no result column is
// left out, as the graph leaves it out, and a note names it.
std::optional<std::string> checkSeriesRows(const RunResults& results, const RowRange& rows);
MadeExport makeSeriesExport(const RunResults& results, const std::vector<std::string>& fields, const RowRange& rows);

// --statistics ROWS: the statistics over those rows.
std::optional<std::string> checkStatisticsRows(const RunResults& results, const RowRange& rows);
MadeExport makeStatisticsExport(const RunResults& results, const RowRange& rows);

// --nodes ITEMS: the node graphs with those items of the time list ticked.
std::optional<std::string> checkTimeListItems(const RunResults& results, const std::vector<int>& items);
MadeExport makeNodesExport(const RunResults& results, const std::vector<int>& items);

// --harmonics ROWS: the tidal analysis of those rows. Whether the rows suit
// it is told when it is made, with the analysis's own refusal of a block it
// cannot analyse; what the analysis says beside the constants (constituents
// not separated, a run stopped by instability) are its notes.
MadeExport makeHarmonicsExport(const RunResults& results, const RowRange& rows);

}  // namespace zova
