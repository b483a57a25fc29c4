// The statistics table's texts: captions, headers, number forms per quantity
// and the window titles.
#include <gtest/gtest.h>

#include "results/longitudinal/statisticstable.h"
#include "support/resultsbuilder.h"

namespace zova {
namespace {

using testing::ResultsBuilder;

// One branch, two rows: every node and branch has maximum 1.75, minimum 1.25
// and average 1.5, except H2 and V1 whose maximum is 2.5 (average 1.875).
Statistics worked() {
    // H1 reads 1.25 and 1.75. H2 and V1 read 1.25 and 2.5, so their average is 3.75 / 2 = 1.875,
    // shown as 1.88.
    const RunResults results = ResultsBuilder(1)
                                   .row("01/01/2000 00:00", {"1.250000", "1.250000"}, {"1.25"}, {"1.250000"})
                                   .row("01/01/2000 01:00", {"1.750000", "2.500000"}, {"1.75"}, {"2.500000"});
    return computeStatisticsOverAll(results);
}

// Reads rows 0 to 3 of column c: the header, then the maximum, minimum and average.
std::vector<std::string> column(const StatisticsTable& t, int c) {
    return {t.cell(c, 0), t.cell(c, 1), t.cell(c, 2), t.cell(c, 3)};
}

// Column 0 holds the captions, and each further column is one node or branch, so H has 3 columns
// and Q and V have 2. H and Q show extremes in general form ("2.5"), V shows them with two
// decimals ("2.50"), and all averages use two decimals.
TEST(StatisticsTable, NumberFormsPerQuantity) {
    const Statistics s = worked();
    struct Case {
        LineQuantity code;
        int columns;
        std::vector<std::vector<std::string>> expected;  // columns 0, 1, ...
    };
    const std::vector<std::string> captions = {"", "Maximum ", "Minimum ", "Average "};
    const Case cases[] = {
        {LineQuantity::H, 3, {captions, {"  H1", "1.75", "1.25", "1.50"}, {"  H2", "2.5", "1.25", "1.88"}}},
        {LineQuantity::Q, 2, {captions, {"  Q1", "1.75", "1.25", "1.50"}}},
        {LineQuantity::V, 2, {captions, {"  V1", "2.50", "1.25", "1.88"}}},
    };
    for (const Case& c : cases) {
        const StatisticsTable t = statisticsTable(s, c.code);
        ASSERT_EQ(t.columnCount(), c.columns);
        for (int col = 0; col < c.columns; ++col)
            EXPECT_EQ(column(t, col), c.expected[col]) << static_cast<int>(c.code) << " column " << col;
    }
}

TEST(StatisticsTable, GeneralFormAndTwoDecimals) {
    // Extremes that show the difference between the forms; Q averages use the
    // wider pattern, which reads the same.
    Statistics s;
    s.maxH = {100000000.0L, 0.1L};
    s.minH = {-0.000001L, -3.0L};  // very small: exponent form
    s.averageH = {1234.565L, -0.004L};
    s.maxQ = {12345.678L};
    s.minQ = {-1.0L / 3};
    s.averageQ = {1234567.891L};
    s.maxV = {0.999L};
    s.minV = {-0.005L};
    s.averageV = {0.0L};
    const StatisticsTable h = statisticsTable(s, LineQuantity::H);
    // The average 1234.565 shows as 1234.57, and -0.004 shows as "0.00" with no sign.
    EXPECT_EQ(column(h, 1), (std::vector<std::string>{"  H1", "100000000", "-1E-6", "1234.57"}));
    EXPECT_EQ(column(h, 2), (std::vector<std::string>{"  H2", "0.1", "-3", "0.00"}));
    const StatisticsTable q = statisticsTable(s, LineQuantity::Q);
    // Q extremes keep up to 15 significant digits, so -1/3 becomes -0.333333333333333. The Q
    // average is still cut to two decimals.
    EXPECT_EQ(column(q, 1), (std::vector<std::string>{"  Q1", "12345.678", "-0.333333333333333", "1234567.89"}));
    const StatisticsTable v = statisticsTable(s, LineQuantity::V);
    // V rounds every value to two decimals: 0.999 becomes 1.00 and -0.005 becomes -0.01.
    EXPECT_EQ(column(v, 1), (std::vector<std::string>{"  V1", "1.00", "-0.01", "0.00"}));
}

TEST(StatisticsTable, TitlesNameTheRange) {
    const RunResults results = ResultsBuilder(1)
                                   .row("01/01/2000 00:00", {"1", "1"}, {"1"}, {"1"})
                                   .row("01/01/2000 01:00", {"1", "1"}, {"1"}, {"1"})
                                   .row("01/01/2000 02:00", {"1", "1"}, {"1"}, {"1"});
    // Rows 2 to 3 are the rows at 01:00 and 02:00, since row 1 is the first data row. Each title
    // keeps its own spacing before "from".
    const Statistics block = computeStatistics(results, 2, 3);
    EXPECT_EQ(statisticsTable(block, LineQuantity::H).title,
              "Waterlevel statistics (m) from 01/01/2000 01:00 to 01/01/2000 02:00");
    EXPECT_EQ(statisticsTable(block, LineQuantity::Q).title,
              "Discharge statistics (m3/sec)   from 01/01/2000 01:00 to 01/01/2000 02:00");
    EXPECT_EQ(statisticsTable(block, LineQuantity::V).title,
              "Velocity statistics (m/sec)  from 01/01/2000 01:00 to 01/01/2000 02:00");
}

}  // namespace
}  // namespace zova
