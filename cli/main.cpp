// zova-run: opens a model file as the program's Open does, runs "Calculate
// time series" on it and writes the four result tables as H.csv, Q.csv,
// V.csv and C.csv. Messages go to standard error; questions are answered Yes,
// or No with --answer-no.
#include <iostream>
#include <string>

#include "cli/options.h"
#include "cli/outputset.h"
#include "model/modelfile.h"
#include "simulation/run.h"
#include "simulation/tabletext.h"

namespace {

using namespace zova::cli;

enum ExitCode { kCompleted = 0, kNotRun = 1, kUsageError = 2, kUnstable = 3 };

class StderrUserInterface : public zova::UserInterface {
public:
    explicit StderrUserInterface(bool answer) : answer_(answer) {}
    void message(const std::string& text, zova::BoxIcon) override { show(text); }
    void error(const std::string& text) override { show(text); }
    bool question(const std::string& text, zova::BoxIcon) override {
        show(text);
        return answer_;
    }
    std::optional<std::string> openFileName(const zova::FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> saveFileName(const zova::FileDialogOptions&) override { return std::nullopt; }

private:
    static void show(const std::string& text) { std::cerr << text << "\n\n"; }
    bool answer_;
};

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = parseOptions(argc, argv);
    if (std::holds_alternative<Help>(parsed)) {
        std::cout << kUsage;
        return kCompleted;
    }
    if (const auto* wrong = std::get_if<UsageError>(&parsed)) {
        std::cerr << wrong->message << kUsage;
        return kUsageError;
    }
    const RunnerOptions& options = std::get<RunnerOptions>(parsed);

    StderrUserInterface ui(!options.answerNo);
    zova::Model model;
    const zova::LoadResult loaded = zova::loadModelFile(options.model, model);
    if (loaded.status != zova::LoadStatus::Loaded) {
        ui.error(loaded.message);
        return kNotRun;
    }
    if (model.branches.count() == 0) {
        ui.message("No branches defined...  ", zova::BoxIcon::None);
        return kNotRun;
    }

    zova::RunResults results;
    zova::CalculationRun run(results);
    const zova::RunOutcome outcome = run.Calculate1Click(model, ui);
    if (outcome != zova::RunOutcome::Completed && outcome != zova::RunOutcome::Stopped) return kNotRun;

    OutputSet files;
    files.add("H.csv", tableText(results.grid_H));
    files.add("Q.csv", tableText(results.grid_Q));
    files.add("V.csv", tableText(results.grid_V));
    files.add("C.csv", tableText(results.grid_C));
    if (const auto failure = files.writeAll(options.outdir)) {
        ui.error(*failure);
        return kNotRun;
    }
    return outcome == zova::RunOutcome::Stopped ? kUnstable : kCompleted;
}
