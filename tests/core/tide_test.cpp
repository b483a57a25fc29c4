// Boundary tide: astronomy of the start date, harmonic sum, centimetre rounding.
#include "simulation/tide.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace zova {
namespace {

constexpr long double kDeg = 180 / 3.14159265358979323846L;

TEST(Tide, AstronomyOfFirstJanuary2000) {
    Tide t;
    t.prepareTide(TidalSet{}, true, 2000, 1, 1);
    EXPECT_EQ(t.ndbd, 0);
    EXPECT_EQ(t.nly, 24);
    EXPECT_NEAR(double(t.hh * kDeg), 279.9768, 5e-5);
    EXPECT_NEAR(double(t.ss * kDeg), 211.7336, 5e-5);
    EXPECT_NEAR(double(t.pp * kDeg), 83.3136, 5e-5);
    const double w[7] = {136.4864, 0, 369.9768, -233.4904, 8.0664, 559.9536, -369.9768};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(double(t.w[i] * kDeg), w[i], 5e-4) << i;
}

TEST(Tide, DayOfYearAndLeapDays) {
    struct Case {
        int y, m, d, ndbd, nly;
    };
    for (const Case& c : {Case{2021, 3, 1, 59, 30}, Case{2020, 3, 1, 60, 29}, Case{2020, 12, 31, 365, 29},
                          Case{1900, 1, 1, 0, 0}, Case{2024, 2, 29, 59, 30}}) {
        Tide t;
        t.prepareTide(TidalSet{}, false, c.y, c.m, c.d);
        EXPECT_EQ(t.ndbd, c.ndbd) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(t.nly, c.nly) << c.y;
    }
    Tide t;
    t.prepareTide(TidalSet{}, false, 1900, 1, 1);
    EXPECT_NEAR(double(t.hh * kDeg), 280.19, 1e-9);
    EXPECT_NEAR(double(t.ss * kDeg), 277.02, 1e-9);
    EXPECT_NEAR(double(t.pp * kDeg), 334.39, 1e-9);
}

TEST(Tide, M2AloneOnFirstJanuary2000) {
    TidalSet set{};
    set[0][2] = 1;  // aM2 at A
    Tide t;
    t.prepareTide(set, false, 2000, 1, 1);
    t.predictTide(0);
    EXPECT_NEAR(double(t.htide[0]), -0.7252, 5e-5);
    EXPECT_EQ(double(t.cc[0]), -0.73);
    // A quarter of an M2 period later the level follows the speed of 28.9841 degrees an hour.
    t.predictTide(90 / 28.9841L);
    EXPECT_NEAR(double(t.htide[0]), std::cos((136.4864 + 90) / double(kDeg)), 1e-4);
}

TEST(Tide, ContributionsRoundHalvesToTheEvenCentimetre) {
    TidalSet set{};
    set[0][4] = -0.125;  // aS2: S2 has argument 0 at t = 0 with phase 0
    set[1][4] = 0.375;
    Tide t;
    t.tideBoundaryCount = 2;
    t.prepareTide(set, false, 2000, 1, 1);
    t.predictTide(0);
    EXPECT_EQ(double(t.cc[1]), -0.12);
    EXPECT_EQ(double(t.cc[8]), 0.38);
    EXPECT_EQ(double(t.htide[0]), -0.125) << "the level itself is never rounded";
}

TEST(Tide, DerivedConstituentsAreSummedOnlyWhenIncluded) {
    TidalSet set{};
    set[0] = {0.5, 10, 1.0, 20, 0.5, 30, 0.2, 40, 0.1};
    Tide without, with;
    without.prepareTide(set, false, 2010, 6, 15);
    with.prepareTide(set, true, 2010, 6, 15);
    EXPECT_EQ(without.nrconst, 4);
    EXPECT_NEAR(double(without.a[0][4]), 0.194, 1e-15) << "derived amplitudes are computed anyway";
    EXPECT_NEAR(double(without.a[0][6]), 0.331 * 0.2, 1e-15);
    EXPECT_EQ(without.g[0][5], without.g[0][1]);
    without.predictTide(7.5);
    with.predictTide(7.5);
    // Worked out apart from the code, in degrees and 64-bit floating point
    // (Python): 15/06/2010 is day 165 of its year, nly = 27, T = 110, D = 192;
    // hh = 83.1874, ss = 119.2168, pp = 148.6538 after reduction; the
    // level at 7.5 h is ZO + sum a*cos(7.5*speed + w - g) with the
    // arguments of the table, contributions M2 -0.711069, S2 -0.453154,
    // K1 -0.048400, O1 -0.099993, N2 -0.183070, K2 0.133033, P1 -0.001150.
    EXPECT_NEAR(double(without.htide[0]), -0.812615751766925, 1e-9);
    EXPECT_NEAR(double(with.htide[0]), -0.8638037943459922, 1e-9);
    const double cc[7] = {-0.71, -0.45, -0.05, -0.1, -0.18, 0.13, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(double(with.cc[i]), cc[i]) << i;
        EXPECT_EQ(double(without.cc[i]), i < 4 ? cc[i] : 0) << i;
    }
    EXPECT_NEAR(double(with.amplitudeSum(0)), 1.8 + 0.194 + 0.136 + 0.0662, 1e-12);
    EXPECT_NEAR(double(without.amplitudeSum(0)), 1.8, 1e-12);
}

TEST(Tide, OmegaIsTheSpeedTimesPiOver180InExtendedPrecisionStoredAsDouble) {
    // Derived with exact rational arithmetic (Python fractions, pi to 80
    // digits): the speed literal, pi, the product and the quotient by 180
    // each rounded to the 64-bit significand of the extended format, the
    // result then rounded to double. The same sum in 64-bit arithmetic ends
    // one unit lower in the last place for S2 (...7365) and N2 (...c580).
    const double omega[kConstituents] = {
        0x1.03012097af527p-1,  // M2 28.9841
        0x1.0c152382d7366p-1,  // S2 30
        0x1.0cd10b9895ee4p-2,  // K1 15.04107
        0x1.f2626b2d916d4p-3,  // O1 13.94303
        0x1.fc477973ac581p-2,  // N2 28.4397
        0x1.0cd0f42bae15dp-1,  // K2 30.0821
        0x1.0b591849bcb9cp-2,  // P1 14.9589
    };
    Tide t;
    t.prepareTide(TidalSet{}, false, 2000, 1, 1);
    for (int i = 0; i < kConstituents; ++i) EXPECT_EQ(t.omega[i], omega[i]) << i;
}

TEST(Tide, ConstituentsWithoutAmplitudeLeaveTheLevelBitForBit) {
    // ZO, gM2, aM2, gS2, aS2, gK1, aK1, gO1, aO1 with zeros in every place a sum can meet them.
    const std::array<double, 9> sets[] = {
        {0, 40, 1.5, 0, 0.4, 0, 0, 0, 0},  {0, 0, 0, 25, 0.3, 0, 0, 0, 0.2},  {1.2, 0, 0, 0, 0, 0, 0, 0, 0},
        {-0.0, 0, 0, 0, 0, 0, 0, 10, 0.1}, {0.7, 10, 1, 0, 0, 80, 0.2, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
        {-0.0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& constants : sets) {
        Tide t;
        t.prepareTide(TidalSet{constants, {}}, true, 2026, 1, 1);
        for (long double hours : {0.0L, 1.0L / 3600, 7.25L, 2375.9L}) {
            t.predictTide(hours);
            long double sum = t.zo[0];  // every constituent, in order
            for (int i = 0; i < 7; ++i) sum += t.a[0][i] * std::cos(hours * t.omega[i] + t.w[i] - t.g[0][i]);
            EXPECT_EQ(t.htide[0], sum) << constants[0] << " " << constants[2] << " at " << double(hours);
            EXPECT_EQ(std::signbit(t.htide[0]), std::signbit(sum));
            for (int i = 0; i < 7; ++i) {
                if (t.a[0][i] == 0) {
                    EXPECT_EQ(t.cc[i], 0) << i;
                }
            }
        }
    }
}

TEST(Tide, EmptyBoundaryStaysAtZeroAndUnusedBoundaryIsLeftAlone) {
    TidalSet set{};
    set[1] = {1, 0, 1, 0, 0, 0, 0, 0, 0};
    Tide t;
    t.htide[1] = 42;
    t.prepareTide(set, true, 2000, 1, 1);
    for (long double hours : {0.0L, 3.3L, 100.0L}) {
        t.predictTide(hours);
        EXPECT_EQ(double(t.htide[0]), 0);
    }
    EXPECT_EQ(double(t.htide[1]), 42) << "boundary B is not predicted when not in use";
}

TEST(Tide, PhasesOf0And360GiveTheSameLevel) {
    TidalSet a{}, b{}, c{};
    a[0][2] = b[0][2] = c[0][2] = 1.2;
    b[0][1] = 360;
    c[0][1] = -30;
    Tide ta, tb, tc;
    ta.prepareTide(a, false, 2003, 4, 5);
    tb.prepareTide(b, false, 2003, 4, 5);
    tc.prepareTide(c, false, 2003, 4, 5);
    ta.predictTide(5);
    tb.predictTide(5);
    tc.predictTide(5 - 30 / 28.9841L);
    EXPECT_NEAR(double(ta.htide[0]), double(tb.htide[0]), 1e-12);
    EXPECT_NEAR(double(ta.htide[0]), double(tc.htide[0]), 1e-12) << "a negative phase is taken as it is";
}

}  // namespace
}  // namespace zova
