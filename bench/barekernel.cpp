// The yardstick step; kept in its own file so that, like hqv, it is a call
// the measuring loop cannot fold into itself.
#include "bench/barekernel.h"

#include <cmath>

namespace zova::bench {

// Branches are held at indices 1 to nrbran_ and nodes at 2 to nrbran_ + 1, since node 1 takes the
// tide. Only boundary A's amplitudes, phases and Z0 are copied, and gr·dtcalc is computed once
// here.
BareKernel::BareKernel(const BranchArray& branches, long double dtcalc, double qriver, const Tide& tide)
    : nrbran_(branches.count()),
      dtcalc_(dtcalc),
      gdt_(static_cast<long double>(gr) * dtcalc),
      qriver_(qriver),
      branch_{},
      node_{},
      nrconst_(tide.nrconst),
      zo_(tide.zo[0]) {
    for (int k = 1; k <= nrbran_; ++k) {
        const TBranchRecord& b = branches.branch(k);
        branch_[k] = {b.bottom, b.width, b.length, static_cast<long double>(b.chezy) * b.chezy};
    }
    // Node i lies between branch i − 1 (records[i − 2]) and branch i (records[i − 1]), and it
    // stores half of each branch's surface. At the last node the right-hand extra storage and its
    // level are set to zero.
    const int N = nrbran_ + 1;
    for (int i = 2; i <= N; ++i) {
        const TBranchRecord& left = branches.records[i - 2];
        const TBranchRecord& right = branches.records[i - 1];
        node_[i] = {static_cast<long double>(left.width) * left.length / 2 +
                        static_cast<long double>(right.width) * right.length / 2,
                    static_cast<long double>(left.extraStorageWidth) * left.length / 2,
                    i < N ? static_cast<long double>(right.extraStorageWidth) * right.length / 2 : 0.0L,
                    left.levelExtraStorage, i < N ? right.levelExtraStorage : 0.0};
    }
    for (int i = 0; i < kConstituents; ++i) {
        omega_[i] = tide.omega[i];
        w_[i] = tide.w[i];
        a_[i] = tide.a[0][i];
        g_[i] = tide.g[0][i];
    }
}

// All discharges are computed from the previous levels before any level moves, so the order of the
// three loops must stay as it is. Each discharge adds to the net inflow of node k and subtracts
// from node k + 1.
void BareKernel::step(FlowState& s, long double tcalc) const {
    const int n = nrbran_, N = n + 1;
    double sumq[kMaxNodes + 2] = {};
    for (int k = 1; k <= n; ++k) {
        const Branch& b = branch_[k];
        const double h1 = s.h[k], h2 = s.h[k + 1];
        const long double dh = static_cast<long double>(h2) - h1;
        const long double hav = (static_cast<long double>(h1) + h2) / 2;
        const double aflow = static_cast<double>((hav - b.bottom) * b.width);
        const long double r = aflow / (2 * (hav - b.bottom) + b.width);
        const long double q0 = s.q[k];
        // Friction is semi-implicit: it divides the explicit update by a factor built from the old
        // discharge |q0|, the squared Chezy, the wet area and the hydraulic radius.
        const long double q = (q0 + static_cast<long double>(gr) * aflow * dtcalc_ * dh / b.length) /
                              (1 + gdt_ * std::fabs(q0) / (b.chezy2 * aflow * r));
        s.q[k] = q;
        s.v[k] = static_cast<double>(q / aflow);
        // Each sum is rounded to double after every addition, which keeps it in the same precision
        // as hqv's.
        sumq[k] = static_cast<double>(sumq[k] + q);
        sumq[k + 1] = static_cast<double>(sumq[k + 1] - q);
    }
    // The river inflow enters at the last node only.
    sumq[N] += qriver_;

    long double level = zo_;
    for (int i = 0; i < nrconst_; ++i)
        if (a_[i] != 0 || level == 0) level += a_[i] * std::cos(tcalc * omega_[i] + w_[i] - g_[i]);
    s.h[1] = static_cast<double>(level);

    for (int i = 2; i <= N; ++i) {
        const Node& node = node_[i];
        long double stor = node.storage;
        // A side's extra storage width counts only once the node's level reaches that side's
        // threshold.
        if (s.h[i] >= node.levelLeft) stor += node.extraLeft;
        if (i < N && s.h[i] >= node.levelRight) stor += node.extraRight;
        // The level changes by the time step times the net inflow divided by the storage area.
        s.h[i] = static_cast<double>(s.h[i] + dtcalc_ * sumq[i] / stor);
    }
}

}  // namespace zova::bench
