// Models for the benchmark: a 50-branch estuary with settings chosen per case.
#pragma once

#include "support/modelbuilder.h"

namespace zova::bench {

// 50 branches of 5 km, 8 to 12 m deep, a 1.5 m M2 and 0.4 m S2 tide and a small river.
inline Model fiftyBranches(const char* outputMinutes, const char* calcsPerOutput, const char* days) {
    testing::ModelBuilder m;
    for (int k = 0; k < 50; ++k) {
        TBranchRecord b = testing::channel(-12 + 0.08 * k, 3000 - 50.0 * k, 5000, 55);
        b.levelExtraStorage = 1.0;
        b.extraStorageWidth = 200;
        m.branch(b);
    }
    return m.run("01/01/2026", "00:00", outputMinutes, calcsPerOutput, days)
        .text("am2_1", "1.5")
        .text("gm2_1", "40")
        .text("as2_1", "0.4")
        .river("100");
}

}  // namespace zova::bench
