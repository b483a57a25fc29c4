// Boundary tide: a harmonic sum of M2, S2, K1, O1 (and N2, K2, P1 derived
// from them) with equilibrium arguments at 00:00 of the start date. No nodal
// factors or corrections.
#pragma once

#include <array>

namespace zova {

inline constexpr int kConstituents = 7;    // M2, S2, K1, O1, N2, K2, P1
inline constexpr int kTidalConstants = 9;  // ZO, gM2, aM2, gS2, aS2, gK1, aK1, gO1, aO1

using TidalSet = std::array<std::array<double, kTidalConstants>, 2>;  // [A, B][constant]

// Speeds of M2, S2, K1, O1, N2, K2, P1 in degrees per hour.
inline constexpr std::array<long double, kConstituents> kSpeedsDegPerHour = {28.9841L, 30,       15.04107L, 13.94303L,
                                                                             28.4397L, 30.0821L, 14.9589L};
// N2, K2 and P1 follow M2, S2 and K1 with these amplitude ratios and the same phase.
inline constexpr std::array<double, 3> kDerivedAmplitude = {0.194, 0.272, 0.331};

struct Tide {
    // Prepared constants.
    int nrconst = 4;
    std::array<double, kConstituents> omega{};   // radians per hour
    std::array<long double, kConstituents> w{};  // equilibrium arguments, radians
    std::array<double, 2> zo{};                  // mean level per boundary
    long double a[2][9]{};                       // amplitudes, m
    long double g[2][9]{};                       // phases, radians

    // Astronomy of the start date (degrees, then radians).
    int yyy = 0, mmm = 0, ddd = 0, mh = 0, yh = 0, nly = 0, ndbd = 0;
    long double hh = 0, ss = 0, pp = 0;

    // Boundaries predicted: 1 = A only, 2 = A and B.
    int tideBoundaryCount = 1;
    // Results of predictTide.
    std::array<long double, 2> htide{};
    std::array<long double, 16> cc{};  // per constituent, rounded to cm: A at 0..6, B at 7..13

    void reset();
    void prepareTide(const TidalSet& tidalset, bool includeN2K2P1, int year, int month, int day);
    // t: run time in hours.
    void predictTide(long double t);
    // Sum of the summed constituents' amplitudes at boundary b (ZO not included).
    long double amplitudeSum(int b) const;
};

}  // namespace zova
