// Models for the benchmark: a 50-branch estuary with settings chosen per case.
#pragma once

#include <string>

#include "model/model.h"

namespace zova::bench {

// 50 branches of 5 km, 8 to 12 m deep, a 1.5 m M2 tide and a small river.
inline Model fiftyBranches(const char* outputMinutes, const char* calcsPerOutput, const char* days) {
    Model m;
    m.clearInputs();
    for (int k = 0; k < 50; ++k)
        m.branches.records[k] = TBranchRecord{-12 + 0.08 * k, 3000 - 50.0 * k, 5000, 55, 1.0, 200, 0, 0};
    m.setText("MaskEdit20", "01/01/2026");
    m.setText("MaskEdit21", "00:00");
    m.setText("ComboBox1", outputMinutes);
    m.setText("Edit7", calcsPerOutput);
    m.setText("Edit67", days);
    m.setText("am2_1", "1.5");
    m.setText("gm2_1", "40");
    m.setText("as2_1", "0.4");
    m.setText("Edit64", "100");
    return m;
}

}  // namespace zova::bench
