// zova-run's side of the comparisons with measurements and with another run,
// and of the roughness calibration: skill.csv (--observed NODE=FILE,
// repeatable), calibration.txt and calibrated.zvf (--calibrate) and
// compare.csv (--compare OTHER.zvf). Each is made from what it is handed: the
// measurements read before the run, the calibration the runner made, the
// second model and its run.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "compare/calibration.h"
#include "compare/observations.h"
#include "exports/exportlist.h"
#include "model/model.h"
#include "results/common/runresults.h"
#include "simulation/engine.h"

namespace zova {

// --observed: the files named, each read for its node and checked against a
// model of `nodeCount` nodes; the refusal (exit status 2) when one does not
// read or names a node the model does not have.
std::variant<std::vector<compare::ObservationSeries>, std::string> readObservedFiles(
    const std::vector<compare::ObservationEntry>& files, int nodeCount);

// skill.csv of the run whose tables are written. The check refuses, before
// any file is made, measurements none of which fall within the run's rows.
std::optional<std::string> checkSkill(const RunResults& results,
                                      const std::vector<compare::ObservationSeries>& observed);
MadeExport makeSkillExport(const RunResults& results, const std::vector<compare::ObservationSeries>& observed);

// calibration.txt, and calibrated.zvf: `model` (as opened) with every Chezy
// coefficient times the factor found. A search that did not calibrate
// refuses both; calibration.txt says why.
MadeExport makeCalibrationExport(const compare::Calibration& calibration);
MadeExport makeCalibratedModelExport(const Model& model, const compare::Calibration& calibration);

// --compare: the model at `path` opened and refused (exit status 2) when it
// does not read or the engine would not run it.
std::variant<Model, std::string> openModelToCompare(const std::string& path);

// compare.csv: `first` (the run whose tables are written, named `firstName`)
// beside the run `secondRun` of the model named `secondName`, whose tables
// are `second`. The second run's texts are notes; a second run that wrote no
// tables is a failure, and one stopped by instability is compared over the
// rows before that.
MadeExport makeCompareExport(const RunResults& first, const std::string& firstName, const RunResults& second,
                             const std::string& secondName, const ModelRun& secondRun);

// The file name of a path, as compare.csv names a model.
std::string modelFileName(const std::string& path);

}  // namespace zova
