// zova-run's side of the comparisons with measurements and with another run,
// and of the roughness calibration: --observed NODE=FILE (repeatable, skill.csv),
// --calibrate (calibration.txt, calibrated.zvf, and the tables of the
// calibrated run) and --compare OTHER.zvf (compare.csv). The four share what
// --observed read, so they are made together.
#pragma once

#include <memory>
#include <vector>

#include "exports/exportlist.h"

namespace zova {

// Appends the comparison exports to the runner's list, in the order in which
// they are checked and made: skill.csv, calibration.txt, calibrated.zvf,
// compare.csv.
void addComparisonExports(std::vector<std::unique_ptr<RunnerExport>>& list);

}  // namespace zova
