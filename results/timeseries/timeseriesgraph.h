// The rules of the time series graph window that need no window: the
// numbers of a line, legend and axis texts, the axis switch of
// a quantity, the chart title, caption and the texts of its pop-up menus.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "results/common/quantity.h"
#include "results/common/valueaxis.h"
#include "results/timeseries/seriestable.h"

namespace zova {

// The state the window keeps per line slot; its quantity is None until a
// build has filled the slot.
struct GraphSlot {
    Quantity quantity = Quantity::None;
    bool visible = true;  // its legend check box
    ValueAxis axis = ValueAxis::Left;
    bool operator==(const GraphSlot&) const = default;
};
// Six slots; index 0 is slot 1, which draws table column 1.
using GraphSlots = std::array<GraphSlot, 6>;

// What a build does to the slots: every slot back on the left axis and
// visible, and slot j takes the quantity of table column j where the table
// has that column. Slots without a column keep their quantity.
void applyBuildToSlots(GraphSlots& slots, const TimeSeriesTable& table);

// Slot 2 (index 1) does not answer a click on its line; the others do.
bool slotRespondsToClick(int slotIndex);

// The y values of series column `col` for rows firstRow .. lastRow: each
// cell, outer blanks removed, read with "." as decimal point. A cell that is
// not a number (the result tables never hold one) gives NaN.
std::vector<double> seriesValues(const TimeSeriesTable& table, int col, int firstRow, int lastRow);

// Legend entry of a line: the code and a suffix by its first character,
// e.g. "H1 Waterlevels (ref. + m)", "M2 - A Tidal constituent (m)".
std::string legendEntry(std::string_view code);

// Axis title of a quantity: "H (m)", "V (m/sec)", "Q (m3/sec)", "Const. (m)".
std::string_view axisTitle(Quantity q);

// The two side lists that serve as value-axis titles.
struct AxisTitleLists {
    std::vector<std::string> left;   // ListBox1
    std::vector<std::string> right;  // ListBox2
    bool operator==(const AxisTitleLists&) const = default;
};
// For H, V, Q and C in this order: the first visible slot of that quantity
// puts the quantity's title in the list of the axis it is drawn against. A
// quantity whose lines are all hidden is in neither list.
AxisTitleLists axisTitleLists(const GraphSlots& slots);

// Which switch commands of the chart pop-up are enabled: one per quantity
// that any slot, visible or hidden, has. Constituents have no switch.
struct SwitchCommands {
    bool h = false;  // "Switch axis for H series "
    bool v = false;  // "Switch axis for V series"
    bool q = false;  // "Switch axes for Q series"
    bool operator==(const SwitchCommands&) const = default;
};
SwitchCommands enabledSwitchCommands(const GraphSlots& slots);

// A switch command: every visible slot of quantity q moves to the other value
// axis; hidden slots stay where they are.
void switchAxis(GraphSlots& slots, Quantity q);

// Window caption: "Time series graph          " (ten blanks) + the job name.
std::string windowCaption(std::string_view jobname);

// The chart title's three lines: the job name; one blank; "Time Series Graph "
// followed by a blank and each series header as the table holds it, then five
// blanks, the date/time of firstRow, " - " and the date/time of lastRow.
std::array<std::string, 3> chartTitle(std::string_view jobname, const TimeSeriesTable& table, int firstRow,
                                      int lastRow);

// The one entry of the information pop-up of a clicked line: the slot's
// quantity letter + ": Left axis..." or ": Right axis...".
std::string lineInfoText(Quantity q, ValueAxis axis);

// Caption of the date list menu's range command for a selection of rows top ..
// bottom: "Show range " + date/time of top + " - " + date/time of bottom, or
// empty when a single row is selected.
std::string rangeCommandCaption(const TimeSeriesTable& table, int top, int bottom);

}  // namespace zova
