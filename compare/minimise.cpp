// Brent's method after Forsythe, Malcolm and Moler's FMIN, with two changes:
// a start point may be given, and a parabolic step is only tried through
// finite values (an unstable trial is +infinity).
#include "minimise.h"

#include <cmath>
#include <limits>

namespace zova::compare {

namespace {

const double kGolden = 0.5 * (3 - std::sqrt(5.0));
const double kSqrtEpsilon = std::sqrt(std::numeric_limits<double>::epsilon());

double withSign(double magnitude, double sign) { return sign >= 0 ? std::fabs(magnitude) : -std::fabs(magnitude); }

}  // namespace

Minimum minimise(const std::function<std::optional<double>(double)>& f, const MinimumSearch& search,
                 const std::function<void(double, double)>& narrowed) {
    double a = search.low, b = search.high;
    Minimum result;
    // tol1 below is at least tolerance / 3, and the search stops once the
    // best point lies within 2 tol1 of both ends of the interval that holds
    // the minimum: within 2/3 of the tolerance.
    const double tol = search.tolerance;

    double x = a + kGolden * (b - a), fx = 0;
    if (search.start && search.startValue && *search.start > a && *search.start < b) {
        x = *search.start;
        fx = *search.startValue;
    } else {
        if (narrowed) narrowed(a, b);
        const auto value = f(x);
        ++result.evaluations;
        if (!value) return {x, std::numeric_limits<double>::infinity(), result.evaluations, true};
        fx = *value;
    }
    double v = x, w = x, fv = fx, fw = fx;
    double d = 0, e = 0;  // the last step and the one before it
    for (;;) {
        const double xm = 0.5 * (a + b);
        const double tol1 = kSqrtEpsilon * std::fabs(x) + tol / 3, tol2 = 2 * tol1;
        if (std::fabs(x - xm) <= tol2 - 0.5 * (b - a)) break;

        bool golden = true;
        if (std::fabs(e) > tol1 && std::isfinite(fx) && std::isfinite(fw) && std::isfinite(fv)) {
            double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2 * (q - r);
            if (q > 0) p = -p;
            q = std::fabs(q);
            r = e;
            e = d;
            if (std::fabs(p) < std::fabs(0.5 * q * r) && p > q * (a - x) && p < q * (b - x)) {
                d = p / q;
                const double u = x + d;
                if (u - a < tol2 || b - u < tol2) d = withSign(tol1, xm - x);
                golden = false;
            }
        }
        if (golden) {
            e = x >= xm ? a - x : b - x;
            d = kGolden * e;
        }
        const double u = std::fabs(d) >= tol1 ? x + d : x + withSign(tol1, d);
        if (narrowed) narrowed(a, b);
        const auto value = f(u);
        ++result.evaluations;
        if (!value) {
            result.stopped = true;
            break;
        }
        const double fu = *value;
        if (fu <= fx) {
            (u >= x ? a : b) = x;
            v = w;
            fv = fw;
            w = x;
            fw = fx;
            x = u;
            fx = fu;
        } else {
            (u < x ? a : b) = u;
            if (fu <= fw || w == x) {
                v = w;
                fv = fw;
                w = u;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    result.x = x;
    result.value = fx;
    return result;
}

}  // namespace zova::compare
