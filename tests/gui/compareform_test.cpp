// The comparison window on small runs: the current run and kept runs (names,
// ticks, at most six), observation files added or refused by their line, the
// charts along the node line with the measured dots, the time chart with its
// span of days, the skill table and the two exports, pictures and Ctrl+C,
// and the calibration with its progress, Cancel and Apply; and in the main
// window: the Action item, kept runs through New and Open, the observation
// list saved beside the model and read back, and an applied calibration.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "compare/calibration.h"
#include "compare/computedlevels.h"
#include "compare/skill.h"
#include "gui/mainwindowfixture.h"
#include "simulation/engine.h"
#include "support/fakeui.h"
#include "support/modelbuilder.h"
#include "views/chart/chart.h"
#include "views/compare/calibrationdialog.h"
#include "views/compare/compareform.h"

namespace zova::gui::testing {
namespace {

using zova::testing::FakeUserInterface;
using zova::testing::ModelBuilder;

// Five branches, two days at 20 minutes, an M2 tide; `deeper` lowers the bed.
Model channelModel(double chezy, double deeper = 0) {
    // The first argument of each branch is its bed level, raised 0.5 per branch; `deeper` is
    // subtracted from it alone, so channelModel(50, 2) differs from channelModel(50) only in
    // depth.
    ModelBuilder m;
    for (int k = 0; k < 5; ++k) m.branch(zova::testing::channel(-6 - deeper + 0.5 * k, 600 - 80 * k, 4000, chezy));
    // Two days at 20-minute rows make 72 rows a day and 144 in all, the counts the tests below
    // check (48, 72, 144).
    return m.run("01/01/2000", "00:00", "20", "10", "2").m2(1.0).jobname("Funnel");
}

// Uses EXPECT rather than ASSERT because gtest's fatal assertions only compile in functions
// returning void; a failed run is recorded and the results are still returned.
RunResults runOf(const Model& model) {
    RunResults results;
    EXPECT_EQ(runModel(model, results).outcome, RunOutcome::Completed);
    return results;
}

// An observation file of node `node` from a run's own levels, every `every`-th row.
std::string writeObservations(const RunResults& run, int node, const std::string& path, int every = 1) {
    // rowMoments gives each row its time, so every level is paired with the moment it belongs to.
    const compare::NodeLevels levels = compare::nodeLevels(run, node, compare::rowMoments(run));
    // With every = 3 over 144 rows, i takes 0, 3, ..., 141, giving 48 measurements; with every = 2
    // there are 72.
    std::vector<compare::Measurement> measurements;
    for (std::size_t i = 0; i < levels.times.size(); i += every)
        measurements.push_back({levels.times[i], levels.levels[i]});
    // Written in binary mode so the text reaches the file exactly as observationFileText builds
    // it; the path is returned so callers can pass the call straight to addObservations.
    std::ofstream(path, std::ios::binary) << compare::observationFileText(measurements, "date,level", 6);
    return path;
}

// Members are initialised in declaration order, so `model` is built before `results` runs it;
// swapping those two lines would run an empty model.
struct CompareFormTest : ::testing::Test {
    FakeUserInterface ui;
    QTemporaryDir dir;
    Model model = channelModel(50);
    RunResults results = runOf(model);
    compare::ComparisonSession session;
    // Each apply from the calibration dialog is recorded here, so a test can check the factor and
    // that a whole run was handed over.
    std::vector<std::pair<double, int>> applied;  // factor, rows of the run handed over
    // Declared last and reset in TearDown, so the window goes before the model, results and
    // session it was built from.
    std::unique_ptr<TCompareForm> form;

    // Starts a current run in the session before any test keeps runs or opens the window.
    void SetUp() override { session.newRun(); }
    void TearDown() override { form.reset(); }

