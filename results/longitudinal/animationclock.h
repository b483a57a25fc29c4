// The timing of the tide animated along the node line: which output row, and
// how far on towards the next one, to show at a moment of playing, and the
// time that moment reads. The window draws frames at a steady rate and asks
// this where each one stands; between two rows it draws the values
// interpolated linearly, so the tide flows at every speed, however few rows
// a second the speed passes.
//
// Positions count rows: 1.0 is the first output row, 2.5 halfway between the
// second and the third. Playing sweeps from the first row to the last, holds
// the last for one row's time and goes round again from the first.
#pragma once

#include <string>
#include <string_view>

#include "results/common/quantity.h"
#include "results/common/runresults.h"

namespace zova {

// What one frame shows: `row` and, by `fraction` (0 <= fraction < 1), the
// way on towards row + 1. At the last row the fraction is 0.
struct AnimationFrame {
    int row = 1;
    double fraction = 0;
};

class AnimationClock {
public:
    // The timer's interval while playing: about 33 frames a second, kept
    // above 25 when a frame's drawing now and then takes longer.
    static constexpr int kFrameIntervalMs = 30;

    // A table of `rows` output rows (at least 1) `outputStepMinutes` apart
    // (60 assumed for a step that is not positive).
    AnimationClock(int rows, double outputStepMinutes);

    int rows() const { return rows_; }
    // Rows passed a second at a speed of `hoursPerSecond` hours of tide a second.
    double rowsPerSecond(double hoursPerSecond) const { return hoursPerSecond * 60 / stepMinutes_; }
    // Rows passed between two frames at that speed (may be well below 1).
    double rowsPerFrame(double hoursPerSecond) const;

    // The position `elapsedMs` after playing started (or last changed speed
    // or row) at `start`, round again from the first row after the last.
    double positionAfter(double start, double elapsedMs, double hoursPerSecond) const;
    // A position brought into the sweep: [1, rows + 1).
    double wrap(double position) const;
    // The rows and fraction a position shows.
    AnimationFrame frameAt(double position) const;

private:
    int rows_;
    double stepMinutes_;
};

// A value of `quantity` a `fraction` of the way from `earlier` to `later`,
// as its result table would hold it (the table's decimals), so that a frame
// between rows reads like a row: "-991.78", never "-991.781968085118".
double betweenRows(Quantity quantity, double earlier, double later, double fraction);

// The time a frame of `results` reads, "dd/mm/yyyy hh:nn": the row's label
// moved on by the whole minutes (rounded down; a hair below a whole minute
// reads it) from that label to the frame's moment, which lies the fraction of
// a row step after the row's moment. On a row it is the row's label; rows a
// whole number of minutes apart move on by the fraction of the step.
std::string frameTime(const RunResults& results, const AnimationFrame& frame);

}  // namespace zova
