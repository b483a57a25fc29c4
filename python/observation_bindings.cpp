// zova.Observations: measured water levels at a node, read by the program's
// own reader from an observation file or from the list beside a model, or
// made from arrays in Python. They never change once made, so a calculation
// can read them without the interpreter lock.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include "bindings.h"
#include "text/numtext.h"

namespace zova::python {

namespace {

using compare::Measurement;
using compare::Moment;
using compare::ObservationSeries;
using Series = std::shared_ptr<ObservationSeries>;

// Moments count milliseconds from the program's day zero, so multiplying a day count by this turns
// it into such a moment.
constexpr Moment kMsPerDay = kMillisecondsPerDay;
// Subtracting this turns a program moment into numpy's milliseconds since 1970, and adding it
// reverses that: fromArrays adds it and times subtracts it.
constexpr Moment kUnixEpoch = 25569 * kMsPerDay;  // 01/01/1970 in milliseconds since 30/12/1899
// When a datetime64[ms] array is viewed as int64, NaT shows as this minimum, so fromArrays rejects
// it with the same message as a time out of range.
constexpr std::int64_t kNotATime = std::numeric_limits<std::int64_t>::min();  // numpy's NaT

// The reader says why in one text; a file that could not be opened or read
// is an OSError (FileNotFoundError when it is not there), a line or list that
// does not read a ValueError.
[[noreturn]] void raise(const compare::ReadError& error) {
    // The reader's open and read failures start with these quoted prefixes. Ending with the C
    // library's text for ENOENT sets FileError's flag, which the translator in bindRun turns into
    // FileNotFoundError rather than OSError.
    const std::string& text = error.message;
    if (text.starts_with("Cannot open file \"") || text.starts_with("Cannot read file \""))
        throw FileError(text, text.ends_with(std::strerror(ENOENT)));
    throw py::value_error(text);
}

// Runs before any static_cast<int> of the node. Values under 1 are refused because nodes count
// from 1, and values past int's range would not survive the cast, for example 2147483648.
void requireNode(long long node) {
    if (node < 1)
        throw py::value_error("Node " + std::to_string(node) + " is no node: nodes count from 1 (boundary A).");
    if (node > std::numeric_limits<int>::max())
        throw py::value_error("Node " + std::to_string(node) + " is not a node of any model.");
}

// The lock is dropped only around the reader, which works on C++ values alone. raise is called
// after the lock is back because it builds Python exceptions.
Series load(const std::filesystem::path& path, long long node) {
    requireNode(node);
    std::variant<ObservationSeries, compare::ReadError> read;
    {
        py::gil_scoped_release release;
        read = compare::readObservationFile(path.string(), static_cast<int>(node));
    }
    if (const auto* error = std::get_if<compare::ReadError>(&read)) raise(*error);
    // Moved into a shared_ptr because the Observations class is held by shared_ptr (Series), so
    // Python shares this one immutable copy.
    return std::make_shared<ObservationSeries>(std::move(std::get<ObservationSeries>(read)));
}

// The files of MODEL.zvf.observations, paths beside the model; none without a list.
std::vector<Series> loadBeside(const std::filesystem::path& modelPath) {
    // The variant carries either all the series or the first error out of the lock-free block.
    // When the list itself fails, the listed files are never read.
    std::variant<std::vector<ObservationSeries>, compare::ReadError> read;
    {
        py::gil_scoped_release release;
        const auto list = compare::readObservationList(modelPath.string());
        if (const auto* error = std::get_if<compare::ReadError>(&list)) read = *error;
        else
            read = compare::readListedObservations(modelPath.string(),
                                                   std::get<std::vector<compare::ObservationEntry>>(list));
    }
    if (const auto* error = std::get_if<compare::ReadError>(&read)) raise(*error);
    // Each series is moved into its own shared holder, so the returned Python list holds
    // independent Observations objects.
    std::vector<Series> out;
    for (ObservationSeries& s : std::get<std::vector<ObservationSeries>>(read))
        out.push_back(std::make_shared<ObservationSeries>(std::move(s)));
    return out;
}

// Measurements from Python: anything numpy reads as datetime64 and as float64,
// one-dimensional and as long as each other. Ordered by time as the reader
// orders a file's.
Series fromArrays(long long node, py::handle times, py::handle levels) {
    requireNode(node);
    // numpy.asarray with dtype datetime64[ms] converts datetimes, strings and other datetime units
    // to millisecond counts. Levels are forced to float64 the same way.
    const py::module_ numpy = py::module_::import("numpy");
    const py::object t = numpy.attr("asarray")(times, "datetime64[ms]");
    const py::object v = numpy.attr("asarray")(levels, "float64");
    // The shapes are checked after conversion. A scalar, a 2-D array, or 3 times against 4 levels
    // is refused here, before any element is read.
    if (t.attr("ndim").cast<int>() != 1 || v.attr("ndim").cast<int>() != 1 || py::len(t) != py::len(v))
        throw py::value_error("The times and the levels must be two sequences of the same length.");
    // view("int64") reinterprets the millisecond counts since 1970 without converting them. ensure
    // with forcecast returns a contiguous array, or null when it cannot, which is checked next.
    const auto ms =
        py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>::ensure(t.attr("view")("int64"));
    const auto m = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(v);
    if (!ms || !m) throw py::type_error("times and levels must be arrays of datetimes and of numbers");

    // encodeDate's day count times the milliseconds in a day gives a program moment, and
    // subtracting kUnixEpoch puts it on numpy's scale. latest is exclusive: it is the start of the
    // day after 31/12/9999.
    const Moment earliest = static_cast<Moment>(encodeDate(1, 1, 1)) * kMsPerDay - kUnixEpoch;
    const Moment latest = (static_cast<Moment>(encodeDate(9999, 12, 31)) + 1) * kMsPerDay - kUnixEpoch;
    auto series = std::make_shared<ObservationSeries>();
    series->node = static_cast<int>(node);
    series->measurements.reserve(static_cast<std::size_t>(ms.size()));
    for (py::ssize_t i = 0; i < ms.size(); ++i) {
        const std::int64_t time = ms.at(i);
        const double level = m.at(i);
        // The error text counts measurements from 1, so a NaT at index 0 is reported as
        // measurement 1.
        if (time == kNotATime || time < earliest || time >= latest)
            throw py::value_error("Measurement " + std::to_string(i + 1) +
                                  " has no time between the years 1 and 9999.");
        // NaN and both infinities are refused. formatGeneral shows the offending value in the
        // message.
        if (!std::isfinite(level))
            throw py::value_error("Measurement " + std::to_string(i + 1) + " has no level: " + formatGeneral(level) +
                                  ".");
        // Adding kUnixEpoch turns numpy's count back into the program's own moment before the
        // value is stored.
        series->measurements.push_back({time + kUnixEpoch, level});
    }
    // A stable sort keeps measurements with equal times in the order they were given. For example,
    // two levels at the same minute keep their input order.
    std::stable_sort(series->measurements.begin(), series->measurements.end(),
                     [](const Measurement& a, const Measurement& b) { return a.time < b.time; });
    return series;
}

// A fresh int64 array is built on every access, then viewed as datetime64[ms]. Editing the
// returned array therefore never reaches the stored series.
py::array times(const ObservationSeries& s) {
    py::array_t<std::int64_t> out(static_cast<py::ssize_t>(s.measurements.size()));
    auto cells = out.mutable_unchecked<1>();
    for (std::size_t i = 0; i < s.measurements.size(); ++i)
        cells(static_cast<py::ssize_t>(i)) = s.measurements[i].time - kUnixEpoch;
    return out.attr("view")("datetime64[ms]");
}

// A fresh float64 array is built on every access, so it is a copy, as the property's docstring
// states.
py::array levels(const ObservationSeries& s) {
    py::array_t<double> out(static_cast<py::ssize_t>(s.measurements.size()));
    auto cells = out.mutable_unchecked<1>();
    for (std::size_t i = 0; i < s.measurements.size(); ++i)
        cells(static_cast<py::ssize_t>(i)) = s.measurements[i].level;
    return out;
}

// The time range uses the first and last stored measurements, and is left out for an empty series.
// The path is shown only for series read from a file.
std::string repr(const ObservationSeries& s) {
    std::string text = "<zova.Observations node " + std::to_string(s.node) + ", " +
                       std::to_string(s.measurements.size()) + " measurements";
    if (!s.measurements.empty())
        text += " from " + compare::momentText(s.measurements.front().time) + " to " +
                compare::momentText(s.measurements.back().time);
    if (!s.path.empty()) text += ", '" + s.path + "'";
    return text + ">";
}

}  // namespace

// Accepts one Observations or any iterable of them, and copies each series into the returned
// vector. An empty list gives an empty vector. str and bytes are iterable but are refused
// explicitly.
std::vector<ObservationSeries> observationSeries(py::handle observations) {
    const char* wrong = "observations must be a zova.Observations or a list of them";
    if (py::isinstance<ObservationSeries>(observations)) return {observations.cast<const ObservationSeries&>()};
    if (py::isinstance<py::str>(observations) || py::isinstance<py::bytes>(observations) ||
        !py::hasattr(observations, "__iter__"))
        throw py::type_error(wrong);
    std::vector<ObservationSeries> out;
    for (py::handle item : observations) {
        if (!py::isinstance<ObservationSeries>(item)) throw py::type_error(wrong);
        out.push_back(item.cast<const ObservationSeries&>());
    }
    return out;
}

// Series made from arrays have no path, so they get their own message here. For example, node 22
// in a 21-node model gives "nodes 1 to 21". All series are then checked by
// compare::nodeOutsideModel, which returns a text only for a node outside the model.
void requireNodes(const std::vector<ObservationSeries>& series, int nodeCount) {
    for (const ObservationSeries& s : series)
        if (s.path.empty() && (s.node < 1 || s.node > nodeCount))  // made from arrays: no file to name
            throw py::value_error("Node " + std::to_string(s.node) + " is not a node of the model (nodes 1 to " +
                                  std::to_string(nodeCount) + ").");
    if (const auto outside = compare::nodeOutsideModel(series, nodeCount)) throw py::value_error(*outside);
}

// Only read-only properties are exposed and no setters are bound, so a series stays unchanged
// after construction.
void bindObservations(py::module_& m) {
    py::class_<ObservationSeries, Series>(m, "Observations", R"(Water levels measured at a node of a model.

Observations.load(path, node) reads an observation file as zova-run's --observed NODE=FILE
does: one "dd/mm/yyyy hh:mm,LEVEL" line per measurement (the time with seconds, hh:mm:ss,
or milliseconds, hh:mm:ss.fff, where it has them), a first line that is not one (a header)
and blank lines skipped. Observations.load_beside(model_path) reads the files listed
beside a model in MODEL.zvf.observations, as the program's Open does. Observations(node,
times, levels) makes them from arrays (anything numpy reads as datetime64 and float64).
node counts from 1 (boundary A). times (datetime64[ms]) and levels (m) are in time order.
A file that cannot be read raises OSError, a line that does not read ValueError, with the
program's texts.)")
        .def(py::init(&fromArrays), py::arg("node"), py::arg("times"), py::arg("levels"))
        .def_static("load", &load, py::arg("path"), py::arg("node"), "Reads an observation file for the node.")
        .def_static("load_beside", &loadBeside, py::arg("model_path"),
                    "Reads the observation files listed beside a model (MODEL.zvf.observations, paths taken "
                    "from the model's folder); an empty list when there is no list.")
        .def_property_readonly(
            "node", [](const ObservationSeries& s) { return s.node; }, "The node measured (1 = boundary A).")
        .def_property_readonly(
            "path", [](const ObservationSeries& s) { return s.path; },
            "The file read, as named; empty for observations made from arrays.")
        .def_property_readonly("times", &times, "The measurements' times, datetime64[ms] (a copy).")
        .def_property_readonly("levels", &levels, "The measured water levels in m, float64 (a copy).")
        .def("__len__", [](const ObservationSeries& s) { return s.measurements.size(); })
        .def("__repr__", &repr);
}

}  // namespace zova::python
