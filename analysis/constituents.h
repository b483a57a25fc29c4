// The constituents the tidal analysis looks for: their names, speeds and
// equilibrium arguments (those of the boundary tide, plus the shallow-water
// tides M4, MS4 and M6), and which of them a block of output rows resolves.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zova::analysis {

// The constituents, in the order every table and file reports them.
enum class Constituent { M2, S2, K1, O1, N2, K2, P1, M4, MS4, M6 };
inline constexpr int kConstituentCount = 10;

inline constexpr std::array<Constituent, kConstituentCount> kAllConstituents = {
    Constituent::M2, Constituent::S2, Constituent::K1, Constituent::O1,  Constituent::N2,
    Constituent::K2, Constituent::P1, Constituent::M4, Constituent::MS4, Constituent::M6};

// The constituents by importance, as harmonic analysis ranks them: a block
// fits one only when it tells it apart from every one ranked before it,
// whether the block fitted that one or not. So a weak neighbour never takes
// the place of a strong one it cannot be told from (K2 never without S2,
// P1 never without K1, O1 never without K1).
inline constexpr std::array<Constituent, kConstituentCount> kResolutionOrder = {
    Constituent::M2, Constituent::S2, Constituent::K1, Constituent::O1,  Constituent::N2,
    Constituent::P1, Constituent::K2, Constituent::M4, Constituent::MS4, Constituent::M6};

// Position of a constituent in kAllConstituents and in every per-constituent array.
constexpr int indexOf(Constituent c) { return static_cast<int>(c); }

// "M2", "S2", ..., "MS4", "M6".
std::string_view constituentName(Constituent c);

// Speed in degrees per hour: the boundary tide's own for the first seven;
// M4 = 2 x M2, MS4 = M2 + S2, M6 = 3 x M2.
double speedDegreesPerHour(Constituent c);

// Speeds and equilibrium arguments of one run.
struct Astronomy {
    std::array<double, kConstituentCount> speed{};     // radians per hour
    std::array<double, kConstituentCount> argument{};  // at 00:00 of the start date, radians, not reduced
};

// The astronomy the boundary tide of a run starting on this date uses
// (year, month, day; the time of day plays no part). The shallow-water tides
// get the sums of their parents' arguments, so that 2 G(M2) - G(M4) does not
// depend on the start date.
Astronomy astronomyOf(int year, int month, int day);

// How a block treats a constituent.
enum class Treatment {
    LeftOut,  // not resolved, not reported
    Fitted,   // amplitude and phase of its own
    Tied,     // follows its parent with the run's amplitude ratio and the same phase
};

// The run's relation of N2, K2 and P1 to M2, S2 and K1.
struct Tie {
    Constituent parent;
    double amplitudeRatio;
};
// N2 -> (M2, 0.194), K2 -> (S2, 0.272), P1 -> (K1, 0.331); nullopt for the others.
std::optional<Tie> runTie(Constituent c);

struct ConstituentSelection {
    std::array<Treatment, kConstituentCount> treatment{};  // all LeftOut

    Treatment of(Constituent c) const { return treatment[indexOf(c)]; }
    // Fitted or tied: the constituent has constants in the results.
    bool analysed(Constituent c) const { return of(c) != Treatment::LeftOut; }
    // The analysed constituents in reporting order.
    std::vector<Constituent> analysedConstituents() const;
};

// The constituents a block of `spanHours` (first to last row) sampled every
// `outputStepMinutes` resolves. A constituent is fitted when span x
// |frequency difference| >= 1 cycle against the mean level and against every
// constituent ranked before it in kResolutionOrder, fitted or not.
// Frequencies are compared as the output step makes them appear (aliases),
// which for steps up to 120 minutes only matters for M6 against its own alias
// at 120 minutes. When the run summed N2, K2 and P1 (`includeN2K2P1`) and one
// of them is not resolved, it is tied to its parent if the parent is fitted.
// A block that does not resolve M2 is too short for any analysis: then every
// constituent is left out.
ConstituentSelection selectConstituents(double spanHours, double outputStepMinutes, bool includeN2K2P1);

// The shortest span (hours, first to last row) that fits `c` at this output
// step by the rule above; infinite when the step never tells it apart. The
// one definition of the rule: selectConstituents fits `c` exactly when the
// span reaches it, and notSeparatedLine names it as what `c` needs.
double neededSpanHours(Constituent c, double outputStepMinutes);

// What the block did not fit, in rank order with the span each needs, for
// the window and the runner: "Not separated in this block: S2 (needs 14.8
// days), O1 (needs 13.7 days)"; a tied one adds its parent ("N2 (needs 27.6
// days; tied to M2)"). Empty when the block fitted every constituent, or
// none (too short for any analysis).
std::string notSeparatedLine(const ConstituentSelection& selection, double outputStepMinutes);

// The shortest span that resolves M2 at this output step, in hours: one M2
// period (12.42 hours) for every step the program offers; infinite when the
// step can never show M2.
double shortestSpanHours(double outputStepMinutes);

}  // namespace zova::analysis