    void open() {
        CompareHost host;
        // A fixed clock makes a kept run's name predictable: job name plus time, as in "Funnel
        // 09:05:03".
        host.clock = [] { return std::array<int, 3>{9, 5, 3}; };
        // Plays the host's part: the calibrated run replaces the fixture's results and the session
        // begins a new current run, so the window then shows the calibrated run.
        host.applyCalibration = [this](double factor, RunResults&& run) {
            applied.emplace_back(factor, run.dataRows());
            results = std::move(run);
            session.newRun();
        };
        form = std::make_unique<TCompareForm>(results, model, session, ui, host);
        form->show();
        // A fatal failure here leaves only open(), not the calling test, which then goes on with a
        // window that was never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    QStringList runNames() const {
        QStringList names;
        for (int i = 0; i < form->runList()->count(); ++i) names << form->runList()->item(i)->text();
        return names;
    }
    // The node is set first, because the dialog title and the table's node column come from the
    // spin box; the queued name is what the fake file dialog returns.
    void addObservationsThroughTheWindow(int node, const std::string& file) {
        form->nodeBox()->setValue(node);
        ui.fileNames.push_back(file);
        form->findChild<QPushButton*>("addObservations")->click();
    }
    // Returns the first action whose caption starts with `start`, or null when none does.
    static QAction* captioned(QMenu* menu, const QString& start) {
        for (QAction* a : menu->actions())
            if (a->text().startsWith(start)) return a;
        return nullptr;
    }
};

TEST_F(CompareFormTest, KeepsTheCurrentRunUnderItsJobNameAndTime) {
    open();
    // The spaces between the title and "Job Name" are part of the expected text.
    EXPECT_EQ(form->windowTitle(), "Compare runs and observations            Job Name: Funnel");
    EXPECT_EQ(runNames(), QStringList{"Current run (not kept)"});
    Chart& range = *form->alongLineChart(AlongLine::Range);
    // Six points, one per node of the five-branch line.
    EXPECT_EQ(range.pointCount(kCurrentRunSlot), 6);
    EXPECT_EQ(range.title(kCurrentRunSlot), "Current run");

    form->keepButton()->click();
    // Nothing is shown to the user when a run is kept without trouble.
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(runNames(), QStringList{"Funnel 09:05:03"});
    EXPECT_FALSE(form->keepButton()->isEnabled()) << "this run is kept";
    // Once kept, the current run is drawn only in the kept slot, not twice.
    EXPECT_EQ(range.pointCount(kCurrentRunSlot), 0) << "drawn once, as the kept run";
    EXPECT_EQ(range.pointCount(keptRunSlot(0)), 6);
    EXPECT_EQ(range.title(keptRunSlot(0)), "Funnel 09:05:03");
    ASSERT_EQ(session.kept().size(), 1u);

    // A name typed over, and a run unticked: the legend and the lines follow.
    QListWidgetItem* item = form->runList()->item(0);
    // Renaming the list item renames the kept run in the session and in the chart's legend.
    item->setText("Original");
    EXPECT_EQ(session.kept()[0].name, "Original");
    EXPECT_EQ(range.title(keptRunSlot(0)), "Original");
    // Unticking empties both the slot's points and its title.
    item->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(session.kept()[0].checked);
    EXPECT_EQ(range.pointCount(keptRunSlot(0)), 0);
    EXPECT_EQ(range.title(keptRunSlot(0)), "");
}

TEST_F(CompareFormTest, AKeptRunBesideADeeperCurrentRun) {
    // keep returns an error only on failure, so an empty optional means the run was kept.
    ASSERT_FALSE(session.keep(results, "Original").has_value());
    // The current run is then replaced by a deeper model's run, so the two runs differ.
    results = runOf(channelModel(50, 2));
    // A new session run keeps the deeper results apart from the kept one.
    session.newRun();
    open();
    EXPECT_EQ(runNames(), (QStringList{"Current run (not kept)", "Original"}));
    EXPECT_TRUE(form->keepButton()->isEnabled());
    ASSERT_EQ(form->drawnRuns().size(), 2u);
    // Each run's own M2 along the node line.
    Chart& m2 = *form->alongLineChart(AlongLine::M2Amplitude);
    // Dereferences every node's M2 amplitude, so it relies on each node of the summary having one.
    const auto highestM2 = [](const std::vector<compare::NodeTide>& line) {
        double best = 0;
        for (const compare::NodeTide& n : line) best = std::max(best, *n.m2Amplitude);
        return best;
    };
    EXPECT_DOUBLE_EQ(*m2.highest(kCurrentRunSlot), highestM2(compare::summariseLevels(results)));
    EXPECT_DOUBLE_EQ(*m2.highest(keptRunSlot(0)), highestM2(session.kept()[0].summary));
    // The deeper bed must change the M2 amplitude, otherwise the two lines would coincide and the
    // test would prove nothing.
    EXPECT_NE(*m2.highest(kCurrentRunSlot), *m2.highest(keptRunSlot(0)));
    // The table of runs: four columns a run, a row a node.
    EXPECT_EQ(form->runsTable()->columnCount(), 8);
    EXPECT_EQ(form->runsTable()->rowCount(), 6);
    EXPECT_EQ(form->runsTable()->horizontalHeaderItem(4)->text(), "Original\nrange (m)");

    // compare.csv: the first two runs ticked, under their names.
    const std::string file = path("compare.csv");
    // The queued name answers the save dialog, and the dialog's filter is recorded for the check
    // below.
    ui.fileNames.push_back(file);
    form->findChild<QPushButton*>("exportCompare")->click();
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].filter, "CSV file (*.csv)|*.csv|textfile (*.txt)|*.txt");
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The expected text is built with the same library calls, so this checks that the window
    // passes the right two runs under the right names, not the file's format.
    EXPECT_EQ(text, compare::compareFileText(
                        "Current run", "Original",
                        compare::compareLevels(compare::summariseLevels(results), session.kept()[0].summary)));

