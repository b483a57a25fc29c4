// Drawing the tidal analysis along the node line.
#include "analysischarts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "views/chart/chart.h"
#include "views/common/look.h"

namespace zova::gui {

using analysis::Constituent;

namespace {

constexpr double kGap = std::numeric_limits<double>::quiet_NaN();  // a node without a value: the line breaks

QString nodeLabel(std::size_t index) { return "H" + QString::number(index + 1); }

QString nameOf(Constituent c) {
    const std::string_view name = analysis::constituentName(c);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The look of the statistics graph: bold legend in the line colours, a bold
// title, 12 pixels between the extreme values and the plot's edges.
void commonLook(Chart& chart) {
    chart.setLegendBold(true);
    chart.setEndSpace(ChartAxis::Left, 12);
    chart.setEndSpace(ChartAxis::Right, 12);
    // The same plot width in the three charts, so that a node lies at the
    // same place in each: room on the right for the right axis and the legend.
    chart.setPlotMargins(QMargins(85, -1, 280, -1));
    chart.setHint("Click on title to show the table of constants; right-click for pictures and export");
}

// The legend names a line only when it has something to show.
void setTitleIfDrawn(Chart& chart, int slot, const QVector<double>& ys, const QString& title) {
    const bool drawn = std::any_of(ys.cbegin(), ys.cend(), [](double y) { return !std::isnan(y); });
    chart.setTitle(slot, drawn ? title : QString());
}

// Fills one slot per analysed constituent with value(node index, constituent).
// A tied constituent is dashed: its amplification and its lag in degrees are
// those of its parent, and its line lies on the parent's.
template <typename Value>
void drawConstituents(Chart& chart, const analysis::HarmonicAnalysis& analysis, std::size_t nodes, Value value) {
    clearSlots(chart);
    for (Constituent c : analysis.selection.analysedConstituents()) {
        const int slot = constituentSlot(c);
        QVector<double> xs, ys;
        QStringList labels;
        for (std::size_t n = 0; n < nodes; ++n) {
            const std::optional<double> y = value(n, c);
            xs.append(static_cast<double>(n));
            ys.append(y ? *y : kGap);
            labels.append(nodeLabel(n));
        }
        chart.appendPoints(slot, xs, ys, labels);
        chart.setDashed(slot, analysis.selection.of(c) == analysis::Treatment::Tied);
        setTitleIfDrawn(chart, slot, ys, constituentLegend(c, analysis.selection));
    }
}

}  // namespace

QColor constituentColour(Constituent c) {
    switch (c) {
        case Constituent::M2: return {68, 102, 163};
        case Constituent::S2: return {243, 156, 53};
        case Constituent::K1: return look::kFuchsia;
        case Constituent::O1: return {0, 160, 0};
        case Constituent::N2: return {0, 165, 165};
        case Constituent::K2: return look::kOlive;
        case Constituent::P1: return {160, 82, 45};
        case Constituent::M4: return Qt::black;
        case Constituent::MS4: return {220, 0, 0};
        case Constituent::M6: return {120, 60, 200};
    }
    return Qt::black;
}

QString constituentLegend(Constituent c, const analysis::ConstituentSelection& selection) {
    if (selection.of(c) == analysis::Treatment::Tied)
        if (const std::optional<analysis::Tie> tie = analysis::runTie(c))
            return nameOf(c) + " (tied to " + nameOf(tie->parent) + ")";
    return nameOf(c);
}

void setUpConstituentChart(Chart& chart) {
    commonLook(chart);
    for (Constituent c : analysis::kAllConstituents) chart.addSlot(constituentColour(c));
}

void setUpAsymmetryChart(Chart& chart) {
    commonLook(chart);
    chart.addSlot({68, 102, 163});
    chart.addSlot({243, 156, 53});
    chart.setValueAxis(kAsymmetrySlot, ValueAxis::Right);
    chart.setChartTitle({"Tidal asymmetry of the water level along the node line",
                         "2 G(M2) - G(M4) from 0 to 180 degrees: flood dominant (the rise is shorter than the fall); "
                         "from 180 to 360: ebb dominant"});
    chart.setAxisTitle(ChartAxis::Left, "M4 / M2 amplitude ratio");
    chart.setAxisTitle(ChartAxis::Right, "2 G(M2) - G(M4)  (degrees)");
}

void drawAmplitudes(Chart& chart, const analysis::HarmonicAnalysis& analysis,
                    const std::vector<analysis::NodeTide>& line, AmplitudeView view) {
    if (view == AmplitudeView::Amplitude) {
        chart.setChartTitle({"Amplitude of the tidal constituents of the water level along the node line (m)"});
        chart.setAxisTitle(ChartAxis::Left, "Amplitude (m)");
        drawConstituents(
            chart, analysis, analysis.levels.size(),
            [&](std::size_t n, Constituent c) -> std::optional<double> { return analysis.levels[n][c].amplitude; });
    } else {
        // The shallow-water tides have an amplification only where H1 has
        // enough of them to give a phase; otherwise the title says why they are missing.
        bool shallowDrawn = false;
        for (Constituent c : {Constituent::M4, Constituent::MS4, Constituent::M6})
            for (const analysis::NodeTide& node : line)
                shallowDrawn = shallowDrawn || node.amplification[analysis::indexOf(c)];
        chart.setChartTitle(
            {"Amplification of the tidal constituents along the node line (amplitude / amplitude at H1)",
             shallowDrawn
                 ? "M4, MS4 and M6 arise inside the estuary: their lines start hidden (tick them in the legend)"
                 : "M4, MS4 and M6 arise inside the estuary: at H1 they are too small (under 1 % of M2) to compare "
                   "with"});
        chart.setAxisTitle(ChartAxis::Left, "Amplification (-)");
        drawConstituents(chart, analysis, line.size(),
                         [&](std::size_t n, Constituent c) { return line[n].amplification[analysis::indexOf(c)]; });
    }
}

void drawPhaseLags(Chart& chart, const analysis::HarmonicAnalysis& analysis,
                   const std::vector<analysis::NodeTide>& line, LagUnit unit) {
    const bool minutes = unit == LagUnit::Minutes;
    chart.setChartTitle({minutes ? "Phase lag of the tidal constituents behind H1 along the node line (minutes)"
                                 : "Phase lag of the tidal constituents behind H1 along the node line (degrees)"});
    chart.setAxisTitle(ChartAxis::Left, minutes ? "Phase lag (minutes)" : "Phase lag (degrees)");
    drawConstituents(chart, analysis, line.size(), [&](std::size_t n, Constituent c) {
        const int i = analysis::indexOf(c);
        return minutes ? line[n].phaseLagMinutes[i] : line[n].phaseLagDegrees[i];
    });
}

void drawAsymmetry(Chart& chart, const std::vector<analysis::NodeTide>& line) {
    clearSlots(chart);
    QVector<double> xs, ratios, phases;
    QStringList labels;
    for (std::size_t n = 0; n < line.size(); ++n) {
        xs.append(static_cast<double>(n));
        ratios.append(line[n].m4m2Ratio.value_or(kGap));
        phases.append(line[n].asymmetryPhase.value_or(kGap));
        labels.append(nodeLabel(n));
    }
    chart.appendPoints(kRatioSlot, xs, ratios, labels);
    chart.appendPoints(kAsymmetrySlot, xs, phases, labels);
    setTitleIfDrawn(chart, kRatioSlot, ratios, "M4 / M2 amplitude ratio");
    setTitleIfDrawn(chart, kAsymmetrySlot, phases, "2 G(M2) - G(M4)");
}

void clearSlots(Chart& chart) {
    for (int slot = 1; slot <= chart.slotCount(); ++slot) {
        chart.clear(slot);
        chart.setTitle(slot, {});
    }
}

}  // namespace zova::gui
