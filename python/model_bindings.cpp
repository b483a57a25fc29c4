// zova.Model from Python: the file, the branch table with the branch menu's
// rules, the run settings and tidal constants by plain names, and every input
// field by its stored name with the window's checks.
#include <cmath>
#include <filesystem>
#include <sstream>

#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include "bindings.h"
#include "model/branchediting.h"
#include "model/fieldrules.h"
#include "model/graphsets.h"
#include "model/modelfile.h"
#include "simulation/engine.h"
#include "simulation/runsettings.h"
#include "text/numtext.h"

namespace zova::python {

namespace {

// ---- Branches ---------------------------------------------------------------

constexpr std::array<const char*, TBranchRecord::kFieldCount> kBranchAttributes = {
    "bottom",       "width", "length", "chezy", "extra_storage_level", "extra_storage_width", "initial_discharge",
    "initial_level"};

// What the branch dialog and the menu demand of values entering the table.
void requireAcceptable(const TBranchRecord& r) {
    // Every value must be finite before the branch rules are asked, so NaN or infinity gets
    // kInvalidValue rather than kBranchNotTaken.
    for (int i = 0; i < TBranchRecord::kFieldCount; ++i)
        if (!std::isfinite(r.field(i))) throw py::value_error(std::string(kInvalidValue));
    if (!branchAcceptable(r)) throw py::value_error(std::string(kBranchNotTaken));
}

int branchCount(const ModelHandle& h) { return h.model.branches.count(); }

// A Python index (negative from the end) as a 0-based position below `size`.
int position(long long index, int size) {
    // Negative indices follow Python: with 5 branches, -1 becomes 4, while -6 becomes -1 and is
    // refused.
    if (index < 0) index += size;
    if (index < 0 || index >= size) throw py::index_error("branch index out of range");
    return static_cast<int>(index);
}

// A branch of a model (a view: it reads and writes the model's table at its
// position) or a branch of its own, not yet in a model.
class Branch {
public:
    // An own branch keeps its values in own_, and model_ stays null.
    explicit Branch(const TBranchRecord& values) : own_(values) {}
    // A view keeps the model alive through the shared pointer and stores a 0-based index; its own_
    // is never read.
    Branch(ModelPtr model, int index) : model_(std::move(model)), index_(index) {}

    TBranchRecord values() const {
        if (!model_) return own_;
        // A view can outlive a removal, so the table is checked on every access. A view of branch
        // 3 after the table shrinks to 2 raises IndexError.
        if (index_ >= branchCount(*model_))
            throw py::index_error("branch " + std::to_string(index_ + 1) + " is no longer in the model");
        // The table numbers branches from 1, hence index_ + 1.
        return model_->model.branches.branch(index_ + 1);
    }

    double get(int f) const { return values().field(f); }

    // "Change branch": the whole branch is checked as the dialog's OK does.
    void set(int f, double value) {
        // One field of a copy is changed and then the whole record is checked. A refused width
        // therefore leaves the model's branch as it was.
        TBranchRecord r = values();
        r.field(f) = value;
        // An own branch only has to be finite; the dialog's rules are applied when it enters a
        // model.
        if (!model_) {
            if (!std::isfinite(value)) throw py::value_error(std::string(kInvalidValue));
            own_ = r;
            return;
        }
        requireAcceptable(r);
        model_->model.branches.updateBranchArray(BranchAction::Edit, index_ + 1, r, r);
    }

    // The number is 1-based, matching the window's branch numbers.
    py::object number() const { return model_ ? py::object(py::int_(index_ + 1)) : py::object(py::none()); }

