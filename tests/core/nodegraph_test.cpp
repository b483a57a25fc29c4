// Node graphs: which ticked times are drawn, the lines, the export lines and
// file, the information pop-up and the window's texts.
#include <gtest/gtest.h>

#include <set>

#include "exports/exportlist.h"
#include "results/longitudinal/nodegraph.h"
#include "support/resultsbuilder.h"

namespace zova {
namespace {

using testing::ResultsBuilder;

// Builds row r's time label by putting a single "0" before r, so r = 3 gives "01/01/2000 03:00";
// this yields two-digit hours only for r from 0 to 9, which covers the eight rows used here.
std::string timeOf(int r) { return "01/01/2000 0" + std::to_string(r) + ":00"; }

// Two branches, eight output rows; row r holds r in its first H, Q and V cells.
RunResults eightRows() {
    // Each row gets three H cells, two Q cells and two V cells. For r = 3 these are H "3.000000",
    // "0.500000", "-0.250000", Q "300.00", "-3.10" and V "0.300000", "-0.010000". The export
    // counts checked below are three H lines and two Q lines per drawn time, which follow from
    // these cell counts.
    ResultsBuilder b(2);
    for (int r = 1; r <= 8; ++r) {
        const std::string n = std::to_string(r);
        b.row(timeOf(r), {n + ".000000", "0.500000", "-0.250000"}, {n + "00.00", "-3.10"},
              {"0." + n + "00000", "-0.010000"});
    }
    // The builder converts to RunResults on return.
    return b;
}

// Index 0 stands for the list's header item and index r for row r. The default size of 9 covers
// the header plus the eight rows. Every item passed must be below size.
std::vector<bool> tick(std::initializer_list<int> items, int size = 9) {
    std::vector<bool> ticked(static_cast<std::size_t>(size), false);
    for (int i : items) ticked[static_cast<std::size_t>(i)] = true;
    return ticked;
}

// Lists the titles in drawing order, so a comparison checks both which times were drawn and their
// order.
std::vector<std::string> titles(const std::vector<NodeLine>& lines) {
    std::vector<std::string> out;
    for (const NodeLine& line : lines) out.push_back(line.title);
    return out;
}

TEST(NodeGraphs, TheEarliestFiveTickedTimesAreDrawnInListOrder) {
    const RunResults results = eightRows();
    struct Case {
        const char* what;
        std::vector<bool> ticked;
        std::vector<int> drawn;
    };
    // The header at index 0 is never drawn. At most five times are drawn, taken as the earliest
    // ticked in list order, whatever order tick received them: {8, 7} draws 7 then 8. Tick marks
    // past the last row are ignored, and a vector shorter than the list only covers the rows it
    // reaches.
    const Case cases[] = {
        {"nothing ticked", tick({}), {}},
        {"only the header item", tick({0}), {}},
        {"the header and one time", tick({0, 4}), {4}},
        {"one time", tick({2}), {2}},
        {"seven times", tick({1, 2, 3, 4, 5, 6, 7}), {1, 2, 3, 4, 5}},
        {"one of the first five unticked brings in the sixth", tick({1, 3, 4, 5, 6, 7}), {1, 3, 4, 5, 6}},
        {"the last rows", tick({8, 7}), {7, 8}},
        {"tick marks shorter than the list", tick({1, 2}, 3), {1, 2}},
        {"tick marks beyond the list are no items", tick({3, 9, 10}, 12), {3}},
    };
    for (const Case& c : cases) {
        const NodeGraphs graphs = drawNodeGraphs(results, c.ticked);
        std::vector<std::string> expected;
        for (int r : c.drawn) expected.push_back(timeOf(r));
        EXPECT_EQ(titles(graphs.linesH), expected) << c.what;
        EXPECT_EQ(titles(graphs.linesQ), expected) << c.what;
        EXPECT_EQ(titles(graphs.linesV), expected) << c.what;
        // Each drawn time adds one H export line per H cell and one Q export line per Q cell. With
        // seven ticked and five drawn, that gives 15 and 10 lines.
        EXPECT_EQ(graphs.cvslistH.size(), 3 * c.drawn.size()) << c.what;
        EXPECT_EQ(graphs.cvslistQ.size(), 2 * c.drawn.size()) << c.what;
        EXPECT_FALSE(graphs.error) << c.what;
    }
}

TEST(NodeGraphs, LinesRunAlongTheNodeLineWithLabels) {
    const NodeGraphs graphs = drawNodeGraphs(eightRows(), tick({3}));
    ASSERT_EQ(graphs.linesH.size(), 1u);
    const NodeLine& h = graphs.linesH[0];
    // The H line of row 3 has x = 0, 1, 2 and y parsed from its cells: "3.000000" gives 3.0, then
    // 0.5 and -0.25. The labels number the cells from 1.
    ASSERT_EQ(h.points.size(), 3u);
    const double hy[] = {3.0, 0.5, -0.25};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(h.points[i].x, i);
        EXPECT_EQ(h.points[i].y, hy[i]);
        EXPECT_EQ(h.points[i].label, "H" + std::to_string(i + 1));
    }
    EXPECT_FALSE(h.valueMarks);
    const NodeLine& q = graphs.linesQ[0];
    ASSERT_EQ(q.points.size(), 2u);
    EXPECT_EQ(q.points[0].label, "Q1");
    // Q1 of row 3 is the cell "300.00".
    EXPECT_EQ(q.points[0].y, 300.0);
    EXPECT_EQ(q.points[1].x, 1);
    EXPECT_EQ(q.points[1].y, -3.1);
    EXPECT_TRUE(q.singlePointAsPoint);
    EXPECT_FALSE(q.valueMarks);  // two branches
    const NodeLine& v = graphs.linesV[0];
    EXPECT_EQ(v.points[1].label, "V2");
    // V1 of row 3 is the cell "0.300000", which parses to 0.3.
    EXPECT_EQ(v.points[0].y, 0.3);
    EXPECT_EQ(v.title, timeOf(3));
}

TEST(NodeGraphs, ASingleBranchDrawsQAndVAsMarkedPoints) {
    // With one branch, each row has two H cells but only one Q cell and one V cell.
    const RunResults results = ResultsBuilder(1)
                                   .row("01/01/2000 00:00", {"1.000000", "2.000000"}, {"5.00"}, {"0.100000"})
                                   .row("01/01/2000 01:00", {"1.100000", "2.100000"}, {"-5.00"}, {"-0.100000"});
    // Ticks both data rows of the three-item list, which holds the header and two rows.
    const NodeGraphs graphs = drawNodeGraphs(results, tick({1, 2}, 3));
    ASSERT_EQ(graphs.linesQ.size(), 2u);
    for (const auto* lines : {&graphs.linesQ, &graphs.linesV})
        for (const NodeLine& line : *lines) {
            ASSERT_EQ(line.points.size(), 1u);
            EXPECT_EQ(line.points[0].x, 0);
            EXPECT_TRUE(line.singlePointAsPoint);
            EXPECT_TRUE(line.valueMarks);
        }
    // The H line of the second drawn time still has two points and gets no value marks, unlike the
    // single-point Q and V lines.
    EXPECT_EQ(graphs.linesH[1].points.size(), 2u);
    EXPECT_FALSE(graphs.linesH[1].valueMarks);
}

TEST(NodeGraphs, ExportHoldsTheDrawnPointsWithTheGridsText) {
    // The cells carry leading and trailing spaces. The expected export lines hold the trimmed cell
    // text, so "-0.000100 " keeps all its digits rather than being reformatted from the parsed
    // number.
    const RunResults results = ResultsBuilder(1)
                                   .row("01/01/2000 00:00", {"  1.500000", "-0.000100 "}, {" 12.30"}, {"0.100000"})
                                   .row("01/01/2000 01:00", {"2.000000", "1.000000"}, {"-4.00"}, {"-0.250000"});
    const NodeGraphs graphs = drawNodeGraphs(results, tick({0, 1, 2}, 3));
    // The sections for H, Q and V are separated by a line of two spaces. Every line ends in CRLF,
    // and each data line reads time, point label, cell text.
    EXPECT_EQ(nodeGraphExportText(graphs),
              "Node graph series\r\n"
              "date/time , x-value , y-value\r\n"
              "01/01/2000 00:00,H1,1.500000\r\n"
              "01/01/2000 00:00,H2,-0.000100\r\n"
              "01/01/2000 01:00,H1,2.000000\r\n"
              "01/01/2000 01:00,H2,1.000000\r\n"
              "  \r\n"
              "01/01/2000 00:00,Q1,12.30\r\n"
              "01/01/2000 01:00,Q1,-4.00\r\n"
              "  \r\n"
              "01/01/2000 00:00,V1,0.100000\r\n"
              "01/01/2000 01:00,V1,-0.250000\r\n");
}

TEST(NodeGraphs, NothingTickedExportsTheHeadersAndTheBlankLines) {
    // Even with no drawn time, the export keeps both header lines and both separator lines.
    EXPECT_EQ(nodeGraphExportText(drawNodeGraphs(eightRows(), tick({0}))),
              "Node graph series\r\ndate/time , x-value , y-value\r\n  \r\n  \r\n");
}

TEST(NodeGraphs, ACellThatIsNoNumberStopsTheDrawingThere) {
    RunResults results = eightRows();
    // Column 0 holds the time, so column 2 of row 5 is Q2 of that row. The expected error quotes
    // the text without its surrounding spaces.
    results.grid_Q.setCell(2, 5, " 1.2x ");
    const NodeGraphs graphs = drawNodeGraphs(results, tick({2, 5, 7}));
    ASSERT_TRUE(graphs.error);
    EXPECT_EQ(*graphs.error, "'1.2x' is not a valid floating point value");
    // Row 2 complete; row 5 drawn in H, cut after Q1; nothing of row 7.
    EXPECT_EQ(titles(graphs.linesH), (std::vector<std::string>{timeOf(2), timeOf(5)}));
    ASSERT_EQ(graphs.linesQ.size(), 2u);
    EXPECT_EQ(graphs.linesQ[1].points.size(), 1u);
    EXPECT_EQ(graphs.linesV.size(), 1u);
    // 6 = three H export lines for each of rows 2 and 5.
    EXPECT_EQ(graphs.cvslistH.size(), 6u);
    // The last Q export line is row 5's Q1, written just before Q2 failed to parse.
    EXPECT_EQ(graphs.cvslistQ.back(), timeOf(5) + ",Q1,500.00");
    // Only row 2's two V cells were exported.
    EXPECT_EQ(graphs.cvslistV.size(), 2u);
}

TEST(NodeGraphs, InformationPopUpShowsTitleHighestAndLowest) {
    struct Case {
        std::vector<double> values;
        const char* max;
        const char* min;
    };
    // The pop-up lines read "max. value", two spaces, then the value in general form.
    const Case cases[] = {
        {{1.5, -0.25, 3}, "max. value  3", "min. value  -0.25"},
        {{2.5, 2.5, 2.5}, "max. value  2.5", "min. value  2.5"},  // all equal
        {{0.1, 0.7}, "max. value  0.7", "min. value  0.1"},       // shortest, not the binary value
        {{1.234567, -12.5}, "max. value  1.234567", "min. value  -12.5"},
    };
    for (const Case& c : cases) {
        NodeLine line;
        line.title = "02/01/2000 10:00";
        for (double v : c.values) line.points.push_back({0, v, "H"});
        const auto info = nodeLineInformation(line);
        EXPECT_EQ(info[0], "02/01/2000 10:00");
        EXPECT_EQ(info[1], c.max);
        EXPECT_EQ(info[2], c.min);
    }
}

TEST(NodeGraphs, InformationOfADrawnLineUsesTheParsedCells) {
    // Row 6's H cells parse to 6, 0.5 and -0.25, which give the expected highest and lowest
    // values.
    const NodeGraphs graphs = drawNodeGraphs(eightRows(), tick({6}));
    const auto info = nodeLineInformation(graphs.linesH[0]);
    EXPECT_EQ(info[1], "max. value  6");
    EXPECT_EQ(info[2], "min. value  -0.25");
}

TEST(NodeGraphs, TimeListIsColumnZeroWithTheHeader) {
    // Nine items: the header text followed by the eight row labels from column 0.
    const auto items = timeListItems(eightRows());
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0], "Date time");
    EXPECT_EQ(items[1], timeOf(1));
    EXPECT_EQ(items[8], timeOf(8));
}

