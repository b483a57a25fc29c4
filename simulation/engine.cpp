// The one run of a model.
#include "engine.h"

namespace zova {

namespace {

// The run's user: texts go to the request's listeners and are kept, questions
// are answered as the request says; a run opens no file dialog.
class RequestInterface : public UserInterface {
public:
    RequestInterface(const RunRequest& request, std::vector<std::string>& texts) : request_(request), texts_(texts) {}

    // Messages and errors both go through tell, so each is kept and heard; errors carry no icon.
    void message(const std::string& text, BoxIcon icon) override { tell({RunText::Kind::Message, text, icon}); }
    void error(const std::string& text) override { tell({RunText::Kind::Error, text, BoxIcon::None}); }
    bool question(const std::string& text, BoxIcon icon) override {
        const RunText asked{RunText::Kind::Question, text, icon};
        // A question taken by ask is kept in texts_ but not passed to told. Otherwise told hears
        // it before the fixed answer is returned.
        if (request_.ask) {
            texts_.push_back(text);
            return request_.ask(asked);
        }
        tell(asked);
        return request_.answerYes;
    }
    // A run never gets a file name: both dialogs report a cancel.
    std::optional<std::string> openFileName(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> saveFileName(const FileDialogOptions&) override { return std::nullopt; }

    void tell(const RunText& text) {
        texts_.push_back(text.text);
        if (request_.told) request_.told(text);
    }

private:
    const RunRequest& request_;
    std::vector<std::string>& texts_;
};

}  // namespace

std::optional<std::string> runRefusal(const Model& model) {
    if (model.branches.count() == 0) return std::string(kNoBranchesMessage);
    return std::nullopt;
}

ModelRun runModel(const Model& model, RunResults& results, const RunRequest& request) {
    ModelRun run;
    RequestInterface ui(request, run.texts);
    // A refusal keeps the default outcome Refused and leaves results untouched, after reporting
    // its text as a plain Message.
    if (const auto refusal = runRefusal(model)) {
        ui.tell({RunText::Kind::Message, *refusal, BoxIcon::None});
        return run;
    }
    // Cancelling before the start empties results, as a cancelled run leaves no tables.
    if (request.hooks.cancel && request.hooks.cancel->load()) {
        results = RunResults();
        run.outcome = RunOutcome::Cancelled;
        return run;
    }
    // The calculation writes into results and returns the outcome; its texts reach run.texts
    // through ui.
    CalculationRun calculation(results);
    run.outcome = calculation.Calculate1Click(model, ui, request.hooks);
    return run;
}

}  // namespace zova
