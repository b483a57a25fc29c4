// zova-run --series: the time series export of one graph, checked against the
// result tables the same run writes, and the refusals of wrong row ranges.
#include <vector>

#include "cli/runnerfixture.h"
#include "text/numtext.h"

namespace {

using zova::testing::readFile;
using zova::testing::Runner;
namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// A CR LF text as its lines; fails the test when a line lacks its CR.
Strings crlfLines(const std::string& text) {
    // Walks the text one LF at a time and keeps each line without its CR; empty text gives no
    // lines, and text after the last LF fails the test and is dropped.
    Strings lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const auto lf = text.find('\n', from);
        EXPECT_NE(lf, std::string::npos) << "last line without line end";
        if (lf == std::string::npos) break;
        // The lf > from test keeps the index in range, so an empty line ended by a bare LF counts
        // as a missing CR.
        EXPECT_TRUE(lf > from && text[lf - 1] == '\r') << "line " << lines.size() + 1;
        lines.push_back(text.substr(from, lf - from - 1));
        from = lf + 1;
    }
    return lines;
}

// Always yields at least one field: an empty line gives one empty field, and "a,,b," gives "a",
// "", "b", "".
Strings splitCommas(const std::string& line) {
    Strings fields;
    std::size_t from = 0;
    for (;;) {
        const auto comma = line.find(',', from);
        // With no comma left, the length npos takes the rest of the line as the last field.
        fields.push_back(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) return fields;
        from = comma + 1;
    }
}

// The cells of a result table file, [row][column].
std::vector<Strings> tableCells(const fs::path& csv) {
    // Row 0 is the header, so data row r of the run is cells[r], the same 1-based row numbers that
    // --series-rows uses.
    std::vector<Strings> cells;
    for (const std::string& line : crlfLines(readFile(csv))) cells.push_back(splitCommas(line));
    return cells;
}

// The column of `cells` whose header, blanks removed, is `code`.
int columnOf(const std::vector<Strings>& cells, const std::string& code) {
    // The search starts at column 1 because column 0 holds the date/time labels. On failure it
    // returns 0, so the expected file then repeats the dates, but the test has already failed.
    for (std::size_t c = 1; c < cells[0].size(); ++c)
        if (zova::trimBlanks(cells[0][c]) == code) return static_cast<int>(c);
    ADD_FAILURE() << code << " not in the table";
    return 0;
}

// A code and the result table whose header should hold it.
struct Series {
    std::string code;
    const char* table;  // "H.csv", ...
};

// The export file worked out from the result tables of the same run.
std::string expectedFile(const fs::path& out, const std::vector<Series>& series, int first, int last) {
    // Builds the header from the codes in the given order, then one line per row first..last
    // inclusive. For example, {H3, Q2} over rows 1-2 gives "time series", "date/time,H3,Q2", then
    // two lines of date, H3 and Q2 cells with their blanks trimmed.
    std::vector<std::vector<Strings>> tables;
    std::vector<int> columns;
    std::string text = "time series\r\ndate/time,";
    for (std::size_t i = 0; i < series.size(); ++i) {
        tables.push_back(tableCells(out / series[i].table));
        columns.push_back(columnOf(tables.back(), series[i].code));
        text += (i ? "," : "") + series[i].code;
    }
    text += "\r\n";
    // The date of every line comes from H.csv, which assumes that all the tables share the same
    // row labels.
    const std::vector<Strings> h = tableCells(out / "H.csv");
    for (int r = first; r <= last; ++r) {
        text += h[r][0] + ",";
        for (std::size_t i = 0; i < series.size(); ++i)
            text += (i ? "," : "") + std::string(zova::trimBlanks(tables[i][r][columns[i]]));
        text += "\r\n";
    }
    return text;
}

TEST_F(Runner, SeriesRunsOnEveryExampleWithItsFirstGraphSet) {
    int examples = 0;
    for (const auto& entry : fs::directory_iterator(ZOVA_EXAMPLES)) {
        if (entry.path().extension() != ".zvf") continue;
        ++examples;
        zova::Model model;
        ASSERT_EQ(zova::loadModelFile(entry.path().string(), model).status, zova::LoadStatus::Loaded);
        std::string codes;
        std::vector<Series> series;
        // Every field of the first graph set, blank ones included, goes into the ';' list, and
        // only the non-blank ones are expected as columns, which matches the rule that blank codes
        // name nothing.
        for (std::string_view field : zova::field::graphSets[0]) {
            const std::string text = model.text(field);
            codes += (codes.empty() ? "" : ";") + text;
            if (!zova::isBlank(text)) series.push_back({text, "H.csv"});
        }
        ASSERT_FALSE(series.empty()) << entry.path();
        for (const Series& s : series) ASSERT_EQ(s.code[0], 'H') << "the check below reads only H.csv";

        const fs::path out = dir / entry.path().stem();
        ASSERT_EQ(run("--series '" + codes + "' " + entry.path().string() + " " + out.string()), 0) << err;
        EXPECT_EQ(err, "");
        // One line of H.csv is its header, so the data rows run from 1 to its line count minus
        // one.
        const int rows = static_cast<int>(tableCells(out / "H.csv").size()) - 1;
        EXPECT_EQ(readFile(out / "series.txt"), expectedFile(out, series, 1, rows)) << entry.path();
    }
    EXPECT_GE(examples, 2);
}

