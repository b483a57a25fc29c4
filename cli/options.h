// zova-run's command line: the model, the output folder and the answers and
// exports asked for.
#pragma once

#include <optional>
#include <string>
#include <variant>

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

struct RunnerOptions {
    bool answerNo = false;
    std::optional<RowRange> harmonics;  // --harmonics ROWS: tidal analysis of these rows
    std::string model;
    std::string outdir;
};

struct Help {};  // --help: print the usage and stop
struct UsageError {
    std::string message;  // printed before the usage
};

std::variant<RunnerOptions, Help, UsageError> parseOptions(int argc, char** argv);

extern const char* const kUsage;

}  // namespace zova::cli
