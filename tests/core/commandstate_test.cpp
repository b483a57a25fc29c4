// The availability of the main window's commands, event by event.
#include "model/commandstate.h"

#include <gtest/gtest.h>

namespace zova {
namespace {

using E = CommandEvent;

// One step of a story: the event fed in, whether the model has at least one branch at that moment,
// and the command state expected right after it.
struct Step {
    E event;
    bool hasBranch;
    CommandState after;  // save, saveAs, calculate, views
};

// Replays a story from start-up, feeding each step the state the previous step produced. A failing
// check names the story and the step's 1-based position, so a wrong state early on shows up again
// in the messages of every later step.
void play(const char* story, const std::vector<Step>& steps) {
    // The input state is all true, so this checks that Startup clears every command whatever the
    // state was before it.
    CommandState s = nextCommandState({true, true, true, true}, E::Startup, false);
    EXPECT_EQ(s, (CommandState{})) << story << ": only New, Open and Exit program at start-up";
    int i = 0;
    for (const Step& step : steps) {
        s = nextCommandState(s, step.event, step.hasBranch);
        EXPECT_EQ(s, step.after) << story << ", step " << ++i;
    }
}

// SettingChanged withdraws calculate and the views. ActionMenuOpened gives calculate back only
// when a branch exists; the last step has none, so calculate stays off. The views return only with
// RunChecksPassed.
TEST(CommandState, OpenRunAndWithdraw) {
    // clang-format off
    play("open, run, change a setting, reopen the menu",
         {
             {E::OpenStarted, false, {true, false, false, false}},
             {E::GridRebuilt, true, {true, false, true, false}},
             {E::FileRead, true, {true, true, true, false}},
             {E::RunChecksPassed, true, {true, true, true, true}},
             {E::SettingChanged, true, {true, true, false, false}},
             {E::ActionMenuOpened, true, {true, true, true, false}},
             {E::RunChecksPassed, true, {true, true, true, true}},
             {E::New, true, {true, true, true, false}},
             {E::ActionMenuOpened, false, {true, true, false, false}},
         });
    // clang-format on
}

// Save comes on with Saved and goes off again with a later BranchInserted, while saveAs stays on.
// GridRebuilt withdraws the views that RunChecksPassed gave. OpenStarted turns save back on.
TEST(CommandState, BranchesAndSaving) {
    // clang-format off
    play("a new model built and saved",
         {
             {E::New, false, {false, false, false, false}},
             {E::GridRebuilt, true, {false, false, true, false}},
             {E::BranchInserted, true, {false, true, true, false}},
             {E::Saved, true, {true, true, true, false}},
             {E::RunChecksPassed, true, {true, true, true, true}},
             {E::GridRebuilt, true, {true, true, true, false}},
             {E::BranchInserted, true, {false, true, true, false}},
             {E::BranchPasted, true, {false, true, true, false}},
             {E::OpenStarted, true, {true, true, true, false}},
         });
    // clang-format on
}

// A GridRebuilt after a run clears the views, but CalibrationApplied brings them back. Saved then
// keeps them, until a SettingChanged drops both the views and calculate.
TEST(CommandState, AnAppliedCalibrationKeepsTheViewsAndSaving) {
    // clang-format off
    play("a run, a calibration applied from the comparison window, a save",
         {
             {E::FileRead, true, {true, true, false, false}},
             {E::GridRebuilt, true, {true, true, true, false}},
             {E::RunChecksPassed, true, {true, true, true, true}},
             {E::GridRebuilt, true, {true, true, true, false}},
             {E::CalibrationApplied, true, {true, true, true, true}},
             {E::Saved, true, {true, true, true, true}},
             {E::SettingChanged, true, {true, true, false, false}},
         });
    // clang-format on
}

}  // namespace
}  // namespace zova
