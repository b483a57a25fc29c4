// The hydrodynamic time step `hqv`: an explicit staggered scheme that first
// takes the discharges of all branches from the levels of the previous step
// (dry, shallow and wet regimes, Chezy friction), then the boundary tide of
// the new time, then the levels of all nodes from their net inflow.
#pragma once

#include <array>

#include "model/branches.h"
#include "simulation/tide.h"

namespace zova {

inline constexpr double gr = 9.81;  // gravity in the time step
inline constexpr int kMaxNodes = kMaxBranches + 1;

// The state carried from step to step, 1-based: levels h[1..nrnode] at the
// nodes, discharges q and velocities v[1..nrbran] in the branches (positive
// toward boundary A). A new value is the still initial state of a run.
struct FlowState {
    std::array<double, kMaxNodes + 2> h{};
    std::array<long double, kMaxNodes + 2> q{};
    std::array<double, kMaxNodes + 2> v{};
    bool calculationStopped = false;  // set by a step that met a level or discharge beyond its limit

    // The velocity of a wet branch that a step deferred is owed: it is
    // q / wetSection, worked out by the next step that asks for velocities.
    std::array<double, kMaxNodes + 2> wetSection{};
    std::array<bool, kMaxNodes + 2> velocityOwed{};
};

// Whether a step brings the velocities v up to date. Steps whose state no
// one reads may defer them; the next step that asks works them out from the
// same operands, so every velocity read is the one an undeferred run has.
enum class Velocities { Now, Deferred };

// One chain of branches and the run values a step reads, fixed for a run.
// Everything that does not change from step to step is worked out here once.
class TimeStep {
public:
    // `branches` up to its end-of-list marker; `dtcalc` in seconds; `qriver`
    // into the last node, used only when boundary B is not applied
    // (`tideBoundaryCount` 1).
    TimeStep(const BranchArray& branches, long double dtcalc, double qriver, int tideBoundaryCount);

    int nrbran() const { return nrbran_; }
    int nrnode() const { return nrbran_ + 1; }

    // One step ending at run time `tcalc` (hours, already advanced by the
    // caller): discharges of all branches, `tide.predictTide(tcalc)`, levels
    // of all nodes. A level beyond +-9999 or a discharge beyond +-99999999999
    // sets `state.calculationStopped`; the rest of the step is still done.
    void hqv(FlowState& state, Tide& tide, long double tcalc, Velocities velocities = Velocities::Now) const;

private:
    template <bool kVelocitiesNow>
    void step(FlowState& s, Tide& tide, long double tcalc) const;

    struct Branch {
        long double bottom;
        long double shallowBelow;  // bottom + 0.05: a lower mean level is the shallow regime
        long double width, length;
        long double chezy2;  // C * C
    };
    struct Node {
        long double storage;           // half the surface of each neighbouring branch
        long double extraLeft;         // extra storage of the branch on the left, from its level
        long double extraRight;        // the same for the branch on the right (0 at the last node)
        double levelLeft, levelRight;  // extra-storage levels of those branches
    };

    int nrbran_ = 0;
    long double dtcalc_ = 0;
    long double gdt_ = 0;  // g * dtcalc
    double qriver_ = 0;
    int tideBoundaryCount_ = 1;
    std::array<Branch, kMaxBranches + 1> branch_{};  // 1-based
    std::array<Node, kMaxNodes + 1> node_{};         // 1-based
};

}  // namespace zova
