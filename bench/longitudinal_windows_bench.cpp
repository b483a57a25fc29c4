// Speed of the real node graph and statistics windows (offscreen) on the
// largest table (50 branches, 99 days at 5 minutes: 28,512 rows): the
// statistics window opening with all rows computed and drawn, recomputing
// over a range and over all rows, and a tick in the node graphs redrawn.
// Usage: QT_QPA_PLATFORM=offscreen longitudinal_windows_bench
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/benchmodels.h"
#include "bench/quietuser.h"
#include "bench/windowtiming.h"
#include "results/common/runresults.h"
#include "simulation/run.h"
#include "views/chart/chart.h"
#include "views/common/look.h"
#include "views/common/rowblocklist.h"
#include "views/longitudinal/nodegraphform.h"
#include "views/longitudinal/statisticsgraphform.h"

namespace {

using zova::bench::measure;
using zova::bench::millisecondsSince;
using Figures = zova::bench::Timings;

using namespace zova;
using zova::bench::QuietUser;
using zova::bench::settle;
using zova::gui::Chart;

// Counts the drawings of three charts, to be sure a measurement drew them.
struct DrawCount {
    // The connections capture this, so a DrawCount must be alive while the charts it watches draw.
    int drawings = 0;
    void watch(const std::array<Chart*, 3>& charts) {
        for (Chart* c : charts) QObject::connect(c, &Chart::beforeAxesDrawn, [this] { ++drawings; });
    }
};

void statisticsWindow(const RunResults& results, UserInterface& ui) {
    // Every step builds a new form with its own counter. Fewer than three drawings means at least
    // one chart was not drawn during the opening.
    const Figures open = measure(5, [&](int) {
        gui::TStatisticsGraphForm form(results, ui);
        DrawCount count;
        count.watch({form.chart(LineQuantity::H), form.chart(LineQuantity::Q), form.chart(LineQuantity::V)});
        form.show();
        settle();
        if (count.drawings < 3) std::fprintf(stderr, "statistics charts not drawn\n");
    });
    std::printf("statistics window opens, %d rows computed and drawn:  median %6.1f ms, worst %6.1f ms (5 runs)\n",
                results.dataRows(), open.median, open.worst);

    gui::TStatisticsGraphForm form(results, ui);
    form.show();
    settle();
    QTableView* list = form.dateList();
    QAction* subset = form.listMenu()->findChild<QAction*>("subset");
    QAction* all = form.listMenu()->findChild<QAction*>("all");
    const Figures range = measure(11, [&](int i) {
        const int first = 1000 + 10 * i;
        // Each block spans 19,000 rows, starting at 1000 and moving by 10 per step. The last block
        // runs from 1100 to 20,099, within the 28,512 rows.
        const QItemSelection block(list->model()->index(first, 0), list->model()->index(first + 18999, 0));
        // ClearAndSelect replaces the previous block instead of adding to it, so each command sees
        // exactly 19,000 rows.
        list->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
        subset->trigger();
        settle();
    });
    std::printf("  \"Show range\" over 19,000 rows:                        median %6.1f ms, worst %6.1f ms (11 runs)\n",
                range.median, range.worst);
    const Figures everything = measure(11, [&](int) {
        all->trigger();
        settle();
    });
    std::printf("  \"Show all\" over %d rows:                           median %6.1f ms, worst %6.1f ms (11 runs)\n",
                results.dataRows(), everything.median, everything.worst);
}

void nodeGraphWindow(const RunResults& results, const Model& model, UserInterface& ui) {
    // Each opening builds and destroys a form, so all five openings start from the same empty
    // state.
    const Figures open = measure(5, [&](int) {
        gui::TNodeGraphForm form(results, model, ui);
        form.show();
        settle();
    });
    std::printf("node graph window opens with %d times in its list:    median %6.1f ms, worst %6.1f ms (5 runs)\n",
                results.dataRows(), open.median, open.worst);

    gui::TNodeGraphForm form(results, model, ui);
    form.show();
    settle();
    // Ticks are set through the model's CheckStateRole, the same role the list reads and writes.
    QAbstractItemModel* times = form.timeList()->model();
    DrawCount count;
    count.watch({form.chart(LineQuantity::H), form.chart(LineQuantity::Q), form.chart(LineQuantity::V)});
    // Five times ticked one by one, then ticks and unticks with five drawn.
    const int items[] = {1, 7000, 14000, 21000, 28000, 25000, 25000, 1, 1, 3500, 3500, 7000, 7000};
    int ticks = 0;
    const Figures tick = measure(static_cast<int>(std::size(items)), [&](int i) {
        const QModelIndex item = times->index(items[i], 0);
        // The current state is read and flipped. A repeated index such as 25000 therefore unticks
        // what the step before it ticked.
        const bool ticked = times->data(item, Qt::CheckStateRole).toInt() == Qt::Checked;
        times->setData(item, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        settle();
        ++ticks;
    });
    // Every tick should redraw all three charts, so at least three drawings per tick are expected.
    if (count.drawings < 3 * ticks) std::fprintf(stderr, "node graph charts not drawn after every tick\n");
    std::printf(
        "  a tick redrawn (three charts, up to five lines of 51 nodes): median %5.1f ms, worst %5.1f ms (%d ticks)\n",
        tick.median, tick.worst, ticks);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zova::gui::look::loadFonts();

    QuietUser ui;
    // One run of the largest table feeds both windows. The timer covers only this calculation.
    Model model = bench::fiftyBranches("5", "1", "99");
    model.setText(field::jobname, "Fifty branches");
    RunResults results;
    QElapsedTimer timer;
    timer.start();
    CalculationRun run(results);
    run.Calculate1Click(model, ui);
    std::printf("run of 50 branches, 99 days at 5 minutes: %d rows in %.1f s\n", results.dataRows(),
                millisecondsSince(timer) / 1000);

    // The statistics window is measured first, and then the node graph window on the same results.
    statisticsWindow(results, ui);
    nodeGraphWindow(results, model, ui);
    return 0;
}
