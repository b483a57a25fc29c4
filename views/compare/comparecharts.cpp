// Drawing the comparison of runs and measurements.
#include "comparecharts.h"

#include <QVector>
#include <algorithm>
#include <cmath>
#include <limits>

#include "views/chart/chart.h"

namespace zova::gui {

namespace {

// The y of a point without a value: a node where a run lacks the quantity, and the date labels'
// points, which carry only an x and a label.
constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
// Moments count milliseconds, so dayOf turns 129,600,000 into 1.5.
constexpr double kMsPerDay = 86'400'000;
constexpr double kTimeDot = 5;  // pixels: measurements every few minutes stay apart over a day

// Index 0 gives "H1": x positions are 0-based, while node names are 1-based.
QString nodeLabel(std::size_t index) { return "H" + QString::number(index + 1); }

// Clearing the points and the title leaves the slot as if unused until something is drawn into it
// again.
void emptySlot(Chart& chart, int slot) {
    chart.clear(slot);
    chart.setTitle(slot, {});
}

// Every run slot emptied, then the runs drawn into theirs.
template <typename Fill>
void drawRuns(Chart& chart, const std::vector<DrawnRun>& runs, Fill fill) {
    // All seven slots are emptied first, so a run unticked since the last drawing disappears; then
    // only the runs passed in are filled and titled.
    for (int slot = 1; slot <= kRunSlots; ++slot) emptySlot(chart, slot);
    for (const DrawnRun& run : runs) {
        fill(run);
        chart.setTitle(run.slot, run.name);
    }
}

}  // namespace

QColor runColour(int slot) {
    static const QColor colours[kRunSlots] = {
        Qt::black, {68, 102, 163}, {243, 156, 53}, {0, 160, 0}, {160, 82, 45}, {120, 60, 200}, {0, 165, 165},
    };
    // Slots outside 1 .. 7 are clamped to the nearest one; e.g. slot 3 takes colours[2].
    return colours[std::clamp(slot, 1, kRunSlots) - 1];
}

double dayOf(compare::Moment m) { return static_cast<double>(m) / kMsPerDay; }

void setUpAlongLineChart(Chart& chart, AlongLine quantity) {
    // The run slots go first so the dots' slot is the one after them, the number kMeasuredSlot
    // names.
    for (int slot = 1; slot <= kRunSlots; ++slot) chart.addSlot(runColour(slot));
    chart.addSlot(kMeasuredColour, SlotKind::Points);  // kMeasuredSlot
    chart.setLegendBold(true);
    chart.setEndSpace(ChartAxis::Left, 12);
    chart.setHint("Right-click for the picture, Ctrl+C to copy it");
    switch (quantity) {
        case AlongLine::Range:
            chart.setChartTitle({"Tidal range along the node line (highest - lowest level)"});
            chart.setAxisTitle(ChartAxis::Left, "Tidal range (m)");
            break;
        case AlongLine::Mean:
            chart.setChartTitle({"Mean water level along the node line"});
            chart.setAxisTitle(ChartAxis::Left, "Mean level (m)");
            break;
        case AlongLine::M2Amplitude:
            chart.setChartTitle({"M2 amplitude along the node line"});
            chart.setAxisTitle(ChartAxis::Left, "M2 amplitude (m)");
            break;
        case AlongLine::M2Lag:
            chart.setChartTitle({"M2 phase lag behind H1 along the node line"});
            chart.setAxisTitle(ChartAxis::Left, "Phase lag (degrees)");
            break;
    }
}

std::optional<double> alongLineValue(const DrawnRun& run, AlongLine quantity, std::size_t n) {
    // No value when the run has no summary or the index is past its last node.
    if (!run.summary || n >= run.summary->size()) return std::nullopt;
    const compare::NodeTide& node = (*run.summary)[n];
    switch (quantity) {
        case AlongLine::Range: return node.range;
        case AlongLine::Mean: return node.mean;
        case AlongLine::M2Amplitude: return node.m2Amplitude;
        // The lag comes from the run's own lag list, which may be shorter than the summary.
        case AlongLine::M2Lag: return n < run.lags.size() ? run.lags[n] : std::nullopt;
    }
    // Reached only by a value outside the four quantities.
    return std::nullopt;
}

void drawAlongLine(Chart& chart, AlongLine quantity, const std::vector<DrawnRun>& runs,
                   const std::vector<MeasuredAtNode>& measured) {
    drawRuns(chart, runs, [&](const DrawnRun& run) {
        QVector<double> xs, ys;
        QStringList labels;
        const std::size_t nodes = run.summary ? run.summary->size() : 0;
        for (std::size_t n = 0; n < nodes; ++n) {
            xs.append(static_cast<double>(n));
            // A node without the quantity still takes an x and a label, with kGap as its y.
            ys.append(alongLineValue(run, quantity, n).value_or(kGap));
            labels.append(nodeLabel(n));
        }
        chart.appendPoints(run.slot, xs, ys, labels);
    });
    emptySlot(chart, kMeasuredSlot);
    for (const MeasuredAtNode& m : measured)
        chart.append(kMeasuredSlot, m.node - 1, m.value, nodeLabel(static_cast<std::size_t>(m.node - 1)));
    // Titled only when there are dots.
    if (!measured.empty()) chart.setTitle(kMeasuredSlot, "measured");
}

void setUpTimeChart(Chart& chart) {
    for (int slot = 1; slot <= kRunSlots; ++slot) chart.addSlot(runColour(slot));
    // The measured dots get a point size of their own here; the transparent slot after them
    // carries only the date labels.
    chart.setPointSize(chart.addSlot(kMeasuredColour, SlotKind::Points), kTimeDot);  // kMeasuredSlot
    chart.addSlot(Qt::transparent);                                                  // kDateLabelSlot: labels only
    chart.setLegendBold(true);
    chart.setEndSpace(ChartAxis::Left, 12);
    chart.setAxisTitle(ChartAxis::Left, "Water level (m)");
    chart.setHint("Right-click for the picture, Ctrl+C to copy it");
}

void drawTimeChart(Chart& chart, int node, const std::vector<DrawnRun>& runs,
                   const std::vector<compare::Measurement>& measured, compare::Moment from, compare::Moment until) {
    // Half-open: a moment equal to `until` is left out.
    const auto shown = [&](compare::Moment t) { return t >= from && t < until; };
    chart.setChartTitle({"Water level at H" + QString::number(node) + " against time"});
    std::optional<compare::Moment> first, last;
    // first and last follow the extent of everything drawn, runs and measurements together; the
    // date labels are placed over that extent.
    const auto span = [&](compare::Moment t) {
        first = first ? std::min(*first, t) : t;
        last = last ? std::max(*last, t) : t;
    };
    drawRuns(chart, runs, [&](const DrawnRun& run) {
        // A run without times or levels draws nothing; its slot stays emptied and untitled.
        if (!run.times || run.levels.empty()) return;
        QVector<double> xs, ys;
        xs.reserve(static_cast<qsizetype>(run.levels.size()));
        ys.reserve(static_cast<qsizetype>(run.levels.size()));
        for (std::size_t i = 0; i < run.levels.size(); ++i) {
            // times and levels are read side by side by index, so times must have at least as many
            // entries as levels.
            const compare::Moment t = (*run.times)[i];
            if (!shown(t)) continue;
            xs.append(dayOf(t));
            ys.append(run.levels[i]);
            span(t);
        }
        chart.appendPoints(run.slot, xs, ys);
    });

    // The measurements: a dot each.
    emptySlot(chart, kMeasuredSlot);
    QVector<double> dotXs, dotYs;
    for (const compare::Measurement& m : measured) {
        if (!shown(m.time)) continue;
        dotXs.append(dayOf(m.time));
        dotYs.append(m.level);
        span(m.time);
    }
    if (!dotXs.isEmpty()) {
        chart.appendPoints(kMeasuredSlot, dotXs, dotYs);
        chart.setTitle(kMeasuredSlot, "measured");
    }

    // Dates at midnights, at most about a dozen; over a few days every six hours.
    emptySlot(chart, kDateLabelSlot);
    if (!first) return;
    const auto day = static_cast<std::int64_t>(kMsPerDay);
    // Calendar days touched: first on day 10 and last on day 12 give 12 - 10 + 1 = 3.
    const std::int64_t days = *last / day - *first / day + 1;
    const bool hours = days <= 4;
    // Up to four days: every six hours. Beyond that, whole days in steps of ceil(days / 12): over
    // 30 days, (30 + 11) / 12 = 3, so a label every third midnight, about ten in all.
    const std::int64_t stride = hours ? day / 4 : std::max<std::int64_t>(1, (days + 11) / 12) * day;
    QVector<double> xs, ys;
    QStringList labels;
    // Starts at midnight of the first day and skips the marks before `first`.
    for (compare::Moment t = *first / day * day; t <= *last; t += stride) {
        if (t < *first) continue;
        xs.append(dayOf(t));
        ys.append(kGap);
        const std::string label = compare::momentText(t);
        // Daily labels keep the first ten characters of momentText.
        labels.append(QString::fromStdString(hours ? label : label.substr(0, 10)));
    }
    // e.g. first at 07:00 and last at 10:00 on one day: the marks 00:00 and 06:00 fall before
    // first and 12:00 after last, so the two ends are labelled.
    if (labels.isEmpty()) {  // less than a day without a midnight: its ends
        for (const compare::Moment t : {*first, *last}) {
            xs.append(dayOf(t));
            ys.append(kGap);
            labels.append(QString::fromStdString(compare::momentText(t)));
        }
    }
    chart.appendPoints(kDateLabelSlot, xs, ys, labels);
}

}  // namespace zova::gui
