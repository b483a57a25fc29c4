// Which commands of the main window are available, as one rule: the state
// after each event that changes it. The window keeps a CommandState and
// applies it to its menu items, result tabs and buttons in one place.
#pragma once

namespace zova {

struct CommandState {
    bool save = false;       // "Save"
    bool saveAs = false;     // "Save as..."
    bool calculate = false;  // "Calculate time series"
    // "Node Graphs", "Statistics", "Tidal analysis", "Time Series Graphs",
    // "Compare runs and observations", the four result tabs and the button
    // "show time series  graphs": the results of a run.
    bool views = false;
    bool operator==(const CommandState&) const = default;
};

enum class CommandEvent {
    Startup,           // the first showing: only New, Open and Exit program
    New,               // New: the results are withdrawn
    OpenStarted,       // Open, before its dialog: results withdrawn, Save enabled
    FileRead,          // Open has read a file (also when the reading failed part-way)
    GridRebuilt,       // the branch grid was rebuilt: a changed model, results withdrawn
    BranchInserted,    // a branch was inserted through the dialog
    BranchPasted,      // a copied branch was pasted
    Saved,             // Save or Save as... wrote the file
    SettingChanged,    // the output step, calculations or duration changed
    ActionMenuOpened,  // the "Action" menu drops down
    RunChecksPassed,   // a calculation run passed its checks (whatever follows)
    // A calibration was applied: the model's Chezy coefficients changed (the
    // grid was rebuilt) and the calibrated model's run stands as the results.
    CalibrationApplied,
};

// The state after `event`; `modelHasBranch` tells whether the model holds a
// branch (read when the "Action" menu opens).
CommandState nextCommandState(CommandState state, CommandEvent event, bool modelHasBranch);

}  // namespace zova