    std::string repr() const {
        const TBranchRecord r = values();
        std::ostringstream s;
        s << "Branch(";
        for (int i = 0; i < TBranchRecord::kFieldCount; ++i)
            s << (i ? ", " : "") << kBranchAttributes[i] << "=" << formatGeneral(r.field(i));
        s << ")";
        return s.str();
    }

private:
    // A null model_ marks an own branch.
    ModelPtr model_;
    int index_ = -1;
    TBranchRecord own_;
};

// The four main values default to None in the binding, so leaving one out raises ValueError with
// kValueMissing instead of a TypeError.
Branch newBranch(std::optional<double> bottom, std::optional<double> width, std::optional<double> length,
                 std::optional<double> chezy, double level, double storageWidth, double discharge,
                 double initialLevel) {
    if (!bottom || !width || !length || !chezy) throw py::value_error(std::string(kValueMissing));
    // The record's order matches kBranchAttributes: the four main values, then storage level and
    // width, discharge and initial level.
    TBranchRecord r{*bottom, *width, *length, *chezy, level, storageWidth, discharge, initialLevel};
    for (int i = 0; i < TBranchRecord::kFieldCount; ++i)
        if (!std::isfinite(r.field(i))) throw py::value_error(std::string(kInvalidValue));
    // Only finiteness is checked here; branchAcceptable waits for insert or replace.
    return Branch(r);
}

// The branch table of one model, edited as the branch menu does.
struct Branches {
    // The shared pointer keeps the model alive for as long as the table object exists.
    ModelPtr model;

    int size() const { return branchCount(*model); }

    Branch at(long long index) const { return Branch(model, position(index, size())); }

    // "Insert branch": refused at 50 branches with the program's message.
    void insert(long long index, const Branch& branch) {
        const int n = size();
        // The 50-branch limit is checked before the index, and the message ends with the current
        // count.
        if (n >= kMaxBranches) throw py::value_error(std::string(kMaxBranchesMessage) + std::to_string(n));
        if (index < 0) index += n;
        // An index equal to the count is allowed, which is how append adds at the end.
        if (index < 0 || index > n) throw py::index_error("branch index out of range");
        // The values are read before the edit, so a view of a branch in this same table gets
        // copied first.
        const TBranchRecord r = branch.values();
        requireAcceptable(r);
        // An empty table takes the First action instead of Insert.
        model->model.branches.updateBranchArray(n == 0 ? BranchAction::First : BranchAction::Insert,
                                                static_cast<int>(index) + 1, r, r);
    }

    void append(const Branch& branch) { insert(size(), branch); }

    // "Remove": no question; the stored series codes that named the former
    // last branch are emptied, as after a removal in the window.
    void remove(long long index) {
        const int k = position(index, size()) + 1;
        model->model.branches.updateBranchArray(BranchAction::Delete, k, {}, {});
        // This runs after the delete, so size() is already the reduced count; for example, 5
        // branches become 4.
        removefrompreselectedgraph(model->model, size());
    }

    void replace(long long index, const Branch& branch) {
        const int k = position(index, size()) + 1;
        const TBranchRecord r = branch.values();
        requireAcceptable(r);
        model->model.branches.updateBranchArray(BranchAction::Edit, k, r, r);
    }

