// The calculation run: checks, settings, initial state, time loop, row writing.
#include "run.h"

#include <algorithm>
#include <cmath>

#include "simulation/tablewriter.h"
#include "simulation/timestep.h"

namespace zova {

namespace {

const std::string kInstabilityStatus =
    "Calculation has stopped because of instability. Choose smaller time step or larger branch length.";
// The same text for the message box, with its own line breaks.
const std::string kInstabilityBox =
    "Calculation has stopped because of instability.\n\r \n\rChoose smaller time step or larger branch length.";
const std::string kTimeStepQuestion =
    "Calculation time step DTCalc is probably too large: DTCalc > Length/sqrt(g*depth)\r\n\r\nContinue?";
constexpr long double kCrossingGravity = 9.8L;  // the wave-crossing check's own g, not the step's 9.81

// Conversion failures go to an error box and everything else to a message box.
void show(UserInterface& ui, const Notice& notice) {
    if (notice.isError) ui.error(notice.text);
    else ui.message(notice.text);
}

}  // namespace

// The boundary B question comes before the checks, and checkStart refuses on its "No" before any
// other reason. Up to that refusal neither settings_ nor results_ has changed.
RunOutcome CalculationRun::Calculate1Click(const Model& model, UserInterface& ui, const RunHooks& hooks) {
    bool answeredNo = false;
    if (const auto question = boundaryBQuestion(model)) answeredNo = !ui.question(*question, BoxIcon::Information);
    const StartCheck check = checkStart(model, answeredNo);
    if (!check.start) {
        ui.message(check.refusal);
        return RunOutcome::Refused;
    }

    // From here on the views are enabled, whatever the outcome.
    if (hooks.checksPassed) hooks.checksPassed();
    // Reset so that no value from an earlier run survives a setting that fails to read.
    settings_ = RunSettings{};
    settings_.start = *check.start;
    settings_.includeN2K2P1 = model.includeN2K2P1;
    results_.stoppedByInstability = false;

    const SettingsRead read = readRunSettings(model, settings_);
    if (read.calculationStepText && hooks.calculationStepText) hooks.calculationStepText(*read.calculationStepText);
    // dtoutp is set only once the calculation count is valid, so a failed output step leaves the
    // earlier run's value in results_.
    if (settings_.dtoutp > 0) results_.dtoutp = settings_.dtoutp;
    if (read.failure) {
        show(ui, *read.failure);
        return RunOutcome::Failed;
    }
    results_.boundaryBApplied = settings_.outpConst;
    results_.includeN2K2P1 = settings_.includeN2K2P1;

    // Invalid tidal constants only bring a message; the run goes on with whatever was read.
    const TidalRead tidal = readTidalConstants(model);
    if (tidal.invalidA) ui.message(std::string(kInvalidTidalA));
    if (tidal.invalidB) ui.message(std::string(kInvalidTidalB));
    settings_.tidalset = tidal.tidalset;

    const RiverRead river = readRiverDischarge(model);
    if (river.failure) {
        show(ui, *river.failure);
        return RunOutcome::Failed;
    }
    settings_.qriver = river.qriver;
    return calculate(model.branches, ui, hooks);
}

RunOutcome CalculationRun::calculate(const BranchArray& branches, UserInterface& ui, const RunHooks& hooks) {
    const RunSettings& s = settings_;
    // nrbran and nrnode come from the step built on the branches, not from the settings.
    const TimeStep step(branches, s.dtcalc, s.qriver, s.tideBoundaryCount);
    const int nrbran = step.nrbran(), nrnode = step.nrnode();
    // Counts are recorded before any early return, so counts() reflects even an abandoned run.
    counts_ = {s.nrcalc(), s.nrDtOutp(), nrbran, nrnode};
    results_.nrbran = nrbran;
    results_.nrnode = nrnode;
    // The rows' clock changes with the tables it times.
    results_.start = s.start;
    results_.dtcalc = s.dtcalc;
    results_.stepsPerRow = counts_.nrDtOutp;

    Tide tide;
    const CalendarDate date = decodeDate(static_cast<std::int32_t>(s.start.days));
    tide.prepareTide(s.tidalset, s.includeN2K2P1, date.year, date.month, date.day);
    tide.tideBoundaryCount = s.tideBoundaryCount;

    FlowState state;
    // Branch k's initial level goes to h[k + 1]; h[1] takes boundary A's tide below.
    for (int k = 1; k <= nrbran; ++k) state.h[k + 1] = branches.branch(k).initialWaterLevel;

    TableWriter writer(results_, s.start, s.dtcalc, nrnode, nrbran);
    // The tide at hour 0 gives the initial boundary levels and the first constituents row.
    tide.predictTide(0);
    writer.table_constituents(0, tide);
    // The time-step check measures depth from the largest amplitude sum in use.
    long double reference = tide.amplitudeSum(0);
    if (s.tideBoundaryCount == 2) reference = std::max(reference, tide.amplitudeSum(1));

    state.h[1] = static_cast<double>(tide.htide[0]);
    if (s.tideBoundaryCount == 2) state.h[nrnode] = static_cast<double>(tide.htide[1]);
    // With no branches only the constituents row is written, and the row counts are left as they
    // were.
    if (nrbran == 0) return RunOutcome::Completed;

    for (int k = 1; k <= nrbran; ++k) {
        const TBranchRecord& b = branches.branch(k);
        state.q[k] = b.initialDischarge;
        state.v[k] = 0;
        // For example, length 1000 m with depth 10 m gives 1000 / sqrt(98), about 101 s, so a
        // dtcalc of 120 s asks. The question can come once for each branch that exceeds its
        // crossing time, and depth 0 or below skips the check.
        const long double depth = reference - b.bottom;
        if (depth > 0) {
            const long double crossing = b.length / std::sqrt(kCrossingGravity * depth);
            if (s.dtcalc > crossing && !ui.question(kTimeStepQuestion, BoxIcon::Warning)) return RunOutcome::Abandoned;
        }
    }

    writer.table_H(0, state);
    writer.table_Q(0, state);
    writer.table_V(0, state);

    const int nrcalc = counts_.nrcalc, nrDtOutp = counts_.nrDtOutp;
    // Whole output rows after the initial one. For example, 1440 steps at 7 per row give m = 205,
    // and the last 5 steps write no row.
    const int m = nrcalc / nrDtOutp;
    for (ResultTable* t : {&results_.grid_H, &results_.grid_Q, &results_.grid_V, &results_.grid_C})
        t->setRowCount(m + 1);
    results_.grid_H.setColCount(nrnode + 1);
    results_.grid_Q.setColCount(nrbran + 1);
    results_.grid_V.setColCount(nrbran + 1);
    // Label plus seven constituents per boundary: 8 columns for A alone, 15 with B.
    results_.grid_C.setColCount(s.tideBoundaryCount == 2 ? 15 : 8);
    // Room for every row the loop writes, the one beyond the row count included.
    results_.grid_H.reserve(nrnode + 1, m + 2);
    results_.grid_Q.reserve(nrbran + 1, m + 2);
    results_.grid_V.reserve(nrbran + 1, m + 2);
    results_.grid_C.reserve(15, m + 2);

    if (hooks.loopStarted) hooks.loopStarted();
    // At least 1, so the modulo below never divides by zero; 50 steps report on every step.
    const int progressEvery = std::max(1, nrcalc / 100);
    // predictTide works in hours, so the clock advances by dtcalc / 3600 per step.
    const long double hoursPerStep = s.dtcalc / 3600;
    long double tcalc = 0;
    int counter = 0;
    for (int step_s = 1; step_s <= nrcalc; ++step_s) {
        if (hooks.cancel && hooks.cancel->load(std::memory_order_relaxed)) {
            if (hooks.loopEnded) hooks.loopEnded();
            // Cancelling clears every table, so no partial result remains.
            results_ = RunResults();
            return RunOutcome::Cancelled;
        }
        tcalc += hoursPerStep;
        // After instability the loop still counts steps and reports progress, but computes and
        // writes nothing.
        if (state.calculationStopped) continue;
        // Velocities are read only after the steps whose rows are written.
        step.hqv(state, tide, tcalc, counter + 1 == nrDtOutp ? Velocities::Now : Velocities::Deferred);
        if (state.calculationStopped && hooks.statusText) hooks.statusText(kInstabilityStatus);
        if (++counter == nrDtOutp) {
            writer.table_H(step_s, state);
            writer.table_constituents(step_s, tide);
            writer.table_Q(step_s, state);
            writer.table_V(step_s, state);
            counter = 0;
        }
        if (hooks.progress && step_s % progressEvery == 0) hooks.progress(step_s, nrcalc);
    }

    if (hooks.loopEnded) hooks.loopEnded();
    if (!state.calculationStopped) return RunOutcome::Completed;
    ui.message(kInstabilityBox, BoxIcon::Confirmation);
    // Rows from the first one this run did not write on are removed.
    const int rowsKept = std::min(m + 1, writer.nextRowH());
    for (ResultTable* t : {&results_.grid_H, &results_.grid_Q, &results_.grid_V, &results_.grid_C})
        t->setRowCount(rowsKept);
    results_.stoppedByInstability = true;
    return RunOutcome::Stopped;
}

}  // namespace zova
