// Statistics along the node line: ranges, start values, the early stop at an
// empty cell, extended precision, chart lines, export lines and file, the
// list menu and the texts; and once over the tables of a real run.
#include <gtest/gtest.h>

#include <algorithm>

#include "exports/exportlist.h"
#include "results/longitudinal/statistics.h"
#include "simulation/run.h"
#include "support/fakeui.h"
#include "support/modelbuilder.h"
#include "support/resultsbuilder.h"
#include "text/numtext.h"

namespace zova {
namespace {

using testing::ResultsBuilder;

// Only a one-digit r gives a valid hour here: timeOf(4) is "01/01/2000 04:00", the time text that
// captions and exports later quote back.
std::string timeOf(int r) { return "01/01/2000 0" + std::to_string(r) + ":00"; }

// One branch, four rows: H1 1, 2, 4, -1; H2 all 0.5; Q1 10, -30, 20, 0; V1 0.1, 0.2, 0.3, 0.4.
RunResults fourRows() {
    // ResultsBuilder(1) gives one branch, so each row takes the time, two H cells (nodes 1 and 2),
    // one Q cell and one V cell, in that order.
    return ResultsBuilder(1)
        .row(timeOf(1), {"1.000000", "0.500000"}, {"10.00"}, {"0.100000"})
        .row(timeOf(2), {"2.000000", "0.500000"}, {"-30.00"}, {"0.200000"})
        .row(timeOf(3), {"4.000000", "0.500000"}, {"20.00"}, {"0.300000"})
        .row(timeOf(4), {"-1.000000", "0.500000"}, {"0.00"}, {"0.400000"});
}

// Row numbers are inclusive and count from 1. Each expected line is name, maximum, minimum and
// average, with the average at two decimals. For example, rows 2 to 3 of Q1 are -30 and 20, so the
// maximum is 20, the minimum -30 and the average -10 / 2 = -5.00.
TEST(Statistics, MaximumMinimumAndAverageOverARange) {
    const RunResults results = fourRows();
    struct Case {
        int first, last;
        const char* h1;
        const char* q1;
        const char* v1;
    };
    const Case cases[] = {
        {1, 4, "H1,4,-1,1.50", "Q1,20,-30,0.00", "V1,0.4,0.1,0.25"},
        {2, 3, "H1,4,2,3.00", "Q1,20,-30,-5.00", "V1,0.3,0.2,0.25"},
        {3, 3, "H1,4,4,4.00", "Q1,20,20,20.00", "V1,0.3,0.3,0.30"},  // one row: its values
        {4, 4, "H1,-1,-1,-1.00", "Q1,0,0,0.00", "V1,0.4,0.4,0.40"},
        {1, 2, "H1,2,1,1.50", "Q1,10,-30,-10.00", "V1,0.2,0.1,0.15"},
    };
    for (const Case& c : cases) {
        const Statistics s = computeStatistics(results, c.first, c.last);
        // The lines come H nodes first, then Q branches, then V branches: two H lines, one Q and
        // one V for a single branch.
        ASSERT_EQ(s.cvs.size(), 4u);
        EXPECT_EQ(s.cvs[0], c.h1) << c.first << "-" << c.last;
        EXPECT_EQ(s.cvs[1], "H2,0.5,0.5,0.50") << c.first << "-" << c.last;
        EXPECT_EQ(s.cvs[2], c.q1) << c.first << "-" << c.last;
        EXPECT_EQ(s.cvs[3], c.v1) << c.first << "-" << c.last;
        EXPECT_FALSE(s.error);
    }
}

// 1.25 and 1.75 are exact in binary, so the extended maximum, minimum and average (2.0 + 1.0 = 3
// over 2 = 1.5) can be compared with ==.
TEST(Statistics, TwoRowsOf125And175) {
    const RunResults results = ResultsBuilder(1)
                                   .row(timeOf(1), {"1.250000", "1.750000"}, {"1.25"}, {"1.750000"})
                                   .row(timeOf(2), {"1.750000", "1.250000"}, {"1.75"}, {"1.250000"});
    const Statistics s = computeStatisticsOverAll(results);
    EXPECT_EQ(s.maxH[0], 1.75L);
    EXPECT_EQ(s.minH[0], 1.25L);
    EXPECT_EQ(s.averageH[0], 1.5L);
    EXPECT_EQ(s.cvs, (std::vector<std::string>{"H1,1.75,1.25,1.50", "H2,1.75,1.25,1.50", "Q1,1.75,1.25,1.50",
                                               "V1,1.75,1.25,1.50"}));
}

TEST(Statistics, AnEmptyCellEndsTheColumnButNotTheDivisor) {
    // The Q cell of row 1 holds only spaces and counts as empty, so Q1 is never read. V1 reads 0.4
    // and 0.8, then stops at the empty row 3, giving (0.4 + 0.8) / 4 = 0.30. The later 0.8 in row
    // 4 never enters.
    const RunResults results = ResultsBuilder(1)
                                   .row(timeOf(1), {"1.000000", ""}, {"   "}, {"0.400000"})
                                   .row(timeOf(2), {"3.000000", "2.000000"}, {"8.00"}, {"0.800000"})
                                   .row(timeOf(3), {"", "2.000000"}, {"8.00"}, {""})
                                   .row(timeOf(4), {"5.000000", "2.000000"}, {"8.00"}, {"0.800000"});
    const Statistics s = computeStatisticsOverAll(results);
    // H1 counts rows 1 and 2 and divides by 4; an empty first cell leaves the
    // start values (H: -100000000 and +100000000, Q: -1000000 and +1000000).
    EXPECT_EQ(s.cvs, (std::vector<std::string>{"H1,3,1,1.00", "H2,-100000000,100000000,0.00",
                                               "Q1,-1000000,1000000,0.00", "V1,0.8,0.4,0.30"}));
    EXPECT_EQ(s.averageH[0], 1.0L);
}

TEST(Statistics, SumsInExtendedPrecision) {
    // 10000000000000001 and 1 are exact in extended, not in double: the average
    // is 5000000000000001 exactly.
    const RunResults results = ResultsBuilder(1)
                                   .row(timeOf(1), {"10000000000000001", "0"}, {"0"}, {"0"})
                                   .row(timeOf(2), {"1", "0"}, {"0"}, {"0"});
    const Statistics s = computeStatisticsOverAll(results);
    EXPECT_EQ(s.averageH[0], 5000000000000001.0L);
    EXPECT_EQ(s.maxH[0], 10000000000000001.0L);
    // Over all rows the range is kept as extended row numbers: first row 1, last row 2 for two
    // rows.
    EXPECT_EQ(s.flfirstrow, 1.0L);
    EXPECT_EQ(s.fllastrow, 2.0L);
}

TEST(Statistics, ExtendedValuesAreWrittenAsTheirDoubles) {
    // Extended averages of three rows and of a decimal half, extended maxima
    // of texts that are not exact in binary.
    const RunResults results = ResultsBuilder(1)
                                   .row(timeOf(1), {"0.100000", "1.000000"}, {"0.10"}, {"-0.100000"})
                                   .row(timeOf(2), {"0.100000", "1.010000"}, {"0.20"}, {"-0.150000"})
                                   .row(timeOf(3), {"0.200000", "1.005000"}, {"0.40"}, {"-0.125000"});
    const Statistics s = computeStatistics(results, 1, 2);
    EXPECT_EQ(s.cvs[0], "H1,0.1,0.1,0.10");
    EXPECT_EQ(s.cvs[1], "H2,1.01,1,1.01");   // 1.005 rounds away from zero
    EXPECT_EQ(s.cvs[2], "Q1,0.2,0.1,0.15");  // 0.15 from 0.3L / 2
    // Rows 1 to 2 of V1 are -0.1 and -0.15, so the average is -0.125, written as -0.13, away from
    // zero like H2. Maxima and minima drop trailing zeros ("-0.1"), while averages keep two
    // decimals.
    EXPECT_EQ(s.cvs[3], "V1,-0.1,-0.15,-0.13");
    const Statistics all = computeStatisticsOverAll(results);
    EXPECT_EQ(all.cvs[0], "H1,0.2,0.1,0.13");  // 0.4 / 3
    EXPECT_EQ(all.cvs[2], "Q1,0.4,0.1,0.23");  // 0.7 / 3
}

// Each chart holds three lines: index 0 is the maximum, 1 the average and 2 the minimum. Each line
// has one point per node or branch, with x the index from 0 and the name as its label. Two nodes
// give two H points, the second at x = 1.
TEST(Statistics, ChartLinesHoldMaximumAverageAndMinimum) {
    const Statistics s = computeStatisticsOverAll(fourRows());
    EXPECT_EQ(s.chartH[0].title, "Maximum waterlevel");
    EXPECT_EQ(s.chartH[1].title, "Average waterlevel");
    EXPECT_EQ(s.chartH[2].title, "Minumum waterlevel");
    EXPECT_EQ(s.chartQ[2].title, "Minumum discharge");
    EXPECT_EQ(s.chartV[0].title, "Maximum velocity");
    ASSERT_EQ(s.chartH[0].points.size(), 2u);
    EXPECT_EQ(s.chartH[0].points[0].y, 4.0);
    EXPECT_EQ(s.chartH[1].points[0].y, 1.5);
    EXPECT_EQ(s.chartH[2].points[0].y, -1.0);
    EXPECT_EQ(s.chartH[2].points[1].x, 1.0);
    EXPECT_EQ(s.chartH[2].points[1].label, "H2");
    EXPECT_FALSE(s.chartH[0].valueMarks);
    // A single branch: Q and V are one point each, drawn as a point with its mark.
    for (const auto* chart : {&s.chartQ, &s.chartV})
        for (const NodeLine& line : *chart) {
            ASSERT_EQ(line.points.size(), 1u);
            EXPECT_EQ(line.points[0].x, 0.0);
            EXPECT_TRUE(line.singlePointAsPoint);
            EXPECT_TRUE(line.valueMarks);
        }
    EXPECT_EQ(s.chartQ[1].points[0].label, "Q1");
    // The V1 average is (0.1 + 0.2 + 0.3 + 0.4) / 4 = 0.25.
    EXPECT_EQ(s.chartV[1].points[0].y, 0.25);
}

// With two branches, V still has one point per line drawn as a point, but value marks appear only
// in the one-branch case above. Sizes follow the counts: three nodes, two branches.
TEST(Statistics, TwoBranchesShowNoValueMarks) {
    const RunResults results = ResultsBuilder(2).row(timeOf(1), {"1", "1", "1"}, {"1", "2"}, {"1", "2"});
    const Statistics s = computeStatisticsOverAll(results);
    EXPECT_EQ(s.maxQ.size(), 2u);
    EXPECT_EQ(s.maxH.size(), 3u);
    for (const NodeLine& line : s.chartV) {
        EXPECT_TRUE(line.singlePointAsPoint);
        EXPECT_FALSE(line.valueMarks);
    }
}

TEST(Statistics, ACellThatIsNoNumberStopsTheComputation) {
    RunResults results = fourRows();
    // The error message quotes the cell text without its surrounding spaces. H is finished before
    // Q is read, so only the two H lines exist, and no Q or V chart point is set.
    results.grid_Q.setCell(1, 3, "  2O.00 ");
    const Statistics s = computeStatisticsOverAll(results);
    ASSERT_TRUE(s.error);
    EXPECT_EQ(*s.error, "'2O.00' is not a valid floating point value");
    EXPECT_EQ(s.cvs, (std::vector<std::string>{"H1,4,-1,1.50", "H2,0.5,0.5,0.50"}));
    EXPECT_TRUE(s.chartQ[0].points.empty());
    EXPECT_TRUE(s.chartV[0].points.empty());
    EXPECT_EQ(s.maxQ.size(), 1u);  // sized, not reached
}

// Columns are scanned one after another, each from top to bottom. A bad cell in a lower row of
// node 1 is therefore reported before a bad cell in row 1 of node 2, and linesDone counts the
// lines written before the stop.
TEST(Statistics, TheFirstBadCellColumnByColumnIsNamed) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> bad;  // (column, row) of H cells that read "bad" + column
        std::optional<std::string> error;
        std::size_t linesDone;
    };
    const Case cases[] = {
        {"a late row of node 1 before an early row of node 2",
         {{2, 1}, {1, 4}},
         "'bad1' is not a valid floating point value",
         0},
        {"node 2 only", {{2, 3}}, "'bad2' is not a valid floating point value", 1},
        {"after an empty cell the column is not read", {{1, 4}}, std::nullopt, 4},
    };
    for (const Case& c : cases) {
        RunResults results = fourRows();
        // When no error is expected, H1 row 3 is made empty so the column stops there and the bad
        // cell in row 4 is never parsed. Otherwise it holds a number, so the scan goes on to row
        // 4.
        results.grid_H.setCell(1, 3, c.error ? "3.000000" : "");
        for (const auto& [col, row] : c.bad) results.grid_H.setCell(col, row, "bad" + std::to_string(col));
        const Statistics s = computeStatisticsOverAll(results);
        EXPECT_EQ(s.error, c.error) << c.what;
        EXPECT_EQ(s.cvs.size(), c.linesDone) << c.what;
    }
}