TEST(NodeGraphs, WindowTexts) {
    EXPECT_EQ(nodeGraphCaption("Scheldt 2026"), "Node Graphs            Job Name: Scheldt 2026");
    EXPECT_EQ(nodeGraphCaption(""), "Node Graphs            Job Name: ");
    EXPECT_EQ(nodeGraphChartTitle(LineQuantity::H, "Ems"), "Job Name: Ems   -   Waterlevels (0-level + m)");
    EXPECT_EQ(nodeGraphChartTitle(LineQuantity::Q, "Ems"), "Job Name: Ems   -   Discharges (m3/sec)");
    EXPECT_EQ(nodeGraphChartTitle(LineQuantity::V, "Ems"), "Job Name: Ems   -   Velocities (m/sec)");
    EXPECT_EQ(nodeGraphAxisTitle(LineQuantity::H), "Waterlevels (0-level + m)");
    EXPECT_EQ(nodeGraphAxisTitle(LineQuantity::Q), "Discharges (m3/sec)");
    EXPECT_EQ(nodeGraphAxisTitle(LineQuantity::V), "Velocities (m/sec) ");
    EXPECT_EQ(nodeGraphBitmapCommand(LineQuantity::H), "Save waterlevel graph  as bitmap (BMP)");
    EXPECT_EQ(nodeGraphBitmapCommand(LineQuantity::Q), "Save discharges graph  as bitmap (BMP)");
    EXPECT_EQ(nodeGraphBitmapCommand(LineQuantity::V), "Save velocities graph  as bitmap (BMP)");
    EXPECT_EQ(nodeGraphExportCommand(LineQuantity::H), "export node graph series H, Q and V  (CSV format)");
    EXPECT_EQ(nodeGraphExportCommand(LineQuantity::Q), "export node graph series H, Q and V  (CSV  format)");
    EXPECT_EQ(nodeGraphExportCommand(LineQuantity::V), "export node graph series H, Q and V  (CSV format)");
    EXPECT_EQ(kNodeGraphPanelCaption, "Node graphs");
    // The export's save dialog is expected to offer only .txt files, start in "C:" and not ask
    // before overwriting.
    const FileDialogOptions dialog = kNodesExport.saveDialog();
    EXPECT_EQ(dialog.filter, "textfile (*.txt)|*.txt");
    EXPECT_EQ(dialog.defaultExtension, "txt");
    EXPECT_EQ(dialog.initialFolder, "C:");
    EXPECT_FALSE(dialog.confirmOverwrite);
}

}  // namespace
}  // namespace zova
