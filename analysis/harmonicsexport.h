// The tidal analysis as comma-separated text (harmonics.csv): the block, the
// constituents analysed, and Z0, amplitude and phase of every node's level and
// every branch's discharge and velocity. Lines end with CR LF.
#pragma once

#include <string>

#include "analysis/harmonicfit.h"
#include "results/common/runresults.h"

namespace zova::analysis {

// The file's whole text for an analysis of `results`:
//   Tidal analysis
//   from <date/time of the first row> to <date/time of the last row>
//   node/branch,Z0,M2 amplitude,M2 phase,...   (analysed constituents, fitted or tied, in reporting order)
//   H1,...  one line per node, then Q1,... and V1,... per branch
// Z0 and amplitudes with 6 decimals, phases in degrees with 2 (a phase that
// rounds to 360.00 is written 0.00).
std::string harmonicsText(const RunResults& results, const HarmonicAnalysis& analysis);

}  // namespace zova::analysis
