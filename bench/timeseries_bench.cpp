// Speed of the real time series graph window on the largest table (99 days
// at 5 minutes: 28,512 rows) with six series: opening it, the redraws after a
// legend toggle, an axis switch and a range command, and the bitmap save.
// Usage: timeseries_bench [--screen WxH]   (offscreen, 1920x1080 by default)
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/benchmodels.h"
#include "bench/windowtiming.h"
#include "simulation/run.h"
#include "views/chart/chart.h"
#include "views/common/look.h"
#include "views/timeseries/timeseriesgraphform.h"

using zova::gui::Chart;
using zova::gui::TTimeSeriesGraphForm;

namespace {

using zova::bench::median;
using zova::bench::millisecondsSince;

// Answers every question with Yes, cancels dialogs except the one name it is given.
class ScriptedUser : public zova::UserInterface {
public:
    std::string saveName;
    int messages = 0;
    void message(const std::string&, zova::BoxIcon) override { ++messages; }
    void error(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
    bool question(const std::string&, zova::BoxIcon) override { return true; }
    std::optional<std::string> openFileName(const zova::FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> saveFileName(const zova::FileDialogOptions&) override {
        if (saveName.empty()) return std::nullopt;
        return saveName;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The window is the screen less 30 pixels: the offscreen platform is given
    // a common desktop screen (1920 x 1080 unless --screen WxH says otherwise).
    QByteArray geometry = "1920x1080";
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--screen") == 0) geometry = argv[i + 1];
    const QList<QByteArray> size = geometry.split('x');
    QTemporaryDir configDir;
    const QString config = configDir.filePath("screen.json");
    QFile file(config);
    if (size.size() != 2 || !file.open(QIODevice::WriteOnly)) return 2;
    file.write("{\"screens\":[{\"name\":\"bench\",\"x\":0,\"y\":0,\"width\":" + size[0] + ",\"height\":" + size[1] +
               ",\"logicalDpi\":96,\"dpr\":1}]}");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    zova::gui::look::loadFonts();

    ScriptedUser ui;
    zova::RunResults results;
    const zova::Model model = zova::bench::fiftyBranches("5", "1", "99");
    QElapsedTimer runTimer;
    runTimer.start();
    zova::CalculationRun run(results);
    run.Calculate1Click(model, ui);
    std::printf("calculation run, 50 branches, 99 days at 5 minutes: %d rows, %.0f ms\n", results.dataRows(),
                millisecondsSince(runTimer));
    const std::vector<std::string> fields = {"H1", "H25", "H51", "Q1", "Q25", "V25"};

    QElapsedTimer timer;
    timer.start();
    TTimeSeriesGraphForm form(results, model, ui, fields);
    form.show();
    form.chart()->redraw();
    QApplication::processEvents();
    Chart& chart = *form.chart();
    std::printf("time series graph window %d x %d (screen %s), six lines of %d points:\n", form.width(), form.height(),
                geometry.constData(), chart.pointCount(1));
    std::printf("  open (build, show, first drawing)  %8.1f ms\n", millisecondsSince(timer));

    const double toggle = median(21, [&](int i) {
        chart.setSlotVisible(3, i % 2 != 0);
        chart.redraw();
    });
    std::printf("  redraw after legend toggle         %8.1f ms (median of 21)\n", toggle);
    const double axisSwitch = median(21, [&](int) {
        form.switchAxis(zova::Quantity::Q);
        chart.redraw();
    });
    std::printf("  redraw after axis switch (Q)       %8.1f ms (median of 21)\n", axisSwitch);
    const int rows = results.dataRows();
    // The user selects, then chooses the command: only the command and the drawing are timed.
    std::vector<double> times;
    double selecting = 0;
    for (int i = 0; i < 11; ++i) {
        QElapsedTimer timer;
        timer.start();
        form.selectRows(1 + i * 100, rows - i * 100);
        selecting += millisecondsSince(timer) / 11;
        timer.restart();
        form.showSelectedRange();
        chart.redraw();
        times.push_back(millisecondsSince(timer));
    }
    std::sort(times.begin(), times.end());
    std::printf("  range command and redraw           %8.1f ms (median of 11; selecting the rows before it %.1f ms)\n",
                times[times.size() / 2], selecting);
    const double all = median(11, [&](int) {
        form.showAllRows();
        chart.redraw();
    });
    std::printf("  \"Show all\" and redraw              %8.1f ms (median of 11)\n", all);
    const double again = median(11, [&](int) { chart.redraw(); });
    std::printf("  redraw, nothing changed            %8.1f ms (median of 11)\n", again);

    QTemporaryDir dir;
    ui.saveName = dir.filePath("graph.bmp").toStdString();
    const double save = median(5, [&](int) { form.saveBitmap(); });
    std::printf("  save as bitmap (BMP)               %8.1f ms (median of 5)\n", save);
    ui.saveName = dir.filePath("series.txt").toStdString();
    const double exportTime = median(5, [&](int) { form.exportSeries(); });
    std::printf("  export (CSV), all rows             %8.1f ms (median of 5)\n", exportTime);
    return 0;
}
