// Parsing zova-run's arguments.
#include "options.h"

#include <optional>

namespace zova::cli {

const char* const kUsage =
    "usage: zova-run [--answer-no] MODEL.zvf OUTDIR\n"
    "  Opens MODEL.zvf, runs \"Calculate time series\" and writes OUTDIR/H.csv, Q.csv, V.csv and C.csv.\n"
    "  Messages and questions go to standard error; questions are answered Yes, or No with --answer-no.\n"
    "  --series CODES [--series-rows ROWS]: also writes OUTDIR/series.txt, the file the time series\n"
    "    graph's CSV export writes for one graph. CODES holds up to six series codes separated by ';'\n"
    "    (e.g. 'h3; Q2;m2 - a'); ROWS are the result rows drawn: all (the default) or FIRST-LAST.\n"
    "  --statistics ROWS  also writes OUTDIR/statistics.txt, the statistics graph's export over the\n"
    "                     result rows ROWS: all or FIRST-LAST (1 is the first output row).\n"
    "  --nodes ITEMS      also writes OUTDIR/nodes.txt, the node graphs' export with the time-list\n"
    "                     items ITEMS ticked: N,N,... (0 the header item, 1 the first output row).\n"
    "  --harmonics ROWS   also writes OUTDIR/harmonics.csv, the tidal analysis of the result rows ROWS\n"
    "                     (all or FIRST-LAST), which must span at least one M2 tide.\n"
    "  --help             prints this text.\n"
    "  Rows outside the tables are refused before anything is written (exit status 2).\n"
    "  Exit status: 0 run completed, 3 stopped by instability, 1 model not loaded or run not done,\n"
    "  2 wrong arguments.\n";

std::variant<RunnerOptions, Help, UsageError> parseOptions(int argc, char** argv) {
    RunnerOptions options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return Help{};
        RunnerExport* wanted = nullptr;
        for (const auto& e : options.exports)
            if (e->reads(arg)) wanted = e.get();
        if (arg == "--answer-no") {
            options.answerNo = true;
        } else if (wanted) {
            const std::optional<std::string> value =
                !wanted->isSwitch(arg) && i + 1 < argc ? std::optional<std::string>(argv[++i]) : std::nullopt;
            if (const auto wrong = wanted->read(arg, value)) return UsageError{"zova-run: " + *wrong + "\n"};
        } else if (arg.size() > 1 && arg[0] == '-') {
            return UsageError{"zova-run: unknown option " + arg + "\n"};
        } else {
            positional.push_back(arg);
        }
    }
    for (const auto& e : options.exports)
        if (const auto wrong = e->finish()) return UsageError{"zova-run: " + *wrong + "\n"};
    if (positional.size() != 2) return UsageError{};
    options.model = positional[0];
    options.outdir = positional[1];
    return options;
}

}  // namespace zova::cli
