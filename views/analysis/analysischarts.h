// The three charts of the tidal analysis window, along the node line (x = node
// index, labels H1, H2, ...): the amplitude or the amplification of each
// constituent, its phase lag behind node 1, and the tidal asymmetry (M4/M2
// amplitude ratio and 2 G(M2) - G(M4)).
#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "analysis/alongchannel.h"
#include "analysis/harmonicfit.h"

namespace zova::gui {

class Chart;

enum class AmplitudeView { Amplitude, Amplification };
enum class LagUnit { Degrees, Minutes };

// Each constituent keeps its colour and slot in both constituent charts:
// slot indexOf(c) + 1.
QColor constituentColour(analysis::Constituent c);
inline int constituentSlot(analysis::Constituent c) { return analysis::indexOf(c) + 1; }
// Legend text: the name, and the parent for a constituent tied to it ("N2 (tied to M2)").
QString constituentLegend(analysis::Constituent c, const analysis::ConstituentSelection& selection);

// The asymmetry chart's slots.
inline constexpr int kRatioSlot = 1;      // M4/M2 amplitude ratio, left axis
inline constexpr int kAsymmetrySlot = 2;  // 2 G(M2) - G(M4), right axis

// The look shared by the three charts, and their slots.
void setUpConstituentChart(Chart& chart);
void setUpAsymmetryChart(Chart& chart);

// Titles and axis titles follow the view chosen.
void drawAmplitudes(Chart& chart, const analysis::HarmonicAnalysis& analysis,
                    const std::vector<analysis::NodeTide>& line, AmplitudeView view);
void drawPhaseLags(Chart& chart, const analysis::HarmonicAnalysis& analysis,
                   const std::vector<analysis::NodeTide>& line, LagUnit unit);
void drawAsymmetry(Chart& chart, const std::vector<analysis::NodeTide>& line);

// Every slot emptied and without a legend entry.
void clearSlots(Chart& chart);

}  // namespace zova::gui
