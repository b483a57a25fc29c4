// Skill figures against measurements, and skill.csv.
#include "skill.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <variant>

#include "analysis/harmonicfit.h"
#include "text/numtext.h"

namespace zova::compare {

namespace {

// Moments count milliseconds: differences of them are divided by these to give hours and minutes.
constexpr double kMsPerHour = 3'600'000;
constexpr double kMsPerMinute = 60'000;

// The measurements of every node, series of one node merged in time order.
std::map<int, std::vector<Measurement>> byNode(const std::vector<ObservationSeries>& series) {
    // A std::map keeps the nodes ascending, and that order is the order of the report's lines;
    // nodes[s.node] creates a node's list the first time one of its series is seen.
    std::map<int, std::vector<Measurement>> nodes;
    for (const ObservationSeries& s : series) {
        std::vector<Measurement>& list = nodes[s.node];
        list.insert(list.end(), s.measurements.begin(), s.measurements.end());
    }
    // stable_sort leaves measurements with equal times in the order their series were given;
    // duplicates are kept, not merged.
    for (auto& [node, list] : nodes)
        std::stable_sort(list.begin(), list.end(),
                         [](const Measurement& a, const Measurement& b) { return a.time < b.time; });
    return nodes;
}

// The spacing the constituent selection is given for moments that need not
// be evenly spaced: the median of the steps between them, so that a few gaps
// or a few close pairs do not change it. Nullopt when no two moments differ.
std::optional<double> typicalStepMinutes(const std::vector<Moment>& times) {
    // Only rising steps count, so repeated moments add no zero step. Example: times 0, 10, 10, 20,
    // 60 min give steps 10, 10, 40, and the middle one gives 10 min.
    std::vector<Moment> steps;
    for (std::size_t i = 1; i < times.size(); ++i)
        if (times[i] > times[i - 1]) steps.push_back(times[i] - times[i - 1]);
    if (steps.empty()) return std::nullopt;
    // With an even number of steps this takes the upper of the two middle ones: steps 10 and 20
    // give 20.
    const auto middle = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
    // nth_element only puts the middle value in place, which is all the median needs; the other
    // steps stay unordered.
    std::nth_element(steps.begin(), middle, steps.end());
    return static_cast<double>(*middle) / kMsPerMinute;
}

void addM2(NodeSkill& skill, const PairedLevels& pairs, const SkillSettings& settings) {
    const auto step = typicalStepMinutes(pairs.times);
    // Fewer than two distinct moments: the M2 fields stay empty.
    if (!step) return;
    // The span runs from the first paired moment to the last; about 720 h for thirty days of
    // measurements.
    const double spanHours = static_cast<double>(pairs.times.back() - pairs.times.front()) / kMsPerHour;
    const analysis::ConstituentSelection selection =
        analysis::selectConstituents(spanHours, *step, settings.includeN2K2P1);
    // When the span and step cannot separate M2 from its neighbours, amplitudes and phases stay
    // empty rather than being fitted badly.
    if (!selection.analysed(analysis::Constituent::M2)) return;
    std::vector<double> hours(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i)
        hours[i] = static_cast<double>(pairs.times[i] - settings.runStart) / kMsPerHour;
    const auto fitted =
        analysis::fitAtTimes(hours, {pairs.observed, pairs.computed}, selection,
                             analysis::astronomyOf(settings.startYear, settings.startMonth, settings.startDay));
    const auto* columns = std::get_if<std::vector<analysis::ColumnConstants>>(&fitted);
    // A result that is not columns leaves the M2 fields empty.
    if (!columns) return;
    const analysis::HarmonicConstant observed = (*columns)[0][analysis::Constituent::M2];
    const analysis::HarmonicConstant computed = (*columns)[1][analysis::Constituent::M2];
    skill.amplitudeObserved = observed.amplitude;
    skill.amplitudeComputed = computed.amplitude;
    skill.phaseObserved = observed.phase;
    skill.phaseComputed = computed.phase;
    // Computed minus observed: a positive difference means the computed tide lags behind the
    // measured one.
    skill.phaseDifference = phaseDifference(computed.phase, observed.phase);
}

std::string optionalFixed(const std::optional<double>& value, int decimals) {
    // An absent figure becomes an empty CSV field.
    return value ? formatFixed(*value, decimals) : std::string();
}

}  // namespace

double phaseDifference(double a, double b) {
    // std::remainder subtracts the nearest multiple of 360, rounding a tie to an even multiple.
    // Example: 10 - 350 gives 20, and 10 - 190 gives -180, which the next line turns into 180.
    const double d = std::remainder(a - b, 360.0);  // [-180, 180]
    return d <= -180 ? d + 360 : d;
}

std::string phaseDifferenceText(double degrees) {
    const std::string text = formatFixed(degrees, 2);
    // Example: -179.996 prints as "-180.00" and is written as "180.00".
    return text == "-180.00" ? "180.00" : text;  // just above -180 rounds onto the excluded end
}

std::optional<double> SkillReport::rmse() const {
    // No measurement gives no RMSE rather than 0/0.
    if (used == 0) return std::nullopt;
    return std::sqrt(sumOfSquares / used);
}

std::optional<double> Misfit::rmse() const {
    if (used == 0) return std::nullopt;
    return std::sqrt(sumOfSquares / used);
}

SkillSettings skillSettingsOf(const RunResults& results) {
    // The start's day number is decoded to the calendar date whose astronomical arguments the M2
    // analysis uses.
    const CalendarDate date = decodeDate(static_cast<std::int32_t>(results.start.days));
    return SkillSettings{momentOf(results.start), date.year, date.month, date.day, results.includeN2K2P1};
}

NodeSkill skillOf(int node, const PairedLevels& pairs, const SkillSettings& settings) {
    NodeSkill skill;
    skill.node = node;
    const std::size_t n = pairs.size();
    skill.observations = static_cast<int>(n);
    // With no pairs only the node and a count of 0 are set; every figure stays empty, and
    // skill.csv writes empty fields for them.
    if (n == 0) return skill;
    double sumDiff = 0, sumSquares = 0, sumObserved = 0, sumComputed = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Computed minus observed: computed 1.2 m against observed 1.0 m adds +0.2 m, so a
        // positive bias means the model stands too high.
        const double d = pairs.computed[i] - pairs.observed[i];
        sumDiff += d;
        sumSquares += d * d;
        sumObserved += pairs.observed[i];
        sumComputed += pairs.computed[i];
    }
    const double count = static_cast<double>(n);
    skill.bias = sumDiff / count;
    skill.rmse = std::sqrt(sumSquares / count);
    const double meanObserved = sumObserved / count, meanComputed = sumComputed / count;
    skill.meanObserved = meanObserved;
    const auto [lowest, highest] = std::minmax_element(pairs.observed.begin(), pairs.observed.end());
    skill.rangeObserved = *highest - *lowest;

