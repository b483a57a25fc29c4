// The run's inputs read from the model's field texts: the checks before a run,
// the run settings, the tidal constants and the river discharge. Every
// function here is pure: it returns what to show and leaves showing it, in
// the run's order, to the caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/model.h"
#include "simulation/tide.h"
#include "text/datetime.h"

namespace zova {

// A tidal constant of boundary A or B that is no number.
inline constexpr std::string_view kInvalidTidalA = "Invalid tidal constant(s) boundary A";
inline constexpr std::string_view kInvalidTidalB = "Invalic tidal constant(s) boundary B";

// A text for the user; an error box for failed conversions, else a message box.
struct Notice {
    std::string text;
    bool isError = false;
};

// The run values parsed from the model, set anew by every run.
struct RunSettings {
    DayTime start;   // startdatetime
    int dtoutp = 0;  // output step, minutes
    long double calcsperoutputstep = 0;
    long double dtcalc = 0;     // calculation step, seconds
    int tdur = 0;               // duration, hours
    bool outpConst = false;     // "Apply tidal boundary B"
    int tideBoundaryCount = 1;  // 2 when boundary B is applied
    bool includeN2K2P1 = false;
    TidalSet tidalset{};
    double qriver = 0;  // m3/sec into the last node

    // Number of time steps: round(tdur * 3600 / dtcalc), halves to even.
    int nrcalc() const;
    // Time steps per output row: round(dtoutp * 60 / dtcalc).
    int nrDtOutp() const;
};

// The question asked when boundary B constants are filled but not applied;
// nullopt when there is nothing to ask.
std::optional<std::string> boundaryBQuestion(const Model& model);

// The checks before anything changes. `answeredNo` is the answer to the
// boundary B question. Returns the start (startdatetime) when the run may
// go on, else the one message that refuses it.
struct StartCheck {
    std::optional<DayTime> start;
    std::string refusal;
};
StartCheck checkStart(const Model& model, bool answeredNo);

// Output step, calculations per output step, time step and duration into
// `settings`. The calculation-step text is set as soon as the time step is
// known, so the window shows it even when the duration fails afterwards.
struct SettingsRead {
    std::optional<std::string> calculationStepText;  // "Calculation step: ... seconds"
    std::optional<Notice> failure;                   // the run ends with it
};
SettingsRead readRunSettings(const Model& model, RunSettings& settings);

// The eighteen tidal constants. A text that is no number zeroes itself and
// the rest of its boundary; the run goes on after the message.
struct TidalRead {
    TidalSet tidalset{};
    bool invalidA = false;  // kInvalidTidalA
    bool invalidB = false;  // kInvalidTidalB
};
TidalRead readTidalConstants(const Model& model);

// The river discharge, 0 when its field is empty.
struct RiverRead {
    double qriver = 0;
    std::optional<Notice> failure;
};
RiverRead readRiverDischarge(const Model& model);

}  // namespace zova
