// zova-run --statistics and --nodes end to end: every example, the exact files
// for a small model (worked out from the tables the runner writes beside
// them) and the refusal of rows outside the tables.
#include <algorithm>
#include <cmath>

#include "cli/runnerfixture.h"
#include "text/numtext.h"

namespace {

using zova::testing::readFile;
using zova::testing::Runner;
namespace fs = std::filesystem;

using Rows = std::vector<std::vector<std::string>>;

// Splits text at each CR LF and drops the terminators, so "a\r\nb\r\n" gives {"a", "b"}. Text left
// after the last CR LF is not returned but fails the test, so every file read here must end in CR
// LF. Empty text gives no lines.
std::vector<std::string> splitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

// Splits each line at every comma, with no quoting; a line without a comma is one cell. Row 0 is
// the header, so the runner's row r is rows[r].
Rows readCsv(const fs::path& p) {
    Rows rows;
    for (const std::string& line : splitCrLf(readFile(p))) {
        std::vector<std::string> cells;
        std::size_t start = 0, comma;
        while ((comma = line.find(',', start)) != std::string::npos) {
            cells.push_back(line.substr(start, comma - start));
            start = comma + 1;
        }
        cells.push_back(line.substr(start));
        rows.push_back(cells);
    }
    return rows;
}

// Table cells carry padding blanks (a header reads "     H1"), and the expected exports use the
// cells without them.
std::string trimmed(const std::string& s) { return std::string(zova::trimBlanks(s)); }

// The statistics file of rows first..last of the tables, computed here.
std::string expectedStatistics(const fs::path& dir, int first, int last) {
    // Row indices count from the header at 0, so first and last are the runner's own row numbers.
    // Column 0 of those rows gives the "from" and "to" times.
    const Rows h = readCsv(dir / "H.csv");
    std::string out =
        "Statistics graph\r\nfrom " + h[first][0] + " to " + h[last][0] + "\r\nnode/branch , Max , min, avarage\r\n";
    // Writes one line per data column of H, Q and V, in that order. Each line holds the column's
    // name, its maximum, its minimum and its mean to two decimals.
    for (const char* name : {"H.csv", "Q.csv", "V.csv"}) {
        const Rows t = readCsv(dir / name);
        for (std::size_t k = 1; k < t[0].size(); ++k) {
            // The infinite starting bounds give way to the first value. A single row (first ==
            // last) therefore yields that value as both maximum and minimum.
            long double hi = -INFINITY, lo = INFINITY, sum = 0;
            // The mean divides by the row count, last - first + 1. Rows 3-5 holding 1, 2 and 4
            // give 7 / 3, written 2.33.
            for (int r = first; r <= last; ++r) {
                const long double v = *zova::parseExtended(t[r][k]);
                hi = std::max(hi, v), lo = std::min(lo, v), sum += v;
            }
            out += trimmed(t[0][k]) + "," + zova::formatGeneral(static_cast<double>(hi)) + "," +
                   zova::formatGeneral(static_cast<double>(lo)) + "," +
                   zova::formatFixed(static_cast<double>(sum / (last - first + 1)), 2) + "\r\n";
        }
    }
    return out;
}

// The node graph file with the rows `ticked` (header item 0 never drawn).
std::string expectedNodes(const fs::path& dir, const std::vector<int>& ticked) {
    // Writes two header lines, then one line per ticked row and column for each of H, Q and V. A
    // line of two blanks separates the tables but does not come before H.
    std::string out = "Node graph series\r\ndate/time , x-value , y-value\r\n";
    const char* names[] = {"H.csv", "Q.csv", "V.csv"};
    for (int q = 0; q < 3; ++q) {
        if (q > 0) out += "  \r\n";
        const Rows t = readCsv(dir / names[q]);
        // Rows are taken in the order given and item 0 is skipped. Callers therefore pass the rows
        // the runner is expected to draw, not the raw option.
        for (int r : ticked) {
            if (r == 0) continue;
            // Each line holds the row's date/time, then a code made of the table's letter and the
            // column number (column 2 of Q.csv is Q2), then the trimmed value.
            for (std::size_t k = 1; k < t[r].size(); ++k)
                out += t[r][0] + "," + std::string(1, "HQV"[q]) + std::to_string(k) + "," + trimmed(t[r][k]) + "\r\n";
        }
    }
    return out;
}

// Runs every shipped example with all rows and items 1 and 10. "all" is checked as rows 1 to N,
// where N is the number of lines in H.csv after its header.
TEST_F(Runner, StatisticsAndNodesOfEveryExample) {
    int examples = 0;
    for (const auto& entry : fs::directory_iterator(ZOVA_EXAMPLES)) {
        if (entry.path().extension() != ".zvf") continue;
        ++examples;
        const fs::path out = dir / entry.path().stem();
        ASSERT_EQ(run("--statistics all --nodes 1,10 " + entry.path().string() + " " + out.string()), 0)
            << entry.path() << "\n"
            << err;
        EXPECT_EQ(err, "");
        const int rows = static_cast<int>(readCsv(out / "H.csv").size()) - 1;
        EXPECT_EQ(readFile(out / "statistics.txt"), expectedStatistics(out, 1, rows)) << entry.path();
        EXPECT_EQ(readFile(out / "nodes.txt"), expectedNodes(out, {1, 10})) << entry.path();
    }
    // Requires at least two examples, so the loop cannot pass by finding none.
    EXPECT_GE(examples, 2);
}

TEST_F(Runner, StatisticsAndNodesOfASmallModel) {
    const std::string model = save(smallModel(), "small.zvf");  // 2 branches, 24 hourly rows
    const fs::path out = dir / "t";
    // The raw list 7,0,2,7 is expected to be drawn as rows 2 then 7: item 0 is dropped, the repeat
    // is written once, and the order is ascending.
    ASSERT_EQ(run("--statistics 3-5 --nodes 7,0,2,7 " + model + " " + out.string()), 0) << err;
    const std::string statistics = readFile(out / "statistics.txt");
    EXPECT_EQ(statistics, expectedStatistics(out, 3, 5));
    // Three header lines, plus one line per column: H1-H3, Q1-Q2 and V1-V2 of the two-branch
    // model.
    EXPECT_EQ(splitCrLf(statistics).size(), 3u + 3 + 2 + 2);
    // Hourly rows start at 00:00 in row 1, so row 3 is 02:00 and row 5 is 04:00.
    EXPECT_EQ(statistics.rfind("Statistics graph\r\nfrom 01/01/2000 02:00 to 01/01/2000 04:00\r\n", 0), 0u);
    const std::string nodes = readFile(out / "nodes.txt");
    EXPECT_EQ(nodes, expectedNodes(out, {2, 7}));
    // Two header lines, 2 rows × 3 nodes of H, a separator, 2 × 2 of Q, a separator and 2 × 2 of
    // V: 19 lines.
    EXPECT_EQ(splitCrLf(nodes).size(), 2u + 2 * 3 + 1 + 2 * 2 + 1 + 2 * 2);

    // The first output row: every velocity is 0.
    ASSERT_EQ(run("--statistics 1-1 " + model + " " + (dir / "first").string()), 0) << err;
    const auto lines = splitCrLf(readFile(dir / "first" / "statistics.txt"));
    // A single row still gives ten lines. Entries 8 and 9 are the two velocity columns, whose
    // maximum, minimum and mean all equal that row's 0.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[8], "V1,0,0,0.00");
    EXPECT_EQ(lines[9], "V2,0,0,0.00");
    // No nodes file is written without --nodes.
    EXPECT_FALSE(fs::exists(dir / "first" / "nodes.txt"));
}

TEST_F(Runner, NodesOfTheHeaderItemOnlyHoldNoDataLines) {
    const std::string model = save(smallModel(), "small.zvf");
    ASSERT_EQ(run("--nodes 0 " + model + " " + (dir / "t").string()), 0) << err;
    // When only item 0 is asked for, the file holds the header lines and the two separators with
    // no data lines; without --statistics there is no statistics file.
    EXPECT_EQ(readFile(dir / "t" / "nodes.txt"), "Node graph series\r\ndate/time , x-value , y-value\r\n  \r\n  \r\n");
    EXPECT_FALSE(fs::exists(dir / "t" / "statistics.txt"));
}

TEST_F(Runner, RowsOfTheLastOutputAreAccepted) {
    const std::string model = save(smallModel(), "small.zvf");
    // Row 24, the last data row of the small model, is the upper bound for both options and is
    // accepted.
    ASSERT_EQ(run("--statistics 24-24 --nodes 24 " + model + " " + (dir / "t").string()), 0) << err;
    EXPECT_EQ(readFile(dir / "t" / "statistics.txt"), expectedStatistics(dir / "t", 24, 24));
    EXPECT_EQ(readFile(dir / "t" / "nodes.txt"), expectedNodes(dir / "t", {24}));
}

TEST_F(Runner, RefusesRowsOutsideTheTablesBeforeWritingAnything) {
    const std::string model = save(smallModel(), "small.zvf");  // 24 data rows
    struct Case {
        const char* options;
        const char* message;  // the first line on standard error
    };
    // Refused: ranges past row 24 or starting at 0, reversed ranges, a lone number, "All" with a
    // capital letter, negative items, empty items and a blank inside the list. The case with
    // "--statistics all" shows that a valid option does not hide a fault in the other one.
    const Case cases[] = {
        {"--statistics 20-25", "zova-run: --statistics 20-25 lies outside the tables (rows 1-24)"},
        {"--statistics 25-30", "zova-run: --statistics 25-30 lies outside the tables (rows 1-24)"},
        {"--nodes 1,25", "zova-run: --nodes 25 is not an item of the time list (0 and rows 1-24)"},
        {"--statistics all --nodes 3,99", "zova-run: --nodes 99 is not an item of the time list (0 and rows 1-24)"},
        {"--statistics 5-2", "zova-run: --statistics 5-2: FIRST comes after LAST"},
        {"--statistics 0-3", "zova-run: --statistics 0-3 lies outside the tables (rows 1-24)"},
        {"--statistics 3", "zova-run: --statistics 3: not all or FIRST-LAST"},
        {"--statistics All", "zova-run: --statistics All: not all or FIRST-LAST"},
        {"--nodes -1", "zova-run: --nodes -1: not a list N,N,..."},
        {"--nodes 1,,2", "zova-run: --nodes 1,,2: not a list N,N,..."},
        {"--nodes 1,", "zova-run: --nodes 1,: not a list N,N,..."},
        {"--nodes '1, 2'", "zova-run: --nodes 1, 2: not a list N,N,..."},
        {"--nodes x", "zova-run: --nodes x: not a list N,N,..."},
    };
    for (const Case& c : cases) {
        const fs::path out = dir / "t";
        EXPECT_EQ(run(std::string(c.options) + " " + model + " " + out.string()), 2) << c.options;
        // Only the first line of standard error is compared; whatever follows it is not checked.
        EXPECT_EQ(err.substr(0, err.find('\n')), c.message) << c.options;
        // Exit status 2 and no output folder: the rows are checked before anything is written.
        EXPECT_FALSE(fs::exists(out)) << c.options;
    }
    // An option given as the last argument has no value to read, and it too is refused with status
    // 2.
    EXPECT_EQ(run(model + " " + (dir / "t").string() + " --nodes"), 2);
    EXPECT_EQ(err.substr(0, err.find('\n')), "zova-run: --nodes needs a value");
}

TEST_F(Runner, UsageNamesTheExports) {
    EXPECT_EQ(run("--help"), 0);
    EXPECT_NE(out.find("--statistics ROWS"), std::string::npos);
    EXPECT_NE(out.find("--nodes ITEMS"), std::string::npos);
    EXPECT_NE(out.find("OUTDIR/statistics.txt"), std::string::npos);
    EXPECT_NE(out.find("OUTDIR/nodes.txt"), std::string::npos);
}

}  // namespace