    // One run ticked is not enough to compare.
    form->runList()->item(1)->setCheckState(Qt::Unchecked);
    // Called directly rather than through the button, so the message comes even though no dialog
    // opens.
    form->exportComparison();
    EXPECT_EQ(ui.shown.back().text, "Tick two runs to compare: compare.csv holds the first two ticked.");
}

TEST_F(CompareFormTest, AtMostSixRunsAreKept) {
    for (int i = 0; i < 6; ++i) {
        ASSERT_FALSE(session.keep(results, "run " + std::to_string(i)).has_value());
        session.newRun();
    }
    open();
    // Seven rows: the current run plus the six kept ones.
    EXPECT_EQ(form->runList()->count(), 7);
    EXPECT_FALSE(form->keepButton()->isEnabled());
    // Called directly, since the disabled button would ignore a click.
    form->keepThisRun();
    EXPECT_EQ(ui.shown.back().text, "Six runs are kept already: remove one before keeping another.");
    // Row 0 is the current run, so row 3 is "run 2"; after it is removed, "run 3" moves up to row
    // 3.
    form->runList()->setCurrentRow(3);
    form->findChild<QPushButton*>("removeRun")->click();
    EXPECT_EQ(session.kept().size(), 5u);
    EXPECT_EQ(form->runList()->item(3)->text(), "run 3");
    EXPECT_TRUE(form->keepButton()->isEnabled());
}

TEST_F(CompareFormTest, ObservationsAreAddedOrRefusedByTheirLine) {
    open();
    // Every third of the 144 rows of node 4 gives 48 measurements, the count the table shows.
    const std::string good = writeObservations(results, 4, path("h4.csv"), 3);
    addObservationsThroughTheWindow(4, good);
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].title, "Observations at H4");
    QTableWidget& table = *form->observationTable();
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.item(0, 0)->text(), "h4.csv");
    EXPECT_EQ(table.item(0, 1)->text(), "H4");
    EXPECT_EQ(table.item(0, 2)->text(), "48");  // 144 rows, every third

    const std::string bad = path("bad.csv");
    std::ofstream(bad, std::ios::binary) << "date,level\n01/01/2000 00:00,0.5\n01/01/2000 01:00;0.5\n";
    addObservationsThroughTheWindow(2, bad);
    EXPECT_EQ(ui.shown.back().text, "Cannot read observations from \"" + bad +
                                        "\": line 3, \"01/01/2000 01:00;0.5\", is not dd/mm/yyyy hh:mm,LEVEL.");
    // The refused file adds no row, not even for its readable line.
    EXPECT_EQ(table.rowCount(), 1);

    // Cancelling the dialog adds nothing; Remove takes the selected file away.
    form->addObservations();
    EXPECT_EQ(table.rowCount(), 1);
    table.selectRow(0);
    form->findChild<QPushButton*>("removeObservations")->click();
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_TRUE(session.observations().empty());
}

