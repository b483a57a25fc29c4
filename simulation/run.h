// "Calculate time series": checks the run settings, parses the inputs,
// prepares the tide, runs the explicit time loop and writes the four result
// tables. It talks to the user only through UserInterface and reports to a
// window only through RunHooks; what it leaves behind is a RunResults.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "model/model.h"
#include "results/common/runresults.h"
#include "simulation/runsettings.h"
#include "ui/userinterface.h"

namespace zova {

enum class RunOutcome {
    Completed,  // all rows written
    Stopped,    // instability: tables cut back to the rows written
    Refused,    // a check failed before anything changed
    Abandoned,  // "No" to the time-step question
    Failed,     // a setting could not be converted; the message named it
    Cancelled,  // stopped through RunHooks::cancel between two time steps: no tables
};

// Window-side effects of a run; every member is optional.
struct RunHooks {
    std::function<void()> checksPassed;                           // enable the views, show the result tabs
    std::function<void(const std::string&)> calculationStepText;  // the label beside the calculations field
    std::function<void(const std::string&)> statusText;           // the calculation status label
    std::function<void()> loopStarted;                            // the time loop begins
    std::function<void()> loopEnded;                              // the time loop is over, before any box
    std::function<void(int step, int nrcalc)> progress;           // called about a hundred times a loop
    // Set, from any thread, to stop the run before its next time step. A run
    // stopped so leaves no tables at all: never a part presented as the whole.
    const std::atomic<bool>* cancel = nullptr;
};

// The counts a run worked with, kept for the runner and the tests.
struct RunCounts {
    int nrcalc = 0;    // time steps
    int nrDtOutp = 0;  // time steps per output row
    int nrbran = 0;
    int nrnode = 0;
};

class CalculationRun {
public:
    // The run writes its tables and run values into `results`, which
    // outlives it: a refused or abandoned run leaves the earlier tables there.
    explicit CalculationRun(RunResults& results) : results_(results) {}

    // The whole command: checks, settings, tide, calculate.
    RunOutcome Calculate1Click(const Model& model, UserInterface& ui, const RunHooks& hooks = {});

    // The settings and counts of the last run, as far as it got.
    const RunSettings& settings() const { return settings_; }
    const RunCounts& counts() const { return counts_; }

private:
    // The time loop with its initial state and time-step question.
    RunOutcome calculate(const BranchArray& branches, UserInterface& ui, const RunHooks& hooks);

    RunResults& results_;
    RunSettings settings_;
    RunCounts counts_;
};

}  // namespace zova
