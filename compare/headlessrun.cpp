// The run without a window.
#include "headlessrun.h"

namespace zova::compare {

// Refuses a branchless model with the fixed message before calculating; otherwise runs
// Calculate1Click through an interface that answers every question alike, and returns the outcome
// with every text shown.
HeadlessRun runHeadless(const Model& model, RunResults& results, bool answerYes, const RunHooks& hooks) {
    if (model.branches.count() == 0) return {RunOutcome::Refused, {kNoBranchesMessage}};
    AnsweringUserInterface ui(answerYes);
    CalculationRun run(results);
    const RunOutcome outcome = run.Calculate1Click(model, ui, hooks);
    return {outcome, std::move(ui.shown)};
}

}  // namespace zova::compare
