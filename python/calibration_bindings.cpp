// zova.calibrate: the search for the one factor on every branch's Chezy
// coefficient that fits the measurements best, as zova-run --calibrate makes
// it, with the interpreter lock released while it runs. A progress callback
// is called with the lock taken again; returning False from it, or an
// exception it raises (Ctrl+C among them), stops the search before its next run.
#include <atomic>
#include <chrono>
#include <exception>

#include <pybind11/stl.h>

#include "bindings.h"
#include "compare/calibration.h"
#include "simulation/engine.h"
#include "text/numtext.h"

namespace zova::python {

namespace {

using Clock = std::chrono::steady_clock;
// Within a run the callback hears of its progress at most this often, so that
// the calculation is not held up waiting for the lock.
constexpr auto kCallbackInterval = std::chrono::milliseconds(50);

struct CalibrationResult {
    double factor = 1, rmseBefore = 0, rmseAfter = 0;
    int runs = 0, measurementsUsed = 0;
    ModelPtr model;
    RunResult result;
    std::vector<std::string> messages;
};

// A search stopped by its callback: zova.CalibrationCancelled.
struct Cancelled : std::runtime_error {
    explicit Cancelled(int runs)
        : std::runtime_error("Cancelled after " + std::to_string(runs) + " runs."), runs(runs) {}
    int runs;
};

PyObject* cancelledType = nullptr;

// ValueError with the core's reason, carrying the texts of the model's own run.
[[noreturn]] void raiseFailure(const compare::Calibration& c) {
    py::object error = py::reinterpret_borrow<py::object>(PyExc_ValueError)(c.message);
    error.attr("messages") = py::cast(c.shown);
    PyErr_SetObject(PyExc_ValueError, error.ptr());
    throw py::error_already_set();
}

CalibrationResult calibrate(const ModelHandle& handle, py::handle observations, const py::object& progress,
                            const std::string& answer) {
    if (answer != "yes" && answer != "no") throw py::value_error("answer must be \"yes\" or \"no\"");
    if (!progress.is_none() && !PyCallable_Check(progress.ptr()))
        throw py::type_error("progress must be a function of one argument, or None");
    // The search works on copies: other threads may go on editing the model.
    const Model model = handle.model;
    // The engine's own refusal comes before anything about the observations.
    if (const auto refusal = runRefusal(model)) throw RunNotDone("refused", {*refusal});
    const std::vector<compare::ObservationSeries> series = observationSeries(observations);
    requireNodes(series, model.branches.count() + 1);

    std::atomic<bool> cancel{false};
    std::exception_ptr raised;  // from the callback or a signal; raised again once the search is over
    int heardRun = 0;
    Clock::time_point lastCall{};
    compare::CalibrationOptions options;
    options.answerYes = answer == "yes";
    options.cancel = &cancel;
    options.progress = [&](const compare::CalibrationProgress& p) {
        if (cancel.load()) return;
        const bool newRun = p.run != heardRun;
        if (progress.is_none()) {
            // Only Ctrl+C to listen for, once a run.
            if (!newRun) return;
        } else if (p.runFraction > 0 && p.runFraction < 1 && Clock::now() - lastCall < kCallbackInterval) {
            return;
        }
        heardRun = p.run;
        py::gil_scoped_acquire acquire;
        try {
            if (PyErr_CheckSignals() != 0) throw py::error_already_set();
            if (!progress.is_none()) {
                const py::object said = progress(p);
                if (said.ptr() == Py_False) cancel = true;
                lastCall = Clock::now();
            }
        } catch (...) {
            raised = std::current_exception();
            cancel = true;
        }
    };

    compare::Calibration c;
    std::shared_ptr<RunResults> tables;
    TableNumbers read;
    {
        py::gil_scoped_release release;
        c = compare::calibrateChezy(model, series, options);
        if (c.status == compare::CalibrationStatus::Calibrated) {
            tables = std::make_shared<RunResults>(std::move(c.bestRun));
            read = readTableNumbers(*tables);
        }
    }
    if (raised) std::rethrow_exception(raised);
    switch (c.status) {
        case compare::CalibrationStatus::Cancelled: throw Cancelled(c.runs);
        case compare::CalibrationStatus::Failed: raiseFailure(c);
        case compare::CalibrationStatus::Calibrated: break;
    }

    CalibrationResult out;
    out.factor = c.factor;
    out.rmseBefore = c.rmseBefore;
    out.rmseAfter = c.rmseAfter;
    out.runs = c.runs;
    out.measurementsUsed = c.measurementsUsed;
    out.model = std::make_shared<ModelHandle>(ModelHandle{compare::calibratedModel(model, c.factor)});
    // The trials' own texts are not kept: those of the model's run stand for them.
    out.messages = c.shown;
    const RunOutcome outcome = tables->stoppedByInstability ? RunOutcome::Stopped : RunOutcome::Completed;
    out.result = resultOf(std::move(tables), std::move(read), outcome, c.shown);
    return out;
}

}  // namespace

void bindCalibration(py::module_& m) {
    cancelledType = PyErr_NewExceptionWithDoc(
        "zova.CalibrationCancelled",
        "A calibration stopped by its progress callback returning False. .runs says how many runs were made.",
        PyExc_Exception, nullptr);
    m.add_object("CalibrationCancelled", py::handle(cancelledType));
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const Cancelled& e) {
            py::object error = py::reinterpret_borrow<py::object>(cancelledType)(e.what());
            error.attr("runs") = e.runs;
            PyErr_SetObject(cancelledType, error.ptr());
        }
    });

    py::class_<compare::CalibrationProgress>(m, "CalibrationProgress", R"(Where a calibration's search is.

run is the run under way (1 = the model as it is) and factor its factor; run_fraction how far
its calculation is (0 to 1); search_fraction how far the interval holding the best factor has
shrunk (0 to 1); best_factor and best_rmse the best run so far (None before the first has
ended); text the progress line zova-run shows on a terminal.)")
        .def_readonly("run", &compare::CalibrationProgress::run)
        .def_readonly("factor", &compare::CalibrationProgress::factor)
        .def_readonly("run_fraction", &compare::CalibrationProgress::runFraction)
        .def_readonly("search_fraction", &compare::CalibrationProgress::searchFraction)
        .def_readonly("best_factor", &compare::CalibrationProgress::bestFactor)
        .def_readonly("best_rmse", &compare::CalibrationProgress::bestRmse)
        .def_property_readonly("text", &compare::calibrationProgressText)
        .def("__repr__", [](const compare::CalibrationProgress& p) {
            return "<zova.CalibrationProgress " + compare::calibrationProgressText(p) + ">";
        });

    py::class_<CalibrationResult>(m, "Calibration", R"(The outcome of zova.calibrate, as zova-run's calibration.txt.

factor is the factor found (every branch's Chezy times it), rmse_before and rmse_after the RMSE
(m) over all measurements of the model as it was and as calibrated, runs the number of runs made
(the model's own included), measurements_used the measurements within the run's rows. model is
the calibrated model (a zova.Model, as calibrated.zvf), result its run (a zova.Result), messages
the texts of the model's own run.)")
        .def_readonly("factor", &CalibrationResult::factor)
        .def_readonly("rmse_before", &CalibrationResult::rmseBefore)
        .def_readonly("rmse_after", &CalibrationResult::rmseAfter)
        .def_readonly("runs", &CalibrationResult::runs)
        .def_readonly("measurements_used", &CalibrationResult::measurementsUsed)
        .def_readonly("model", &CalibrationResult::model)
        .def_readonly("result", &CalibrationResult::result)
        .def_readonly("messages", &CalibrationResult::messages)
        .def("__repr__", [](const CalibrationResult& c) {
            return "<zova.Calibration factor " + formatFixed(c.factor, 4) + ", RMSE " + formatFixed(c.rmseBefore, 6) +
                   " m before, " + formatFixed(c.rmseAfter, 6) + " m after, " + std::to_string(c.runs) + " runs>";
        });

    // The numbers are those of the search the module runs.
    const compare::CalibrationOptions search;
    static const std::string calibrateDoc =
        R"(Calibrates the model's roughness against measurements, as zova-run --calibrate does.

Searches the one factor, )" +
        formatGeneral(search.lowest) + " to " + formatGeneral(search.highest) +
        R"(, by which every branch's Chezy coefficient is multiplied
that makes the RMSE over all measurements together smallest (Brent's method, each trial a whole
run, to )" +
        formatGeneral(search.tolerance) +
        R"(; a run stopped by instability counts worse than any other). observations is a
zova.Observations or a list of them; questions of the runs are answered with answer ("yes" or
"no"). Returns a zova.Calibration; the model itself is not changed.

progress, when given, is called with a zova.CalibrationProgress at the start and end of every
run and now and then during it; returning False stops the search, which then raises
zova.CalibrationCancelled. An exception in progress, or Ctrl+C, stops it too and is raised.
The interpreter lock is released while the runs compute. A model without branches raises
zova.RunError; observations of a node the model does not have, none within the run's rows, or
a model whose own run does not complete raise ValueError with the program's text (.messages
holds the texts of the model's own run).)";
    m.def("calibrate", &calibrate, py::arg("model"), py::arg("observations"), py::arg("progress") = py::none(),
          py::arg("answer") = "yes", calibrateDoc.c_str());
}

}  // namespace zova::python