TEST(Statistics, ExportFileAndCaptions) {
    // Rows 2 to 4 give H1 (2 + 4 - 1) / 3 = 1.67, Q1 (-30 + 20 + 0) / 3 = -3.33 and V1 (0.2 + 0.3
    // + 0.4) / 3 = 0.30. The export is three heading lines and then the statistics lines, each
    // ended by CRLF.
    const Statistics s = computeStatistics(fourRows(), 2, 4);
    EXPECT_EQ(statisticsExportText(s),
              "Statistics graph\r\n"
              "from 01/01/2000 02:00 to 01/01/2000 04:00\r\n"
              "node/branch , Max , min, avarage\r\n"
              "H1,4,-1,1.67\r\n"
              "H2,0.5,0.5,0.50\r\n"
              "Q1,20,-30,-3.33\r\n"
              "V1,0.4,0.2,0.30\r\n");
    EXPECT_EQ(statisticsCaption(s), "Statistics from 01/01/2000 02:00 to 01/01/2000 04:00");
    // Over all rows the caption names the times of rows 1 and 4.
    EXPECT_EQ(statisticsCaption(computeStatisticsOverAll(fourRows())),
              "Statistics from 01/01/2000 01:00 to 01/01/2000 04:00");
}

TEST(Statistics, ListMenuCaptions) {
    const RunResults results = fourRows();
    struct Case {
        int first, last;
        const char* subset;
        bool enabled;
    };
    // A single-row range leaves the subset entry disabled and captioned "...". A range of two or
    // more rows names its first and last times. "Show all" is the same in every case.
    const Case cases[] = {
        {3, 3, "...", false},
        {1, 1, "...", false},
        {2, 4, "Show range 01/01/2000 02:00 - 01/01/2000 04:00", true},
        {1, 2, "Show range 01/01/2000 01:00 - 01/01/2000 02:00", true},
    };
    for (const Case& c : cases) {
        const RowBlockMenu menu = rowBlockMenu(results, {c.first, c.last});
        EXPECT_EQ(menu.subsetCaption, c.subset);
        EXPECT_EQ(menu.subsetEnabled, c.enabled);
        EXPECT_EQ(menu.allCaption, "Show all");
    }
}

