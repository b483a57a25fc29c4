// The tidal analysis window on a small run: opening over all rows, what the
// block did not separate, phases too small to show, tied constituents, the
// range pop-up, the too-short block, the export, legend toggles, pictures,
// Ctrl+C, the amplification and minutes views, a run stopped by instability,
// and no results.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <variant>

#include "analysis/alongchannel.h"
#include "analysis/harmonicfit.h"
#include "analysis/harmonicsexport.h"
#include "chartfixture.h"
#include "simulation/run.h"
#include "support/fakeui.h"
#include "support/modelbuilder.h"
#include "support/resultsbuilder.h"
#include "text/numtext.h"
#include "views/analysis/analysisviews.h"
#include "views/analysis/tidalanalysisform.h"
#include "views/chart/chart.h"
#include "views/common/rowblocklist.h"

namespace zova::gui::testing {
namespace {

using analysis::Constituent;
using zova::testing::FakeUserInterface;
using zova::testing::ModelBuilder;

// A 20 km channel narrowing inland, 3 days of 20-minute rows (216): M2, K1,
// M4 and M6 resolve over all rows, S2 does not.
RunResults runOf(const char* days, bool includeN2K2P1 = false) {
    // Builds four branches whose second channel argument falls 800, 650, 500 and 350, and runs
    // them with the given day count.
    ModelBuilder m;
    for (int k = 0; k < 4; ++k) m.branch(zova::testing::channel(-8, 800 - 150 * k, 5000, 60));
    m.run("01/01/2000", "00:00", "20", "10", days).m2(1.0).jobname("Funnel").includeN2K2P1(includeN2K2P1);
    RunResults results;
    FakeUserInterface ui;
    // A local fake UI takes any messages from the run. EXPECT rather than ASSERT lets the function
    // still return whatever results it has.
    EXPECT_EQ(CalculationRun(results).Calculate1Click(m, ui), RunOutcome::Completed);
    return results;
}

// Chart slots count from 1, so a constituent's slot is its index plus one.
int m2Slot() { return analysis::indexOf(Constituent::M2) + 1; }

// The three-day run is computed once and shared by every test that uses it, and the fixture holds
// it by reference. No test may change it.
const RunResults& threeDays() {
    static const RunResults results = runOf("3");
    return results;
}

// Runs the analysis core directly, so the tests can compare the window's numbers with it. If the
// core returns an error, the EXPECT fails and std::get then throws.
analysis::HarmonicAnalysis coreAnalysis(const RunResults& r, int first, int last) {
    auto outcome = analysis::analyseHarmonics(r, first, last);
    EXPECT_TRUE(std::holds_alternative<analysis::HarmonicAnalysis>(outcome));
    return std::get<analysis::HarmonicAnalysis>(outcome);
}

// Closes a modal window that should not have opened, so that a failing test cannot hang.
struct ModalGuard {
    // A modal window found while the timer runs is recorded and closed. The timer fires only while
    // an event loop runs, for example inside a modal exec, and it stops when the guard is
    // destroyed.
    bool sawModal = false;
    QTimer timer;
    ModalGuard() {
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                sawModal = true;
                w->close();
            }
        });
        timer.start();
    }
};

// Every test in this fixture starts from the same window over all 216 rows. The model here
// supplies only the job name shown in the title.
struct TidalAnalysisTest : ::testing::Test {
    FakeUserInterface ui;
    Model model = ModelBuilder().jobname("Funnel");
    const RunResults& results = threeDays();
    std::unique_ptr<TTidalAnalysisForm> form;
    QTemporaryDir dir;

