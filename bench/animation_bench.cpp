// Speed of the tide animated along the node line on the largest table (50
// branches, 99 days at 5 minutes: 28,512 rows), in three node-graph charts
// with three ticked times: the first play (the run's highest and lowest
// found and drawn), the cost of one frame (three charts moved on and drawn),
// and the frames a second drawn while playing at each speed (frames between
// output rows interpolated).
//   --model FILE.zvf   run this model instead of the largest table
//   --demo             show the window on the screen and keep playing
//   --picture FILE     after two seconds of playing, save the window's picture
// Usage: [QT_QPA_PLATFORM=offscreen] animation_bench [--model FILE] [--demo] [--picture FILE]
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/benchmodels.h"
#include "bench/windowtiming.h"
#include "model/modelfile.h"
#include "results/longitudinal/nodegraph.h"
#include "simulation/run.h"
#include "support/fakeui.h"
#include "views/chart/chart.h"
#include "views/common/look.h"
#include "views/longitudinal/tideanimation.h"

using zova::LineQuantity;
using zova::gui::Chart;
using zova::gui::ChartAxis;
using zova::gui::TideAnimation;
using zova::gui::TideAnimationControl;

namespace {

using zova::bench::millisecondsSince;

// The node graphs' look, with ticked times at a quarter, half and three
// quarters of the run drawn in slots 1 to 3 of 5.
void lookOfNodeGraph(Chart& chart, const zova::RunResults& results, LineQuantity quantity) {
    const QColor colours[5] = {{68, 102, 163}, {243, 156, 53}, {255, 0, 255}, {192, 192, 192}, Qt::black};
    for (const QColor& c : colours) chart.addSlot(c);
    chart.setChartTitle({QString::fromStdString(zova::nodeGraphChartTitle(quantity, "Bench"))});
    chart.setAxisTitle(ChartAxis::Left, QString::fromStdString(std::string(zova::nodeGraphAxisTitle(quantity))));
    chart.setMinorTicks(ChartAxis::Bottom, 8, 2);
    chart.setEndSpace(ChartAxis::Left, 5);
    chart.setLegendBold(true);
    std::vector<bool> ticked(results.grid_H.rowCount(), false);
    for (int quarter = 1; quarter <= 3; ++quarter) ticked[quarter * results.dataRows() / 4] = true;
    const zova::NodeGraphs graphs = zova::drawNodeGraphs(results, ticked);
    const std::vector<zova::NodeLine>& lines = graphs.lines(quantity);
    for (std::size_t s = 0; s < lines.size(); ++s) {
        const int slot = static_cast<int>(s) + 1;
        chart.setTitle(slot, QString::fromStdString(lines[s].title));
        for (const zova::NodeLinePoint& p : lines[s].points)
            chart.append(slot, p.x, p.y, QString::fromStdString(p.label));
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool demo = false;
    QString picture, modelFile;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--demo") == 0) demo = true;
        else if (std::strcmp(argv[i], "--picture") == 0 && i + 1 < argc) picture = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--model") == 0 && i + 1 < argc) modelFile = QString::fromLocal8Bit(argv[++i]);
    }
    if (!demo && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zova::gui::look::loadFonts();

    zova::Model model = zova::bench::fiftyBranches("5", "1", "99");
    if (!modelFile.isEmpty()) {
        model = zova::Model{};
        if (const zova::LoadResult loaded = zova::loadModelFile(modelFile.toStdString(), model);
            loaded.status != zova::LoadStatus::Loaded) {
            std::fprintf(stderr, "%s\n", loaded.message.c_str());
            return 1;
        }
    }
    zova::RunResults results;
    zova::testing::FakeUserInterface ui;
    QElapsedTimer timer;
    timer.start();
    zova::CalculationRun(results).Calculate1Click(model, ui);
    if (!results.hasResults()) {
        std::fprintf(stderr, "the run left no results\n");
        return 1;
    }
    std::printf("run: %d nodes, %d rows, %.0f ms\n", results.nrnode, results.dataRows(), millisecondsSince(timer));

    QWidget window;
    window.setWindowTitle("Tide animation along the node line");
    window.resize(1500, 900);
    auto* column = new QVBoxLayout(&window);
    Chart* charts[3];
    for (int i = 0; i < 3; ++i) {
        charts[i] = new Chart(&window);
        lookOfNodeGraph(*charts[i], results, zova::kLineQuantities[static_cast<std::size_t>(i)]);
    }
    auto* control = new TideAnimationControl(results, charts[0], charts[1], charts[2], &window);
    column->addWidget(control);
    for (Chart* chart : charts) column->addWidget(chart, 1);
    window.show();
    for (Chart* chart : charts) chart->redraw();
    TideAnimation& animation = *control->animation();

    timer.restart();
    animation.setRow(1);  // the first showing: the run's highest and lowest found and drawn
    for (Chart* chart : charts) chart->redraw();
    std::printf("first showing (envelope over all rows, three charts drawn): %.1f ms\n", millisecondsSince(timer));

    if (demo) {
        control->speedBox()->setCurrentIndex(1);
        animation.play();
        if (!picture.isEmpty())
            QTimer::singleShot(2500, &window, [&] {
                const bool ok = window.grab().save(picture);
                std::printf("picture %s%s\n", qPrintable(picture), ok ? "" : ": FAILED");
            });
        return app.exec();
    }

    // One frame as the timer makes it: the line moved on to a moment between
    // two rows, then the event loop draws the three charts (each change only
    // asks for a drawing).
    int drawn = 0;
    QObject::connect(charts[0], &Chart::beforeAxesDrawn, [&] { ++drawn; });
    QApplication::processEvents();
    std::vector<double> frames;
    drawn = 0;
    for (int i = 0; i < 201; ++i) {
        timer.restart();
        animation.setPosition(1 + i * 0.37);  // between rows, as most frames are
        QApplication::processEvents();
        frames.push_back(millisecondsSince(timer));
    }
    std::sort(frames.begin(), frames.end());
    std::printf(
        "frame, three charts %d x %d of %d nodes: median %.2f ms, 95th percentile %.2f ms, %d drawings of 201 "
        "(40 ms allows 25 a second)\n",
        charts[0]->width(), charts[0]->height(), results.nrnode, frames[frames.size() / 2],
        frames[frames.size() * 95 / 100], drawn);

    // Playing on the timer at each speed: frames drawn a second.
    for (int speed = 0; speed < static_cast<int>(TideAnimation::speeds().size()); ++speed) {
        animation.setSpeedIndex(speed);
        drawn = 0;
        const double startPosition = animation.position();
        animation.play();
        QElapsedTimer playing;
        playing.start();
        while (playing.elapsed() < 2000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        animation.pause();
        const double seconds = playing.elapsed() / 1000.0;
        double rows = animation.position() - startPosition;
        if (rows < 0) rows += results.dataRows();
        std::printf(
            "playing at %-20s: %5.1f frames a second drawn (timer every %d ms, %.2f rows a frame), %6.1f rows a "
            "second\n",
            TideAnimation::speeds()[speed].caption, drawn / seconds, animation.frameIntervalMs(),
            animation.rowsPerFrame(), rows / seconds);
    }
    animation.stop();
    return 0;
}