TEST(Statistics, WindowTexts) {
    // The texts are compared exactly, double and trailing spaces included, so any change to them
    // shows here.
    EXPECT_EQ(kStatisticsWindowTitle, "StatisticsGraphForm");
    EXPECT_EQ(statisticsChartTitle(LineQuantity::H), "Maximum, minimum and average waterlevels  along nodeline (m)");
    EXPECT_EQ(statisticsChartTitle(LineQuantity::Q),
              "Maximum, minimum and average discharges along nodeline (m3/sec) ");
    EXPECT_EQ(statisticsChartTitle(LineQuantity::V), "Maximum, minimum and average velocities along nodeline (m/sec)");
    EXPECT_EQ(statisticsAxisTitle(LineQuantity::H), "Waterlevel  H  (m)");
    EXPECT_EQ(statisticsAxisTitle(LineQuantity::Q), "Discharge Q (m3/sec)");
    EXPECT_EQ(statisticsAxisTitle(LineQuantity::V), "Velocity V (m/sec)");
    EXPECT_EQ(statisticsChartHint(LineQuantity::H), "Click on title to show details ");
    EXPECT_EQ(statisticsChartHint(LineQuantity::V), "Click on title to show details");
    EXPECT_EQ(kStatisticsBitmapCommand, "Save statistics  graph  as bitmap (BMP)");
    EXPECT_EQ(kStatisticsExportCommand, "export statistics graph series  H, Q and V  (CSV format)");
    const FileDialogOptions dialog = kStatisticsExport.saveDialog();
    EXPECT_EQ(dialog.title, "Save statistics graph data ");
    EXPECT_EQ(dialog.filter, "textfile (*.txt)|*.txt");
    EXPECT_EQ(dialog.defaultExtension, "txt");
    EXPECT_EQ(dialog.initialFolder, "d:");
    EXPECT_FALSE(dialog.confirmOverwrite);
}

