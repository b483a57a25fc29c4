// The tide animation's clock: rows a second and a frame at each speed, the
// position after a time of playing, going round after the last row, the
// frame a position shows, and the time a frame reads, between two rows too.
#include <gtest/gtest.h>

#include "results/longitudinal/animationclock.h"

namespace zova {
namespace {

// The largest table has 5-minute rows: 1 hour a second passes 12 rows a
// second, less than one row a frame at 25 frames a second or more.
TEST(AnimationClock, RowsASecondAndAFrame) {
    struct Case {
        double stepMinutes, hoursPerSecond, rowsPerSecond;
    };
    for (const Case& c : {Case{5, 1, 12}, Case{5, 24, 288}, Case{10, 3, 18}, Case{30, 3, 6}, Case{60, 1, 1},
                          Case{120, 12, 6}, Case{0, 1, 1}}) {
        const AnimationClock clock(100, c.stepMinutes);
        EXPECT_DOUBLE_EQ(clock.rowsPerSecond(c.hoursPerSecond), c.rowsPerSecond)
            << c.stepMinutes << " " << c.hoursPerSecond;
        EXPECT_DOUBLE_EQ(clock.rowsPerFrame(c.hoursPerSecond),
                         c.rowsPerSecond * AnimationClock::kFrameIntervalMs / 1000);
    }
    EXPECT_GE(1000 / AnimationClock::kFrameIntervalMs, 25) << "frames a second asked of the timer";
}

TEST(AnimationClock, PositionFollowsTheTimePlayed) {
    const AnimationClock clock(48, 60);  // hourly rows
    // 1 hour a second: a row a second.
    EXPECT_DOUBLE_EQ(clock.positionAfter(1, 0, 1), 1);
    EXPECT_DOUBLE_EQ(clock.positionAfter(1, 250, 1), 1.25);
    EXPECT_DOUBLE_EQ(clock.positionAfter(1, 30, 1), 1.03) << "one frame: three hundredths of a row";
    EXPECT_DOUBLE_EQ(clock.positionAfter(10.5, 2000, 3), 16.5);
    EXPECT_DOUBLE_EQ(clock.positionAfter(7, -5, 1), 7) << "no going back";
    // A day a second: 24 rows a second, round again after the last row's hold.
    EXPECT_DOUBLE_EQ(clock.positionAfter(40, 250, 24), 46);
    EXPECT_DOUBLE_EQ(clock.positionAfter(40, 500, 24), 4);  // 52 - 48
}

TEST(AnimationClock, TheSweepHoldsTheLastRowThenStartsAgain) {
    const AnimationClock clock(5, 10);
    struct Case {
        double position;
        int row;
        double fraction;
    };
    for (const Case& c :
         {Case{1, 1, 0}, Case{1.5, 1, 0.5}, Case{4.999, 4, 0.999}, Case{5, 5, 0}, Case{5.7, 5, 0}, Case{6, 1, 0},
          Case{6.25, 1, 0.25}, Case{11.5, 1, 0.5}, Case{0.5, 5, 0}, Case{-1.5, 3, 0.5}}) {
        const AnimationFrame frame = clock.frameAt(c.position);
        EXPECT_EQ(frame.row, c.row) << c.position;
        EXPECT_NEAR(frame.fraction, c.fraction, 1e-12) << c.position;
    }
    for (double p : {1.0, 3.3, 5.99, 6.0, 137.2, -0.0}) EXPECT_TRUE(clock.wrap(p) >= 1 && clock.wrap(p) < 6) << p;
    EXPECT_EQ(clock.frameAt(3).row, 3);
    // One row: nothing to move between.
    const AnimationClock single(1, 10);
    EXPECT_EQ(single.frameAt(single.positionAfter(1, 12345, 24)).row, 1);
    EXPECT_EQ(single.frameAt(single.positionAfter(1, 12345, 24)).fraction, 0);
}

// Rows `minutes` apart from `hour`:`minute` of a day, as tables made without a run.
RunResults rowsEvery(int minutes, int year, int month, int day, int hour, int minute) {
    RunResults r;
    r.dtoutp = minutes;
    r.start = DayTime{encodeDate(year, month, day), (hour * 60 + minute) * 60'000LL};
    return r;
}

TEST(AnimationClock, MinutesPastTheRowAndTheTimeLabel) {
    const RunResults five = rowsEvery(5, 2000, 1, 1, 0, 0);  // row 3 at 00:10
    EXPECT_EQ(frameTime(five, {3, 0}), "01/01/2000 00:10");
    EXPECT_EQ(frameTime(five, {3, 0.19}), "01/01/2000 00:10");
    EXPECT_EQ(frameTime(five, {3, 0.2}), "01/01/2000 00:11");
    EXPECT_EQ(frameTime(five, {3, 0.6 - 1e-13}), "01/01/2000 00:13") << "a hair below a whole minute reads it";
    EXPECT_EQ(frameTime(five, {3, 0.99}), "01/01/2000 00:14");
    EXPECT_EQ(frameTime(rowsEvery(60, 2000, 1, 1, 0, 0), {1, 0.5}), "01/01/2000 00:30");

    EXPECT_EQ(frameTime(rowsEvery(60, 2000, 1, 1, 16, 0), {1, 0}), "01/01/2000 16:00");
    EXPECT_EQ(frameTime(rowsEvery(60, 2000, 1, 1, 16, 0), {1, 0.5}), "01/01/2000 16:30");
    EXPECT_EQ(frameTime(rowsEvery(10, 1999, 12, 31, 23, 55), {1, 0.7}), "01/01/2000 00:02");
    EXPECT_EQ(frameTime(rowsEvery(60, 2024, 2, 28, 23, 30), {1, 0.75}), "29/02/2024 00:15");
}

// 3.3 calculations per 10-minute output step: rows 9 min 5.45 s apart,
// labelled to the nearest minute. A frame reads its row's label on the row
// and the minute of its own moment once that has passed the label.
TEST(AnimationClock, RowsOffTheMinuteReadTheirOwnMoments) {
    RunResults r = rowsEvery(10, 2026, 3, 1, 0, 0);
    r.dtcalc = 600 / 3.3L;
    r.stepsPerRow = 3;
    EXPECT_EQ(frameTime(r, {2, 0}), "01/03/2026 00:09");  // 00:09:05.45
    EXPECT_EQ(frameTime(r, {6, 0}), "01/03/2026 00:45");  // 00:45:27.27
    EXPECT_EQ(frameTime(r, {6, 0.06}), "01/03/2026 00:46") << "00:46:00.0, not the label's 00:45 + 0 minutes";
    EXPECT_EQ(frameTime(r, {7, 0}), "01/03/2026 00:55") << "00:54:32.7 is labelled 00:55";
    EXPECT_EQ(frameTime(r, {7, 0.03}), "01/03/2026 00:55") << "00:54:49 is still before its label";
    EXPECT_EQ(frameTime(r, {7, 0.99}), "01/03/2026 01:03") << "01:03:32.7";
    // Never back, never past the next row's label.
    std::string previous = frameTime(r, {1, 0});
    for (int row = 1; row < 300; ++row)
        for (int tenth = 0; tenth < 10; ++tenth) {
            const std::string now = frameTime(r, {row, tenth / 10.0});
            const auto moment = [](const std::string& text) { return *parseMoment(text); };
            EXPECT_GE(moment(now), moment(previous)) << row << " " << tenth;
            EXPECT_LE(moment(now), momentOf(r.labelTime(row + 1))) << row << " " << tenth;
            if (tenth == 0) {
                EXPECT_EQ(now, formatDayTime(r.labelTime(row))) << row;
            }
            previous = now;
        }
}

// A frame between rows reads as a row would: the table's decimals (2 for
// discharges, 6 for levels and velocities), the rows themselves untouched.
TEST(AnimationClock, ValuesBetweenRowsHaveTheTablesDecimals) {
    struct Case {
        Quantity quantity;
        double earlier, later, fraction, expected;
    } cases[] = {
        {Quantity::Q, -1000, -983.563936170236, 0.5, -991.78},
        {Quantity::Q, 10.005, 10.005, 0.25, 10.01},
        {Quantity::V, 0.1, 0.2, 1.0 / 3, 0.133333},
        {Quantity::H, 1.25, 1.75, 0.1, 1.3},
        {Quantity::Q, 1234.567891, 0, 0, 1234.567891},  // on a row: as read
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(betweenRows(c.quantity, c.earlier, c.later, c.fraction), c.expected)
            << quantityLetter(c.quantity) << " " << c.earlier << " " << c.fraction;
}
}  // namespace
}  // namespace zova
