// The comparison exports of zova-run: skill.csv, the calibration and compare.csv.
#include "comparisonexports.h"

#include <filesystem>

#include "compare/runcomparison.h"
#include "compare/skill.h"
#include "model/modelfile.h"

namespace zova {

// Only the file name, for messages.
std::string modelFileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::variant<std::vector<compare::ObservationSeries>, std::string> readObservedFiles(
    const std::vector<compare::ObservationEntry>& files, int nodeCount) {
    std::vector<compare::ObservationSeries> series;
    for (const compare::ObservationEntry& file : files) {
        // The first file that does not read stops the reading, and its message is returned.
        auto read = compare::readObservationFile(file.path, file.node);
        if (const auto* error = std::get_if<compare::ReadError>(&read)) return "--observed: " + error->message;
        series.push_back(std::move(std::get<compare::ObservationSeries>(read)));
    }
    // Nodes are checked only once every file has read, against all series together.
    if (const auto outside = compare::nodeOutsideModel(series, nodeCount)) return "--observed: " + *outside;
    return series;
}

std::optional<std::string> checkSkill(const RunResults& results,
                                      const std::vector<compare::ObservationSeries>& observed) {
    const compare::SkillReport report = compare::assessSkill(results, observed);
    // A span means at least one measurement was used: nothing to report.
    if (report.span) return std::nullopt;
    const std::vector<compare::Moment> rows = compare::rowMoments(results);
    // The run's first and last rows are added when there are any, so the user can see which times
    // would match.
    return "--observed: no measurement falls within the run's rows" +
           (rows.empty() ? std::string()
                         : " (" + compare::momentText(rows.front()) + " to " + compare::momentText(rows.back()) + ")");
}

MadeExport makeSkillExport(const RunResults& results, const std::vector<compare::ObservationSeries>& observed) {
    const compare::SkillReport report = compare::assessSkill(results, observed);
    const std::optional<std::string> text = compare::skillFileText(report);
    // skillFileText has no text exactly when the report has no span, the case in which checkSkill
    // returns a message.
    if (!text) return ExportRefusal{{*checkSkill(results, observed)}};
    ExportFile file{*text, {}};
    // Nodes with no measurement used keep their empty line in skill.csv and also get a note.
    for (const compare::NodeSkill& node : report.nodes)
        if (node.observations == 0)
            file.notes.push_back("--observed: no measurement at node " + std::to_string(node.node) +
                                 " falls within the run's rows");
    return file;
}

MadeExport makeCalibrationExport(const compare::Calibration& calibration) {
    if (calibration.status != compare::CalibrationStatus::Calibrated)
        return ExportRefusal{{"--calibrate: " + calibration.message}};
    return ExportFile{compare::calibrationFileText(calibration), {}};
}

MadeExport makeCalibratedModelExport(const Model& model, const compare::Calibration& calibration) {
    // calibration.txt said why there is none.
    if (calibration.status != compare::CalibrationStatus::Calibrated) return ExportRefusal{};
    // The calibrated model is encoded to bytes and carried as the file's text.
    const std::vector<std::uint8_t> bytes = encodeModel(compare::calibratedModel(model, calibration.factor));
    return ExportFile{std::string(bytes.begin(), bytes.end()), {}};
}

std::variant<Model, std::string> openModelToCompare(const std::string& path) {
    Model other;
    const LoadResult loaded = loadModelFile(path, other);
    if (loaded.status != LoadStatus::Loaded) return "--compare: " + loaded.message;
    // A model that loads but would not run is refused, with its file name in the message.
    if (const auto refusal = runRefusal(other)) return "--compare: " + modelFileName(path) + ": " + *refusal;
    return other;
}

MadeExport makeCompareExport(const RunResults& first, const std::string& firstName, const RunResults& second,
                             const std::string& secondName, const ModelRun& secondRun) {
    std::vector<std::string> notes;
    // The second run's messages become notes; if its tables were not written, they go into the
    // failure text instead.
    for (const std::string& text : secondRun.texts) notes.push_back("--compare: " + secondName + ": " + text);
    if (!secondRun.wroteTables()) {
        std::string why = "The run of " + secondName + " to compare with was not done; no compare.csv is written.";
        for (const std::string& text : secondRun.texts) why += "\n" + text;
        return ExportFailure{why};
    }
    // A run stopped by instability is still compared, over the rows it has.
    if (secondRun.outcome == RunOutcome::Stopped)
        notes.push_back("--compare: the run of " + secondName +
                        " stopped by instability: it is compared over the rows before that");
    return ExportFile{compare::compareFileText(firstName, secondName, compare::compareRuns(first, second)),
                      std::move(notes)};
}

}  // namespace zova
