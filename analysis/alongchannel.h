// What the harmonic constants of the water levels say along the node line:
// how each constituent grows or shrinks and how late it arrives compared with
// node 1 (boundary A), and the tidal asymmetry from M4 against M2.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "analysis/harmonicfit.h"

namespace zova::analysis {

// Below this amplitude (m), or below this share of M2's amplitude at the same
// node, a level constituent is treated as absent: its phase is noise, and no
// phase, amplification or lag is given for it. The boundary node has no M4
// of its own, for example.
inline constexpr double kSmallestAmplitude = 0.001;
inline constexpr double kSmallestShareOfM2 = 0.01;

// Whether `c` at a node with these constants stands clear of that noise.
bool hasPhase(const ColumnConstants& node, Constituent c);

// Which way the tide is skewed, read from 2 G(M2) - G(M4) of the water level.
enum class Dominance {
    Undetermined,  // M4 or M2 absent, or the relative phase exactly 0 or 180 degrees
    Flood,         // 0 < 2 G(M2) - G(M4) < 180: the rise is shorter than the fall, flood currents stronger
    Ebb,           // 180 < 2 G(M2) - G(M4) < 360: the fall is shorter, ebb currents stronger
};

// One node of the line. The per-constituent arrays are indexed by indexOf();
// nullopt where the constituent was not analysed or is absent here or at node 1.
struct NodeTide {
    // Amplitude here / amplitude at node 1.
    std::array<std::optional<double>, kConstituentCount> amplification{};
    // How much later the constituent's high water comes than at node 1, in
    // degrees of its own cycle. Followed from node to node (each step between
    // neighbouring nodes taken in (-180, 180]), so it keeps growing along a
    // long channel instead of jumping back by 360; 0 at node 1.
    std::array<std::optional<double>, kConstituentCount> phaseLagDegrees{};
    // The same lag as time: degrees / speed, in minutes.
    std::array<std::optional<double>, kConstituentCount> phaseLagMinutes{};
    // Amplitude of M4 / amplitude of M2 (needs M2 present).
    std::optional<double> m4m2Ratio;
    // 2 G(M2) - G(M4) reduced to [0, 360) degrees (needs M2 and M4 present).
    std::optional<double> asymmetryPhase;
    Dominance dominance = Dominance::Undetermined;
};

// The line of nodes 1..nrnode (node 1 at index 0) from the analysis's water levels.
std::vector<NodeTide> alongChannel(const HarmonicAnalysis& analysis);

}  // namespace zova::analysis
