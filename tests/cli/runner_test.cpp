// zova-run end to end: the shipped examples, the exit statuses, messages on
// standard error and the four comma-separated tables.
#include "cli/runnerfixture.h"

namespace {

using zova::testing::readFile;
using zova::testing::Runner;
namespace fs = std::filesystem;

TEST_F(Runner, RunsEveryShippedExample) {
    int examples = 0;
    for (const auto& entry : fs::directory_iterator(ZOVA_EXAMPLES)) {
        if (entry.path().extension() != ".zvf") continue;
        ++examples;
        const fs::path outDir = dir / entry.path().stem() / "tables";
        ASSERT_EQ(run(entry.path().string() + " " + outDir.string()), 0) << entry.path() << "\n" << err;
        EXPECT_EQ(err, "");
        for (const char* name : {"H.csv", "Q.csv", "V.csv", "C.csv"}) {
            const std::string text = readFile(outDir / name);
            ASSERT_FALSE(text.empty()) << name;
            EXPECT_EQ(text.rfind("Date time,", 0), 0u) << name;
            EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << name;
        }
        EXPECT_EQ(readFile(outDir / "H.csv").find("\r\n"), readFile(outDir / "H.csv").find('\n') - 1);
    }
    EXPECT_GE(examples, 2);
}

TEST_F(Runner, WritesExactlyTheShownCells) {
    const std::string model = save(smallModel(), "small.zvf");
    ASSERT_EQ(run(model + " " + (dir / "t").string()), 0) << err;
    const std::string h = readFile(dir / "t" / "H.csv");
    EXPECT_EQ(h.substr(0, h.find("\r\n")), "Date time,     H1,     H2,     H3");
    int lines = 0;
    for (char c : h) lines += c == '\n';
    EXPECT_EQ(lines, 25);
    const std::string c = readFile(dir / "t" / "C.csv");
    EXPECT_EQ(c.substr(0, c.find("\r\n")), "Date time,M2 - A,S2 - A,K1 - A,O1 - A,N2 - A,K2 - A,P1 - A");
    EXPECT_NE(c.find("\r\n01/01/2000 00:00,-0.73,0,0,0,0,0,0\r\n"), std::string::npos);
}

TEST_F(Runner, QuestionsAreAnsweredYesOrNo) {
    zova::Model m = smallModel();
    m.setText("zo_2", "0.5");
    const std::string model = save(m, "b.zvf");
    const std::string question =
        "Tidal constants for boundary B are specified but not applied in this calculation. \r\n\r\n"
        "Calculation with river discharge: 0.0 m3/sec. \r\n\r\nContinue? \n\n";
    EXPECT_EQ(run(model + " " + (dir / "yes").string()), 0);
    EXPECT_EQ(err, question);
    EXPECT_EQ(run("--answer-no " + model + " " + (dir / "no").string()), 1);
    EXPECT_EQ(err, question + "Calculation discontinued... \n\n");
    EXPECT_FALSE(fs::exists(dir / "no"));
}

TEST_F(Runner, InstabilityWritesTheCutTablesAndExitsWith3) {
    zova::Model m = smallModel();
    m.setText("Edit7", "1");  // hour-long steps over 50 m branches
    m.setText("Edit67", "3");
    m.branches.records[0].length = 50;
    m.branches.records[1].length = 50;
    const std::string model = save(m, "unstable.zvf");
    EXPECT_EQ(run(model + " " + (dir / "t").string()), 3);
    EXPECT_NE(err.find("Calculation has stopped because of instability.\n\r \n\r"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "t" / "V.csv"));
}

TEST_F(Runner, RefusesWhatItCannotRun) {
    EXPECT_EQ(run((dir / "none.zvf").string() + " " + (dir / "t").string()), 1);
    EXPECT_EQ(err, "File does not exist.\n\n");

    const std::string good = save(smallModel(), "good.zvf");
    fs::resize_file(good, 100);
    EXPECT_EQ(run(good + " " + (dir / "t").string()), 1);
    EXPECT_EQ(err, "HD read failure encoutered: EReadError:  Stream read error\n\n");

    zova::Model empty = smallModel();
    empty.branches.clear();
    EXPECT_EQ(run(save(empty, "empty.zvf") + " " + (dir / "t").string()), 1);
    EXPECT_EQ(err, "No branches defined...  \n\n");

    zova::Model bad = smallModel();
    bad.setText("Edit7", "x");
    EXPECT_EQ(run(save(bad, "bad.zvf") + " " + (dir / "t").string()), 1);
    EXPECT_EQ(err, "'x' is not a valid floating point value\n\n");
    EXPECT_FALSE(fs::exists(dir / "t"));
}

TEST_F(Runner, ArgumentsAndHelp) {
    EXPECT_EQ(run("--help"), 0);
    EXPECT_NE(out.find("usage: zova-run [--answer-no] MODEL.zvf OUTDIR"), std::string::npos);
    EXPECT_EQ(run(""), 2);
    EXPECT_NE(err.find("usage:"), std::string::npos);
    EXPECT_EQ(run("a.zvf"), 2);
    EXPECT_EQ(run("--frobnicate a.zvf out"), 2);
}

}  // namespace
