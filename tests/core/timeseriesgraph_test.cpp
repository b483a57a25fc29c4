// The graph window's rules: slots, axis titles and switches, and its texts.
#include "results/timeseries/timeseriesgraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/resultsbuilder.h"

namespace zova {
namespace {

using testing::ResultsBuilder;
using Strings = std::vector<std::string>;

// Slots as a build leaves them for these codes (all visible, left axis).
GraphSlots slotsFor(const RunResults& results, const Strings& codes) {
    // applyBuildToSlots reads the table's columns, in order, into the slots.
    GraphSlots slots;
    applyBuildToSlots(slots, TimeSeriesTable(results, codes));
    return slots;
}

// Thirty hourly rows from 01/01/2000 00:00, so row 30 is 02/01 05:00, as the chart titles show.
class GraphRules : public ::testing::Test {
protected:
    RunResults results = ResultsBuilder().branches(3).rows(30).build();
};

// In these cases the leading letter picks the quantity: H, V and Q keep their own, and any other
// code, such as X1 or K1 - B, counts as a tidal constituent C. None has no letter.
TEST_F(GraphRules, LegendEntryIsTheCodeWithItsQuantity) {
    const struct {
        const char *code, *entry;
    } cases[] = {
        {"H1", "H1 Waterlevels (ref. + m)"}, {"V3", "V3 Velocities (m/sec)"},
        {"Q2", "Q2 Discharges (m3/sec)"},    {"M2 - A", "M2 - A Tidal constituent (m)"},
        {"X1", "X1 Tidal constituent (m)"},
    };
    for (const auto& c : cases) EXPECT_EQ(legendEntry(c.code), c.entry);
    EXPECT_EQ(quantityOfCode("H12"), Quantity::H);
    EXPECT_EQ(quantityOfCode("K1 - B"), Quantity::C);
    EXPECT_EQ(quantityLetter(Quantity::C), "C");
    EXPECT_EQ(quantityLetter(Quantity::None), "");
}

// Codes are matched in either case: "m2 - a" becomes C and "q1" becomes Q. The build overwrites
// the earlier hidden, right-axis state. H9 yields None, and slot 5 keeps its quantity while still
// being made visible and left.
TEST_F(GraphRules, BuildFillsTheSlotsOfTheTableColumns) {
    GraphSlots slots;
    slots[0] = {Quantity::None, false, ValueAxis::Right};
    slots[5] = {Quantity::V, false, ValueAxis::Right};  // as left by an earlier build
    applyBuildToSlots(slots, TimeSeriesTable(results, Strings{"m2 - a", "H9", "q1"}));
    EXPECT_EQ(slots[0], (GraphSlot{Quantity::C, true, ValueAxis::Left}));
    EXPECT_EQ(slots[1], (GraphSlot{Quantity::Q, true, ValueAxis::Left}));
    EXPECT_EQ(slots[2], (GraphSlot{Quantity::None, true, ValueAxis::Left}));
    EXPECT_EQ(slots[5], (GraphSlot{Quantity::V, true, ValueAxis::Left}));  // no column: keeps its letter
}

// The lists come in the order H, V, Q whatever the column order is. Calling switchAxis twice
// returns the Q line to the left.
TEST_F(GraphRules, AxisTitleListsFollowTheSwitch) {
    GraphSlots slots = slotsFor(results, {"H2", "Q2", "V2"});
    EXPECT_EQ(axisTitleLists(slots), (AxisTitleLists{{"H (m)", "V (m/sec)", "Q (m3/sec)"}, {}}));
    switchAxis(slots, Quantity::Q);
    EXPECT_EQ(slots[1].axis, ValueAxis::Right);
    EXPECT_EQ(axisTitleLists(slots), (AxisTitleLists{{"H (m)", "V (m/sec)"}, {"Q (m3/sec)"}}));
    switchAxis(slots, Quantity::Q);  // and back
    EXPECT_EQ(axisTitleLists(slots), (AxisTitleLists{{"H (m)", "V (m/sec)", "Q (m3/sec)"}, {}}));
}

// The hidden first Q line stays left. Once it is visible again, the Q title moves back to the left
// list, even though the second Q line remains on the right.
TEST_F(GraphRules, SwitchMovesOnlyVisibleLines) {
    GraphSlots slots = slotsFor(results, {"Q1", "Q2", "H1"});
    slots[0].visible = false;
    switchAxis(slots, Quantity::Q);
    EXPECT_EQ(slots[0].axis, ValueAxis::Left);
    EXPECT_EQ(slots[1].axis, ValueAxis::Right);
    EXPECT_EQ(slots[2].axis, ValueAxis::Left);
    // The first visible Q line names the side.
    EXPECT_EQ(axisTitleLists(slots), (AxisTitleLists{{"H (m)"}, {"Q (m3/sec)"}}));
    slots[0].visible = true;
    EXPECT_EQ(axisTitleLists(slots), (AxisTitleLists{{"H (m)", "Q (m3/sec)"}, {}}));
}

// The switch flags are in the order H, V, Q; the hidden V lines still enable V.
TEST_F(GraphRules, HiddenQuantitiesAreNamedInNeitherList) {
    GraphSlots slots = slotsFor(results, {"V1", "H1", "V2"});
    slots[0].visible = false;
    slots[2].visible = false;
    EXPECT_EQ(axisTitleLists(slots), (AxisTitleLists{{"H (m)"}, {}}));
    slots[1].visible = false;
    EXPECT_EQ(axisTitleLists(slots), (AxisTitleLists{}));
    // Still switchable by the pop-up: hidden lines count there.
    EXPECT_EQ(enabledSwitchCommands(slots), (SwitchCommands{true, true, false}));
}

// The constituent title follows the H, V and Q titles. A table of constituents only enables no
// switch at all.
TEST_F(GraphRules, ConstituentsComeLastAndHaveNoSwitch) {
    GraphSlots slots = slotsFor(results, {"M2 - A", "H1"});
    EXPECT_EQ(axisTitleLists(slots), (AxisTitleLists{{"H (m)", "Const. (m)"}, {}}));
    EXPECT_EQ(enabledSwitchCommands(slots), (SwitchCommands{true, false, false}));
    EXPECT_EQ(enabledSwitchCommands(slotsFor(results, {"M2 - A"})), SwitchCommands{});
    EXPECT_EQ(enabledSwitchCommands(slotsFor(results, {"Q1", "V3"})), (SwitchCommands{false, true, true}));
}

TEST_F(GraphRules, LineInfoNamesTheAxisOfTheClickedLine) {
    GraphSlots slots = slotsFor(results, {"H1"});
    switchAxis(slots, Quantity::H);
    EXPECT_EQ(lineInfoText(slots[0].quantity, slots[0].axis), "H: Right axis...");
    EXPECT_EQ(lineInfoText(Quantity::Q, ValueAxis::Left), "Q: Left axis...");
    EXPECT_EQ(lineInfoText(Quantity::C, ValueAxis::Left), "C: Left axis...");
    EXPECT_TRUE(slotRespondsToClick(0));
    EXPECT_FALSE(slotRespondsToClick(1));
    EXPECT_TRUE(slotRespondsToClick(5));
}

TEST_F(GraphRules, CaptionAndChartTitle) {
    // The caption is the fixed title, ten spaces, and then the name.
    EXPECT_EQ(windowCaption("Scheldt"), "Time series graph" + std::string(10, ' ') + "Scheldt");
    const TimeSeriesTable table(results, Strings{"H2", "q2"});
    const std::array<std::string, 3> title{"Scheldt", " ",
                                           "Time Series Graph       H2     Q2     01/01/2000 00:00 - 02/01/2000 05:00"};
    // The three title lines are the name, a single space, and the header with the upper-cased
    // codes and the times of the first and last rows shown.
    EXPECT_EQ(chartTitle("Scheldt", table, 1, 30), title);
    // After the range command over rows 10 to 20.
    EXPECT_EQ(chartTitle("", table, 10, 20)[2],
              "Time Series Graph       H2     Q2     01/01/2000 09:00 - 01/01/2000 19:00");
    const TimeSeriesTable empty(results, Strings{"H9"});
    EXPECT_EQ(chartTitle("x", empty, 1, 1)[2], "Time Series Graph      01/01/2000 00:00 - 01/01/2000 00:00");
}

TEST_F(GraphRules, ValuesOfTheRowsDrawn) {
    const TimeSeriesTable table(results, Strings{"H2", "Q3"});
    const RowBlock all = results.allRows();
    EXPECT_EQ(all.firstRow, 1);
    EXPECT_EQ(all.lastRow, 30);
    // After the range command over rows 10 to 20, x = 0 is row 10.
    const std::vector<double> q = seriesValues(table, 2, 10, 20);
    ASSERT_EQ(q.size(), 11u);
    EXPECT_DOUBLE_EQ(q.front(), -310.0);
    EXPECT_DOUBLE_EQ(q.back(), -320.0);
    EXPECT_DOUBLE_EQ(seriesValues(table, 1, 7, 7).at(0), 2.007);

    // Cell text is parsed with its surrounding spaces allowed, and text that is not a number
    // yields NaN rather than failing.
    RunResults odd = results;
    odd.grid_H.setCell(2, 5, "  1.250000 ");
    odd.grid_H.setCell(2, 6, "n/a");
    const auto h = seriesValues(TimeSeriesTable(odd, Strings{"H2"}), 1, 5, 6);
    EXPECT_DOUBLE_EQ(h[0], 1.25);
    EXPECT_TRUE(std::isnan(h[1]));
}

TEST_F(GraphRules, RangeCommandCaption) {
    const TimeSeriesTable table(results, Strings{"H1"});
    EXPECT_EQ(rangeCommandCaption(table, 5, 7), "Show range 01/01/2000 04:00 - 01/01/2000 06:00");
    // A range of a single row has no caption.
    EXPECT_EQ(rangeCommandCaption(table, 5, 5), "");
}

}  // namespace
}  // namespace zova
