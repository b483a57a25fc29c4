// The comparison exports of zova-run: skill.csv, the calibration and compare.csv.
#include "comparisonexports.h"

#include <filesystem>
#include <variant>

#include "compare/calibration.h"
#include "compare/observations.h"
#include "compare/runcomparison.h"
#include "compare/skill.h"
#include "model/modelfile.h"
#include "results/common/runresults.h"
#include "simulation/engine.h"
#include "text/numtext.h"

namespace zova {

namespace {

using compare::Calibration;
using compare::CalibrationStatus;
using compare::ObservationEntry;
using compare::ObservationSeries;

std::string fileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// What --observed and --calibrate asked for and what came of them, shared by
// the exports that use the measurements.
struct Observed {
    std::vector<ObservationEntry> files;    // as named on the command line
    std::vector<ObservationSeries> series;  // read by prepare
    bool calibrate = false;
    std::optional<Model> model;              // the model as opened, for the calibrated model
    std::optional<Calibration> calibration;  // once the calibration has run
};

// --observed NODE=FILE, repeatable: skill.csv of the run whose tables are written.
class SkillExport : public RunnerExport {
public:
    explicit SkillExport(std::shared_ptr<Observed> observed)
        : RunnerExport(kSkillExport), observed_(std::move(observed)) {}

    std::optional<std::string> read(std::string_view option, const std::optional<std::string>& value) override {
        const std::string wrong = std::string(option) + " needs NODE=FILE (a node number, then the file)";
        if (!value) return wrong;
        const std::size_t equals = value->find('=');
        if (equals == std::string::npos) return wrong + ", not " + *value;
        const auto node = parseInt(value->substr(0, equals));
        const std::string file = value->substr(equals + 1);
        if (!node || *node < 1 || file.empty()) return wrong + ", not " + *value;
        observed_->files.push_back({*node, file});
        return std::nullopt;
    }

    bool asked() const override { return !observed_->files.empty(); }

    std::optional<std::string> prepare(const Context& context) override {
        observed_->series.clear();
        for (const ObservationEntry& file : observed_->files) {
            auto read = compare::readObservationFile(file.path, file.node);
            if (const auto* error = std::get_if<compare::ReadError>(&read)) return "--observed: " + error->message;
            observed_->series.push_back(std::move(std::get<ObservationSeries>(read)));
        }
        if (const auto outside = compare::nodeOutsideModel(observed_->series, context.model.branches.count() + 1))
            return "--observed: " + *outside;
        return std::nullopt;
    }

    std::optional<std::string> check(const RunResults& results) const override {
        const compare::SkillReport report = compare::assessSkill(results, observed_->series);
        if (report.span) return std::nullopt;
        const std::vector<compare::Moment> rows = compare::rowMoments(results);
        return "--observed: no measurement falls within the run's rows" +
               (rows.empty()
                    ? std::string()
                    : " (" + compare::momentText(rows.front()) + " to " + compare::momentText(rows.back()) + ")");
    }

    Made make(const RunResults& results) const override {
        const compare::SkillReport report = compare::assessSkill(results, observed_->series);
        const std::optional<std::string> text = compare::skillFileText(report);
        if (!text) return Refusal{{*check(results)}};
        File file{*text, {}};
        for (const compare::NodeSkill& node : report.nodes)
            if (node.observations == 0)
                file.notes.push_back("--observed: no measurement at node " + std::to_string(node.node) +
                                     " falls within the run's rows");
        return file;
    }

private:
    std::shared_ptr<Observed> observed_;
};

// --calibrate: the run whose tables are written is the calibrated model's,
// found by the search; calibration.txt says how it went.
class CalibrationExport : public RunnerExport {
public:
    explicit CalibrationExport(std::shared_ptr<Observed> observed)
        : RunnerExport(kCalibrationExport), observed_(std::move(observed)) {}

    bool isSwitch(std::string_view) const override { return true; }

    std::optional<std::string> read(std::string_view, const std::optional<std::string>&) override {
        observed_->calibrate = true;
        return std::nullopt;
    }

    std::optional<std::string> finish() const override {
        if (observed_->calibrate && observed_->files.empty())
            return "--calibrate needs at least one --observed NODE=FILE";
        return std::nullopt;
    }

    bool asked() const override { return observed_->calibrate; }

    std::optional<std::string> prepare(const Context& context) override {
        observed_->model = context.model;
        answerYes_ = context.answerYes;
        return std::nullopt;
    }

    bool makesTheRun() const override { return true; }