TEST_F(CompareFormTest, MeasurementsThatAreTheRunsOwnLevelsShowAPerfectSkill) {
    // Node 4 with all 144 rows and node 6 with every second row (72) make the 216 measurements in
    // the summary.
    ASSERT_FALSE(session.addObservations(writeObservations(results, 4, path("h4.csv")), 4).has_value());
    ASSERT_FALSE(session.addObservations(writeObservations(results, 6, path("h6.csv"), 2), 6).has_value());
    open();
    QTableWidget& skill = *form->skillTable();
    ASSERT_EQ(skill.rowCount(), 2);
    EXPECT_EQ(skill.verticalHeaderItem(0)->text(), "H4");
    EXPECT_EQ(skill.item(0, 0)->text(), "144");
    // Measurements equal to the run's own levels leave zero in both error columns and a score of
    // 1.0000.
    EXPECT_EQ(skill.item(0, 1)->text(), "0.0000");
    EXPECT_EQ(skill.item(0, 2)->text(), "0.0000");
    EXPECT_EQ(skill.item(0, 3)->text(), "1.0000");
    // Columns 4 and 5 match, and column 6 shows zero, because the measured and computed values are
    // the same numbers.
    EXPECT_EQ(skill.item(0, 4)->text(), skill.item(0, 5)->text());
    EXPECT_EQ(skill.item(0, 6)->text(), "0.00");
    EXPECT_EQ(skill.item(1, 0)->text(), "72");
    EXPECT_TRUE(
        form->skillSummary()->text().startsWith("The current run against 216 measurements from 01/01/2000 00:00"))
        << form->skillSummary()->text().toStdString();

    // The measured values as dots at their nodes, on the current run's line:
    // one slot of dots, so that its legend entry shows and hides them all.
    Chart& m2 = *form->alongLineChart(AlongLine::M2Amplitude);
    ASSERT_EQ(m2.slotCount(), kMeasuredSlot);
    EXPECT_EQ(m2.kind(kMeasuredSlot), SlotKind::Points);
    EXPECT_EQ(m2.title(kMeasuredSlot), "measured");
    ASSERT_EQ(m2.pointCount(kMeasuredSlot), 2);
    // Measured equals computed, so the lower dot sits at H4's computed amplitude and the higher
    // one at H6's.
    EXPECT_NEAR(*m2.lowest(kMeasuredSlot), *form->skillReport().nodes[0].amplitudeComputed, 1e-9);
    EXPECT_NEAR(*m2.highest(kMeasuredSlot), *form->skillReport().nodes[1].amplitudeComputed, 1e-9);
    Chart& lag = *form->alongLineChart(AlongLine::M2Lag);
    const auto lags = compare::m2LagsBehindNode1(compare::summariseLevels(results));
    // lags[5] is node H6, since the list starts at H1; with no phase difference the dot sits at
    // the run's own lag.
    EXPECT_NEAR(*lag.highest(kMeasuredSlot), *lags[5], 0.01) << "no phase difference: the run's own lag";
    // Counts the dots whose pixel, at their drawn position, has the measured colour; a hidden dot
    // leaves another colour there.
    const auto dotsShown = [&m2] {
        const QImage image = m2.image();
        int shown = 0;
        for (int i = 0; i < m2.pointCount(kMeasuredSlot); ++i)
            shown += image.pixelColor(m2.pointPosition(kMeasuredSlot, i)) == kMeasuredColour;
        return shown;
    };
    // Moves the legend to a corner so it does not cover a dot and spoil the pixel count.
    m2.setLegendInside(Qt::AlignBottom | Qt::AlignRight);  // off the dots in this small window
    EXPECT_EQ(dotsShown(), 2);
    // Clicking the legend entry hides the whole measured slot; a second click shows it again.
    QTest::mouseClick(m2.canvas(), Qt::LeftButton, {}, m2.legendEntryRect(kMeasuredSlot).center());
    EXPECT_FALSE(m2.isSlotVisible(kMeasuredSlot));
    EXPECT_EQ(dotsShown(), 0) << "the legend entry hides every measured dot";
    QTest::mouseClick(m2.canvas(), Qt::LeftButton, {}, m2.legendEntryRect(kMeasuredSlot).center());
    EXPECT_EQ(dotsShown(), 2);

    // skill.csv through the export list.
    const std::string file = path("skill.csv");
    ui.fileNames.push_back(file);
    // The export is reached through the chart's context menu, as a user would reach it.
    captioned(form->chartMenu(&m2), "Export skill figures")->trigger();
    std::ifstream in(file, std::ios::binary);
    // skillFileText returns an optional text, dereferenced here because this report has
    // measurements within the run.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), *compare::skillFileText(form->skillReport()));
    EXPECT_EQ(ui.dialogs.back().defaultExtension, "csv");
}