// Over the tables of a real three-branch run, checked against a plain scan of
// the cells.
TEST(Statistics, OverTheTablesOfARun) {
    // Three branches give four H nodes. Rows 3 to 20 are 18 rows, which is why the plain scan
    // divides by 18.
    const Model m = testing::ModelBuilder().branches(3, testing::channel(-8, 300, 4000)).hourlyFor(1).m2(1);
    testing::FakeUserInterface ui;
    RunResults results;
    CalculationRun run(results);
    ASSERT_EQ(run.Calculate1Click(m, ui), RunOutcome::Completed);
    const Statistics s = computeStatistics(results, 3, 20);
    // That makes 4 H lines, 3 Q and 3 V. Index 4 is therefore Q1 and index 9 is V3.
    ASSERT_EQ(s.cvs.size(), 4u + 3 + 3);
    EXPECT_EQ(s.cvs[0].rfind("H1,", 0), 0u);
    EXPECT_EQ(s.cvs[4].rfind("Q1,", 0), 0u);
    EXPECT_EQ(s.cvs[9].rfind("V3,", 0), 0u);
    for (int k = 1; k <= 4; ++k) {
        double hi = -1e300, lo = 1e300, sum = 0;
        for (int r = 3; r <= 20; ++r) {
            const double v = *parseFloat(results.grid_H.cell(k, r));
            hi = std::max(hi, v), lo = std::min(lo, v), sum += v;
        }
        // Maxima and minima are cell values themselves, so they match exactly as doubles. The
        // average is summed in extended precision, so it is compared only within a tolerance.
        EXPECT_EQ(static_cast<double>(s.maxH[k - 1]), hi);
        EXPECT_EQ(static_cast<double>(s.minH[k - 1]), lo);
        EXPECT_NEAR(static_cast<double>(s.averageH[k - 1]), sum / 18, 1e-12);
    }
    std::size_t lines = 0;
    for (char c : statisticsExportText(s)) lines += c == '\n';
    // The export has three heading lines plus one line per statistics line, each ending in a
    // newline.
    EXPECT_EQ(lines, 3u + 10);
}

}  // namespace
}  // namespace zova
