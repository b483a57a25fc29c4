// Reading the run's inputs from the model's field texts.
#include "runsettings.h"

#include <cmath>
#include <limits>

#include "model/fieldrules.h"
#include "text/numtext.h"

namespace zova {

namespace {

const std::string kInvalidSettings = "Invalid value Calculation / output step\n\rOR\n\rInvalid value duration";

// True as soon as any of the nine fields holds text.
bool anyFilled(const Model& model, const std::array<std::string_view, 9>& names) {
    for (auto name : names)
        if (!model.text(name).empty()) return true;
    return false;
}

// Reads one boundary's nine constants; stops at the first text that is no number.
bool readBoundary(const Model& model, const std::array<std::string_view, 9>& names, std::array<double, 9>& out) {
    for (int i = 0; i < 9; ++i) {
        const std::string& text = model.text(names[i]);
        // An empty field keeps the value already in out, which is zero for a fresh TidalRead.
        if (text.empty()) continue;
        auto value = parseFloat(text);
        // The invalid constant and every later one of this boundary keep their earlier values.
        if (!value) return false;
        out[i] = *value;
    }
    return true;
}

// Checked before the count is stored as int.
bool fitsInt(long double x) { return x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max(); }

Notice message(const std::string& text) { return {text, false}; }
Notice error(const std::string& text) { return {text, true}; }

}  // namespace

// For example, 24 hours at a 60 s step gives 1440 steps.
int RunSettings::nrcalc() const { return static_cast<int>(std::nearbyint(tdur * 3600 / dtcalc)); }

// For example, a 10 minute output step at 60 s gives 10 steps per row.
int RunSettings::nrDtOutp() const { return static_cast<int>(std::nearbyint(dtoutp * 60 / dtcalc)); }

std::optional<std::string> boundaryBQuestion(const Model& model) {
    // Asked only when some boundary B field is filled and boundary B is not applied.
    if (model.applyBoundaryB || !anyFilled(model, field::boundaryB)) return std::nullopt;
    const std::string& river = model.text(field::riverDischarge);
    // An empty river field is shown as 0.0, the discharge the run will use.
    return "Tidal constants for boundary B are specified but not applied in this calculation. \r\n\r\n"
           "Calculation with river discharge: " +
           (river.empty() ? std::string("0.0") : river) + " m3/sec. \r\n\r\nContinue? ";
}

StartCheck checkStart(const Model& model, bool answeredNo) {
    const auto date = parseDate(model.text(field::startDate));
    const auto time = parseTime(model.text(field::startTime));
    const bool settingBlank = isBlank(model.text(field::outputStep)) || isBlank(model.text(field::calculations)) ||
                              isBlank(model.text(field::duration));
    // Refusal order: the "No" answer, then blank settings, then an unreadable date or time.
    if (answeredNo) return {std::nullopt, "Calculation discontinued... "};
    if (settingBlank) return {std::nullopt, kInvalidSettings};
    if (!date || !time) return {std::nullopt, "Invalid start date / start time"};
    return {DayTime{*date, *time}, {}};
}

SettingsRead readRunSettings(const Model& model, RunSettings& settings) {
    SettingsRead read;
    const std::string& outputText = model.text(field::outputStep);
    const std::string& calcText = model.text(field::calculations);
    const std::string& durationText = model.text(field::duration);
    // Conversion failures name the text in an error box; out-of-range values get a message box.
    const auto output = parseInt(outputText);
    if (!output) {
        read.failure = error(notAValidInteger(outputText));
        return read;
    }
    const auto calcs = parseExtended(calcText);
    if (!calcs) {
        read.failure = error(notAValidFloat(calcText));
        return read;
    }
    if (*output < 1) {
        read.failure = message(kInvalidSettings);
        return read;
    }
    // A count that gives no whole step per output row would divide by zero later.
    const long double step = static_cast<long double>(*output) * 60 / *calcs;
    // A zero or NaN count fails the first test. Output 10 with 0.4 calculations gives a 1500 s
    // step; 600 / 1500 rounds to 0 steps per row and is refused.
    if (!(*calcs > 0) || !std::isfinite(step) || std::nearbyint(static_cast<long double>(*output) * 60 / step) < 1) {
        read.failure = message(std::string(kInvalidCalculations));
        return read;
    }
    settings.dtoutp = *output;
    settings.calcsperoutputstep = *calcs;
    settings.dtcalc = step;
    read.calculationStepText = "Calculation step: " + formatFixed(static_cast<double>(step), 4) + " seconds";

    const auto days = parseInt(durationText);
    if (!days) {
        read.failure = error(notAValidInteger(durationText));
        return read;
    }
    // As many days as the duration field holds digits for.
    if (*days < 0 || *days > largestNumber(*findFieldRule(field::duration))) {
        read.failure = message(kInvalidSettings);
        return read;
    }
    // Duration is kept in hours.
    settings.tdur = *days * 24;
    // For example, 3650 days at a 0.001 s step would need about 3.2e11 steps, more than an int
    // holds, so it is refused.
    if (!fitsInt(std::nearbyint(settings.tdur * 3600 / settings.dtcalc))) {
        read.failure = message(std::string(kInvalidCalculations));
        return read;
    }
    settings.outpConst = model.applyBoundaryB;
    settings.tideBoundaryCount = settings.outpConst ? 2 : 1;
    return read;
}

TidalRead readTidalConstants(const Model& model) {
    TidalRead read;
    read.invalidA = !readBoundary(model, field::boundaryA, read.tidalset[0]);
    // Without any filled B field, B stays all zero and is never reported invalid.
    read.invalidB = anyFilled(model, field::boundaryB) && !readBoundary(model, field::boundaryB, read.tidalset[1]);
    return read;
}

RiverRead readRiverDischarge(const Model& model) {
    RiverRead read;
    const std::string& text = model.text(field::riverDischarge);
    // An empty field means no discharge and no failure.
    if (text.empty()) return read;
    if (const auto river = parseFloat(text)) {
        read.qriver = *river;
    } else {
        read.failure = error(notAValidFloat(text));
    }
    return read;
}

}  // namespace zova
