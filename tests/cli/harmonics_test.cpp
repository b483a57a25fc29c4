// zova-run --harmonics: the tidal analysis file on every shipped example (node
// 1 giving back boundary A), its header lines, what it says on standard
// error, the row ranges it refuses before writing anything, and runs stopped
// by instability.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/harmonicfit.h"
#include "cli/runnerfixture.h"
#include "model/fields.h"
#include "text/numtext.h"

namespace {

using zova::testing::fieldsOf;
using zova::testing::linesOf;
using zova::testing::readFile;
using zova::testing::Runner;
namespace fs = std::filesystem;

// Amplitude and phase of a constituent in a line of harmonics.csv, by the header's column names.
std::pair<double, double> constantOf(const std::vector<std::string>& header, const std::vector<std::string>& line,
                                     const std::string& name) {
    const auto column = std::find(header.begin(), header.end(), name + " amplitude") - header.begin();
    EXPECT_LT(static_cast<std::size_t>(column) + 1, header.size()) << name;
    if (static_cast<std::size_t>(column) + 1 >= line.size()) return {NAN, NAN};
    return {*zova::parseFloat(line[column]), *zova::parseFloat(line[column + 1])};
}

// The examples run 30 days: long enough to separate S2 and O1, so node 1
// over all rows gives back boundary A's M2 and S2 within 1 mm and 0.2
// degrees. Only K2 and P1 (half a year) stay unseparated.
TEST_F(Runner, HarmonicsOfEveryShippedExample) {
    int examples = 0;
    for (const auto& entry : fs::directory_iterator(ZOVA_EXAMPLES)) {
        if (entry.path().extension() != ".zvf") continue;
        ++examples;
        const fs::path outDir = dir / entry.path().stem();
        ASSERT_EQ(run("--harmonics all " + entry.path().string() + " " + outDir.string()), 0) << entry.path() << err;
        zova::Model model;
        ASSERT_EQ(zova::loadModelFile(entry.path().string(), model).status, zova::LoadStatus::Loaded);
        EXPECT_EQ(err.rfind("zova-run: --harmonics: Not separated in this block: P1 (needs 182.5 days", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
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

        const std::vector<std::string> header = fieldsOf(lines[2]), node1 = fieldsOf(lines[3]);
        const auto& a = zova::field::boundaryA;  // ZO, gM2, aM2, gS2, aS2, ...
        for (const auto& [name, phaseField, amplitudeField] :
             {std::tuple{"M2", a[1], a[2]}, std::tuple{"S2", a[3], a[4]}}) {
            const auto [amplitude, phase] = constantOf(header, node1, name);
            EXPECT_NEAR(amplitude, *zova::parseFloat(model.text(amplitudeField)), 0.001) << entry.path() << " " << name;
            EXPECT_NEAR(std::remainder(phase - *zova::parseFloat(model.text(phaseField)), 360.0), 0, 0.2)
                << entry.path() << " " << name;
        }
    }
    EXPECT_GE(examples, 3);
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
    for (const Case& c : {Case{"5-3", "zova-run: --harmonics 5-3: FIRST comes after LAST\n"},
                          Case{"0-5", "zova-run: --harmonics 0-5 lies outside the tables (rows 1-24)\n"},
                          Case{"x", "zova-run: --harmonics x: not all or FIRST-LAST\n"},
                          Case{"1-25", "zova-run: --harmonics 1-25 lies outside the tables (rows 1-24)\n"},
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
    EXPECT_EQ(err.rfind("zova-run: --harmonics needs a value\n", 0), 0u) << err;
    EXPECT_EQ(run("--harmonics 1-14 " + model + " " + (dir / "t").string()), 0) << "13 hours are enough";
}

// The tables of a run stopped by instability stand whatever the analysis can
// do: they are written and the status is 3, standard error says why there is
// no analysis, or warns that the one written includes the blow-up.
TEST_F(Runner, HarmonicsOfARunStoppedByInstability) {
    const std::string warning = std::string("zova-run: --harmonics: ") + zova::analysis::kUnstableRunWarning;
    const std::string early = save(unstableModel(), "early.zvf");  // stops within three hours
    EXPECT_EQ(run("--harmonics all " + early + " " + (dir / "early").string()), 3);
    EXPECT_TRUE(fs::exists(dir / "early" / "H.csv"));
    EXPECT_TRUE(fs::exists(dir / "early" / "C.csv"));
    EXPECT_FALSE(fs::exists(dir / "early" / "harmonics.csv"));
    EXPECT_NE(err.find("zova-run: --harmonics: The rows from 01/01/2000 00:00"), std::string::npos) << err;
    EXPECT_NE(err.find("too short for a tidal analysis"), std::string::npos) << err;
    EXPECT_NE(err.find(warning + " No harmonics.csv is written; the tables are.\n"), std::string::npos) << err;

    EXPECT_EQ(run("--harmonics 2-900 " + early + " " + (dir / "outside").string()), 3);
    EXPECT_TRUE(fs::exists(dir / "outside" / "H.csv"));
    EXPECT_NE(err.find("zova-run: --harmonics 2-900 lies outside the tables (rows 1-"), std::string::npos) << err;

    // Four frictionless 5.5 km branches at one calculation per 10 minutes:
    // the run blows up after 22 hours, long enough for an analysis.
    const std::string late = save(zova::testing::ModelBuilder()
                                      .branches(4, zova::testing::channel(-8, 300, 5500, 1e6))
                                      .run("01/01/2000", "00:00", "10", "1", "2")
                                      .m2(1),
                                  "late.zvf");
    EXPECT_EQ(run("--harmonics all " + late + " " + (dir / "late").string()), 3);
    const std::vector<std::string> lines = linesOf(readFile(dir / "late" / "harmonics.csv"));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], "from 01/01/2000 00:00 to 01/01/2000 22:20");
    EXPECT_NE(err.find("zova-run: --harmonics: Not separated in this block: S2 (needs 14.8 days), K1 (needs 25.8 "
                       "hours)"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find(warning + "\n"), std::string::npos) << err;
    EXPECT_EQ(err.find("No harmonics.csv"), std::string::npos) << err;
}

}  // namespace
