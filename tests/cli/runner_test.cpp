// zova-run end to end: the shipped examples, the exit statuses, messages on
// standard error and the four comma-separated tables.
#include "cli/runnerfixture.h"

#include <cmath>
#include <functional>
#include <map>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include "text/numtext.h"

namespace {

using zova::testing::readFile;
using zova::testing::Runner;
namespace fs = std::filesystem;

// The cells of a comma-separated table, header row first.
std::vector<std::vector<std::string>> readTable(const fs::path& p) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(readFile(p));
    for (std::string line; std::getline(in, line, '\n');) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        rows.emplace_back();
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');) rows.back().push_back(cell);
    }
    return rows;
}

double number(const std::string& text) {
    const auto v = zova::parseFloat(text);
    EXPECT_TRUE(v.has_value()) << text;
    return v.value_or(NAN);
}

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
    const std::string model = save(unstableModel(), "unstable.zvf");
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
         "", "Cannot create file \"" + (tables / "C.csv").string() + "\". Is a directory\n\n"},
        {"the disk full after H.csv", [] {}, "trap '' XFSZ; prlimit --fsize=" + std::to_string(limit) + " ",
         "Cannot write file \"" + (tables / "C.csv").string() + "\". File too large\n\n"},
    };
    for (const Case& c : cases) {
        fs::remove(tables / "C.csv");
        // The earlier set has an export the new run does not write: it stays too.
        ASSERT_EQ(run("--statistics all " + first + " " + tables.string()), 0) << err;
        c.hinder();
        const auto before = contents(tables);
        EXPECT_EQ(run(second + " " + tables.string(), c.prefix), 1) << c.what;
        EXPECT_EQ(err, c.message) << c.what;
        EXPECT_EQ(changedNames(before, contents(tables)), std::vector<std::string>{})
            << c.what << ": nothing replaced, no temporary left";
    }
}

// In a shared folder (mode 1777, as /tmp) a user may not take away another
// user's file. When one file of the earlier set cannot be replaced, or an
// earlier export the new run does not write cannot be removed, no file is:
// the folder holds the earlier set whole. A file the system refuses to rename
// though the folder's rules allow it (marked immutable) has the files already
// set aside put back.
TEST_F(Runner, ARefusedRenameLeavesTheEarlierSetWhole) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs files of another user: runs when the tests run as root";
    const fs::path shared = dir / "shared";
    const std::string first = save(smallModel(), "first.zvf");
    zova::Model higherTide = smallModel();
    higherTide.setText("am2_1", "2");
    const std::string second = save(higherTide, "second.zvf");

    auto setImmutable = [](const fs::path& p, bool on) {
        const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0) ::close(fd);
        return done;
    };
    struct stat st {};
    struct Case {
        const char* file;  // of the earlier set, kept from the new run
        bool immutable;    // else another user's
        const char* says;
    };
    for (const Case& c :
         {Case{"V.csv", false, "Cannot create file"}, Case{"statistics.txt", false, "Cannot remove file"},
          Case{"V.csv", true, "Cannot create file"}}) {
        SCOPED_TRACE(std::string(c.file) + (c.immutable ? ", immutable" : ", another user's"));
        fs::remove_all(shared);
        fs::create_directories(shared);
        ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
        ASSERT_EQ(runAsNobody("--statistics all " + first + " " + shared.string()), 0) << err;
        ASSERT_EQ(::lstat((shared / "H.csv").c_str(), &st), 0);
        ASSERT_EQ(st.st_uid, kNobody) << "the earlier set is nobody's";
        if (c.immutable) {
            if (!setImmutable(shared / c.file, true)) GTEST_SKIP() << "the file system keeps no immutable flag";
        } else {
            ASSERT_EQ(::chown((shared / c.file).c_str(), 0, 0), 0);
        }
        const auto before = contents(shared);
        const int status =
            c.immutable ? run(second + " " + shared.string()) : runAsNobody(second + " " + shared.string());
        if (c.immutable) setImmutable(shared / c.file, false);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(err, std::string(c.says) + " \"" + (shared / c.file).string() + "\". Operation not permitted\n\n");
        EXPECT_EQ(changedNames(before, contents(shared)), std::vector<std::string>{})
            << "nothing replaced or removed, no temporary left";
    }
}

