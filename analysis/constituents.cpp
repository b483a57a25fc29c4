// Constituent names, speeds, equilibrium arguments and the resolution rule.
#include "constituents.h"

#include <algorithm>
#include <cmath>

#include "simulation/tide.h"
#include "text/numtext.h"

namespace zova::analysis {

namespace {

constexpr std::array<std::string_view, kConstituentCount> kNames = {"M2", "S2", "K1", "O1",  "N2",
                                                                    "K2", "P1", "M4", "MS4", "M6"};

// Cycles per hour.
double frequency(Constituent c) { return speedDegreesPerHour(c) / 360; }

// How far apart two frequencies (cycles per hour) look in samples taken
// `samplingFrequency` times an hour: the distance from f to the nearest of
// +-other + n x samplingFrequency. With `self` the trivial match f = other
// itself is skipped, which leaves the distance of a constituent to its own
// alias (its cosine and sine columns become alike near the Nyquist frequency).
double apparentDistance(double f, double other, double samplingFrequency, bool self = false) {
    const auto folded = [&](double x) {
        return std::fabs(x - samplingFrequency * std::nearbyint(x / samplingFrequency));
    };
    const double mirrored = folded(f + other);
    return self ? mirrored : std::min(folded(f - other), mirrored);
}

}  // namespace

std::string_view constituentName(Constituent c) { return kNames[indexOf(c)]; }

double speedDegreesPerHour(Constituent c) {
    switch (c) {
        case Constituent::M4: return 2 * kSpeedsDegPerHour[0];
        case Constituent::MS4: return kSpeedsDegPerHour[0] + kSpeedsDegPerHour[1];
        case Constituent::M6: return 3 * kSpeedsDegPerHour[0];
        default: return kSpeedsDegPerHour[indexOf(c)];  // the tide's own index order
    }
}

Astronomy astronomyOf(int year, int month, int day) {
    Tide tide;
    tide.prepareTide(TidalSet{}, true, year, month, day);
    Astronomy a;
    for (int i = 0; i < kConstituents; ++i) {
        a.speed[i] = tide.omega[i];
        a.argument[i] = static_cast<double>(tide.w[i]);
    }
    const int m4 = indexOf(Constituent::M4), ms4 = indexOf(Constituent::MS4), m6 = indexOf(Constituent::M6);
    a.speed[m4] = 2 * tide.omega[0];
    a.speed[ms4] = tide.omega[0] + tide.omega[1];
    a.speed[m6] = 3 * tide.omega[0];
    a.argument[m4] = static_cast<double>(2 * tide.w[0]);
    a.argument[ms4] = static_cast<double>(tide.w[0] + tide.w[1]);
    a.argument[m6] = static_cast<double>(3 * tide.w[0]);
    return a;
}

std::optional<Tie> runTie(Constituent c) {
    switch (c) {
        case Constituent::N2: return Tie{Constituent::M2, kDerivedAmplitude[0]};
        case Constituent::K2: return Tie{Constituent::S2, kDerivedAmplitude[1]};
        case Constituent::P1: return Tie{Constituent::K1, kDerivedAmplitude[2]};
        default: return std::nullopt;
    }
}

std::vector<Constituent> ConstituentSelection::analysedConstituents() const {
    std::vector<Constituent> out;
    for (Constituent c : kAllConstituents)
        if (analysed(c)) out.push_back(c);
    return out;
}

namespace {

// The one measure of separation: how close `c` comes, in cycles an hour as
// samples `samplingFrequency` times an hour show it, to its own alias, the
// mean, or any constituent ranked before it. A block tells `c` apart when it
// spans at least one cycle of that distance, 1 / distance hours.
double closestDistance(Constituent c, double samplingFrequency) {
    const double f = frequency(c);
    double closest =
        std::min(apparentDistance(f, f, samplingFrequency, true), apparentDistance(f, 0, samplingFrequency));
    for (Constituent before : kResolutionOrder) {
        if (before == c) break;
        closest = std::min(closest, apparentDistance(f, frequency(before), samplingFrequency));
    }
    return closest;
}

std::string spanText(double hours) {
    if (!std::isfinite(hours)) return "cannot be told apart at this output step";
    if (hours < 48) return "needs " + formatFixed(hours, 1) + " hours";
    return "needs " + formatFixed(hours / 24, 1) + " days";
}

}  // namespace

double neededSpanHours(Constituent c, double outputStepMinutes) {
    return 1 / closestDistance(c, 60 / outputStepMinutes);  // infinite for a distance of 0
}

ConstituentSelection selectConstituents(double spanHours, double outputStepMinutes, bool includeN2K2P1) {
    ConstituentSelection selection;
    // Fitted exactly when the block is as long as the note says the constituent needs.
    const auto separated = [&](Constituent c) { return spanHours >= neededSpanHours(c, outputStepMinutes); };
    if (!separated(Constituent::M2)) return selection;  // too short for anything
    for (Constituent c : kResolutionOrder)
        if (separated(c)) selection.treatment[indexOf(c)] = Treatment::Fitted;
    if (!includeN2K2P1) return selection;
    for (Constituent c : {Constituent::N2, Constituent::K2, Constituent::P1}) {
        const Tie tie = *runTie(c);
        if (selection.of(c) == Treatment::LeftOut && selection.of(tie.parent) == Treatment::Fitted)
            selection.treatment[indexOf(c)] = Treatment::Tied;
    }
    return selection;
}

std::string notSeparatedLine(const ConstituentSelection& selection, double outputStepMinutes) {
    if (!selection.analysed(Constituent::M2)) return {};
    std::string list;
    for (Constituent c : kResolutionOrder) {
        if (selection.of(c) == Treatment::Fitted) continue;
        list += list.empty() ? "" : ", ";
        list += std::string(constituentName(c)) + " (" + spanText(neededSpanHours(c, outputStepMinutes));
        if (selection.of(c) == Treatment::Tied) list += "; tied to " + std::string(constituentName(runTie(c)->parent));
        list += ")";
    }
    return list.empty() ? list : "Not separated in this block: " + list;
}

double shortestSpanHours(double outputStepMinutes) { return neededSpanHours(Constituent::M2, outputStepMinutes); }

}  // namespace zova::analysis
