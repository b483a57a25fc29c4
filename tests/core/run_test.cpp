// "Calculate time series" end to end: checks and messages, step counts,
// table sizes, the time-step question and the instability stop.
#include "simulation/run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fakeui.h"
#include "support/modelbuilder.h"

namespace zova {
namespace {

using ::testing::ElementsAre;
using testing::FakeUserInterface;

// The exact text shown for a bad output step, calculation count or duration, with its "\n\r"
// separators. Both the refused cases and the failed cases compare against it.
const std::string kSettingsMessage = "Invalid value Calculation / output step\n\rOR\n\rInvalid value duration";

// Three branches of length 5000 and bottom -10, each starting at 12.5 m3/s, hourly output over 2
// days, and "am2_1" set to 1. The later tests derive from it a 360 s step, 480 steps and 49 table
// rows.
Model estuary() {
    TBranchRecord b = testing::channel(-10, 500, 5000);
    b.initialDischarge = 12.5;
    return testing::ModelBuilder().branches(3, b).hourlyFor(2).text("am2_1", "1");
}

// Must match the shown text character for character, because timeStepQuestions counts only
// questions with exactly this text.
const std::string kTimeStepQuestion =
    "Calculation time step DTCalc is probably too large: DTCalc > Length/sqrt(g*depth)\r\n\r\nContinue?";

// Three 20 km branches 11 m deep under a 1 m M2 tide: stable with steps of
// up to about half an hour, and never asked about.
Model longEstuary(const char* outputMinutes, const char* calculations, const char* days) {
    // The last three arguments are the output minutes, the calculations per output step and the
    // days, passed as texts. This lets each test pick its own step and duration.
    return testing::ModelBuilder()
        .branches(3, testing::channel(-10, 500, 20000))
        .run("01/01/2000", "00:00", outputMinutes, calculations, days)
        .m2(1);
}

// Holds one CalculationRun that writes into its own tables, one fake UI and hooks that record what
// the run reports.
struct Fixture {
    RunResults tables;
    // The run is built with a reference to tables, so tables must stay declared above it: members
    // are initialised in declaration order.
    CalculationRun run{tables};
    FakeUserInterface ui;
    int checksPassed = 0;
    std::string stepText, statusText;
    // The first hook counts the runs that get past the settings checks. The next two keep only the
    // latest step text and status text. The last three are left empty.
    RunHooks hooks{[this] { ++checksPassed; },
                   [this](const std::string& t) { stepText = t; },
                   [this](const std::string& t) { statusText = t; },
                   {},
                   {},
                   {}};
    // Every call reuses the same ui and hooks. Messages and unused answers from an earlier call
    // stay, which is why some tests clear ui.shown between runs.
    RunOutcome calculate(const Model& m) { return run.Calculate1Click(m, ui, hooks); }
    int timeStepQuestions() const {
        int n = 0;
        // The comparison adds 0 or 1. The boundary B question has other text and is never counted
        // here.
        for (const auto& s : ui.shown) n += s.kind == testing::Shown::Question && s.text == kTimeStepQuestion;
        return n;
    }
};

// 60 minutes over 10 calculations gives a 360 s step and 48 h * 3600 / 360 = 480 steps. The tables
// hold a header row plus 48 output rows. Three branches give H 4 nodes, and Q and V 3 columns each
// after the date.
TEST(CalculationRun, TwoDaysHourlyWithTenCalculations) {
    Fixture f;
    ASSERT_EQ(f.calculate(estuary()), RunOutcome::Completed);
    EXPECT_TRUE(f.ui.shown.empty());
    // One call that passed the checks calls the first hook once.
    EXPECT_EQ(f.checksPassed, 1);
    EXPECT_EQ(f.stepText, "Calculation step: 360.0000 seconds");
    EXPECT_EQ(double(f.run.settings().dtcalc), 360);
    EXPECT_EQ(f.run.settings().tdur, 48);
    EXPECT_EQ(f.run.counts().nrcalc, 480);
    EXPECT_EQ(f.run.counts().nrDtOutp, 10);
    for (const ResultTable* t : {&f.tables.grid_H, &f.tables.grid_Q, &f.tables.grid_V, &f.tables.grid_C})
        EXPECT_EQ(t->rowCount(), 49);
    EXPECT_EQ(f.tables.grid_H.colCount(), 5);
    EXPECT_EQ(f.tables.grid_Q.colCount(), 4);
    EXPECT_EQ(f.tables.grid_V.colCount(), 4);
    EXPECT_EQ(f.tables.grid_C.colCount(), 8);
    // Cells are addressed as (column, row). Row 1 carries the start time and row 48 carries hour
    // 47.
    EXPECT_EQ(f.tables.grid_H.cell(0, 1), "01/01/2000 00:00");
    EXPECT_EQ(f.tables.grid_H.cell(0, 48), "02/01/2000 23:00");
    EXPECT_EQ(f.tables.grid_H.cell(0, 49), "03/01/2000 00:00") << "the end of the duration lies beyond the rows";
    // grid_C shows the same boundary level to two decimals that grid_H gives with more.
    EXPECT_EQ(f.tables.grid_C.cell(1, 1), "-0.73");
    EXPECT_EQ(f.tables.grid_H.cell(1, 1).substr(0, 7), "-0.7252") << "cos(136.4864 degrees)";
    EXPECT_EQ(f.tables.grid_Q.cell(2, 1), "12.50") << "initial discharges";
    EXPECT_EQ(f.tables.grid_V.cell(2, 1), "0.000000") << "first velocities are 0";
    EXPECT_EQ(f.tables.grid_C.cell(5, 1), "0") << "N2 off";
    EXPECT_EQ(f.tables.grid_C.cell(8, 1), "0") << "boundary B not applied";
}

// ComboBox1 is the output step in minutes, Edit7 the calculations per output step, Edit67 the days
// and MaskEdit21 the start time. 600 s / 7 = 85.7143 s, 86400 / 85.7143 = 1008 steps, and 24 * 6 =
// 144 output rows plus the header give 145.
TEST(CalculationRun, TenMinutesWithSevenCalculations) {
    Fixture f;
    Model m = estuary();
    m.setText("ComboBox1", "10");
    m.setText("Edit7", "7");
    m.setText("Edit67", "1");
    m.setText("MaskEdit21", "06:00");
    ASSERT_EQ(f.calculate(m), RunOutcome::Completed);
    EXPECT_EQ(f.run.counts().nrDtOutp, 7);
    EXPECT_EQ(f.run.counts().nrcalc, 1008);
    EXPECT_EQ(f.tables.grid_H.rowCount(), 145);
    EXPECT_EQ(f.stepText, "Calculation step: 85.7143 seconds");
    EXPECT_EQ(f.tables.grid_V.cell(0, 1), "01/01/2000 06:00");
    EXPECT_EQ(f.tables.grid_V.cell(0, 2), "01/01/2000 06:10");
    // The start time only moves the labels: the tide starts at 00:00 of the start date.
    EXPECT_EQ(f.tables.grid_H.cell(1, 1).substr(0, 7), "-0.7252");
}

// Each case must give Refused with exactly one message, with no check passed and with grid_H still
// only its header row. The last case shows that the settings check comes before the date check: an
// empty ComboBox1 together with a bad date yields only the settings message.
TEST(CalculationRun, RefusesBadSettingsWithOneMessageAndChangesNothing) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> texts;
        std::string message;
    };
    const Case cases[] = {
        {{{"MaskEdit20", "31/02/2020"}}, "Invalid start date / start time"},
        {{{"MaskEdit21", "  :  "}}, "Invalid start date / start time"},
        {{{"MaskEdit21", "24:00"}}, "Invalid start date / start time"},
        {{{"Edit7", ""}}, kSettingsMessage},
        {{{"Edit67", "  "}}, kSettingsMessage},
        {{{"ComboBox1", ""}, {"MaskEdit20", "31/02/2020"}}, kSettingsMessage},
    };
    for (const Case& c : cases) {
        Fixture f;
        Model m = estuary();
        // The texts are applied in the order listed on a fresh estuary.
        for (auto [name, text] : c.texts) m.setText(name, text);
        EXPECT_EQ(f.calculate(m), RunOutcome::Refused) << c.message;
        EXPECT_THAT(f.ui.texts(), ElementsAre(c.message));
        EXPECT_EQ(f.checksPassed, 0);
        EXPECT_EQ(f.tables.grid_H.rowCount(), 1);
    }
}

