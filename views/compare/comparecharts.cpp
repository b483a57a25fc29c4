// Drawing the comparison of runs and measurements.
#include "comparecharts.h"

#include <QVector>
#include <algorithm>
#include <cmath>
#include <limits>

#include "views/chart/chart.h"

namespace zova::gui {

namespace {

constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
constexpr double kMsPerDay = 86'400'000;
constexpr int kMarkPixels = 9;  // the height of a measurement's mark on the time chart

QString nodeLabel(std::size_t index) { return "H" + QString::number(index + 1); }

void emptySlot(Chart& chart, int slot) {
    chart.clear(slot);
    chart.setTitle(slot, {});
}

// Every run slot emptied, then the runs drawn into theirs.
template <typename Fill>
void drawRuns(Chart& chart, const std::vector<DrawnRun>& runs, Fill fill) {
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
    return colours[std::clamp(slot, 1, kRunSlots) - 1];
}

double dayOf(compare::Moment m) { return static_cast<double>(m) / kMsPerDay; }

void setUpAlongLineChart(Chart& chart, AlongLine quantity) {
    for (int slot = 1; slot <= kRunSlots; ++slot) chart.addSlot(runColour(slot));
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
    if (!run.summary || n >= run.summary->size()) return std::nullopt;
    const compare::NodeTide& node = (*run.summary)[n];
    switch (quantity) {
        case AlongLine::Range: return node.range;
        case AlongLine::Mean: return node.mean;
        case AlongLine::M2Amplitude: return node.m2Amplitude;
        case AlongLine::M2Lag: return n < run.lags.size() ? run.lags[n] : std::nullopt;
    }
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
            ys.append(alongLineValue(run, quantity, n).value_or(kGap));
            labels.append(nodeLabel(n));
        }
        chart.appendPoints(run.slot, xs, ys, labels);
    });
    // One slot a dot: a slot of one point draws it as a dot.
    while (chart.slotCount() < kRunSlots + static_cast<int>(measured.size())) {
        const int slot = chart.addSlot(kMeasuredColour);
        chart.setSinglePointAsDot(slot, true);
    }
    for (int slot = kRunSlots + 1; slot <= chart.slotCount(); ++slot) emptySlot(chart, slot);
    for (std::size_t i = 0; i < measured.size(); ++i) {
        const int slot = kRunSlots + 1 + static_cast<int>(i);
        chart.append(slot, measured[i].node - 1, measured[i].value,
                     nodeLabel(static_cast<std::size_t>(measured[i].node - 1)));
        if (i == 0) chart.setTitle(slot, "measured");
    }
}

void setUpTimeChart(Chart& chart) {
    for (int slot = 1; slot <= kRunSlots; ++slot) chart.addSlot(runColour(slot));
    chart.addSlot(kMeasuredColour);  // kMeasuredSlot
    chart.addSlot(Qt::transparent);  // kDateLabelSlot: labels only, no line
    chart.setLegendBold(true);
    chart.setEndSpace(ChartAxis::Left, 12);
    chart.setAxisTitle(ChartAxis::Left, "Water level (m)");
    chart.setHint("Right-click for the picture, Ctrl+C to copy it");
}

void drawTimeChart(Chart& chart, int node, const std::vector<DrawnRun>& runs,
                   const std::vector<compare::Measurement>& measured, compare::Moment from, compare::Moment until,
                   int plotHeight) {
    const auto shown = [&](compare::Moment t) { return t >= from && t < until; };
    chart.setChartTitle({"Water level at H" + QString::number(node) + " against time"});
    std::optional<compare::Moment> first, last;
    const auto span = [&](compare::Moment t) {
        first = first ? std::min(*first, t) : t;
        last = last ? std::max(*last, t) : t;
    };
    double low = std::numeric_limits<double>::infinity(), high = -low;
    drawRuns(chart, runs, [&](const DrawnRun& run) {
        if (!run.times || run.levels.empty()) return;
        QVector<double> xs, ys;
        xs.reserve(static_cast<qsizetype>(run.levels.size()));
        ys.reserve(static_cast<qsizetype>(run.levels.size()));
        for (std::size_t i = 0; i < run.levels.size(); ++i) {
            const compare::Moment t = (*run.times)[i];
            if (!shown(t)) continue;
            xs.append(dayOf(t));
            ys.append(run.levels[i]);
            low = std::min(low, run.levels[i]);
            high = std::max(high, run.levels[i]);
            span(t);
        }
        chart.appendPoints(run.slot, xs, ys);
    });

    // The measurements: a short upright mark each, apart from its neighbours.
    emptySlot(chart, kMeasuredSlot);
    std::vector<compare::Measurement> inside;
    for (const compare::Measurement& m : measured) {
        if (!shown(m.time)) continue;
        inside.push_back(m);
        low = std::min(low, m.level);
        high = std::max(high, m.level);
    }
    if (!inside.empty()) {
        const double perPixel = high > low ? (high - low) / std::max(plotHeight, 50) : 0.01;
        const double half = 0.5 * kMarkPixels * perPixel, apart = 1e-7;
        QVector<double> xs, ys;
        for (const compare::Measurement& m : inside) {
            const double x = dayOf(m.time);
            xs << x - apart << x + apart << x + 2 * apart;
            ys << m.level - half << m.level + half << kGap;
            span(m.time);
        }
        chart.appendPoints(kMeasuredSlot, xs, ys);
        chart.setTitle(kMeasuredSlot, "measured");
    }

    // Dates at midnights, at most about a dozen; over a few days every six hours.
    emptySlot(chart, kDateLabelSlot);
    if (!first) return;
    const auto day = static_cast<std::int64_t>(kMsPerDay);
    const std::int64_t days = *last / day - *first / day + 1;
    const bool hours = days <= 4;
    const std::int64_t stride = hours ? day / 4 : std::max<std::int64_t>(1, (days + 11) / 12) * day;
    QVector<double> xs, ys;
    QStringList labels;
    for (compare::Moment t = *first / day * day; t <= *last; t += stride) {
        if (t < *first) continue;
        xs.append(dayOf(t));
        ys.append(kGap);
        const std::string label = compare::momentText(t);
        labels.append(QString::fromStdString(hours ? label : label.substr(0, 10)));
    }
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
