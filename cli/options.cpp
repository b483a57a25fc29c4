// Parsing zova-run's arguments.
#include "options.h"

#include <vector>

#include "text/numtext.h"

namespace zova::cli {

const char* const kUsage =
    "usage: zova-run [--answer-no] MODEL.zvf OUTDIR\n"
    "  Opens MODEL.zvf, runs \"Calculate time series\" and writes OUTDIR/H.csv, Q.csv, V.csv and C.csv.\n"
    "  Messages and questions go to standard error; questions are answered Yes, or No with --answer-no.\n"
    "  Exit status: 0 run completed, 3 stopped by instability, 1 model not loaded or run not done,\n"
    "  2 wrong arguments.\n"
    "  --harmonics ROWS  also writes OUTDIR/harmonics.csv, the tidal analysis of the result rows ROWS\n"
    "                    (all, or FIRST-LAST counted from 1); exit status 2 when the rows are outside the\n"
    "                    tables or too short for the M2 tide.\n";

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
        } else if (arg == "--harmonics") {
            const std::optional<RowRange> rows = i + 1 < argc ? parseRowRange(argv[++i], true) : std::nullopt;
            if (!rows) return UsageError{"zova-run: --harmonics takes all or FIRST-LAST with 1 <= FIRST <= LAST\n"};
            options.harmonics = rows;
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
