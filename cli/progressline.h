// The percentage zova-run shows while the time loop runs: one line of a
// terminal, rewritten in place and cleared at the end. Never shown in a pipe
// or a file, where it would only clutter the messages.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "simulation/run.h"

namespace zova::cli {

// "Calculating... 37%": `step` of `total` steps, rounded down.
std::string progressText(long long step, long long total);

class ProgressLine {
public:
    // `enabled`: the stream is a terminal.
    ProgressLine(std::ostream& out, bool enabled) : out_(out), enabled_(enabled) {}

    // Makes a run drive the line: shown from the start of its time loop.
    void attach(RunHooks& hooks);

    // Rewrites the line when the percentage changed.
    void update(long long step, long long total);
    // Rewrites the line with `text` when it changed (the calibration's search).
    void show(const std::string& text);
    // Blanks the line and returns to its start, so the next text starts clean.
    void clear();

private:
    void write(std::string text);

    std::ostream& out_;
    bool enabled_;
    int shownPercent_ = -1;
    std::size_t shownWidth_ = 0;
    std::string shownText_;  // the text show() wrote last
};

}  // namespace zova::cli
