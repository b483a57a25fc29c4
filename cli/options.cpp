// Parsing zova-run's arguments.
#include "options.h"

#include <array>
#include <functional>
#include <string_view>

#include "cli/optionvalues.h"
#include "exports/exportlist.h"
#include "results/timeseries/seriestable.h"

namespace zova::cli {

// Printed on standard output for --help, and on standard error after each usage error.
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

namespace {

using Value = std::optional<std::string>;  // the argument after the option; nullopt when the arguments ended
using Wrong = std::optional<std::string>;  // the usage error, without "zova-run: "

// Used when an option that takes a value is the last argument, e.g. "--nodes needs a value".
std::string needsValue(std::string_view option) { return std::string(option) + " needs a value"; }

// Reads a rows option's value into `rows`.
Wrong readRows(std::string_view option, const Value& value, std::optional<RowRange>& rows) {
    // readRowRange's refusal already names the option and its value, so it is moved out as the
    // usage error. On success the optional is set, so a repeated option keeps its last value.
    if (!value) return needsValue(option);
    auto read = readRowRange(option, *value);
    if (auto* refusal = std::get_if<std::string>(&read)) return std::move(*refusal);
    rows = std::get<RowRange>(read);
    return std::nullopt;
}

Wrong readSeries(std::string_view option, const Value& value, ExportRequest& request) {
    if (!value) return needsValue(option);
    // The split fails only on more than six non-blank codes. A value that passes the split but in
    // which anySeriesField finds no field is refused on its own.
    request.series = splitSeriesCodes(*value);
    if (!request.series) return "--series takes at most six codes separated by ';'";
    if (!anySeriesField(*request.series)) return "--series names no series code";
    return std::nullopt;
}

Wrong readNodes(std::string_view option, const Value& value, ExportRequest& request) {
    if (!value) return needsValue(option);
    request.nodes = parseTimeListItems(*value);
    // The message echoes the raw value, e.g. "--nodes 1,-2: not a list N,N,...". Whether the items
    // lie in the tables is checked only after the run.
    if (!request.nodes) return "--nodes " + *value + ": not a list N,N,...";
    return std::nullopt;
}

Wrong readObserved(std::string_view option, const Value& value, ExportRequest& request) {
    // A missing value and an unreadable one share this message; for an unreadable one the value is
    // appended.
    const std::string wrong = std::string(option) + " needs NODE=FILE (a node number, then the file)";
    if (!value) return wrong;
    auto entry = parseObservedFile(*value);
    if (!entry) return wrong + ", not " + *value;
    // Each occurrence adds one entry, so --observed may be repeated, and the entries keep their
    // order.
    request.observed.push_back(std::move(*entry));
    return std::nullopt;
}

Wrong readCompare(std::string_view option, const Value& value, ExportRequest& request) {
    // An empty value such as --compare "" is refused like a missing one.
    if (!value || value->empty()) return std::string(option) + " needs a model file OTHER.zvf";
    request.compareWith = *value;
    return std::nullopt;
}

// One option of an export: a switch, or an option that takes the argument after it.
struct OptionReader {
    std::string_view option;
    // A switch takes no argument after it; its reader is called with nullopt as the value.
    bool isSwitch;
    std::function<Wrong(std::string_view option, const Value& value, ExportRequest& request)> read;
};

// The table is built once, on first use. An argument matches a reader only by its exact text, so
// an abbreviation falls through to the unknown-option error.
const std::array<OptionReader, 8>& optionReaders() {
    static const std::array<OptionReader, 8> readers{{
        {kStatisticsExport.option, false,
         [](auto option, const Value& value, ExportRequest& r) { return readRows(option, value, r.statistics); }},
        {kNodesExport.option, false, readNodes},
        {kSeriesExport.option, false, readSeries},
        {kSeriesRowsOption, false,
         [](auto option, const Value& value, ExportRequest& r) { return readRows(option, value, r.seriesRows); }},
        {kHarmonicsExport.option, false,
         [](auto option, const Value& value, ExportRequest& r) { return readRows(option, value, r.harmonics); }},
        {kSkillExport.option, false, readObserved},
        {kCalibrationExport.option, true,
         [](auto, const Value&, ExportRequest& r) -> Wrong {
             // The check that observations were given waits until after the last argument, in
             // unfinished, since --observed may come later on the line.
             r.calibrate = true;
             return std::nullopt;
         }},
        {kCompareExport.option, false, readCompare},
    }};
    return readers;
}

// After the last argument: the usage error of a request that is not whole.
Wrong unfinished(const ExportRequest& request) {
    // Both checks depend on options that may follow on the line, so they run only once all
    // arguments are read.
    if (request.seriesRows && !request.series) return std::string(kSeriesRowsOption) + " needs --series";
    if (request.calibrate && request.observed.empty()) return "--calibrate needs at least one --observed NODE=FILE";
    return std::nullopt;
}

}  // namespace

std::variant<RunnerOptions, Help, UsageError> parseOptions(int argc, char** argv) {
    RunnerOptions options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // --help stops the reading at once: later arguments are not looked at, but an error in an
        // earlier one has already been returned.
        if (arg == "--help" || arg == "-h") return Help{};
        const OptionReader* reader = nullptr;
        for (const OptionReader& r : optionReaders())
            if (arg == r.option) reader = &r;
        if (arg == "--answer-no") {
            options.answerNo = true;
        } else if (reader) {
            // The next argument is taken as the value even when it starts with '-'; "--nodes
            // --answer-no" reads "--answer-no" as the list. i then skips it. With no next argument
            // the reader gets nullopt and reports the missing value.
            const Value value = !reader->isSwitch && i + 1 < argc ? Value(argv[++i]) : std::nullopt;
            if (const Wrong wrong = reader->read(reader->option, value, options.exports))
                return UsageError{"zova-run: " + *wrong + "\n"};
        } else if (arg.size() > 1 && arg[0] == '-') {
            return UsageError{"zova-run: unknown option " + arg + "\n"};
        } else {
            positional.push_back(arg);
        }
    }
    if (const Wrong wrong = unfinished(options.exports)) return UsageError{"zova-run: " + *wrong + "\n"};
    // There must be exactly two positionals, the model and then the output folder. Otherwise the
    // UsageError has an empty message and only the usage is printed.
    if (positional.size() != 2) return UsageError{};
    options.model = positional[0];
    options.outdir = positional[1];
    return options;
}

}  // namespace zova::cli