    RunOutcome makeRun(RunResults& results, UserInterface& ui,
                       const std::function<void(const std::string&)>& progress) override {
        compare::CalibrationOptions options;
        options.answerYes = answerYes_;
        if (progress)
            options.progress = [&progress](const compare::CalibrationProgress& p) {
                progress(compare::calibrationProgressText(p));
            };
        Calibration calibration = compare::calibrateChezy(*observed_->model, observed_->series, options);
        for (const std::string& text : calibration.shown) ui.message(text, BoxIcon::None);
        results = std::move(calibration.bestRun);
        calibration.bestRun = RunResults();
        observed_->calibration = std::move(calibration);
        // A search that did not start leaves the model's own run: its tables
        // stand as a plain run's would (none when it was not done).
        if (!results.hasResults()) return RunOutcome::Refused;
        return results.stoppedByInstability ? RunOutcome::Stopped : RunOutcome::Completed;
    }

    std::optional<std::string> check(const RunResults&) const override { return std::nullopt; }

    Made make(const RunResults&) const override {
        const Calibration& c = *observed_->calibration;
        if (c.status != CalibrationStatus::Calibrated) return Refusal{{"--calibrate: " + c.message}};
        return File{compare::calibrationFileText(c), {}};
    }

private:
    std::shared_ptr<Observed> observed_;
    bool answerYes_ = true;
};

// calibrated.zvf: the model with every Chezy coefficient times the factor found.
class CalibratedModelExport : public RunnerExport {
public:
    explicit CalibratedModelExport(std::shared_ptr<Observed> observed)
        : RunnerExport(kCalibratedModelExport), observed_(std::move(observed)) {}

    // --calibrate is read by the calibration itself.
    bool reads(std::string_view) const override { return false; }
    std::optional<std::string> read(std::string_view, const std::optional<std::string>&) override {
        return std::nullopt;
    }
    bool asked() const override { return observed_->calibrate; }
    std::optional<std::string> check(const RunResults&) const override { return std::nullopt; }

    Made make(const RunResults&) const override {
        const Calibration& c = *observed_->calibration;
        if (c.status != CalibrationStatus::Calibrated) return Refusal{};  // calibration.txt said why
        const std::vector<std::uint8_t> bytes = encodeModel(compare::calibratedModel(*observed_->model, c.factor));
        return File{std::string(bytes.begin(), bytes.end()), {}};
    }

private:
    std::shared_ptr<Observed> observed_;
};

// --compare OTHER.zvf: runs OTHER as well and compares it, node by node, with
// the run whose tables are written (the calibrated model's when calibrating).
class CompareExport : public RunnerExport {
public:
    explicit CompareExport(std::shared_ptr<Observed> observed)
        : RunnerExport(kCompareExport), observed_(std::move(observed)) {}

    std::optional<std::string> read(std::string_view option, const std::optional<std::string>& value) override {
        if (!value || value->empty()) return std::string(option) + " needs a model file OTHER.zvf";
        otherPath_ = *value;
        return std::nullopt;
    }

    bool asked() const override { return otherPath_.has_value(); }

    std::optional<std::string> prepare(const Context& context) override {
        firstName_ = fileNameOf(context.modelPath);
        answerYes_ = context.answerYes;
        other_ = Model();
        const LoadResult loaded = loadModelFile(*otherPath_, *other_);
        if (loaded.status != LoadStatus::Loaded) return "--compare: " + loaded.message;
        if (const auto refusal = runRefusal(*other_)) return "--compare: " + fileNameOf(*otherPath_) + ": " + *refusal;
        return std::nullopt;
    }

    std::optional<std::string> check(const RunResults&) const override { return std::nullopt; }

    Made make(const RunResults& results) const override {
        const std::string otherName = fileNameOf(*otherPath_);
        RunResults second;
        RunRequest request;
        request.answerYes = answerYes_;
        const ModelRun run = runModel(*other_, second, request);
        std::vector<std::string> notes;
        for (const std::string& text : run.texts) notes.push_back("--compare: " + otherName + ": " + text);
        if (!run.wroteTables()) {
            std::string why = "The run of " + otherName + " to compare with was not done; no compare.csv is written.";
            for (const std::string& text : run.texts) why += "\n" + text;
            return Failure{why};
        }
        if (run.outcome == RunOutcome::Stopped)
            notes.push_back("--compare: the run of " + otherName +
                            " stopped by instability: it is compared over the rows before that");
        const std::string firstName = observed_->calibrate ? std::string(kCalibratedModelExport.fileName) : firstName_;
        File file{compare::compareFileText(firstName, otherName, compare::compareRuns(results, second)),
                  std::move(notes)};
        return file;
    }

private:
    std::shared_ptr<Observed> observed_;
    std::optional<std::string> otherPath_;
    std::optional<Model> other_;
    std::string firstName_;
    bool answerYes_ = true;
};

}  // namespace

void addComparisonExports(std::vector<std::unique_ptr<RunnerExport>>& list) {
    auto observed = std::make_shared<Observed>();
    list.push_back(std::make_unique<SkillExport>(observed));
    list.push_back(std::make_unique<CalibrationExport>(observed));
    list.push_back(std::make_unique<CalibratedModelExport>(observed));
    list.push_back(std::make_unique<CompareExport>(observed));
}

}  // namespace zova
