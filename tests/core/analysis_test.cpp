// Tidal analysis: which constituents a block resolves, exact recovery of a
// pure harmonic sum, the boundary constants from a run, the quarter-wave
// amplification of a closed channel, the blocks it refuses, and what the
// constants say along the node line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <variant>

#include "analysis/alongchannel.h"
#include "analysis/constituents.h"
#include "analysis/harmonicfit.h"
#include "analysis/harmonicsexport.h"
#include "simulation/run.h"
#include "simulation/tide.h"
#include "support/fakeui.h"
#include "support/modelbuilder.h"
#include "text/numtext.h"

namespace zova::analysis {
namespace {

using C = Constituent;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

HarmonicAnalysis analysed(const std::variant<HarmonicAnalysis, AnalysisError>& outcome) {
    if (const auto* error = std::get_if<AnalysisError>(&outcome)) ADD_FAILURE() << error->message;
    const auto* a = std::get_if<HarmonicAnalysis>(&outcome);
    return a ? *a : HarmonicAnalysis{};
}

// Phase difference folded into (-180, 180].
double phaseError(double got, double want) { return std::remainder(got - want, 360.0); }

// ---- Which constituents a block keeps -------------------------------------

struct SelectionCase {
    const char* block;
    double spanHours;
    int stepMinutes;
    bool includeN2K2P1;
    std::vector<C> fitted, tied;
};

// Worked out from the speeds, each against the mean and every constituent
// ranked before it (M2, S2, K1, O1, N2, P1, K2, M4, MS4, M6), fitted or not:
// M2 needs 12.42 h (against the mean), S2 354.37 h (M2), K1 25.82 h (M2),
// O1 327.86 h (K1), N2 661.28 h (M2), P1 4381.2 h (K1), K2 4384.9 h (S2),
// M4 12.91 h (K2), MS4 354.37 h (M4), M6 12.87 h (MS4). At 120 minutes M6 is
// near its own alias: 59.06 h (0.5 - 2 f = 0.01693 cycles an hour).
TEST(ConstituentSelection, NeededSpans) {
    const std::pair<C, double> needed[] = {{C::M2, 12.42},   {C::S2, 354.37},  {C::K1, 25.82},  {C::O1, 327.86},
                                           {C::N2, 661.28},  {C::P1, 4381.16}, {C::K2, 4384.9}, {C::M4, 12.91},
                                           {C::MS4, 354.37}, {C::M6, 12.87}};
    for (const auto& [c, hours] : needed) {
        EXPECT_NEAR(neededSpanHours(c, 10), hours, 0.01) << constituentName(c);
        // Just short of it the block leaves the constituent out, just past it fits it,
        // whatever it did with those ranked before.
        const double span = neededSpanHours(c, 10);
        EXPECT_EQ(selectConstituents(span * (1 - 1e-9), 10, false).of(c), Treatment::LeftOut) << constituentName(c);
        EXPECT_EQ(selectConstituents(span * (1 + 1e-9), 10, false).of(c), Treatment::Fitted) << constituentName(c);
    }
    EXPECT_NEAR(neededSpanHours(C::M6, 120), 59.06, 0.01);
}

TEST(ConstituentSelection, KeepsWhatTheBlockResolves) {
    const std::vector<SelectionCase> cases = {
        {"one day of 10-minute rows", 143 / 6.0, 10, false, {C::M2, C::M4, C::M6}, {}},
        {"the same, N2 K2 P1 in the run", 143 / 6.0, 10, true, {C::M2, C::M4, C::M6}, {C::N2}},
        {"three days", 431 / 6.0, 10, false, {C::M2, C::K1, C::M4, C::M6}, {}},
        {"three days, N2 K2 P1 in the run", 431 / 6.0, 10, true, {C::M2, C::K1, C::M4, C::M6}, {C::N2, C::P1}},
        {"fifteen days", 2159 / 6.0, 10, false, {C::M2, C::S2, C::K1, C::O1, C::M4, C::MS4, C::M6}, {}},
        {"fifteen days, N2 K2 P1 in the run",
         2159 / 6.0,
         10,
         true,
         {C::M2, C::S2, C::K1, C::O1, C::M4, C::MS4, C::M6},
         {C::N2, C::K2, C::P1}},
        {"thirty days", 719, 60, true, {C::M2, C::S2, C::K1, C::O1, C::N2, C::M4, C::MS4, C::M6}, {C::K2, C::P1}},
        {"200 days", 4799, 60, true, {C::M2, C::S2, C::K1, C::O1, C::N2, C::K2, C::P1, C::M4, C::MS4, C::M6}, {}},
        {"one day of 2-hour rows", 22, 120, false, {C::M2, C::M4}, {}},
        {"three days of 2-hour rows", 70, 120, false, {C::M2, C::K1, C::M4, C::M6}, {}},
        {"just over one M2 tide: M4 and M6 not yet told from K2 and MS4", 12.5, 10, true, {C::M2}, {C::N2}},
        {"13 hours", 13, 10, false, {C::M2, C::M4, C::M6}, {}},
        // S2 needs 14.8 days: K2, its weaker neighbour, must not take its place.
        {"fourteen days", 336, 10, true, {C::M2, C::K1, C::O1, C::M4, C::M6}, {C::N2, C::P1}},
        {"13.8 days: O1 told from K1", 13.8 * 24, 10, false, {C::M2, C::K1, C::O1, C::M4, C::M6}, {}},
        {"13.6 days: O1 not yet", 13.6 * 24, 10, false, {C::M2, C::K1, C::M4, C::M6}, {}},
        // P1 lies further from M2 than K1 does, but is never fitted without K1.
        {"25.7 hours: neither K1 nor P1", 25.7, 10, true, {C::M2, C::M4, C::M6}, {C::N2}},
        {"26 hours", 26, 10, true, {C::M2, C::K1, C::M4, C::M6}, {C::N2, C::P1}},
        {"just under one M2 tide: nothing at all", 12.4, 10, true, {}, {}},
    };
    for (const SelectionCase& c : cases) {
        const ConstituentSelection s = selectConstituents(c.spanHours, c.stepMinutes, c.includeN2K2P1);
        std::vector<C> fitted, tied;
        for (C k : kAllConstituents) {
            if (s.of(k) == Treatment::Fitted) fitted.push_back(k);
            if (s.of(k) == Treatment::Tied) tied.push_back(k);
        }
        EXPECT_THAT(fitted, ElementsAreArray(c.fitted)) << c.block;
        EXPECT_THAT(tied, ElementsAreArray(c.tied)) << c.block;
    }
    EXPECT_NEAR(shortestSpanHours(10), 360 / 28.9841, 1e-12);
}

TEST(ConstituentSelection, SaysWhatTheBlockDidNotSeparate) {
    EXPECT_EQ(notSeparatedLine(selectConstituents(336, 10, false), 10),
              "Not separated in this block: S2 (needs 14.8 days), N2 (needs 27.6 days), P1 (needs 182.5 days), "
              "K2 (needs 182.7 days), MS4 (needs 14.8 days)");
    EXPECT_EQ(notSeparatedLine(selectConstituents(25.7, 10, true), 10),
              "Not separated in this block: S2 (needs 14.8 days), K1 (needs 25.8 hours), O1 (needs 13.7 days), "
              "N2 (needs 27.6 days; tied to M2), P1 (needs 182.5 days), K2 (needs 182.7 days), MS4 (needs 14.8 days)");
    EXPECT_EQ(notSeparatedLine(selectConstituents(200 * 24, 60, true), 60), "") << "everything separated";
    EXPECT_EQ(notSeparatedLine(selectConstituents(12, 10, true), 10), "") << "no analysis at all";
}

// At hourly and 2-hour rows: which constituents a block fits, pinned, and the
// note naming exactly the others, each with a need longer than the block. At
// 2-hour rows M6 lies near its own alias (0.5 - 2 f = 0.01693 cycles an hour)
// and needs 59.06 hours, the "2.5 days" of the note.
TEST(ConstituentSelection, AtCoarseRowsFitsExactlyWhatTheNoteDoesNotName) {
    const std::vector<SelectionCase> cases = {
        {"40 hours of 2-hour rows: M6 needs 2.5 days", 40, 120, false, {C::M2, C::K1, C::M4}, {}},
        {"59 hours of 2-hour rows", 59, 120, false, {C::M2, C::K1, C::M4}, {}},
        {"60 hours of 2-hour rows", 60, 120, false, {C::M2, C::K1, C::M4, C::M6}, {}},
        {"13 hours of 2-hour rows: M4 but not M6", 13, 120, true, {C::M2, C::M4}, {C::N2}},
        {"40 hours of hourly rows: M6 too", 40, 60, true, {C::M2, C::K1, C::M4, C::M6}, {C::N2, C::P1}},
        {"15 days of 2-hour rows",
         360,
         120,
         true,
         {C::M2, C::S2, C::K1, C::O1, C::M4, C::MS4, C::M6},
         {C::N2, C::K2, C::P1}},
        {"30 days of 2-hour rows", 718, 120, false, {C::M2, C::S2, C::K1, C::O1, C::N2, C::M4, C::MS4, C::M6}, {}},
    };
    for (const SelectionCase& c : cases) {
        const ConstituentSelection s = selectConstituents(c.spanHours, c.stepMinutes, c.includeN2K2P1);
        std::vector<C> fitted, tied;
        for (C k : kAllConstituents) {
            if (s.of(k) == Treatment::Fitted) fitted.push_back(k);
            if (s.of(k) == Treatment::Tied) tied.push_back(k);
        }
        EXPECT_THAT(fitted, ElementsAreArray(c.fitted)) << c.block;
        EXPECT_THAT(tied, ElementsAreArray(c.tied)) << c.block;
        const std::string note = notSeparatedLine(s, c.stepMinutes);
        for (C k : kAllConstituents) {
            const std::string named = " " + std::string(constituentName(k)) + " (needs ";
            const double needed = neededSpanHours(k, c.stepMinutes);
            EXPECT_EQ(note.find(named) == std::string::npos, s.of(k) == Treatment::Fitted)
                << c.block << ": " << constituentName(k);
            EXPECT_EQ(needed <= c.spanHours, s.of(k) == Treatment::Fitted) << c.block << ": " << constituentName(k);
        }
    }
    EXPECT_THAT(notSeparatedLine(selectConstituents(40, 120, false), 120), HasSubstr(", M6 (needs 2.5 days)"));
    EXPECT_NEAR(neededSpanHours(C::M6, 60), 12.87, 0.01) << "at hourly rows M6 is far from its alias";
}

// ---- A pure harmonic sum written into the tables --------------------------

struct Wave {
    C constituent;
    double amplitude, phase;  // m, degrees
};

// Speed (radians per hour) and equilibrium argument (radians) of a
// constituent, from the boundary tide of a run starting on 15/03/2021.
std::pair<long double, long double> speedAndArgument(C c, const Tide& tide) {
    const auto base = [&](int i) { return std::pair<long double, long double>{tide.omega[i], tide.w[i]}; };
    switch (c) {
        case C::M4: return {2 * base(0).first, 2 * base(0).second};
        case C::MS4: return {base(0).first + base(1).first, base(0).second + base(1).second};
        case C::M6: return {3 * base(0).first, 3 * base(0).second};
        default: return base(indexOf(c));
    }
}

// Two nodes and one branch sampled every `step` minutes for `rows` rows:
// H1 = z0 + the waves, H2 = the waves x 1.5 and 30 degrees later,
// Q1 = 800 + the waves x 300, V1 = 0.2 + the waves x 0.5, each written as the
// run writes it (6, 6, 2 and 6 decimals).
RunResults pureSum(int rows, int step, double z0, const std::vector<Wave>& waves, bool includeN2K2P1) {
    RunResults r;
    r.nrnode = 2;
    r.nrbran = 1;
    r.dtoutp = step;
    r.includeN2K2P1 = includeN2K2P1;
    r.start = {encodeDate(2021, 3, 15), 6 * 3'600'000};  // the time of day plays no part
    Tide tide;
    tide.prepareTide(TidalSet{}, true, 2021, 3, 15);
    for (ResultTable* t : {&r.grid_H, &r.grid_Q, &r.grid_V}) t->setRowCount(rows + 1);
    r.grid_H.setColCount(3);
    r.grid_Q.setColCount(2);
    r.grid_V.setColCount(2);
    for (int row = 1; row <= rows; ++row) {
        const long double t = (row - 1) * step / 60.0L;
        long double tide1 = 0, tide2 = 0;
        for (const Wave& w : waves) {
            const auto [speed, argument] = speedAndArgument(w.constituent, tide);
            const long double deg = 3.14159265358979323846L / 180;
            tide1 += w.amplitude * std::cos(speed * t + argument - w.phase * deg);
            tide2 += 1.5 * w.amplitude * std::cos(speed * t + argument - (w.phase + 30) * deg);
        }
        const std::string label = formatDayTime(r.start.plusMinutes((row - 1) * step));
        for (ResultTable* tb : {&r.grid_H, &r.grid_Q, &r.grid_V}) tb->setCell(0, row, label);
        r.grid_H.setCell(1, row, formatFixed(double(z0 + tide1), 6));
        r.grid_H.setCell(2, row, formatFixed(double(tide2), 6));
        r.grid_Q.setCell(1, row, formatFixed(double(800 + 300 * tide1), 2));
        r.grid_V.setCell(1, row, formatFixed(double(0.2 + 0.5 * tide1), 6));
    }
    return r;
}

TEST(HarmonicFit, RecoversAPureSumToTheRoundingOfTheTables) {
    struct Case {
        const char* block;
        int rows, step;
        bool includeN2K2P1;
        std::vector<Wave> waves;
    };
    const std::vector<Wave> eight = {{C::M2, 1.2, 75},  {C::S2, 0.4, 110},  {C::K1, 0.15, 200}, {C::O1, 0.1, 310},
                                     {C::N2, 0.23, 60}, {C::M4, 0.08, 345}, {C::MS4, 0.05, 20}, {C::M6, 0.03, 190}};
    std::vector<Wave> ten = eight;
    ten.push_back({C::K2, 0.11, 130});
    ten.push_back({C::P1, 0.05, 215});
    // N2, K2 and P1 follow the run's relations, as at a boundary.
    const std::vector<Wave> tied = {{C::M2, 1.2, 75},         {C::S2, 0.4, 110},         {C::K1, 0.15, 200},
                                    {C::N2, 1.2 * 0.194, 75}, {C::K2, 0.4 * 0.272, 110}, {C::P1, 0.15 * 0.331, 200},
                                    {C::M4, 0.08, 345}};
    const std::vector<Case> cases = {
        {"30 days of 10-minute rows", 30 * 144, 10, false, eight},
        {"200 days of hourly rows", 200 * 24, 60, false, ten},
        {"15 days with N2, K2, P1 tied", 15 * 144, 10, true, tied},
    };
    for (const Case& c : cases) {
        const RunResults r = pureSum(c.rows, c.step, 0.35, c.waves, c.includeN2K2P1);
        const HarmonicAnalysis a = analysed(analyseHarmonics(r, 1, c.rows));
        ASSERT_EQ(a.levels.size(), 2u) << c.block;
        ASSERT_EQ(a.discharges.size(), 1u);
        ASSERT_EQ(a.velocities.size(), 1u);
        EXPECT_NEAR(a.levels[0].z0, 0.35, 1e-6) << c.block;
        EXPECT_NEAR(a.levels[1].z0, 0, 1e-6) << c.block;
        EXPECT_NEAR(a.discharges[0].z0, 800, 1e-3) << c.block;
        EXPECT_NEAR(a.velocities[0].z0, 0.2, 1e-6) << c.block;
        for (const Wave& w : c.waves) {
            const std::string name(constituentName(w.constituent));
            EXPECT_TRUE(a.selection.analysed(w.constituent)) << c.block << " " << name;
            const HarmonicConstant h1 = a.levels[0][w.constituent], h2 = a.levels[1][w.constituent];
            EXPECT_NEAR(h1.amplitude, w.amplitude, 1e-6) << c.block << " " << name;
            EXPECT_NEAR(phaseError(h1.phase, w.phase), 0, 1e-3) << c.block << " " << name;
            EXPECT_NEAR(h2.amplitude, 1.5 * w.amplitude, 1e-6) << c.block << " " << name;
            EXPECT_NEAR(phaseError(h2.phase, w.phase + 30), 0, 1e-3) << c.block << " " << name;
            EXPECT_NEAR(a.discharges[0][w.constituent].amplitude, 300 * w.amplitude, 1e-3) << c.block << " " << name;
            EXPECT_NEAR(phaseError(a.discharges[0][w.constituent].phase, w.phase), 0, 1e-3) << c.block << " " << name;
            EXPECT_NEAR(a.velocities[0][w.constituent].amplitude, 0.5 * w.amplitude, 1e-6) << c.block << " " << name;
        }
        for (const ColumnConstants& col : a.levels)
            for (const HarmonicConstant& h : col.constants) {
                EXPECT_GE(h.phase, 0);
                EXPECT_LT(h.phase, 360);
            }
    }
}

TEST(HarmonicFit, AnalysesOnlyTheRowsOfTheBlock) {
    // Rows 1..144 carry a different mean: a block from row 145 on never sees it.
    RunResults r = pureSum(20 * 144, 10, 0.5, {{C::M2, 1, 40}, {C::K1, 0.2, 100}}, false);
    for (int row = 1; row <= 144; ++row) r.grid_H.setCell(1, row, "9.000000");
    const HarmonicAnalysis a = analysed(analyseHarmonics(r, 145, 20 * 144));
    EXPECT_EQ(a.firstRow, 145);
    EXPECT_DOUBLE_EQ(a.spanHours, (20 * 144 - 145) / 6.0);
    EXPECT_NEAR(a.levels[0].z0, 0.5, 1e-6);
    EXPECT_NEAR(a.levels[0][C::M2].amplitude, 1, 1e-6);
    EXPECT_NEAR(phaseError(a.levels[0][C::K1].phase, 100), 0, 1e-3);
}

// A table of 2-hour rows over 40 hours: the analysis leaves M6 out and its
// note says why, over 60 hours it fits M6 and the note no longer names it.
TEST(HarmonicFit, TwoHourRowsFitM6OnlyOverTheSpanTheNoteNames) {
    const RunResults r = pureSum(31, 120, 0.2, {{C::M2, 1, 40}, {C::M6, 0.05, 10}}, false);
    const HarmonicAnalysis forty = analysed(analyseHarmonics(r, 1, 21));
    EXPECT_DOUBLE_EQ(forty.spanHours, 40);
    EXPECT_EQ(forty.selection.of(C::M6), Treatment::LeftOut);
    ASSERT_FALSE(analysisNotes(r, forty).empty());
    EXPECT_THAT(analysisNotes(r, forty)[0], HasSubstr(", M6 (needs 2.5 days)"));
    const HarmonicAnalysis sixty = analysed(analyseHarmonics(r, 1, 31));
    EXPECT_EQ(sixty.selection.of(C::M6), Treatment::Fitted);
    EXPECT_THAT(analysisNotes(r, sixty)[0], Not(HasSubstr("M6")));
    EXPECT_NEAR(sixty.levels[0][C::M6].amplitude, 0.05, 1e-5);
}

// Every row of the block enters the fit, the last one too: a spike there
// moves the mean (by about spike / rows) and the constants. Blocks ending
// inside and at the end of a pass of rows.
TEST(HarmonicFit, TheLastRowOfTheBlockCounts) {
    for (int last : {3 * 144, 256 * 3, 256 * 3 + 1}) {
        const RunResults plain = pureSum(last, 10, 0.5, {{C::M2, 1, 40}}, false);
        RunResults spiked = plain;
        spiked.grid_H.setCell(1, last, formatFixed(*parseFloat(plain.grid_H.cell(1, last)) + 2.0, 6));
        const HarmonicAnalysis a = analysed(analyseHarmonics(plain, 1, last));
        const HarmonicAnalysis b = analysed(analyseHarmonics(spiked, 1, last));
        EXPECT_GT(b.levels[0].z0 - a.levels[0].z0, 1.0 / last) << last << " rows";
        EXPECT_NE(b.levels[0][C::M2].amplitude, a.levels[0][C::M2].amplitude) << last << " rows";
        EXPECT_EQ(b.levels[1].z0, a.levels[1].z0) << "the other columns as they were";
    }
}

// ---- The export text -------------------------------------------------------

TEST(HarmonicsExport, HeaderLinesAndOneLinePerColumn) {
    const RunResults r = pureSum(3 * 144, 10, 0.35, {{C::M2, 1.2, 75}, {C::K1, 0.15, 359.999}}, false);
    const HarmonicAnalysis a = analysed(analyseHarmonics(r, 1, 3 * 144));
    const std::string text = harmonicsText(r, a);
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(lines[0], "Tidal analysis");
    EXPECT_EQ(lines[1], "from 15/03/2021 06:00 to 18/03/2021 05:50");
    EXPECT_EQ(lines[2],
              "node/branch,Z0,M2 amplitude,M2 phase,K1 amplitude,K1 phase,M4 amplitude,M4 phase,M6 amplitude,M6 phase");
    // 359.999 degrees rounds to 360.00 and is written as 0.00.
    EXPECT_EQ(lines[3].rfind("H1,0.350000,1.200000,75.00,0.150000,0.00,0.000000,", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4].rfind("H2,0.000000,1.800000,105.00,0.225000,30.00,0.000000,", 0), 0u) << lines[4];
    ASSERT_EQ(lines[5].rfind("Q1,", 0), 0u) << lines[5];
    EXPECT_NEAR(*parseFloat(lines[5].substr(3, lines[5].find(',', 3) - 3)), 800, 0.005) << "the cells carry 2 decimals";
    EXPECT_EQ(lines[6].rfind("V1,0.200000,0.600000,75.00,0.075000,0.00,", 0), 0u) << lines[6];
    for (std::size_t i = 2; i < lines.size(); ++i) EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 9);
}

// ---- Through a real run ----------------------------------------------------

struct FinishedRun {
    RunResults results;
    testing::FakeUserInterface ui;
    explicit FinishedRun(const Model& m) {
        CalculationRun run(results);
        EXPECT_EQ(run.Calculate1Click(m, ui), RunOutcome::Completed);
    }
};

TEST(HarmonicFit, NodeOneGivesBackBoundaryA) {
    const FinishedRun run(testing::ModelBuilder()
                              .branches(5, testing::channel(-10, 500, 5000))
                              .run("15/03/2021", "06:00", "10", "10", "30")
                              .boundary(1, {"0.3", "75", "1.2", "110", "0.4", "200", "0.15", "310", "0.1"})
                              .includeN2K2P1());
    ASSERT_TRUE(run.results.includeN2K2P1);
    const HarmonicAnalysis a = analysed(analyseHarmonics(run.results, 1, run.results.dataRows()));
    ASSERT_FALSE(a.levels.empty());
    EXPECT_EQ(a.selection.of(C::N2), Treatment::Fitted) << "30 days tell N2 from M2";
    EXPECT_EQ(a.selection.of(C::K2), Treatment::Tied);
    EXPECT_EQ(a.selection.of(C::P1), Treatment::Tied);
    const ColumnConstants& node1 = a.levels[0];
    EXPECT_NEAR(node1.z0, 0.3, 1e-3);
    const std::vector<Wave> boundary = {{C::M2, 1.2, 75},          {C::S2, 0.4, 110},        {C::K1, 0.15, 200},
                                        {C::O1, 0.1, 310},         {C::N2, 1.2 * 0.194, 75}, {C::K2, 0.4 * 0.272, 110},
                                        {C::P1, 0.15 * 0.331, 200}};
    for (const Wave& w : boundary) {
        EXPECT_NEAR(node1[w.constituent].amplitude, w.amplitude, 1e-3) << constituentName(w.constituent);
        EXPECT_NEAR(phaseError(node1[w.constituent].phase, w.phase), 0, 0.2) << constituentName(w.constituent);
    }
    for (C shallow : {C::M4, C::MS4, C::M6}) EXPECT_LT(node1[shallow].amplitude, 1e-3) << constituentName(shallow);
}

// 3.3 calculations per 10-minute output step: whole steps of 181.8 s, three
// to a row, so the rows lie 9.09 minutes apart. The fit must take the rows'
// own times, not the output step.
TEST(HarmonicFit, RowsThatAreNotAnOutputStepApartKeepTheirOwnTimes) {
    const FinishedRun run(testing::ModelBuilder()
                              .branches(5, testing::channel(-10, 500, 5000))
                              .run("15/03/2021", "06:00", "10", "3.3", "30")
                              .boundary(1, {"0.3", "75", "1.2", "110", "0.4", "200", "0.15", "310", "0.1"}));
    ASSERT_NEAR(run.results.rowStep(), 3 * 600 / 3.3 / 60, 1e-9);
    const HarmonicAnalysis a = analysed(analyseHarmonics(run.results, 1, run.results.dataRows()));
    ASSERT_FALSE(a.levels.empty());
    const ColumnConstants& node1 = a.levels[0];
    for (const Wave& w :
         std::vector<Wave>{{C::M2, 1.2, 75}, {C::S2, 0.4, 110}, {C::K1, 0.15, 200}, {C::O1, 0.1, 310}}) {
        EXPECT_NEAR(node1[w.constituent].amplitude, w.amplitude, 1e-3) << constituentName(w.constituent);
        EXPECT_NEAR(phaseError(node1[w.constituent].phase, w.phase), 0, 0.2) << constituentName(w.constituent);
    }
}

// A frictionless channel closed at its far end: the standing wave
// cos(k (L - x)) / cos(kL), with k = omega / sqrt(g h). For L = 50 km, h = 10 m
// and M2: kL = 0.7093, so the closed end has 1 / cos(kL) = 1.318 times the
// mouth's amplitude, in phase with it.
TEST(HarmonicFit, ClosedChannelAmplifiesM2AsAStandingWave) {
    const FinishedRun run(testing::ModelBuilder()
                              .branches(25, testing::channel(-10, 1000, 2000, 1e6))
                              .run("01/01/2000", "00:00", "10", "10", "10")
                              .m2(0.1));
    const double k = 28.9841 * M_PI / 180 / 3600 / std::sqrt(9.81 * 10);
    const double expected = 1 / std::cos(k * 50'000);
    ASSERT_NEAR(expected, 1.318, 5e-4);
    const int day3 = 2 * 144 + 1;  // first row of the third day
    const HarmonicAnalysis a = analysed(analyseHarmonics(run.results, day3, run.results.dataRows()));
    ASSERT_EQ(a.levels.size(), 26u);
    const std::vector<NodeTide> line = alongChannel(a);
    ASSERT_TRUE(line.back().amplification[indexOf(C::M2)]);
    EXPECT_FALSE(run.results.includeN2K2P1);
    EXPECT_NEAR(*line.back().amplification[indexOf(C::M2)], expected, 0.01 * expected);
    EXPECT_NEAR(*line.back().phaseLagDegrees[indexOf(C::M2)], 0, 1) << "a standing wave rises everywhere at once";
    const int middle = 13;  // 26 km from the mouth
    EXPECT_NEAR(*line[middle - 1].amplification[indexOf(C::M2)], std::cos(k * 26'000) / std::cos(k * 50'000), 0.01);
}

// ---- Blocks it refuses -----------------------------------------------------

TEST(HarmonicFit, RefusesBlocksItCannotAnalyse) {
    RunResults r = pureSum(200, 10, 0, {{C::M2, 1, 0}}, false);
    struct Case {
        int first, last;
        const char* says;
    };
    for (const Case& c : {Case{1, 75,
                               "The rows from 15/03/2021 06:00 to 15/03/2021 18:20 span 12.33 hours, too short "
                               "for a tidal analysis: at least 12.42 hours (one M2 tide) are needed."},
                          Case{11, 11, "span 0.00 hours"}, Case{0, 100, "Rows 0 to 100 are not a block of the 200"},
                          Case{5, 201, "Rows 5 to 201"}, Case{100, 99, "Rows 100 to 99"}}) {
        const auto outcome = analyseHarmonics(r, c.first, c.last);
        ASSERT_TRUE(std::holds_alternative<AnalysisError>(outcome)) << c.first << "-" << c.last;
        EXPECT_THAT(std::get<AnalysisError>(outcome).message, HasSubstr(c.says));
    }
    EXPECT_TRUE(std::holds_alternative<HarmonicAnalysis>(analyseHarmonics(r, 1, 76))) << "12.5 hours resolve M2";

    // Just short of one M2 tide: both figures with the decimals that tell them apart.
    const auto justShort = analyseHarmonics(pureSum(200, 5, 0, {{C::M2, 1, 0}}, false), 1, 150);
    ASSERT_TRUE(std::holds_alternative<AnalysisError>(justShort));
    EXPECT_THAT(std::get<AnalysisError>(justShort).message,
                HasSubstr("span 12.4167 hours, too short for a tidal analysis: at least 12.4206 hours (one M2 tide)"));

    r.grid_V.setCell(1, 150, "NAN");  // the last row of a run stopped by instability can hold this
    const auto outcome = analyseHarmonics(r, 1, 200);
    ASSERT_TRUE(std::holds_alternative<AnalysisError>(outcome));
    EXPECT_EQ(std::get<AnalysisError>(outcome).message,
              "The value of V1 at 16/03/2021 06:50 is not a number: \"NAN\".");

    EXPECT_EQ(std::get<AnalysisError>(analyseHarmonics(RunResults{}, 1, 1)).message,
              "There are no results to analyse.");
}

// ---- Along the node line ---------------------------------------------------

ColumnConstants node(double m2Amplitude, double m2Phase, double m4Amplitude, double m4Phase) {
    ColumnConstants c;
    c.constants[indexOf(C::M2)] = {m2Amplitude, m2Phase};
    c.constants[indexOf(C::M4)] = {m4Amplitude, m4Phase};
    return c;
}

TEST(AlongChannel, AmplificationLagAndAsymmetry) {
    HarmonicAnalysis a;
    a.selection = selectConstituents(30 * 24, 60, false);
    // A progressive wave: M2 arrives 110 degrees later at each node, more
    // than half a cycle behind node 1 from node 3 on. M4 is born inside.
    a.levels = {node(1.0, 350, 0.0002, 123), node(1.2, 100, 0.05, 150), node(1.5, 210, 0.12, 40),
                node(0.0004, 77, 0.0, 0), node(0.9, 320, 0.2, 30)};
    const std::vector<NodeTide> line = alongChannel(a);
    ASSERT_EQ(line.size(), 5u);
    const int m2 = indexOf(C::M2), m4 = indexOf(C::M4), s2 = indexOf(C::S2);
    const double m2Minutes = 60 / 28.9841;  // one degree of M2

    EXPECT_DOUBLE_EQ(*line[0].amplification[m2], 1);
    EXPECT_DOUBLE_EQ(*line[0].phaseLagDegrees[m2], 0);
    EXPECT_DOUBLE_EQ(*line[1].amplification[m2], 1.2);
    EXPECT_NEAR(*line[1].phaseLagDegrees[m2], 110, 1e-9);
    EXPECT_NEAR(*line[1].phaseLagMinutes[m2], 110 * m2Minutes, 1e-9);
    EXPECT_NEAR(*line[2].phaseLagDegrees[m2], 220, 1e-9) << "followed past 180, not folded back";
    EXPECT_FALSE(line[3].amplification[m2]) << "an M2 of 0.4 mm has no phase to speak of";
    EXPECT_NEAR(*line[4].phaseLagDegrees[m2], 330, 1e-9) << "continued from node 3 over the gap";
    EXPECT_NEAR(*line[4].amplification[m2], 0.9, 1e-12);

    EXPECT_FALSE(line[1].amplification[m4]) << "no M4 at node 1 to compare with";
    EXPECT_FALSE(line[1].amplification[s2]) << "S2 not in the boundary tide";

    EXPECT_NEAR(*line[0].m4m2Ratio, 0.0002, 1e-12);
    EXPECT_FALSE(line[0].asymmetryPhase);
    EXPECT_EQ(line[0].dominance, Dominance::Undetermined);
    EXPECT_NEAR(*line[1].asymmetryPhase, 50, 1e-9);  // 2 x 100 - 150
    EXPECT_EQ(line[1].dominance, Dominance::Flood);
    EXPECT_NEAR(*line[2].asymmetryPhase, 20, 1e-9);  // 420 - 40, reduced
    EXPECT_EQ(line[2].dominance, Dominance::Flood);
    EXPECT_FALSE(line[3].m4m2Ratio);
    EXPECT_NEAR(*line[4].m4m2Ratio, 0.2 / 0.9, 1e-12);
    EXPECT_NEAR(*line[4].asymmetryPhase, 250, 1e-9);  // 640 - 30, reduced
    EXPECT_EQ(line[4].dominance, Dominance::Ebb);
}

TEST(AlongChannel, APhaseNeedsAMillimetreAndOnePerCentOfM2) {
    struct Case {
        double amplitude, m2Amplitude;
        bool hasIt;
    };
    for (const Case& c : {Case{0.0011, 0.05, true}, Case{0.0009, 0.05, false}, Case{0.021, 2.0, true},
                          Case{0.019, 2.0, false}, Case{0.015, 1.4, true}}) {
        ColumnConstants n = node(c.m2Amplitude, 0, c.amplitude, 0);
        n.constants[indexOf(C::K1)] = {c.amplitude, 0};
        EXPECT_EQ(hasPhase(n, C::M4), c.hasIt) << c.amplitude << " against M2 " << c.m2Amplitude;
        EXPECT_EQ(hasPhase(n, C::K1), c.hasIt) << c.amplitude << " against M2 " << c.m2Amplitude;
    }
    EXPECT_TRUE(hasPhase(node(0.001, 0, 0, 0), C::M2));
    EXPECT_FALSE(hasPhase(node(0.0009, 0, 0, 0), C::M2));

    // Along the line: M4 of 1.5 cm under an M2 of 2 m has no phase, so no asymmetry.
    HarmonicAnalysis a;
    a.selection = selectConstituents(30 * 24, 60, false);
    a.levels = {node(1.0, 0, 0.02, 0), node(2.0, 80, 0.015, 10), node(2.0, 80, 0.025, 10)};
    const std::vector<NodeTide> line = alongChannel(a);
    EXPECT_NEAR(*line[1].m4m2Ratio, 0.0075, 1e-12) << "the ratio of amplitudes stands";
    EXPECT_FALSE(line[1].asymmetryPhase);
    EXPECT_FALSE(line[1].phaseLagDegrees[indexOf(C::M4)]);
    EXPECT_FALSE(line[1].amplification[indexOf(C::M4)]);
    EXPECT_NEAR(*line[2].asymmetryPhase, 150, 1e-9);
    EXPECT_NEAR(*line[2].amplification[indexOf(C::M4)], 1.25, 1e-12);
}

// A lag in degrees of a constituent's own cycle is turned into minutes with
// that constituent's speed (degrees per hour, from the tide's table).
TEST(AlongChannel, LagInMinutesUsesEachConstituentsOwnSpeed) {
    HarmonicAnalysis a;
    a.selection = selectConstituents(30 * 24, 60, false);
    ColumnConstants mouth = node(1.0, 10, 0.05, 20), inland = node(1.1, 40, 0.08, 60);
    mouth.constants[indexOf(C::K1)] = {0.2, 100};
    inland.constants[indexOf(C::K1)] = {0.25, 130};
    mouth.constants[indexOf(C::O1)] = {0.1, 300};
    inland.constants[indexOf(C::O1)] = {0.1, 330};
    a.levels = {mouth, inland};
    const NodeTide far = alongChannel(a)[1];
    const struct {
        C constituent;
        double speed;
    } cases[] = {{C::M2, 28.9841}, {C::K1, 15.04107}, {C::O1, 13.94303}, {C::M4, 2 * 28.9841}};
    for (const auto& c : cases) {
        const double degrees = *far.phaseLagDegrees[indexOf(c.constituent)];
        EXPECT_NEAR(*far.phaseLagMinutes[indexOf(c.constituent)], degrees / c.speed * 60, 1e-9)
            << constituentName(c.constituent);
    }
    EXPECT_NEAR(*far.phaseLagMinutes[indexOf(C::K1)], 30 / 15.04107 * 60, 1e-9);
}

// Exactly 0 or 180 degrees is neither flood nor ebb dominance.
TEST(AlongChannel, DominanceOnEitherSideOfZeroAndHalfACycle) {
    const struct {
        double m2Phase, m4Phase;
        Dominance dominance;
    } cases[] = {{100, 200, Dominance::Undetermined}, {100, 110, Dominance::Flood}, {100, 20, Dominance::Undetermined},
                 {100, 19, Dominance::Ebb},           {100, 21, Dominance::Flood},  {100, 201, Dominance::Ebb},
                 {10, 200, Dominance::Undetermined}};
    for (const auto& c : cases) {
        HarmonicAnalysis a;
        a.selection = selectConstituents(30 * 24, 60, false);
        a.levels = {node(1.0, c.m2Phase, 0.1, c.m4Phase)};
        EXPECT_EQ(alongChannel(a)[0].dominance, c.dominance) << c.m2Phase << " " << c.m4Phase;
    }
}

// The shorter rise of a flood-dominant tide, checked on the curve itself:
// cos(x) + r cos(2x + phi) with phi = 2 G(M2) - G(M4) taken from the fit.
TEST(AlongChannel, FloodDominanceMeansAShorterRise) {
    for (double g4 : {20.0, 160.0, 250.0, 330.0}) {
        const RunResults r = pureSum(15 * 144, 10, 0, {{C::M2, 1, 0}, {C::M4, 0.15, g4}}, false);
        const HarmonicAnalysis a = analysed(analyseHarmonics(r, 1, 15 * 144));
        const NodeTide node1 = alongChannel(a)[0];
        ASSERT_TRUE(node1.asymmetryPhase);
        // Times of low and high water over one M2 cycle of the curve in its own phase x.
        const double phi = *node1.asymmetryPhase * M_PI / 180;
        double low = 0, high = 0, lowest = 1e9, highest = -1e9;
        for (int i = 0; i < 36000; ++i) {
            const double x = 2 * M_PI * i / 36000, h = std::cos(x) + 0.15 * std::cos(2 * x + phi);
            if (h < lowest) lowest = h, low = x;
            if (h > highest) highest = h, high = x;
        }
        const double rise = std::fmod(high - low + 2 * M_PI, 2 * M_PI);
        EXPECT_EQ(node1.dominance, rise < M_PI ? Dominance::Flood : Dominance::Ebb) << "G(M4) = " << g4;
    }
}

}  // namespace
}  // namespace zova::analysis
