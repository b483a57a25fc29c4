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
    // Bottom 0, width 20, length 1000, Chezy 50, step 60 s. Wet: area 11, radius 11 / 21.1,
    // q = (10 + 9.81 * 11 * 60 * 0.1 / 1000) / (1 + 9.81 * 60 * 10 / (2500 * 11 * 11 / 21.1)).
    const double wetQ = 7.5483885898720064;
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

TEST(TimeStep, ShallowBelowFiveCentimetresAboveTheBottomWetFromThereOn) {
    struct Case {
        const char* name;
        double bottom, h1, h2;
        bool wet;
    };
    // The mean level exactly at bottom + 0.05: two doubles whose sum in
    // extended precision is exactly 2 * 0.05 (h2 is the part of 0.1 that
    // the double h1 misses).
    const double h1 = static_cast<double>(0.1L);
    const double exactRest = static_cast<double>(0.1L - h1);
    ASSERT_EQ(static_cast<long double>(h1) + exactRest, 0.1L);
    const Case cases[] = {
        {"a hair below", 0, 0.1, -2e-9, false},
        {"exactly at", 0, h1, exactRest, true},
        {"a hair above", 0, 0.1, 2e-9, true},
        {"below, from a lower bottom", -3, -2.9, -3 - 2e-9, false},
        {"above, from a lower bottom", -3, -2.9, -3 + 2e-9, true},
    };
    // Width 20, length 1000, Chezy 50, step 60 s, previous discharge 10 (64-bit
    // floating point, Python): shallow r = 0.05, v = -250 r sqrt(0.1 r / 1000)
    // gives q = -0.0279508486; wet area 1, radius 1 / 20.1 gives 0.2057208676.
    for (const Case& c : cases) {
        Chain chain({branch(c.bottom, 20, 1000)}, 60);
        chain.state.h[1] = c.h1;
        chain.state.h[2] = c.h2;
        chain.state.q[1] = 10;
        chain.step();
        EXPECT_NEAR(double(chain.state.q[1]), c.wet ? 0.2057208676 : -0.0279508486, 1e-7) << c.name;
    }
}

TEST(TimeStep, ShallowDischargeIsTheDepthTimesTheStoredVelocityTimesTheWidth) {
    Chain chain({branch(0, 20, 1000)}, 60);
    chain.state.h[1] = 0.03;
    chain.state.h[2] = 0.05;
    chain.step();
    const long double r = (static_cast<long double>(0.03) + 0.05) / 2;
    // The velocity is kept as a double; the discharge is worked out from that
    // double, not from the extended velocity it was rounded from.
    EXPECT_EQ(chain.state.q[1], r * static_cast<long double>(chain.state.v[1]) * 20);
    EXPECT_NEAR(chain.state.v[1], 250 * 0.04 * std::sqrt(0.02 * 0.04 / 1000), 1e-15);
}

// Storage surfaces seen through one step: branch 1 dry (bottom 5), branch 2
// wet, levels 0, 0, 1. Branch 2 carries q toward node 2, so node 2 rises by
// dt q / stor2 and node 3 falls by dt q / stor3.
TEST(TimeStep, ExtraStorageOfEachNeighbourCountsFromItsOwnLevelOn) {
    struct Case {
        double levelLeft, levelRight;  // extra-storage levels of branches 1 and 2
        double stor2, stor3;
    };
    // Base: node 2 100 * 1000 / 2 + 80 * 2000 / 2 = 130000, node 3 80000.
    // Extra: branch 1 100 m wide over 1000 m, 50000 per end; branch 2 300 m
    // over 2000 m, 300000 per end. Node 2 is at 0, node 3 at 1.
    const Case cases[] = {
        {0, 2, 180000, 80000},     // node 2 exactly at branch 1's level
        {1, 0, 430000, 380000},    // node 2 exactly at branch 2's level
        {1, 1, 130000, 380000},    // node 3 exactly at branch 2's level
        {-1, -1, 480000, 380000},  // both
        {0.5, 2, 130000, 80000},   // neither
    };
    for (const Case& c : cases) {
        TBranchRecord left = branch(5, 100, 1000), right = branch(-10, 80, 2000);
        left.extraStorageWidth = 100;
        left.levelExtraStorage = c.levelLeft;
        right.extraStorageWidth = 300;
        right.levelExtraStorage = c.levelRight;
        Chain chain({left, right}, 60);
        chain.state.h[3] = 1;
        chain.step();
        const long double q = chain.state.q[2];
        ASSERT_NEAR(double(q), 9.81 * 10.5 * 80 * 60 / 2000, 1e-9) << "g A dt dh / L";
        EXPECT_NEAR(double(60 * q / chain.state.h[2]), c.stor2, 1e-6) << c.levelLeft << " " << c.levelRight;
        EXPECT_NEAR(double(60 * q / (1 - chain.state.h[3])), c.stor3, 1e-6) << c.levelLeft << " " << c.levelRight;
    }
}

