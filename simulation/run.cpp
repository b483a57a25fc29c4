// The calculation run: checks, settings, initial state, time loop, row writing.
#include "run.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "text/numtext.h"

namespace zova {

namespace {

constexpr const char* kConstituentHeaders[14] = {"M2 - A", "S2 - A", "K1 - A", "O1 - A", "N2 - A", "K2 - A", "P1 - A",
                                                 "M2 - B", "S2 - B", "K1 - B", "O1 - B", "N2 - B", "K2 - B", "P1 - B"};

const std::string kInstabilityStatus =
    "Calculation has stopped because of instability. Choose smaller time step or larger branch length.";
const std::string kInstabilityBox =
    "Calculation has stopped because of instability.\n\r \n\rChoose smaller time step or larger branch length.";
const std::string kInvalidSettings = "Invalid value Calculation / output step\n\rOR\n\rInvalid value duration";
const std::string kInvalidCalculations = "Invalid value Calculations / output step.    ";
constexpr int kLongestDurationDays = 99;  // the duration field takes two digits

bool anyFilled(const Model& model, const std::array<std::string_view, 9>& names) {
    for (auto name : names)
        if (!model.text(name).empty()) return true;
    return false;
}

// Reads one boundary's nine constants; stops at the first text that is no number.
bool readBoundary(const Model& model, const std::array<std::string_view, 9>& names, std::array<double, 9>& out) {
    for (int i = 0; i < 9; ++i) {
        const std::string& text = model.text(names[i]);
        if (text.empty()) continue;
        auto value = parseFloat(text);
        if (!value) return false;
        out[i] = *value;
    }
    return true;
}

bool fitsInt(long double x) { return x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max(); }

}  // namespace

ResultTables::ResultTables() {
    for (ResultTable* t : {&grid_H, &grid_Q, &grid_V, &grid_C}) t->setCell(0, 0, "Date time");
    for (int j = 1; j <= 14; ++j) grid_C.setCell(j, 0, kConstituentHeaders[j - 1]);
    grid_C.setColCount(15);
}

void CalculationRun::resetState() {
    h.fill(0);
    q.fill(0);
    v.fill(0);
    sumq.fill(0);
    tide.reset();
}

RunOutcome CalculationRun::Calculate1Click(const Model& model, UserInterface& ui, const RunHooks& hooks) {
    hooks_ = hooks;
    calculationStopped = false;
    const auto start = checkStart(model, ui);
    if (!start) return RunOutcome::Refused;

    // From here on the views are enabled, whatever the outcome.
    resetState();
    if (hooks_.checksPassed) hooks_.checksPassed();
    startdate = static_cast<double>(start->days);
    starttime = static_cast<double>(start->ms) / kMillisecondsPerDay;
    startdatetime = startdate + starttime;
    startDayTime = *start;
    if (!readRunSettings(model, ui)) return RunOutcome::Failed;
    readTidalConstants(model, ui);

    const CalendarDate date = decodeDate(static_cast<std::int32_t>(start->days));
    tide.prepareTide(tidalset, model.includeN2K2P1, date.year, date.month, date.day);
    tide.tideBoundaryCount = tideBoundaryCount;
    const std::string& riverText = model.text(field::riverDischarge);
    qriver = 0;
    if (!riverText.empty()) {
        const auto river = parseFloat(riverText);
        if (!river) {
            ui.error(notAValidFloat(riverText));
            return RunOutcome::Failed;
        }
        qriver = *river;
    }
    tcalc = 0;

    branches = model.branches;
    return calculate(ui);
}

std::optional<DayTime> CalculationRun::checkStart(const Model& model, UserInterface& ui) {
    bool answeredNo = false;
    if (!model.applyBoundaryB && anyFilled(model, field::boundaryB)) {
        const std::string& river = model.text(field::riverDischarge);
        const std::string question =
            "Tidal constants for boundary B are specified but not applied in this calculation. \r\n\r\n"
            "Calculation with river discharge: " +
            (river.empty() ? std::string("0.0") : river) + " m3/sec. \r\n\r\nContinue? ";
        answeredNo = !ui.question(question, BoxIcon::Information);
    }
    const auto date = parseDate(model.text(field::startDate));
    const auto time = parseTime(model.text(field::startTime));
    const bool settingBlank = isBlank(model.text(field::outputStep)) || isBlank(model.text(field::calculations)) ||
                              isBlank(model.text(field::duration));
    if (answeredNo) {
        ui.message("Calculation discontinued... ");
    } else if (settingBlank) {
        ui.message(kInvalidSettings);
    } else if (!date || !time) {
        ui.message("Invalid start date / start time");
    } else {
        return DayTime{*date, *time};
    }
    return std::nullopt;
}

bool CalculationRun::readRunSettings(const Model& model, UserInterface& ui) {
    const std::string& outputText = model.text(field::outputStep);
    const std::string& calcText = model.text(field::calculations);
    const std::string& durationText = model.text(field::duration);
    const auto output = parseInt(outputText);
    if (!output) {
        ui.error(notAValidInteger(outputText));
        return false;
    }
    const auto calcs = parseExtended(calcText);
    if (!calcs) {
        ui.error(notAValidFloat(calcText));
        return false;
    }
    if (*output < 1) {
        ui.message(kInvalidSettings);
        return false;
    }
    // A count that gives no whole step per output row would divide by zero later.
    const long double step = static_cast<long double>(*output) * 60 / *calcs;
    if (!(*calcs > 0) || !std::isfinite(step) || std::nearbyint(static_cast<long double>(*output) * 60 / step) < 1) {
        ui.message(kInvalidCalculations);
        return false;
    }
    dtoutp = *output;
    calcsperoutputstep = *calcs;
    dtcalc = step;
    if (hooks_.calculationStepText)
        hooks_.calculationStepText("Calculation step: " + formatFixed(static_cast<double>(dtcalc), 4) + " seconds");

    const auto days = parseInt(durationText);
    if (!days) {
        ui.error(notAValidInteger(durationText));
        return false;
    }
    if (*days < 0 || *days > kLongestDurationDays) {
        ui.message(kInvalidSettings);
        return false;
    }
    tdur = *days * 24;
    if (!fitsInt(std::nearbyint(tdur * 3600 / dtcalc))) {
        ui.message(kInvalidCalculations);
        return false;
    }
    outpConst = model.applyBoundaryB;
    tideBoundaryCount = outpConst ? 2 : 1;
    return true;
}

void CalculationRun::readTidalConstants(const Model& model, UserInterface& ui) {
    // A constant that is no number zeroes itself and the rest of its boundary.
    for (auto& boundary : tidalset) boundary.fill(0);
    if (!readBoundary(model, field::boundaryA, tidalset[0])) ui.message("Invalid tidal constant(s) boundary A");
    if (anyFilled(model, field::boundaryB) && !readBoundary(model, field::boundaryB, tidalset[1]))
        ui.message("Invalic tidal constant(s) boundary B");
}

RunOutcome CalculationRun::calculate(UserInterface& ui) {
    nrbran = branches.count();
    nrnode = nrbran + 1;
    calculationStopped = false;
    nrcalc = static_cast<int>(std::nearbyint(tdur * 3600 / dtcalc));
    nrDtOutp = static_cast<int>(std::nearbyint(dtoutp * 60 / dtcalc));
    tide.tideBoundaryCount = tideBoundaryCount;

    for (int k = 1; k <= nrbran; ++k) h[k + 1] = branches.branch(k).initialWaterLevel;

    tide.predictTide(0);
    table_constituents(0);
    long double reference = tide.amplitudeSum(0);
    if (tideBoundaryCount == 2) reference = std::max(reference, tide.amplitudeSum(1));

    h[1] = static_cast<double>(tide.htide[0]);
    if (tideBoundaryCount == 2) h[nrnode] = static_cast<double>(tide.htide[1]);
    if (nrbran == 0) return RunOutcome::Completed;

    for (int k = 1; k <= nrbran; ++k) {
        const TBranchRecord& b = branches.branch(k);
        q[k] = b.initialDischarge;
        v[k] = 0;
        const long double depth = reference - b.bottom;
        if (depth > 0) {
            const long double crossing = b.length / std::sqrt(9.8L * depth);
            if (dtcalc > crossing &&
                !ui.question("Calculation time step DTCalc is probably too large: DTCalc > Length/sqrt(g*depth)"
                             "\r\n\r\nContinue?",
                             BoxIcon::Warning))
                return RunOutcome::Abandoned;
        }
    }

    table_H(0);
    table_Q(0);
    table_V(0);

    const int m = nrcalc / nrDtOutp;
    for (ResultTable* t : {&tables_.grid_H, &tables_.grid_Q, &tables_.grid_V, &tables_.grid_C}) t->setRowCount(m + 1);
    tables_.grid_H.setColCount(nrnode + 1);
    tables_.grid_Q.setColCount(nrbran + 1);
    tables_.grid_V.setColCount(nrbran + 1);
    tables_.grid_C.setColCount(tideBoundaryCount == 2 ? 15 : 8);
    // Room for every row the loop writes, the one beyond the row count included.
    tables_.grid_H.reserve(nrnode + 1, m + 2);
    tables_.grid_Q.reserve(nrbran + 1, m + 2);
    tables_.grid_V.reserve(nrbran + 1, m + 2);
    tables_.grid_C.reserve(15, m + 2);

    const int progressEvery = std::max(1, nrcalc / 100);
    int counter = 0;
    for (int s = 1; s <= nrcalc; ++s) {
        tcalc += dtcalc / 3600;
        if (calculationStopped) continue;
        hqv();
        if (++counter == nrDtOutp) {
            table_H(s);
            table_constituents(s);
            table_Q(s);
            table_V(s);
            counter = 0;
        }
        if (hooks_.progress && s % progressEvery == 0) hooks_.progress(s, nrcalc);
    }

    if (!calculationStopped) return RunOutcome::Completed;
    ui.message(kInstabilityBox, BoxIcon::Confirmation);
    // Rows from the first one this run did not write on are removed.
    const int rowsKept = std::min(m + 1, rowH_);
    for (ResultTable* t : {&tables_.grid_H, &tables_.grid_Q, &tables_.grid_V, &tables_.grid_C})
        t->setRowCount(rowsKept);
    return RunOutcome::Stopped;
}

void CalculationRun::flagInstability() {
    calculationStopped = true;
    if (hooks_.statusText) hooks_.statusText(kInstabilityStatus);
}

void CalculationRun::hqv() {
    const int n = nrbran, N = nrnode;
    const long double dt = dtcalc;
    aflow = 0;
    for (int i = 1; i <= N; ++i) sumq[i] = 0;

    for (int k = 1; k <= n; ++k) {
        const TBranchRecord& b = branches.records[k - 1];
        const double h1 = h[k], h2 = h[k + 1];
        // Written so that NaN fails the test too.
        if (!(h1 <= 9999 && h1 >= -9999 && h2 <= 9999 && h2 >= -9999)) {
            flagInstability();
            continue;
        }
        const long double dh = static_cast<long double>(h2) - h1;
        const long double hav = (static_cast<long double>(h1) + h2) / 2;
        const long double z = b.bottom;
        if (hav <= z) {
            q[k] = 0;
            v[k] = 0;
        } else if (hav < z + 0.05L) {
            const long double r = hav - z;
            const long double sign = dh > 0 ? 1 : (dh < 0 ? -1 : 0);
            v[k] = static_cast<double>(sign * 250 * r * std::sqrt(std::fabs(dh) * r / b.length));
            q[k] = r * v[k] * b.width;
        } else {
            aflow = static_cast<double>((hav - z) * b.width);
            const long double r = aflow / (2 * (hav - z) + b.width);
            const long double q0 = q[k];
            q[k] = (q0 + static_cast<long double>(gr) * aflow * dt * dh / b.length) /
                   (1 + static_cast<long double>(gr) * dt * std::fabs(q0) / (static_cast<long double>(b.chezy) * b.chezy * aflow * r));
            v[k] = static_cast<double>(q[k] / aflow);
        }
        if (!(q[k] <= 99999999999.0L && q[k] >= -99999999999.0L)) flagInstability();
        sumq[k] += static_cast<double>(q[k]);
        sumq[k + 1] -= static_cast<double>(q[k]);
        if (k == n && tideBoundaryCount == 1) sumq[N] += qriver;
    }

    tide.predictTide(tcalc);
    h[1] = static_cast<double>(tide.htide[0]);

    for (int i = 2; i <= N; ++i) {
        const TBranchRecord& left = branches.records[i - 2];
        const TBranchRecord& right = branches.records[i - 1];  // the end-of-list marker for i = N
        long double stor = static_cast<long double>(left.width) * left.length / 2 +
                           static_cast<long double>(right.width) * right.length / 2;
        if (h[i] >= left.levelExtraStorage) stor += static_cast<long double>(left.extraStorageWidth) * left.length / 2;
        if (i < N && h[i] >= right.levelExtraStorage)
            stor += static_cast<long double>(right.extraStorageWidth) * right.length / 2;
        h[i] = static_cast<double>(h[i] + dt * sumq[i] / stor);
    }
    if (tideBoundaryCount == 2) h[N] = static_cast<double>(tide.htide[1]);
}

const char* CalculationRun::labelFor(int s) {
    if (s != labelStep_) {
        const auto minutes = static_cast<long long>(std::nearbyint(s * dtcalc / 60));
        formatDayTime(startDayTime.plusMinutes(minutes), label_);
        labelStep_ = s;
    }
    return label_;
}

namespace {

// Writes one data row: label, then the value texts of columns 1..columns.
template <typename T>
void writeRow(ResultTable& table, int row, const char* label, int columns, const T* values, int decimals) {
    table.setCell(0, row, std::string_view(label, 16));
    char buf[kFixedTextCapacity];
    for (int j = 1; j <= columns; ++j) {
        const std::size_t len = formatFixedTo(buf, static_cast<double>(values[j]), decimals);
        table.setCell(j, row, std::string_view(buf, len));
    }
}

void writeHeaders(ResultTable& table, int columns, const char* prefix) {
    for (int j = 1; j <= columns; ++j) table.setCell(j, 0, prefix + std::to_string(j));
}

}  // namespace

void CalculationRun::table_H(int s) {
    if (s == 0) {
        rowH_ = 1;
        labelStep_ = -1;
        writeHeaders(tables_.grid_H, nrnode, "     H");
    }
    writeRow(tables_.grid_H, rowH_++, labelFor(s), nrnode, h.data(), 6);
}

void CalculationRun::table_Q(int s) {
    if (s == 0) {
        rowQ_ = 1;
        writeHeaders(tables_.grid_Q, nrbran, "    Q");
    }
    writeRow(tables_.grid_Q, rowQ_++, labelFor(s), nrbran, q.data(), 2);
}

void CalculationRun::table_V(int s) {
    if (s == 0) {
        rowV_ = 1;
        writeHeaders(tables_.grid_V, nrbran, "    V");
    }
    writeRow(tables_.grid_V, rowV_++, labelFor(s), nrbran, v.data(), 6);
}

void CalculationRun::table_constituents(int s) {
    if (s == 0) {
        rowC_ = 1;
        labelStep_ = -1;
    }
    ResultTable& table = tables_.grid_C;
    const int row = rowC_++;
    table.setCell(0, row, std::string_view(labelFor(s), 16));
    for (int j = 1; j <= 14; ++j) table.setCell(j, row, formatGeneral(static_cast<double>(tide.cc[j - 1])));
}

}  // namespace zova
