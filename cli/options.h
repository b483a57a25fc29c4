// zova-run's command line: the model, the output folder, the answer to the
// run's questions and what is to be written besides the four tables.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "compare/observations.h"
#include "exports/rowrange.h"

namespace zova::cli {

// The exports the options ask for, as they asked for them; each unset (or
// empty) when not asked. Whether rows lie in the tables is told once there
// are tables.
struct ExportRequest {
    std::optional<std::vector<std::string>> series;   // --series: one graph's field texts, as given
    std::optional<RowRange> seriesRows;               // --series-rows: the rows drawn; all when not given
    std::optional<RowRange> statistics;               // --statistics ROWS
    std::optional<std::vector<int>> nodes;            // --nodes ITEMS: the time-list items ticked
    std::optional<RowRange> harmonics;                // --harmonics ROWS
    std::vector<compare::ObservationEntry> observed;  // --observed NODE=FILE, in the order given
    bool calibrate = false;                           // --calibrate
    std::optional<std::string> compareWith;           // --compare OTHER.zvf
};

struct RunnerOptions {
    bool answerNo = false;
    std::string model;
    std::string outdir;
    ExportRequest exports;
};

struct Help {};  // --help: print the usage and stop
struct UsageError {
    std::string message;  // printed before the usage
};

std::variant<RunnerOptions, Help, UsageError> parseOptions(int argc, char** argv);

extern const char* const kUsage;

}  // namespace zova::cli