    void SetUp() override {
        // Three days of 20-minute rows give 3 × 72 = 216 rows.
        ASSERT_EQ(results.dataRows(), 216);
        form = std::make_unique<TTidalAnalysisForm>(results, model, ui);
        // start() must succeed before the form is shown, because it performs the opening analysis.
        ASSERT_TRUE(form->start());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override { form.reset(); }

    // Selects result rows first..last in the date list (list row = result row - 1).
    void selectRows(int first, int last) {
        // Selects through the selection model without mouse events. For example, selectRows(73,
        // 144) selects list rows 72 to 143.
        QAbstractItemModel* m = form->dateList()->model();
        form->dateList()->selectionModel()->select(QItemSelection(m->index(first - 1, 0), m->index(last - 1, 0)),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The date list as the user works it: clicks and a right click on list rows.
    QPoint rowCentre(int listRow) const {
        // Gives the centre of a list row in viewport coordinates, where the clicks below are sent.
        QTableView* list = form->dateList();
        return list->visualRect(list->model()->index(listRow, 0)).center();
    }
    void clickRow(int listRow, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(form->dateList()->viewport(), Qt::LeftButton, modifiers, rowCentre(listRow));
    }
    void rightClickRow(int listRow) {
        QWidget* viewport = form->dateList()->viewport();
        const QPoint at = rowCentre(listRow);
        QTest::mouseClick(viewport, Qt::RightButton, {}, at);
        // QTest's right click produces no context-menu event, so the request is sent by hand with
        // its local and global position.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QCoreApplication::sendEvent(viewport, &request);
    }
    static QAction* item(QMenu* menu, const char* name) { return menu->findChild<QAction*>(name); }
    // Returns the first action whose caption starts with the given text, or nullptr. Callers
    // trigger the result directly, so the caption prefix must match.
    static QAction* captioned(QMenu* menu, const QString& start) {
        for (QAction* a : menu->actions())
            if (a->text().startsWith(start)) return a;
        return nullptr;
    }
    static int m2() { return analysis::indexOf(Constituent::M2) + 1; }
    // Starts at 0 and keeps the largest M2 amplitude over all nodes.
    static double highestM2Amplitude(const analysis::HarmonicAnalysis& a) {
        double best = 0;
        for (const auto& node : a.levels) best = std::max(best, node[Constituent::M2].amplitude);
        return best;
    }
};

TEST_F(TidalAnalysisTest, OpensOverAllRows) {
    EXPECT_EQ(form->windowTitle(), "Tidal analysis            Job Name: Funnel");
    // The last row is 215 × 20 minutes after midnight on the first day, which is 23:40 on the
    // third.
    EXPECT_EQ(form->panelCaption(), "Tidal analysis from 01/01/2000 00:00 to 03/01/2000 23:40");
    ASSERT_TRUE(form->analysis());
    EXPECT_EQ(form->analysis()->firstRow, 1);
    EXPECT_EQ(form->analysis()->lastRow, 216);
    EXPECT_TRUE(ui.shown.empty());

    // The core run over the same rows is the reference for the chart and table checks below.
    const analysis::HarmonicAnalysis core = coreAnalysis(results, 1, 216);
    Chart& amplitudes = *form->amplitudeChart();
    EXPECT_EQ(amplitudes.title(m2()), "M2");
    // The amplitude chart has one M2 point per node.
    EXPECT_EQ(amplitudes.pointCount(m2()), results.nrnode);
    EXPECT_DOUBLE_EQ(*amplitudes.highest(m2()), highestM2Amplitude(core));
    EXPECT_EQ(amplitudes.title(analysis::indexOf(Constituent::K1) + 1), "K1");
    const int s2 = analysis::indexOf(Constituent::S2) + 1;
    // An unresolved constituent keeps its slot, but the slot has no points, no title and no legend
    // entry.
    EXPECT_EQ(amplitudes.pointCount(s2), 0) << "three days do not resolve S2";
    EXPECT_EQ(amplitudes.title(s2), "");
    EXPECT_TRUE(amplitudes.legendEntryRect(s2).isEmpty());
    const auto labels = amplitudes.shownBottomLabels();
    ASSERT_FALSE(labels.isEmpty());
    // The bottom axis labels start with the first node, H1.
    EXPECT_EQ(labels.front().second, "H1");

    // The phase lag starts at 0 at H1; the asymmetry chart has the ratio and the relative phase.
    EXPECT_EQ(form->phaseChart()->pointCount(m2()), results.nrnode);
    EXPECT_EQ(form->asymmetryChart()->title(kRatioSlot), "M4 / M2 amplitude ratio");
    // The asymmetry line uses the right-hand axis, beside the ratio line.
    EXPECT_EQ(form->asymmetryChart()->valueAxis(kAsymmetrySlot), ValueAxis::Right);

    // The table: a row per node, the core's numbers.
    QTableWidget& table = *form->table();
    ASSERT_EQ(table.rowCount(), results.nrnode);
    EXPECT_EQ(table.verticalHeaderItem(0)->text(), "H1");
    EXPECT_EQ(table.horizontalHeaderItem(0)->text(), "Z0\n(m)");
    EXPECT_EQ(table.horizontalHeaderItem(1)->text(), "M2\namplitude (m)");
    // Amplitudes are shown with three decimals, exactly as formatFixed gives them.
    EXPECT_EQ(table.item(results.nrnode - 1, 1)->text().toStdString(),
              formatFixed(core.levels.back()[Constituent::M2].amplitude, 3));
    // Amplification is measured against H1, so H1 itself reads 1.000, and its lag is 0.0.
    EXPECT_EQ(table.item(0, 3)->text(), "1.000") << "amplification at H1";
    EXPECT_EQ(table.item(0, 4)->text(), "0.0") << "lag at H1";

    // What three days cannot tell apart, as the core words it.
    ASSERT_EQ(form->notes().size(), 1);
    EXPECT_TRUE(form->notes()[0].startsWith("Not separated in this block: S2 (needs 14.8 days), O1 (needs 13.7 days)"))
        << form->notes()[0].toStdString();
    // The note is the core's own text, built from the selection and the output step.
    EXPECT_EQ(form->notes()[0].toStdString(), analysis::notSeparatedLine(core.selection, results.dtoutp));
    // The notes label is shown whenever there is a note.
    EXPECT_TRUE(form->findChild<QLabel*>("notes")->isVisible());
}

// Under 1 mm, or under 1 % of M2 at the node, a constituent's phase is noise:
// its phase, amplification and lag are left out ("-"), in the table and the charts.
TEST_F(TidalAnalysisTest, PhasesTooSmallToMeanAnythingAreLeftOut) {
    const analysis::HarmonicAnalysis core = coreAnalysis(results, 1, 216);
    const std::vector<Constituent> analysed = core.selection.analysedConstituents();
    QTableWidget& table = *form->table();
    int leftOut = 0, shown = 0;
    for (int n = 0; n < results.nrnode; ++n)
        for (std::size_t k = 0; k < analysed.size(); ++k) {
            // The k-th analysed constituent's phase column is 2 + 5k: column 2 for the first, 7
            // for the second.
            const int phaseColumn = 2 + 5 * static_cast<int>(k);
            // hasPhase decides per node. Where it is false, the phase and the three columns after
            // it all read "-".
            const bool has = analysis::hasPhase(core.levels[n], analysed[k]);
            (has ? shown : leftOut) += 1;
            EXPECT_EQ(table.horizontalHeaderItem(phaseColumn)->text(),
                      QString::fromStdString(std::string(analysis::constituentName(analysed[k]))) + "\nphase (deg)");
            if (has) {
                EXPECT_EQ(table.item(n, phaseColumn)->text().toStdString(),
                          formatFixed(core.levels[n][analysed[k]].phase, 1));
            } else {
                for (int column : {phaseColumn, phaseColumn + 1, phaseColumn + 2, phaseColumn + 3})
                    EXPECT_EQ(table.item(n, column)->text(), "-") << "H" << n + 1 << " column " << column;
            }
        }
    // Both outcomes must occur, so neither branch of the loop goes untested.
    EXPECT_GT(leftOut, 0) << "K1 is not in the boundary tide, M4 hardly at H1";
    EXPECT_GT(shown, results.nrnode);
    // K1 was fitted but is nowhere big enough: no lag line, and no legend entry for it.
    const int k1 = analysis::indexOf(Constituent::K1) + 1;
    // K1 is fitted, so its amplitude line exists, but no node gives it a phase. The phase chart
    // leaves its slot empty, and the along-channel lag is empty at every node.
    ASSERT_TRUE(core.selection.analysed(Constituent::K1));
    EXPECT_EQ(form->amplitudeChart()->title(k1), "K1") << "its amplitude is drawn";
    EXPECT_EQ(form->phaseChart()->title(k1), "");
    EXPECT_TRUE(form->phaseChart()->legendEntryRect(k1).isEmpty());
    for (const analysis::NodeTide& node : analysis::alongChannel(core))
        EXPECT_FALSE(node.phaseLagDegrees[analysis::indexOf(Constituent::K1)]);
}

// A tied constituent has its parent's phase, so its lag in degrees and its
// amplification lie on the parent's line: it is dashed and named tied.
TEST(TidalAnalysisTied, TiedConstituentsAreDashedAndNamed) {
    // A separate run that includes N2, K2 and P1. With an empty Model the title carries no job
    // name.
    const RunResults results = runOf("3", true);
    FakeUserInterface ui;
    TTidalAnalysisForm form(results, Model{}, ui);
    ASSERT_TRUE(form.start());
    // The checks below depend on the core tying N2 rather than fitting it freely.
    ASSERT_EQ(form.analysis()->selection.of(Constituent::N2), analysis::Treatment::Tied);
    const int n2 = analysis::indexOf(Constituent::N2) + 1;
    for (Chart* chart : {form.amplitudeChart(), form.phaseChart()}) {
        // In both charts the tied line is dashed and its title names the parent. The M2 line
        // itself stays solid.
        EXPECT_TRUE(chart->isDashed(n2));
        EXPECT_EQ(chart->title(n2), "N2 (tied to M2)");
        EXPECT_FALSE(chart->isDashed(m2Slot()));
    }
    // In the amplification view N2 copies M2's ratio, so their highest points agree within 1e-12.
    form.setAmplitudeView(AmplitudeView::Amplification);
    EXPECT_TRUE(form.amplitudeChart()->isDashed(n2));
    EXPECT_NEAR(*form.amplitudeChart()->highest(n2), *form.amplitudeChart()->highest(m2Slot()), 1e-12)
        << "the same amplification as M2";
    ASSERT_EQ(form.notes().size(), 1);
    // The single note names N2's required length together with the constituent it is tied to.
    EXPECT_TRUE(form.notes()[0].contains("N2 (needs 27.6 days; tied to M2)")) << form.notes()[0].toStdString();
}

TEST_F(TidalAnalysisTest, RangeCommandRecomputesAndRenamesTheCaption) {
    // Row 73 is 72 × 20 minutes = 24 hours after the start, which is 02/01 00:00. Row 144 is 47 h
    // 40 min after the start, which is 02/01 23:40.
    selectRows(73, 144);
    QMenu* menu = form->dateListMenu();
    // The menu's range caption follows the current selection without any right click.
    EXPECT_EQ(item(menu, "subset")->text(), "Show range 02/01/2000 00:00 - 02/01/2000 23:40");
    EXPECT_TRUE(item(menu, "subset")->isEnabled());
    EXPECT_EQ(item(menu, "all")->text(), "Show all");
    // Triggering the range entry recomputes over rows 73 to 144. The result must match the core
    // run on the same block.
    item(menu, "subset")->trigger();
    ASSERT_TRUE(form->analysis());
    EXPECT_EQ(form->analysis()->firstRow, 73);
    EXPECT_EQ(form->analysis()->lastRow, 144);
    EXPECT_EQ(form->panelCaption(), "Tidal analysis from 02/01/2000 00:00 to 02/01/2000 23:40");
    EXPECT_DOUBLE_EQ(*form->amplitudeChart()->highest(m2()), highestM2Amplitude(coreAnalysis(results, 73, 144)));
    EXPECT_EQ(form->amplitudeChart()->pointCount(analysis::indexOf(Constituent::K1) + 1), 0)
        << "one day does not tell K1 from M2";

    // One row: "..." and disabled; "Show all" gives back the opening analysis.
    selectRows(10, 10);
    menu = form->dateListMenu();
    EXPECT_EQ(item(menu, "subset")->text(), "...");
    EXPECT_FALSE(item(menu, "subset")->isEnabled());
    EXPECT_TRUE(item(menu, "all")->isEnabled());
    item(menu, "all")->trigger();
    EXPECT_EQ(form->panelCaption(), "Tidal analysis from 01/01/2000 00:00 to 03/01/2000 23:40");
    EXPECT_DOUBLE_EQ(*form->amplitudeChart()->highest(m2()), highestM2Amplitude(coreAnalysis(results, 1, 216)));
    // Neither recomputation showed a message.
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(TidalAnalysisTest, TooShortABlockIsRefusedWithTheAnalysisMessage) {
    // 29 steps of 20 minutes make 9 h 40 min.
    selectRows(1, 30);  // 9 h 40 min, less than one M2 tide
    item(form->dateListMenu(), "subset")->trigger();
    // The core refuses the block, and the window shows the core's message verbatim, as a message
    // rather than an error.
    const auto refusal = analysis::analyseHarmonics(results, 1, 30);
    ASSERT_TRUE(std::holds_alternative<analysis::AnalysisError>(refusal));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, zova::testing::Shown::Message);
    EXPECT_EQ(ui.shown[0].text, std::get<analysis::AnalysisError>(refusal).message);
    EXPECT_NE(ui.shown[0].text.find("too short"), std::string::npos) << ui.shown[0].text;
    // What was shown stays.
    EXPECT_EQ(form->panelCaption(), "Tidal analysis from 01/01/2000 00:00 to 03/01/2000 23:40");
    EXPECT_EQ(form->amplitudeChart()->pointCount(m2()), results.nrnode);
}

TEST_F(TidalAnalysisTest, ExportWritesTheHarmonicsFile) {
    const std::string file = dir.filePath("harmonics.txt").toStdString();
    {
        // A 5000-byte file is written first. Since the whole file is compared afterwards, the
        // export must replace the old contents rather than append to them.
        QFile old(QString::fromStdString(file));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(std::string(5000, 'x').c_str());
    }
    ui.fileNames.push_back(file);
    QMenu* menu = form->chartMenu(form->phaseChart());
    // The export entry is taken from the phase chart's menu.
    captioned(menu, "Export tidal analysis")->trigger();
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].title, "Save tidal analysis");
    EXPECT_EQ(ui.dialogs[0].filter, "CSV file (*.csv)|*.csv|textfile (*.txt)|*.txt");  // CSV first
    EXPECT_EQ(ui.dialogs[0].defaultExtension, "csv");
    QFile written(QString::fromStdString(file));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file is exactly harmonicsText of the core analysis over all rows.
    EXPECT_EQ(written.readAll().toStdString(), analysis::harmonicsText(results, coreAnalysis(results, 1, 216)));
    EXPECT_TRUE(ui.shown.empty());

    // Cancelled: no file, no message.
    captioned(form->chartMenu(form->amplitudeChart()), "Export tidal analysis")->trigger();
    EXPECT_EQ(ui.dialogs.size(), 2u);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(TidalAnalysisTest, ExportToAFolderThatDoesNotExistIsReported) {
    // The subfolder does not exist, so the write fails and the error must name the path.
    const std::string file = dir.filePath("missing/harmonics.txt").toStdString();
    ui.fileNames.push_back(file);
    form->exportHarmonics();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, zova::testing::Shown::Error);
    EXPECT_NE(ui.shown[0].text.find(file), std::string::npos) << ui.shown[0].text;
}

// A click on a legend entry hides its line and a second click shows it again. The entry rectangle
// is read again before the second click.
TEST_F(TidalAnalysisTest, LegendEntriesHideAndShowLines) {
    for (Chart* chart : {form->amplitudeChart(), form->phaseChart()}) {
        const QRect entry = chart->legendEntryRect(m2());
        ASSERT_FALSE(entry.isEmpty());
        QTest::mouseClick(chart->canvas(), Qt::LeftButton, {}, entry.center());
        EXPECT_FALSE(chart->isSlotVisible(m2()));
        QTest::mouseClick(chart->canvas(), Qt::LeftButton, {}, chart->legendEntryRect(m2()).center());
        EXPECT_TRUE(chart->isSlotVisible(m2()));
    }
    Chart& asymmetry = *form->asymmetryChart();
    // In the asymmetry chart, hiding one line leaves the other visible.
    QTest::mouseClick(asymmetry.canvas(), Qt::LeftButton, {}, asymmetry.legendEntryRect(kAsymmetrySlot).center());
    EXPECT_FALSE(asymmetry.isSlotVisible(kAsymmetrySlot));
    EXPECT_TRUE(asymmetry.isSlotVisible(kRatioSlot));
}

TEST_F(TidalAnalysisTest, PictureSavedOrCancelledWithItsMessage) {
    const std::string file = dir.filePath("lag.png").toStdString();
    ui.fileNames.push_back(file);
    captioned(form->chartMenu(form->phaseChart()), "Save this graph")->trigger();
    ASSERT_EQ(ui.dialogs.size(), 1u);
    // rfind with position 0 tests that the filter starts with the bitmap entry.
    EXPECT_EQ(ui.dialogs[0].filter.rfind("Bitmaps (*.bmp)|*.bmp|", 0), 0u);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"file saved:  " + file});
    // The saved PNG has the canvas size in logical pixels.
    EXPECT_EQ(QImage(QString::fromStdString(file)).size(), form->phaseChart()->canvas()->size());

    // The asymmetry chart's dialog finds no queued name. The last message reports that the same
    // path could not be saved.
    captioned(form->chartMenu(form->asymmetryChart()), "Save this graph")->trigger();
    EXPECT_EQ(ui.shown.back().text, "file " + file + " could not be saved");
}

