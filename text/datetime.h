// Dates and times as days since 30 December 1899 (the fraction is the time of
// day), with calendar-checked parsing of "dd/mm/yyyy" and "hh:nn", moments to
// the millisecond, and the one reader and writers of date-time texts such as
// the "dd/mm/yyyy hh:nn" labels of the result tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zova {

bool isLeapYear(int year);
bool isValidDate(int year, int month, int day);

// Whole days since 30/12/1899 for a valid date (year 1 to 9999).
std::int32_t encodeDate(int year, int month, int day);

struct CalendarDate {
    int year = 0, month = 0, day = 0;
};
CalendarDate decodeDate(std::int32_t days);

// "dd/mm/yyyy" (day, month and year each with blanks allowed around them,
// a one- or two-digit year taken in the 50-year window around today).
// nullopt for anything that is not a real calendar date.
std::optional<std::int32_t> parseDate(std::string_view text);
// The same with "today's" year given: a one- or two-digit year becomes the
// year from thisYear - 50 to thisYear + 49 that ends in those digits.
std::optional<std::int32_t> parseDate(std::string_view text, int thisYear);

// "hh:nn" or "hh:nn:ss" on the 24-hour clock; the result is milliseconds
// since midnight. 24:00 and 12:60 are invalid.
std::optional<std::int32_t> parseTime(std::string_view text);

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

// A moment as whole days plus milliseconds of the day, so that labels can be
// stepped by whole minutes without floating-point drift.
struct DayTime {
    std::int64_t days = 0;
    std::int64_t ms = 0;  // 0 .. kMillisecondsPerDay - 1
    DayTime plusMinutes(std::int64_t minutes) const;
};

// Writes "dd/mm/yyyy hh:nn" into out (16 characters, no terminator).
void formatDayTime(const DayTime& t, char out[16]);
std::string formatDayTime(const DayTime& t);

// The same label for a date-time value (days since 30/12/1899).
std::string formatDateTime(double dateTime);
DayTime toDayTime(double dateTime);

// A moment as milliseconds since 30/12/1899 00:00: exact for the minutes and
// seconds of the tables and the files, and ordered like the times.
using Moment = std::int64_t;
Moment momentOf(const DayTime& t);
DayTime dayTimeOf(Moment m);

// "dd/mm/yyyy hh:nn" of a moment to the nearest minute (half a minute up),
// as the result tables label their rows.
std::string momentText(Moment m);
// The moment as exactly as the millisecond allows: "dd/mm/yyyy hh:nn" on a
// whole minute, "dd/mm/yyyy hh:nn:ss" on a whole second, else with the
// milliseconds after a point ("dd/mm/yyyy hh:nn:ss.fff"). parseMoment reads
// every one of them back.
std::string exactMomentText(Moment m);

// The one reader of date-time texts: a date as parseDate reads it, blanks or
// tabs, and a time "hh:nn", "hh:nn:ss" or "hh:nn:ss.f" with one to three
// decimals of the second; blanks around the whole allowed. nullopt for any
// other text.
std::optional<Moment> parseMoment(std::string_view text);

}  // namespace zova