// The bad start date in the first block produces no date message, so this question is asked and
// answered before the start date is checked.
TEST(CalculationRun, AsksAboutBoundaryBConstantsThatAreNotApplied) {
    const std::string question =
        "Tidal constants for boundary B are specified but not applied in this calculation. \r\n\r\n"
        "Calculation with river discharge: 0.0 m3/sec. \r\n\r\nContinue? ";
    {
        Fixture f;
        Model m = estuary();
        m.setText("zo_2", "1");
        m.setText("MaskEdit20", "31/02/2020");
        // No to the boundary B question makes the run show "Calculation discontinued... " and end
        // Refused.
        f.ui.answers = {false};
        EXPECT_EQ(f.calculate(m), RunOutcome::Refused);
        EXPECT_THAT(f.ui.texts(), ElementsAre(question, "Calculation discontinued... "));
        EXPECT_EQ(f.ui.shown[0].icon, BoxIcon::Information);
    }
    {
        // With no scripted answer the run goes on after the question and completes.
        Fixture f;
        Model m = estuary();
        m.setText("zo_2", "1");
        ASSERT_EQ(f.calculate(m), RunOutcome::Completed);
        EXPECT_THAT(f.ui.texts(), ElementsAre(question));
        EXPECT_EQ(f.run.settings().qriver, 0);
        // Boundary B is not applied, so only one tide boundary counts, even though its constants
        // sit in tidalset[1].
        EXPECT_EQ(f.run.settings().tideBoundaryCount, 1);
        EXPECT_EQ(f.run.settings().tidalset[1][0], 1) << "B constants are read even when not applied";
    }
    {
        // A nonzero B amplitude asks the same question. The river discharge from Edit64 is written
        // into its text as given, here "150".
        Fixture f;
        Model m = estuary();
        m.setText("ao1_2", "0.1");
        m.setText("Edit64", "150");
        f.calculate(m);
        EXPECT_NE(f.ui.texts().at(0).find("river discharge: 150 m3/sec. "), std::string::npos);
        EXPECT_EQ(f.run.settings().qriver, 150);
    }
}

