// The runner's progress line.
#include "progressline.h"

#include <algorithm>

namespace zova::cli {

namespace {

// Integer division rounds down, so step 2 of 3 gives 66 and step 999 of 1000 gives 99; only the
// last step shows 100. A total of zero or less counts as done, so the division never sees zero.
// The product is taken in long long.
int percentDone(long long step, long long total) { return total > 0 ? static_cast<int>(step * 100 / total) : 100; }

}  // namespace

std::string progressText(long long step, long long total) {
    return "Calculating... " + std::to_string(percentDone(step, total)) + "%";
}

void ProgressLine::attach(RunHooks& hooks) {
    // The loop's start shows 0% through update(0, 1). Because shownPercent_ starts at -1, this
    // first call always writes.
    hooks.loopStarted = [this] { update(0, 1); };
    hooks.progress = [this](int step, int nrcalc) { update(step, nrcalc); };
}

void ProgressLine::update(long long step, long long total) {
    if (!enabled_) return;
    const int percent = percentDone(step, total);
    // Skips the write when the percentage is unchanged, so a long loop writes the line at most
    // about a hundred times.
    if (percent == shownPercent_) return;
    write(progressText(step, total));
    shownPercent_ = percent;
}

void ProgressLine::show(const std::string& text) {
    if (!enabled_ || text == shownText_) return;
    write(text);
    shownText_ = text;
}

void ProgressLine::write(std::string text) {
    const std::size_t width = text.size();
    // A carriage return only moves the cursor, so a shorter text is padded with blanks to the
    // widest text written since the last clear. Without the padding, part of the longer text would
    // stay visible.
    if (text.size() < shownWidth_) text.append(shownWidth_ - text.size(), ' ');  // no tail of a longer text
    out_ << '\r' << text << std::flush;
    // Stores the widest unpadded text, which is as wide as what the line now holds. clear() uses
    // it to blank that whole width.
    shownWidth_ = std::max(shownWidth_, width);
}

void ProgressLine::clear() {
    // Nothing has been written since the last clear, so there is nothing to blank.
    if (shownWidth_ == 0) return;
    out_ << '\r' << std::string(shownWidth_, ' ') << '\r' << std::flush;
    // Resets both memories, so the next update() or show() writes even when it repeats the value
    // shown before the clear.
    shownPercent_ = -1;
    shownWidth_ = 0;
    shownText_.clear();
}

}  // namespace zova::cli
