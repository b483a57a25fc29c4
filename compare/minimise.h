// The least value of a function of one variable on an interval: Brent's
// method (golden-section steps where a parabola through the last three points
// cannot be trusted), for a function that is expensive to evaluate.
#pragma once

#include <functional>
#include <optional>

namespace zova::compare {

struct MinimumSearch {
    double low = 0, high = 1;  // the interval searched
    double tolerance = 1e-3;   // the minimum is found to within this of x
    // A point already evaluated, inside the interval, to start from (saves
    // one evaluation); without it the search starts at the golden section.
    std::optional<double> start, startValue;
};

struct Minimum {
    double x = 0, value = 0;  // the best point evaluated and its value
    int evaluations = 0;      // calls of the function (the start's not counted)
    bool stopped = false;     // the function asked to stop; x is the best so far
};

// Minimises `f` on [low, high]. `f` may return +infinity (a point that counts
// worse than any other) or nullopt to stop the search. `narrowed`, when set,
// hears the interval that still holds the minimum before each evaluation.
// For a function with one minimum on the interval the result lies within
// `tolerance` of it.
Minimum minimise(const std::function<std::optional<double>(double)>& f, const MinimumSearch& search,
                 const std::function<void(double low, double high)>& narrowed = {});

}  // namespace zova::compare