TEST_F(CompareFormTest, MeasurementsOutsideTheRunHaveNoSkillToExport) {
    const std::string file = path("late.csv");
    // The measurements fall in 2001 and the run covers two days of 2000, so none of them lie
    // within the run's rows.
    std::ofstream(file, std::ios::binary) << "01/01/2001 00:00,0.5\n01/01/2001 01:00,0.6\n";
    ASSERT_FALSE(session.addObservations(file, 2).has_value());
    open();
    EXPECT_EQ(form->skillSummary()->text(), "No measurement falls within the current run's rows.");
    // Export gives the same message and opens no file dialog.
    form->exportSkill();
    EXPECT_EQ(ui.shown.back().text, "No measurement falls within the current run's rows.");
    EXPECT_TRUE(ui.dialogs.empty());
}

TEST_F(CompareFormTest, TheTimeChartShowsTheChosenDaysAtTheChosenNode) {
    ASSERT_FALSE(session.keep(results, "Original").has_value());
    session.newRun();
    // The current run is the deeper one, and the observations below come from it.
    results = runOf(channelModel(50, 2));
    ASSERT_FALSE(session.addObservations(writeObservations(results, 3, path("h3.csv"), 2), 3).has_value());
    open();
    // Page 1 holds the time chart.
    form->pages()->setCurrentIndex(1);
    Chart& time = *form->timeChart();
    EXPECT_EQ(form->timeNode()->currentText(), "H3") << "the first observed node";
    EXPECT_EQ(time.chartTitle(), QStringList{"Water level at H3 against time"});
    // Two start days for a two-day run.
    EXPECT_EQ(form->timeFrom()->count(), 2);
    EXPECT_EQ(form->timeFrom()->currentText(), "01/01/2000");
    form->timeDays()->setCurrentIndex(0);  // 1 day
    // One day at 20 minutes is 72 rows, for both the current and the kept run.
    EXPECT_EQ(time.pointCount(kCurrentRunSlot), 72);
    EXPECT_EQ(time.pointCount(keptRunSlot(0)), 72);
    EXPECT_EQ(time.kind(kMeasuredSlot), SlotKind::Points);
    // Every second row of node 3 gives 72 measurements, 36 of which fall on the first day.
    ASSERT_EQ(time.pointCount(kMeasuredSlot), 36) << "a dot a measurement";
    EXPECT_EQ(time.title(kMeasuredSlot), "measured");
    // Each measurement a dot at its level, not a stroke above and below it.
    const QImage image = time.image();
    // Pixels four above and four below the dot must not be measured colour: each measurement is
    // drawn as a dot, not a bar.
    const QPoint dot = time.pointPosition(kMeasuredSlot, 17);
    EXPECT_EQ(image.pixelColor(dot), kMeasuredColour);
    EXPECT_NE(image.pixelColor(dot + QPoint(0, 4)), kMeasuredColour);
    EXPECT_NE(image.pixelColor(dot - QPoint(0, 4)), kMeasuredColour);
    form->timeFrom()->setCurrentIndex(1);
    EXPECT_EQ(time.pointCount(kCurrentRunSlot), 72);
    // Starting from day two shows 72 rows again, labelled from 02/01/2000.
    EXPECT_EQ(time.shownBottomLabels().front().second.toStdString().substr(0, 10), "02/01/2000");
    form->timeDays()->setCurrentIndex(form->timeDays()->count() - 1);  // the whole run
    // The last entry of the days box is the whole run, all 144 rows.
    EXPECT_EQ(time.pointCount(kCurrentRunSlot), 144);
    // Index 5 is H6, since the list starts at H1; no observations exist there, so the measured
    // slot is empty and untitled.
    form->timeNode()->setCurrentIndex(5);
    EXPECT_EQ(time.chartTitle(), QStringList{"Water level at H6 against time"});
    EXPECT_EQ(time.pointCount(kMeasuredSlot), 0);
    EXPECT_EQ(time.title(kMeasuredSlot), "");
}