// The runner's own exports that a run does not write go when its set is put
// in place: a folder never holds one run's tables beside another's exports.
// Nothing else in the folder is touched.
TEST_F(Runner, ALaterRunRemovesTheExportsItDoesNotWrite) {
    const fs::path out = dir / "out";
    const std::string first = save(smallModel(), "first.zvf");
    zova::Model higherTide = smallModel();
    higherTide.setText("am2_1", "2");
    const std::string second = save(higherTide, "second.zvf");
    ASSERT_EQ(run("--series H1 --statistics all --nodes 1 --harmonics all " + first + " " + out.string()), 0) << err;
    for (const char* name : {"series.txt", "statistics.txt", "nodes.txt", "harmonics.csv"})
        ASSERT_TRUE(fs::exists(out / name)) << name;
    // Files of the comparison options, the user's own, and a folder of an export's name.
    for (const char* name : {"skill.csv", "compare.csv", "calibration.txt", "calibrated.zvf", "notes.txt", "H.csv.bak"})
        std::ofstream(out / name) << name;
    fs::create_directory(out / "sub");
    const auto before = contents(out);

    ASSERT_EQ(run(second + " " + out.string()), 0) << err;
    auto after = contents(out);
    EXPECT_EQ(changedNames(before, after),
              (std::vector<std::string>{"C.csv", "H.csv", "Q.csv", "V.csv", "calibrated.zvf", "calibration.txt",
                                        "compare.csv", "harmonics.csv", "nodes.txt", "series.txt", "skill.csv",
                                        "statistics.txt"}));
    for (const char* kept : {"notes.txt", "H.csv.bak", "sub"}) EXPECT_EQ(after[kept], before.at(kept)) << kept;
    EXPECT_EQ(after.size(), 7u) << "the tables and the three of the user";

    // A run that asks for one export keeps it; a folder in an export's place is left alone.
    fs::create_directory(out / "nodes.txt");
    ASSERT_EQ(run("--statistics all " + first + " " + out.string()), 0) << err;
    after = contents(out);
    EXPECT_EQ(after.count("statistics.txt"), 1u);
    EXPECT_EQ(after["nodes.txt"], "(folder)");
    EXPECT_EQ(after.size(), 9u);
}