TEST_F(TidalAnalysisTest, CtrlCCopiesTheChartPointedAtOrTheTableCells) {
    // The window must be active before Ctrl+C sent to it is handled.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    Chart* phase = form->phaseChart();
    // A click on the phase chart makes it the chart pointed at. Ctrl+C then copies its canvas as
    // an image in physical pixels.
    QTest::mouseClick(phase->canvas(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->image().size(), phase->canvas()->size() * phase->canvas()->devicePixelRatioF());

    // Selects the table page, gives the table focus and selects rows 1 to 2, columns 0 to 1.
    form->pages()->setCurrentWidget(form->table());
    QTableWidget& table = *form->table();
    table.setFocus();
    table.setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 1), true);
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    // Cells are joined by tabs and rows by a newline, with no newline after the last row.
    const QString expected = table.item(1, 0)->text() + "\t" + table.item(1, 1)->text() + "\n" +
                             table.item(2, 0)->text() + "\t" + table.item(2, 1)->text();
    EXPECT_EQ(clipboard->text(), expected);
}

// The two-line titles keep their lines apart.
TEST_F(TidalAnalysisTest, TwoLineTitlesKeepTheirLinesApart) {
    // The two-line title of the asymmetry chart is drawn as two separate runs, and the same holds
    // for the amplitude chart once it switches to amplification.
    ASSERT_EQ(form->asymmetryChart()->chartTitle().size(), 2);
    EXPECT_EQ(titleLineRuns(*form->asymmetryChart()), 2);
    captioned(form->chartMenu(form->amplitudeChart()), "Show the amplification")->trigger();
    ASSERT_EQ(form->amplitudeChart()->chartTitle().size(), 2);
    EXPECT_EQ(titleLineRuns(*form->amplitudeChart()), 2);
}

