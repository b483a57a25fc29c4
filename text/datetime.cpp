// Calendar arithmetic for days since 30 December 1899.
#include "datetime.h"

#include <cmath>
#include <ctime>

#include "numtext.h"

namespace zova {

namespace {

// Indexed by month minus one. February holds 28 here, and daysInMonth swaps in 29 for leap years.
constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The month must already be 1..12 because it indexes the table unchecked. isValidDate tests the
// month range before calling this, and && stops it early.
int daysInMonth(int year, int month) { return month == 2 && isLeapYear(year) ? 29 : kDaysInMonth[month - 1]; }

// Days from 01/01/0001 to the given date (proleptic Gregorian), 01/01/0001 = 0.
std::int64_t daysFromCivilStart(int y, int m, int d) {
    std::int64_t days = 0;
    const std::int64_t py = y - 1;
    // Counts the days of the whole years before y as 365 each plus the Gregorian leap days.
    // Example: y = 2001 gives py = 2000, so 730000 + 500 - 20 + 5 = 730485.
    days = py * 365 + py / 4 - py / 100 + py / 400;
    // Adds the full months before m. February is counted by the leap status of y itself.
    for (int i = 1; i < m; ++i) days += daysInMonth(y, i);
    return days + d - 1;
}

// Subtracted in encodeDate and added back in decodeDate, so 30/12/1899 encodes as 0.
const std::int64_t kEpoch = daysFromCivilStart(1899, 12, 30);

// Reads an unsigned number of at most maxDigits digits with blanks allowed around it.
std::optional<int> readField(std::string_view s, std::size_t maxDigits) {
    // Blanks are trimmed before the length check, so " 7 " counts as one digit.
    s = trimBlanks(s);
    if (s.empty() || s.size() > maxDigits) return std::nullopt;
    int v = 0;
    for (char c : s) {
        // Signs are rejected along with any other non-digit. With at most four digits, v cannot
        // overflow an int.
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

int currentYear() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    // Uses the UTC year, so around New Year it can differ from the local year.
    gmtime_r(&now, &tm);
    return tm.tm_year + 1900;
}

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool isValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

std::int32_t encodeDate(int year, int month, int day) {
    // Example: encodeDate(1900, 1, 1) is 2 and encodeDate(1899, 12, 30) is 0.
    return static_cast<std::int32_t>(daysFromCivilStart(year, month, day) - kEpoch);
}

CalendarDate decodeDate(std::int32_t days) {
    // Civil-from-days (H. Hinnant's algorithm), shifted to the 1899 epoch.
    std::int64_t z = static_cast<std::int64_t>(days) + kEpoch - daysFromCivilStart(1970, 1, 1) + 719468;
    // Floors toward negative infinity for negative z. Each 400-year era is 146097 days.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Gives the year within the era (0..399) after removing the leap days.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months are counted from March = 0, which puts February and its leap day at the end of the
    // year.
    const std::int64_t mp = (5 * doy + 2) / 153;
    CalendarDate out;
    out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Results in January and February belong to the civil year after the era-based count.
    out.year = static_cast<int>(yoe + era * 400 + (out.month <= 2 ? 1 : 0));
    return out;
}

std::optional<std::int32_t> parseDate(std::string_view text) { return parseDate(text, currentYear()); }

std::optional<std::int32_t> parseDate(std::string_view text, int thisYear) {
    // Needs two slashes. Any further slash stays in the year part and makes readField fail.
    const auto p1 = text.find('/');
    if (p1 == std::string_view::npos) return std::nullopt;
    const auto p2 = text.find('/', p1 + 1);
    if (p2 == std::string_view::npos) return std::nullopt;
    auto day = readField(text.substr(0, p1), 2);
    auto month = readField(text.substr(p1 + 1, p2 - p1 - 1), 2);
    std::string_view yearText = trimBlanks(text.substr(p2 + 1));
    auto year = readField(yearText, 4);
    if (!day || !month || !year) return std::nullopt;
    int y = *year;
    // Windowing depends on the trimmed digit count, so "0007" is year 7 while "07" is windowed.
    if (yearText.size() <= 2) {
        // Two-digit years: the century that puts the year within 50 years of now.
        const int now = thisYear;
        // Example: thisYear 2024 maps "74" to 2074, which the else-branch turns into 1974. "73"
        // stays 2073, so the window is 1974..2073.
        y += now / 100 * 100;
        if (y < now - 50) y += 100;
        else if (y >= now + 50) y -= 100;
    }
    // Rejects dates such as 31/04, 29/02 outside leap years, and year 0.
    if (!isValidDate(y, *month, *day)) return std::nullopt;
    return encodeDate(y, *month, *day);
}

std::optional<std::int32_t> parseTime(std::string_view text) {
    const auto p1 = text.find(':');
    if (p1 == std::string_view::npos) return std::nullopt;
    auto hour = readField(text.substr(0, p1), 2);
    std::string_view rest = text.substr(p1 + 1);
    // Seconds default to 0 when absent. A seconds field that is present but malformed becomes
    // nullopt and fails below.
    std::optional<int> second = 0;
    const auto p2 = rest.find(':');
    if (p2 != std::string_view::npos) {
        second = readField(rest.substr(p2 + 1), 2);
        rest = rest.substr(0, p2);
    }
    auto minute = readField(rest, 2);
    if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    // At most 23:59:59, which is 86,399,000 ms and fits int32.
    return ((*hour * 60 + *minute) * 60 + *second) * 1000;
}

DayTime DayTime::plusMinutes(std::int64_t minutes) const {
    DayTime t = *this;
    t.ms += minutes * 60'000;
    // Integer division truncates toward zero, so a negative total leaves a negative remainder that
    // the branch below corrects. Example: ms 0 minus one minute gives -60000, then 86,340,000 with
    // carry -1.
    std::int64_t carry = t.ms / kMillisecondsPerDay;
    t.ms -= carry * kMillisecondsPerDay;
    if (t.ms < 0) {
        t.ms += kMillisecondsPerDay;
        --carry;
    }
    t.days += carry;
    return t;
}

DayTime toDayTime(double dateTime) {
    DayTime t;
    // Uses floor rather than truncation. Example: -0.25 becomes day -1 at 18:00.
    const double day = std::floor(dateTime);
    t.days = static_cast<std::int64_t>(day);
    t.ms = std::llround((dateTime - day) * kMillisecondsPerDay);
    // Rounding can reach a full day, for example 0.9999999999, which rolls into the next day.
    if (t.ms >= kMillisecondsPerDay) {
        t.ms -= kMillisecondsPerDay;
        ++t.days;
    }
    return t;
}

void formatDayTime(const DayTime& t, char out[16]) {
    const CalendarDate d = decodeDate(static_cast<std::int32_t>(t.days));
    const int minutesOfDay = static_cast<int>(t.ms / 60'000);
    const int hh = minutesOfDay / 60, nn = minutesOfDay % 60;
    auto put2 = [](char* p, int v) {
        // The % 10 keeps the tens digit in range for values of 100 or more.
        p[0] = static_cast<char>('0' + v / 10 % 10);
        p[1] = static_cast<char>('0' + v % 10);
    };
    // Years below zero are written as 0000.
    const int year = d.year < 0 ? 0 : d.year;
    put2(out, d.day);
    out[2] = '/';
    put2(out + 3, d.month);
    out[5] = '/';
    put2(out + 6, year / 100);
    put2(out + 8, year % 100);
    out[10] = ' ';
    put2(out + 11, hh);
    out[13] = ':';
    put2(out + 14, nn);
}

std::string formatDayTime(const DayTime& t) {
    char buf[16];
    formatDayTime(t, buf);
    // The buffer has no terminator, so the length is given explicitly.
    return std::string(buf, 16);
}

std::string formatDateTime(double dateTime) { return formatDayTime(toDayTime(dateTime)); }

Moment momentOf(const DayTime& t) { return t.days * kMillisecondsPerDay + t.ms; }

DayTime dayTimeOf(Moment m) {
    // Same floor correction as plusMinutes, so ms stays within 0 .. kMillisecondsPerDay - 1.
    std::int64_t days = m / kMillisecondsPerDay, ms = m % kMillisecondsPerDay;
    if (ms < 0) {
        ms += kMillisecondsPerDay;
        --days;
    }
    return DayTime{days, ms};
}

std::string momentText(Moment m) {
    constexpr Moment kMinute = 60'000;
    // rest is always 0..59999, and 30000 ms or more rounds up. Example: m = -1 gives minutes -1
    // and rest 59999, which rounds to 30/12/1899 00:00.
    const Moment minutes = m / kMinute - (m % kMinute < 0 ? 1 : 0);  // rounded down, before 1899 too
    const Moment rest = m - minutes * kMinute;
    return formatDayTime(dayTimeOf((minutes + (rest >= kMinute / 2 ? 1 : 0)) * kMinute));
}

std::string exactMomentText(Moment m) {
    const DayTime t = dayTimeOf(m);
    std::string text = formatDayTime(t);
    const std::int64_t ms = t.ms % 60'000;
    if (ms == 0) return text;
    const auto digits = [&text](std::int64_t value, int count) {
        std::string part(static_cast<std::size_t>(count), '0');
        for (int i = count - 1; i >= 0; --i, value /= 10)
            part[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
        text += part;
    };
    text += ':';
    // Example: 12,345 ms into the minute adds ":12.345", and 12,000 adds only ":12".
    digits(ms / 1000, 2);
    if (ms % 1000 != 0) {
        text += '.';
        digits(ms % 1000, 3);
    }
    return text;
}

std::optional<Moment> parseMoment(std::string_view text) {
    text = trimBlanks(text);
    // The date ends at the first blank or tab, and everything after it is the time.
    const std::size_t blank = text.find_first_of(" \t");
    if (blank == std::string_view::npos) return std::nullopt;
    std::string_view time = trimBlanks(text.substr(blank));
    // The decimals of the second, after the seconds only: "hh:nn:ss.fff".
    std::int64_t fraction = 0;
    if (const std::size_t point = time.find('.'); point != std::string_view::npos) {
        const std::string_view decimals = time.substr(point + 1);
        time = time.substr(0, point);
        // Different first and last colon positions mean two colons, so seconds are present.
        const bool hasSeconds = time.find(':') != time.rfind(':');
        if (!hasSeconds || decimals.empty() || decimals.size() > 3) return std::nullopt;
        // Pads to three digits, so ".5" becomes 500 ms.
        for (std::size_t i = 0; i < 3; ++i) {
            const char c = i < decimals.size() ? decimals[i] : '0';
            if (c < '0' || c > '9') return std::nullopt;
            fraction = fraction * 10 + (c - '0');
        }
    }
    const auto date = parseDate(text.substr(0, blank));
    const auto ms = parseTime(time);
    if (!date || !ms) return std::nullopt;
    // The fraction is at most 999 and is added to a time already checked to be at most 23:59:59,
    // so the total stays within the day.
    return momentOf(DayTime{*date, *ms + fraction});
}

}  // namespace zova
