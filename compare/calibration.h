// Calibration of the channel's roughness against measured water levels: the
// one factor by which every branch's Chezy coefficient is multiplied that
// makes the RMSE over all measurements together smallest, found by a
// one-dimensional search of whole runs; the calibrated model; calibration.txt.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "compare/observations.h"
#include "model/model.h"
#include "results/common/runresults.h"

namespace zova::compare {

// Where the search is, for a progress bar or a progress line.
struct CalibrationProgress {
    int run = 0;                                 // the run under way, 1 = the model as it is
    double factor = 1;                           // its factor
    double runFraction = 0;                      // how far its time loop is, 0 to 1
    double searchFraction = 0;                   // how far the interval holding the best factor has shrunk, 0 to 1
    std::optional<double> bestFactor, bestRmse;  // the best run so far
};

// The defaults are the program's own search, and the numbers its texts (the
// calibration dialog, the Python module's help) give for it.
struct CalibrationOptions {
    double lowest = 0.25, highest = 4;  // the factors searched
    double tolerance = 0.001;           // the best factor is found to within this
    bool answerYes = true;              // the answer to the runs' questions, as zova-run gives it
    // Called at the start and end of every run and about a hundred times
    // during its time loop, on the calibrating thread.
    std::function<void(const CalibrationProgress&)> progress;
    // Set (from any thread) to stop: the search stops before its next run.
    const std::atomic<bool>* cancel = nullptr;
};

enum class CalibrationStatus {
    Calibrated,  // factor, RMSEs, runs and bestRun are set
    Cancelled,   // stopped through `cancel`; runs says how many were made
    Failed,      // message says why; shown holds the texts of the model's own run
};

struct Calibration {
    CalibrationStatus status = CalibrationStatus::Failed;
    std::string message;             // why it failed
    std::vector<std::string> shown;  // the texts of the model's own run (the first), for the caller to show
    double factor = 1;               // the best factor found
    double rmseBefore = 0;           // m, the model as it is
    double rmseAfter = 0;            // m, with every Chezy times factor
    int runs = 0;                    // runs made, the model's own included
    int measurementsUsed = 0;        // measurements inside the run's rows, all series
    RunResults bestRun;              // the run of the calibrated model
};

// Every branch's Chezy coefficient times `factor`; everything else as it is.
Model calibratedModel(const Model& model, double factor);

// Runs the model as it is, then searches the factor in [lowest, highest] with
// Brent's method, each trial a whole run of calibratedModel through the
// program's own calculation. A trial that stops by instability, or does not
// run at all, counts worse than any other. Fails, before any trial, when
// there are no observations, a series names a node the model does not have,
// the model's own run does not complete, or no measurement falls within its
// rows.
Calibration calibrateChezy(const Model& model, const std::vector<ObservationSeries>& series,
                           const CalibrationOptions& options = {});

// The progress line of a search: "Calibrating... run 7 (factor 0.8123) 37%,
// best 0.7500 (RMSE 0.0312 m)", the best part once there is a best run.
std::string calibrationProgressText(const CalibrationProgress& progress);

// calibration.txt: "Calibration of the Chezy coefficients", "factor,F" (4
// decimals), "RMSE before (m),X", "RMSE after (m),Y" (6 decimals), "runs,N";
// CR LF line ends.
std::string calibrationFileText(const Calibration& calibration);

}  // namespace zova::compare
