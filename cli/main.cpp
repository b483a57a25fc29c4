// zova-run: opens a model file as the program's Open does, runs "Calculate
// time series" on it and writes the four result tables as H.csv, Q.csv,
// V.csv and C.csv, and on request the exports of the views and the tidal
// analysis. Messages go to standard error; questions are answered Yes, or No
// with --answer-no. On a terminal a progress line shows the time loop.
#include <iostream>
#include <string>

#include <unistd.h>

#include "cli/options.h"
#include "cli/outputset.h"
#include "cli/progressline.h"
#include "exports/runnerfiles.h"
#include "model/modelfile.h"
#include "results/common/tabletext.h"
#include "simulation/engine.h"

namespace {

using namespace zova::cli;

enum ExitCode { kCompleted = 0, kNotRun = 1, kUsageError = 2, kUnstable = 3 };

class StderrUserInterface : public zova::UserInterface {
public:
    StderrUserInterface(bool answer, ProgressLine& progress) : answer_(answer), progress_(progress) {}
    void message(const std::string& text, zova::BoxIcon) override { show(text); }
    void error(const std::string& text) override { show(text); }
    bool question(const std::string& text, zova::BoxIcon) override {
        show(text);
        return answer_;
    }
    std::optional<std::string> openFileName(const zova::FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> saveFileName(const zova::FileDialogOptions&) override { return std::nullopt; }

private:
    void show(const std::string& text) {
        progress_.clear();
        std::cerr << text << "\n\n";
    }
    bool answer_;
    ProgressLine& progress_;
};

OutputSet::Writer tableWriter(const zova::ResultTable& table) {
    return [&table](std::ostream& out) { zova::writeTableText(table, out); };
}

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

    ProgressLine progress(std::cerr, ::isatty(STDERR_FILENO) == 1);
    StderrUserInterface ui(!options.answerNo, progress);
    zova::Model model;
    const zova::LoadResult loaded = zova::loadModelFile(options.model, model);
    if (loaded.status != zova::LoadStatus::Loaded) {
        ui.error(loaded.message);
        return kNotRun;
    }
    if (const auto refusal = zova::runRefusal(model)) {
        ui.message(*refusal, zova::BoxIcon::None);
        return kNotRun;
    }

    // Files the exports read, and the other models they run, are checked before the run.
    const zova::RunnerExport::Context context{model, options.model, !options.answerNo};
    zova::RunnerExport* runMaker = nullptr;
    for (const auto& e : options.exports) {
        if (!e->asked()) continue;
        if (const auto refusal = e->prepare(context)) {
            std::cerr << "zova-run: " << *refusal << "\n";
            return kUsageError;
        }
        if (e->makesTheRun()) runMaker = e.get();
    }

    zova::RunResults results;
    zova::RunOutcome outcome;
    if (runMaker) {
        outcome = runMaker->makeRun(results, ui, [&progress](const std::string& text) { progress.show(text); });
    } else {
        zova::RunRequest request;
        request.answerYes = !options.answerNo;
        request.told = [&ui](const zova::RunText& text) { ui.message(text.text, text.icon); };
        progress.attach(request.hooks);
        outcome = zova::runModel(model, results, request).outcome;
    }
    progress.clear();
    if (outcome != zova::RunOutcome::Completed && outcome != zova::RunOutcome::Stopped) return kNotRun;
    // Every export asked for is checked before any is made.
    for (const auto& e : options.exports) {
        if (!e->asked()) continue;
        if (const auto refusal = e->check(results)) {
            std::cerr << "zova-run: " << *refusal << "\n";
            return kUsageError;
        }
    }

    OutputSet files;
    files.supersedes(zova::runnerFileNames());
    files.add("H.csv", tableWriter(results.grid_H));
    files.add("Q.csv", tableWriter(results.grid_Q));
    files.add("V.csv", tableWriter(results.grid_V));
    files.add("C.csv", tableWriter(results.grid_C));
    for (const auto& e : options.exports) {
        if (!e->asked()) continue;
        const zova::RunnerExport::Made made = e->make(results);
        if (const auto* refusal = std::get_if<zova::RunnerExport::Refusal>(&made)) {
            for (const std::string& line : refusal->lines) std::cerr << "zova-run: " << line << "\n";
            // The tables of a run stopped by instability stand whatever the analysis can do.
            if (outcome != zova::RunOutcome::Stopped) return kUsageError;
            continue;
        }
        if (const auto* failure = std::get_if<zova::RunnerExport::Failure>(&made)) {
            ui.error(failure->text);
            return kNotRun;
        }
        const auto& file = std::get<zova::RunnerExport::File>(made);
        for (const std::string& note : file.notes) std::cerr << "zova-run: " << note << "\n";
        files.add(std::string(e->file().fileName), file.text);
    }
    if (const auto failure = files.writeAll(options.outdir)) {
        ui.error(*failure);
        return kNotRun;
    }
    return outcome == zova::RunOutcome::Stopped ? kUnstable : kCompleted;
}
