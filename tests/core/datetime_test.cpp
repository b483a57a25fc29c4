// Dates and times: calendar checks, the 1899 epoch, the table labels and the
// one reader and writer of moments to the millisecond.
#include "text/datetime.h"

#include <gtest/gtest.h>

#include <optional>

namespace zova {
namespace {

// Day 0 is 30/12/1899, so 01/01/2000 is 2 days to the end of 1899, plus 36524 days for 1900–1999
// (24 leap years), giving 36526. The refused dates include 29 February in 1900, a century year
// that is not a leap year, while 2000 is accepted because it is divisible by 400.
TEST(DateText, ParsesRealCalendarDatesOnly) {
    EXPECT_EQ(parseDate("30/12/1899"), 0);
    EXPECT_EQ(parseDate("01/01/2000"), 36526);
    EXPECT_EQ(parseDate("29/02/2020"), encodeDate(2020, 2, 29));
    // A blank before a one-digit day or month is taken as a leading zero, as a mask shows an
    // unfilled position.
    EXPECT_EQ(parseDate(" 1/ 3/2021"), encodeDate(2021, 3, 1));
    for (const char* bad : {"31/02/2020", "29/02/2019", "29/02/1900", "32/01/2000", "01/13/2000", "00/01/2000",
                            "  /  /    ", "", "01-01-2000", "01/01/", "aa/01/2000", "1/1/20000"})
        EXPECT_FALSE(parseDate(bad).has_value()) << bad;
    EXPECT_TRUE(parseDate("29/02/2000").has_value());
}

// A year of four digits stands as written, even "0019", which is year 19. A year of one or two
// digits, with or without a leading blank, is placed in the window around today: with today 2024,
// "5" gives 2005.
TEST(DateText, ShortYearsFallInTheFiftyYearsAroundToday) {
    struct Case {
        int today;
        const char* text;
        int year;  // of 1 March
    };
    // Today 2024: 1974 .. 2073; today 2070: 2020 .. 2119; today 1999: 1949 .. 2048.
    const Case cases[] = {
        {2024, "01/03/74", 1974},  {2024, "01/03/73", 2073}, {2024, "01/03/00", 2000},   {2024, "01/03/5", 2005},
        {2024, "01/03/ 24", 2024}, {2070, "01/03/20", 2020}, {2070, "01/03/19", 2119},   {1999, "01/03/49", 1949},
        {1999, "01/03/48", 2048},  {2070, "01/03/0019", 19}, {2024, "01/03/1975", 1975},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDate(c.text, c.today), encodeDate(c.year, 3, 1)) << c.today << " " << c.text;
    // The short year is resolved before the leap-day check. "76" with today 2024 becomes 1976, a
    // leap year, so 29 February is valid; "75" becomes 1975 and is refused.
    EXPECT_EQ(parseDate("29/02/76", 2024), encodeDate(1976, 2, 29));
    EXPECT_FALSE(parseDate("29/02/75", 2024).has_value()) << "1975 is no leap year";
}

// The result is milliseconds since midnight: 06:30 is 390 minutes × 60000 = 23,400,000. Hours must
// be 0–23 and minutes 0–59, and a bare hour is refused.
TEST(DateText, ParsesTimesOfDayOnly) {
    EXPECT_EQ(parseTime("00:00"), 0);
    EXPECT_EQ(parseTime("06:30"), (6 * 60 + 30) * 60'000);
    EXPECT_EQ(parseTime(" 6:30"), (6 * 60 + 30) * 60'000);
    EXPECT_EQ(parseTime("23:59:30"), ((23 * 60 + 59) * 60 + 30) * 1000);
    for (const char* bad : {"24:00", "12:60", "  :  ", "", "12", "ab:cd", "-1:00"})
        EXPECT_FALSE(parseTime(bad).has_value()) << bad;
}

// Every valid date from 1900 to 2100 must encode to exactly one more than the valid date before
// it, and decode back to itself. Invalid day numbers such as 31 April are skipped, so they do not
// advance the count.
TEST(DateText, EncodeAndDecodeAgreeOverTwoCenturies) {
    std::int32_t expected = encodeDate(1900, 1, 1);
    for (int y = 1900; y <= 2100; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d) {
                if (!isValidDate(y, m, d)) continue;
                ASSERT_EQ(encodeDate(y, m, d), expected) << y << "-" << m << "-" << d;
                const CalendarDate back = decodeDate(expected);
                // Packing year, month and day as y*10000+m*100+d compares all three in a single
                // assertion.
                ASSERT_EQ(back.year * 10000 + back.month * 100 + back.day, y * 10000 + m * 100 + d);
                ++expected;
            }
}

// formatDateTime takes a fractional day number, so 36526.25 is a quarter day after midnight, which
// is 06:00. Adding 366 days to 31/12/2000 lands on 01/01/2002, because 2001 has only 365 days.
TEST(DateText, LabelsStepByWholeMinutesAcrossDaysAndYears) {
    EXPECT_EQ(formatDateTime(36526.25), "01/01/2000 06:00");
    const DayTime start{encodeDate(2000, 12, 31), (23 * 60 + 50) * 60'000};
    EXPECT_EQ(formatDayTime(start), "31/12/2000 23:50");
    EXPECT_EQ(formatDayTime(start.plusMinutes(20)), "01/01/2001 00:10");
    EXPECT_EQ(formatDayTime(start.plusMinutes(-24 * 60)), "30/12/2000 23:50");
    EXPECT_EQ(formatDayTime(start.plusMinutes(60 * 24 * 366)), "01/01/2002 23:50");
}

// 01/03/2026 00:09:05.455 is row 2 of a run with 3.3 calculations per 10-minute step.
TEST(DateText, MomentsReadAndWriteToTheMillisecond) {
    // Midnight of the test day, so each case below gives its expected value as milliseconds into
    // 01/03/2026.
    const Moment day = momentOf(DayTime{encodeDate(2026, 3, 1), 0});
    struct Case {
        const char* text;
        std::optional<Moment> msOfDay;
    };
    // clang-format off
    const Case cases[] = {
        {"01/03/2026 00:09", 540'000},
        {"01/03/2026 00:09:05", 545'000},
        {"01/03/2026 00:09:05.455", 545'455},
        {"01/03/2026 00:09:05.4", 545'400},
        {"01/03/2026 00:09:05.45", 545'450},
        {" 01/03/2026 \t 00:09:05.045 ", 545'045},
        {"01/03/2026 23:59:59.999", kMillisecondsPerDay - 1},
        {"01/03/2026 00:09.5", std::nullopt},
        {"01/03/2026 00:09:05.", std::nullopt},
        {"01/03/2026 00:09:05.4555", std::nullopt},
        {"01/03/2026 00:09:05.4a", std::nullopt},
        {"01/03/2026 00:09:05,4", std::nullopt},
        {"01/03/2026 00:09:60", std::nullopt},
        {"01/03/2026 24:00", std::nullopt},
        {"01/03/2026", std::nullopt},
        {"2026-03-01 00:09", std::nullopt},
        {"", std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The presence of a value is checked with ASSERT first, so the dereference below runs only
        // when both the result and the expectation hold a value.
        const std::optional<Moment> read = parseMoment(c.text);
        ASSERT_EQ(read.has_value(), c.msOfDay.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(*read - day, *c.msOfDay) << c.text;
        }
    }
    // Written to the finest unit it needs, and read back to the same moment.
    EXPECT_EQ(exactMomentText(day + 540'000), "01/03/2026 00:09");
    // exactMomentText drops the seconds, and then the fraction, when they are zero. Any fraction
    // it does write always has three digits, so 50 ms is written ".050" and not ".05".
    EXPECT_EQ(exactMomentText(day + 545'000), "01/03/2026 00:09:05");
    EXPECT_EQ(exactMomentText(day + 545'455), "01/03/2026 00:09:05.455");
    EXPECT_EQ(exactMomentText(day + 545'050), "01/03/2026 00:09:05.050");
    // momentText rounds to the nearest minute. For example, 3,272,727 ms is 54 min 32.727 s, which
    // rounds up to 00:55. Exactly half a minute before midnight rounds up to 00:00, while one
    // millisecond more rounds down to 23:59 on 28/02, since 2026 is not a leap year.
    EXPECT_EQ(momentText(day + 545'455), "01/03/2026 00:09") << "the label's nearest minute";
    EXPECT_EQ(momentText(day + 3'272'727), "01/03/2026 00:55") << "00:54:32.727, as the run labels it";
    EXPECT_EQ(momentText(day - 29'999), "01/03/2026 00:00");
    EXPECT_EQ(momentText(day - 30'000), "01/03/2026 00:00") << "half a minute up";
    EXPECT_EQ(momentText(day - 30'001), "28/02/2026 23:59");
    // Round trips include moments just before the test day and before moment 0, so negative
    // moments must survive writing and reading too.
    for (Moment m : {day, day + 1, day + 59'999, day + 545'455, day - 1, Moment{0}, Moment{-1}})
        EXPECT_EQ(parseMoment(exactMomentText(m)), m) << exactMomentText(m);
}

}  // namespace
}  // namespace zova
