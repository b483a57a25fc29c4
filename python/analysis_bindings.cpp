// What the program computes from a run's tables, as plain Python values: the
// tidal analysis (equal to harmonics.csv) and the statistics window's maximum,
// minimum and average. Each is a function of a Result and a block of rows;
// further analyses of a result belong here in the same form.
#include <optional>
#include <utility>
#include <variant>

#include <pybind11/stl.h>

#include "analysis/harmonicfit.h"
#include "bindings.h"
#include "results/longitudinal/statistics.h"

namespace zova::python {

namespace {

using Rows = std::optional<std::pair<int, int>>;

// Set once by bindAnalysis; warnAnalysis uses it as the warning category.
PyObject* analysisWarning = nullptr;

// A block of data rows counted from 1, both ends included; all rows for None.
std::pair<int, int> block(const RunResult& result, const Rows& rows) {
    const int count = result.tables->dataRows();
    // None becomes 1 to the row count; with 100 rows, (10, 100) passes, while (0, 4), (5, 3) and
    // (1, 101) raise ValueError.
    const auto [first, last] = rows.value_or(std::pair<int, int>{1, count});
    if (first < 1 || last < first || last > count)
        throw py::value_error("Rows " + std::to_string(first) + " to " + std::to_string(last) +
                              " are not a block of the " + std::to_string(count) + " result rows.");
    return {first, last};
}

void addColumns(py::dict& out, char letter, const std::vector<analysis::ColumnConstants>& columns,
                const std::vector<analysis::Constituent>& analysed) {
    // Column keys are the letter plus the column number counted from 1, so the third column under
    // 'Q' is "Q3"; each holds Z0 and an (amplitude, phase) pair per analysed constituent.
    for (std::size_t j = 0; j < columns.size(); ++j) {
        py::dict constants;
        constants["Z0"] = columns[j].z0;
        for (analysis::Constituent c : analysed)
            constants[py::str(std::string(analysis::constituentName(c)))] =
                py::make_tuple(columns[j][c].amplitude, columns[j][c].phase);
        out[py::str(letter + std::to_string(j + 1))] = constants;
    }
}

py::dict harmonics(const RunResult& result, const Rows& rows) {
    const auto [first, last] = block(result, rows);
    std::variant<analysis::HarmonicAnalysis, analysis::AnalysisError> outcome;
    {
        // The lock is released only around the computation; the Python objects are built
        // afterwards, once the lock is held again.
        py::gil_scoped_release release;
        outcome = analysis::analyseHarmonics(*result.tables, first, last);
    }
    // The variant holds either the analysis or its error; an error becomes ValueError before any
    // note is said.
    if (const auto* error = std::get_if<analysis::AnalysisError>(&outcome)) throw py::value_error(error->message);
    const auto& a = std::get<analysis::HarmonicAnalysis>(outcome);
    // What zova-run says on standard error beside harmonics.csv.
    for (const std::string& note : analysis::analysisNotes(*result.tables, a)) warnAnalysis(note);
    // The list is taken once and shared by all three letters, so every column has the same
    // constituent keys.
    const std::vector<analysis::Constituent> analysed = a.selection.analysedConstituents();
    py::dict out;
    addColumns(out, 'H', a.levels, analysed);
    addColumns(out, 'Q', a.discharges, analysed);
    addColumns(out, 'V', a.velocities, analysed);
    return out;
}

void addStatistics(py::dict& out, char letter, const std::vector<long double>& max, const std::vector<long double>& min,
                   const std::vector<long double>& average) {
    // The loop runs over max's length and reads min and average at the same index; long double
    // values are narrowed to Python floats.
    for (std::size_t k = 0; k < max.size(); ++k) {
        py::dict values;
        values["max"] = static_cast<double>(max[k]);
        values["min"] = static_cast<double>(min[k]);
        values["average"] = static_cast<double>(average[k]);
        out[py::str(letter + std::to_string(k + 1))] = values;
    }
}

py::dict statistics(const RunResult& result, const Rows& rows) {
    const auto [first, last] = block(result, rows);
    Statistics s;
    {
        py::gil_scoped_release release;
        // As in harmonics, only the computation runs without the lock.
        s = computeStatistics(*result.tables, first, last);
    }
    // An error text from the statistics becomes ValueError; otherwise the groups follow in the
    // order H, Q, V.
    if (s.error) throw py::value_error(*s.error);
    py::dict out;
    addStatistics(out, 'H', s.maxH, s.minH, s.averageH);
    addStatistics(out, 'Q', s.maxQ, s.minQ, s.averageQ);
    addStatistics(out, 'V', s.maxV, s.minV, s.averageV);
    return out;
}

}  // namespace

void warnAnalysis(const std::string& text) {
    // A nonzero return means a filter turned the warning into an exception, which is already set;
    // error_already_set carries it on to Python.
    if (PyErr_WarnEx(analysisWarning, text.c_str(), 2) != 0) throw py::error_already_set();
}

void bindAnalysis(py::module_& m) {
    // Derived from UserWarning, so Python's warning filters treat it like other user warnings; the
    // module-level pointer keeps it for warnAnalysis.
    analysisWarning =
        PyErr_NewExceptionWithDoc("zova.AnalysisWarning",
                                  "What an analysis says beside its numbers: constituents the rows did not separate, "
                                  "a run stopped by instability.",
                                  PyExc_UserWarning, nullptr);
    m.add_object("AnalysisWarning", py::handle(analysisWarning));
    // rows defaults to None, which block turns into every row.
    m.def("harmonics", &harmonics, py::arg("result"), py::arg("rows") = py::none(),
          R"(The tidal analysis of every column of a run, as harmonics.csv holds it.

rows is None (all rows) or (first, last), data rows counted from 1 as zova-run's --harmonics
counts them. Returns {column: {"Z0": mean, "M2": (amplitude, phase), ...}} for H1.., Q1.., V1..,
with the constituents the block resolves; phases in degrees, 0 to 360. What the block did not
separate, and a run stopped by instability, are said as warnings (zova.AnalysisWarning).)");
    m.def("statistics", &statistics, py::arg("result"), py::arg("rows") = py::none(),
          R"(The statistics window's maximum, minimum and average of every column.

rows as for harmonics. Returns {column: {"max": ..., "min": ..., "average": ...}} for H1..,
Q1.., V1...)");
}

}  // namespace zova::python
