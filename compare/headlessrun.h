// A calculation run without a window, made as zova-run makes it: a model
// without branches is refused with the program's message, questions get one
// fixed answer (Yes unless told otherwise), and every text the run shows is
// kept for the caller to show or drop.
#pragma once

#include <string>
#include <vector>

#include "model/model.h"
#include "results/common/runresults.h"
#include "simulation/run.h"
#include "ui/userinterface.h"

namespace zova::compare {

// A user who answers every question alike and keeps every text shown.
class AnsweringUserInterface : public UserInterface {
public:
    explicit AnsweringUserInterface(bool answer) : answer_(answer) {}
    void message(const std::string& text, BoxIcon) override { shown.push_back(text); }
    void error(const std::string& text) override { shown.push_back(text); }
    bool question(const std::string& text, BoxIcon) override {
        shown.push_back(text);
        return answer_;
    }
    std::optional<std::string> openFileName(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> saveFileName(const FileDialogOptions&) override { return std::nullopt; }

    std::vector<std::string> shown;  // messages, errors and questions, in order

private:
    bool answer_;
};

// zova-run's refusal of a model without branches.
inline constexpr const char* kNoBranchesMessage = "No branches defined...  ";

struct HeadlessRun {
    RunOutcome outcome = RunOutcome::Refused;
    std::vector<std::string> shown;  // every text of the run, in order
};

// Runs "Calculate time series" on `model` into `results`; `hooks` as for the
// window (the progress of the time loop, say).
HeadlessRun runHeadless(const Model& model, RunResults& results, bool answerYes, const RunHooks& hooks = {});

}  // namespace zova::compare