TEST_F(Runner, SeriesFileOfASmallModel) {
    const std::string model = save(smallModel(), "small.zvf");
    const fs::path out = dir / "out";
    ASSERT_EQ(run("--series 'h3; Q2;m2 - a' " + model + " " + out.string()), 0) << err;
    const std::string text = readFile(out / "series.txt");
    const Strings lines = crlfLines(text);
    // Hourly rows for one day give 24 rows; with the two header lines that makes 26.
    ASSERT_EQ(lines.size(), 26u);  // "time series", the header, 24 hourly rows
    EXPECT_EQ(lines[0], "time series");
    EXPECT_EQ(lines[1], "date/time,H3,Q2,M2 - A");
    EXPECT_EQ(lines[2].substr(0, 17), "01/01/2000 00:00,");
    EXPECT_EQ(splitCommas(lines[2]).back(), "-0.73");
    EXPECT_EQ(lines[25].substr(0, 17), "01/01/2000 23:00,");
    // Each byte must be below 128, so the export holds only ASCII.
    for (unsigned char c : text) EXPECT_LT(c, 128);
    EXPECT_EQ(text, expectedFile(out, {{"H3", "H.csv"}, {"Q2", "Q.csv"}, {"M2 - A", "C.csv"}}, 1, 24));
}

TEST_F(Runner, SeriesRowsAreTheRowsDrawn) {
    const std::string model = save(smallModel(), "small.zvf");
    const struct {
        const char* rows;
        int first, last;
    } cases[] = {{"10-20", 10, 20}, {"1-24", 1, 24}, {"24-24", 24, 24}, {"1-1", 1, 1}, {"all", 1, 24}};
    for (const auto& c : cases) {
        // Each case writes to its own folder. rows10-20 is read again below, after the loop.
        const fs::path out = dir / (std::string("rows") + c.rows);
        ASSERT_EQ(run("--series-rows " + std::string(c.rows) + " --series 'V1;Q1' " + model + " " + out.string()), 0)
            << c.rows << "\n"
            << err;
        EXPECT_EQ(readFile(out / "series.txt"), expectedFile(out, {{"V1", "V.csv"}, {"Q1", "Q.csv"}}, c.first, c.last))
            << c.rows;
    }
    const Strings lines = crlfLines(readFile(dir / "rows10-20" / "series.txt"));
    // Rows 10 to 20 are 11 rows; with the two header lines that makes 13. Row 1 is 00:00, so row
    // 10 is 09:00.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[2].substr(0, 16), "01/01/2000 09:00");
    EXPECT_EQ(lines[12].substr(0, 16), "01/01/2000 19:00");
}

TEST_F(Runner, SeriesRefusesWrongRangesAndCodesBeforeWritingAnything) {
    const std::string model = save(smallModel(), "small.zvf");
    const struct {
        const char* args;
        const char* says;
    } cases[] = {
        {"--series H1 --series-rows 5-25", "--series-rows 5-25 lies outside the tables (rows 1-24)"},
        {"--series H1 --series-rows 0-5", "--series-rows 0-5 lies outside the tables (rows 1-24)"},
        {"--series H1 --series-rows 9-3", "--series-rows 9-3: FIRST comes after LAST"},
        {"--series H1 --series-rows 7", "--series-rows 7: not all or FIRST-LAST"},
        {"--series-rows 1-5", "--series-rows needs --series"},
        {"--series 'H1;H2;H3;Q1;Q2;V1;V2'", "at most six codes"},
        {"--series 'H1;;H2;H3;Q1;Q2;V1;V2;'", "at most six codes"},
        {"--series ' ; '", "names no series code"},
    };
    // Every case reuses one output path, because a refused run must exit with 2 and must never
    // create it.
    for (const auto& c : cases) {
        const fs::path out = dir / "refused";
        EXPECT_EQ(run(std::string(c.args) + " " + model + " " + out.string()), 2) << c.args;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.args << "\n" << err;
        EXPECT_FALSE(fs::exists(out)) << c.args;
    }
    // With --series as the last argument there is no value left to take.
    EXPECT_EQ(run(model + " " + (dir / "x").string() + " --series"), 2);
    EXPECT_NE(err.find("--series needs a value"), std::string::npos) << err;
}

