// Series codes, their lookup in the result tables and the time series table.
#include "results/timeseries/seriestable.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/resultsbuilder.h"

namespace zova {
namespace {

using testing::ResultsBuilder;

// seriesCode trims blanks and tabs from both ends only, so inner blanks stay. It capitalises
// letters, Latin-1 ones included, while bytes with no Latin-1 capital, and ones already capital,
// pass unchanged. A blank field gives the empty code.
TEST(SeriesCodes, FieldTextBecomesATrimmedCapitalCode) {
    const struct {
        std::string field, code;
    } cases[] = {
        {"  h3  ", "H3"},
        {"\th3 \t", "H3"},
        {"m2 - a", "M2 - A"},
        {"Q2", "Q2"},
        {"   ", ""},
        {"", ""},
        {"h 3", "H 3"},                            // inner blanks stay
        {"\xE9t\xE0", "\xC9T\xC0"},                // Latin-1 e-acute, a-grave get their capitals
        {"\xF7\xFF\xDF\xB5", "\xF7\xFF\xDF\xB5"},  // division sign, y-diaeresis, sharp s, micro: no Latin-1 capital
        {"\xC9", "\xC9"},
    };
    for (const auto& c : cases) EXPECT_EQ(seriesCode(c.field), c.code) << c.field;
}

// The length limits are inclusive at 1 and 7: the empty code and an eight-character one are both
// refused.
TEST(SeriesCodes, OnlyOneToSevenCharactersAreLookedUp) {
    EXPECT_FALSE(isUsableSeriesCode(""));
    EXPECT_TRUE(isUsableSeriesCode("H"));
    EXPECT_TRUE(isUsableSeriesCode("1234567"));
    EXPECT_FALSE(isUsableSeriesCode("12345678"));
}

// A field counts once it holds any non-blank character, even a code too long to be usable, so the
// last case is true; an empty list counts as all blank.
TEST(SeriesCodes, NothingOpensWhenEveryFieldIsBlank) {
    EXPECT_FALSE(anySeriesField(std::vector<std::string>{"", "  ", "\t", "", "", ""}));
    EXPECT_FALSE(anySeriesField(std::vector<std::string>{}));
    EXPECT_TRUE(anySeriesField(std::vector<std::string>{"", " x"}));
    EXPECT_TRUE(anySeriesField(std::vector<std::string>{"", "", "", "", "", "TOO LONG CODE"}));
}

// Headers of the series columns a table built from `fields` holds, in order.
std::vector<std::string> headersFound(const RunResults& results, std::vector<std::string> fields) {
    const TimeSeriesTable table(results, fields);
    std::vector<std::string> headers;
    // Series columns are numbered from 1, column 0 being the date column, so the loop runs up to
    // and including seriesCount.
    for (int j = 1; j <= table.seriesCount(); ++j) headers.emplace_back(table.header(j));
    return headers;
}

TEST(SeriesCodes, LookupFindsTheColumnsTheCodesName) {
    // Headers are compared as the cells hold them, padded on the left, while lookup matches the
    // trimmed, capitalised code. "H03" names no column though node 3 exists, and "V2 - A" is
    // looked for only among the velocities. Codes that find nothing are skipped without leaving a
    // gap, and a code given twice gives two columns.
    const RunResults results = ResultsBuilder().branches(5).rows(4).build();  // 6 nodes, no boundary B
    const struct {
        std::vector<std::string> fields;
        std::vector<std::string> headers;
    } cases[] = {
        {{" h3 "}, {"     H3"}},
        {{"m2 - a"}, {"M2 - A"}},
        {{"P1 - A"}, {"P1 - A"}},
        {{"H6", "q5", "v1"}, {"     H6", "    Q5", "    V1"}},
        {{"H0"}, {}},
        {{"H7"}, {}},  // above nrnode
        {{"Q6"}, {}},  // above nrbran
        {{"V6"}, {}},
        {{"H03"}, {}},
        {{"H 3"}, {}},
        {{"K1 - B"}, {}},  // boundary B not applied: its columns are not shown
        {{"X1"}, {}},
        {{"V2 - A"}, {}},  // looked for among the velocities
        {{"Q9", "", "H2"}, {"     H2"}},
        {{"H2", "h2"}, {"     H2", "     H2"}},
        {{"M2 - A  B"}, {}},  // eight characters
        {{"", "", "", "", "", ""}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(headersFound(results, c.fields), c.headers) << ::testing::PrintToString(c.fields);
}

TEST(SeriesCodes, BoundaryBColumnsAreFoundWhenApplied) {
    // boundaryB adds the K and P columns of boundary B to the C table; with two branches and three
    // rows, K1 - B sits in column 10 of it.
    const RunResults results = ResultsBuilder().branches(2).rows(3).boundaryB().build();
    EXPECT_EQ(headersFound(results, {"k1 - b", "P1 - B"}), (std::vector<std::string>{"K1 - B", "P1 - B"}));
    EXPECT_EQ(columnsForCode(results.grid_C, "K1 - B"), std::vector<int>{10});
}

TEST(SeriesCodes, ColumnsBeyondTheColumnCountAreNotSearched) {
    // A shorter chain after a longer run: the old headers stay in the cells.
    RunResults results = ResultsBuilder().branches(5).rows(3).build();
    // Only the count shrinks: columns 4 and 5 keep their H4 and H5 headers, yet lookup stops at
    // column 3.
    results.grid_H.setColCount(4);
    EXPECT_EQ(columnsForCode(results.grid_H, "H3"), std::vector<int>{3});
    EXPECT_EQ(columnsForCode(results.grid_H, "H4"), std::vector<int>{});
    // The table is chosen from the code's first letter, H, Q or V, whether or not a column
    // matches; the other codes here, the empty one included, go to the C table.
    EXPECT_EQ(&gridForCode(results, "H4"), &results.grid_H);
    EXPECT_EQ(&gridForCode(results, "Q4"), &results.grid_Q);
    EXPECT_EQ(&gridForCode(results, "V4"), &results.grid_V);
    EXPECT_EQ(&gridForCode(results, "M2 - A"), &results.grid_C);
    EXPECT_EQ(&gridForCode(results, ""), &results.grid_C);
}

TEST(TimeSeriesTable, HoldsDatesAndWholeResultColumnsVerbatim) {
    // These are five rows half an hour apart from 06:00. Row 0 holds the headers, so rowCount is 6
    // and row 5 is 08:00. The blank fields and Q9, above the three branches, are dropped, leaving
    // three series after the date column. Cells are addressed as cell(column, row) and hold the
    // result tables' text unchanged.
    const RunResults results = ResultsBuilder().branches(3).rows(5).start(2000, 1, 1, 6, 0).outputStep(30).build();
    const std::vector<std::string> fields{"", "Q9", "q2", "h3", "", "m2 - a"};
    const TimeSeriesTable table(results, fields);
    EXPECT_EQ(table.rowCount(), 6);
    EXPECT_EQ(table.seriesCount(), 3);
    EXPECT_EQ(table.columnCount(), 4);
    EXPECT_EQ(table.cell(0, 0), "Date time");
    EXPECT_EQ(table.cell(0, 1), "01/01/2000 06:00");
    EXPECT_EQ(table.dateTime(5), "01/01/2000 08:00");
    EXPECT_EQ(table.cell(1, 0), "    Q2");
    EXPECT_EQ(table.code(1), "Q2");
    EXPECT_EQ(table.cell(1, 3), "-203.00");
    EXPECT_EQ(table.cell(2, 0), "     H3");
    EXPECT_EQ(table.cell(2, 5), "3.005000");
    EXPECT_EQ(table.cell(3, 0), "M2 - A");
    EXPECT_EQ(table.cell(3, 2), "1.02");
    // Columns past the last series up to kColumns, and any row or column outside the table, read
    // as empty text.
    for (int col = 4; col < TimeSeriesTable::kColumns; ++col) EXPECT_EQ(table.cell(col, 1), "") << col;
    EXPECT_EQ(table.cell(1, 6), "");  // past the last row
    EXPECT_EQ(table.cell(-1, 1), "");
}

TEST(TimeSeriesTable, RowCountIsThatOfTheVelocityTable) {
    RunResults results = ResultsBuilder().branches(2).rows(5).build();
    // A shorter run after a longer one: only the counts shrink.
    for (ResultTable* t : {&results.grid_H, &results.grid_Q, &results.grid_V, &results.grid_C}) t->setRowCount(4);
    // With every count cut to 4, data rows 1 to 3 remain: row 4 reads empty in the series and the
    // date columns, although its cells still hold the longer run's text.
    const TimeSeriesTable table(results, std::vector<std::string>{"H1"});
    EXPECT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.cell(1, 3), "1.003000");
    EXPECT_EQ(table.cell(1, 4), "");
    EXPECT_EQ(table.dateTime(4), "");
}

TEST(TimeSeriesTable, EverySkippedCodeLeavesAnEmptyTableWithItsDates) {
    const RunResults results = ResultsBuilder().branches(2).rows(3).build();
    // Node 9 lies beyond the three nodes and the other code is over seven characters, so no series
    // is kept. The date column still covers all three rows, an hour apart from 00:00.
    const TimeSeriesTable table(results, std::vector<std::string>{"H9", "TOOLONGCODE"});
    EXPECT_EQ(table.seriesCount(), 0);
    EXPECT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.dateTime(3), "01/01/2000 02:00");
    EXPECT_EQ(table.cell(1, 0), "");
}

TEST(TimeSeriesTable, KeepsAtMostSixSeries) {
    const RunResults results = ResultsBuilder().branches(3).rows(2).build();
    // All seven codes are usable with three branches, but only the first six are kept: series 6 is
    // Q2, and Q3 is dropped.
    const TimeSeriesTable table(results, std::vector<std::string>{"H1", "H2", "H3", "H4", "Q1", "Q2", "Q3"});
    EXPECT_EQ(table.seriesCount(), 6);
    EXPECT_EQ(table.code(6), "Q2");
}

}  // namespace
}  // namespace zova
