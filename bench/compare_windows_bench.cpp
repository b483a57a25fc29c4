// Speed of the comparison window (offscreen): keeping a run of the largest
// table (50 branches, 99 days at 5 minutes: 28,512 rows), the window opening
// with six such kept runs beside the current one and two observation files,
// the time chart over three days and over the whole run, a run unticked; and
// the calibration dialog on the convergent example against two observation
// files, from Calibrate to its outcome.
// Usage: QT_QPA_PLATFORM=offscreen compare_windows_bench
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "bench/benchgauges.h"
#include "bench/benchmodels.h"
#include "bench/quietuser.h"
#include "bench/windowtiming.h"
#include "compare/computedlevels.h"
#include "compare/session.h"
#include "model/modelfile.h"
#include "simulation/engine.h"
#include "views/chart/chart.h"
#include "views/common/look.h"
#include "views/compare/calibrationdialog.h"
#include "views/compare/compareform.h"

namespace {

using zova::bench::measure;
using zova::bench::millisecondsSince;
using namespace zova;
using zova::bench::QuietUser;
using zova::bench::settle;

// The folder name includes the process id, so parallel runs of this benchmark do not share files.
// main creates the folder first and removes it at the end.
const std::filesystem::path kFolder =
    std::filesystem::temp_directory_path() / ("zova-compare-bench-" + std::to_string(::getpid()));

// Observation files of `nodes` from a run's own levels, hourly, written and read back.
void addGauges(compare::ComparisonSession& session, const RunResults& run, std::initializer_list<int> nodes) {
    // The row moments are computed once and reused for every gauge node.
    const std::vector<compare::Moment> rows = compare::rowMoments(run);
    for (int node : nodes) {
        const compare::NodeLevels levels = compare::nodeLevels(run, node, rows);
        std::vector<compare::Measurement> m;
        // Taking every 12th 5-minute row gives hourly measurements. Each measurement is the
        // computed level plus 1 cm.
        for (std::size_t i = 0; i < levels.times.size(); i += 12)
            m.push_back({levels.times[i], levels.levels[i] + 0.01});
        const std::string path = (kFolder / ("h" + std::to_string(node) + ".csv")).string();
        std::ofstream(path, std::ios::binary) << compare::observationFileText(m, "date,level", 3);
        // A refused file is reported on standard error, and the loop goes on with the next node.
        if (const auto refused = session.addObservations(path, node)) std::fprintf(stderr, "%s\n", refused->c_str());
    }
}

void largestTable(UserInterface& ui) {
    Model model = bench::fiftyBranches("5", "1", "99");
    model.setText(field::jobname, "Fifty");
    RunResults results;
    QElapsedTimer timer;
    timer.start();
    if (runModel(model, results).outcome != RunOutcome::Completed) std::fprintf(stderr, "run failed\n");
    std::printf("run of 50 branches, 99 days at 5 minutes: %d rows in %.1f s\n", results.dataRows(),
                millisecondsSince(timer) / 1000);

    compare::ComparisonSession session;
    // Each step starts a new run and keeps the same results. After six steps the session holds six
    // kept runs.
    const auto keep = measure(6, [&](int i) {
        session.newRun();
        session.keep(results, "kept " + std::to_string(i + 1));
    });
    std::printf(
        "\"Keep this run\" (levels read, range, mean and M2 of 51 nodes): median %6.1f ms, worst %6.1f ms (6 runs)\n",
        keep.median, keep.worst);
    // One more newRun leaves the six kept runs beside a current run, to which the two gauges are
    // then added.
    session.newRun();
    addGauges(session, results, {11, 31});

    gui::CompareHost host;
    // The form is destroyed at the end of the lambda, so every measured opening builds the window
    // from scratch.
    const auto open = [&] {
        gui::TCompareForm form(results, model, session, ui, host);
        form.show();
        settle();
    };
    // The first opening is timed on its own. The printed figure attributes it to making the
    // current run's summary, which the later openings do not include.
    QElapsedTimer first;
    first.start();
    open();
    std::printf(
        "comparison window opens, current run + six kept runs of %d rows, two observation files:\n"
        "  first opening (the current run's summary made): %6.1f ms\n",
        results.dataRows(), millisecondsSince(first));
    const auto again = measure(5, [&](int) { open(); });
    std::printf("  later openings:                                  median %6.1f ms, worst %6.1f ms (5 runs)\n",
                again.median, again.worst);

    gui::TCompareForm form(results, model, session, ui, host);
    form.show();
    settle();
    form.pages()->setCurrentIndex(1);
    settle();
    const auto days = measure(5, [&](int i) {
        // Indices 10 to 14 differ from step to step, so each step changes the node and forces a
        // new time chart.
        form.timeNode()->setCurrentIndex(10 + i);
        settle();
    });
    std::printf("  time chart, seven runs over 3 days, another node:  median %6.1f ms, worst %6.1f ms (5 runs)\n",
                days.median, days.worst);
    // Choosing the last entry of timeDays selects the span that the next figure reports as the
    // whole run.
    form.timeDays()->setCurrentIndex(form.timeDays()->count() - 1);
    settle();
    const auto whole = measure(5, [&](int i) {
        form.timeNode()->setCurrentIndex(20 + i);
        settle();
    });
    std::printf("  time chart, seven runs over the whole run:        median %6.1f ms, worst %6.1f ms (5 runs)\n",
                whole.median, whole.worst);
    form.pages()->setCurrentIndex(0);
    settle();
    const auto tick = measure(6, [&](int i) {
        // Items 1, 2 and 3 are cycled twice, so each run is flipped once and then flipped back.
        // The list ends as it began.
        QListWidgetItem* item = form.runList()->item(1 + i % 3);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        settle();
    });
    std::printf("  a run ticked or unticked (four charts, two tables): median %6.1f ms, worst %6.1f ms (6 runs)\n",
                tick.median, tick.worst);
}

void calibrationDialog() {
    Model model;
    if (loadModelFile(ZOVA_EXAMPLES "/convergent-estuary.zvf", model).status != LoadStatus::Loaded) {
        std::fprintf(stderr, "no convergent example\n");
        return;
    }
    // This subfolder keeps the calibration gauges apart from h11.csv and h31.csv, and it is
    // removed along with kFolder.
    const std::filesystem::path folder = kFolder / "convergent";  // apart from the gauges of the other figures
    std::filesystem::create_directories(folder);
    const std::vector<compare::ObservationSeries> series = bench::gaugeFiles(model, folder);
    int runs = 0;
    double factor = 0;
    // Each of the three steps builds a fresh dialog and waits up to 60 s while qWaitFor processes
    // events. runs and factor keep the last step's values.
    const auto calibrate = measure(3, [&](int) {
        gui::CalibrationDialog dialog(model, series);
        dialog.show();
        dialog.start();
        if (!QTest::qWaitFor([&] { return !dialog.running(); }, 60000))
            std::fprintf(stderr, "calibration still running\n");
        runs = dialog.calibration()->runs;
        factor = dialog.calibration()->factor;
    });
    std::printf(
        "calibration dialog, convergent example (30 days) against two observation files:\n"
        "  Calibrate to outcome: median %6.1f ms, worst %6.1f ms (3 runs); %d runs, factor %.4f\n",
        calibrate.median, calibrate.worst, runs, factor);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gui::look::loadFonts();
    // The folder must exist before calibrationDialog and addGauges write files into it.
    std::filesystem::create_directories(kFolder);
    QuietUser ui;
    calibrationDialog();
    largestTable(ui);
    // Everything under kFolder is removed, including the convergent subfolder.
    std::filesystem::remove_all(kFolder);
    return 0;
}
