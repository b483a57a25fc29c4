// Tide prediction from harmonic constants and the start date.
#include "tide.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace zova {

namespace {

long double degToRad(long double x) { return std::atan(1.0L) * x / 45; }

long double reduce360(long double x) {
    x -= static_cast<long double>(static_cast<std::int64_t>(x / 360)) * 360;
    if (x < 0) x += 360;
    return x;
}

}  // namespace

void Tide::reset() { *this = Tide{}; }

void Tide::prepareTide(const TidalSet& tidalset, bool includeN2K2P1, int year, int month, int day) {
    for (int b = 0; b < 2; ++b) {
        const auto& t = tidalset[b];
        zo[b] = t[0];
        for (int i = 0; i < 4; ++i) {
            g[b][i] = degToRad(t[1 + 2 * i]);
            a[b][i] = t[2 + 2 * i];
        }
        for (int i = 0; i < 3; ++i) {
            g[b][4 + i] = g[b][i];
            a[b][4 + i] = kDerivedAmplitude[i] * a[b][i];
        }
    }
    nrconst = includeN2K2P1 ? 7 : 4;
    // Worked out in extended precision and only then stored as double.
    for (int i = 0; i < kConstituents; ++i)
        omega[i] = static_cast<double>(kSpeedsDegPerHour[i] * std::numbers::pi_v<long double> / 180);

    yyy = year;
    mmm = month;
    ddd = day;
    if (mmm > 2) {
        mh = mmm + 1;
        yh = yyy;
    } else {
        mh = mmm + 13;
        yh = yyy - 1;
    }
    nly = (yyy - 1901) / 4;  // C++ division truncates toward zero
    ndbd = static_cast<int>(std::trunc(365.25 * yh)) + static_cast<int>(std::trunc(30.6001 * mh)) + ddd -
           static_cast<int>(std::trunc(365.25 * (yyy - 1))) - 429;
    const long double T = yyy - 1900;
    const long double D = ndbd + nly;
    hh = degToRad(reduce360(280.19L - 0.2387L * T + 0.9857L * D));
    ss = degToRad(reduce360(277.02L + 129.3848L * T + 13.1764L * D));
    pp = degToRad(reduce360(334.39L + 40.6625L * T + 0.1114L * D));
    const long double halfPi = 2 * std::atan(1.0L);
    w[0] = 2 * (hh - ss);
    w[1] = 0;
    w[2] = hh + halfPi;
    w[3] = hh - 2 * ss - halfPi;
    w[4] = 2 * hh - 3 * ss + pp;
    w[5] = 2 * hh;
    w[6] = -(hh + halfPi);
}

void Tide::predictTide(long double t) {
    for (int b = 0; b < tideBoundaryCount; ++b) {
        long double sum = zo[b];
        for (int i = 0; i < nrconst; ++i) {
            // A constituent without amplitude contributes a zero, which leaves
            // a non-zero sum exactly as it is: no need for its cosine.
            if (a[b][i] == 0 && sum != 0) {
                cc[7 * b + i] = 0;
                continue;
            }
            const long double c = a[b][i] * std::cos(t * omega[i] + w[i] - g[b][i]);
            // rint rounds as nearbyint (halves to even in the default mode) at
            // a fraction of its cost: it need not keep the inexact flag clear.
            cc[7 * b + i] = std::rint(c * 100) / 100;
            sum += c;
        }
        htide[b] = sum;
    }
}

long double Tide::amplitudeSum(int b) const {
    long double sum = 0;
    for (int i = 0; i < nrconst; ++i) sum += a[b][i];
    return sum;
}

}  // namespace zova