    // Deviations from the means, so that a mean level far from zero costs no digits.
    double sxx = 0, syy = 0, sxy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = pairs.computed[i] - meanComputed, y = pairs.observed[i] - meanObserved;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
    }
    // A series of one value has no correlation; its sum of squares is only the mean's rounding.
    const auto [lowestComputed, highestComputed] = std::minmax_element(pairs.computed.begin(), pairs.computed.end());
    const bool bothVary = *highest > *lowest && *highestComputed > *lowestComputed;
    // Both series must vary, so a constant series gives no correlation even with many pairs.
    // Clamping keeps rounding from giving, say, 1.0000000002 for computed levels 2, 4, 6 against
    // observed 1, 2, 3.
    if (n >= 2 && bothVary) skill.correlation = std::clamp(sxy / std::sqrt(sxx * syy), -1.0, 1.0);
    addM2(skill, pairs, settings);
    return skill;
}

SkillReport assessSkill(const RunResults& results, const std::vector<ObservationSeries>& series) {
    SkillReport report;
    const std::vector<Moment> rows = rowMoments(results);
    const SkillSettings settings = skillSettingsOf(results);
    // Each node's merged measurements are paired with the run's levels at that node; the pairs
    // hold only the measurements pairWithRun matches with a computed level.
    for (const auto& [node, measurements] : byNode(series)) {
        const PairedLevels pairs = pairWithRun(nodeLevels(results, node, rows), measurements);
        // A node with no pairs still gets a line with 0 observations, which makeSkillExport notes.
        report.nodes.push_back(skillOf(node, pairs, settings));
        if (pairs.size() == 0) continue;
        // The totals add every squared difference, so the overall RMSE weighs each measurement
        // equally. Example: one pair of 0.1 m at one node and three of 0.3 m at another give
        // sqrt((0.01 + 0.27) / 4) ≈ 0.265 m, not the mean of 0.1 and 0.3.
        report.used += static_cast<int>(pairs.size());
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const double d = pairs.computed[i] - pairs.observed[i];
            report.sumOfSquares += d * d;
        }
        // Each node's first and last pair widen the span over all nodes.
        const std::pair<Moment, Moment> span{pairs.times.front(), pairs.times.back()};
        report.span = report.span ? std::pair{std::min(report.span->first, span.first),
                                              std::max(report.span->second, span.second)}
                                  : span;
    }
    return report;
}

// Only the count and the sum of squares: no merging or sorting, and no per-node figures.
Misfit misfitOf(const RunResults& results, const std::vector<ObservationSeries>& series) {
    Misfit misfit;
    const std::vector<Moment> rows = rowMoments(results);
    std::map<int, NodeLevels> levels;
    for (const ObservationSeries& s : series) {
        auto found = levels.find(s.node);
        // Levels of a node are made once, on the first series of that node, and reused for its
        // later series.
        if (found == levels.end()) found = levels.emplace(s.node, nodeLevels(results, s.node, rows)).first;
        for (const Measurement& m : s.measurements) {
            const auto computed = found->second.at(m.time);
            // A measurement with no computed level at its moment is neither counted nor summed.
            if (!computed) continue;
            const double d = *computed - m.level;
            misfit.sumOfSquares += d * d;
            ++misfit.used;
        }
    }
    return misfit;
}

std::optional<std::string> skillFileText(const SkillReport& report) {
    // No span means no measurement was used; the caller turns this into a refusal.
    if (!report.span) return std::nullopt;
    std::string out = "Comparison with observed water levels\r\nfrom " + momentText(report.span->first) + " to " +
                      momentText(report.span->second) +
                      "\r\nnode,observations,bias (m),RMSE (m),correlation,M2 amplitude observed (m),"
                      "M2 amplitude computed (m),M2 phase difference (degrees)\r\n";
    for (const NodeSkill& s : report.nodes) {
        const std::string phase = s.phaseDifference ? phaseDifferenceText(*s.phaseDifference) : std::string();
        // Mean, range and the M2 phases themselves are not written; only the phase difference is.
        out += "H" + std::to_string(s.node) + "," + std::to_string(s.observations) + "," + optionalFixed(s.bias, 6) +
               "," + optionalFixed(s.rmse, 6) + "," + optionalFixed(s.correlation, 4) + "," +
               optionalFixed(s.amplitudeObserved, 6) + "," + optionalFixed(s.amplitudeComputed, 6) + "," + phase +
               "\r\n";
    }
    return out;
}

}  // namespace zova::compare
