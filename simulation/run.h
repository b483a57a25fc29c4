// "Calculate time series": checks the run settings, parses the inputs, prepares
// the tide, runs the explicit time loop and writes the four result tables.
// All run state lives in one CalculationRun object; it talks to the user only
// through UserInterface and reports to a window only through RunHooks.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "model/model.h"
#include "simulation/resulttable.h"
#include "simulation/tide.h"
#include "text/datetime.h"
#include "ui/userinterface.h"

namespace zova {

// The four result tables; they are the only store of results.
struct ResultTables {
    ResultTable grid_H, grid_Q, grid_V, grid_C;
    ResultTables();  // "Date time" corners and the constituent headers
};

enum class RunOutcome {
    Completed,  // all rows written
    Stopped,    // instability: tables cut back to the rows written
    Refused,    // a check failed before anything changed
    Abandoned,  // "No" to the time-step question
    Failed,     // a setting could not be converted; the message named it
};

// Window-side effects of a run; every member is optional.
struct RunHooks {
    std::function<void()> checksPassed;                           // enable the views, show the result tabs
    std::function<void(const std::string&)> calculationStepText;  // the label beside the calculations field
    std::function<void(const std::string&)> statusText;           // the calculation status label
    std::function<void(int step, int nrcalc)> progress;           // called about a hundred times a run
};

inline constexpr double gr = 9.81;  // gravity in the time step
inline constexpr int kMaxNodes = kMaxBranches + 1;

class CalculationRun {
public:
    explicit CalculationRun(ResultTables& tables) : tables_(tables) {}

    // The whole command: checks, settings, tide, calculate.
    RunOutcome Calculate1Click(const Model& model, UserInterface& ui, const RunHooks& hooks = {});

    // The time loop with its initial state and time-step question; the run
    // values, tide and branches must have been set.
    RunOutcome calculate(UserInterface& ui);

    // One explicit time step of discharges, boundary tide and levels.
    void hqv();

    // Row writers for step number s (0 = initial state).
    void table_H(int s);
    void table_Q(int s);
    void table_V(int s);
    void table_constituents(int s);

    // Run values (set anew by every run; the views read nrnode and nrbran).
    double startdate = 0, starttime = 0, startdatetime = 0;
    DayTime startDayTime;  // startdatetime without floating-point drift, for the labels
    int dtoutp = 0;
    long double calcsperoutputstep = 0;
    long double dtcalc = 0;
    int tdur = 0;
    int nrcalc = 0;
    int nrDtOutp = 0;
    int nrbran = 0;
    int nrnode = 0;
    bool outpConst = false;
    int tideBoundaryCount = 1;
    double qriver = 0;
    long double tcalc = 0;
    bool calculationStopped = false;
    TidalSet tidalset{};
    Tide tide;
    BranchArray branches;  // the model's branches as the run started

    // Flow state, 1-based: nodes 1..nrnode, branches 1..nrbran.
    std::array<double, kMaxNodes + 2> h{};
    std::array<long double, kMaxNodes + 2> q{};
    std::array<double, kMaxNodes + 2> v{};
    std::array<double, kMaxNodes + 2> sumq{};
    double aflow = 0;

private:
    // The question about boundary B and the checks; the start when they pass.
    std::optional<DayTime> checkStart(const Model& model, UserInterface& ui);
    // Output step, calculations, time step and duration; false after a message.
    bool readRunSettings(const Model& model, UserInterface& ui);
    void readTidalConstants(const Model& model, UserInterface& ui);
    void resetState();
    void flagInstability();
    const char* labelFor(int s);

    ResultTables& tables_;
    RunHooks hooks_;
    int rowH_ = 1, rowQ_ = 1, rowV_ = 1, rowC_ = 1;
    int labelStep_ = -1;
    char label_[16]{};
};

}  // namespace zova
