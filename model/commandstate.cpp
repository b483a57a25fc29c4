// The availability rules of the main window's commands.
#include "commandstate.h"

namespace zova {

// Works on a copy of s: each event sets only the flags it names and carries the rest over, so the
// caller must store the result.
CommandState nextCommandState(CommandState s, CommandEvent event, bool modelHasBranch) {
    switch (event) {
        // Startup ignores s and clears all four flags.
        case CommandEvent::Startup: return CommandState{};
        case CommandEvent::New: s.views = false; break;
        case CommandEvent::OpenStarted:
            s.views = false;
            s.save = true;
            break;
        case CommandEvent::FileRead:
            s.save = true;
            s.saveAs = true;
            break;
        case CommandEvent::GridRebuilt:
            s.calculate = true;
            s.views = false;
            break;
        case CommandEvent::BranchInserted:
            s.save = false;
            s.saveAs = true;
            break;
        case CommandEvent::BranchPasted: s.saveAs = true; break;
        case CommandEvent::Saved: s.save = true; break;
        case CommandEvent::SettingChanged:
            s.calculate = false;
            s.views = false;
            break;
        // Follows modelHasBranch both ways, so opening the menu can also disable Calculate.
        case CommandEvent::ActionMenuOpened: s.calculate = modelHasBranch; break;
        // A passed run and an applied calibration both enable Calculate and the result views.
        case CommandEvent::RunChecksPassed:
        case CommandEvent::CalibrationApplied:
            s.calculate = true;
            s.views = true;
            break;
    }
    return s;
}

}  // namespace zova
