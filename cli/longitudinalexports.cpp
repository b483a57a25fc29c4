// The statistics and node graph files of zova-run.
#include "longitudinalexports.h"

#include <algorithm>

#include "results/longitudinal/nodegraph.h"
#include "results/longitudinal/statistics.h"
#include "results/common/runresults.h"
#include "text/numtext.h"

namespace zova::cli {

// The text is split at each comma, so "3,,5", a leading or trailing comma and the empty string all
// give an empty part and are refused. Each part must be plain digits, with no sign or space,
// before parseInt reads it: "0,12" gives {0, 12}, and "1, 2" is refused.
std::optional<std::vector<int>> parseTimeListItems(const std::string& text) {
    std::vector<int> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const bool digitsOnly =
            !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
        const auto item = digitsOnly ? parseInt(part) : std::nullopt;
        if (!item) return std::nullopt;
        items.push_back(*item);
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

std::optional<std::string> checkLongitudinalRows(const RunResults& results, const RunnerOptions& options) {
    const int dataRows = results.dataRows();
    // The span named in the messages, e.g. "rows 1-720", or "no rows" when the run made none.
    const std::string tableRows = dataRows > 0 ? "rows 1-" + std::to_string(dataRows) : "no rows";
    // within(dataRows) serves only as a yes/no test here; the message names the rows as given,
    // "all" or FIRST-LAST.
    if (options.statistics && !options.statistics->within(dataRows)) {
        const std::string rows = options.statistics->all ? "all" : std::to_string(options.statistics->first) + "-" +
                                                                       std::to_string(options.statistics->last);
        return "zova-run: --statistics " + rows + " reaches outside the tables (" + tableRows + ")";
    }
    // Items are checked only against the top, because the parser admits no negatives. Item
    // dataRows is still inside, since 0 is the header item and 1 the first output row.
    if (options.nodes)
        for (int item : *options.nodes)
            if (item > dataRows)
                return "zova-run: --nodes " + std::to_string(item) + " is not an item of the time list (0 and " +
                       tableRows + ")";
    return std::nullopt;
}

std::optional<std::string> addLongitudinalExports(const RunResults& results, const RunnerOptions& options,
                                                  OutputSet& files) {
    std::string statisticsText, nodesText;
    if (options.statistics) {
        // Dereferencing within relies on checkLongitudinalRows having refused any range outside
        // the tables beforehand.
        const auto [first, last] = *options.statistics->within(results.dataRows());
        const Statistics statistics = computeStatistics(results, first, last);
        if (statistics.error) return statistics.error;
        statisticsText = statisticsExportText(statistics);
    }
    if (options.nodes) {
        // There is one flag per row of the H table, and item N ticks index N; at() throws if an
        // item reaches past the end.
        std::vector<bool> ticked(static_cast<std::size_t>(results.grid_H.rowCount()), false);
        for (int item : *options.nodes) ticked.at(static_cast<std::size_t>(item)) = true;
        const NodeGraphs graphs = drawNodeGraphs(results, ticked);
        if (graphs.error) return graphs.error;
        nodesText = nodeGraphExportText(graphs);
    }
    // Files are added only once both texts are made, so an error in either leaves `files` as it
    // was.
    if (options.statistics) files.add("statistics.txt", std::move(statisticsText));
    if (options.nodes) files.add("nodes.txt", std::move(nodesText));
    return std::nullopt;
}

}  // namespace zova::cli
