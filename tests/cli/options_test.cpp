// zova-run's command line read into its request: every export's option read
// into its own part of the request, --calibrate a switch that needs
// observations, and the usage errors of values that do not read.
#include "cli/options.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "cli/optionvalues.h"
#include "exports/exportlist.h"

namespace zova::cli {
namespace {

// Prepends the program name as argv[0] and points argv into the strings of args. args is taken by
// value, so those pointers stay valid for the parseOptions call.
std::variant<RunnerOptions, Help, UsageError> parse(std::vector<std::string> args) {
    args.insert(args.begin(), "zova-run");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data());
}

// The parts of a request that are asked for, by the option that asks.
std::vector<std::string> askedParts(const ExportRequest& r) {
    std::vector<std::string> parts;
    if (r.statistics) parts.push_back("--statistics");
    if (r.nodes) parts.push_back("--nodes");
    if (r.series) parts.push_back("--series");
    if (r.seriesRows) parts.push_back("--series-rows");
    if (r.harmonics) parts.push_back("--harmonics");
    if (!r.observed.empty()) parts.push_back("--observed");
    if (r.calibrate) parts.push_back("--calibrate");
    if (r.compareWith) parts.push_back("--compare");
    return parts;
}

// Only the model and output folder are given, so no export part is set and --answer-no is off.
TEST(RunnerOptions, NothingIsAskedOfTheExportsUnlessAnOptionAsks) {
    const auto parsed = parse({"m.zvf", "out"});
    ASSERT_TRUE(std::holds_alternative<RunnerOptions>(parsed));
    const RunnerOptions& options = std::get<RunnerOptions>(parsed);
    EXPECT_EQ(options.model, "m.zvf");
    EXPECT_EQ(options.outdir, "out");
    EXPECT_FALSE(options.answerNo);
    EXPECT_TRUE(askedParts(options.exports).empty());
}

// Each option of the export list is read, into its own part of the request
// only; --series-rows comes with --series and --calibrate with --observed.
TEST(RunnerOptions, EveryExportOptionIsReadIntoItsOwnPart) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {{"--statistics", "2-5"}, {"--statistics"}},
        {{"--nodes", "0,3"}, {"--nodes"}},
        {{"--series", "H1;Q2"}, {"--series"}},
        {{"--series", "H1", "--series-rows", "all"}, {"--series", "--series-rows"}},
        {{"--harmonics", "all"}, {"--harmonics"}},
        {{"--observed", "3=h3.csv"}, {"--observed"}},
        {{"--calibrate", "--observed", "3=h3.csv"}, {"--observed", "--calibrate"}},
        {{"--compare", "other.zvf"}, {"--compare"}},
    };
    // Collects every part the cases ask for. It must equal the options of kRunnerExports plus
    // --series-rows, so an export added to the list without a case here fails the test.
    std::set<std::string> options;
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"m.zvf", "out"});
        const auto parsed = parse(args);
        ASSERT_TRUE(std::holds_alternative<RunnerOptions>(parsed)) << c.args.front();
        const RunnerOptions& o = std::get<RunnerOptions>(parsed);
        EXPECT_EQ(askedParts(o.exports), c.asked) << c.args.front();
        EXPECT_EQ(o.model, "m.zvf") << c.args.front();
        options.insert(c.asked.begin(), c.asked.end());
    }
    // Every export of the list, and the rows of --series.
    std::set<std::string> listed{std::string(kSeriesRowsOption)};
    for (const Export* e : kRunnerExports) listed.insert(std::string(e->option));
    EXPECT_EQ(options, listed);

    // Options stand between and after the positional arguments, and repeated --observed entries
    // keep their order.
    const RunnerOptions o = std::get<RunnerOptions>(
        parse({"--observed", "6=a.csv", "--observed", "16=b.csv", "--series", "h3; Q2", "--series-rows", "10-20",
               "--compare", "o.zvf", "--nodes", "1,10", "--answer-no", "m.zvf", "out"}));
    EXPECT_EQ(o.exports.observed, (std::vector<compare::ObservationEntry>{{6, "a.csv"}, {16, "b.csv"}}));
    // --series splits only at ';': the blank before Q2 and the lower-case h are kept as written.
    EXPECT_EQ(*o.exports.series, (std::vector<std::string>{"h3", " Q2"}));
    EXPECT_EQ(o.exports.seriesRows->text(), "10-20");
    EXPECT_EQ(o.exports.compareWith, "o.zvf");
    // Items stay in the order written; the parser neither sorts nor drops them.
    EXPECT_EQ(o.exports.nodes, (std::vector<int>{1, 10}));
    EXPECT_TRUE(o.answerNo);
}

