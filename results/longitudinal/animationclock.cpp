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

std::string frameTime(const RunResults& results, const AnimationFrame& frame) {
    const DayTime label = results.labelTime(frame.row);
    // A row off the whole minute lies up to half a minute from its label.
    const double labelMs = static_cast<double>(momentOf(label) - momentOf(results.start));
    const double rowOffMinutes = static_cast<double>(results.secondsSinceStart(frame.row) * 1000 - labelMs) / 60'000;
    // A hair below a whole minute from the subtraction in frameAt still reads the minute.
    const double minutes = std::floor(rowOffMinutes + frame.fraction * results.rowStep() + 1e-9);
    return formatDayTime(label.plusMinutes(std::max(0LL, static_cast<long long>(minutes))));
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
