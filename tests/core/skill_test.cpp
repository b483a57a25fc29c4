// Computed levels at the measurements' moments and the skill figures: worked
// values on hand-made tables, and a real run measured against its own levels
// (exact agreement) and against the same levels 30 minutes later (an M2
// phase difference of -14.49 degrees, computed - observed).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/constituents.h"
#include "analysis/harmonicfit.h"
#include "compare/computedlevels.h"
#include "compare/runcomparison.h"
#include "compare/skill.h"
#include "simulation/engine.h"
#include "support/modelbuilder.h"
#include "support/resultsbuilder.h"
#include "text/numtext.h"

namespace zova::compare {
namespace {

using testing::channel;
using ::testing::ElementsAre;
using testing::ModelBuilder;
using testing::ResultsBuilder;

constexpr Moment kMinute = 60'000;

Moment at(int day, int hour, int minute) {
    return momentOf(DayTime{encodeDate(2026, 3, day), (hour * 60 + minute) * kMinute});
}

// One branch (nodes 1 and 2); node 1 rises 1, 2, then falls to 1.5 at 00:00,
// 01:00 and 02:00 of 01/03/2026.
RunResults threeRows() {
    return ResultsBuilder(1)
        .start(2026, 3, 1)
        .row("01/03/2026 00:00", {"1.000000", "5.000000"}, {"0"}, {"0"})
        .row("01/03/2026 01:00", {"2.000000", "6.000000"}, {"0"}, {"0"})
        .row("01/03/2026 02:00", {"1.500000", "nan"}, {"0"}, {"0"});
}

TEST(ComputedLevels, AreTheRowsOwnOnARowLinearBetweenAndAbsentOutside) {
    const RunResults r = threeRows();
    const std::vector<Moment> rows = rowMoments(r);
    ASSERT_THAT(rows, ElementsAre(at(1, 0, 0), at(1, 1, 0), at(1, 2, 0)));
    const NodeLevels h1 = nodeLevels(r, 1, rows);
    struct Case {
        Moment t;
        std::optional<double> level;
    };
    const std::vector<Case> cases = {
        {at(1, 0, 0), 1.0}, {at(1, 0, 15), 1.25},  {at(1, 1, 0), 2.0},          {at(1, 1, 30), 1.75},
        {at(1, 2, 0), 1.5}, {at(1, 0, 0) - 1, {}}, {at(1, 2, 0) + kMinute, {}}, {at(2, 0, 0), {}},
    };
    for (const Case& c : cases) {
        const auto got = h1.at(c.t);
        ASSERT_EQ(got.has_value(), c.level.has_value()) << momentText(c.t);
        if (c.level) {
            EXPECT_DOUBLE_EQ(*got, *c.level) << momentText(c.t);
        }
    }
    // Exactly the row's own text on a row, no arithmetic on it.
    const RunResults odd = ResultsBuilder(1)
                               .start(2026, 3, 1)
                               .outputStep(10)
                               .row("01/03/2026 00:00", {"0.100000", "0"}, {}, {})
                               .row("01/03/2026 00:10", {"0.300000", "0"}, {}, {});
    const NodeLevels o = nodeLevels(odd, 1, rowMoments(odd));
    EXPECT_EQ(*o.at(at(1, 0, 10)), 0.3);
    EXPECT_EQ(*o.at(at(1, 0, 0)), 0.1);
}

TEST(ComputedLevels, StopBeforeACellThatIsNoNumberAndKnowOnlyTheRunsNodes) {
    const RunResults r = threeRows();
    const NodeLevels h2 = nodeLevels(r, 2, rowMoments(r));
    EXPECT_EQ(h2.times.size(), 2u);
    EXPECT_DOUBLE_EQ(*h2.at(at(1, 0, 30)), 5.5);
    EXPECT_FALSE(h2.at(at(1, 1, 30)).has_value()) << "the last row of node 2 is no number";
    EXPECT_TRUE(nodeLevels(r, 3, rowMoments(r)).times.empty());
    EXPECT_TRUE(nodeLevels(r, 0, rowMoments(r)).times.empty());
}

TEST(ComputedLevels, RowsAtTheSameMomentNeverDivideByZero) {
    const NodeLevels h{1, {at(1, 0, 0), at(1, 0, 1), at(1, 0, 1), at(1, 0, 3)}, {1, 2, 3, 5}};
    EXPECT_EQ(*h.at(at(1, 0, 1)), 3.0);  // the later row of the two
    EXPECT_DOUBLE_EQ(*h.at(at(1, 0, 2)), 4.0);
    EXPECT_DOUBLE_EQ(*h.at(at(1, 0, 0) + 30'000), 1.5);
}

TEST(Skill, WorkedFiguresOfFourMeasurementsAndOnesOutsideTheRowsLeftOut) {
    // Computed at the measurements: 1, 1.5 (between rows), 2, 1.75 (between rows).
    const RunResults r = threeRows();
    const std::vector<ObservationSeries> series = {{1,
                                                    "h1.csv",
                                                    {{at(1, 0, 0) - kMinute, 9},
                                                     {at(1, 0, 0), 1.5},
                                                     {at(1, 0, 30), 1.5},
                                                     {at(1, 1, 0), 1.5},
                                                     {at(1, 1, 30), 2.75},
                                                     {at(1, 2, 10), 9}}}};
    const SkillReport report = assessSkill(r, series);
    ASSERT_EQ(report.nodes.size(), 1u);
    const NodeSkill& s = report.nodes[0];
    EXPECT_EQ(s.node, 1);
    EXPECT_EQ(s.observations, 4);
    // d = computed - observed = -0.5, 0, 0.5, -1
    EXPECT_DOUBLE_EQ(*s.bias, -0.25);
    EXPECT_DOUBLE_EQ(*s.rmse, std::sqrt(0.375));
    // computed 1, 1.5, 2, 1.75 against observed 1.5, 1.5, 1.5, 2.75: sxy = 0.234375, sxx = 0.546875, syy = 1.171875
    EXPECT_NEAR(*s.correlation, 0.234375 / std::sqrt(0.546875 * 1.171875), 1e-15);
    EXPECT_DOUBLE_EQ(*s.meanObserved, 1.8125);
    EXPECT_DOUBLE_EQ(*s.rangeObserved, 1.25);
    EXPECT_FALSE(s.amplitudeObserved.has_value()) << "90 minutes are no M2 tide";
    EXPECT_FALSE(s.phaseDifference.has_value());
    EXPECT_EQ(report.used, 4);
    EXPECT_DOUBLE_EQ(*report.rmse(), std::sqrt(0.375));
    ASSERT_TRUE(report.span.has_value());
    EXPECT_EQ(report.span->first, at(1, 0, 0));
    EXPECT_EQ(report.span->second, at(1, 1, 30));

    const Misfit misfit = misfitOf(r, series);
    EXPECT_EQ(misfit.used, 4);
    EXPECT_DOUBLE_EQ(*misfit.rmse(), std::sqrt(0.375));

    EXPECT_EQ(skillFileText(report),
              "Comparison with observed water levels\r\n"
              "from 01/03/2026 00:00 to 01/03/2026 01:30\r\n"
              "node,observations,bias (m),RMSE (m),correlation,M2 amplitude observed (m),M2 amplitude computed (m),"
              "M2 phase difference (degrees)\r\n"
              "H1,4,-0.250000,0.612372,0.2928,,,\r\n");
}

TEST(Skill, SeriesOfOneNodeGoTogetherAndNodesComeInOrder) {
    const RunResults r = threeRows();
    const std::vector<ObservationSeries> series = {
        {2, "h2.csv", {{at(1, 0, 30), 5.5}}},
        {1, "a.csv", {{at(1, 1, 0), 2}}},
        {1, "b.csv", {{at(1, 0, 0), 0}}},
        {1, "c.csv", {{at(1, 3, 0), 0}}},  // after the last row
    };
    const SkillReport report = assessSkill(r, series);
    ASSERT_EQ(report.nodes.size(), 2u);
    EXPECT_EQ(report.nodes[0].node, 1);
    EXPECT_EQ(report.nodes[0].observations, 2);
    EXPECT_DOUBLE_EQ(*report.nodes[0].bias, 0.5);
    EXPECT_DOUBLE_EQ(*report.nodes[0].correlation, 1);
    EXPECT_EQ(report.nodes[1].node, 2);
    EXPECT_EQ(report.nodes[1].observations, 1);
    EXPECT_FALSE(report.nodes[1].correlation.has_value()) << "one measurement has no correlation";
    EXPECT_EQ(report.span->first, at(1, 0, 0));
    EXPECT_EQ(report.span->second, at(1, 1, 0));
    EXPECT_DOUBLE_EQ(*report.rmse(), std::sqrt(1.0 / 3));
    EXPECT_THAT(*skillFileText(report),
                ::testing::EndsWith("\r\nH1,2,0.500000,0.707107,1.0000,,,\r\nH2,1,0.000000,0.000000,,,,\r\n"));
}

TEST(Skill, ALevelThatNeverChangesHasNoCorrelation) {
    // 0.1 has no exact double: the mean of a series of it is not quite the value itself.
    const RunResults flat = ResultsBuilder(1)
                                .start(2026, 3, 1)
                                .row("01/03/2026 00:00", {"0.100000", "0.100000"}, {"0"}, {"0"})
                                .row("01/03/2026 01:00", {"0.100000", "0.100000"}, {"0"}, {"0"})
                                .row("01/03/2026 02:00", {"0.100000", "0.100000"}, {"0"}, {"0"});
    std::vector<Measurement> rising, level;
    for (int minutes = 0; minutes < 100; ++minutes) {  // a hundred sums of 0.1 miss 0.1 by a little
        rising.push_back({at(1, 0, 0) + minutes * kMinute, 0.01 * minutes});
        level.push_back({at(1, 0, 0) + minutes * kMinute, 0.1});
    }
    for (const auto& [results, measured, which] :
         {std::tuple{flat, rising, "the computed level"}, std::tuple{threeRows(), level, "the measured level"}}) {
        const SkillReport report = assessSkill(results, {{1, "h1.csv", measured}});
        ASSERT_EQ(report.nodes.size(), 1u) << which;
        EXPECT_FALSE(report.nodes[0].correlation.has_value()) << which << " never changes";
    }
}

TEST(Skill, NoMeasurementWithinTheRowsHasNoSpanAndNoFile) {
    const RunResults r = threeRows();
    const SkillReport report = assessSkill(r, {{1, "late.csv", {{at(2, 0, 0), 1}}}, {7, "x.csv", {{at(1, 0, 0), 1}}}});
    ASSERT_EQ(report.nodes.size(), 2u);
    EXPECT_EQ(report.nodes[0].observations, 0);
    EXPECT_FALSE(report.nodes[0].bias.has_value());
    EXPECT_EQ(report.nodes[1].observations, 0) << "node 7 is not the run's";
    EXPECT_EQ(report.used, 0);
    EXPECT_FALSE(report.rmse().has_value());
    EXPECT_EQ(skillFileText(report), std::nullopt);
}

TEST(PhaseDifference, FoldsIntoTheHalfOpenCircle) {
    struct Case {
        double a, b, difference;
    };
    const std::vector<Case> cases = {{10, 350, 20},  {350, 10, -20}, {180, 0, 180},        {0, 180, 180},
                                     {190, 10, 180}, {0, 0, 0},      {359.5, 0.25, -0.75}, {100, 280.5, 179.5}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(phaseDifference(c.a, c.b), c.difference) << c.a << " - " << c.b;
    EXPECT_EQ(phaseDifferenceText(-179.996), "180.00");
    EXPECT_EQ(phaseDifferenceText(-179.994), "-179.99");
    EXPECT_EQ(phaseDifferenceText(-14.492), "-14.49");
}

// ---- Against a real run ---------------------------------------------------

// Ten 5 km branches, 6 m deep, with an M2 tide: three days of 10-minute rows
// (432, the first at 00:00 of the first day, the last at 23:50 of the third).
// The analysis resolves M2 and the overtides the channel makes of it; a
// second tide would add compound tides it does not fit (and an S2 it cannot
// tell from M2 in three days), which move differently with the moments and
// blur the figures by a few tenths of a degree.
Model channelModel() {
    return ModelBuilder()
        .jobname("Skill")
        .run("01/03/2026", "00:00", "10", "10", "3")
        .branches(10, channel(-6, 800, 5000, 60))
        .boundary(1, {"0.1", "40", "1.2", "", "", "", "", "", ""});
}

RunResults runOf(const Model& m) {
    RunResults r;
    EXPECT_EQ(runModel(m, r).outcome, RunOutcome::Completed);
    return r;
}

// The computed levels of `node` as measurements, `shiftMinutes` later than
// their rows, from row `firstRow` on.
ObservationSeries ownLevels(const RunResults& r, int node, int shiftMinutes, std::size_t firstRow = 1) {
    const NodeLevels levels = nodeLevels(r, node, rowMoments(r));
    ObservationSeries s{node, "own.csv", {}};
    for (std::size_t i = firstRow - 1; i < levels.times.size(); ++i)
        s.measurements.push_back({levels.times[i] + shiftMinutes * kMinute, levels.levels[i]});
    return s;
}

TEST(Skill, TheRunsOwnLevelsMatchExactly) {
    const RunResults r = runOf(channelModel());
    const SkillReport report = assessSkill(r, {ownLevels(r, 1, 0), ownLevels(r, 6, 0), ownLevels(r, 11, 0)});
    ASSERT_EQ(report.nodes.size(), 3u);
    for (const NodeSkill& s : report.nodes) {
        EXPECT_EQ(s.observations, 432) << s.node;
        EXPECT_EQ(*s.bias, 0) << s.node;
        EXPECT_EQ(*s.rmse, 0) << s.node;
        EXPECT_NEAR(*s.correlation, 1, 1e-15) << s.node;
        ASSERT_TRUE(s.amplitudeObserved.has_value()) << s.node;
        EXPECT_GT(*s.amplitudeObserved, 0.5) << s.node;
        EXPECT_EQ(*s.amplitudeComputed, *s.amplitudeObserved) << s.node;
        EXPECT_EQ(*s.phaseDifference, 0) << s.node;
    }
    EXPECT_THAT(*skillFileText(report),
                ::testing::StartsWith(
                    "Comparison with observed water levels\r\nfrom 01/03/2026 00:00 to 03/03/2026 23:50\r\n"));
    EXPECT_THAT(*skillFileText(report), ::testing::HasSubstr("\r\nH6,432,0.000000,0.000000,1.0000,"));
}

TEST(Skill, TheSameLevelsHalfAnHourLaterLagBy14Point49DegreesOfM2) {
    // From the second day on, when the channel has settled.
    const RunResults r = runOf(channelModel());
    const SkillReport report =
        assessSkill(r, {ownLevels(r, 1, 30, 145), ownLevels(r, 6, 30, 145), ownLevels(r, 11, 30, 145)});
    ASSERT_EQ(report.nodes.size(), 3u);
    for (const NodeSkill& s : report.nodes) {
        EXPECT_EQ(s.observations, 288 - 3) << "the last three lie after the last row";
        ASSERT_TRUE(s.phaseDifference.has_value()) << s.node;
        EXPECT_GT(*s.rmse, 0.05) << s.node;
    }
    // M2 turns 28.984 degrees an hour: the observed tide comes 14.492 degrees
    // later, so computed - observed is -14.49. Exactly so at the mouth, where
    // the level is the boundary's tide; inside the channel to within the
    // little that the run's levels repeat less than perfectly from tide to tide.
    const NodeSkill& mouth = report.nodes[0];
    EXPECT_NEAR(*mouth.phaseDifference, -28.9841042 / 2, 0.002);
    EXPECT_NEAR(*mouth.amplitudeComputed, *mouth.amplitudeObserved, 1e-5);
    EXPECT_THAT(*skillFileText(report), ::testing::HasSubstr(",-14.49\r\nH6,"));
    for (const NodeSkill& s : {report.nodes[1], report.nodes[2]}) {
        EXPECT_NEAR(*s.phaseDifference, -28.9841042 / 2, 0.1) << s.node;
        EXPECT_NEAR(*s.amplitudeComputed, *s.amplitudeObserved, 0.005) << s.node;
    }
}

// The sign and size of the difference on a pure tide: observed levels that
// follow the computed ones by `minutes`.
TEST(Skill, APureTideMeasuredLaterHasTheDifferenceOfItsDelay) {
    const SkillSettings settings{at(1, 0, 0), 2026, 3, 1, false};
    const analysis::Astronomy astro = analysis::astronomyOf(2026, 3, 1);
    const auto tide = [&](double hours) {
        return 1.5 * std::cos(astro.speed[0] * hours + astro.argument[0] - 1.0) +
               0.2 * std::cos(2 * (astro.speed[0] * hours + astro.argument[0]) - 2.0);
    };
    for (int minutes : {30, -30, 200, 400}) {
        PairedLevels pairs;
        for (Moment t = at(1, 0, 0); t <= at(3, 0, 0); t += 15 * kMinute) {
            const double hours = static_cast<double>(t - at(1, 0, 0)) / 3'600'000;
            pairs.times.push_back(t);
            pairs.computed.push_back(tide(hours));
            pairs.observed.push_back(tide(hours - minutes / 60.0));
        }
        const NodeSkill s = skillOf(4, pairs, settings);
        ASSERT_TRUE(s.phaseDifference.has_value()) << minutes;
        const double m2Speed = analysis::speedDegreesPerHour(analysis::Constituent::M2);
        EXPECT_NEAR(*s.phaseDifference, phaseDifference(0, m2Speed * minutes / 60), 1e-9) << minutes;
        EXPECT_NEAR(*s.amplitudeObserved, 1.5, 1e-9) << minutes;
    }
}

TEST(Skill, MeasurementsShorterThanOneM2TideHaveNoM2) {
    const RunResults r = runOf(channelModel());
    ObservationSeries s = ownLevels(r, 6, 0);
    s.measurements.resize(74);  // 12 h 10 min
    const NodeSkill short_ = assessSkill(r, {s}).nodes.at(0);
    EXPECT_EQ(*short_.rmse, 0);
    EXPECT_FALSE(short_.amplitudeObserved.has_value());
    EXPECT_FALSE(short_.amplitudeComputed.has_value());
    s = ownLevels(r, 6, 0);
    s.measurements.resize(76);  // 12 h 30 min
    EXPECT_TRUE(assessSkill(r, {s}).nodes.at(0).amplitudeObserved.has_value());
}

TEST(Skill, UnevenGappyMeasurementsStillGiveTheM2OfTheRows) {
    const RunResults r = runOf(channelModel());
    const ObservationSeries all = ownLevels(r, 6, 0, 145);
    ObservationSeries gappy{6, "gappy.csv", {}};
    // Every third, fourth or fifth row, and nothing for six hours in the middle of each day.
    for (std::size_t i = 0, k = 0; i < all.measurements.size(); i += 3 + k % 3, ++k) {
        const Moment t = all.measurements[i].time - all.measurements[0].time;
        if (t % (24 * 60 * kMinute) >= 9 * 60 * kMinute && t % (24 * 60 * kMinute) < 15 * 60 * kMinute) continue;
        gappy.measurements.push_back(all.measurements[i]);
    }
    const NodeSkill everyRow = assessSkill(r, {all}).nodes.at(0), gaps = assessSkill(r, {gappy}).nodes.at(0);
    ASSERT_TRUE(gaps.amplitudeObserved.has_value());
    EXPECT_LT(gaps.observations, everyRow.observations / 3);
    EXPECT_EQ(*gaps.phaseDifference, 0);
    EXPECT_NEAR(*gaps.amplitudeObserved, *everyRow.amplitudeObserved, 0.01);
    EXPECT_NEAR(*gaps.phaseObserved, *everyRow.phaseObserved, 1.0);
}

// ---- Rows between minutes ------------------------------------------------------

// With 3.3 calculations per 10-minute output step a row holds three steps of
// 181.8 s: the rows lie 9 min 5.45 s apart and their labels are off their
// moments by up to half a minute. Measurements written at the rows' exact
// moments (worked out here from the settings, a row every numerator /
// denominator milliseconds, not asked of the run) meet exactly the rows'
// levels, and the skill figures, the run comparison and the tidal analysis
// give the same M2 at every node, whatever the spacing of the rows.
TEST(Skill, OwnLevelsAtTheRowsExactMomentsMatchAtAnyRowSpacing) {
    struct Spacing {
        const char* calculations;
        std::int64_t numerator, denominator;
        const char* secondRow;  // as the file writes it
    };
    for (const Spacing& s :
         {Spacing{"10", 600'000, 1, "01/03/2026 00:10,"}, Spacing{"3.3", 6'000'000, 11, "01/03/2026 00:09:05.455,"},
          Spacing{"2.4", 500'000, 1, "01/03/2026 00:08:20,"}}) {
        Model model = channelModel();
        model.setText(field::calculations, s.calculations);
        const RunResults r = runOf(model);
        const auto analysed = analysis::analyseHarmonics(r, 1, r.dataRows());
        ASSERT_TRUE(std::holds_alternative<analysis::HarmonicAnalysis>(analysed)) << s.calculations;
        const auto& levels = std::get<analysis::HarmonicAnalysis>(analysed).levels;
        const std::vector<NodeTide> tides = summariseLevels(r);

        std::vector<ObservationSeries> own;
        for (int node : {1, 6, 11}) {
            std::vector<Measurement> measured;
            for (int row = 1; row <= r.dataRows(); ++row)
                measured.push_back({at(1, 0, 0) + ((row - 1) * s.numerator * 2 + s.denominator) / (2 * s.denominator),
                                    *parseFloat(r.grid_H.cell(node, row))});
            const std::string text = observationFileText(measured, "date/time,own level (m)", 6);
            EXPECT_THAT(text, ::testing::HasSubstr("\r\n" + std::string(s.secondRow))) << s.calculations;
            auto read = parseObservations(text, "own.csv");
            ASSERT_TRUE(std::holds_alternative<std::vector<Measurement>>(read)) << s.calculations;
            own.push_back({node, "own.csv", std::get<std::vector<Measurement>>(read)});
        }
        const SkillReport report = assessSkill(r, own);
        ASSERT_EQ(report.nodes.size(), 3u);
        for (const NodeSkill& k : report.nodes) {
            const std::string which = std::string(s.calculations) + " H" + std::to_string(k.node);
            const analysis::HarmonicConstant m2 = levels[k.node - 1][analysis::Constituent::M2];
            EXPECT_EQ(k.observations, r.dataRows()) << which;
            EXPECT_EQ(*k.bias, 0) << which;
            EXPECT_EQ(*k.rmse, 0) << which;
            ASSERT_TRUE(k.phaseDifference.has_value()) << which;
            EXPECT_EQ(*k.phaseDifference, 0) << which;
            EXPECT_NEAR(*k.phaseComputed, m2.phase, 1e-6) << which;
            EXPECT_NEAR(*k.amplitudeComputed, m2.amplitude, 1e-9) << which;
            EXPECT_NEAR(*tides[k.node - 1].m2Phase, m2.phase, 1e-9) << which;
        }
        EXPECT_THAT(*skillFileText(report),
                    ::testing::HasSubstr("\r\nH6," + std::to_string(r.dataRows()) + ",0.000000,0.000000,1.0000,"));
    }
}

}  // namespace
}  // namespace zova::compare
