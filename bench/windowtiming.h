// Timing helpers of the window benchmarks: wall-clock milliseconds, and the
// median and worst of repeated runs.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace zova::bench {

inline double millisecondsSince(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

struct Timings {
    double median, worst;  // milliseconds
};

// Runs f(0) .. f(runs - 1), timing each.
inline Timings measure(int runs, const std::function<void(int)>& f) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f(i);
        times.push_back(millisecondsSince(timer));
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

// Runs the queued drawings and paints until nothing is left to do.
inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

inline double median(int runs, const std::function<void(int)>& f) { return measure(runs, f).median; }

}  // namespace zova::bench
