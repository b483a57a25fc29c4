// The bare arithmetic of one time step, the yardstick for TimeStep::hqv: the
// wet-branch discharges, the boundary-A tide and the node levels in the same
// number types and the same order of operations (80-bit q, 64-bit h and v,
// the same long double cos, skipped as hqv skips it for a constituent without
// amplitude), with none of the limit checks, regimes, rounded contributions
// or row writing around them.
#pragma once

#include "model/branches.h"
#include "simulation/tide.h"
#include "simulation/timestep.h"

namespace zova::bench {

class BareKernel {
public:
    // Boundary A only, river inflow at the last node; `tide` prepared.
    BareKernel(const BranchArray& branches, long double dtcalc, double qriver, const Tide& tide);

    // One step ending at run time `tcalc` (hours). On a chain that stays wet
    // and within the limits it leaves the same state as hqv, bit for bit.
    void step(FlowState& s, long double tcalc) const;

private:
    struct Branch {
        long double bottom, width, length, chezy2;
    };
    struct Node {
        long double storage, extraLeft, extraRight;
        double levelLeft, levelRight;
    };

    int nrbran_;
    long double dtcalc_, gdt_;
    double qriver_;
    Branch branch_[kMaxBranches + 1];
    Node node_[kMaxNodes + 1];
    int nrconst_;
    double omega_[kConstituents];
    long double w_[kConstituents];
    double zo_;
    long double a_[kConstituents], g_[kConstituents];
};

}  // namespace zova::bench
