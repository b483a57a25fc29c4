// Where the tide animation stands at a moment of playing.
#include "animationclock.h"

#include <algorithm>
#include <cmath>

#include "results/common/cellvalue.h"
#include "text/datetime.h"
#include "text/numtext.h"

namespace zova {

AnimationClock::AnimationClock(int rows, double outputStepMinutes)
    : rows_(std::max(1, rows)), stepMinutes_(outputStepMinutes > 0 ? outputStepMinutes : 60) {}

double AnimationClock::rowsPerFrame(double hoursPerSecond) const {
    return rowsPerSecond(hoursPerSecond) * kFrameIntervalMs / 1000;
}

double AnimationClock::positionAfter(double start, double elapsedMs, double hoursPerSecond) const {
    return wrap(start + std::max(0.0, elapsedMs) / 1000 * rowsPerSecond(hoursPerSecond));
}

// The sweep is rows long: rows - 1 steps between the rows and one more in
// which the last row stays.
double AnimationClock::wrap(double position) const {
    if (!std::isfinite(position)) return 1;
    const double sweep = rows_;
    double p = std::fmod(position - 1, sweep);
    if (p < 0) p += sweep;
    return p >= sweep ? 1 : 1 + p;  // fmod of a tiny negative can round up to the sweep itself
}

AnimationFrame AnimationClock::frameAt(double position) const {
    const double p = wrap(position);
    const int row = std::min(rows_, static_cast<int>(std::floor(p)));
    if (row >= rows_) return {rows_, 0};
    return {row, p - row};
}

int AnimationClock::minutesPastRow(const AnimationFrame& frame) const {
    // A hair below a whole minute from the subtraction above still reads the minute.
    return static_cast<int>(std::floor(frame.fraction * stepMinutes_ + 1e-9));
}

std::string timeAfterRow(std::string_view rowLabel, int minutes) {
    if (minutes == 0) return std::string(rowLabel);
    const auto blank = rowLabel.find(' ');
    if (blank == std::string_view::npos) return std::string(rowLabel);
    // The year has four digits: the year given for two-digit years plays no part.
    const std::optional<std::int32_t> day = parseDate(rowLabel.substr(0, blank), 2000);
    const std::optional<std::int32_t> ms = parseTime(rowLabel.substr(blank + 1));
    if (!day || !ms) return std::string(rowLabel);
    return formatDayTime(DayTime{*day, *ms}.plusMinutes(minutes));
}

double betweenRows(Quantity quantity, double earlier, double later, double fraction) {
    if (fraction == 0) return earlier;
    const double value = earlier + fraction * (later - earlier);
    const int decimals = tableDecimals(quantity);
    if (decimals < 0 || !std::isfinite(value)) return value;
    const auto cell = parseCellValue(formatFixed(value, decimals));
    return cell ? static_cast<double>(*cell) : value;
}

}  // namespace zova
