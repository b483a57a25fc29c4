// Two runs side by side: range, mean and M2 per node (worked values on hand
// tables, the tidal analysis's own M2 on a run), the phase difference
// second - first, and compare.csv.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "analysis/harmonicfit.h"
#include "compare/runcomparison.h"
#include "simulation/engine.h"
#include "support/modelbuilder.h"
#include "support/resultsbuilder.h"

namespace zova::compare {
namespace {

using testing::channel;
using testing::ModelBuilder;
using testing::ResultsBuilder;

TEST(RunComparison, RangeAndMeanOfEveryNodeOverTheRowsThatAreNumbers) {
    const RunResults r = ResultsBuilder(2)
                             .row("01/03/2026 00:00", {"1.000000", "-2.000000", "0.500000"}, {}, {})
                             .row("01/03/2026 01:00", {"2.000000", "-1.000000", "0.500000"}, {}, {})
                             .row("01/03/2026 02:00", {"1.500000", "-0.500000", "0.800000"}, {}, {})
                             .row("01/03/2026 03:00", {"9.000000", "nan", "9.000000"}, {}, {});
    const std::vector<NodeTide> nodes = summariseLevels(r);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].node, 1);
    EXPECT_DOUBLE_EQ(nodes[0].range, 1);
    EXPECT_DOUBLE_EQ(nodes[0].mean, 1.5);
    EXPECT_DOUBLE_EQ(nodes[1].range, 1.5);
    EXPECT_DOUBLE_EQ(nodes[1].mean, -3.5 / 3);
    EXPECT_NEAR(nodes[2].range, 0.3, 1e-15);
    EXPECT_DOUBLE_EQ(nodes[2].mean, 0.6);
    for (const NodeTide& n : nodes) EXPECT_FALSE(n.m2Amplitude.has_value()) << "two hours are no M2 tide";
    EXPECT_TRUE(summariseLevels(RunResults{}).empty());
}

TEST(RunComparison, ItsFileHasALinePerNodeUpToTheSmallerCount) {
    const RunResults first = ResultsBuilder(2)
                                 .row("01/03/2026 00:00", {"1.000000", "-2.000000", "0.500000"}, {}, {})
                                 .row("01/03/2026 01:00", {"2.000000", "-1.000000", "0.500000"}, {}, {});
    const RunResults second = ResultsBuilder(1)
                                  .row("01/03/2026 00:00", {"0.250000", "3.000000"}, {}, {})
                                  .row("01/03/2026 01:00", {"0.750000", "3.000000"}, {}, {});
    const std::vector<NodeComparison> nodes = compareRuns(first, second);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(compareFileText("estuary.zvf", "deeper.zvf", nodes),
              "Comparison of two runs\r\n"
              "first: estuary.zvf, second: deeper.zvf\r\n"
              "node,range first (m),range second (m),mean first (m),mean second (m),M2 amplitude first (m),"
              "M2 amplitude second (m),M2 phase difference (degrees)\r\n"
              "H1,1.000000,0.500000,1.500000,0.500000,,,\r\n"
              "H2,1.000000,0.000000,-1.500000,3.000000,,,\r\n");
}

// Ten 5 km branches, 6 m deep, an M2 tide of phase `phase` at the mouth; three days of 10-minute rows.
Model channelModel(const char* phase, double bottom = -6) {
    return ModelBuilder()
        .run("01/03/2026", "00:00", "10", "10", "3")
        .branches(10, channel(bottom, 800, 5000, 60))
        .boundary(1, {"0.1", phase, "1.2", "", "", "", "", "", ""});
}

RunResults runOf(const Model& m) {
    RunResults r;
    EXPECT_EQ(runModel(m, r).outcome, RunOutcome::Completed);
    return r;
}

TEST(RunComparison, TheM2OfARunIsTheTidalAnalysisOfAllItsRows) {
    const RunResults r = runOf(channelModel("40"));
    const auto analysis = std::get<analysis::HarmonicAnalysis>(analysis::analyseHarmonics(r, 1, r.dataRows()));
    const std::vector<NodeTide> nodes = summariseLevels(r);
    ASSERT_EQ(nodes.size(), 11u);
    for (std::size_t j = 0; j < nodes.size(); ++j) {
        const analysis::HarmonicConstant m2 = analysis.levels[j][analysis::Constituent::M2];
        EXPECT_NEAR(*nodes[j].m2Amplitude, m2.amplitude, 1e-12) << j + 1;
        EXPECT_NEAR(*nodes[j].m2Phase, m2.phase, 1e-9) << j + 1;
    }
    EXPECT_NEAR(*nodes[0].m2Amplitude, 1.2, 1e-3) << "the mouth follows the boundary";
    EXPECT_NEAR(*nodes[0].m2Phase, 40, 0.05);
}

TEST(RunComparison, ThePhaseDifferenceIsSecondMinusFirst) {
    const RunResults first = runOf(channelModel("40"));
    const std::vector<NodeComparison> itself = compareRuns(first, first);
    ASSERT_EQ(itself.size(), 11u);
    for (const NodeComparison& c : itself) {
        EXPECT_EQ(*c.phaseDifference, 0);
        EXPECT_EQ(c.first.range, c.second.range);
    }

    // The same tide 30 degrees later at the mouth: 30 degrees later there, and
    // about as much inside (both channels start from rest at the same moment,
    // so their first tides differ by more than the shift alone).
    const std::vector<NodeComparison> later = compareRuns(first, runOf(channelModel("70")));
    EXPECT_NEAR(*later[0].phaseDifference, 30, 0.01);
    for (const NodeComparison& c : later) EXPECT_NEAR(*c.phaseDifference, 30, 1.5) << c.node;
    EXPECT_THAT(compareFileText("a.zvf", "b.zvf", later), ::testing::HasSubstr(",30.00\r\nH2,"));

    // A channel 2 m deeper carries the tide faster: it arrives earlier inland.
    const std::vector<NodeComparison> deeper = compareRuns(first, runOf(channelModel("40", -8)));
    EXPECT_LT(*deeper[10].phaseDifference, -5);
    EXPECT_NE(deeper[10].first.range, deeper[10].second.range);
}

}  // namespace
}  // namespace zova::compare
