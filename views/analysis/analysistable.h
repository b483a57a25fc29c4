// The table of the tidal analysis window: one row per node (H1, H2, ...); Z0,
// then per analysed constituent its amplitude, phase, amplification and phase
// lag in degrees and minutes, then the M4/M2 ratio and 2 G(M2) - G(M4).
#pragma once

#include <QString>
#include <vector>

#include "analysis/alongchannel.h"
#include "analysis/harmonicfit.h"

class QTableWidget;

namespace zova::gui {

// The column headers, lines broken at "\n".
QStringList constantsTableHeaders(const analysis::HarmonicAnalysis& analysis);

// Refills the table; a value that does not exist at a node reads "-", and so
// do the phase, amplification and lag of a constituent too small there to
// have a phase (analysis::hasPhase).
void fillConstantsTable(QTableWidget& table, const analysis::HarmonicAnalysis& analysis,
                        const std::vector<analysis::NodeTide>& line);

}  // namespace zova::gui
