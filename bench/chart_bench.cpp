// Speed of the chart adapter on the largest time series graph (six lines of
// 28,512 points, 99 days at 5 minutes) and on a small node graph chart as the
// animation redraws it. Prints the figures; --picture FILE also writes the
// time series chart (PNG, BMP or SVG by extension) to look at.
// Usage: QT_QPA_PLATFORM=offscreen chart_bench [--rows N] [--picture FILE]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/windowtiming.h"
#include "text/datetime.h"
#include "views/chart/chart.h"
#include "views/common/look.h"

using zova::ValueAxis;
using zova::gui::Chart;
using zova::gui::ChartAxis;
using zova::gui::SlotKind;

namespace {

using zova::bench::median;
using zova::bench::millisecondsSince;

// fillTimeSeries addresses these colours as slots 1 to 6, in this order, because lookOfTimeSeries
// adds one slot per colour before any other slot exists.
const QColor kSeriesColours[6] = {{0, 202, 0}, Qt::black, {255, 0, 255}, {0, 0, 255}, {255, 0, 0}, {128, 128, 0}};

// The look the time series window gives its chart.
void lookOfTimeSeries(Chart& chart) {
    for (const QColor& c : kSeriesColours) chart.addSlot(c);
    // The right margin of 270 pixels is far wider than the others, which leaves room for the
    // legend placed just below.
    chart.setPlotMargins(QMargins(100, 80, 270, 45));
    chart.setBottomLabelRoom(88);
    // This reads the chart's current width, so lookOfTimeSeries must be called after resize. At
    // 1725 pixels wide the legend's x is 1475, inside the right margin that begins at 1725 − 270 =
    // 1455.
    chart.setLegendAt(QPoint(chart.width() - 250, 81));
    chart.setChartTitleFont(zova::gui::look::tahomaPixels(16, true));
    chart.setBottomLabelsTurned(true);
    chart.setTickLength(ChartAxis::Bottom, 5, 4);
    chart.setMinorTicks(ChartAxis::Bottom, 4, 2);
    chart.setEndSpace(ChartAxis::Bottom, 1);
    // Both value axes get the same minor ticks and end space, because fillTimeSeries moves slots 4
    // and 5 onto the right axis.
    for (ChartAxis a : {ChartAxis::Left, ChartAxis::Right}) {
        chart.setMinorTicks(a, 1, 1);
        chart.setEndSpace(a, 10);
    }
    // Only the right axis draws a dashed grid. The left axis keeps its ticks without grid lines.
    chart.setGrid(ChartAxis::Right, true, Qt::DashLine);
}

// Six series over `rows` 5-minute rows from 01/01/2026 00:00, labelled as
// the time axis does over long spans (first, last, every second midnight)
// or short ones (midnight and noon).
void fillTimeSeries(Chart& chart, int rows) {
    // The start is day-and-minute based, so each row's time is found by adding 5 × r minutes. Row
    // 288 therefore falls on the second midnight.
    const zova::DayTime start{zova::encodeDate(2026, 1, 1), 0};
    // A span counts as long when it covers more than 20 days (28,800 minutes). The default 28,512
    // rows give 142,560 minutes, which is long. Any run of 5,760 rows or fewer uses the
    // midnight-and-noon labels.
    const bool longSpan = rows * 5 > 20 * 24 * 60;
    QVector<double> xs(rows);
    QStringList labels;
    labels.reserve(rows);
    int midnights = 0;
    for (int r = 0; r < rows; ++r) {
        xs[r] = r;
        const std::string text = zova::formatDayTime(start.plusMinutes(5LL * r));
        bool label = r == 0 || r == rows - 1;
        // Row 0 is already labelled, so the short-circuit skips the increment for it. In a long
        // span row 288 then makes midnights 1 and stays blank, and row 576 makes it 2 and is
        // labelled, so every second midnight after the start gets a label.
        if (!label && text.find("00:00") != std::string::npos) label = !longSpan || (++midnights % 2 == 0);
        if (!label && !longSpan && text.find("12:00") != std::string::npos) label = true;
        // Unlabelled rows get an empty string, so labels stays exactly as long as xs. appendPoints
        // takes the two side by side.
        labels << (label ? QString::fromStdString(text) : QString());
    }
    // Codes and suffixes are parallel arrays, one entry per series. They follow the three branches
    // of the ys formula: three levels, two discharges, one velocity.
    const char* codes[6] = {"H1", "H25", "H51", "Q1", "Q25", "V25"};
    const char* suffixes[6] = {" Waterlevels (ref. + m)", " Waterlevels (ref. + m)", " Waterlevels (ref. + m)",
                               " Discharges (m3/sec)",    " Discharges (m3/sec)",    " Velocities (m/sec)"};
    for (int j = 0; j < 6; ++j) {
        QVector<double> ys(rows);
        for (int r = 0; r < rows; ++r) {
            // Rows are 5 minutes apart, so row 12 is t = 1 hour.
            const double t = r * 5.0 / 60.0;  // hours
            // Each series sums two cosines with periods of 12.42 and 12 hours. The series are
            // phase-shifted by 0.4 radians per index, so the six lines do not overlap.
            const double tide = std::cos(2 * M_PI * t / 12.42 - 0.4 * j) + 0.25 * std::cos(2 * M_PI * t / 12.0);
            // Levels get 1.2 × tide plus a 0.1 offset per series. The discharges use factor (j −
            // 2), so Q1 peaks near 1850 × 1.25 and Q25 at twice that, about 4625. The velocity
            // uses 0.8.
            ys[r] = j < 3 ? 1.2 * tide + 0.1 * j : j < 5 ? 1850.0 * tide * (j - 2) : 0.8 * tide;
        }
        // Clearing first keeps each slot at exactly `rows` points, even if the chart was filled
        // before.
        chart.clear(j + 1);
        chart.setTitle(j + 1, QString(codes[j]) + suffixes[j]);
        chart.appendPoints(j + 1, xs, ys, labels);
    }
    // Slots 4 and 5 (Q1 and Q25) go to the right axis, so their values in the thousands do not
    // flatten the level lines on the left axis.
    chart.setValueAxis(4, ValueAxis::Right);
    chart.setValueAxis(5, ValueAxis::Right);
    // labels.first() and labels.last() are never empty: rows is at least 1, and the first and last
    // rows are always labelled.
    chart.setChartTitle(
        {"Scheldt estuary", " ",
         "Time Series Graph  H1  H25  H51  Q1  Q25  V25     " + labels.first() + " - " + labels.last()});
}

void benchTimeSeries(int rows, const QString& picture) {
    Chart chart;
    // The resize must come before lookOfTimeSeries, because the legend position is computed from
    // the chart's width.
    chart.resize(1725, 1020);  // the chart of a 1920 x 1080 screen's time series window
    chart.show();
    lookOfTimeSeries(chart);

    // The first figure covers building the labels, appending the points, the redraw and the
    // pending events together.
    QElapsedTimer timer;
    timer.start();
    fillTimeSeries(chart, rows);
    chart.redraw();
    QApplication::processEvents();
    std::printf("time series chart %d x %d, six lines of %d points:\n", chart.width(), chart.height(), rows);
    std::printf("  fill and first drawing      %8.1f ms\n", millisecondsSince(timer));

    // On even i slot 2 (H25) is hidden and on odd i it is shown. Every one of the 21 redraws
    // therefore follows a real visibility change.
    const double toggle = median(21, [&](int i) {
        chart.setSlotVisible(2, i % 2 != 0);
        chart.redraw();
    });
    std::printf("  redraw after legend toggle  %8.1f ms (median of 21)\n", toggle);
    const double axisSwitch = median(21, [&](int i) {
        // On odd i slot 1 (H1) goes to the left axis and on even i to the right. Each redraw after
        // the first has the line on a different axis than before.
        chart.setValueAxis(1, i % 2 ? ValueAxis::Left : ValueAxis::Right);
        chart.redraw();
    });
    std::printf("  redraw after axis switch    %8.1f ms (median of 21)\n", axisSwitch);

    QTemporaryDir dir;
    // Each format is saved five times into the temporary folder, which is deleted when dir goes
    // out of scope. Because ok is combined with &&, a single failed save marks that format FAILED.
    for (const char* name : {"chart.bmp", "chart.png", "chart.svg"}) {
        const QString file = dir.filePath(name);
        bool ok = true;
        const double save = median(5, [&](int) { ok = chart.savePicture(file) && ok; });
        std::printf("  save %-22s %8.1f ms (median of 5)%s\n", name, save, ok ? "" : "  FAILED");
    }
    // The user's picture is written once, outside any timing.
    if (!picture.isEmpty()) {
        const bool ok = chart.savePicture(picture);
        std::printf("  picture written to %s%s\n", qPrintable(picture), ok ? "" : ": FAILED");
    }
}

// Three charts of five lines on 51 nodes, like the node graphs; one moving
// line per chart over a faint envelope, redrawn per frame.
void benchAnimation() {
    constexpr int kNodes = 51;
    const QColor colours[5] = {{68, 102, 163}, {243, 156, 53}, {255, 0, 255}, {192, 192, 192}, Qt::black};
    // unique_ptr keeps all three shown charts alive at fixed addresses throughout the frame loop.
    std::vector<std::unique_ptr<Chart>> charts;
    QVector<double> xs(kNodes);
    QStringList labels;
    for (int k = 0; k < kNodes; ++k) {
        xs[k] = k;
        labels << "H" + QString::number(k + 1);
    }
    for (int c = 0; c < 3; ++c) {
        auto chart = std::make_unique<Chart>();
        chart->resize(1720, 320);
        chart->show();
        // Slots are added in this order: two faint envelope slots, five coloured line slots, then
        // the bed area. Slot 3 is thus the first coloured line, which every frame replaces.
        const int high = chart->addSlot(colours[0], SlotKind::Faint);
        const int low = chart->addSlot(colours[0], SlotKind::Faint);
        for (const QColor& colour : colours) chart->addSlot(colour);
        const int bed = chart->addSlot(QColor(190, 190, 190), SlotKind::Area);
        QVector<double> hi(kNodes), lo(kNodes), floor(kNodes);
        for (int k = 0; k < kNodes; ++k) {
            hi[k] = 2.5 - 0.01 * k;
            lo[k] = -2.0 + 0.02 * k;
            floor[k] = -12 + 0.08 * k;
        }
        // Only the first appended series carries the node labels. The low envelope and the bed are
        // appended without labels.
        chart->appendPoints(high, xs, hi, labels);
        chart->appendPoints(low, xs, lo);
        chart->appendPoints(bed, xs, floor);
        chart->setTitle(bed, "Bed");
        chart->setChartTitle({"Job Name: Scheldt   -   Waterlevels (0-level + m)"});
        chart->redraw();
        charts.push_back(std::move(chart));
    }
    QVector<double> ys(kNodes);
    // Across 101 frames the wave advances 0.1 radian per frame. The same ys is written to all
    // three charts within a frame, so one frame costs three clears, appends and redraws.
    const double frame = median(101, [&](int i) {
        for (auto& chart : charts) {
            for (int k = 0; k < kNodes; ++k) ys[k] = 2 * std::cos(0.1 * i - 0.12 * k);
            // Clearing slot 3 before appending keeps the moving line at 51 points, rather than
            // growing by 51 points every frame.
            chart->clear(3);
            chart->setTitle(3, "01/01/2026 00:00");
            chart->appendPoints(3, xs, ys, labels);
            chart->redraw();
        }
    });
    std::printf(
        "animation frame, three charts 1720 x 320 of 51 nodes: %.2f ms (median of 101; 40 ms allows 25 frames a "
        "second)\n",
        frame);
}

// Pictures of a node graph chart (automatic margins, legend on the right,
// short labels, the bed, an envelope) and of a single-branch chart (dots
// with value marks), written beside the time series picture.
void nodePictures(const QString& picture) {
    const QColor colours[5] = {{68, 102, 163}, {243, 156, 53}, {255, 0, 255}, {192, 192, 192}, Qt::black};
    Chart nodes;
    nodes.resize(1200, 330);
    nodes.show();
    nodes.setChartTitle({"Job Name: Scheldt   -   Waterlevels (0-level + m)"});
    nodes.setAxisTitle(ChartAxis::Left, "Waterlevels (0-level + m)");
    nodes.setMinorTicks(ChartAxis::Bottom, 8, 2);
    nodes.setEndSpace(ChartAxis::Left, 5);
    nodes.setLegendBold(true);
    // The slots follow the same order as in benchAnimation, so slots 3 to 5 are the first three
    // coloured lines, which the loop below fills.
    const int high = nodes.addSlot(colours[0], SlotKind::Faint);
    const int low = nodes.addSlot(colours[0], SlotKind::Faint);
    for (const QColor& c : colours) nodes.addSlot(c);
    const int bed = nodes.addSlot(QColor(190, 190, 190), SlotKind::Area);
    nodes.setTitle(high, "highest");
    nodes.setTitle(bed, "Bed");
    for (int k = 0; k < 51; ++k) {
        const QString label = "H" + QString::number(k + 1);
        nodes.append(high, k, 2.6 - 0.01 * k, label);
        nodes.append(low, k, -2.2 + 0.025 * k, label);
        nodes.append(bed, k, -4 + 0.07 * k, label);
        // Each of the three lines is phase-shifted by 1.3 radians, and its amplitude shrinks by
        // 0.8% per node.
        for (int s = 0; s < 3; ++s) nodes.append(3 + s, k, 2 * std::cos(1.3 * s - 0.12 * k) * (1 - 0.008 * k), label);
    }
    // The arguments fill the day digit with s + 1 and the hour digit with 2s. For example, s = 2
    // gives day 03 and hour 04.
    for (int s = 0; s < 3; ++s) nodes.setTitle(3 + s, QString("0%1/01/2026 0%2:00").arg(s + 1).arg(2 * s));
    // The picture name is split at its last dot, so "out/chart.png" yields "out/chart_nodes.png"
    // and "out/chart_single.png".
    const QString base = picture.left(picture.lastIndexOf('.'));
    const QString extension = picture.mid(picture.lastIndexOf('.'));
    std::printf("  node graph picture %s\n", nodes.savePicture(base + "_nodes" + extension) ? "written" : "FAILED");

    Chart single;
    single.resize(600, 300);
    single.show();
    single.setChartTitle({"Job Name: Single   -   Discharges (m3/sec)"});
    single.setAxisTitle(ChartAxis::Left, "Discharges (m3/sec)");
    // Each of the three slots holds a single point at x = 0, drawn as a dot with its value mark
    // instead of as a line.
    for (int s = 0; s < 3; ++s) {
        const int slot = single.addSlot(colours[s]);
        single.setTitle(slot, QString("0%1/01/2026 00:00").arg(s + 1));
        single.append(slot, 0, 1234.5 - 900 * s, "Q1");
        single.setSinglePointAsDot(slot, true);
        single.setValueMarks(slot, true);
    }
    std::printf("  single branch picture %s\n",
                single.savePicture(base + "_single" + extension) ? "written" : "FAILED");
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform is set only when none is given, so a caller can still choose another
    // platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Fonts are loaded before any chart is built, so the timings and pictures use the loaded
    // fonts.
    zova::gui::look::loadFonts();
    int rows = 28512;
    QString picture;
    // Arguments are read in pairs. A trailing unpaired argument and any unknown flag are ignored.
    // A non-numeric or non-positive --rows becomes 1 through atoi and max.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rows") == 0) rows = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--picture") == 0) picture = QString::fromLocal8Bit(argv[i + 1]);
    }
    benchTimeSeries(rows, picture);
    // Node pictures are only written when --picture is given, because their file names are derived
    // from that picture's name.
    if (!picture.isEmpty()) nodePictures(picture);
    benchAnimation();
    return 0;
}