// A constant that does not parse is reported once per boundary. It and every constant after it on
// that boundary become 0, while the run still completes. Here as2_1's 0.4 is lost after gs2_1.
TEST(CalculationRun, ABadTidalConstantZeroesTheRestOfItsBoundary) {
    Fixture f;
    Model m = estuary();
    m.setText("zo_1", "0.5");
    m.setText("gm2_1", "10");
    m.setText("gs2_1", "1.2.3");
    m.setText("as2_1", "0.4");
    m.setText("zo_2", "x");
    m.applyBoundaryB = true;
    ASSERT_EQ(f.calculate(m), RunOutcome::Completed);
    EXPECT_THAT(f.ui.texts(),
                ElementsAre("Invalid tidal constant(s) boundary A", "Invalic tidal constant(s) boundary B"));
    EXPECT_THAT(f.run.settings().tidalset[0], ElementsAre(0.5, 10, 1, 0, 0, 0, 0, 0, 0));
    // Applying boundary B widens grid_C from 8 to 15 columns.
    EXPECT_EQ(f.tables.grid_C.colCount(), 15);
}

// Branches 0 and 2 cross in less than 360 s and are asked about. Branch 1 is skipped because its
// bottom lies above the reference level.
TEST(CalculationRun, AsksOncePerBranchWhoseCrossingTimeIsShorterThanTheStep) {
    const std::string& question = kTimeStepQuestion;
    Model m = estuary();
    m.branches.records[0].length = 500;
    m.branches.records[2].length = 400;
    m.branches.records[1].bottom = 1;  // bottom above the reference level: not tested
    m.branches.records[1].length = 100;
    {
        Fixture f;
        f.ui.defaultAnswer = true;
        // defaultAnswer true answers Yes to every question, so the run is never abandoned.
        EXPECT_NE(f.calculate(m), RunOutcome::Abandoned);
        std::vector<std::string> questions;
        for (const auto& s : f.ui.shown)
            if (s.kind == testing::Shown::Question) questions.push_back(s.text);
        EXPECT_THAT(questions, ElementsAre(question, question));
        EXPECT_EQ(f.ui.shown[0].icon, BoxIcon::Warning);
    }
    {
        // Four failing branches: Yes, Yes, No asks three times and stops there.
        Fixture f;
        Model four = estuary();
        // All four branches fail the crossing test. The third answer, No, ends the run before the
        // fourth branch is asked about or anything else is shown.
        for (int k = 0; k < 4; ++k) four.branches.records[k] = testing::channel(-10, 500, 400);
        f.ui.answers = {true, true, false};
        EXPECT_EQ(f.calculate(four), RunOutcome::Abandoned);
        EXPECT_EQ(f.timeStepQuestions(), 3);
        EXPECT_EQ(f.ui.shown.size(), 3u);
    }
    {
        // A completed run first fills 49 rows. The abandoned second run then leaves those tables
        // as they were, except the date in grid_C's first row.
        Fixture f;
        ASSERT_EQ(f.calculate(estuary()), RunOutcome::Completed);
        Model four = m;
        // Copying branch 2 into slot 3 gives four branches. The first question is answered No.
        four.branches.records[3] = four.branches.records[2];
        four.setText("MaskEdit20", "05/05/2005");
        f.ui.answers = {false};
        EXPECT_EQ(f.calculate(four), RunOutcome::Abandoned);
        EXPECT_EQ(f.ui.texts().size(), 1u);
        EXPECT_EQ(f.tables.grid_H.rowCount(), 49) << "the previous run's tables stay";
        EXPECT_EQ(f.tables.grid_H.cell(0, 1), "01/01/2000 00:00");
        EXPECT_EQ(f.tables.grid_C.cell(0, 1), "05/05/2005 00:00") << "except the first constituents row";
        // The branch count of the abandoned run is kept in counts().
        EXPECT_EQ(f.run.counts().nrbran, 4);
    }
}

