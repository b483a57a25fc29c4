// One explicit time step: branch regimes, storage, boundaries and limits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "simulation/run.h"

namespace zova {
namespace {

TBranchRecord branch(double bottom, double width, double length, double chezy = 50) {
    TBranchRecord b;
    b.bottom = bottom;
    b.width = width;
    b.length = length;
    b.chezy = chezy;
    return b;
}

// A run prepared by hand around a chain, without the checks of the command.
struct Chain {
    ResultTables tables;
    CalculationRun run{tables};
    Chain(std::vector<TBranchRecord> branches, double dt, bool boundaryB = false, TidalSet set = {}) {
        for (std::size_t i = 0; i < branches.size(); ++i) run.branches.records[i] = branches[i];
        run.nrbran = static_cast<int>(branches.size());
        run.nrnode = run.nrbran + 1;
        run.dtcalc = dt;
        run.tideBoundaryCount = boundaryB ? 2 : 1;
        run.tide.prepareTide(set, false, 2000, 1, 1);
        run.tide.tideBoundaryCount = run.tideBoundaryCount;
    }
    void step(int times = 1) {
        for (int i = 0; i < times; ++i) {
            run.tcalc += run.dtcalc / 3600;
            run.hqv();
        }
    }
};

TEST(TimeStep, StillWaterStaysStill) {
    TidalSet set{};
    set[0][0] = 1.5;
    Chain c({branch(-5, 100, 1000), branch(-4, 80, 2000), branch(-3, 60, 1500)}, 60, false, set);
    for (int i = 1; i <= 4; ++i) c.run.h[i] = 1.5;
    c.step(500);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(c.run.h[i], 1.5) << i;
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(double(c.run.q[k]), 0) << k;
}

TEST(TimeStep, DryShallowAndWetRegimes) {
    struct Case {
        const char* name;
        double h1, h2, q0, q, v;
    };
    // Bottom 0, width 20, length 1000, Chezy 50, step 60 s. Wet: area 11, radius 11 / 21.1.
    const double wetQ = (10 + 9.81 * 11 * 60 * 0.1 / 1000) / (1 + 9.81 * 60 * 10 / (2500 * 11 * (11 / 21.1)));
    const Case cases[] = {
        {"mean level at the bottom is dry", -0.5, 0.5, 5, 0, 0},
        {"1 cm deep is shallow", -0.04, 0.06, 5, 0.01 * 0.0025 * 20, 0.0025},
        {"shallow and level gives nothing", 0.01, 0.01, 5, 0, 0},
        {"shallow flows toward the lower end", 0.06, -0.04, 0, -0.01 * 0.0025 * 20, -0.0025},
        {"wet: pressure and semi-implicit friction", 0.5, 0.6, 10, wetQ, wetQ / 11},
    };
    for (const Case& c : cases) {
        Chain chain({branch(0, 20, 1000)}, 60);
        chain.run.h[1] = c.h1;
        chain.run.h[2] = c.h2;
        chain.run.q[1] = c.q0;
        chain.step();
        EXPECT_NEAR(double(chain.run.q[1]), c.q, 1e-12) << c.name;
        EXPECT_NEAR(chain.run.v[1], c.v, 1e-12) << c.name;
    }
}

TEST(TimeStep, RiverAloneReachesASteadyDischargeTowardA) {
    Chain c({branch(-5, 100, 2000, 40), branch(-4.5, 90, 2000, 40), branch(-4, 80, 2000, 40)}, 30);
    c.run.qriver = 100;
    c.step(40000);
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(double(c.run.q[k]), 100, 1e-3) << k;
    EXPECT_GT(c.run.h[4], c.run.h[3]);
    EXPECT_GT(c.run.h[3], c.run.h[2]);
    EXPECT_EQ(c.run.h[1], 0);
}

TEST(TimeStep, BoundaryBTakesTheLastNodeAndIgnoresTheRiver) {
    TidalSet set{};
    set[0][2] = 1;
    set[1][0] = 0.3;
    set[1][2] = 0.8;
    set[1][1] = 40;
    Chain a({branch(-5, 100, 2000), branch(-5, 100, 2000)}, 60, true, set);
    Chain b({branch(-5, 100, 2000), branch(-5, 100, 2000)}, 60, true, set);
    b.run.qriver = 5000;
    for (int i = 0; i < 200; ++i) {
        a.step();
        b.step();
        ASSERT_EQ(a.run.h[3], static_cast<double>(a.run.tide.htide[1]));
    }
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(a.run.h[i], b.run.h[i]);
    EXPECT_EQ(double(a.run.q[2]), double(b.run.q[2]));
}

TEST(TimeStep, LastNodeStoresHalfItsBranchPlusExtraStorageFromItsLevel) {
    for (double level : {-1.0, 1.0}) {
        TBranchRecord b = branch(-10, 100, 1000);
        b.levelExtraStorage = level;
        b.extraStorageWidth = 300;
        Chain c({b}, 60);
        c.run.qriver = 50;
        c.step();
        const double stor = 100 * 1000 / 2.0 + (level <= 0 ? 300 * 1000 / 2.0 : 0);
        EXPECT_NEAR(c.run.h[2], 60 * 50 / stor, 1e-15) << "extra storage level " << level;
    }
}

TEST(TimeStep, LevelsBeyond9999StopTheRunAfterTheStep) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double level : {9999.0, 9999.01, -9999.01, nan}) {
        Chain c({branch(-5, 100, 1000), branch(-5, 100, 1000)}, 1);
        c.run.h[3] = level;
        c.run.q[2] = 7;
        c.step();
        const bool beyond = !(std::fabs(level) <= 9999);
        EXPECT_EQ(c.run.calculationStopped, beyond) << level;
        if (beyond) {
            EXPECT_EQ(double(c.run.q[2]), 7) << "the branch keeps its discharge";
        }
    }
}

TEST(TimeStep, HugeDischargeStopsTheRun) {
    Chain c({branch(-5, 1e6, 0.2, 1e6)}, 3600);
    c.run.h[1] = 0;
    c.run.h[2] = 5000;
    c.step();
    EXPECT_TRUE(c.run.calculationStopped);
}

}  // namespace
}  // namespace zova
