// zova-run --observed, --calibrate and --compare: skill.csv of a run measured
// against its own levels, the calibration of a Chezy-60 channel back to the
// Chezy 45 of its measurements (calibration.txt, calibrated.zvf and the
// calibrated run's tables), compare.csv, the options together, and the bad
// input refused before anything is written.
#include <algorithm>
#include <string>
#include <vector>

#include "cli/runnerfixture.h"
#include "compare/calibration.h"
#include "compare/observations.h"
#include "model/fields.h"
#include "text/numtext.h"

namespace {

using zova::testing::fieldsOf;
using zova::testing::linesOf;
using zova::testing::readFile;
using zova::testing::Runner;
namespace fs = std::filesystem;

// Ten branches narrowing inland, 3 days at 10 minutes, Chezy `chezy`
// everywhere; M2, S2 and K1 at the mouth, or M2 alone.
zova::Model estuary(double chezy, bool m2Alone = false) {
    zova::Model m =
        zova::testing::ModelBuilder()
            .jobname("Calibrate")
            .run("01/03/2026", "00:00", "10", "10", "3")
            .boundary(1, m2Alone
                             ? std::array<std::string_view, 9>{"0.1", "40", "1.2", "", "", "", "", "", ""}
                             : std::array<std::string_view, 9>{"0.1", "40", "1.2", "80", "0.3", "200", "0.1", "", ""})
            .river("40");
    for (int k = 0; k < 10; ++k)
        m.branches.records[k] = zova::testing::channel(-7 + 0.4 * k, 1500 - 100 * k, 5000, chezy);
    return m;
}

class Compare : public Runner {
protected:
    // An observation file of node `node` from column `node` of a table the
    // runner wrote, every `every`-th row, `shiftMinutes` later than the rows.
    std::string observationsFrom(const fs::path& table, int node, const std::string& name, int every = 1,
                                 int shiftMinutes = 0, std::size_t firstRow = 1) {
        const std::vector<std::string> lines = linesOf(readFile(table));
        std::string text = "date/time,level (m)\r\n";
        for (std::size_t i = firstRow; i < lines.size(); i += every) {
            const std::vector<std::string> fields = fieldsOf(lines[i]);
            const auto date = zova::parseDate(fields[0].substr(0, 10));
            const auto time = zova::parseTime(fields[0].substr(11));
            zova::DayTime t{*date, *time};
            t = t.plusMinutes(shiftMinutes);
            text += zova::formatDayTime(t) + "," + fields[node] + "\r\n";
        }
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // The plain run of `model` into dir/plain: its tables.
    fs::path plainRun(const std::string& model) {
        const fs::path out = dir / ("plain-" + fs::path(model).stem().string());
        EXPECT_EQ(run(model + " " + out.string()), 0) << err;
        return out;
    }
};

TEST_F(Compare, MeasurementsThatAreTheRunsOwnLevelsGiveAPerfectSkill) {
    // M2 alone at the mouth: over three days S2 would be folded into M2 and
    // shift its phase by its own 15 degrees in half an hour.
    const std::string model = save(estuary(50, true), "model.zvf");
    const fs::path plain = plainRun(model);
    const std::string h4 = observationsFrom(plain / "H.csv", 4, "h4.csv", 3);
    // 30 minutes late, from the second day on (the first holds the model's
    // settling from rest, which is no tide and does not repeat).
    const std::string h9 = observationsFrom(plain / "H.csv", 9, "h9.csv", 1, 30, 145);
    const fs::path out = dir / "out";
    ASSERT_EQ(run("--observed 4=" + h4 + " --observed 9=" + h9 + " " + model + " " + out.string()), 0) << err;
    EXPECT_EQ(err, "");
    const std::vector<std::string> lines = linesOf(readFile(out / "skill.csv"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Comparison with observed water levels");
    // The span of the measurements used: node 9's last measurement, 30
    // minutes after the last row, is outside the run and left out.
    EXPECT_EQ(lines[1], "from 01/03/2026 00:00 to 03/03/2026 23:50");
    EXPECT_EQ(lines[2],
              "node,observations,bias (m),RMSE (m),correlation,M2 amplitude observed (m),M2 amplitude computed (m),"
              "M2 phase difference (degrees)");
    const std::vector<std::string> node4 = fieldsOf(lines[3]);
    ASSERT_EQ(node4.size(), 8u);
    EXPECT_EQ(node4[0], "H4");
    EXPECT_EQ(node4[1], "144");  // 432 rows, every third
    EXPECT_EQ(node4[2], "0.000000");
    EXPECT_EQ(node4[3], "0.000000");
    EXPECT_EQ(node4[4], "1.0000");
    EXPECT_EQ(node4[5], node4[6]);
    EXPECT_EQ(node4[7], "0.00");
    const std::vector<std::string> node9 = fieldsOf(lines[4]);
    EXPECT_EQ(node9[0], "H9");
    EXPECT_EQ(node9[1], "285");
    EXPECT_NE(node9[3], "0.000000");
    // The same levels half an hour later: M2 comes 14.49 degrees later in the measurements.
    EXPECT_NEAR(*zova::parseFloat(node9[7]), -14.49, 0.05) << lines[4];
    // The tables are the plain run's.
    EXPECT_EQ(readFile(out / "H.csv"), readFile(plain / "H.csv"));
}

TEST_F(Compare, CalibratesAChezy60ChannelBackToTheChezy45OfItsMeasurements) {
    const fs::path truth = plainRun(save(estuary(45), "truth.zvf"));
    const std::string h4 = observationsFrom(truth / "H.csv", 4, "h4.csv", 3);
    const std::string h9 = observationsFrom(truth / "H.csv", 9, "h9.csv", 3);
    const std::string model = save(estuary(60), "model.zvf");
    const fs::path out = dir / "out";
    ASSERT_EQ(run("--calibrate --observed 4=" + h4 + " --observed 9=" + h9 + " " + model + " " + out.string()), 0)
        << err;
    EXPECT_EQ(err, "") << "no progress line into a file";

    const std::vector<std::string> lines = linesOf(readFile(out / "calibration.txt"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Calibration of the Chezy coefficients");
    ASSERT_EQ(lines[1].rfind("factor,", 0), 0u);
    const double factor = *zova::parseFloat(lines[1].substr(7));
    EXPECT_NEAR(factor, 0.75, 0.001);
    EXPECT_EQ(lines[1].size(), std::string("factor,0.7500").size());
    EXPECT_EQ(lines[2].rfind("RMSE before (m),", 0), 0u);
    EXPECT_GT(*zova::parseFloat(lines[2].substr(16)), 0.02);
    EXPECT_EQ(lines[3].rfind("RMSE after (m),", 0), 0u);
    EXPECT_LT(*zova::parseFloat(lines[3].substr(15)), 0.001);
    EXPECT_EQ(lines[4].rfind("runs,", 0), 0u);
    EXPECT_LE(std::stoi(lines[4].substr(5)), 40);

    // calibrated.zvf: the model with each Chezy times the factor; its plain
    // run gives the tables written beside it.
    zova::Model calibrated;
    ASSERT_EQ(zova::loadModelFile((out / "calibrated.zvf").string(), calibrated).status, zova::LoadStatus::Loaded);
    for (int k = 1; k <= 10; ++k) EXPECT_NEAR(calibrated.branches.branch(k).chezy, 45, 0.06) << k;
    zova::Model expected = estuary(60);
    for (int k = 0; k < 10; ++k) expected.branches.records[k].chezy = calibrated.branches.records[k].chezy;
    EXPECT_EQ(calibrated, expected) << "nothing but the Chezy coefficients changed";
    const fs::path again = plainRun((out / "calibrated.zvf").string());
    for (const char* table : {"H.csv", "Q.csv", "V.csv", "C.csv"})
        EXPECT_EQ(readFile(out / table), readFile(again / table)) << table;
    const std::vector<std::string> skill = linesOf(readFile(out / "skill.csv"));
    ASSERT_EQ(skill.size(), 5u);
    EXPECT_LT(*zova::parseFloat(fieldsOf(skill[3])[3]), 0.001);
}

TEST_F(Compare, ComparesTwoRunsNodeByNodeUpToTheSmallerNodeCount) {
    const std::string first = save(estuary(50), "first.zvf");
    zova::Model shorter = zova::testing::ModelBuilder()
                              .run("01/03/2026", "00:00", "10", "10", "3")
                              .boundary(1, {"0.1", "40", "1.2", "80", "0.3", "200", "0.1", "", ""});
    for (int k = 0; k < 4; ++k) shorter.branches.records[k] = zova::testing::channel(-9, 1500, 5000, 50);
    const std::string second = save(shorter, "second.zvf");
    const fs::path out = dir / "out";
    ASSERT_EQ(run("--compare " + second + " " + first + " " + out.string()), 0) << err;
    const std::vector<std::string> lines = linesOf(readFile(out / "compare.csv"));
    ASSERT_EQ(lines.size(), 3u + 5u);
    EXPECT_EQ(lines[0], "Comparison of two runs");
    EXPECT_EQ(lines[1], "first: first.zvf, second: second.zvf");
    EXPECT_EQ(lines[2],
              "node,range first (m),range second (m),mean first (m),mean second (m),M2 amplitude first (m),"
              "M2 amplitude second (m),M2 phase difference (degrees)");
    // Node 1 is the boundary: the same tide in both.
    const std::vector<std::string> h1 = fieldsOf(lines[3]);
    EXPECT_EQ(h1[0], "H1");
    EXPECT_EQ(h1[1], h1[2]);
    EXPECT_EQ(h1[5], h1[6]);
    EXPECT_EQ(h1[7], "0.00");
    EXPECT_EQ(fieldsOf(lines[7])[0], "H5");
    // The model's own tables as usual.
    EXPECT_EQ(readFile(out / "H.csv"), readFile(plainRun(first) / "H.csv"));

    // A model against itself differs nowhere.
    ASSERT_EQ(run("--compare " + first + " " + first + " " + out.string()), 0) << err;
    const std::vector<std::string> same = linesOf(readFile(out / "compare.csv"));
    ASSERT_EQ(same.size(), 3u + 11u);
    for (std::size_t i = 3; i < same.size(); ++i) {
        const std::string& line = same[i];
        const std::vector<std::string> f = fieldsOf(line);
        EXPECT_EQ(f[1], f[2]) << line;
        EXPECT_EQ(f[3], f[4]) << line;
        EXPECT_EQ(f[5], f[6]) << line;
        EXPECT_EQ(f[7], "0.00") << line;
    }
}

TEST_F(Compare, TheOptionsCombineWithEachOtherAndWithTheOthers) {
    const fs::path truth = plainRun(save(estuary(45), "truth.zvf"));
    const std::string h4 = observationsFrom(truth / "H.csv", 4, "h4.csv", 6);
    const std::string model = save(estuary(60), "model.zvf");
    const std::string other = save(estuary(45), "other.zvf");
    const fs::path out = dir / "out";
    ASSERT_EQ(run("--statistics all --observed 4=" + h4 + " --compare " + other + " --calibrate --harmonics all " +
                  model + " " + out.string()),
              0)
        << err;
    for (const char* file : {"H.csv", "Q.csv", "V.csv", "C.csv", "statistics.txt", "harmonics.csv", "skill.csv",
                             "calibration.txt", "calibrated.zvf", "compare.csv"})
        EXPECT_TRUE(fs::exists(out / file)) << file;
    // compare.csv sets the calibrated run beside OTHER, which is the true channel.
    const std::vector<std::string> lines = linesOf(readFile(out / "compare.csv"));
    EXPECT_EQ(lines[1], "first: calibrated.zvf, second: other.zvf");
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const std::vector<std::string> f = fieldsOf(lines[i]);
        EXPECT_NEAR(*zova::parseFloat(f[5]), *zova::parseFloat(f[6]), 0.002) << lines[i];
    }
}

TEST_F(Compare, BadInputIsRefusedBeforeAnythingIsWritten) {
    const std::string model = save(estuary(50), "model.zvf");
    const fs::path out = dir / "out";
    ASSERT_EQ(run("--statistics all " + model + " " + out.string()), 0) << err;
    const auto before = contents(out);

    const std::string good = observationsFrom(out / "H.csv", 4, "good.csv", 6);
    const std::string bad = (dir / "bad.csv").string();
    std::ofstream(bad, std::ios::binary) << "date,level\r\n01/03/2026 00:00,0.5\r\n01/03/2026 01:00;0.7\r\n";
    const std::string outside = (dir / "outside.csv").string();
    std::ofstream(outside, std::ios::binary) << "01/03/2027 00:00,0.5\r\n01/03/2027 01:00,0.6\r\n";
    const std::string missing = (dir / "missing.csv").string();
    const std::string notAModel = (dir / "none.zvf").string();

    const struct {
        std::string options;
        std::string says;
    } cases[] = {
        {"--observed 4=" + missing, "zova-run: --observed: Cannot open file \"" + missing + "\"."},
        {"--observed 4=" + bad, "zova-run: --observed: Cannot read observations from \"" + bad + "\": line 3,"},
        {"--observed 12=" + good, "zova-run: --observed: Node 12 of \"" + good + "\" is not a node of the model"},
        {"--observed 4=" + outside,
         "zova-run: --observed: no measurement falls within the run's rows (01/03/2026 00:00 to 03/03/2026 23:50)"},
        {"--calibrate", "zova-run: --calibrate needs at least one --observed NODE=FILE"},
        {"--calibrate --observed 4=" + outside, "zova-run: --observed: no measurement falls within the run's rows"},
        {"--observed 4", "zova-run: --observed needs NODE=FILE"},
        {"--observed x=" + good, "zova-run: --observed needs NODE=FILE"},
        {"--observed 0=" + good, "zova-run: --observed needs NODE=FILE"},
        {"--compare " + notAModel, "zova-run: --compare: "},
        {"--observed 4=" + good + " --compare " + notAModel, "zova-run: --compare: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        EXPECT_EQ(run(c.options + " " + model + " " + out.string()), 2);
        EXPECT_EQ(err.rfind(c.says, 0), 0u) << err;
        EXPECT_EQ(changedNames(before, contents(out)), std::vector<std::string>{}) << "nothing replaced";
    }
}

// The model's own run stopped by instability: its tables stand as a plain
// run's would, and there is nothing to calibrate.
TEST_F(Compare, AnUnstableModelIsNotCalibratedButItsTablesAreWritten) {
    const std::string model = save(unstableModel(), "unstable.zvf");
    const std::string gauge = (dir / "h2.csv").string();
    std::ofstream(gauge, std::ios::binary) << "01/01/2000 01:00,0.5\r\n01/01/2000 02:00,0.4\r\n";
    const fs::path out = dir / "out";
    EXPECT_EQ(run("--calibrate --observed 2=" + gauge + " " + model + " " + out.string()), 3) << err;
    EXPECT_NE(err.find("zova-run: --calibrate: The run of the model as it is stopped by instability"),
              std::string::npos)
        << err;
    EXPECT_TRUE(fs::exists(out / "H.csv"));
    EXPECT_TRUE(fs::exists(out / "skill.csv"));
    EXPECT_FALSE(fs::exists(out / "calibration.txt"));
    EXPECT_FALSE(fs::exists(out / "calibrated.zvf"));
}

TEST_F(Compare, ARunToCompareWithThatIsNotDoneWritesNothing) {
    const std::string model = save(estuary(50), "model.zvf");
    zova::Model refused = estuary(50);
    refused.setText(zova::field::duration, "");  // no duration: the run is refused
    const std::string other = save(refused, "refused.zvf");
    const fs::path out = dir / "out";
    ASSERT_EQ(run(model + " " + out.string()), 0) << err;
    const auto before = contents(out);
    EXPECT_EQ(run("--compare " + other + " " + model + " " + out.string()), 1);
    EXPECT_NE(err.find("The run of refused.zvf to compare with was not done"), std::string::npos) << err;
    EXPECT_EQ(changedNames(before, contents(out)), std::vector<std::string>{});
}

}  // namespace

namespace {

// The README, the manual page and the guide give the numbers of the search
// zova-run makes (its texts in code are formatted from the same options).
TEST(CalibrationDocs, NameTheFactorsAndTheToleranceOfTheSearch) {
    const zova::compare::CalibrationOptions search;
    const std::string low = zova::formatGeneral(search.lowest), high = zova::formatGeneral(search.highest);
    const std::string tolerance = zova::formatGeneral(search.tolerance);
    const fs::path source = fs::path(ZOVA_EXAMPLES).parent_path();
    const struct {
        const char* file;
        std::vector<std::string> says;
    } docs[] = {
        {"README.md", {"(" + low + " to " + high + ")", "to " + tolerance + ")"}},
        {"docs/zova-run.1", {"between " + low + " and " + high, "(to " + tolerance + " in the factor"}},
        {"docs/guide.md", {"between " + low + " and " + high}},
    };
    for (const auto& doc : docs) {
        std::string text = readFile(source / doc.file);
        std::replace(text.begin(), text.end(), '\n', ' ');
        for (const std::string& phrase : doc.says)
            EXPECT_NE(text.find(phrase), std::string::npos) << doc.file << ": " << phrase;
    }
}

}  // namespace
