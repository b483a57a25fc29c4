// The exports the command line asked for, in three steps around the run:
// what they read is read and checked before it, the rows they ask for are
// checked against its tables, and then each is made, in the order of the
// export list, from what the earlier steps handed over.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/options.h"
#include "compare/calibration.h"
#include "compare/observations.h"
#include "exports/exportlist.h"
#include "model/model.h"
#include "results/common/runresults.h"
#include "simulation/run.h"

namespace zova::cli {

// What the exports read before the run.
struct ExportInputs {
    std::vector<compare::ObservationSeries> observed;  // --observed, read and checked against the model
    std::optional<Model> other;                        // --compare's model, opened
};

// Reads the files the options name and checks them against `model` (as
// opened); the refusal (exit status 2, without "zova-run: ") when they do
// not read or do not fit.
std::variant<ExportInputs, std::string> prepareExports(const RunnerOptions& options, const Model& model);

// The run whose tables are written: the model's own, or the calibrated
// model's found by --calibrate's search.
struct RunnerRun {
    RunOutcome outcome = RunOutcome::Refused;
    RunResults results;
    std::optional<compare::Calibration> calibration;  // --calibrate: how the search went
};

// Before any file is made: why the rows an export asks for do not suit the
// run's tables (exit status 2), or nullopt.
std::optional<std::string> checkExports(const ExportRequest& request, const ExportInputs& inputs,
                                        const RunResults& results);

// Makes each export asked for, in the order of kRunnerExports, and hands it
// to `take` with its file; stops as soon as `take` returns false. --compare
// runs its model here, its questions answered as the options say.
void makeExports(const RunnerOptions& options, const Model& model, const ExportInputs& inputs, const RunnerRun& run,
                 const std::function<bool(const Export& file, const MadeExport& made)>& take);

}  // namespace zova::cli
