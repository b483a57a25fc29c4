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

// One calibration: the model's own run, then Brent's search over the factor,
// each trial a whole run. It keeps what the caller is handed (the result
// with the best run so far) and what the progress says, and narrows the
// interval that holds the best factor as the search reports it.
class ChezySearch {
public:
    ChezySearch(const Model& model, const std::vector<ObservationSeries>& series, const CalibrationOptions& options)
        : model_(model), series_(series), options_(options), width_(options.highest - options.lowest) {}

    Calibration calibrate() {
        if (cancelled()) return stop(CalibrationStatus::Cancelled);
        ModelRun own;
        result_.rmseBefore = trial(1, result_.bestRun, own);
        result_.shown = own.texts;
        if (const auto refusal = nothingToCalibrate(own)) {
            result_.message = *refusal;
            return stop(CalibrationStatus::Failed);
        }
        keepBest(1, result_.rmseBefore);
        finishRun();

        const MinimumSearch search{options_.lowest, options_.highest, options_.tolerance, 1.0, result_.rmseBefore};
        const Minimum found = minimise([this](double factor) { return tryFactor(factor); }, search,
                                       [this](double low, double high) { width_ = high - low; });
        if (found.stopped) return stop(CalibrationStatus::Cancelled);
        progress_.searchFraction = 1;
        report();
        return stop(CalibrationStatus::Calibrated);
    }

private:
    bool cancelled() const { return options_.cancel && options_.cancel->load(); }
    void report() const {
        if (options_.progress) options_.progress(progress_);
    }
    Calibration stop(CalibrationStatus status) {
        result_.status = status;
        return std::move(result_);
    }

    // One run at `factor` into `results`: its RMSE over all measurements, or
    // kUnstable when it did not complete.
    double trial(double factor, RunResults& results, ModelRun& run) {
        ++result_.runs;
        progress_.run = result_.runs;
        progress_.factor = factor;
        progress_.runFraction = 0;
        progress_.searchFraction = searchFraction(width_, options_);
        report();
        RunRequest request;
        request.answerYes = options_.answerYes;
        if (options_.progress)
            request.hooks.progress = [this](int step, int nrcalc) {
                progress_.runFraction = nrcalc > 0 ? static_cast<double>(step) / nrcalc : 1;
                report();
            };
        run = runModel(factor == 1 ? model_ : calibratedModel(model_, factor), results, request);
        double rmse = kUnstable;
        if (run.outcome == RunOutcome::Completed) {
            const Misfit misfit = misfitOf(results, series_);
            result_.measurementsUsed = misfit.used;
            if (const auto value = misfit.rmse(); value && std::isfinite(*value)) rmse = *value;
        }
        return rmse;
    }

    // Why the model's own run leaves nothing to calibrate, or nullopt.
    std::optional<std::string> nothingToCalibrate(const ModelRun& own) const {
        if (own.outcome == RunOutcome::Stopped)
            return "The run of the model as it is stopped by instability: there is nothing to calibrate.";
        if (own.outcome != RunOutcome::Completed)
            return "The model as it is did not run: there is nothing to calibrate.";
        if (result_.measurementsUsed == 0) return "No measurement falls within the run's rows.";
        if (!std::isfinite(result_.rmseBefore))  // no factor could be told better than another
            return "The measurements lie too far from the calculated levels to compare: there is nothing to calibrate.";
        return std::nullopt;
    }

    // The function the search minimises: the RMSE of a run at `factor`, or
    // nullopt to stop once cancelled. A strictly better run is kept, so the
    // factor reported is the one whose run is kept.
    std::optional<double> tryFactor(double factor) {
        if (cancelled()) return std::nullopt;
        RunResults results;
        ModelRun run;
        const double rmse = trial(factor, results, run);
        if (rmse < result_.rmseAfter) {
            keepBest(factor, rmse);
            result_.bestRun = std::move(results);
        }
        finishRun();
        return rmse;
    }

    void keepBest(double factor, double rmse) {
        result_.factor = factor;
        result_.rmseAfter = rmse;
        progress_.bestFactor = factor;
        progress_.bestRmse = rmse;
    }
    void finishRun() {
        progress_.runFraction = 1;
        report();
    }

    const Model& model_;
    const std::vector<ObservationSeries>& series_;
    const CalibrationOptions& options_;
    Calibration result_;
    CalibrationProgress progress_;
    double width_;  // of the interval that still holds the best factor
};

}  // namespace

Model calibratedModel(const Model& model, double factor) {
    Model out = model;
    for (int k = 0; k < out.branches.count(); ++k) out.branches.records[k].chezy *= factor;
    return out;
}

Calibration calibrateChezy(const Model& model, const std::vector<ObservationSeries>& series,
                           const CalibrationOptions& options) {
    Calibration refused;
    if (!(options.lowest > 0 && options.lowest < options.highest && options.tolerance > 0)) {
        refused.message = "The factors to search must lie between two positive bounds, the lower first.";
        return refused;
    }
    if (series.empty()) {
        refused.message = "There are no observations to calibrate against.";
        return refused;
    }
    if (auto outside = nodeOutsideModel(series, model.branches.count() + 1)) {
        refused.message = *outside;
        return refused;
    }
    return ChezySearch(model, series, options).calibrate();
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
