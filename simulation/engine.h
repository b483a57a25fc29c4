// The run of a model as every caller makes it: zova-run, the Python module,
// the calibration and the comparisons, and the main window with its boxes.
// It refuses a model without branches itself, answers the run's questions as
// told, hands every text to the caller as it comes and keeps them in order,
// reports the time loop's progress and stops between two time steps when
// asked to.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/model.h"
#include "results/common/runresults.h"
#include "simulation/run.h"
#include "ui/userinterface.h"

namespace zova {

// The refusal of a model without branches: no run, and no "Save", takes one.
inline constexpr const char* kNoBranchesMessage = "No branches defined...  ";

// Why the engine will not start on `model` at all (it has no branches), or
// nullopt. Callers that read other inputs first (observation files, a second
// model) ask it before them, so that this refusal comes first.
std::optional<std::string> runRefusal(const Model& model);

// One text of a run, as the program would show it: a box with OK (a message
// or an error) or a question with Yes and No.
struct RunText {
    enum class Kind { Message, Error, Question };
    Kind kind = Kind::Message;
    std::string text;
    BoxIcon icon = BoxIcon::None;
};

struct RunRequest {
    // The answer to every question of the run, unless `ask` answers them.
    bool answerYes = true;
    // Hears each message and error as the run shows it, and each question
    // that `ask` does not take (before its answer).
    std::function<void(const RunText&)> told;
    // Answers the questions itself (a window's Yes/No box); true for Yes.
    std::function<bool(const RunText&)> ask;
    // The time loop's progress, a window's labels and the flag that cancels
    // the run between two time steps (see RunHooks).
    RunHooks hooks;
};

struct ModelRun {
    RunOutcome outcome = RunOutcome::Refused;
    std::vector<std::string> texts;  // every text the run showed, questions included, in order

    // The run wrote its tables: completed, or stopped by instability and cut back.
    bool wroteTables() const { return outcome == RunOutcome::Completed || outcome == RunOutcome::Stopped; }
};

// Runs "Calculate time series" on `model` into `results`. A run refused,
// abandoned or failed leaves the earlier tables there; a cancelled one
// leaves no tables at all (one cancelled before it began asks nothing).
ModelRun runModel(const Model& model, RunResults& results, const RunRequest& request = {});

}  // namespace zova