// --calibrate is a switch: it takes no value, and needs an --observed file.
TEST(RunnerOptions, CalibrateIsASwitchThatNeedsObservations) {
    // --calibrate comes before the model and --observed after it, so options may stand on either
    // side of the positional arguments.
    const auto parsed = parse({"--calibrate", "m.zvf", "--observed", "3=h3.csv", "out"});
    ASSERT_TRUE(std::holds_alternative<RunnerOptions>(parsed));
    EXPECT_TRUE(std::get<RunnerOptions>(parsed).exports.calibrate);
    EXPECT_EQ(std::get<RunnerOptions>(parsed).outdir, "out");

    const auto alone = parse({"--calibrate", "m.zvf", "out"});
    ASSERT_TRUE(std::holds_alternative<UsageError>(alone));
    EXPECT_EQ(std::get<UsageError>(alone).message, "zova-run: --calibrate needs at least one --observed NODE=FILE\n");

    // Refused: no '=', no node number, node 0, a node that is not a number, and an empty file
    // name.
    for (const char* wrong : {"3", "=h3.csv", "0=h3.csv", "x=h3.csv", "3="}) {
        const auto refused = parse({"--observed", wrong, "m.zvf", "out"});
        ASSERT_TRUE(std::holds_alternative<UsageError>(refused)) << wrong;
        EXPECT_EQ(
            std::get<UsageError>(refused).message,
            "zova-run: --observed needs NODE=FILE (a node number, then the file), not " + std::string(wrong) + "\n");
    }
}

// Each value that does not read is a usage error whose message ends in a newline. A lone model
// with no output folder gives an error with an empty message.
TEST(RunnerOptions, ValuesThatDoNotReadAreUsageErrors) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--series-rows", "1-3", "m.zvf", "out"}, "zova-run: --series-rows needs --series\n"},
        {{"--series", "H1;H2;H3;Q1;Q2;V1;V2", "m.zvf", "out"},
         "zova-run: --series takes at most six codes separated by ';'\n"},
        {{"--series", " ; ", "m.zvf", "out"}, "zova-run: --series names no series code\n"},
        {{"--nodes", "1,x", "m.zvf", "out"}, "zova-run: --nodes 1,x: not a list N,N,...\n"},
        {{"--harmonics", "9-5", "m.zvf", "out"}, "zova-run: --harmonics 9-5: FIRST comes after LAST\n"},
        {{"--statistics", "9", "m.zvf", "out"}, "zova-run: --statistics 9: not all or FIRST-LAST\n"},
        {{"m.zvf", "out", "--compare"}, "zova-run: --compare needs a model file OTHER.zvf\n"},
        {{"m.zvf", "out", "--statistics"}, "zova-run: --statistics needs a value\n"},
        {{"--frobnicate", "m.zvf", "out"}, "zova-run: unknown option --frobnicate\n"},
        {{"m.zvf"}, ""},
    };
    for (const auto& c : cases) {
        const auto parsed = parse(c.args);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << c.message;
        EXPECT_EQ(std::get<UsageError>(parsed).message, c.message);
    }
    // --help is honoured even though the output folder is missing.
    EXPECT_TRUE(std::holds_alternative<Help>(parse({"m.zvf", "--help"})));
}

TEST(OptionValues, ReadTheirTexts) {
    // The reader accepts 0-7 because bounds against the table rows are checked later, when the
    // runner refuses 0-3 as outside rows 1-24. Its error text lacks the "zova-run: " prefix and
    // the newline that the parser's messages carry.
    EXPECT_EQ(std::get<RowRange>(readRowRange("--statistics", "all")).text(), "all");
    EXPECT_EQ(std::get<RowRange>(readRowRange("--statistics", "0-7")).text(), "0-7");
    EXPECT_EQ(std::get<std::string>(readRowRange("--harmonics", "-3")), "--harmonics -3: not all or FIRST-LAST");
    EXPECT_EQ(parseTimeListItems("0,12,3"), (std::vector<int>{0, 12, 3}));
    // Refused: empty text, a leading or trailing comma, a blank, a minus sign and a letter.
    for (const char* wrong : {"", "1,", ",1", "1 ,2", "-1", "a"}) EXPECT_FALSE(parseTimeListItems(wrong)) << wrong;
    // Empty pieces are kept, including the trailing one, so "H1;;Q2;" gives four. It is the parser
    // that refuses " ; " as naming no code.
    EXPECT_EQ(splitSeriesCodes("H1;;Q2;"), (std::vector<std::string>{"H1", "", "Q2", ""}));
    // Only the first '=' splits, so the file name may itself contain '='.
    EXPECT_EQ(parseObservedFile("12=dir/a=b.csv"), (compare::ObservationEntry{12, "dir/a=b.csv"}));
    EXPECT_FALSE(parseObservedFile("12"));
}

}  // namespace
}  // namespace zova::cli