TEST_F(CompareFormTest, ChartsSaveAsPicturesAndCopyWithCtrlC) {
    open();
    const std::string file = path("range.png");
    ui.fileNames.push_back(file);
    Chart* range = form->alongLineChart(AlongLine::Range);
    captioned(form->chartMenu(range), "Save this graph")->trigger();
    // The message holds two spaces after the colon.
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"file saved:  " + file});
    // The saved picture has the canvas's logical size; the clipboard image below is scaled by the
    // device pixel ratio instead.
    EXPECT_EQ(QImage(QString::fromStdString(file)).size(), range->canvas()->size());

    form->activateWindow();
    // Ctrl+C only reaches the form's shortcut while the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    Chart* lag = form->alongLineChart(AlongLine::M2Lag);
    // A click on the lag chart makes it the chart that Ctrl+C copies.
    QTest::mouseClick(lag->canvas(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->image().size(), lag->canvas()->size() * lag->canvas()->devicePixelRatioF());

    form->pages()->setCurrentIndex(3);
    QTableWidget& table = *form->runsTable();
    table.setFocus();
    // Rows 1 and 2 by columns 0 and 1: cells are joined by tabs and rows by a newline, with no
    // newline at the end.
    table.setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 1), true);
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), table.item(1, 0)->text() + "\t" + table.item(1, 1)->text() + "\n" +
                                     table.item(2, 0)->text() + "\t" + table.item(2, 1)->text());
}

// ---- Calibration ----------------------------------------------------------------

struct CalibrationTest : CompareFormTest {
    void SetUp() override {
        CompareFormTest::SetUp();
        // The measurements come from a run with Chezy 45 while the model uses 60, so the factor to
        // find is 45 / 60 = 0.75.
        const RunResults truth = runOf(channelModel(45));
        model = channelModel(60);
        results = runOf(model);
        session.newRun();
        // Every second row of the true run, at nodes 3 and 6, gives the search 72 measurements at
        // each node.
        ASSERT_FALSE(session.addObservations(writeObservations(truth, 3, path("h3.csv"), 2), 3).has_value());
        ASSERT_FALSE(session.addObservations(writeObservations(truth, 6, path("h6.csv"), 2), 6).has_value());
    }
    static bool waitUntilDone(CalibrationDialog* dialog) {
        // Waits up to 30 seconds for the search to end; returns false on a timeout.
        return QTest::qWaitFor([dialog] { return !dialog->running(); }, 30000);
    }
};

