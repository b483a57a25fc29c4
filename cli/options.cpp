// Parsing zova-run's arguments.
#include "options.h"

#include <vector>

#include "results/timeseries/seriestable.h"
#include "cli/longitudinalexports.h"
#include "text/numtext.h"

namespace zova::cli {

const char* const kUsage =
    "usage: zova-run [--answer-no] MODEL.zvf OUTDIR\n"
    "  Opens MODEL.zvf, runs \"Calculate time series\" and writes OUTDIR/H.csv, Q.csv, V.csv and C.csv.\n"
    "  Messages and questions go to standard error; questions are answered Yes, or No with --answer-no.\n"
    "  --series CODES [--series-rows FIRST-LAST]: also writes OUTDIR/series.txt, the file the time series\n"
    "    graph's CSV export writes for one graph. CODES holds up to six series codes separated by ';'\n"
    "    (e.g. 'h3; Q2;m2 - a'); FIRST-LAST are the result rows drawn, 1 the first output row; all by default.\n"
    "  --statistics ROWS  also writes OUTDIR/statistics.txt, the statistics graph's export over the\n"
    "                     result rows ROWS: all or FIRST-LAST (1 is the first output row).\n"
    "  --nodes ITEMS      also writes OUTDIR/nodes.txt, the node graphs' export with the time-list\n"
    "                     items ITEMS ticked: N,N,... (0 the header item, 1 the first output row).\n"
    "  A row outside the tables is refused before anything is written (exit status 2).\n"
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

std::optional<std::vector<std::string>> splitSeriesCodes(const std::string& codes) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        const auto semicolon = codes.find(';', from);
        fields.push_back(codes.substr(from, semicolon == std::string::npos ? std::string::npos : semicolon - from));
        if (semicolon == std::string::npos) break;
        from = semicolon + 1;
    }
    if (fields.size() > 6) return std::nullopt;
    return fields;
}

namespace {

// --series and --series-rows with their values; the request is whole once
// every argument has been read.
struct SeriesArguments {
    std::optional<std::vector<std::string>> fields;
    std::optional<RowRange> rows;

    std::optional<UsageError> take(const std::string& option, const std::string& value) {
        if (option == "--series") {
            fields = splitSeriesCodes(value);
            if (!fields) return UsageError{"zova-run: --series takes at most six codes separated by ';'\n"};
            if (!anySeriesField(*fields)) return UsageError{"zova-run: --series names no series code\n"};
        } else {
            rows = parseRowRange(value, false);
            if (!rows)
                return UsageError{"zova-run: --series-rows needs FIRST-LAST with 1 <= FIRST <= LAST, not " + value +
                                  "\n"};
        }
        return std::nullopt;
    }

    std::optional<UsageError> finish(RunnerOptions& options) const {
        if (rows && !fields) return UsageError{"zova-run: --series-rows needs --series\n"};
        if (fields) options.series = SeriesRequest{*fields, rows.value_or(RowRange{})};
        return std::nullopt;
    }
};

}  // namespace

std::variant<RunnerOptions, Help, UsageError> parseOptions(int argc, char** argv) {
    RunnerOptions options;
    SeriesArguments series;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return Help{};
        if (arg == "--answer-no") {
            options.answerNo = true;
        } else if (arg == "--series" || arg == "--series-rows") {
            if (i + 1 == argc) return UsageError{"zova-run: " + arg + " needs a value\n"};
            if (auto wrong = series.take(arg, argv[++i])) return *wrong;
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
    if (auto wrong = series.finish(options)) return *wrong;
    if (positional.size() != 2) return UsageError{};
    options.model = positional[0];
    options.outdir = positional[1];
    return options;
}

}  // namespace zova::cli
