// zova-run end to end: the shipped examples, the exit statuses, messages on
// standard error and the four comma-separated tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "model/modelfile.h"
#include "support/modelbuilder.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Runner : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zova-runner-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs zova-run with the arguments (after `prefix`, a shell command
    // line's start); returns the exit status, fills err and out.
    int run(const std::string& args, const std::string& prefix = "") {
        const std::string cmd = prefix + std::string(ZOVA_RUN) + " " + args + " >" + (dir / "stdout").string() +
                                " 2>" + (dir / "stderr").string();
        const int status = std::system(cmd.c_str());
        err = readFile(dir / "stderr");
        out = readFile(dir / "stdout");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string save(const zova::Model& m, const std::string& name) {
        const std::string path = (dir / name).string();
        EXPECT_FALSE(zova::writeModelFile(path, m, false).has_value());
        return path;
    }

    static zova::Model smallModel() {
        return zova::testing::ModelBuilder().branches(2, zova::testing::channel(-8, 300, 4000)).hourlyFor(1).m2(1);
    }

    // The files of a folder and their contents.
    static std::map<std::string, std::string> contents(const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files[entry.path().filename().string()] = entry.is_directory() ? "(folder)" : readFile(entry.path());
        return files;
    }

    // The names that differ between two folder contents: added, removed or changed.
    static std::vector<std::string> changedNames(const std::map<std::string, std::string>& before,
                                                 const std::map<std::string, std::string>& after) {
        std::vector<std::string> names;
        for (const auto& [name, text] : after)
            if (!before.count(name) || before.at(name) != text) names.push_back(name);
        for (const auto& [name, text] : before)
            if (!after.count(name)) names.push_back(name);
        return names;
    }

    fs::path dir;
    std::string err, out;
};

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

// A write that fails part way replaces nothing of the set an earlier run
// left: never a new H.csv beside an old Q.csv.
TEST_F(Runner, AFailedWriteReplacesNothingOfTheEarlierSet) {
    const fs::path tables = dir / "tables";
    // One branch and all seven constituents: C.csv, written last, is the widest table.
    const zova::Model oneBranch = zova::testing::ModelBuilder()
                                      .branches(1, zova::testing::channel(-8, 300, 4000))
                                      .hourlyFor(1)
                                      .m2(1)
                                      .text("as2_1", "0.5")
                                      .text("ak1_1", "0.3")
                                      .text("ao1_1", "0.2")
                                      .includeN2K2P1();
    const std::string first = save(oneBranch, "first.zvf");
    ASSERT_EQ(run(first + " " + tables.string()), 0) << err;
    zova::Model higherTide = oneBranch;
    higherTide.setText("am2_1", "2");
    const std::string second = save(higherTide, "second.zvf");
    ASSERT_EQ(run(second + " " + (dir / "unhindered").string()), 0) << err;
    const auto wanted = contents(dir / "unhindered");
    ASSERT_LT(wanted.at("H.csv").size(), wanted.at("C.csv").size());
    ASSERT_NE(wanted.at("H.csv"), readFile(tables / "H.csv"));

    struct Case {
        const char* what;
        std::function<void()> hinder;
        std::string prefix;  // of the command line
        std::string message;
    };
    const std::size_t limit = (wanted.at("H.csv").size() + wanted.at("C.csv").size()) / 2;
    const Case cases[] = {
        {"a folder in the way",
         [&] {
             fs::remove(tables / "C.csv");
             fs::create_directory(tables / "C.csv");
         },
         "",
         "Cannot create file \"" + (tables / "C.csv").string() + "\". Is a directory\n\n"},
        {"the disk full after H.csv", [] {}, "trap '' XFSZ; prlimit --fsize=" + std::to_string(limit) + " ",
         "Cannot write file \"" + (tables / "C.csv").string() + "\". File too large\n\n"},
    };
    for (const Case& c : cases) {
        fs::remove(tables / "C.csv");
        ASSERT_EQ(run(first + " " + tables.string()), 0) << err;
        c.hinder();
        const auto before = contents(tables);
        EXPECT_EQ(run(second + " " + tables.string(), c.prefix), 1) << c.what;
        EXPECT_EQ(err, c.message) << c.what;
        EXPECT_EQ(changedNames(before, contents(tables)), std::vector<std::string>{})
            << c.what << ": nothing replaced, no temporary left";
    }
}

TEST_F(Runner, SaysWhyTheOutputFolderCannotBeMade) {
    { std::ofstream(dir / "plain-file") << "x"; }
    EXPECT_EQ(run(save(smallModel(), "m.zvf") + " " + (dir / "plain-file" / "t").string()), 1);
    EXPECT_EQ(err, "Cannot create folder \"" + (dir / "plain-file" / "t").string() + "\". Not a directory\n\n");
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
