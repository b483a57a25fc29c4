// zova-run's command line: the model, the output folder and the answers and
// exports asked for.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "exports/exportlist.h"

namespace zova::cli {

struct RunnerOptions {
    bool answerNo = false;
    std::string model;
    std::string outdir;
    // Every export of the list, each holding what its options asked for.
    std::vector<std::unique_ptr<RunnerExport>> exports = runnerExports();
};

struct Help {};  // --help: print the usage and stop
struct UsageError {
    std::string message;  // printed before the usage
};

std::variant<RunnerOptions, Help, UsageError> parseOptions(int argc, char** argv);

extern const char* const kUsage;

}  // namespace zova::cli
