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
#include "cli/runnerexports.h"
#include "exports/runnerfiles.h"
#include "model/modelfile.h"
#include "results/common/tabletext.h"
#include "simulation/engine.h"

namespace {

using namespace zova::cli;

enum ExitCode { kCompleted = 0, kNotRun = 1, kUsageError = 2, kUnstable = 3 };

// Standard error: the texts a window would show in boxes (each followed by
// an empty line), the runner's own refusals, and on a terminal the progress
// line, cleared before anything else is written.
class Terminal {
public:
    Terminal() : progress(std::cerr, ::isatty(STDERR_FILENO) == 1) {}

    void say(const std::string& text) {
        progress.clear();
        std::cerr << text << "\n\n";
    }
    void refuse(const std::string& line) { std::cerr << "zova-run: " << line << "\n"; }

    ProgressLine progress;
};

// The model named on the command line, as the program's Open reads it; the
// engine's own refusal of a model it would not run comes before anything
// the exports read.
bool openModel(const std::string& path, zova::Model& model, Terminal& terminal) {
    const zova::LoadResult loaded = zova::loadModelFile(path, model);
    if (loaded.status != zova::LoadStatus::Loaded) {
        terminal.say(loaded.message);
        return false;
    }
    if (const auto refusal = zova::runRefusal(model)) {
        terminal.say(*refusal);
        return false;
    }
    return true;
}

// The model's own run through the engine: its texts shown as they come.
RunnerRun plainRun(const RunnerOptions& options, const zova::Model& model, Terminal& terminal) {
    zova::RunRequest request;
    request.answerYes = !options.answerNo;
    request.told = [&terminal](const zova::RunText& text) { terminal.say(text.text); };
    terminal.progress.attach(request.hooks);
    RunnerRun run;
    run.outcome = zova::runModel(model, run.results, request).outcome;
    return run;
}

// --calibrate: the search, whose best run's tables are written. The texts of
// the model's own run are shown once the search is over.
RunnerRun calibratedRun(const RunnerOptions& options, const zova::Model& model, const ExportInputs& inputs,
                        Terminal& terminal) {
    zova::compare::CalibrationOptions search;
    search.answerYes = !options.answerNo;
    search.progress = [&terminal](const zova::compare::CalibrationProgress& p) {
        terminal.progress.show(zova::compare::calibrationProgressText(p));
    };
    zova::compare::Calibration calibration = zova::compare::calibrateChezy(model, inputs.observed, search);
    for (const std::string& text : calibration.shown) terminal.say(text);
    RunnerRun run;
    run.results = std::move(calibration.bestRun);
    calibration.bestRun = zova::RunResults();
    run.calibration = std::move(calibration);
    // A search that did not start leaves the model's own run: its tables
    // stand as a plain run's would (none when it was not done).
    if (!run.results.hasResults()) run.outcome = zova::RunOutcome::Refused;
    else run.outcome = run.results.stoppedByInstability ? zova::RunOutcome::Stopped : zova::RunOutcome::Completed;
    return run;
}

OutputSet::Writer tableWriter(const zova::ResultTable& table) {
    return [&table](std::ostream& out) { zova::writeTableText(table, out); };
}

// The four tables and every export asked for, made in the list's order.
// nullopt when all are made, else the exit status: a refusal of the rows
// asked for (unless the run stopped by instability: its tables stand
// whatever an export can do), or a failure.
std::optional<int> collectFiles(const RunnerOptions& options, const zova::Model& model, const ExportInputs& inputs,
                                const RunnerRun& run, OutputSet& files, Terminal& terminal) {
    files.supersedes(zova::runnerFileNames());
    files.add("H.csv", tableWriter(run.results.grid_H));
    files.add("Q.csv", tableWriter(run.results.grid_Q));
    files.add("V.csv", tableWriter(run.results.grid_V));
    files.add("C.csv", tableWriter(run.results.grid_C));
    std::optional<int> stopped;
    makeExports(options, model, inputs, run, [&](const zova::Export& file, const zova::MadeExport& made) {
        if (const auto* refusal = std::get_if<zova::ExportRefusal>(&made)) {
            for (const std::string& line : refusal->lines) terminal.refuse(line);
            if (run.outcome != zova::RunOutcome::Stopped) stopped = kUsageError;
            return !stopped;
        }
        if (const auto* failure = std::get_if<zova::ExportFailure>(&made)) {
            terminal.say(failure->text);
            stopped = kNotRun;
            return false;
        }
        const auto& written = std::get<zova::ExportFile>(made);
        for (const std::string& note : written.notes) terminal.refuse(note);
        files.add(std::string(file.fileName), written.text);
        return true;
    });
    return stopped;
}

int runAndWrite(const RunnerOptions& options) {
    Terminal terminal;
    zova::Model model;
    if (!openModel(options.model, model, terminal)) return kNotRun;
    // Files the exports read, and the other models they run, are checked before the run.
    auto prepared = prepareExports(options, model);
    if (const auto* refusal = std::get_if<std::string>(&prepared)) {
        terminal.refuse(*refusal);
        return kUsageError;
    }
    const ExportInputs& inputs = std::get<ExportInputs>(prepared);

    const RunnerRun run = options.exports.calibrate ? calibratedRun(options, model, inputs, terminal)
                                                    : plainRun(options, model, terminal);
    terminal.progress.clear();
    if (run.outcome != zova::RunOutcome::Completed && run.outcome != zova::RunOutcome::Stopped) return kNotRun;
    // Every export asked for is checked before any is made.
    if (const auto refusal = checkExports(options.exports, inputs, run.results)) {
        terminal.refuse(*refusal);
        return kUsageError;
    }

    OutputSet files;
    if (const auto status = collectFiles(options, model, inputs, run, files, terminal)) return *status;
    if (const auto failure = files.writeAll(options.outdir)) {
        terminal.say(*failure);
        return kNotRun;
    }
    return run.outcome == zova::RunOutcome::Stopped ? kUnstable : kCompleted;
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
    return runAndWrite(std::get<RunnerOptions>(parsed));
}