TEST_F(TidalAnalysisTest, AmplificationAndLagInMinutes) {
    const analysis::HarmonicAnalysis core = coreAnalysis(results, 1, 216);
    // The along-channel values are the reference for the amplification and minute views.
    const std::vector<analysis::NodeTide> line = analysis::alongChannel(core);
    const int m2i = analysis::indexOf(Constituent::M2);

    QMenu* menu = form->chartMenu(form->amplitudeChart());
    captioned(menu, "Show the amplification")->trigger();
    EXPECT_EQ(form->amplitudeView(), AmplitudeView::Amplification);
    EXPECT_TRUE(form->amplitudeChart()->chartTitle().join(" ").contains("Amplification"));
    double highest = 0;
    // The optional is dereferenced at every node, so each node must have an M2 amplification.
    for (const auto& node : line) highest = std::max(highest, *node.amplification[m2i]);
    EXPECT_DOUBLE_EQ(*form->amplitudeChart()->highest(m2()), highest);
    const int m4 = analysis::indexOf(Constituent::M4) + 1;
    // In the amplification view M4 starts hidden, while M2 stays visible.
    EXPECT_FALSE(form->amplitudeChart()->isSlotVisible(m4))
        << "the overtide grows from almost nothing: hidden at first";
    // Here M4 at H1 is under 1 % of M2: no amplification anywhere, so no legend entry either.
    ASSERT_LT(core.levels[0][Constituent::M4].amplitude, 0.01 * core.levels[0][Constituent::M2].amplitude);
    EXPECT_EQ(form->amplitudeChart()->title(m4), "");
    EXPECT_TRUE(form->amplitudeChart()->legendEntryRect(m4).isEmpty());
    EXPECT_TRUE(form->amplitudeChart()->chartTitle().join(" ").contains("too small (under 1 % of M2)"))
        << "the title says why the overtides are missing";
    EXPECT_TRUE(form->amplitudeChart()->isSlotVisible(m2()));
    // Going back to the amplitudes makes M4 visible again.
    captioned(form->chartMenu(form->amplitudeChart()), "Show the amplitudes")->trigger();
    EXPECT_EQ(form->amplitudeView(), AmplitudeView::Amplitude);
    EXPECT_TRUE(form->amplitudeChart()->isSlotVisible(m4));

    captioned(form->chartMenu(form->phaseChart()), "Show the phase lag in minutes")->trigger();
    EXPECT_EQ(form->lagUnit(), LagUnit::Minutes);
    // In minutes, the highest M2 lag equals the lag at the last node.
    EXPECT_DOUBLE_EQ(*form->phaseChart()->highest(m2()), *line.back().phaseLagMinutes[m2i])
        << "the tide arrives last at the far end";
    EXPECT_GT(*line.back().phaseLagMinutes[m2i], 0);
}

