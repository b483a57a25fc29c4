// One explicit step of discharges, boundary tide and levels.
#include "timestep.h"

#include <cmath>

namespace zova {

TimeStep::TimeStep(const BranchArray& branches, long double dtcalc, double qriver, int tideBoundaryCount)
    : nrbran_(branches.count()),
      dtcalc_(dtcalc),
      gdt_(static_cast<long double>(gr) * dtcalc),
      qriver_(qriver),
      tideBoundaryCount_(tideBoundaryCount) {
    for (int k = 1; k <= nrbran_; ++k) {
        const TBranchRecord& b = branches.branch(k);
        branch_[k] = {b.bottom, b.bottom + 0.05L, b.width, b.length, static_cast<long double>(b.chezy) * b.chezy};
    }
    // Node i lies between branch i - 1 on its left and branch i on its right;
    // the last node's right neighbour is the end-of-list marker, all zeros.
    for (int i = 2; i <= nrnode(); ++i) {
        const TBranchRecord& left = branches.records[i - 2];
        const TBranchRecord& right = branches.records[i - 1];
        Node& n = node_[i];
        n.storage = static_cast<long double>(left.width) * left.length / 2 +
                    static_cast<long double>(right.width) * right.length / 2;
        n.extraLeft = static_cast<long double>(left.extraStorageWidth) * left.length / 2;
        n.extraRight = i < nrnode() ? static_cast<long double>(right.extraStorageWidth) * right.length / 2 : 0.0L;
        n.levelLeft = left.levelExtraStorage;
        n.levelRight = right.levelExtraStorage;
    }
}

void TimeStep::hqv(FlowState& state, Tide& tide, long double tcalc, Velocities velocities) const {
    // One body per choice: a run-time test in the discharge loop would cost
    // the x87 registers it needs.
    if (velocities == Velocities::Now) step<true>(state, tide, tcalc);
    else step<false>(state, tide, tcalc);
}

template <bool kVelocitiesNow>
void TimeStep::step(FlowState& s, Tide& tide, long double tcalc) const {
    const int n = nrbran_, N = nrnode();
    std::array<double, kMaxNodes + 2> sumq{};

    for (int k = 1; k <= n; ++k) {
        const Branch& b = branch_[k];
        const double h1 = s.h[k], h2 = s.h[k + 1];
        // Written so that NaN fails the test too. A branch beyond the limit
        // keeps its discharge and adds nothing to the balances, the river included.
        if (!(h1 <= 9999 && h1 >= -9999 && h2 <= 9999 && h2 >= -9999)) {
            s.calculationStopped = true;
            if (kVelocitiesNow && s.velocityOwed[k]) {
                s.v[k] = static_cast<double>(s.q[k] / s.wetSection[k]);
                s.velocityOwed[k] = false;
            }
            continue;
        }
        s.velocityOwed[k] = false;  // every regime below sets v, or owes it afresh
        const long double dh = static_cast<long double>(h2) - h1;
        const long double hav = (static_cast<long double>(h1) + h2) / 2;
        const long double z = b.bottom;
        if (hav <= z) {
            s.q[k] = 0;
            s.v[k] = 0;
        } else if (hav < b.shallowBelow) {
            // Shallow: friction 250 * r, falling to 0 with the depth.
            const long double r = hav - z;
            const long double sign = dh > 0 ? 1 : (dh < 0 ? -1 : 0);
            s.v[k] = static_cast<double>(sign * 250 * r * std::sqrt(std::fabs(dh) * r / b.length));
            s.q[k] = r * s.v[k] * b.width;
        } else {
            // Wet: explicit pressure term, friction semi-implicit through the divisor.
            const double aflow = static_cast<double>((hav - z) * b.width);
            const long double r = aflow / (2 * (hav - z) + b.width);
            const long double q0 = s.q[k];
            s.q[k] = (q0 + static_cast<long double>(gr) * aflow * dtcalc_ * dh / b.length) /
                     (1 + gdt_ * std::fabs(q0) / (b.chezy2 * aflow * r));
            if constexpr (kVelocitiesNow) {
                s.v[k] = static_cast<double>(s.q[k] / aflow);
            } else {
                s.wetSection[k] = aflow;
                s.velocityOwed[k] = true;
            }
        }
        if (!(s.q[k] <= 99999999999.0L && s.q[k] >= -99999999999.0L)) s.calculationStopped = true;
        // The extended discharge enters each balance with one rounding.
        sumq[k] = static_cast<double>(sumq[k] + s.q[k]);
        sumq[k + 1] = static_cast<double>(sumq[k + 1] - s.q[k]);
        if (k == n && tideBoundaryCount_ == 1) sumq[N] += qriver_;
    }

    tide.predictTide(tcalc);
    s.h[1] = static_cast<double>(tide.htide[0]);

    for (int i = 2; i <= N; ++i) {
        const Node& node = node_[i];
        // Both comparisons use the node's level before its update.
        long double stor = node.storage;
        if (s.h[i] >= node.levelLeft) stor += node.extraLeft;
        if (i < N && s.h[i] >= node.levelRight) stor += node.extraRight;
        s.h[i] = static_cast<double>(s.h[i] + dtcalc_ * sumq[i] / stor);
    }
    if (tideBoundaryCount_ == 2) s.h[N] = static_cast<double>(tide.htide[1]);
}

}  // namespace zova
