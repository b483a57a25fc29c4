// The runner's exports around its run.
#include "runnerexports.h"

#include "exports/comparisonexports.h"
#include "exports/viewexports.h"
#include "simulation/engine.h"

namespace zova::cli {

std::variant<ExportInputs, std::string> prepareExports(const RunnerOptions& options, const Model& model) {
    const ExportRequest& request = options.exports;
    ExportInputs inputs;
    if (!request.observed.empty()) {
        // The limit passed for node numbers is one more than the model's branch count.
        auto read = readObservedFiles(request.observed, model.branches.count() + 1);
        // A refusal returns at once, before the --compare model is opened.
        if (auto* refusal = std::get_if<std::string>(&read)) return std::move(*refusal);
        inputs.observed = std::move(std::get<std::vector<compare::ObservationSeries>>(read));
    }
    if (request.compareWith) {
        auto opened = openModelToCompare(*request.compareWith);
        if (auto* refusal = std::get_if<std::string>(&opened)) return std::move(*refusal);
        inputs.other = std::move(std::get<Model>(opened));
    }
    return inputs;
}

std::optional<std::string> checkExports(const ExportRequest& request, const ExportInputs& inputs,
                                        const RunResults& results) {
    std::optional<std::string> refusal;
    // Each check runs only while no earlier one has refused, so the first refusal is the one
    // returned.
    if (request.statistics) refusal = checkStatisticsRows(results, *request.statistics);
    if (!refusal && request.nodes) refusal = checkTimeListItems(results, *request.nodes);
    // When no rows are given, the series rows are checked with a default RowRange, the same one
    // makeExports uses.
    if (!refusal && request.series) refusal = checkSeriesRows(results, request.seriesRows.value_or(RowRange{}));
    if (!refusal && !request.observed.empty()) refusal = checkSkill(results, inputs.observed);
    return refusal;
}

namespace {

// compare.csv: runs the second model, then sets it beside the run whose
// tables are written (the calibrated model's when calibrating).
MadeExport compareExport(const RunnerOptions& options, const ExportInputs& inputs, const RunResults& first) {
    // When calibrating, the written tables are those of the calibrated model's run, so that run is
    // labelled with the calibrated model export's file name.
    const std::string firstName =
        options.exports.calibrate ? std::string(kCalibratedModelExport.fileName) : modelFileName(options.model);
    RunResults second;
    RunRequest request;
    // The second model's questions are answered yes unless the options ask for no.
    request.answerYes = !options.answerNo;
    // The second run fills `second`, and its ModelRun is handed on with it, so the comparison can
    // report how that run ended.
    const ModelRun secondRun = runModel(*inputs.other, second, request);
    return makeCompareExport(first, firstName, second, modelFileName(*options.exports.compareWith), secondRun);
}

}  // namespace

void makeExports(const RunnerOptions& options, const Model& model, const ExportInputs& inputs, const RunnerRun& run,
                 const std::function<bool(const Export& file, const MadeExport& made)>& take) {
    const ExportRequest& request = options.exports;
    const RunResults& results = run.results;
    // Exports are made in a fixed order, and a false from `take` returns before any later export
    // is made. The comparison comes last, so its second model runs only when every earlier export
    // was taken.
    if (request.statistics && !take(kStatisticsExport, makeStatisticsExport(results, *request.statistics))) return;
    if (request.nodes && !take(kNodesExport, makeNodesExport(results, *request.nodes))) return;
    if (request.series &&
        !take(kSeriesExport, makeSeriesExport(results, *request.series, request.seriesRows.value_or(RowRange{}))))
        return;
    if (request.harmonics && !take(kHarmonicsExport, makeHarmonicsExport(results, *request.harmonics))) return;
    if (!request.observed.empty() && !take(kSkillExport, makeSkillExport(results, inputs.observed))) return;
    if (request.calibrate) {
        // When calibrating, run.calibration is dereferenced and must hold a value.
        if (!take(kCalibrationExport, makeCalibrationExport(*run.calibration))) return;
        if (!take(kCalibratedModelExport, makeCalibratedModelExport(model, *run.calibration))) return;
    }
    // The result of `take` is not checked because nothing follows it.
    if (request.compareWith) take(kCompareExport, compareExport(options, inputs, results));
}

}  // namespace zova::cli