    py::list list() const {
        py::list out;
        // The list holds views, so iteration and slices read the live table rather than a
        // snapshot.
        for (int i = 0; i < size(); ++i) out.append(Branch(model, i));
        return out;
    }
};

// ---- Fields -----------------------------------------------------------------

int requireField(std::string_view name) {
    // An unknown name raises KeyError, so no text is stored.
    const int index = fieldIndex(name);
    if (index < 0) throw py::key_error("no input field named '" + std::string(name) + "'");
    return index;
}

// A model text (one byte a character, Latin-1) as a Python str.
py::str pyText(const std::string& text) { return py::str(latin1ToUtf8(text)); }

// A text the window would take, as the window would hold it; ValueError with
// the window's words for one it would refuse.
std::string checkedText(int index, std::string_view text) {
    // The refusal message is the window's own words.
    FieldCheck check = checkFieldText(index, text);
    if (!check.accepted) throw py::value_error(check.message);
    return std::move(check.text);
}

void setFieldText(ModelHandle& h, int index, std::string_view text) {
    // The text is stored only once it is accepted, so a refusal leaves the field unchanged.
    h.model.texts[index] = checkedText(index, text);
    // Typing a discharge takes the check mark off "Apply tidal boundary B".
    if (kFields[index].name == field::riverDischarge && !h.model.texts[index].empty()) h.model.applyBoundaryB = false;
}

// A Python value as the text a user would type: None empties the field,
// a str is taken as it stands, a number in its shortest form.
std::string typedText(py::handle value) {
    if (value.is_none()) return {};
    if (py::isinstance<py::str>(value)) return value.cast<std::string>();
    // The bool test must come first because Python's bool is a subclass of int, so True would
    // otherwise be typed as the text "True".
    if (py::isinstance<py::bool_>(value)) throw py::type_error("a number, a str or None is expected, not a bool");
    // An int goes through str, which keeps every digit instead of rounding it through a double.
    if (py::isinstance<py::int_>(value)) return py::str(value).cast<std::string>();
    if (!py::hasattr(value, "__float__") && !py::hasattr(value, "__index__"))
        throw py::type_error("a number, a str or None is expected");
    // Other numbers are converted with float() and written by formatGeneral.
    return formatGeneral(py::float_(py::reinterpret_borrow<py::object>(value)).cast<double>());
}

void setField(ModelHandle& h, std::string_view name, py::handle value) {
    setFieldText(h, requireField(name), typedText(value));
}

// A setting's number as the run reads it; None when the field is empty.
py::object wholeNumber(const ModelHandle& h, std::string_view name) {
    const std::string& text = h.model.text(name);
    if (text.empty()) return py::none();
    const auto v = parseInt(text);
    // The refused text is part of the message, so the message is converted from Latin-1 to UTF-8.
    if (!v) throw py::value_error(latin1ToUtf8(notAValidInteger(text)));
    return py::int_(*v);
}

py::object decimalNumber(const ModelHandle& h, std::string_view name) {
    const std::string& text = h.model.text(name);
    if (text.empty()) return py::none();
    const auto v = parseFloat(text);
    if (!v) throw py::value_error(latin1ToUtf8(notAValidFloat(text)));
    // Whole values come back as int: "10.0" gives 10 while "2.5" gives 2.5. The 1e15 bound keeps
    // the cast inside long long's range.
    if (std::nearbyint(*v) == *v && std::fabs(*v) < 1e15) return py::int_(static_cast<long long>(*v));
    return py::float_(*v);
}

std::string dateText(py::handle value) {
    if (py::isinstance<py::str>(value)) return value.cast<std::string>();
    if (!py::hasattr(value, "year") || !py::hasattr(value, "month") || !py::hasattr(value, "day"))
        throw py::type_error("a str 'dd/mm/yyyy' or a datetime.date is expected");
    // A date becomes day/month/year without padding, for example "5/3/2024"; the field check then
    // decides whether it is taken.
    return std::to_string(value.attr("day").cast<int>()) + "/" + std::to_string(value.attr("month").cast<int>()) + "/" +
           std::to_string(value.attr("year").cast<int>());
}

std::string timeText(py::handle value) {
    if (py::isinstance<py::str>(value)) return value.cast<std::string>();
    if (!py::hasattr(value, "hour") || !py::hasattr(value, "minute"))
        throw py::type_error("a str 'hh:mm' or a datetime.time is expected");
    // The field holds only hours and minutes, so a time with nonzero seconds or microseconds is
    // refused rather than cut short.
    for (const char* finer : {"second", "microsecond"})
        if (py::hasattr(value, finer) && value.attr(finer).cast<int>() != 0)
            throw py::value_error(std::string(kInvalidStartTime));
    // Adding 100 and dropping the first digit pads the minute: 5 gives "105", which becomes "05".
    return std::to_string(value.attr("hour").cast<int>()) + ":" +
           std::to_string(100 + value.attr("minute").cast<int>()).substr(1);
}

// ---- Boundaries -------------------------------------------------------------

constexpr std::array<const char*, 4> kConstituents = {"M2", "S2", "K1", "O1"};

// The nine constants of one boundary: ZO, then phase and amplitude of each
// constituent, as the window's panel orders them.
struct Boundary {
    ModelPtr model;
    int which;  // 0: A, 1: B