// The date list keeps its block when the right click falls outside it, as
// the statistics graph's does, and offers that block.
TEST_F(TidalAnalysisTest, ARightClickOutsideTheBlockKeepsIt) {
    // List row 2 is 00:40 and list row 5 is 01:40. The right click on list row 9 falls outside the
    // block and keeps it.
    clickRow(2);
    clickRow(5, Qt::ShiftModifier);
    rightClickRow(9);
    QMenu* menu = form->dateListMenu();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(item(menu, "subset")->text(), "Show range 01/01/2000 00:40 - 01/01/2000 01:40");
    EXPECT_TRUE(item(menu, "subset")->isEnabled());
    menu->close();
}

TEST_F(TidalAnalysisTest, CtrlShiftEndAndHomeExtendTheBlock) {
    // From list row 2 at 00:40, Ctrl+Shift+End reaches the last row at 03/01 23:40.
    clickRow(2);
    QTest::keyClick(form->dateList(), Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(item(form->dateListMenu(), "subset")->text(), "Show range 01/01/2000 00:40 - 03/01/2000 23:40");
    // From list row 5 at 01:40, Ctrl+Shift+Home reaches the first row at 00:00.
    clickRow(5);
    QTest::keyClick(form->dateList(), Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(item(form->dateListMenu(), "subset")->text(), "Show range 01/01/2000 00:00 - 01/01/2000 01:40");
}

// A run stopped by instability ends in a row that is not a number: the
// window opens without constants, to choose a block before that row.
TEST(TidalAnalysisOpening, ARowThatIsNotANumberLeavesABlockToChoose) {
    // 48 hourly rows, then a 49th row whose cells are all NAN.
    const RunResults results = zova::testing::ResultsBuilder().rows(48).row("03/01/2000 00:00", {"NAN", "NAN", "NAN"},
                                                                            {"NAN", "NAN"}, {"NAN", "NAN"});
    FakeUserInterface ui;
    TTidalAnalysisForm form(results, Model{}, ui);
    // start() still succeeds. It shows one message and leaves the window without an analysis.
    ASSERT_TRUE(form.start());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("is not a number"), std::string::npos) << ui.shown[0].text;
    EXPECT_FALSE(form.analysis());
    EXPECT_EQ(form.panelCaption(), "Tidal analysis: select a block of rows in the list and right-click");
    EXPECT_EQ(form.amplitudeChart()->pointCount(analysis::indexOf(Constituent::M2) + 1), 0);
    // With no analysis, every export entry of the chart menu is disabled.
    for (QAction* a : form.chartMenu(form.amplitudeChart())->actions())
        if (a->text().startsWith("Export")) {
            EXPECT_FALSE(a->isEnabled()) << "nothing to export";
        }

    QAbstractItemModel* m = form.dateList()->model();
    // List rows 0 to 47 are the 48 valid rows, 01/01 00:00 to 02/01 23:00. Analysing them adds no
    // further message.
    form.dateList()->selectionModel()->select(QItemSelection(m->index(0, 0), m->index(47, 0)),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    form.dateListMenu()->findChild<QAction*>("subset")->trigger();
    ASSERT_TRUE(form.analysis());
    EXPECT_EQ(form.panelCaption(), "Tidal analysis from 01/01/2000 00:00 to 02/01/2000 23:00");
    EXPECT_EQ(ui.shown.size(), 1u);
}

// A run that stopped by instability: its last rows hold the blow-up. The
// window says so, with the analysis and without one.
TEST(TidalAnalysisOpening, ARunStoppedByInstabilityIsWarnedOf) {
    // Four frictionless 5.5 km branches at one calculation per 10 minutes blow up after 22 hours.
    const Model model = ModelBuilder()
                            .branches(4, zova::testing::channel(-8, 300, 5500, 1e6))
                            .run("01/01/2000", "00:00", "10", "1", "2")
                            .m2(1);
    // The run is expected to stop early, with stoppedByInstability set.
    RunResults results;
    FakeUserInterface runUi;
    ASSERT_EQ(CalculationRun(results).Calculate1Click(model, runUi), RunOutcome::Stopped);
    EXPECT_TRUE(results.stoppedByInstability);
    FakeUserInterface ui;
    TTidalAnalysisForm form(results, Model{}, ui);
    // The warning is present from construction, before start() runs any analysis.
    EXPECT_EQ(form.notes(), QStringList{analysis::kUnstableRunWarning}) << "before any analysis";
    ASSERT_TRUE(form.start());
    ASSERT_TRUE(form.analysis());
    // After start(), the not-separated line comes first and the warning second.
    ASSERT_EQ(form.notes().size(), 2);
    EXPECT_TRUE(form.notes()[0].startsWith("Not separated in this block:"));
    EXPECT_EQ(form.notes()[1], analysis::kUnstableRunWarning);
    // isHidden is used because the form is never shown, so isVisible would be false in any case.
    EXPECT_FALSE(form.findChild<QLabel*>("notes")->isHidden());

    // A completed run has no warning.
    const RunResults completed = runOf("3");
    EXPECT_FALSE(completed.stoppedByInstability);
    TTidalAnalysisForm calm(completed, Model{}, ui);
    ASSERT_TRUE(calm.start());
    EXPECT_FALSE(calm.notes().contains(analysis::kUnstableRunWarning));
}

TEST(TidalAnalysisOpening, NoResultsOpensNothing) {
    FakeUserInterface ui;
    ModalGuard guard;
    // With empty results no window may open. Any modal window the guard finds would be closed and
    // recorded.
    showTidalAnalysis(nullptr, RunResults{}, Model{}, ui);
    EXPECT_FALSE(guard.sawModal);
    EXPECT_TRUE(ui.shown.empty());
}

TEST(TidalAnalysisOpening, ARunShorterThanOneTideGetsTheMessageAndNoWindow) {
    // Ten hourly rows span nine hours, which is shorter than one tide, so only the message appears
    // and no window opens.
    const RunResults results = zova::testing::ResultsBuilder().rows(10);  // hourly: 9 hours
    FakeUserInterface ui;
    ModalGuard guard;
    showTidalAnalysis(nullptr, results, Model{}, ui);
    EXPECT_FALSE(guard.sawModal);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("too short for a tidal analysis"), std::string::npos) << ui.shown[0].text;
}

}  // namespace
}  // namespace zova::gui::testing