TEST(TimeStep, NodeBalanceTakesTheExtendedDischargeRoundedOnce) {
    // Friction nil (Chezy 1e30) and level water: each branch keeps its discharge.
    Chain chain({branch(-10, 100, 1000, 1e30), branch(-10, 100, 1000, 1e30)}, 60);
    chain.state.q[1] = 1000;
    chain.state.q[2] = 1000 + 0x1p-50L;  // beyond what a double holds
    chain.step();
    ASSERT_EQ(chain.state.q[2], 1000 + 0x1p-50L);
    // Node 2 gains 2^-50 m3/sec net over its storage 100000 m2.
    EXPECT_DOUBLE_EQ(chain.state.h[2], 60 * 0x1p-50 / 100000);
    EXPECT_DOUBLE_EQ(chain.state.h[3], -60 * 1000 / 50000.0);
}

TEST(TimeStep, AStepThatMeetsTheLevelLimitIsStillCompleted) {
    TidalSet set{};
    set[0][2] = 1;  // M2 at A
    Chain c({branch(-10, 100, 1000), branch(-10, 100, 1000), branch(-10, 100, 1000)}, 60, false, set);
    c.qriver = 50;
    c.state.h[2] = 10000;
    c.state.h[4] = 1;
    c.state.q[1] = 5;
    c.state.q[2] = 6;
    c.step();
    EXPECT_TRUE(c.state.calculationStopped);
    EXPECT_EQ(double(c.state.q[1]), 5) << "branches beyond the limit keep their discharge";
    EXPECT_EQ(double(c.state.q[2]), 6);
    // Branch 3 after them is computed: g A dt dh / L = 9.81 * 1050 * 60 / 1000.
    EXPECT_NEAR(double(c.state.q[3]), 618.03, 1e-9);
    // The tide of the new time: cos(136.4864 + 28.9841 / 60 degrees).
    EXPECT_NEAR(c.state.h[1], std::cos((136.4864 + 28.9841 / 60) * M_PI / 180), 1e-4);
    // The nodes: node 2 receives nothing, node 3 branch 3's inflow over
    // 100000 m2, node 4 loses it over 50000 m2 plus the river.
    EXPECT_EQ(c.state.h[2], 10000);
    EXPECT_NEAR(c.state.h[3], 60 * 618.03 / 100000, 1e-12);
    EXPECT_NEAR(c.state.h[4], 1 + 60 * (50 - 618.03) / 50000, 1e-12);
}

TEST(TimeStep, NoRiverInflowWhenTheLastBranchIsBeyondTheLevelLimit) {
    for (int far : {1, 2}) {  // the last branch's near or far node
        Chain c({branch(-10, 100, 1000), branch(-10, 100, 1000)}, 60);
        c.qriver = 50;
        c.state.h[1 + far] = 10000;
        c.step();
        EXPECT_TRUE(c.state.calculationStopped);
        EXPECT_EQ(c.state.h[3], far == 2 ? 10000 : 0) << "node 3 receives nothing";
    }
}

TEST(TimeStep, LevelsBeyond9999StopTheRunAfterTheStep) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Node 1 is only branch 1's near end, node 3 only branch 2's far end, node 2 both.
    for (int node = 1; node <= 3; ++node) {
        for (double level : {9999.0, -9999.0, 9999.01, -9999.01, nan}) {
            Chain c({branch(-10000, 100, 1000), branch(-10000, 100, 1000)}, 1);
            c.state.h[node] = level;
            c.state.q[1] = 5;
            c.state.q[2] = 7;
            c.step();
            const bool beyond = !(std::fabs(level) <= 9999);
            EXPECT_EQ(c.state.calculationStopped, beyond) << "node " << node << " at " << level;
            if (!beyond) continue;
            if (node <= 2) {
                EXPECT_EQ(double(c.state.q[1]), 5) << "branch 1 keeps its discharge";
            }
            if (node >= 2) {
                EXPECT_EQ(double(c.state.q[2]), 7) << "branch 2 keeps its discharge";
            }
        }
    }
}

TEST(TimeStep, DischargeBeyondItsLimitStopsTheRunButStillEntersTheBalances) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        long double q;
        bool stops;
    };
    const Case cases[] = {{99999999999.0L, false},
                          {100000000000.0L, true},
                          {-99999999999.0L, false},
                          {-100000000000.0L, true},
                          {nan, true}};
    for (const Case& c : cases) {
        // Friction nil (Chezy 1e30) and level water: the branch keeps the discharge it starts with.
        Chain chain({branch(-10, 100, 1000, 1e30)}, 1);
        chain.state.q[1] = c.q;
        chain.step();
        EXPECT_EQ(chain.state.calculationStopped, c.stops) << double(c.q);
        if (std::isnan(double(c.q))) continue;
        EXPECT_EQ(chain.state.q[1], c.q);
        // The last node loses it over 100 * 1000 / 2 m2 in 1 s.
        EXPECT_DOUBLE_EQ(chain.state.h[2], -double(c.q) / 50000) << double(c.q);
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

}  // namespace
}  // namespace zova