// A blank code, between two ';' or after a trailing one, names nothing and
// does not count among the six.
TEST_F(Runner, SeriesTakesSixCodesWithBlankOnes) {
    const std::string model = save(smallModel(), "small.zvf");
    // Three spellings of the same six codes, with a trailing ';', a missing one, and leading,
    // doubled and blank codes. Each must give the same file with nothing on standard error.
    for (const char* codes : {"H1;H2;H3;Q1;Q2;V1;", "H1;H2;H3;Q1;Q2;V1", ";H1;H2;;H3;Q1;Q2;V1; ;"}) {
        // The folder is reused, so each run must rewrite series.txt.
        const fs::path out = dir / "six";
        ASSERT_EQ(run("--series '" + std::string(codes) + "' " + model + " " + out.string()), 0) << codes << "\n"
                                                                                                 << err;
        EXPECT_EQ(err, "") << codes;
        EXPECT_EQ(
            readFile(out / "series.txt"),
            expectedFile(
                out,
                {{"H1", "H.csv"}, {"H2", "H.csv"}, {"H3", "H.csv"}, {"Q1", "Q.csv"}, {"Q2", "Q.csv"}, {"V1", "V.csv"}},
                1, 24))
            << codes;
    }
}

TEST_F(Runner, SeriesOfCodesThatNameNothingIsDatesAndCommas) {
    const std::string model = save(smallModel(), "small.zvf");
    const fs::path out = dir / "out";
    // H9 is beyond the three nodes; the third text is longer than seven characters.
    ASSERT_EQ(run("--series 'H9;;m2 - a - b' --series-rows 1-2 " + model + " " + out.string()), 0) << err;
    EXPECT_EQ(readFile(out / "series.txt"), "time series\r\ndate/time,\r\n01/01/2000 00:00,\r\n01/01/2000 01:00,\r\n");
    EXPECT_EQ(err, "zova-run: --series: no result column for H9; M2 - A - B, left out\n");
}

// Standard error names the codes that name no column; the file is the
// graph's, the others' columns in their order.
TEST_F(Runner, SeriesSaysWhichCodesNameNoColumn) {
    const std::string model = save(smallModel(), "small.zvf");
    const fs::path out = dir / "out";
    // "q1" becomes Q1, and "5-3 " is trimmed and reported. The columns keep the order of the
    // codes, Q1 then H2.
    ASSERT_EQ(run("--series 'H999; q1;5-3 ;H2' " + model + " " + out.string()), 0) << err;
    EXPECT_EQ(err, "zova-run: --series: no result column for H999; 5-3, left out\n");
    EXPECT_EQ(readFile(out / "series.txt"), expectedFile(out, {{"Q1", "Q.csv"}, {"H2", "H.csv"}}, 1, 24));

    // The rerun writes into the same folder, and err is read afresh, so an empty err means no code
    // was reported this time.
    ASSERT_EQ(run("--series 'H1;m2 - a' " + model + " " + out.string()), 0) << err;
    EXPECT_EQ(err, "") << "every code names a column";
}

TEST_F(Runner, SeriesOfAnUnstableRunReadsTheCutTables) {
    const std::string model = save(unstableModel(), "unstable.zvf");
    const fs::path out = dir / "out";
    // An unstable run exits with 3 but still writes the export, taken from the tables as cut.
    EXPECT_EQ(run("--series H2 " + model + " " + out.string()), 3);
    const int rows = static_cast<int>(tableCells(out / "H.csv").size()) - 1;
    ASSERT_GE(rows, 1);
    // Three hourly days would give 72 rows; the cut tables hold fewer.
    EXPECT_LT(rows, 72);
    EXPECT_EQ(readFile(out / "series.txt"), expectedFile(out, {{"H2", "H.csv"}}, 1, rows));
}

TEST_F(Runner, UsageNamesTheSeriesOptions) {
    // --help exits with 0 and prints the usage to standard output, not standard error.
    EXPECT_EQ(run("--help"), 0);
    EXPECT_NE(out.find("--series CODES"), std::string::npos);
    EXPECT_NE(out.find("--series-rows ROWS"), std::string::npos);
}

}  // namespace
