// The comparisons of a run with measurements (the skill figures of
// skill.csv) and with another run along the node line (compare.csv), as plain
// Python values keyed by node, "H6", as the files' lines are.
#include <optional>
#include <utility>

#include <pybind11/stl.h>

#include "analysis/harmonicfit.h"
#include "bindings.h"
#include "compare/runcomparison.h"
#include "compare/skill.h"

namespace zova::python {

namespace {

// An empty optional becomes None and a value becomes a Python float. Every figure that the
// analysis may fail to produce goes through here, so the dicts hold None rather than a sentinel
// number.
py::object optional(const std::optional<double>& value) {
    return value ? py::object(py::float_(*value)) : py::object(py::none());
}

// Node 6 becomes "H6". These are the keys of both returned dicts.
std::string nodeName(int node) { return "H" + std::to_string(node); }

// The observations are turned into series, and their nodes are checked against the run's node
// count while the GIL is still held. Both steps read Python objects and can raise before any
// analysis starts.
py::dict skill(const RunResult& result, py::handle observations) {
    const std::vector<compare::ObservationSeries> series = observationSeries(observations);
    const RunResults& tables = *result.tables;
    requireNodes(series, tables.nrnode);
    compare::SkillReport report;
    std::vector<compare::Moment> rows;
    {
        // Only C++ data is touched inside this block, so other Python threads may run during the
        // analysis.
        py::gil_scoped_release release;
        report = compare::assessSkill(tables, series);
        // The run's rows are collected only when no measurement falls inside them. Their first and
        // last moments then name the run's span in the error message.
        if (!report.span) rows = compare::rowMoments(tables);
    }
    // zova-run's refusal and notes, without its option's name.
    if (!report.span)
        throw py::value_error("no measurement falls within the run's rows" +
                              (rows.empty() ? std::string()
                                            : " (" + compare::momentText(rows.front()) + " to " +
                                                  compare::momentText(rows.back()) + ")"));
    // The warning is issued after the analysis, so a run stopped by instability still yields
    // figures over the rows it has.
    if (tables.stoppedByInstability) warnAnalysis(analysis::kUnstableRunWarning);
    py::dict out;
    for (const compare::NodeSkill& node : report.nodes) {
        // A node with no measurement inside the rows only warns, and its entry is still written
        // with an observation count of 0.
        if (node.observations == 0)
            warnAnalysis("no measurement at node " + std::to_string(node.node) + " falls within the run's rows");
        py::dict figures;
        figures["observations"] = node.observations;
        figures["bias"] = optional(node.bias);
        figures["rmse"] = optional(node.rmse);
        figures["correlation"] = optional(node.correlation);
        figures["m2_amplitude_observed"] = optional(node.amplitudeObserved);
        figures["m2_amplitude_computed"] = optional(node.amplitudeComputed);
        figures["m2_phase_difference"] = optional(node.phaseDifference);
        // Each node's figures go under its "H<n>" key. A second entry with the same node number
        // would replace the first.
        out[py::str(nodeName(node.node))] = figures;
    }
    return out;
}

// Nothing is checked on the Python side before the call, and any node count the two runs have is
// handed straight to compare::compareRuns.
py::dict compareRuns(const RunResult& first, const RunResult& second) {
    std::vector<compare::NodeComparison> nodes;
    {
        // The GIL is released because compare::compareRuns works on the C++ tables only.
        py::gil_scoped_release release;
        nodes = compare::compareRuns(*first.tables, *second.tables);
    }
    // A single warning covers the case where either run, or both, stopped by instability.
    if (first.tables->stoppedByInstability || second.tables->stoppedByInstability)
        warnAnalysis(analysis::kUnstableRunWarning);
    py::dict out;
    for (const compare::NodeComparison& c : nodes) {
        py::dict figures;
        // Range and mean are always present as plain floats; only the M2 figures can be None.
        figures["range_first"] = c.first.range;
        figures["range_second"] = c.second.range;
        figures["mean_first"] = c.first.mean;
        figures["mean_second"] = c.second.mean;
        figures["m2_amplitude_first"] = optional(c.first.m2Amplitude);
        figures["m2_amplitude_second"] = optional(c.second.m2Amplitude);
        figures["m2_phase_difference"] = optional(c.phaseDifference);
        out[py::str(nodeName(c.node))] = figures;
    }
    return out;
}

}  // namespace

// In Python these are zova.skill and zova.compare; the C++ function behind compare is compareRuns.
void bindComparison(py::module_& m) {
    m.def("skill", &skill, py::arg("result"), py::arg("observations"),
          R"(How well a run matches measured water levels, per observed node, as skill.csv holds it.

observations is a zova.Observations or a list of them (those of one node are taken together).
Each measurement meets the computed level at its own time, linear between the two rows
around it; measurements outside the run's rows are left out. Returns {"H6": {"observations":
count, "bias": mean(computed - observed), "rmse": ..., "correlation": ..., "m2_amplitude_observed":
..., "m2_amplitude_computed": ..., "m2_phase_difference": computed - observed in degrees,
(-180, 180]}, ...} by node; a figure that cannot be had is None. A node the run does not have,
or no measurement within its rows at all, raises ValueError; a node without any is said as a
zova.AnalysisWarning, and so is a run stopped by instability.)");
    m.def("compare", &compareRuns, py::arg("first"), py::arg("second"),
          R"(Two runs side by side along the node line, as compare.csv holds it.

Returns {"H1": {"range_first": ..., "range_second": ..., "mean_first": ..., "mean_second": ...,
"m2_amplitude_first": ..., "m2_amplitude_second": ..., "m2_phase_difference": second - first in
degrees, (-180, 180]}, ...} for the nodes up to the smaller node count: range is the highest less
the lowest level and mean the average over all rows, M2 from the tidal analysis of all rows (None
where the rows span less than one M2 tide). A run stopped by instability is compared over the
rows before it blew up, and said as a zova.AnalysisWarning.)");
}

}  // namespace zova::python
