// One explicit time step: branch regimes, storage, boundaries and limits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "simulation/timestep.h"
#include "support/modelbuilder.h"

namespace zova {
namespace {

using testing::channel;

TBranchRecord branch(double bottom, double width, double length, double chezy = 50) {
    return channel(bottom, width, length, chezy);
}

// A chain stepped by hand from a state the test sets, without a run around it.
struct Chain {
    BranchArray branches;
    long double dt;
    double qriver = 0;
    int boundaries;
    Tide tide;
    FlowState state;
    long double tcalc = 0;
    Chain(std::vector<TBranchRecord> list, double dt, bool boundaryB = false, TidalSet set = {})
        : dt(dt), boundaries(boundaryB ? 2 : 1) {
        for (std::size_t i = 0; i < list.size(); ++i) branches.records[i] = list[i];
        tide.prepareTide(set, false, 2000, 1, 1);
        tide.tideBoundaryCount = boundaries;
    }
    void step(int times = 1, Velocities velocities = Velocities::Now) {
        const TimeStep stepper(branches, dt, qriver, boundaries);
        for (int i = 0; i < times; ++i) {
            tcalc += dt / 3600;
            stepper.hqv(state, tide, tcalc, velocities);
        }
    }
};

TEST(TimeStep, StillWaterStaysStill) {
    TidalSet set{};
    set[0][0] = 1.5;
    Chain c({branch(-5, 100, 1000), branch(-4, 80, 2000), branch(-3, 60, 1500)}, 60, false, set);
    for (int i = 1; i <= 4; ++i) c.state.h[i] = 1.5;
    c.step(500);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(c.state.h[i], 1.5) << i;
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(double(c.state.q[k]), 0) << k;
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
        chain.state.h[1] = c.h1;
        chain.state.h[2] = c.h2;
        chain.state.q[1] = c.q0;
        chain.step();
        EXPECT_NEAR(double(chain.state.q[1]), c.q, 1e-12) << c.name;
        EXPECT_NEAR(chain.state.v[1], c.v, 1e-12) << c.name;
    }
}

TEST(TimeStep, RiverAloneReachesASteadyDischargeTowardA) {
    Chain c({branch(-5, 100, 2000, 40), branch(-4.5, 90, 2000, 40), branch(-4, 80, 2000, 40)}, 30);
    c.qriver = 100;
    c.step(40000);
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(double(c.state.q[k]), 100, 1e-3) << k;
    EXPECT_GT(c.state.h[4], c.state.h[3]);
    EXPECT_GT(c.state.h[3], c.state.h[2]);
    EXPECT_EQ(c.state.h[1], 0);
}

TEST(TimeStep, BoundaryBTakesTheLastNodeAndIgnoresTheRiver) {
    TidalSet set{};
    set[0][2] = 1;
    set[1][0] = 0.3;
    set[1][2] = 0.8;
    set[1][1] = 40;
    Chain a({branch(-5, 100, 2000), branch(-5, 100, 2000)}, 60, true, set);
    Chain b({branch(-5, 100, 2000), branch(-5, 100, 2000)}, 60, true, set);
    b.qriver = 5000;
    for (int i = 0; i < 200; ++i) {
        a.step();
        b.step();
        ASSERT_EQ(a.state.h[3], static_cast<double>(a.tide.htide[1]));
    }
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(a.state.h[i], b.state.h[i]);
    EXPECT_EQ(double(a.state.q[2]), double(b.state.q[2]));
}

TEST(TimeStep, LastNodeStoresHalfItsBranchPlusExtraStorageFromItsLevel) {
    for (double level : {-1.0, 1.0}) {
        TBranchRecord b = branch(-10, 100, 1000);
        b.levelExtraStorage = level;
        b.extraStorageWidth = 300;
        Chain c({b}, 60);
        c.qriver = 50;
        c.step();
        const double stor = 100 * 1000 / 2.0 + (level <= 0 ? 300 * 1000 / 2.0 : 0);
        EXPECT_NEAR(c.state.h[2], 60 * 50 / stor, 1e-15) << "extra storage level " << level;
    }
}

TEST(TimeStep, LevelsBeyond9999StopTheRunAfterTheStep) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double level : {9999.0, 9999.01, -9999.01, nan}) {
        Chain c({branch(-5, 100, 1000), branch(-5, 100, 1000)}, 1);
        c.state.h[3] = level;
        c.state.q[2] = 7;
        c.step();
        const bool beyond = !(std::fabs(level) <= 9999);
        EXPECT_EQ(c.state.calculationStopped, beyond) << level;
        if (beyond) {
            EXPECT_EQ(double(c.state.q[2]), 7) << "the branch keeps its discharge";
        }
    }
}

// Wet, shallow and dry branches stepped twice over: every step asking for
// velocities, and four steps in five deferring them.
TEST(TimeStep, DeferredVelocitiesAreThoseOfEveryStep) {
    TidalSet set{};
    set[0][0] = 1;
    set[0][2] = 0.8;  // the first node rises and falls about 1 m
    const std::vector<TBranchRecord> list = {branch(-5, 100, 1000), branch(0.97, 50, 800), branch(1.6, 40, 900)};
    Chain every(list, 20, false, set), deferring(list, 20, false, set);
    for (Chain* c : {&every, &deferring})
        for (int i = 2; i <= 4; ++i) c->state.h[i] = 1;
    for (int s = 1; s <= 400; ++s) {
        if (s == 203) {
            // A level beyond the limit: its branches keep the velocity of the step before.
            every.state.h[2] = deferring.state.h[2] = 1e5;
        }
        every.step();
        deferring.step(1, s % 5 == 0 || s == 203 ? Velocities::Now : Velocities::Deferred);
        if (s % 5 != 0 && s != 203) continue;
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(deferring.state.v[k], every.state.v[k]) << "branch " << k << " after step " << s;
            EXPECT_EQ(deferring.state.q[k], every.state.q[k]) << "branch " << k << " after step " << s;
        }
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(deferring.state.h[i], every.state.h[i]) << "node " << i;
        if (s == 203) break;
    }
    EXPECT_TRUE(deferring.state.calculationStopped);
    EXPECT_NE(every.state.v[1], 0) << "the first branch is wet";
}

TEST(TimeStep, AnOwedVelocityGivesWayToALaterRegime) {
    Chain c({branch(0, 20, 1000)}, 60);
    c.state.h[1] = 0.5;  // wet, its velocity owed
    c.state.h[2] = 0.6;
    c.state.q[1] = 10;
    c.step(1, Velocities::Deferred);
    c.state.h[1] = -0.04;  // shallow: the step sets the velocity itself
    c.state.h[2] = 0.06;
    c.step(1, Velocities::Deferred);
    EXPECT_NEAR(c.state.v[1], 0.0025, 1e-12);
    c.state.h[2] = 1e5;  // beyond the limit: the branch keeps the shallow step's velocity
    c.step(1, Velocities::Now);
    EXPECT_TRUE(c.state.calculationStopped);
    EXPECT_NEAR(c.state.v[1], 0.0025, 1e-12);
}

TEST(TimeStep, HugeDischargeStopsTheRun) {
    Chain c({branch(-5, 1e6, 0.2, 1e6)}, 3600);
    c.state.h[1] = 0;
    c.state.h[2] = 5000;
    c.step();
    EXPECT_TRUE(c.state.calculationStopped);
}

}  // namespace
}  // namespace zova
