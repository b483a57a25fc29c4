// What the parts of the Python module share: the model as Python holds it, a
// run's result, the errors that become Python exceptions, and one function per
// part that adds its classes and functions to the module.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <pybind11/pybind11.h>

#include "model/model.h"
#include "results/common/runresults.h"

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

void bindModel(py::module_& m);     // Model, Branch, branches, boundaries, fields
void bindRun(py::module_& m);       // run, Result, RunError
void bindAnalysis(py::module_& m);  // harmonics, statistics

}  // namespace zova::python