// Hourly output with 10 calculations: a step of 360 s. Bottom -5 and length
// 2900: the crossing time 2900 / sqrt(9.8 * depth) is 378.2 s at a reference
// level of 1 (depth 6), 350.1 s at 2 (depth 7) and 327.5 s at 3 (depth 8).
TEST(CalculationRun, TheTimeStepQuestionMeasuresDepthFromTheLargerAmplitudeSum) {
    // When B is applied no B question comes, so the scripted answer is cleared. The time-step
    // question then falls to defaultAnswer, which is No, and a case that asks ends Abandoned.
    struct Case {
        const char* name;
        const char* amplitudeA;
        const char* amplitudeB;
        bool applied;
        int questions;
    };
    const Case cases[] = {
        {"A 1 and B 1: the larger is 1, not their sum 2", "1", "1", true, 0},
        {"B's 2 alone raises it", "1", "2", true, 1},
        {"A's 2 raises it", "2", "1", true, 1},
        {"B not applied does not count", "1", "2", false, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        Model m = testing::ModelBuilder()
                      .branch(testing::channel(-5, 100, 2900))
                      .hourlyFor(1)
                      .text("am2_1", c.amplitudeA)
                      .text("am2_2", c.amplitudeB)
                      .applyBoundaryB(c.applied);
        f.ui.answers = {true};  // the boundary B question, when asked
        // No to the time-step question, so any case that asks it ends Abandoned.
        f.ui.defaultAnswer = false;
        if (c.applied) f.ui.answers.clear();
        const RunOutcome outcome = f.calculate(m);
        EXPECT_EQ(f.timeStepQuestions(), c.questions) << c.name;
        EXPECT_EQ(outcome, c.questions ? RunOutcome::Abandoned : RunOutcome::Completed) << c.name;
    }
}

// Depth 10 (bottom -9 under a 1 m amplitude) and a step of 100 s (60 minutes,
// 36 calculations): the crossing time L / sqrt(9.8 * 10) is 100.025 s for
// L = 990.2 (no question), while the step's own g of 9.81 would give 99.974 s;
// L = 989.5 gives 99.954 s and the question.
TEST(CalculationRun, TheTimeStepQuestionTakesGravityAs9Point8) {
    // The two lengths lie on either side of the 100 s step when g is taken as 9.8.
    for (double length : {990.2, 989.5}) {
        Fixture f;
        Model m = testing::ModelBuilder()
                      .branch(testing::channel(-9, 100, length))
                      .run("01/01/2000", "00:00", "60", "36", "1")
                      .m2(1);
        f.ui.defaultAnswer = false;
        f.calculate(m);
        // length > 990 separates the two loop values.
        EXPECT_EQ(f.timeStepQuestions(), length > 990 ? 0 : 1) << length;
    }
}

TEST(CalculationRun, StepCountsAndLabelsRoundToTheNearestHalvesToEven) {
    struct Case {
        const char* output;
        const char* calculations;
        int nrDtOutp, nrcalc;
        const char* secondLabel;  // output 1
    };
    // dtcalc = output * 60 / calculations; nrDtOutp = output * 60 / dtcalc and
    // nrcalc = 86400 / dtcalc rounded; output 1 at round(nrDtOutp * dtcalc / 60) minutes.
    const Case cases[] = {
        {"5", "1.5", 2, 432, "01/01/2000 00:07"},    // dtcalc 200: 1.5 -> 2; 400 s = 6.67 min -> 7
        {"5", "2.5", 2, 720, "01/01/2000 00:04"},    // dtcalc 120: 2.5 -> 2 (even)
        {"7", "1", 1, 206, "01/01/2000 00:07"},      // dtcalc 420: 205.71 -> 206
        {"16", "1.25", 1, 112, "01/01/2000 00:13"},  // dtcalc 768: 1.25 -> 1; 112.5 -> 112 (even); 12.8 min -> 13
    };
    for (const Case& c : cases) {
        Fixture f;
        ASSERT_EQ(f.calculate(longEstuary(c.output, c.calculations, "1")), RunOutcome::Completed) << c.output;
        EXPECT_EQ(f.run.counts().nrDtOutp, c.nrDtOutp) << c.output << " " << c.calculations;
        EXPECT_EQ(f.run.counts().nrcalc, c.nrcalc) << c.output << " " << c.calculations;
        // The row count is the header plus nrcalc / nrDtOutp in integer division. For example 432
        // / 2 + 1 = 217, and 112 / 1 + 1 = 113.
        EXPECT_EQ(f.tables.grid_H.rowCount(), c.nrcalc / c.nrDtOutp + 1) << c.output << " " << c.calculations;
        EXPECT_EQ(f.tables.grid_Q.cell(0, 2), c.secondLabel) << c.output << " " << c.calculations;
    }
}

// 99 days hourly give 2376 rows plus the header. The last row is 98 days 23 hours after 01/01/2000
// 00:00, with 2000 as a leap year: 08/04/2000 23:00. 100 days fails after the first check with the
// settings message.
TEST(CalculationRun, NinetyNineDaysRunAndAHundredAreRefused) {
    Fixture f;
    ASSERT_EQ(f.calculate(longEstuary("60", "10", "99")), RunOutcome::Completed);
    EXPECT_TRUE(f.ui.shown.empty());
    EXPECT_EQ(f.tables.grid_H.rowCount(), 99 * 24 + 1);
    EXPECT_EQ(f.tables.grid_H.cell(0, 99 * 24), "08/04/2000 23:00");
    Fixture g;
    EXPECT_EQ(g.calculate(longEstuary("60", "10", "100")), RunOutcome::Failed);
    EXPECT_THAT(g.ui.texts(), ElementsAre(kSettingsMessage));
}

// A level beyond 9999 from the start stops the run in its first step; that
// step is completed, and written when it is an output step.
TEST(CalculationRun, AnInstabilityInTheFirstStepKeepsExactlyTheRowsWritten) {
    // With "1" the first step is an output step and its row is kept: header, start and 00:30 make
    // 3 rows. With "10" only the header and the start row remain.
    for (const char* calculations : {"1", "10"}) {
        Fixture f;
        // A 4-day run first fills 97 rows. The small counts afterwards show that the tables were
        // cut, not just left as they were.
        ASSERT_EQ(f.calculate(longEstuary("60", "10", "4")), RunOutcome::Completed);
        Model m = longEstuary("30", calculations, "2");
        m.branches.records[2].initialWaterLevel = 10000;
        // Clears the first run's messages, so the single message counted belongs to the
        // instability.
        f.ui.shown.clear();
        ASSERT_EQ(f.calculate(m), RunOutcome::Stopped) << calculations;
        const bool everyStep = std::string_view(calculations) == "1";
        const int rows = everyStep ? 3 : 2;
        for (const ResultTable* t : {&f.tables.grid_H, &f.tables.grid_Q, &f.tables.grid_V, &f.tables.grid_C})
            EXPECT_EQ(t->rowCount(), rows) << calculations;
        EXPECT_EQ(f.tables.grid_H.cell(4, 1), "10000.000000");
        if (everyStep) {
            EXPECT_EQ(f.tables.grid_H.cell(0, 2), "01/01/2000 00:30");
            EXPECT_EQ(f.tables.grid_H.cell(4, 2), "10000.000000") << "node 4 received nothing";
        }
        EXPECT_EQ(f.statusText,
                  "Calculation has stopped because of instability. Choose smaller time step or larger branch length.");
        EXPECT_EQ(f.ui.shown.size(), 1u);
    }
}

// The 4-day run leaves 97 rows. The unstable run must cut every table to the same, smaller number
// of rows.
TEST(CalculationRun, InstabilityCutsTheTablesBackToTheRowsWritten) {
    Fixture f;
    Model longer = estuary();
    longer.setText("Edit67", "4");
    ASSERT_EQ(f.calculate(longer), RunOutcome::Completed);
    ASSERT_EQ(f.tables.grid_H.rowCount(), 97);

    Model unstable = estuary();
    unstable.setText("Edit7", "1");  // 3600 s steps over 5 km branches
    // Yes to any time-step question, so the run reaches the instability stop.
    f.ui.defaultAnswer = true;
    f.ui.shown.clear();
    ASSERT_EQ(f.calculate(unstable), RunOutcome::Stopped);
    EXPECT_EQ(f.statusText,
              "Calculation has stopped because of instability. Choose smaller time step or larger branch length.");
    ASSERT_FALSE(f.ui.shown.empty());
    EXPECT_EQ(f.ui.shown.back().text,
              "Calculation has stopped because of instability.\n\r \n\rChoose smaller time step or larger branch "
              "length.");
    EXPECT_EQ(f.ui.shown.back().icon, BoxIcon::Confirmation);
    const int rows = f.tables.grid_H.rowCount();
    EXPECT_GT(rows, 2);
    EXPECT_LT(rows, 49);
    for (const ResultTable* t : {&f.tables.grid_Q, &f.tables.grid_V, &f.tables.grid_C}) EXPECT_EQ(t->rowCount(), rows);
    // The last kept row is this run's; the next one still holds the longer run's label.
    EXPECT_EQ(f.tables.grid_H.cell(0, rows - 1), formatDayTime(f.run.settings().start.plusMinutes(60 * (rows - 2))));
    // Both runs passed the checks, one call each.
    EXPECT_EQ(f.checksPassed, 2);
}

// Each case must give Failed and exactly one message after the checks passed once, with grid_H
// still only its header. Unparsable numbers name their text. "0" and "0.3" calculations give the
// same calculations message, while out-of-range days or a 0-minute step give the settings message.
TEST(CalculationRun, ConversionFailuresNameTheTextAfterTheViewsAreEnabled) {
    struct Case {
        const char* field;
        const char* text;
        std::string message;
    };
    const Case cases[] = {
        {"ComboBox1", "x", "'x' is not a valid integer value"},
        {"Edit7", "1e", "'1e' is not a valid floating point value"},
        {"Edit7", "0", "Invalid value Calculations / output step.    "},
        {"Edit7", "0.3", "Invalid value Calculations / output step.    "},
        {"Edit67", "1.5", "'1.5' is not a valid integer value"},
        {"Edit67", "100", kSettingsMessage},
        {"Edit67", "-1", kSettingsMessage},
        {"ComboBox1", "0", kSettingsMessage},
        {"Edit64", "abc", "'abc' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        Fixture f;
        Model m = estuary();
        m.setText(c.field, c.text);
        EXPECT_EQ(f.calculate(m), RunOutcome::Failed) << c.field << " " << c.text;
        EXPECT_THAT(f.ui.texts(), ElementsAre(c.message));
        EXPECT_EQ(f.checksPassed, 1);
        EXPECT_EQ(f.tables.grid_H.rowCount(), 1);
    }
}

// A later run on the same tables rebuilds their columns from its own settings. Boundary B's column
// and the fourth node disappear after a branch is deleted.
TEST(CalculationRun, ANewRunFollowsItsOwnSettings) {
    Fixture f;
    Model withB = estuary();
    withB.applyBoundaryB = true;
    withB.setText("am2_2", "0.5");
    withB.setText("Edit67", "3");
    ASSERT_EQ(f.calculate(withB), RunOutcome::Completed);
    EXPECT_EQ(f.tables.grid_C.colCount(), 15);
    EXPECT_NE(f.tables.grid_C.cell(8, 2), "0");

    Model twoBranches = estuary();
    twoBranches.branches.updateBranchArray(BranchAction::Delete, 3, {}, {});
    ASSERT_EQ(f.calculate(twoBranches), RunOutcome::Completed);
    EXPECT_EQ(f.tables.grid_C.colCount(), 8);
    EXPECT_EQ(f.tables.grid_C.cell(8, 2), "0");
    EXPECT_EQ(f.tables.grid_H.rowCount(), 49);
    EXPECT_EQ(f.tables.grid_H.colCount(), 4);
    EXPECT_EQ(f.tables.grid_Q.colCount(), 3);
    EXPECT_EQ(f.run.counts().nrnode, 3);
}

}  // namespace
}  // namespace zova
