// Which rows of a time series graph carry a bottom-axis label.
#include "results/timeseries/timelabels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "support/fakeui.h"
#include "support/resultsbuilder.h"
#include "text/datetime.h"

namespace zova {
namespace {

using testing::FakeUserInterface;
using testing::ResultsBuilder;

// The cases show daysSelected rounding the span between two row moments to whole days, with a half
// day rounding up. 06:00 to 17:59 is 11 h 59 min and gives 0. 06:00 to 18:00 is exactly 12 h and
// gives 1. 00:00 to 21/01 12:00 is 20.5 days and gives 21. The last case stays at 0 because the
// span falls a millisecond short of 12 hours.
TEST(TimeLabels, DaysSelectedCountsFromTwelveHours) {
    const struct {
        const char *first, *last;
        // The expected whole-day count for the pair.
        int days;
        // clang-format off
    } cases[] = {
        {"01/01/2000 00:00", "01/01/2000 00:00", 0},
        {"01/01/2000 06:00", "01/01/2000 17:59", 0},
        {"01/01/2000 06:00", "01/01/2000 18:00", 1},  // exactly 12 hours
        {"01/01/2000 00:00", "02/01/2000 11:59", 1},
        {"01/01/2000 00:00", "02/01/2000 12:00", 2},
        {"31/12/1999 23:00", "01/01/2000 11:00", 1},  // across a year's end
        {"28/02/2000 00:00", "01/03/2000 00:00", 2},  // 29 February counts
        {"01/01/2000 00:00", "21/01/2000 00:00", 20},
        {"01/01/2000 00:00", "21/01/2000 12:00", 21},
        {"01/01/2000 06:00", "01/01/2000 17:59:59.999", 0},  // the rows' moments, not their labels
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(daysSelected(*parseMoment(c.first), *parseMoment(c.last)), c.days) << c.first << " .. " << c.last;
}

// Row r of the run falls at the start plus (r - 1) times dtoutp minutes. In "one row", row 4 of an
// hourly run from 00:00 is therefore 03:00. firstRow and lastRow form the inclusive window handed
// to timeAxisLabels.
struct LabelCase {
    const char* name;
    int hour, minute;  // of the first output row, 01/01/2000
    int dtoutp;
    int rows;  // data rows of the run
    int firstRow, lastRow;
    std::vector<std::string> labelled;  // the labels that are not empty, in order
};

// Drops the empty labels and keeps the order, so the expectations list only the labelled rows;
// labelledRows checks the full count first.
std::vector<std::string> nonEmpty(const std::vector<std::string>& labels) {
    std::vector<std::string> out;
    for (const std::string& l : labels)
        if (!l.empty()) out.push_back(l);
    return out;
}

// Builds a one-branch run from the case with a single H1 column, and labels the window. The
// caller's ui receives any messages the labelling shows, so the tests can inspect them afterwards.
std::vector<std::string> labelledRows(const LabelCase& c, FakeUserInterface& ui) {
    const RunResults results =
        ResultsBuilder().branches(1).rows(c.rows).start(2000, 1, 1, c.hour, c.minute).outputStep(c.dtoutp).build();
    const TimeSeriesTable table(results, std::vector<std::string>{"H1"});
    const std::vector<std::string> labels = timeAxisLabels(table, c.firstRow, c.lastRow, c.dtoutp, ui);
    // There is one label per row of the inclusive window, blank or not; rows 2 to 47 give 46.
    EXPECT_EQ(labels.size(), static_cast<std::size_t>(c.lastRow - c.firstRow + 1)) << c.name;
    return nonEmpty(labels);
}

// The first and last rows of the window are always labelled; the step and the daysSelected span
// pick the grid for the rows between. For "120 minutes under 12 hours", the rows fall at 01:00,
// 03:00, … 11:00. None of them is an even hour, so only the two ends carry text. In "60 minutes
// over two days", rows 2 to 47 span 45 h, which rounds to 2 days, so the grid is 00, 08 and 16.
TEST(TimeLabels, RowsLabelledByStepAndSpan) {
    // clang-format off
    const LabelCase cases[] = {
        {"one row", 0, 0, 60, 10, 4, 4, {"01/01/2000 03:00"}},
        {"10 minutes, 06:00 to 17:00: full and half hours", 6, 0, 10, 67, 1, 67,
         {"01/01/2000 06:00", "01/01/2000 06:30", "01/01/2000 07:00", "01/01/2000 07:30", "01/01/2000 08:00",
          "01/01/2000 08:30", "01/01/2000 09:00", "01/01/2000 09:30", "01/01/2000 10:00", "01/01/2000 10:30",
          "01/01/2000 11:00", "01/01/2000 11:30", "01/01/2000 12:00", "01/01/2000 12:30", "01/01/2000 13:00",
          "01/01/2000 13:30", "01/01/2000 14:00", "01/01/2000 14:30", "01/01/2000 15:00", "01/01/2000 15:30",
          "01/01/2000 16:00", "01/01/2000 16:30", "01/01/2000 17:00"}},
        {"5 minutes, first and last rows off the half hours", 6, 5, 5, 10, 1, 10,
         {"01/01/2000 06:05", "01/01/2000 06:30", "01/01/2000 06:50"}},
        {"60 minutes, 06:00 to 18:00 is one day: even hours", 6, 0, 60, 13, 1, 13,
         {"01/01/2000 06:00", "01/01/2000 08:00", "01/01/2000 10:00", "01/01/2000 12:00", "01/01/2000 14:00",
          "01/01/2000 16:00", "01/01/2000 18:00"}},
        {"20 minutes, a few hours: every full hour", 0, 20, 20, 12, 1, 12,
         {"01/01/2000 00:20", "01/01/2000 01:00", "01/01/2000 02:00", "01/01/2000 03:00", "01/01/2000 04:00"}},
        {"30 minutes under 12 hours: full hours only", 9, 30, 30, 5, 1, 5,
         {"01/01/2000 09:30", "01/01/2000 10:00", "01/01/2000 11:00", "01/01/2000 11:30"}},
        {"120 minutes under 12 hours: even hours", 1, 0, 120, 6, 1, 6, {"01/01/2000 01:00", "01/01/2000 11:00"}},
        {"120 minutes from midnight", 0, 0, 120, 4, 1, 4,
         {"01/01/2000 00:00", "01/01/2000 02:00", "01/01/2000 04:00", "01/01/2000 06:00"}},
        {"60 minutes over two days: 00, 08, 16", 0, 0, 60, 49, 2, 47,
         {"01/01/2000 01:00", "01/01/2000 08:00", "01/01/2000 16:00", "02/01/2000 00:00", "02/01/2000 08:00",
          "02/01/2000 16:00", "02/01/2000 22:00"}},
        {"60 minutes over four days: midnight and noon", 0, 0, 60, 97, 13, 97,
         {"01/01/2000 12:00", "02/01/2000 00:00", "02/01/2000 12:00", "03/01/2000 00:00", "03/01/2000 12:00",
          "04/01/2000 00:00", "04/01/2000 12:00", "05/01/2000 00:00"}},
        {"run from 00:10, 20 minutes, 5 days: no intermediate label", 0, 10, 20, 360, 1, 360,
         {"01/01/2000 00:10", "05/01/2000 23:50"}},
        {"15 minutes is no listed step", 0, 0, 15, 200, 1, 200, {"01/01/2000 00:00", "03/01/2000 01:45"}},
    };
    // clang-format on
    for (const LabelCase& c : cases) {
        // A fresh ui for each case keeps one case's messages out of the next.
        FakeUserInterface ui;
        EXPECT_EQ(labelledRows(c, ui), c.labelled) << c.name;
        // None of these steps shows anything; only the 40-minute step does, in the tests below.
        EXPECT_TRUE(ui.shown.empty()) << c.name;
    }
}

// Gives "DD/01/2000 00:00" for a day in January: 16 characters plus the terminator fill the
// 17-byte buffer.
std::string midnight(int day) {
    char text[17];
    std::snprintf(text, sizeof text, "%02d/01/2000 00:00", day);
    return text;
}

// 240 hourly rows run to 10/01 23:00, which is 9 d 23 h and rounds to 10 days. Every midnight is
// labelled, and the last row adds its own time.
TEST(TimeLabels, TenDaysLabelEveryMidnight) {
    LabelCase c{"10 days", 0, 0, 60, 240, 1, 240, {}};
    c.labelled.push_back(midnight(1));
    for (int day = 2; day <= 10; ++day) c.labelled.push_back(midnight(day));
    c.labelled.push_back("10/01/2000 23:00");
    FakeUserInterface ui;
    EXPECT_EQ(labelledRows(c, ui), c.labelled);
}

TEST(TimeLabels, SpansAtTheEdgesOfTheRules) {
    FakeUserInterface ui;
    // 7 days (7 d 11 h + 12 h): midnights and noons.
    LabelCase seven{"7 days", 0, 0, 60, 180, 1, 180, {midnight(1)}};
    for (int day = 1; day <= 7; ++day) {
        if (day > 1) seven.labelled.push_back(midnight(day));
        // Characters 11 to 15 hold the time, so this gives noon of the same day.
        seven.labelled.push_back(midnight(day).replace(11, 5, "12:00"));
    }
    seven.labelled.push_back(midnight(8));
    seven.labelled.push_back("08/01/2000 11:00");
    EXPECT_EQ(labelledRows(seven, ui), seven.labelled);

    // 8 days (7 d 12 h + 12 h): midnights only.
    LabelCase eight{"8 days", 0, 0, 60, 181, 1, 181, {}};
    // 181 rows end at 180 h, or 7 d 12 h, which rounds up to 8 days; only midnights are kept, plus
    // the last row at 12:00.
    for (int day = 1; day <= 8; ++day) eight.labelled.push_back(midnight(day));
    eight.labelled.push_back("08/01/2000 12:00");
    EXPECT_EQ(labelledRows(eight, ui), eight.labelled);

    // 20 days: still every midnight; 21 days: every second one.
    LabelCase twenty{"20 days", 0, 0, 60, 481, 1, 481, {}};
    // 481 rows end exactly at 21/01 00:00, a 20-day span. That last midnight doubles as the last
    // row, so nothing is added after it.
    for (int day = 1; day <= 21; ++day) twenty.labelled.push_back(midnight(day));
    EXPECT_EQ(labelledRows(twenty, ui), twenty.labelled);
    LabelCase twentyOne{"21 days", 0, 0, 60, 493, 1, 493, {}};
    // 493 rows span 20 d 12 h, which rounds up to 21 days, so days 1, 3, … 21 are labelled,
    // followed by the last row at noon.
    for (int day = 1; day <= 21; day += 2) twentyOne.labelled.push_back(midnight(day));
    twentyOne.labelled.push_back("21/01/2000 12:00");
    EXPECT_EQ(labelledRows(twentyOne, ui), twentyOne.labelled);
}

TEST(TimeLabels, ThirtyDaysLabelEverySecondMidnight) {
    // 01/01 00:00 .. 31/01 00:00 hourly: the 2nd, 4th, ... midnight after the first row.
    LabelCase c{"30 days", 0, 0, 60, 721, 1, 721, {}};
    for (int day = 1; day <= 31; day += 2) c.labelled.push_back(midnight(day));
    FakeUserInterface ui;
    EXPECT_EQ(labelledRows(c, ui), c.labelled);

    // From 06:00 the counting starts at the first midnight after the first row.
    LabelCase later{"30 days from 06:00", 6, 0, 60, 734, 1, 734, {"01/01/2000 06:00"}};
    // 734 rows from 06:00 end 733 h later at 31/01 19:00. 02/01 is the first midnight counted and
    // stays blank; 03/01 is the second and is labelled.
    for (int day = 3; day <= 31; day += 2) later.labelled.push_back(midnight(day));
    later.labelled.push_back("31/01/2000 19:00");
    EXPECT_EQ(labelledRows(later, ui), later.labelled);
}

// A second call over the same table must give the same labels, so no midnight count may carry over
// from the first call. Over 30 days every second midnight is labelled. Index 48 is 03/01 00:00 and
// is labelled; index 24 is 02/01 00:00 and is blank.
TEST(TimeLabels, TheMidnightCounterStartsAgainForEveryLine) {
    const RunResults results = ResultsBuilder().branches(1).rows(721).outputStep(60).build();
    const TimeSeriesTable table(results, std::vector<std::string>{"H1", "H2"});
    FakeUserInterface ui;
    const auto first = timeAxisLabels(table, 1, 721, 60, ui);
    const auto second = timeAxisLabels(table, 1, 721, 60, ui);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first[48], "03/01/2000 00:00");
    EXPECT_EQ(first[24], "");
}

TEST(TimeLabels, FortyMinutesShowTheTimeOfEveryIntermediateRowPerLine) {
    // 00:00 .. 06:00: eight intermediate rows, all at multiples of 40 minutes.
    const RunResults results = ResultsBuilder().branches(1).rows(10).outputStep(40).build();
    const TimeSeriesTable table(results, std::vector<std::string>{"H1", "H2"});
    FakeUserInterface ui;
    std::vector<std::string> labels;
    // Each call overwrites labels, but the messages pile up in ui, one series per call.
    for (int line = 0; line < 2; ++line) labels = timeAxisLabels(table, 1, 10, 40, ui);
    EXPECT_EQ(nonEmpty(labels).size(), 10u);
    std::vector<std::string> expected;
    for (int line = 0; line < 2; ++line)
        for (const char* t : {"00:40", "01:20", "02:00", "02:40", "03:20", "04:00", "04:40", "05:20"})
            expected.push_back(std::string("time 01/01/2000 ") + t);
    // The 8 intermediate times appear twice, in row order, once for each call.
    EXPECT_EQ(ui.texts(), expected);
    for (const auto& s : ui.shown) EXPECT_EQ(s.kind, testing::Shown::Message);
}

// Rows fall at 00:10, 00:50, 01:30 and 02:10. The two in the middle are not multiples of 40
// minutes from midnight. They stay blank yet are still sent as messages.
TEST(TimeLabels, FortyMinutesOffTheMidnightGridAreShownButNotLabelled) {
    const RunResults results = ResultsBuilder().branches(1).rows(4).start(2000, 1, 1, 0, 10).outputStep(40).build();
    const TimeSeriesTable table(results, std::vector<std::string>{"H1"});
    FakeUserInterface ui;
    const auto labels = timeAxisLabels(table, 1, 4, 40, ui);
    EXPECT_EQ(labels, (std::vector<std::string>{"01/01/2000 00:10", "", "", "01/01/2000 02:10"}));
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"time 01/01/2000 00:50", "time 01/01/2000 01:30"}));
}

// 40 rows of 40 minutes end 1560 min = 26 h later, at 02/01 02:00; 26 h rounds to 1 day. Every
// third row is an even hour and is labelled.
TEST(TimeLabels, FortyMinutesOverMoreThanHalfADayShowNothing) {
    const RunResults results = ResultsBuilder().branches(1).rows(40).outputStep(40).build();  // 26 hours
    const TimeSeriesTable table(results, std::vector<std::string>{"H1"});
    FakeUserInterface ui;
    const auto labels = nonEmpty(timeAxisLabels(table, 1, 40, 40, ui));
    EXPECT_TRUE(ui.shown.empty());
    // daysSelected 1: the even hours among the multiples of 40 minutes.
    EXPECT_EQ(labels,
              (std::vector<std::string>{"01/01/2000 00:00", "01/01/2000 02:00", "01/01/2000 04:00", "01/01/2000 06:00",
                                        "01/01/2000 08:00", "01/01/2000 10:00", "01/01/2000 12:00", "01/01/2000 14:00",
                                        "01/01/2000 16:00", "01/01/2000 18:00", "01/01/2000 20:00", "01/01/2000 22:00",
                                        "02/01/2000 00:00", "02/01/2000 02:00"}));
}

}  // namespace
}  // namespace zova
