// zova-run --harmonics: the tidal analysis file on every shipped example, its
// header lines, and the row ranges it refuses before writing anything.
#include <algorithm>
#include <string>
#include <vector>

#include "cli/runnerfixture.h"

namespace {

using zova::testing::readFile;
using zova::testing::Runner;
namespace fs = std::filesystem;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

TEST_F(Runner, HarmonicsOfEveryShippedExample) {
    int examples = 0;
    for (const auto& entry : fs::directory_iterator(ZOVA_EXAMPLES)) {
        if (entry.path().extension() != ".zvf") continue;
        ++examples;
        const fs::path outDir = dir / entry.path().stem();
        ASSERT_EQ(run("--harmonics all " + entry.path().string() + " " + outDir.string()), 0) << entry.path() << err;
        EXPECT_EQ(err, "");
        const std::string text = readFile(outDir / "harmonics.csv");
        const std::vector<std::string> lines = linesOf(text);
        ASSERT_GE(lines.size(), 4u) << entry.path();
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        EXPECT_EQ(lines[0], "Tidal analysis");
        // One line per node and two per branch, as many as H.csv has columns and Q.csv and V.csv together.
        const std::string hHeader = linesOf(readFile(outDir / "H.csv"))[0];
        const std::string qHeader = linesOf(readFile(outDir / "Q.csv"))[0];
        const auto columns = [](const std::string& header) { return std::count(header.begin(), header.end(), ','); };
        EXPECT_EQ(lines.size(), 3 + columns(hHeader) + 2 * columns(qHeader)) << entry.path();
        EXPECT_EQ(lines[3].rfind("H1,", 0), 0u);
        EXPECT_EQ(lines.back().rfind("V" + std::to_string(columns(qHeader)) + ",", 0), 0u);
        EXPECT_TRUE(fs::exists(outDir / "H.csv"));
    }
    EXPECT_GE(examples, 2);
}

// smallModel: 2 branches, hourly rows from 01/01/2000 00:00 for one day (24 rows), M2 only.
TEST_F(Runner, HarmonicsHeaderLinesForARowRange) {
    const std::string model = save(smallModel(), "small.zvf");
    ASSERT_EQ(run("--harmonics 3-17 " + model + " " + (dir / "t").string()), 0) << err;
    const std::vector<std::string> lines = linesOf(readFile(dir / "t" / "harmonics.csv"));
    ASSERT_EQ(lines.size(), 3u + 3 + 2 + 2);
    EXPECT_EQ(lines[1], "from 01/01/2000 02:00 to 01/01/2000 16:00");
    // 14 hours resolve M2, M4 (against M2) and M6 (against M4), nothing that needs a day.
    EXPECT_EQ(lines[2], "node/branch,Z0,M2 amplitude,M2 phase,M4 amplitude,M4 phase,M6 amplitude,M6 phase");
    EXPECT_EQ(lines[3].rfind("H1,", 0), 0u);
    EXPECT_EQ(lines[6].rfind("Q1,", 0), 0u);
    EXPECT_EQ(lines[9].rfind("V2,", 0), 0u);
}

TEST_F(Runner, HarmonicsRefusalsWriteNothing) {
    const std::string model = save(smallModel(), "small.zvf");
    struct Case {
        const char* rows;
        const char* says;
    };
    for (const Case& c : {Case{"5-3", "zova-run: --harmonics takes all or FIRST-LAST with 1 <= FIRST <= LAST\n"},
                          Case{"0-5", "zova-run: --harmonics takes all"}, Case{"x", "zova-run: --harmonics takes all"},
                          Case{"1-25", "zova-run: --harmonics 1-25 lies outside the 24 result rows\n"},
                          Case{"1-13",
                               "zova-run: --harmonics: The rows from 01/01/2000 00:00 to 01/01/2000 12:00 "
                               "span 12.00 hours, too short for a tidal analysis: at least 12.42 hours (one "
                               "M2 tide) are needed.\n"}}) {
        const fs::path out = dir / "refused";
        EXPECT_EQ(run(std::string("--harmonics ") + c.rows + " " + model + " " + out.string()), 2) << c.rows;
        EXPECT_EQ(err.rfind(c.says, 0), 0u) << c.rows << ": " << err;
        EXPECT_FALSE(fs::exists(out)) << c.rows;
    }
    EXPECT_EQ(run(model + " " + (dir / "t").string() + " --harmonics"), 2) << "no rows given";
    EXPECT_NE(err.find("--harmonics takes all"), std::string::npos);
    EXPECT_EQ(run("--harmonics 1-14 " + model + " " + (dir / "t").string()), 0) << "13 hours are enough";
}

}  // namespace