    // Both arrays list ZO first, then phase and amplitude for each constituent in the order M2,
    // S2, K1, O1.
    const std::array<std::string_view, 9>& names() const { return which == 0 ? field::boundaryA : field::boundaryB; }

    // The run's own message for a constant that is no number.
    py::object constant(int i) const {
        const std::string& text = model->model.text(names()[i]);
        if (text.empty()) return py::none();
        const auto v = parseFloat(text);
        // The error names the boundary with the run's message and does not echo the text.
        if (!v) throw py::value_error(std::string(which == 0 ? kInvalidTidalA : kInvalidTidalB));
        return py::float_(*v);
    }

    static int constituent(const std::string& name) {
        for (int c = 0; c < 4; ++c)
            if (name == kConstituents[c]) return c;
        throw py::key_error("no constituent '" + name + "' (M2, S2, K1 or O1)");
    }

    py::tuple get(const std::string& name) const {
        const int c = constituent(name);
        // For constituent c, the amplitude sits at 2 + 2c and the phase at 1 + 2c. M2 therefore
        // reads fields 2 and 1, returned as (amplitude, phase).
        return py::make_tuple(constant(2 + 2 * c), constant(1 + 2 * c));
    }

    // Both texts are checked before either is written.
    void set(const std::string& name, py::handle pair) {
        const int c = constituent(name);
        const auto seq = py::reinterpret_borrow<py::object>(pair);
        // A str is a sequence too, so it is excluded explicitly; "ab" is not taken as a pair.
        if (!py::isinstance<py::sequence>(seq) || py::isinstance<py::str>(seq) || py::len(seq) != 2)
            throw py::type_error("an (amplitude, phase) pair is expected");
        const int amplitude = requireField(names()[2 + 2 * c]), phase = requireField(names()[1 + 2 * c]);
        const std::string a = checkedText(amplitude, typedText(seq[py::int_(0)]));
        const std::string g = checkedText(phase, typedText(seq[py::int_(1)]));
        model->model.texts[amplitude] = a;
        model->model.texts[phase] = g;
    }

