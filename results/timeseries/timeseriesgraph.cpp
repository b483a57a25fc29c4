// Texts and slot rules of the time series graph window.
#include "timeseriesgraph.h"

#include <limits>

#include "text/numtext.h"

namespace zova {

void applyBuildToSlots(GraphSlots& slots, const TimeSeriesTable& table) {
    // Resets the axis and visibility of all six slots on every build, including slots beyond the
    // table's series.
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        GraphSlot& slot = slots[static_cast<std::size_t>(i)];
        slot.axis = ValueAxis::Left;
        slot.visible = true;
        const int col = i + 1;
        // A slot's quantity changes only when its column exists and has a header. A build with two
        // series leaves slots 3 .. 6 with their earlier quantity.
        if (col <= table.seriesCount() && !table.header(col).empty()) slot.quantity = quantityOfCode(table.code(col));
    }
}

// Takes the 0-based slot index, so index 1 is slot 2.
bool slotRespondsToClick(int slotIndex) { return slotIndex != 1; }

std::vector<double> seriesValues(const TimeSeriesTable& table, int col, int firstRow, int lastRow) {
    std::vector<double> values;
    if (lastRow < firstRow) return values;
    values.reserve(static_cast<std::size_t>(lastRow - firstRow + 1));
    for (int r = firstRow; r <= lastRow; ++r)
        values.push_back(parseFloat(table.cell(col, r)).value_or(std::numeric_limits<double>::quiet_NaN()));
    return values;
}

std::string legendEntry(std::string_view code) {
    std::string entry(code);
    switch (quantityOfCode(code)) {
        case Quantity::H: return entry + " Waterlevels (ref. + m)";
        case Quantity::V: return entry + " Velocities (m/sec)";
        case Quantity::Q: return entry + " Discharges (m3/sec)";
        // Any code whose quantity is not H, V or Q, None included, is labelled as a tidal
        // constituent.
        default: return entry + " Tidal constituent (m)";
    }
}

std::string_view axisTitle(Quantity q) {
    switch (q) {
        case Quantity::H: return "H (m)";
        case Quantity::V: return "V (m/sec)";
        case Quantity::Q: return "Q (m3/sec)";
        case Quantity::C: return "Const. (m)";
        case Quantity::None: break;
    }
    // Quantity::None falls out of the switch and gets an empty title.
    return "";
}

AxisTitleLists axisTitleLists(const GraphSlots& slots) {
    AxisTitleLists lists;
    // The fixed order and the break after the first visible slot put each quantity in at most one
    // list, once. With H on slot 1 left and slot 2 right, "H (m)" is in left only.
    for (Quantity q : {Quantity::H, Quantity::V, Quantity::Q, Quantity::C}) {
        for (const GraphSlot& slot : slots) {
            if (slot.quantity != q || !slot.visible) continue;
            (slot.axis == ValueAxis::Left ? lists.left : lists.right).emplace_back(axisTitle(q));
            break;
        }
    }
    return lists;
}

SwitchCommands enabledSwitchCommands(const GraphSlots& slots) {
    SwitchCommands commands;
    for (const GraphSlot& slot : slots) {
        // Visibility is not checked, so a hidden H line still enables its switch.
        commands.h = commands.h || slot.quantity == Quantity::H;
        commands.v = commands.v || slot.quantity == Quantity::V;
        commands.q = commands.q || slot.quantity == Quantity::Q;
    }
    return commands;
}

void switchAxis(GraphSlots& slots, Quantity q) {
    for (GraphSlot& slot : slots)
        if (slot.visible && slot.quantity == q)
            slot.axis = slot.axis == ValueAxis::Left ? ValueAxis::Right : ValueAxis::Left;
}

std::string windowCaption(std::string_view jobname) { return "Time series graph          " + std::string(jobname); }

std::array<std::string, 3> chartTitle(std::string_view jobname, const TimeSeriesTable& table, int firstRow,
                                      int lastRow) {
    std::string third = "Time Series Graph ";
    for (int j = 1; j < table.columnCount(); ++j) {
        third += ' ';
        // Headers are added untrimmed, so their leading blanks widen the title.
        third += table.header(j);
    }
    third += "     ";
    third += table.dateTime(firstRow);
    third += " - ";
    third += table.dateTime(lastRow);
    return {std::string(jobname), " ", third};
}

std::string lineInfoText(Quantity q, ValueAxis axis) {
    return std::string(quantityLetter(q)) + (axis == ValueAxis::Left ? ": Left axis..." : ": Right axis...");
}

std::string rangeCommandCaption(const TimeSeriesTable& table, int top, int bottom) {
    if (top == bottom) return "";
    return "Show range " + std::string(table.dateTime(top)) + " - " + std::string(table.dateTime(bottom));
}

}  // namespace zova
