// zova.run: "Calculate time series" as zova-run does it, with the interpreter
// lock released, and the result's tables as numpy arrays.
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "bindings.h"
#include "simulation/engine.h"
#include "text/datetime.h"
#include "text/numtext.h"

namespace zova::python {

namespace {

// A cell's number; NaN for a cell that is no number (none is, after a
// completed run).
double cellNumber(std::string_view text) {
    // Blanks are trimmed first, and from_chars must consume the whole text. " 2.75" gives 2.75,
    // while "2.75x" or an empty cell gives NaN.
    text = trimBlanks(text);
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::numeric_limits<double>::quiet_NaN();
    return v;
}

// The numbers of a table's value cells, row by row: data rows 1 .. rowCount-1,
// columns 1 .. colCount-1.
TableNumbers::Table numbers(const ResultTable& table) {
    TableNumbers::Table n;
    // Row 0 holds the headers and column 0 the row labels, so a table of 5 rows by 4 columns gives
    // 4×3 values. The max guards a table with no rows or columns.
    n.rows = std::max(0, table.rowCount() - 1);
    n.cols = std::max(0, table.colCount() - 1);
    n.values.resize(static_cast<std::size_t>(n.rows * n.cols));
    // The values are stored row-major at r*cols+c. table.cell takes the column first and the row
    // second.
    for (py::ssize_t r = 0; r < n.rows; ++r)
        for (py::ssize_t c = 0; c < n.cols; ++c)
            n.values[static_cast<std::size_t>(r * n.cols + c)] =
                cellNumber(table.cell(static_cast<int>(c + 1), static_cast<int>(r + 1)));
    return n;
}

// Subtracting this converts the program's row moments to numpy's count since 1970, as in the
// observation bindings.
constexpr Moment kUnixEpoch = 25569 * kMillisecondsPerDay;  // 01/01/1970 in milliseconds since 30/12/1899

// A numpy array that owns the vector's memory (no copy).
template <class T>
py::array ownedArray(std::vector<T>&& data, std::vector<py::ssize_t> shape) {
    // The vector is moved to the heap, and the capsule deletes it when numpy frees the array, so
    // the data is never copied.
    auto* owned = new std::vector<T>(std::move(data));
    py::capsule free(owned, [](void* p) { delete static_cast<std::vector<T>*>(p); });
    return py::array_t<T>(shape, owned->data(), free);
}

// Column 0 holds row labels, so the names start at column 1, matching the columns of the value
// matrices.
py::list headers(const ResultTable& table) {
    py::list names;
    for (int c = 1; c < table.colCount(); ++c) names.append(std::string(trimBlanks(table.cell(c, 0))));
    return names;
}

// This is created in bindRun and used by its translator, so bindRun must run before any run can
// raise.
PyObject* runErrorType = nullptr;

RunResult run(const ModelHandle& handle, const std::string& answer) {
    // The answer is checked before the model is copied, so a bad answer costs no copy.
    if (answer != "yes" && answer != "no") throw py::value_error("answer must be \"yes\" or \"no\"");
    // The run works on its own copy: other threads may go on editing the model.
    const Model model = handle.model;

    // The tables are shared so the Result can keep them alive for output_step, row_step and
    // __repr__ after this call returns.
    auto tables = std::make_shared<RunResults>();
    ModelRun ran;
    TableNumbers read;
    {
        py::gil_scoped_release release;
        RunRequest request;
        request.answerYes = answer == "yes";
        ran = runModel(model, *tables, request);
        // The tables are read into numbers while the lock is still released. When no tables were
        // written, read stays empty, and the outcomes that throw below never use it.
        if (ran.wroteTables()) read = readTableNumbers(*tables);
    }
    // Only Completed and Stopped return a Result. The others become RunNotDone carrying the
    // outcome word, which the translator raises as zova.RunError.
    switch (ran.outcome) {
        case RunOutcome::Completed:
        case RunOutcome::Stopped: break;
        case RunOutcome::Refused: throw RunNotDone("refused", std::move(ran.texts));
        case RunOutcome::Abandoned: throw RunNotDone("abandoned", std::move(ran.texts));
        case RunOutcome::Failed: throw RunNotDone("failed", std::move(ran.texts));
        case RunOutcome::Cancelled: throw RunNotDone("cancelled", std::move(ran.texts));
    }
    return resultOf(std::move(tables), std::move(read), ran.outcome, std::move(ran.texts));
}

}  // namespace

TableNumbers readTableNumbers(const RunResults& r) {
    // The gcd starts at one day, and each row's Unix-scale moment narrows it. Rows every 10
    // minutes give 600000, so the unit is minutes ("m"). One row at 00:00:30 brings it to 30000,
    // so the unit is seconds. With no rows the gcd stays one day, so the unit is minutes.
    TableNumbers t{numbers(r.grid_H), numbers(r.grid_Q), numbers(r.grid_V), numbers(r.grid_C), {}};
    // Each row's own moment, never its label, which shows it to the nearest minute only.
    Moment every = kMillisecondsPerDay;  // the coarsest unit that divides every moment
    for (int row = 1; row < r.grid_H.rowCount(); ++row) {
        t.times.push_back(r.rowMoment(row) - kUnixEpoch);
        every = std::gcd(every, t.times.back());
    }
    const Moment unit = every % 60'000 == 0 ? 60'000 : every % 1000 == 0 ? 1000 : 1;
    t.timeUnit = unit == 60'000 ? "m" : unit == 1000 ? "s" : "ms";
    // The unit divides the gcd, and the gcd divides every time, so each division is exact.
    for (std::int64_t& time : t.times) time /= unit;
    return t;
}

RunResult resultOf(std::shared_ptr<const RunResults> tables, TableNumbers&& read, RunOutcome outcome,
                   std::vector<std::string> messages) {
    RunResult result;
    // Only Completed and Stopped reach this point, so Stopped is reported as "unstable".
    result.status = outcome == RunOutcome::Completed ? "completed" : "unstable";
    result.messages = std::move(messages);
    auto matrix = [](TableNumbers::Table&& n) { return ownedArray(std::move(n.values), {n.rows, n.cols}); };
    result.H = matrix(std::move(read.H));
    result.Q = matrix(std::move(read.Q));
    result.V = matrix(std::move(read.V));
    result.C = matrix(std::move(read.C));
    const auto rows = static_cast<py::ssize_t>(read.times.size());
    // The int64 counts are reinterpreted in place as datetime64 of the chosen unit, without
    // rescaling.
    result.times =
        ownedArray(std::move(read.times), {rows}).attr("view")(("datetime64[" + read.timeUnit + "]").c_str());
    result.columns["H"] = headers(tables->grid_H);
    result.columns["Q"] = headers(tables->grid_Q);
    result.columns["V"] = headers(tables->grid_V);
    result.columns["C"] = headers(tables->grid_C);
    // The tables are moved last because the headers above still read them.
    result.tables = std::move(tables);
    return result;
}

void bindRun(py::module_& m) {
    // The exception type derives from ValueError, so callers catching ValueError also catch failed
    // runs.
    runErrorType = PyErr_NewExceptionWithDoc(
        "zova.RunError",
        "A run that left no tables: refused by its checks, stopped by a No to a question, or a setting that is "
        "no number. A ValueError; its text is the run's last message, .messages holds them all and .outcome "
        "is \"refused\", \"abandoned\" or \"failed\".",
        PyExc_ValueError, nullptr);
    m.add_object("RunError", py::handle(runErrorType));
    // Only RunNotDone and FileError are handled here. Any other exception leaves the lambda
    // uncaught and passes to pybind11's other translators.
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const RunNotDone& e) {
            // The instance is created by calling the type with the last message. Its attributes
            // are set on it, and that same object is raised so they reach Python.
            py::object error = py::reinterpret_borrow<py::object>(runErrorType)(e.what());
            error.attr("messages") = py::cast(e.messages);
            error.attr("outcome") = e.outcome;
            PyErr_SetObject(runErrorType, error.ptr());
        } catch (const FileError& e) {
            // FileError comes from the observation loaders, and its missing flag selects
            // FileNotFoundError.
            PyErr_SetString(e.missing ? PyExc_FileNotFoundError : PyExc_OSError, e.what());
        }
    });

    py::class_<RunResult>(m, "Result", R"(The tables of a run.

H, Q and V hold the water levels per node, the discharges and the velocities per branch, C the
boundary tide by constituent: numpy float64 arrays of rows x columns, exactly the numbers of the
tables' cells. times holds each row's moment: datetime64[m] when every row lies on a whole minute,
else datetime64[s] or, for rows between seconds, datetime64[ms] (the labels of the tables show the
nearest minute); columns the column names of each table; status is "completed" or "unstable";
messages every text the run showed.)")
        .def_readonly("H", &RunResult::H)
        .def_readonly("Q", &RunResult::Q)
        .def_readonly("V", &RunResult::V)
        .def_readonly("C", &RunResult::C)
        .def_readonly("times", &RunResult::times)
        .def_readonly("columns", &RunResult::columns)
        .def_readonly("status", &RunResult::status)
        .def_readonly("messages", &RunResult::messages)
        .def_property_readonly(
            "output_step", [](const RunResult& r) { return r.tables->dtoutp; }, "The output step in minutes.")
        .def_property_readonly(
            "row_step", [](const RunResult& r) { return r.tables->rowStep(); },
            "Minutes between two rows: whole calculation steps, the output step when the calculations divide it.")
        .def("__repr__", [](const RunResult& r) {
            return "<zova.Result " + r.status + ", " + std::to_string(r.tables->dataRows()) + " rows, " +
                   std::to_string(r.tables->nrnode) + " nodes, " + std::to_string(r.tables->nrbran) + " branches>";
        });

    // answer defaults to "yes", so the questions a run asks do not stop it unless "no" is passed.
    m.def("run", &run, py::arg("model"), py::arg("answer") = "yes",
          R"(Runs "Calculate time series" on the model as zova-run does.

Every question of the run is answered with answer ("yes" or "no"). Returns a Result, also when
the run stopped by instability (status "unstable", the tables cut back). Raises zova.RunError
when the run left no tables. The interpreter lock is released while it runs, so runs in
threads go side by side.)");
}

}  // namespace zova::python