    std::string repr() const {
        std::string s = std::string("Boundary ") + (which == 0 ? "A" : "B") + "(ZO=";
        // An empty field shows as None, as the getters read it.
        auto text = [this](int i) {
            const std::string& t = model->model.text(names()[i]);
            return t.empty() ? std::string("None") : latin1ToUtf8(t);
        };
        s += text(0);
        for (int c = 0; c < 4; ++c)
            s += std::string(", ") + kConstituents[c] + "=(" + text(2 + 2 * c) + ", " + text(1 + 2 * c) + ")";
        return s + ")";
    }
};

// ---- Model ------------------------------------------------------------------

ModelPtr emptyModel() {
    auto h = std::make_shared<ModelHandle>();
    // clearInputs gives the inputs of a new model, as after the window's New.
    h->model.clearInputs();
    return h;
}

ModelPtr loadModel(const std::filesystem::path& path) {
    auto h = std::make_shared<ModelHandle>();
    const LoadResult loaded = loadModelFile(path.string(), h->model);
    // The second argument tells FileError whether the file was not found, rather than unreadable.
    if (loaded.status != LoadStatus::Loaded) throw FileError(loaded.message, loaded.status == LoadStatus::NotFound);
    return h;
}

// "Save as...": a model without branches is not written.
void saveModel(const ModelHandle& h, const std::filesystem::path& path) {
    // The check comes before writing, so no file is created for an empty model.
    if (h.model.branches.count() == 0) throw py::value_error(kNoBranchesMessage);
    if (const auto failure = writeModelFile(path.string(), h.model, false)) throw FileError(*failure, false);
}

// The descriptions of the plain-named fields, from the fields' rules.
struct FieldDocs {
    std::string jobName, outputStep, calculations, duration;
};

const FieldDocs& docs() {
    // The texts are built once and kept for the life of the program, so the c_str() pointers given
    // to pybind11 as docstrings stay valid.
    static const FieldDocs d = [] {
        const FieldRule& job = *findFieldRule(field::jobname);
        const FieldRule& output = *findFieldRule(field::outputStep);
        return FieldDocs{"Job name (at most " + std::to_string(job.typedLength) + " characters; the file keeps " +
                             std::to_string(kTextSlot) + ").",
                         "Output step in minutes: one of " + choicesText(output) + ".",
                         "Calculations per output step (1 to " +
                             std::to_string(largestNumber(*findFieldRule(field::calculations))) + ").",
                         "Duration of the run in days (0 to " +
                             std::to_string(largestNumber(*findFieldRule(field::duration))) + ")."};
    }();
    return d;
}

// A plain-named property over one field.
template <class Getter>
void fieldProperty(py::class_<ModelHandle, ModelPtr>& cls, const char* name, std::string_view fieldName, Getter getter,
                   const char* doc) {
    // The name is copied into a std::string so that each lambda owns it, rather than holding a
    // view.
    const std::string stored(fieldName);
    cls.def_property(
        name, [getter, stored](const ModelHandle& h) { return getter(h, stored); },
        [stored](ModelHandle& h, py::handle value) { setField(h, stored, value); }, doc);
}

}  // namespace

void bindModel(py::module_& m) {
    py::class_<Branch> branch(m, "Branch", R"(A channel branch.

zova.Branch(bottom, width, length, chezy, extra_storage_level=0, extra_storage_width=0,
initial_discharge=0, initial_level=0) makes a branch of its own, to insert into a model.
model.branches[i] is branch i + 1 of that model: setting an attribute changes the model,
with the branch dialog's checks (width, length and chezy greater than 0.1).)");
    // The None defaults let newBranch report a missing main value with the program's message.
    branch
        .def(py::init(&newBranch), py::arg("bottom") = py::none(), py::arg("width") = py::none(),
             py::arg("length") = py::none(), py::arg("chezy") = py::none(), py::arg("extra_storage_level") = 0.0,
             py::arg("extra_storage_width") = 0.0, py::arg("initial_discharge") = 0.0, py::arg("initial_level") = 0.0)
        .def_property_readonly("number", &Branch::number,
                               "The branch's number in its model (1 = at boundary A); None for a branch of its own.")
        .def(
            "copy", [](const Branch& b) { return Branch(b.values()); },
            "A branch of its own with the same values (what Copy branch keeps for Paste).")
        .def(
            "__eq__", [](const Branch& a, const Branch& b) { return a.values() == b.values(); }, py::is_operator())
        .def("__repr__", &Branch::repr);
    {
        // The order matches kBranchAttributes and the record's field indices.
        const char* docs[TBranchRecord::kFieldCount] = {"Bottom level (m).",
                                                        "Width (m).",
                                                        "Length (m).",
                                                        "Chezy coefficient.",
                                                        "Level of extra storage (m).",
                                                        "Width of extra storage (m).",
                                                        "Initial discharge (m3/sec).",
                                                        "Initial water level at the branch's far node (m)."};
        // Each property's lambdas capture their own field index f.
        for (int f = 0; f < TBranchRecord::kFieldCount; ++f)
            branch.def_property(
                kBranchAttributes[f], [f](const Branch& b) { return b.get(f); },
                [f](Branch& b, double v) { b.set(f, v); }, docs[f]);
    }

    // pybind11 tries the __getitem__ overloads by argument type, so an int gives one view and a
    // slice gives a list of views.
    py::class_<Branches>(m, "Branches", R"(The branch table of a model: a list of at most 50 branches.

Branch 1 (at boundary A) is index 0. insert, append, remove and item assignment follow
the branch menu's rules and refuse with its messages.)")
        .def("__len__", &Branches::size)
        .def("__getitem__", &Branches::at, py::arg("index"))
        .def("__getitem__", [](const Branches& b, const py::slice& s) { return py::list(b.list()[s]); })
        .def("__setitem__", &Branches::replace)
        .def("__delitem__", &Branches::remove)
        .def("__iter__", [](const Branches& b) { return py::iter(b.list()); })
        .def("insert", &Branches::insert, py::arg("index"), py::arg("branch"),
             "Inserts the branch so that it becomes branch index + 1; the branches from there on move up.")
        .def("append", &Branches::append, py::arg("branch"), "Adds the branch after the last one.")
        .def("remove", &Branches::remove, py::arg("index"),
             "Removes the branch at index (no question asked); the later branches move down.")
        .def("__repr__", [](const Branches& b) { return py::repr(b.list()).cast<std::string>(); });

    py::class_<Boundary>(m, "Boundary", R"(The harmonic constants of boundary A or B.

boundary.z0 is the mean level ZO (m); boundary["M2"] is the pair (amplitude in m, phase in
degrees) of M2, and likewise for S2, K1 and O1. An empty field reads as None.)")
        .def_property(
            "z0", [](const Boundary& b) { return b.constant(0); },
            [](Boundary& b, py::handle v) { setField(*b.model, b.names()[0], v); }, "Mean level ZO (m).")
        .def("__getitem__", &Boundary::get, py::arg("constituent"))
        .def("__setitem__", &Boundary::set, py::arg("constituent"), py::arg("amplitude_and_phase"))
        .def_property_readonly_static("constituents", [](py::handle) { return py::make_tuple("M2", "S2", "K1", "O1"); })
        .def("__repr__", &Boundary::repr);

    // ModelPtr is the holder, so Branches, Branch views and Boundary objects share the same model
    // as the Python object.
    py::class_<ModelHandle, ModelPtr> model(m, "Model",
                                            R"(A ZOVA model: the branches, the run settings and the tidal constants.

Model() is an empty model (as after New); Model.load(path) opens a zvf file as the program's
Open does; model.save(path) writes one safely. Settings are set by plain names (duration_days,
output_step, ...) or by stored field name (set_field("Edit64", "150")), with the checks of the
program's window.)");
    // copy, __copy__ and __deepcopy__ all copy-construct a new handle. Views taken afterwards from
    // the copy edit only the copy.
    model.def(py::init(&emptyModel))
        .def_static("load", &loadModel, py::arg("path"), "Opens a zvf model file.")
        .def("save", &saveModel, py::arg("path"), "Writes the model to a zvf file (a file there is replaced safely).")
        .def("copy", [](const ModelHandle& h) { return std::make_shared<ModelHandle>(h); })
        .def("__copy__", [](const ModelHandle& h) { return std::make_shared<ModelHandle>(h); })
        .def("__deepcopy__", [](const ModelHandle& h, py::handle) { return std::make_shared<ModelHandle>(h); })
        .def(
            "__eq__", [](const ModelHandle& a, const ModelHandle& b) { return a.model == b.model; }, py::is_operator())
        .def_property_readonly(
            "branches", [](const ModelPtr& h) { return Branches{h}; }, "The branch table.")
        .def_property_readonly(
            "boundary_a",
            [](const ModelPtr& h) {
                // The Boundary object shares the model, so its reads and writes go straight to the
                // model's fields.
                return Boundary{h, 0};
            },
            "The constants of boundary A (node 1).")
        .def_property_readonly(
            "boundary_b",
            [](const ModelPtr& h) {
                return Boundary{h, 1};
            },
            "The constants of boundary B (the last node).")
        .def(
            "field",
            [](const ModelHandle& h, const std::string& name) { return pyText(h.model.texts[requireField(name)]); },
            py::arg("name"), "The text of an input field by its stored name, e.g. field('Edit64').")
        .def(
            "set_field",
            [](ModelHandle& h, const std::string& name, const std::string& text) {
                // Only a str is taken here; numbers and None go through the plain-named
                // properties.
                setFieldText(h, requireField(name), text);
            },
            py::arg("name"), py::arg("text"), "Sets an input field's text with the window's checks.")
        .def(
            "fields",
            [](const ModelHandle& h) {
                py::dict out;
                // Fields are listed in kFields order, keyed by stored name.
                for (int i = 0; i < kFieldCount; ++i)
                    out[py::str(std::string(kFields[i].name))] = pyText(h.model.texts[i]);
                return out;
            },
            "Every input field's text by stored name, in the file's order.")
        .def_property(
            "apply_boundary_b", [](const ModelHandle& h) { return h.model.applyBoundaryB; },
            [](ModelHandle& h, bool on) {
                // Unchecking the box leaves the discharge text as it is.
                h.model.applyBoundaryB = on;
                // Checking the box empties the river discharge, as in the window.
                if (on) h.model.setText(field::riverDischarge, "");
            },
            "\"Apply tidal boundary B\": the last node follows boundary B's tide instead of a river discharge.")
        .def_property(
            "include_n2_k2_p1", [](const ModelHandle& h) { return h.model.includeN2K2P1; },
            [](ModelHandle& h, bool on) { h.model.includeN2K2P1 = on; },
            "\" Include N2, K2, P1\": derive N2, K2 and P1 from M2, S2 and K1.")
        .def_property(
            "job_name", [](const ModelHandle& h) { return pyText(h.model.text(field::jobname)); },
            [](ModelHandle& h, const std::string& text) { setFieldText(h, requireField(field::jobname), text); },
            docs().jobName.c_str())
        .def_property(
            "start_date", [](const ModelHandle& h) { return pyText(h.model.text(field::startDate)); },
            [](ModelHandle& h, py::handle v) { setFieldText(h, requireField(field::startDate), dateText(v)); },
            "Start date as 'dd/mm/yyyy' (a datetime.date may be given).")
        .def_property(
            "start_time", [](const ModelHandle& h) { return pyText(h.model.text(field::startTime)); },
            [](ModelHandle& h, py::handle v) { setFieldText(h, requireField(field::startTime), timeText(v)); },
            "Start time as 'hh:mm' (a datetime.time may be given).");
    // Both output step and duration read as whole numbers, and an empty field reads as None.
    fieldProperty(
        model, "output_step", field::outputStep,
        [](const ModelHandle& h, const std::string& f) { return wholeNumber(h, f); }, docs().outputStep.c_str());
    // Calculations are read as a decimal, so a whole value comes back as int and any other as
    // float.
    fieldProperty(
        model, "calculations_per_output_step", field::calculations,
        [](const ModelHandle& h, const std::string& f) { return decimalNumber(h, f); }, docs().calculations.c_str());
    fieldProperty(
        model, "duration_days", field::duration,
        [](const ModelHandle& h, const std::string& f) { return wholeNumber(h, f); }, docs().duration.c_str());
    // The setter goes through setField, so a non-empty discharge also clears apply_boundary_b.
    fieldProperty(
        model, "river_discharge", field::riverDischarge,
        [](const ModelHandle& h, const std::string& f) { return decimalNumber(h, f); },
        "River discharge into the last node (m3/sec, whole); setting one unchecks apply_boundary_b.");
    // The job name is converted from Latin-1, and the count is read from the live table.
    model.def("__repr__", [](const ModelHandle& h) {
        return "<zova.Model '" + latin1ToUtf8(h.model.text(field::jobname)) + "', " +
               std::to_string(h.model.branches.count()) + " branches>";
    });
}

}  // namespace zova::python
