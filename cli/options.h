// zova-run's command line: the model, the output folder and the answers and
// exports asked for.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zova::cli {

// Result-table rows: 1 is the first output row. `all` covers every row.
struct RowRange {
    bool all = true;
    int first = 0, last = 0;
    // The rows this range names in a table of `dataRows` rows; nullopt when
    // it reaches outside them.
    std::optional<std::pair<int, int>> within(int dataRows) const;
};

// "all" or "FIRST-LAST" with 1 <= FIRST <= LAST; nullopt for anything else.
std::optional<RowRange> parseRowRange(const std::string& text, bool allowAll);

// --series CODES [--series-rows FIRST-LAST]: the CSV export of one time
// series graph, written as OUTDIR/series.txt.
struct SeriesRequest {
    std::vector<std::string> fields;  // one dialog row's field texts, as given
    RowRange rows;                    // the rows drawn; all by default
};

// CODES split at ';' into at most six field texts, blanks kept (the lookup
// trims them); nullopt for more than six.
std::optional<std::vector<std::string>> splitSeriesCodes(const std::string& codes);

struct RunnerOptions {
    bool answerNo = false;
    std::optional<SeriesRequest> series;
    std::optional<RowRange> harmonics;  // --harmonics ROWS: tidal analysis of these rows
    std::string model;
    std::string outdir;
    // --statistics ROWS: statistics.txt over those rows.
    std::optional<RowRange> statistics;
    // --nodes ITEMS: nodes.txt with those items of the time list ticked.
    std::optional<std::vector<int>> nodes;
};

struct Help {};  // --help: print the usage and stop
struct UsageError {
    std::string message;  // printed before the usage
};

std::variant<RunnerOptions, Help, UsageError> parseOptions(int argc, char** argv);

extern const char* const kUsage;

}  // namespace zova::cli