TEST_F(CalibrationTest, FindsTheFactorShowsItsProgressAndAppliesIt) {
    open();
    std::vector<int> barValues;
    // A QPointer turns null once the dialog is deleted, so the test can see it close.
    QPointer<CalibrationDialog> dialog = form->calibrate();
    ASSERT_TRUE(dialog);
    // Connected after the search has begun, so early values may be missed; the check needs only
    // that some arrive and that they never go down.
    QObject::connect(dialog->progressBar(), &QProgressBar::valueChanged, [&](int v) { barValues.push_back(v); });
    EXPECT_TRUE(dialog->running());
    EXPECT_TRUE(dialog->cancelButton()->isVisible());
    EXPECT_FALSE(dialog->applyButton()->isVisible());
    ASSERT_TRUE(waitUntilDone(dialog));
    const compare::Calibration& c = *dialog->calibration();
    ASSERT_EQ(c.status, compare::CalibrationStatus::Calibrated) << c.message;
    EXPECT_NEAR(c.factor, 0.75, 0.001);
    EXPECT_FALSE(barValues.empty());
    EXPECT_TRUE(std::is_sorted(barValues.begin(), barValues.end())) << "the search only narrows";
    EXPECT_EQ(dialog->progressBar()->value(), dialog->progressBar()->maximum());
    const QString shown = dialog->resultLabel()->text();
    // Each figure is written with four decimals; the RMSE after calibration is shown in bold.
    EXPECT_TRUE(shown.contains("f = " + QString::fromStdString(formatFixed(c.factor, 4)))) << shown.toStdString();
    EXPECT_TRUE(shown.contains("RMSE before: " + QString::fromStdString(formatFixed(c.rmseBefore, 4)) + " m"));
    EXPECT_TRUE(shown.contains("RMSE after: <b>" + QString::fromStdString(formatFixed(c.rmseAfter, 4)) + " m"));
    EXPECT_TRUE(dialog->applyButton()->isVisible());
    EXPECT_FALSE(dialog->cancelButton()->isVisible());

    const double factor = c.factor;
    dialog->applyButton()->click();
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].first, factor);
    // All 144 rows of the calibrated run reach the host.
    EXPECT_EQ(applied[0].second, 144) << "the calibrated run handed over whole";
    // Lets pending events run, so a deferred deletion of the dialog takes effect before the check.
    QTest::qWait(0);
    EXPECT_TRUE(dialog.isNull()) << "closed";
    // The window shows the calibrated run against the measurements.
    EXPECT_LT(*form->skillReport().rmse(), 0.001);
}

TEST_F(CalibrationTest, CancelStopsTheSearchWithNothingToApply) {
    open();
    QPointer<CalibrationDialog> dialog = form->calibrate();
    ASSERT_TRUE(dialog);
    dialog->cancelButton()->click();
    // Cancel does not interrupt a run already under way; the label says so until the search stops.
    EXPECT_EQ(dialog->statusLabel()->text(), "Stopping after the run under way...");
    ASSERT_TRUE(waitUntilDone(dialog));
    EXPECT_EQ(dialog->calibration()->status, compare::CalibrationStatus::Cancelled);
    EXPECT_TRUE(dialog->statusLabel()->text().startsWith("Cancelled after"))
        << dialog->statusLabel()->text().toStdString();
    // A cancelled search offers only Close, and closing it applies nothing.
    EXPECT_FALSE(dialog->applyButton()->isVisible());
    EXPECT_TRUE(dialog->closeButton()->isVisible());
    dialog->closeButton()->click();
    EXPECT_TRUE(applied.empty());
}

TEST_F(CalibrationTest, ClosingTheWindowDuringTheSearchStopsIt) {
    open();
    QPointer<CalibrationDialog> dialog = form->calibrate();
    ASSERT_TRUE(dialog);
    // Destroying the form while the search runs must also remove the dialog, with nothing handed
    // to the host.
    form.reset();  // waits for the run under way, then everything goes
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(applied.empty());
}

TEST_F(CompareFormTest, WithoutObservationsThereIsNothingToCalibrate) {
    open();
    EXPECT_FALSE(form->calibrateButton()->isEnabled());
    // With no observations, calibrate() returns no dialog and shows why.
    EXPECT_EQ(form->calibrate(), nullptr);
    EXPECT_EQ(ui.shown.back().text, "Add observations first: the calibration fits the model to them.");
}

// ---- In the main window ----------------------------------------------------------

struct CompareMainWindowTest : MainWindowTest {};

TEST_F(CompareMainWindowTest, TheItemEndsTheActionMenuAndNeedsACalculation) {
    QMenu* menu = window->findChild<QMenu*>(names::kActionMenu);
    ASSERT_TRUE(menu);
    const QList<QAction*> items = menu->actions();
    // Six items: the comparison item is added last, so the time-series item stays at index 4.
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[4]->objectName(), names::kTimeSeriesGraphs) << "the others keep their places";
    EXPECT_EQ(items.back()->objectName(), names::kCompare);
    EXPECT_EQ(items.back()->text(), "Compare runs and observations");
    QAction* compare = action(names::kCompare);
    EXPECT_FALSE(compare->isEnabled());
    openAndRun(3);
    EXPECT_TRUE(compare->isEnabled());
    // A changed model withdraws the results, and the comparison with them.
    window->updateStringGrid();
    EXPECT_FALSE(compare->isEnabled());
}