// A write that fails takes away the folders the run made for its files,
// deepest first, once its temporaries are gone; a folder that was there stays.
TEST_F(Runner, AFailedWriteLeavesNoFolderItMade) {
    const std::string model = save(smallModel(), "m.zvf");
    fs::create_directories(dir / "there");
    const fs::path out = dir / "there" / "a" / "b" / "c";
    EXPECT_EQ(run(model + " " + out.string(), "trap '' XFSZ; prlimit --fsize=1000 "), 1);
    EXPECT_EQ(err, "Cannot write file \"" + (out / "H.csv").string() + "\". File too large\n\n");
    EXPECT_TRUE(fs::is_directory(dir / "there"));
    EXPECT_FALSE(fs::exists(dir / "there" / "a"));
    EXPECT_EQ(contents(dir / "there").size(), 0u);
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

TEST_F(Runner, AModelThatCannotBeReadIsRefused) {
    fs::create_directories(dir / "folder.zvf");
    EXPECT_EQ(run((dir / "folder.zvf").string() + " " + (dir / "t").string()), 1);
    EXPECT_EQ(err, "File does not exist.\n\n");
    EXPECT_FALSE(fs::exists(dir / "t"));

    // The superuser reads a file without read permission: an ordinary user runs this.
    const std::string locked = save(smallModel(), "locked.zvf");
    fs::permissions(locked, fs::perms::none);
    EXPECT_EQ(runAsNobody(locked + " " + (dir / "t").string()), 1);
    EXPECT_EQ(err, "Cannot open file \"" + locked + "\". Permission denied\n\n");
    EXPECT_FALSE(fs::exists(dir / "t"));
}

// A frictionless channel 50 km long and 10 m deep, closed at its far end,
// under an M2 tide of 2 cm at boundary A: theory gives the standing wave
// a cos(k (L - x)) / cos(k L) with k = omega / sqrt(g h), so the far end
// moves 1 / cos(kL) = 1.318 times the boundary. Without friction nothing
// damps the basin's free oscillations (a quarter wave of 5.6 h), so the run
// starts from that standing wave at rest at high water instead of from still
// water: the model's own departure from theory is all that can set them off.
TEST_F(Runner, AFrictionlessClosedChannelAmplifiesM2AsTheStandingWave) {
    const double L = 50000, depth = 10, a = 0.02;
    const double omega = 28.9841 * M_PI / 180 / 3600;  // rad/s
    const double k = omega / std::sqrt(9.81 * depth);
    ASSERT_NEAR(1 / std::cos(k * L), 1.318, 5e-4);
    zova::testing::ModelBuilder b;
    const int n = 50;
    for (int i = 1; i <= n; ++i) {
        zova::TBranchRecord r = zova::testing::channel(-depth, 100, L / n, 1e6);
        r.initialWaterLevel = a * std::cos(k * (L - i * L / n)) / std::cos(k * L);
        b.branch(r);
    }
    // M2's equilibrium argument on 01/01/2000 is 136.4864 degrees: that phase puts high water at time 0.
    b.run("01/01/2000", "00:00", "10", "10", "4").m2(a, 136.4864);
    ASSERT_EQ(run(save(b, "closed.zvf") + " " + (dir / "t").string()), 0) << err;
    EXPECT_EQ(err, "");

    // Half the range over the last four M2 periods (4 x 12.42 h = 298 outputs of 10 minutes).
    const auto h = readTable(dir / "t" / "H.csv");
    ASSERT_EQ(h.size(), 4u * 144 + 1);
    auto halfRange = [&](int column) {
        double lo = 1e9, hi = -1e9;
        for (std::size_t r = h.size() - 298; r < h.size(); ++r) {
            lo = std::min(lo, number(h[r].at(column)));
            hi = std::max(hi, number(h[r].at(column)));
        }
        return (hi - lo) / 2;
    };
    EXPECT_NEAR(halfRange(1), a, a * 0.001);
    EXPECT_NEAR(halfRange(n + 1) / halfRange(1), 1 / std::cos(k * L), 0.01 / std::cos(k * L));
}

// A river of 100 m3/sec through 20 km of channel 100 m wide, 10 m deep, Chezy
// 50, into a boundary A at level 0: in the steady state every branch carries
// the river, and the level falls toward A by the Chezy slope
// S = Q^2 / (C^2 A^2 R) with A = 1000 m2 and R = A / (B + 2 d) = 1000 / 120 m,
// 4.8e-7, or 9.6 mm over the channel.
TEST_F(Runner, ASteadyRiverCarriesItsDischargeDownTheChezySlope) {
    const double Q = 100, C = 50, B = 100, d = 10, L = 20000;
    zova::TBranchRecord r = zova::testing::channel(-d, B, L / 10, C);
    r.initialDischarge = Q;
    const zova::Model m =
        zova::testing::ModelBuilder().branches(10, r).run("01/01/2000", "00:00", "60", "30", "2").river("100");
    ASSERT_EQ(run(save(m, "river.zvf") + " " + (dir / "t").string()), 0) << err;
    EXPECT_EQ(err, "");

    const auto q = readTable(dir / "t" / "Q.csv");
    const auto h = readTable(dir / "t" / "H.csv");
    ASSERT_EQ(q.size(), 49u);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(q.back().at(k), "100.00") << "branch " << k;
    const double area = B * d, radius = area / (B + 2 * d);
    const double drop = L * Q * Q / (C * C * area * area * radius);
    EXPECT_NEAR(drop, 9.6e-3, 1e-5);
    EXPECT_EQ(h.back().at(1), "0.000000");
    EXPECT_NEAR(number(h.back().at(11)) - number(h.back().at(1)), drop, 0.03 * drop);
    for (int i = 2; i <= 11; ++i) EXPECT_GT(number(h.back().at(i)), number(h.back().at(i - 1))) << "node " << i;
}

TEST_F(Runner, ArgumentsAndHelp) {
    EXPECT_EQ(run("--help"), 0);
    EXPECT_NE(out.find("usage: zova-run [--answer-no] MODEL.zvf OUTDIR"), std::string::npos);
    // Every option is listed with the others, before the exit statuses.
    const auto exitStatus = out.find("Exit status:");
    ASSERT_NE(exitStatus, std::string::npos);
    for (const char* option : {"--answer-no", "--series CODES", "--series-rows ROWS", "--statistics ROWS",
                               "--nodes ITEMS", "--harmonics ROWS", "--help"})
        EXPECT_LT(out.find(option), exitStatus) << option;
    EXPECT_EQ(run(""), 2);
    EXPECT_NE(err.find("usage:"), std::string::npos);
    EXPECT_EQ(run("a.zvf"), 2);
    EXPECT_EQ(run("--frobnicate a.zvf out"), 2);
}

// The options that take result rows read them alike: all or FIRST-LAST, and
// each fault refused in the same words whichever option it came with.
TEST_F(Runner, EveryRowsOptionRefusesAFaultInTheSameWords) {
    const std::string model = save(smallModel(), "small.zvf");  // 24 data rows
    const struct {
        const char* option;
        const char* before;  // what the option needs beside it
    } options[] = {{"--series-rows", "--series H1 "}, {"--statistics", ""}, {"--harmonics", ""}};
    const struct {
        const char* rows;
        const char* says;  // after "zova-run: OPTION"
    } faults[] = {
        {"9-5", " 9-5: FIRST comes after LAST"},
        {"x", " x: not all or FIRST-LAST"},
        {"7", " 7: not all or FIRST-LAST"},
        {"All", " All: not all or FIRST-LAST"},
        {"-2-5", " -2-5: not all or FIRST-LAST"},
        {"20-25", " 20-25 lies outside the tables (rows 1-24)"},
        {"0-3", " 0-3 lies outside the tables (rows 1-24)"},
    };
    for (const auto& o : options) {
        for (const auto& f : faults) {
            const std::string args = std::string(o.before) + o.option + " " + f.rows;
            EXPECT_EQ(run(args + " " + model + " " + (dir / "t").string()), 2) << args;
            EXPECT_EQ(err.substr(0, err.find('\n')), "zova-run: " + std::string(o.option) + f.says) << args;
            EXPECT_FALSE(fs::exists(dir / "t")) << args;
        }
        const std::string all = std::string(o.before) + o.option + " all";
        EXPECT_EQ(run(all + " " + model + " " + (dir / "all").string()), 0) << all << "\n" << err;
        EXPECT_EQ(run(model + " " + (dir / "t").string() + " " + o.before + o.option), 2) << o.option;
        EXPECT_EQ(err.substr(0, err.find('\n')), "zova-run: " + std::string(o.option) + " needs a value");
    }
}

}  // namespace
