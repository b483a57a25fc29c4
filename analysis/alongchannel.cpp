// Amplification, phase lag and asymmetry along the node line.
#include "alongchannel.h"

#include <cmath>

namespace zova::analysis {

namespace {

// Into (-180, 180].
double nearestTurn(double degrees) {
    // std::fmod keeps the sign of its input, so d lies in (-360, 360), and the two corrections
    // bring it into (-180, 180]: 350 becomes -10, -190 becomes 170.
    double d = std::fmod(degrees, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

double reduce360(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360;
    return d >= 360 ? 0 : d;
}

}  // namespace

bool hasPhase(const ColumnConstants& node, Constituent c) {
    const double amplitude = node[c].amplitude;
    // For M2 itself the share test compares it with one hundredth of itself, so only the absolute
    // floor decides.
    return amplitude >= kSmallestAmplitude && amplitude >= kSmallestShareOfM2 * node[Constituent::M2].amplitude;
}

std::vector<NodeTide> alongChannel(const HarmonicAnalysis& analysis) {
    const std::vector<ColumnConstants>& levels = analysis.levels;
    std::vector<NodeTide> line(levels.size());
    if (levels.empty()) return line;

    for (Constituent c : analysis.selection.analysedConstituents()) {
        const int i = indexOf(c);
        const HarmonicConstant& mouth = levels[0][c];
        // Amplification and lag are both measured against node 1, so a constituent absent there
        // gets no values at any node.
        if (!hasPhase(levels[0], c)) continue;
        // The lag of the last node where the constituent was present, and that node's phase.
        double lastLag = 0, lastPhase = mouth.phase;
        for (std::size_t n = 0; n < levels.size(); ++n) {
            const HarmonicConstant& here = levels[n][c];
            if (!hasPhase(levels[n], c)) continue;
            // Each step is unwrapped against the last node where the constituent was present,
            // skipping absent ones: phases 350 then 10 give a step of nearestTurn(-340) = 20, not
            // -340.
            const double lag = n == 0 ? 0 : lastLag + nearestTurn(here.phase - lastPhase);
            line[n].amplification[i] = here.amplitude / mouth.amplitude;
            line[n].phaseLagDegrees[i] = lag;
            // Degrees divided by degrees per hour give hours; times 60 gives minutes.
            line[n].phaseLagMinutes[i] = lag / speedDegreesPerHour(c) * 60;
            lastLag = lag;
            lastPhase = here.phase;
        }
    }

    if (!analysis.selection.analysed(Constituent::M2) || !analysis.selection.analysed(Constituent::M4)) return line;
    for (std::size_t n = 0; n < levels.size(); ++n) {
        const HarmonicConstant &m2 = levels[n][Constituent::M2], &m4 = levels[n][Constituent::M4];
        if (!hasPhase(levels[n], Constituent::M2)) continue;
        // Set whenever M2 is present, even when M4 falls below the threshold, while the asymmetry
        // phase below still needs M4.
        line[n].m4m2Ratio = m4.amplitude / m2.amplitude;
        if (!hasPhase(levels[n], Constituent::M4)) continue;
        const double relative = reduce360(2 * m2.phase - m4.phase);
        line[n].asymmetryPhase = relative;
        if (relative > 0 && relative < 180) line[n].dominance = Dominance::Flood;
        else if (relative > 180) line[n].dominance = Dominance::Ebb;
    }
    return line;
}

}  // namespace zova::analysis
