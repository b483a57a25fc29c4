// The least-squares fit at arbitrary moments: a pure harmonic sum sampled
// unevenly and with gaps comes back exactly, evenly spaced rows give what the
// analysis of the tables gives, and moments that cannot tell the
// constituents apart are refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "analysis/constituents.h"
#include "analysis/harmonicfit.h"
#include "simulation/engine.h"
#include "support/modelbuilder.h"
#include "text/numtext.h"

namespace zova::analysis {
namespace {

using C = Constituent;

// One constituent of a synthetic tide, given in metres and degrees.
struct Wave {
    C constituent;
    double amplitude, phase;  // m, degrees
};

// The level is z0 plus, for each wave, amplitude × cos(speed × hours + astronomical argument −
// phase). Because the phase is converted to radians before it is subtracted, the speed and
// argument taken from astro are used as radians.
double sumAt(double hours, double z0, const std::vector<Wave>& waves, const Astronomy& astro) {
    double level = z0;
    for (const Wave& w : waves)
        level += w.amplitude * std::cos(astro.speed[indexOf(w.constituent)] * hours +
                                        astro.argument[indexOf(w.constituent)] - w.phase * M_PI / 180);
    return level;
}

// An AnalysisError is recorded as a test failure with its message. The empty vector returned then
// makes the caller's size assertion stop the test.
std::vector<ColumnConstants> fitted(const std::variant<std::vector<ColumnConstants>, AnalysisError>& outcome) {
    if (const auto* error = std::get_if<AnalysisError>(&outcome)) ADD_FAILURE() << error->message;
    const auto* c = std::get_if<std::vector<ColumnConstants>>(&outcome);
    return c ? *c : std::vector<ColumnConstants>{};
}

TEST(FitAtTimes, RecoversAPureSumSampledUnevenlyWithGaps) {
    const Astronomy astro = astronomyOf(2026, 3, 1);
    const std::vector<Wave> waves = {{C::M2, 1.2, 75}, {C::K1, 0.15, 200}, {C::M4, 0.08, 345}, {C::M6, 0.03, 190}};
    // Moments 7 to 23 minutes apart over four days, none from 10:00 to 16:00
    // of any day, in no particular order.
    std::vector<double> hours;
    // Each step adds 7 minutes plus fmod(t*37, 17) minutes, so the spacing varies irregularly.
    // Moments whose hour of day falls in [10, 16) are dropped.
    for (double t = 0.1; t < 96; t += (7 + std::fmod(t * 37, 17)) / 60)
        if (std::fmod(t, 24) < 10 || std::fmod(t, 24) >= 16) hours.push_back(t);
    // Reversing the times shows that the fit does not need them in ascending order.
    std::reverse(hours.begin(), hours.end());
    std::vector<double> first, second;
    for (double t : hours) {
        first.push_back(sumAt(t, 0.35, waves, astro));
        // The second column is twice the sum taken half an hour earlier with z0 of −1. Its mean
        // level is therefore −2 and every amplitude doubles.
        second.push_back(2 * sumAt(t - 0.5, -1, waves, astro));
    }
    // With 96 hours at this setting K1 is analysed and S2 is not, so S2 must come back with
    // amplitude exactly 0.
    const ConstituentSelection selection = selectConstituents(96, 15, false);
    ASSERT_TRUE(selection.analysed(C::K1));
    ASSERT_FALSE(selection.analysed(C::S2));
    const auto columns = fitted(fitAtTimes(hours, {first, second}, selection, astro));
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_NEAR(columns[0].z0, 0.35, 1e-9);
    EXPECT_NEAR(columns[1].z0, -2, 1e-9);
    for (const Wave& w : waves) {
        const double speedDegrees = speedDegreesPerHour(w.constituent);
        EXPECT_NEAR(columns[0][w.constituent].amplitude, w.amplitude, 1e-9) << constituentName(w.constituent);
        // std::remainder(x, 360) folds a phase difference into [−180, 180], so values like
        // 359.9999° and 0° compare as near.
        EXPECT_NEAR(std::remainder(columns[0][w.constituent].phase - w.phase, 360), 0, 1e-7);
        EXPECT_NEAR(columns[1][w.constituent].amplitude, 2 * w.amplitude, 1e-9);
        // Half an hour later: the phase lag grows by half an hour of the constituent's speed.
        EXPECT_NEAR(std::remainder(columns[1][w.constituent].phase - w.phase - speedDegrees / 2, 360), 0, 1e-7)
            << constituentName(w.constituent);
    }
    EXPECT_EQ(columns[0][C::S2].amplitude, 0) << "left out";
}

// On evenly spaced table rows, fitAtTimes must reproduce analyseHarmonics to within 1e-12. The
// times are (row − 1) × 10 minutes in hours: row 4 is 0.5 h.
TEST(FitAtTimes, OnTheRowsOfATableItIsTheTablesAnalysis) {
    RunResults r;
    const Model m = testing::ModelBuilder()
                        .run("01/03/2026", "06:00", "10", "10", "3")
                        .branches(6, testing::channel(-8, 900, 6000, 55))
                        .boundary(1, {"0.2", "40", "1.1", "80", "0.3", "200", "0.12", "", ""})
                        .river("50");
    ASSERT_EQ(runModel(m, r).outcome, RunOutcome::Completed);
    const int rows = r.dataRows();
    const auto analysis = std::get<HarmonicAnalysis>(analyseHarmonics(r, 1, rows));
    std::vector<double> hours;
    std::vector<std::vector<double>> levels(static_cast<std::size_t>(r.nrnode));
    for (int row = 1; row <= rows; ++row) {
        hours.push_back((row - 1) * 10 / 60.0);
        // Each node's levels are read back from the H table's text, columns 1 to nrnode, which is
        // what the table analysis sees.
        for (int j = 1; j <= r.nrnode; ++j) levels[j - 1].push_back(*parseFloat(r.grid_H.cell(j, row)));
    }
    const auto columns = fitted(fitAtTimes(hours, levels, analysis.selection, astronomyOf(2026, 3, 1)));
    ASSERT_EQ(columns.size(), analysis.levels.size());
    for (std::size_t j = 0; j < columns.size(); ++j) {
        EXPECT_NEAR(columns[j].z0, analysis.levels[j].z0, 1e-12);
        for (C c : kAllConstituents) {
            EXPECT_NEAR(columns[j][c].amplitude, analysis.levels[j][c].amplitude, 1e-12) << j << constituentName(c);
            EXPECT_NEAR(std::remainder(columns[j][c].phase - analysis.levels[j][c].phase, 360), 0, 1e-9);
        }
    }
}

TEST(FitAtTimes, RefusesWhatItCannotFit) {
    const Astronomy astro = astronomyOf(2026, 3, 1);
    const ConstituentSelection selection = selectConstituents(48, 10, false);  // M2, K1, M4, M6: nine unknowns
    std::vector<double> hours, values;
    // Eight samples for nine unknowns: too few to fit, so it must be refused.
    for (int i = 0; i < 8; ++i) {
        hours.push_back(i);
        values.push_back(i);
    }
    EXPECT_TRUE(std::holds_alternative<AnalysisError>(fitAtTimes(hours, {values}, selection, astro))) << "too few";
    // Adding a ninth time without a ninth value leaves the column shorter than the times, which
    // must be refused.
    hours.push_back(8);
    EXPECT_TRUE(std::holds_alternative<AnalysisError>(fitAtTimes(hours, {values}, selection, astro)))
        << "a column shorter than the times";
    // Nine times and nine values, but the last value is NaN, which must also be refused.
    values.push_back(NAN);
    EXPECT_TRUE(std::holds_alternative<AnalysisError>(fitAtTimes(hours, {values}, selection, astro))) << "not a number";

    // Only the first and last hours of 48: M2, K1 and the overtides are
    // nearly alike there. Six hours at each end are still too few, thirteen do.
    for (const auto& [hoursKept, refused] : {std::pair{2.0, true}, {6.0, true}, {13.0, false}}) {
        hours.clear();
        values.clear();
        // Ten-minute samples over 48 hours, keeping only the first and last hoursKept hours. The
        // values are plain cos(t); the three cases differ only in which times are kept.
        for (double t = 0; t <= 48; t += 1.0 / 6)
            if (t <= hoursKept || t >= 48 - hoursKept) {
                hours.push_back(t);
                values.push_back(std::cos(t));
            }
        const auto outcome = fitAtTimes(hours, {values}, selection, astro);
        ASSERT_EQ(std::holds_alternative<AnalysisError>(outcome), refused) << hoursKept;
        if (refused) {
            EXPECT_EQ(std::get<AnalysisError>(outcome).message,
                      "The constituents cannot be told apart at these times.");
        }
    }
}

}  // namespace
}  // namespace zova::analysis
