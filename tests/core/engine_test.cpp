// The engine every caller runs a model through: its own refusal of a model
// without branches, questions answered as told, every text handed over as it
// comes, progress, and a cancel between two time steps that leaves no tables.
#include "simulation/engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "support/modelbuilder.h"

namespace zova {
namespace {

using ::testing::ElementsAre;
using Kind = RunText::Kind;

// The expected texts are compared verbatim, including their mixed CR/LF line breaks and trailing
// blanks, so any change to the run's wording or spacing fails these tests.
const std::string kBoundaryBQuestion =
    "Tidal constants for boundary B are specified but not applied in this calculation. \r\n\r\n"
    "Calculation with river discharge: 0.0 m3/sec. \r\n\r\nContinue? ";
const std::string kTimeStepQuestion =
    "Calculation time step DTCalc is probably too large: DTCalc > Length/sqrt(g*depth)\r\n\r\nContinue?";
const std::string kInstability =
    "Calculation has stopped because of instability.\n\r \n\rChoose smaller time step or larger branch length.";

// Three 5 km branches 10 m deep under a 1 m M2 tide, hourly rows for two days.
Model estuary() { return testing::ModelBuilder().branches(3, testing::channel(-10, 500, 5000)).hourlyFor(2).m2(1); }

// What the caller heard, in order.
struct Heard {
    // The texts passed to told, in the order the run passed them.
    std::vector<RunText> texts;
    // The told callback captures this, so the Heard object must outlive every run that uses the
    // request. Questions get the fixed answerYes.
    RunRequest request(bool answerYes = true) {
        RunRequest r;
        r.answerYes = answerYes;
        r.told = [this](const RunText& t) { texts.push_back(t); };
        return r;
    }
};

// A complete run first fills the results. The test then proves that a refused run leaves that
// earlier run's table cells and its 48 hourly rows in place, rather than clearing them.
TEST(Engine, RefusesAModelWithoutBranchesItselfAndLeavesTheEarlierTables) {
    RunResults results;
    ASSERT_EQ(runModel(estuary(), results).outcome, RunOutcome::Completed);
    const std::string firstLevel(results.grid_H.cell(1, 1));
    Model empty = estuary();
    empty.branches.clear();
    EXPECT_EQ(runRefusal(empty), kNoBranchesMessage);
    EXPECT_FALSE(runRefusal(estuary()).has_value());

    Heard heard;
    const ModelRun run = runModel(empty, results, heard.request());
    EXPECT_EQ(run.outcome, RunOutcome::Refused);
    EXPECT_FALSE(run.wroteTables());
    // run.texts keeps the refusal text with its two trailing blanks.
    EXPECT_THAT(run.texts, ElementsAre("No branches defined...  "));
    ASSERT_EQ(heard.texts.size(), 1u);
    EXPECT_EQ(heard.texts[0].kind, Kind::Message);
    EXPECT_EQ(heard.texts[0].text, kNoBranchesMessage);
    EXPECT_EQ(results.grid_H.cell(1, 1), firstLevel);
    // estuary() has hourly rows for two days: 2 × 24 = 48.
    EXPECT_EQ(results.dataRows(), 48);
}

// Each text reaches the caller as the run shows it, with its kind and icon,
// and the run keeps them all; questions get the answer asked for.
TEST(Engine, AnswersQuestionsAsToldAndHandsOverEveryText) {
    // Three broken models. A zo_2 of 0.5 brings the boundary B question. Edit7 of 1 with 50 m
    // branches brings the time-step question. An Edit7 of "x" is no number and fails the run with
    // an error.
    Model question = estuary();
    question.setText("zo_2", "0.5");
    Model unstable = estuary();
    unstable.setText("Edit7", "1");  // 3600 s steps over 50 m branches
    for (int k = 0; k < 3; ++k) unstable.branches.records[k].length = 50;
    Model bad = estuary();
    bad.setText("Edit7", "x");
    struct Case {
        const char* what;
        Model model;
        bool answerYes;
        RunOutcome outcome;
        std::vector<std::tuple<Kind, std::string, BoxIcon>> heard;
    };
    // The same question answered no ends differently in each case. Boundary B is Refused with a
    // follow-up "discontinued" message. The time-step question is Abandoned at once with nothing
    // more told. Answered yes, the time-step question comes three times before the run stops on
    // instability.
    const Case cases[] = {
        {"boundary B, yes",
         question,
         true,
         RunOutcome::Completed,
         {{Kind::Question, kBoundaryBQuestion, BoxIcon::Information}}},
        {"boundary B, no",
         question,
         false,
         RunOutcome::Refused,
         {{Kind::Question, kBoundaryBQuestion, BoxIcon::Information},
          {Kind::Message, "Calculation discontinued... ", BoxIcon::None}}},
        {"time step, yes",
         unstable,
         true,
         RunOutcome::Stopped,
         {{Kind::Question, kTimeStepQuestion, BoxIcon::Warning},
          {Kind::Question, kTimeStepQuestion, BoxIcon::Warning},
          {Kind::Question, kTimeStepQuestion, BoxIcon::Warning},
          {Kind::Message, kInstability, BoxIcon::Confirmation}}},
        {"time step, no",
         unstable,
         false,
         RunOutcome::Abandoned,
         {{Kind::Question, kTimeStepQuestion, BoxIcon::Warning}}},
        {"no number",
         bad,
         true,
         RunOutcome::Failed,
         {{Kind::Error, "'x' is not a valid floating point value", BoxIcon::None}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResults results;
        Heard heard;
        const ModelRun run = runModel(c.model, results, heard.request(c.answerYes));
        EXPECT_EQ(run.outcome, c.outcome);
        std::vector<std::tuple<Kind, std::string, BoxIcon>> got;
        std::vector<std::string> texts;
        for (const RunText& t : heard.texts) {
            got.emplace_back(t.kind, t.text, t.icon);
            texts.push_back(t.text);
        }
        EXPECT_EQ(got, c.heard);
        // run.texts must be exactly the texts told, in order, so the run keeps questions as well
        // as messages and errors.
        EXPECT_EQ(run.texts, texts);
    }
}

// A window answers with its own boxes: the questions go to `ask` alone.
TEST(Engine, AskAnswersTheQuestionsInPlaceOfTheFixedAnswer) {
    Model question = estuary();
    question.setText("zo_2", "0.5");
    for (bool answer : {true, false}) {
        RunResults results;
        Heard heard;
        // The fixed answer is set to the opposite of what ask returns, so the outcome proves that
        // ask's answer is the one used.
        RunRequest request = heard.request(!answer);
        std::vector<std::string> asked;
        request.ask = [&](const RunText& t) {
            EXPECT_EQ(t.kind, Kind::Question);
            EXPECT_EQ(t.icon, BoxIcon::Information);
            asked.push_back(t.text);
            return answer;
        };
        const ModelRun run = runModel(question, results, request);
        EXPECT_EQ(run.outcome, answer ? RunOutcome::Completed : RunOutcome::Refused);
        EXPECT_THAT(asked, ElementsAre(kBoundaryBQuestion));
        // With ask set, told gets no question. When the question is refused, told hears only the
        // follow-up message.
        EXPECT_EQ(heard.texts.size(), answer ? 0u : 1u) << "told hears no question";
        // Even though told never hears the question, the run still records it as its first text.
        EXPECT_EQ(run.texts.front(), kBoundaryBQuestion);
    }
}

// The engine's run is the program's own: the same tables as CalculationRun,
// and its progress rises to the last step.
TEST(Engine, RunsTheProgramsCalculationAndReportsItsProgress) {
    RunResults direct, engine;
    // The reference run through CalculationRun gets yes to every question and a cancelled dialog
    // for every file choice, so it runs straight through without stopping.
    struct Silent : UserInterface {
        void message(const std::string&, BoxIcon) override {}
        void error(const std::string&) override {}
        bool question(const std::string&, BoxIcon) override { return true; }
        std::optional<std::string> openFileName(const FileDialogOptions&) override { return std::nullopt; }
        std::optional<std::string> saveFileName(const FileDialogOptions&) override { return std::nullopt; }
    } silent;
    CalculationRun calculation(direct);
    ASSERT_EQ(calculation.Calculate1Click(estuary(), silent), RunOutcome::Completed);
    RunRequest request;
    std::vector<int> steps;
    int total = 0;
    request.hooks.progress = [&](int step, int nrcalc) {
        steps.push_back(step);
        total = nrcalc;
    };
    const ModelRun run = runModel(estuary(), engine, request);
    ASSERT_EQ(run.outcome, RunOutcome::Completed);
    EXPECT_TRUE(run.wroteTables());
    EXPECT_TRUE(run.texts.empty());
    // All four result tables must match cell by cell as text; cell takes the column first, then
    // the row.
    for (const auto& [a, b] : {std::pair{&direct.grid_H, &engine.grid_H},
                               {&direct.grid_Q, &engine.grid_Q},
                               {&direct.grid_V, &engine.grid_V},
                               {&direct.grid_C, &engine.grid_C}}) {
        ASSERT_EQ(a->rowCount(), b->rowCount());
        ASSERT_EQ(a->colCount(), b->colCount());
        for (int r = 0; r < a->rowCount(); ++r)
            for (int c = 0; c < a->colCount(); ++c) ASSERT_EQ(a->cell(c, r), b->cell(c, r)) << c << "," << r;
    }
    // Progress reports (step, nrcalc). The steps must never go down, the last must equal nrcalc,
    // and nrcalc must match the direct run's count.
    EXPECT_EQ(total, calculation.counts().nrcalc);
    ASSERT_FALSE(steps.empty());
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_EQ(steps.back(), total);
}

// Cancelled half-way, the run stops before its next step and leaves no
// tables: never the rows written so far presented as the run.
TEST(Engine, ACancelledRunStopsBetweenStepsAndLeavesNoTables) {
    // The results are filled first, so an empty table afterwards shows that the cancelled run
    // cleared them.
    RunResults results;
    ASSERT_EQ(runModel(estuary(), results).outcome, RunOutcome::Completed);
    std::atomic<bool> cancel{false};
    RunRequest request;
    request.hooks.cancel = &cancel;
    int lastStep = 0, total = 0;
    bool ended = false;
    request.hooks.progress = [&](int step, int nrcalc) {
        lastStep = step;
        total = nrcalc;
        // The flag is raised from inside the progress hook at the halfway step. Because the engine
        // checks it between steps, the last step reported lies between half of the total and the
        // total.
        if (step >= nrcalc / 2) cancel = true;
    };
    // loopEnded is expected even when the run ends by cancel.
    request.hooks.loopEnded = [&] { ended = true; };
    const ModelRun run = runModel(estuary(), results, request);
    EXPECT_EQ(run.outcome, RunOutcome::Cancelled);
    EXPECT_FALSE(run.wroteTables());
    EXPECT_TRUE(ended) << "a window hides its progress bar";
    EXPECT_GE(lastStep, total / 2);
    EXPECT_LT(lastStep, total) << "no step after the cancel";
    EXPECT_FALSE(results.hasResults());
    EXPECT_LE(results.dataRows(), 0);
}

// With cancel already set before the run begins, the boundary B model is cancelled before its
// question, so nothing is told or recorded.
TEST(Engine, ACancelBeforeTheStartAsksNothing) {
    Model question = estuary();
    question.setText("zo_2", "0.5");
    RunResults results;
    ASSERT_EQ(runModel(estuary(), results).outcome, RunOutcome::Completed);
    std::atomic<bool> cancel{true};
    Heard heard;
    RunRequest request = heard.request();
    request.hooks.cancel = &cancel;
    const ModelRun run = runModel(question, results, request);
    EXPECT_EQ(run.outcome, RunOutcome::Cancelled);
    EXPECT_TRUE(heard.texts.empty());
    EXPECT_TRUE(run.texts.empty());
    EXPECT_FALSE(results.hasResults());
}

// The flag is set from another thread (a window's Cancel, Ctrl+C in Python)
// while the run goes on in its own.
TEST(Engine, ACancelFromAnotherThreadStopsTheRun) {
    // Twenty branches instead of three, so the run is still going when the flag is raised.
    const Model longRun = testing::ModelBuilder()
                              .branches(20, testing::channel(-10, 500, 5000))
                              .run("01/01/2000", "00:00", "10", "100", "99")
                              .m2(1);
    std::atomic<bool> cancel{false}, started{false};
    RunResults results;
    RunRequest request;
    request.hooks.cancel = &cancel;
    // The main thread waits for loopStarted before raising the flag, so the cancel lands during
    // the loop rather than before the start.
    request.hooks.loopStarted = [&] { started = true; };
    ModelRun run;
    std::thread worker([&] { run = runModel(longRun, results, request); });
    while (!started) std::this_thread::yield();
    cancel = true;
    // The worker writes run, so it is read only after the join.
    worker.join();
    EXPECT_EQ(run.outcome, RunOutcome::Cancelled);
    EXPECT_FALSE(results.hasResults());
}

}  // namespace
}  // namespace zova
