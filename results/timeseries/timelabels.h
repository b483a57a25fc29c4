// Which rows of a time series graph carry a date/time label on the bottom
// axis: a few hours are labelled every half or whole hour, weeks only at
// every second midnight.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "results/timeseries/seriestable.h"
#include "ui/userinterface.h"

namespace zova {

// Whole days in (last + 12 hours - first), the remainder dropped, from the
// rows' moments: under 12 hours gives 0, 12 up to but not including 36 hours
// gives 1.
int daysSelected(Moment first, Moment last);

// The bottom-axis label of each row firstRow .. lastRow of `table` (element
// 0 is firstRow): the row's date/time text or empty. The first and last row
// are always labelled; the others by their label texts, by a rule chosen by
// daysSelected over the rows' moments and the
// output step `dtoutp` (5, 10, 20, 30, 40, 60 or 120 minutes; any other step
// labels no intermediate row). Call it once per line drawn: the counter of
// midnights starts again every call, and with a 40-minute step under 12 hours
// each intermediate row shows "time " + its date/time through ui.message
// before it is tested.
std::vector<std::string> timeAxisLabels(const TimeSeriesTable& table, int firstRow, int lastRow, int dtoutp,
                                        UserInterface& ui);

}  // namespace zova
