// The comparison session: kept runs (their levels and summary taken once,
// at most six, colours kept, a run kept once), the M2 lag along the node
// line, default names, and observation files added, refused, listed beside
// the model (relative where they lie beside it) and read back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include <unistd.h>

#include "compare/session.h"
#include "support/resultsbuilder.h"

namespace zova::compare {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ResultsBuilder;

// Each test process gets its own temporary folder, named by its process id. SetUp clears whatever
// an earlier run left, then makes the gauges subfolder beside the model's path, and TearDown
// removes it all.
struct SessionFiles : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("zova-session-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / "gauges");
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes in binary so the text's line ends reach the file unchanged, and returns the path as
    // text for the session calls.
    std::string write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
};

TEST(KeptRuns, KeepTheLevelsAndSummaryOfTheCurrentRunOnce) {
    const RunResults results = ResultsBuilder().branches(2).rows(24).build();
    ComparisonSession session;
    session.newRun();
    // After newRun there is no kept run for the current one until keep is called.
    EXPECT_EQ(session.currentKept(), nullptr);
    // keep returns no value when it keeps the run, and a message when it refuses.
    ASSERT_FALSE(session.keep(results, "first").has_value());
    ASSERT_EQ(session.kept().size(), 1u);
    const KeptRun& k = session.kept()[0];
    EXPECT_EQ(k.name, "first");
    EXPECT_TRUE(k.checked);
    EXPECT_EQ(k.colour, 0);
    EXPECT_EQ(session.currentKept(), &k);
    ASSERT_EQ(k.levels.levels.size(), 3u);
    // branches(2) gives three nodes, each with 24 times; levels[1][2] is node 2 at row 3, 2 +
    // 3/1000.
    ASSERT_EQ(k.levels.times.size(), 24u);
    // The builder's levels: node j in row r is j + r / 1000.
    EXPECT_DOUBLE_EQ(k.levels.levels[1][2], 2.003);
    ASSERT_EQ(k.summary.size(), 3u);
    // Node 3 runs from 3.001 to 3.024 over the 24 rows, a range of 0.023.
    EXPECT_NEAR(k.summary[2].range, 0.023, 1e-9);
    EXPECT_EQ(k.summary.size(), summariseLevels(results).size());

    // The same run is kept once; a new run can be kept again.
    EXPECT_EQ(session.keep(results, "again"), "This run is kept already, as \"first\".");
    session.newRun();
    EXPECT_EQ(session.currentKept(), nullptr);
    EXPECT_FALSE(session.keep(results, "second").has_value());
    EXPECT_EQ(session.kept()[1].colour, 1);
}

TEST(KeptRuns, AreAtMostSixAndKeepTheirColoursWhenOthersGo) {
    const RunResults results = ResultsBuilder().branches(1).rows(4).build();
    ComparisonSession session;
    for (int i = 0; i < 6; ++i) {
        session.newRun();
        ASSERT_FALSE(session.keep(results, "run " + std::to_string(i)).has_value());
    }
    session.newRun();
    // A seventh run is refused while six are kept, and the list stays at six.
    EXPECT_EQ(session.keep(results, "seventh"), "Six runs are kept already: remove one before keeping another.");
    EXPECT_EQ(session.kept().size(), 6u);
    session.remove(1);
    session.rename(0, "renamed");
    session.setChecked(2, false);
    // Removing run 1 frees colour 1. Renaming and unchecking the others leave their colours, and
    // the new run is appended with the freed colour.
    ASSERT_FALSE(session.keep(results, "seventh").has_value());
    std::vector<int> colours;
    for (const KeptRun& k : session.kept()) colours.push_back(k.colour);
    EXPECT_THAT(colours, ElementsAre(0, 2, 3, 4, 5, 1)) << "the freed colour goes to the new run";
    EXPECT_EQ(session.kept()[0].name, "renamed");
    EXPECT_FALSE(session.kept()[2].checked);
}

// An index that names no kept run or file changes nothing, whatever it is.
TEST(KeptRuns, AnIndexOutsideTheListChangesNothing) {
    const RunResults results = ResultsBuilder().branches(1).rows(4).build();
    ComparisonSession session;
    for (const char* name : {"first", "second"}) {
        session.newRun();
        ASSERT_FALSE(session.keep(results, name).has_value());
    }
    // Negative indices, one just past the end and far-out ones, the int extremes included, all
    // return false.
    for (int index : {-1, 2, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_FALSE(session.remove(index)) << index;
        EXPECT_FALSE(session.rename(index, "other")) << index;
        EXPECT_FALSE(session.setChecked(index, false)) << index;
        EXPECT_FALSE(session.removeObservations(index)) << index;
    }
    ASSERT_EQ(session.kept().size(), 2u);
    EXPECT_EQ(session.kept()[1].name, "second");
    EXPECT_TRUE(session.kept()[1].checked);
    EXPECT_TRUE(session.rename(1, "other"));
    EXPECT_TRUE(session.setChecked(1, false));
    EXPECT_EQ(session.kept()[1].name, "other");
    EXPECT_FALSE(session.kept()[1].checked);
    EXPECT_TRUE(session.remove(1));
    // A removed index lies outside the list afterwards, so a second removal fails.
    EXPECT_FALSE(session.remove(1)) << "gone";
    EXPECT_EQ(session.kept().size(), 1u);
    // removeObservations is bounded by the observation files, not by the kept runs, and there are
    // none.
    EXPECT_FALSE(session.removeObservations(0)) << "no file at all";
}

TEST(KeptRuns, TheCurrentSummaryIsMadeOncePerRun) {
    ComparisonSession session;
    session.newRun();
    const RunResults small = ResultsBuilder().branches(1).rows(4).build();
    const RunResults larger = ResultsBuilder().branches(3).rows(4).build();
    EXPECT_EQ(session.currentSummary(small).size(), 2u);
    // Within one run, other results give back the summary made first, with the two nodes of one
    // branch.
    EXPECT_EQ(session.currentSummary(larger).size(), 2u) << "the same run: the summary made before";
    session.newRun();
    // newRun drops that summary, so the four nodes of three branches are summarised.
    EXPECT_EQ(session.currentSummary(larger).size(), 4u);
}

TEST(KeptRuns, TheM2LagIsFollowedFromNodeToNode) {
    auto node = [](std::optional<double> phase) {
        NodeTide t;
        t.m2Phase = phase;
        return t;
    };
    const std::vector<NodeTide> line = {node(350), node(20), node(200), node(std::nullopt), node(10), node(100)};
    // Each lag adds the step from the last known phase to this node's, folded into 0 to 360: 350
    // to 20 adds 30, and 20 to 200 adds 180. A node without a phase has no lag and is passed over,
    // so node 5 steps on from node 3's 200.
    const auto lags = m2LagsBehindNode1(line);
    ASSERT_EQ(lags.size(), 6u);
    EXPECT_DOUBLE_EQ(*lags[0], 0);
    EXPECT_DOUBLE_EQ(*lags[1], 30);
    EXPECT_DOUBLE_EQ(*lags[2], 210);
    EXPECT_FALSE(lags[3]);
    EXPECT_DOUBLE_EQ(*lags[4], 380);  // 200 -> 10 is 170 further on
    EXPECT_DOUBLE_EQ(*lags[5], 470);
    // When node 1 has no phase there is nothing to lag behind, so node 2 gets no lag.
    EXPECT_TRUE(m2LagsBehindNode1({node(std::nullopt), node(10)})[1] == std::nullopt);
}

TEST(KeptRuns, HaveTheJobNameAndTimeAsTheirName) {
    // The job name is trimmed and hour, minute and second are each written as two digits; a blank
    // job name gives Run.
    EXPECT_EQ(defaultRunName("Funnel", 9, 5, 3), "Funnel 09:05:03");
    EXPECT_EQ(defaultRunName("  Funnel ", 14, 30, 59), "Funnel 14:30:59");
    EXPECT_EQ(defaultRunName("", 0, 0, 0), "Run 00:00:00");
}

TEST_F(SessionFiles, ObservationsAreAddedOrRefusedByTheirLine) {
    ComparisonSession session;
    const std::string good = write(dir / "h3.csv", "date,level\n01/03/2026 00:00,0.5\n01/03/2026 01:00,0.7\n");
    // The bad file's third line lacks the comma before its level.
    const std::string bad = write(dir / "bad.csv", "date,level\n01/03/2026 00:00,0.5\n01/03/2026 01:00 0.7\n");
    EXPECT_FALSE(session.addObservations(good, 3).has_value());
    const auto refused = session.addObservations(bad, 4);
    ASSERT_TRUE(refused.has_value());
    EXPECT_THAT(*refused, HasSubstr("line 3"));
    EXPECT_THAT(*refused, HasSubstr(bad));
    ASSERT_EQ(session.observations().size(), 1u);
    EXPECT_EQ(session.observations()[0].node, 3);
    EXPECT_EQ(session.observations()[0].count(), 2);
    // series() lists only the observation files that were read.
    EXPECT_EQ(session.series().size(), 1u);
    session.removeObservations(0);
    EXPECT_TRUE(session.observations().empty());
}

TEST_F(SessionFiles, TheListBesideTheModelNamesFilesRelativeToItsFolderAndReadsBack) {
    // The model file is never created here: its path only places the list, saved under that path
    // with .observations added.
    const std::string model = (dir / "model.zvf").string();
    const std::string beside = write(dir / "gauges" / "h3.csv", "01/03/2026 00:00,0.5\n");
    const fs::path elsewhere =
        fs::temp_directory_path() / ("zova-session-elsewhere-" + std::to_string(::getpid()) + ".csv");
    write(elsewhere, "01/03/2026 00:00,0.5\n01/03/2026 00:10,0.6\n");
    ComparisonSession session;
    ASSERT_FALSE(session.addObservations(beside, 3).has_value());
    ASSERT_FALSE(session.addObservations(elsewhere.string(), 5).has_value());
    ASSERT_FALSE(session.saveObservations(model).has_value());
    std::ifstream in(model + ".observations", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // There is one node=path entry per file, in the order added, each ending in CRLF. The file in
    // the model's folder is listed relative with forward slashes; the other is listed by its full
    // path.
    EXPECT_EQ(text, "3=gauges/h3.csv\r\n5=" + elsewhere.string() + "\r\n");

    ComparisonSession opened;
    // No messages means every listed file was read. These files have no header line: one data line
    // gives a count of 1, and two give 2.
    EXPECT_TRUE(opened.openObservations(model).empty());
    ASSERT_EQ(opened.observations().size(), 2u);
    EXPECT_EQ(opened.observations()[0].count(), 1);
    EXPECT_EQ(opened.observations()[1].count(), 2);

    // A file gone since: named in a message, kept in the list as it was.
    fs::remove(elsewhere);
    const std::vector<std::string> messages = opened.openObservations(model);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], HasSubstr(elsewhere.string()));
    ASSERT_EQ(opened.observations().size(), 2u);
    // The missing file's entry keeps its node and path but has no series, so series() counts only
    // the file still read.
    EXPECT_FALSE(opened.observations()[1].series.has_value());
    EXPECT_EQ(opened.series().size(), 1u);
    ASSERT_FALSE(opened.saveObservations(model).has_value());
    std::ifstream again(model + ".observations", std::ios::binary);
    // Saving again writes the missing file's entry back as it was, so the list's text is
    // unchanged.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), text);

    // A model without a list opens without observations.
    EXPECT_TRUE(opened.openObservations((dir / "other.zvf").string()).empty());
    EXPECT_TRUE(opened.observations().empty());
}

TEST(ListedPath, IsRelativeOnlyInsideTheModelsFolder) {
    // Paths are normalised first, so "./" drops out, while "run/.." leaves the model's folder and
    // gives the normalised full path.
    EXPECT_EQ(listedPath("/data/run/model.zvf", "/data/run/h3.csv"), "h3.csv");
    EXPECT_EQ(listedPath("/data/run/model.zvf", "/data/run/gauges/./h3.csv"), "gauges/h3.csv");
    EXPECT_EQ(listedPath("/data/run/model.zvf", "/data/other/h3.csv"), "/data/other/h3.csv");
    EXPECT_EQ(listedPath("/data/run/model.zvf", "/data/run/../h3.csv"), "/data/h3.csv");
}

}  // namespace
}  // namespace zova::compare
