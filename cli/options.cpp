// Parsing zova-run's arguments.
#include "options.h"

#include <vector>

#include "cli/longitudinalexports.h"
#include "text/numtext.h"

namespace zova::cli {

const char* const kUsage =
    "usage: zova-run [--answer-no] MODEL.zvf OUTDIR\n"
    "  Opens MODEL.zvf, runs \"Calculate time series\" and writes OUTDIR/H.csv, Q.csv, V.csv and C.csv.\n"
    "  Messages and questions go to standard error; questions are answered Yes, or No with --answer-no.\n"
    "  --statistics ROWS  also writes OUTDIR/statistics.txt, the statistics graph's export over the\n"
    "                     result rows ROWS: all or FIRST-LAST (1 is the first output row).\n"
    "  --nodes ITEMS      also writes OUTDIR/nodes.txt, the node graphs' export with the time-list\n"
    "                     items ITEMS ticked: N,N,... (0 the header item, 1 the first output row).\n"
    "  A row outside the tables is refused before anything is written (exit status 2).\n"
    "  Exit status: 0 run completed, 3 stopped by instability, 1 model not loaded or run not done,\n"
    "  2 wrong arguments.\n";

std::optional<std::pair<int, int>> RowRange::within(int dataRows) const {
    if (all) {
        if (dataRows < 1) return std::nullopt;
        return std::pair{1, dataRows};
    }
    if (first < 1 || last < first || last > dataRows) return std::nullopt;
    return std::pair{first, last};
}

std::optional<RowRange> parseRowRange(const std::string& text, bool allowAll) {
    if (allowAll && text == "all") return RowRange{};
    const auto dash = text.find('-');
    if (dash == std::string::npos) return std::nullopt;
    const auto first = parseInt(text.substr(0, dash));
    const auto last = parseInt(text.substr(dash + 1));
    if (!first || !last || *first < 1 || *last < *first) return std::nullopt;
    return RowRange{false, *first, *last};
}

std::variant<RunnerOptions, Help, UsageError> parseOptions(int argc, char** argv) {
    RunnerOptions options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return Help{};
        if (arg == "--answer-no") {
            options.answerNo = true;
        } else if (arg == "--statistics" || arg == "--nodes") {
            if (i + 1 >= argc) return UsageError{"zova-run: " + arg + " needs a value\n"};
            const std::string value = argv[++i];
            if (arg == "--statistics") {
                options.statistics = parseRowRange(value, true);
                if (!options.statistics)
                    return UsageError{"zova-run: --statistics " + value + ": not all or FIRST-LAST\n"};
            } else {
                options.nodes = parseTimeListItems(value);
                if (!options.nodes) return UsageError{"zova-run: --nodes " + value + ": not a list N,N,...\n"};
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return UsageError{"zova-run: unknown option " + arg + "\n"};
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) return UsageError{};
    options.model = positional[0];
    options.outdir = positional[1];
    return options;
}

}  // namespace zova::cli
