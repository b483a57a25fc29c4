// How well a run matches measured water levels, per observed node: bias,
// RMSE, correlation and the M2 tide of the measurements beside that of the
// computed levels at the same moments; and the text of skill.csv.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compare/computedlevels.h"
#include "compare/observations.h"
#include "results/common/runresults.h"

namespace zova::compare {

struct NodeSkill {
    int node = 0;
    int observations = 0;                 // measurements used (inside the run's rows)
    std::optional<double> bias;           // mean(computed - observed), m
    std::optional<double> rmse;           // m
    std::optional<double> correlation;    // Pearson; none for fewer than two or a constant series
    std::optional<double> meanObserved;   // m
    std::optional<double> rangeObserved;  // highest - lowest measurement used, m
    // M2 from the least-squares analysis over the moments used (with the
    // constituents their span separates); none when the span is shorter than
    // one M2 tide or the moments cannot tell the constituents apart.
    std::optional<double> amplitudeObserved, amplitudeComputed;  // m
    std::optional<double> phaseObserved, phaseComputed;          // G, degrees, 0 <= G < 360
    std::optional<double> phaseDifference;                       // computed - observed, (-180, 180]
};

struct SkillReport {
    std::vector<NodeSkill> nodes;                   // one per observed node, ascending
    std::optional<std::pair<Moment, Moment>> span;  // first and last measurement used, all nodes
    int used = 0;                                   // measurements used, all nodes
    double sumOfSquares = 0;                        // of computed - observed, all nodes
    // The RMSE over all measurements together; none when none was used.
    std::optional<double> rmse() const;
};

// The skill figures of a run against observation series. Series of the same
// node are taken together. Nodes the run does not have count no measurement.
SkillReport assessSkill(const RunResults& results, const std::vector<ObservationSeries>& series);

// Only the sum of squares and the count over all series: what a calibration
// trial needs.
struct Misfit {
    int used = 0;
    double sumOfSquares = 0;
    std::optional<double> rmse() const;
};
Misfit misfitOf(const RunResults& results, const std::vector<ObservationSeries>& series);

// The skill figures of paired levels alone (times relative to the run's
// start for the M2 analysis): what assessSkill computes per node.
struct SkillSettings {
    Moment runStart = 0;                              // t = 0 of the analysis, the run's first row
    int startYear = 0, startMonth = 0, startDay = 0;  // the date of the astronomical arguments
    bool includeN2K2P1 = false;                       // the run summed N2, K2 and P1
};
NodeSkill skillOf(int node, const PairedLevels& pairs, const SkillSettings& settings);
SkillSettings skillSettingsOf(const RunResults& results);

// The difference a - b of two phases in degrees, folded into (-180, 180].
double phaseDifference(double a, double b);
// Such a difference with 2 decimals, still in (-180, 180] ("180.00", never "-180.00").
std::string phaseDifferenceText(double degrees);

// skill.csv: "Comparison with observed water levels", "from DATE TIME to DATE
// TIME" (the span of the measurements used), the header, one line per node
// (bias, RMSE and amplitudes with 6 decimals, correlation with 4, the phase
// difference with 2; a figure that cannot be had is an empty field); CR LF
// line ends. Nullopt when no measurement was used at all: there is no span.
std::optional<std::string> skillFileText(const SkillReport& report);

}  // namespace zova::compare
