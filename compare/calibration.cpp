// The roughness calibration.
#include "calibration.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "compare/minimise.h"
#include "compare/skill.h"
#include "simulation/engine.h"
#include "text/numtext.h"

namespace zova::compare {

namespace {

constexpr double kUnstable = std::numeric_limits<double>::infinity();

// Where the interval holding the best factor stands between its first width
// and the width at which the search stops, on a log scale (each step shrinks
// it by about the same ratio).
double searchFraction(double width, const CalibrationOptions& options) {
    const double first = options.highest - options.lowest, last = 4 * options.tolerance / 3;
    if (!(first > last) || width >= first) return 0;
    return std::clamp(std::log(first / width) / std::log(first / last), 0.0, 1.0);
}

}  // namespace

Model calibratedModel(const Model& model, double factor) {
    Model out = model;
    for (int k = 0; k < out.branches.count(); ++k) out.branches.records[k].chezy *= factor;
    return out;
}

Calibration calibrateChezy(const Model& model, const std::vector<ObservationSeries>& series,
                           const CalibrationOptions& options) {
    Calibration result;
    if (!(options.lowest > 0 && options.lowest < options.highest && options.tolerance > 0)) {
        result.message = "The factors to search must lie between two positive bounds, the lower first.";
        return result;
    }
    if (series.empty()) {
        result.message = "There are no observations to calibrate against.";
        return result;
    }
    if (auto outside = nodeOutsideModel(series, model.branches.count() + 1)) {
        result.message = *outside;
        return result;
    }

    CalibrationProgress progress;
    double width = options.highest - options.lowest;
    const auto report = [&] {
        if (options.progress) options.progress(progress);
    };
    const auto cancelled = [&] { return options.cancel && options.cancel->load(); };

    // One run at `factor` into `results`: its RMSE over all measurements, or
    // kUnstable when it did not complete.
    const auto trial = [&](double factor, RunResults& results, ModelRun& run) {
        ++result.runs;
        progress.run = result.runs;
        progress.factor = factor;
        progress.runFraction = 0;
        progress.searchFraction = searchFraction(width, options);
        report();
        RunRequest request;
        request.answerYes = options.answerYes;
        if (options.progress)
            request.hooks.progress = [&](int step, int nrcalc) {
                progress.runFraction = nrcalc > 0 ? static_cast<double>(step) / nrcalc : 1;
                report();
            };
        run = runModel(factor == 1 ? model : calibratedModel(model, factor), results, request);
        double rmse = kUnstable;
        if (run.outcome == RunOutcome::Completed) {
            const Misfit misfit = misfitOf(results, series);
            result.measurementsUsed = misfit.used;
            if (const auto value = misfit.rmse(); value && std::isfinite(*value)) rmse = *value;
        }
        return rmse;
    };

    ModelRun own;
    if (cancelled()) {
        result.status = CalibrationStatus::Cancelled;
        return result;
    }
    result.rmseBefore = trial(1, result.bestRun, own);
    result.shown = own.texts;
    if (own.outcome != RunOutcome::Completed) {
        result.message = own.outcome == RunOutcome::Stopped
                             ? "The run of the model as it is stopped by instability: there is nothing to calibrate."
                             : "The model as it is did not run: there is nothing to calibrate.";
        return result;
    }
    if (result.measurementsUsed == 0) {
        result.message = "No measurement falls within the run's rows.";
        return result;
    }
    if (!std::isfinite(result.rmseBefore)) {  // no factor could be told better than another
        result.message =
            "The measurements lie too far from the calculated levels to compare: there is nothing to calibrate.";
        return result;
    }
    result.factor = 1;
    result.rmseAfter = result.rmseBefore;
    progress.bestFactor = 1;
    progress.bestRmse = result.rmseBefore;
    progress.runFraction = 1;
    report();

    const auto objective = [&](double factor) -> std::optional<double> {
        if (cancelled()) return std::nullopt;
        RunResults results;
        ModelRun run;
        const double rmse = trial(factor, results, run);
        // Strictly better only: the factor reported is the one whose run is kept.
        if (rmse < result.rmseAfter) {
            result.factor = factor;
            result.rmseAfter = rmse;
            result.bestRun = std::move(results);
            progress.bestFactor = factor;
            progress.bestRmse = rmse;
        }
        progress.runFraction = 1;
        report();
        return rmse;
    };
    MinimumSearch search{options.lowest, options.highest, options.tolerance, 1.0, result.rmseBefore};
    const Minimum found = minimise(objective, search, [&](double low, double high) { width = high - low; });
    if (found.stopped) {
        result.status = CalibrationStatus::Cancelled;
        return result;
    }
    progress.searchFraction = 1;
    report();
    result.status = CalibrationStatus::Calibrated;
    return result;
}

std::string calibrationProgressText(const CalibrationProgress& progress) {
    const int percent = static_cast<int>(std::clamp(progress.runFraction, 0.0, 1.0) * 100);
    std::string text = "Calibrating... run " + std::to_string(progress.run) + " (factor " +
                       formatFixed(progress.factor, 4) + ") " + std::to_string(percent) + "%";
    if (progress.bestFactor && progress.bestRmse)
        text +=
            ", best " + formatFixed(*progress.bestFactor, 4) + " (RMSE " + formatFixed(*progress.bestRmse, 4) + " m)";
    return text;
}

std::string calibrationFileText(const Calibration& calibration) {
    return "Calibration of the Chezy coefficients\r\nfactor," + formatFixed(calibration.factor, 4) +
           "\r\nRMSE before (m)," + formatFixed(calibration.rmseBefore, 6) + "\r\nRMSE after (m)," +
           formatFixed(calibration.rmseAfter, 6) + "\r\nruns," + std::to_string(calibration.runs) + "\r\n";
}

}  // namespace zova::compare
