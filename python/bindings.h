// What the parts of the Python module share: the model as Python holds it, a
// run's result, the errors that become Python exceptions, and one function per
// part that adds its classes and functions to the module.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <pybind11/pybind11.h>

#include "compare/observations.h"
#include "model/model.h"
#include "results/common/runresults.h"
#include "simulation/run.h"

namespace zova::python {

namespace py = pybind11;

// A model as Python holds it; branch and boundary views share it, so they
// stay valid however long they are kept.
struct ModelHandle {
    Model model;
};
using ModelPtr = std::shared_ptr<ModelHandle>;

// What zova.run returns: the tables the run left (the analysis reads them)
// and the arrays, names and texts made from them once.
struct RunResult {
    std::shared_ptr<const RunResults> tables;
    std::string status;  // "completed" or "unstable"
    std::vector<std::string> messages;
    py::object H, Q, V, C, times;
    py::dict columns;
};

// The numbers of a run's tables, read from their cells (no interpreter lock
// needed): the values row by row, and each row's exact moment since
// 01/01/1970 in the coarsest of minutes, seconds and milliseconds that holds
// every row's moment ("m", "s" or "ms", numpy's datetime64 units).
struct TableNumbers {
    struct Table {
        py::ssize_t rows = 0, cols = 0;
        std::vector<double> values;
    };
    Table H, Q, V, C;
    std::vector<std::int64_t> times;
    std::string timeUnit = "m";
};
TableNumbers readTableNumbers(const RunResults& tables);

// The Result of a run that completed or stopped by instability, from its
// tables and their numbers.
RunResult resultOf(std::shared_ptr<const RunResults> tables, TableNumbers&& numbers, RunOutcome outcome,
                   std::vector<std::string> messages);

// The series of an Observations or of an iterable of them (copied, for work
// without the interpreter lock); TypeError for anything else.
std::vector<compare::ObservationSeries> observationSeries(py::handle observations);
// ValueError with the program's text when a series names a node the model
// (nodes 1 to nodeCount) does not have.
void requireNodes(const std::vector<compare::ObservationSeries>& series, int nodeCount);

// Says `text` as a zova.AnalysisWarning (a Python exception when warnings are errors).
void warnAnalysis(const std::string& text);

// A file that could not be read or written: OSError (FileNotFoundError when
// `missing`) carrying the program's message.
struct FileError : std::runtime_error {
    FileError(const std::string& message, bool missing) : std::runtime_error(message), missing(missing) {}
    bool missing;
};

// A run that produced no tables (refused by its checks, "No" to a question, a
// setting that is no number): zova.RunError, a ValueError, whose text is the
// last message and which carries all of them.
struct RunNotDone : std::runtime_error {
    RunNotDone(std::string outcome, std::vector<std::string> messages)
        : std::runtime_error(messages.empty() ? outcome : messages.back()),
          outcome(std::move(outcome)),
          messages(std::move(messages)) {}
    std::string outcome;  // "refused", "abandoned" or "failed"
    std::vector<std::string> messages;
};

void bindModel(py::module_& m);         // Model, Branch, branches, boundaries, fields
void bindRun(py::module_& m);           // run, Result, RunError
void bindAnalysis(py::module_& m);      // harmonics, statistics
void bindObservations(py::module_& m);  // Observations
void bindComparison(py::module_& m);    // skill, compare
void bindCalibration(py::module_& m);   // calibrate, Calibration

}  // namespace zova::python