TEST_F(CompareMainWindowTest, KeptRunsSurviveNewAndOpenAndObservationsGoWithTheModel) {
    openAndRun(3);
    compare::ComparisonSession& session = window->comparison();
    ASSERT_FALSE(session.keep(window->results(), "first").has_value());
    const std::string gauge = path("gauge.csv");
    // Two measurements at node 2, read back below as count() 2.
    std::ofstream(gauge, std::ios::binary) << "01/01/2000 00:00,0.5\n01/01/2000 01:00,0.6\n";
    ASSERT_FALSE(session.addObservations(gauge, 2).has_value());

    // Save as writes the list beside the model, with the file's name relative to it.
    const std::string saved = path("saved.zvf");
    ui.fileNames.push_back(saved);
    action(names::kSaveAs)->trigger();
    std::ifstream list(saved + ".observations", std::ios::binary);
    // One line per observation file, as node=name relative to the model, ending with CRLF.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(list)), {}), "2=gauge.csv\r\n");

    action(names::kNew)->trigger();
    // New clears the observations, which belong to the model, but keeps the kept runs, which are
    // results.
    EXPECT_EQ(session.kept().size(), 1u) << "kept runs are results, not the model";
    EXPECT_TRUE(session.observations().empty()) << "a new model has no observations";

    open(saved);
    EXPECT_EQ(session.kept().size(), 1u);
    ASSERT_EQ(session.observations().size(), 1u);
    EXPECT_EQ(session.observations()[0].node, 2);
    EXPECT_EQ(session.observations()[0].count(), 2);

    // A list whose file is gone: the message names it, the model opens all the same.
    std::filesystem::remove(gauge);
    ui.shown.clear();
    open(saved);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_NE(ui.shown.back().text.find(gauge), std::string::npos) << ui.shown.back().text;
    EXPECT_EQ(window->NrofBraches(), 3);
}

TEST_F(CompareMainWindowTest, AnAppliedCalibrationChangesTheChezyAndKeepsTheCalibratedRun) {
    openAndRun(3);
    const double chezyBefore = window->currentModel().branches.branch(1).chezy;
    const std::uint64_t runBefore = window->comparison().currentRun();
    RunResults calibratedRun;
    // The expected run is made separately with the model scaled by 0.8, so the applied results can
    // be compared cell by cell.
    ASSERT_EQ(runModel(compare::calibratedModel(window->currentModel(), 0.8), calibratedRun).outcome,
              RunOutcome::Completed);
    // The text of row 10 at column 2 serves as a sample of the calibrated levels.
    const std::string h2 = std::string(calibratedRun.grid_H.cell(2, 10));
    window->applyCalibration(0.8, std::move(calibratedRun));
    // Branches are numbered from 1, and all three take Chezy multiplied by 0.8.
    for (int k = 1; k <= 3; ++k) EXPECT_DOUBLE_EQ(window->currentModel().branches.branch(k).chezy, chezyBefore * 0.8);
    EXPECT_EQ(window->results().grid_H.cell(2, 10), h2);
    // Applying starts a new current run in the session, so comparisons treat the calibrated run as
    // new.
    EXPECT_GT(window->comparison().currentRun(), runBefore);
    EXPECT_TRUE(resultsShown());
    EXPECT_TRUE(action(names::kCompare)->isEnabled());
    EXPECT_TRUE(action(names::kSave)->isEnabled());

    // Save stores the new Chezy.
    action(names::kSave)->trigger();
    zova::Model saved;
    ASSERT_EQ(zova::loadModelFile(path("run.zvf"), saved).status, zova::LoadStatus::Loaded);
    EXPECT_DOUBLE_EQ(saved.branches.branch(1).chezy, chezyBefore * 0.8);
}

}  // namespace
}  // namespace zova::gui::testing
