// zova-run's progress line: its text, its updates in place, and where it
// shows: on a terminal (a pseudo-terminal here), never in a pipe or a file.
#include "cli/progressline.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "model/modelfile.h"
#include "support/modelbuilder.h"

namespace {

namespace fs = std::filesystem;
using zova::cli::ProgressLine;
using zova::cli::progressText;

// The percentage is step × 100 / total, rounded down. 160 / 240 is 66.67 and shows 66; 2 / 240 is
// 0.83 and shows 0; 100% appears only when step reaches total.
TEST(ProgressText, IsThePercentageDoneRoundedDown) {
    const struct {
        long long step, total;
        const char* text;
    } cases[] = {
        {0, 240, "Calculating... 0%"},
        {2, 240, "Calculating... 0%"},
        {160, 240, "Calculating... 66%"},
        {240, 240, "Calculating... 100%"},
        {28'511'999, 28'512'000, "Calculating... 99%"},  // step × 100 beyond 32 bits
    };
    for (const auto& c : cases) EXPECT_EQ(progressText(c.step, c.total), c.text) << c.step << "/" << c.total;
}

// The second constructor argument says whether the stream is a terminal. Steps 0, 1, 2, 3 and 200
// of 200 are 0%, 0%, 1%, 1% and 100%, so only three texts are written, each after "\r". A clear
// writes "\r", 19 blanks (the length of "Calculating... 100%") and "\r". A clear with nothing
// shown, first or repeated, writes nothing.
TEST(ProgressLine, RewritesOnlyWhenThePercentageChangesAndClearsItself) {
    std::ostringstream out;
    ProgressLine line(out, true);
    line.clear();  // nothing shown yet: nothing to clear
    for (long long step : {0, 1, 2, 3, 200}) line.update(step, 200);
    line.clear();
    line.clear();
    EXPECT_EQ(out.str(), "\rCalculating... 0%\rCalculating... 1%\rCalculating... 100%\r" + std::string(19, ' ') + "\r");
}

// A repeated text is not written again. The 20-character second text is followed by 19 blanks,
// covering the tail of the 39-character first one. The clear then blanks all 39 characters, the
// longest text shown.
TEST(ProgressLine, ShowsATextOnlyWhenItChangesAndBlanksTheLongestTail) {
    std::ostringstream out;
    ProgressLine line(out, true);
    line.show("Calibrating... run 1 (factor 1.0000) 0%");
    line.show("Calibrating... run 1 (factor 1.0000) 0%");
    line.show("Calibrating... run 2");
    line.clear();
    EXPECT_EQ(out.str(), "\rCalibrating... run 1 (factor 1.0000) 0%\rCalibrating... run 2" + std::string(19, ' ') +
                             "\r" + std::string(39, ' ') + "\r");
    // With the terminal flag off, both show and clear write nothing.
    std::ostringstream quiet;
    ProgressLine off(quiet, false);
    off.show("Calibrating...");
    off.clear();
    EXPECT_EQ(quiet.str(), "");
}

TEST(ProgressLine, WritesNothingWhenNotOnATerminal) {
    std::ostringstream out;
    ProgressLine line(out, false);
    line.update(1, 2);
    line.clear();
    EXPECT_EQ(out.str(), "");
}

// What a terminal shows of the bytes: "\r" returns to the start of the line,
// which later characters overwrite; "\n" starts a new line.
std::vector<std::string> screenLines(const std::string& bytes) {
    std::vector<std::string> lines(1);
    std::size_t column = 0;
    for (char c : bytes) {
        if (c == '\r') {
            column = 0;
        } else if (c == '\n') {
            lines.emplace_back();
            column = 0;
        } else {
            std::string& line = lines.back();
            if (column < line.size()) line[column] = c;
            else line.push_back(c);
            ++column;
        }
    }
    return lines;
}

// Removes trailing blanks. A line of only blanks becomes empty, because find_last_not_of gives
// npos and npos + 1 wraps to 0.
std::string trimmedRight(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

class RunnerProgress : public ::testing::Test {
protected:
    void SetUp() override {
        // Uses a folder named by the process id, emptied before each test and removed after it.
        dir = fs::temp_directory_path() / ("zova-progress-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string save(const zova::Model& m) {
        const std::string path = (dir / "model.zvf").string();
        // writeModelFile returns a value only on failure, so a value here fails the test.
        EXPECT_FALSE(zova::writeModelFile(path, m, false).has_value());
        return path;
    }

    // Runs zova-run on a pseudo-terminal; returns everything it wrote there.
    std::string runOnTerminal(const std::string& model, int& exitStatus, const std::vector<std::string>& options = {}) {
        termios raw{};
        ::cfmakeraw(&raw);  // bytes as written: no "\n" made into "\r\n"
        int master = -1;
        const std::string outdir = (dir / "tables").string();
        // forkpty gives the child the pseudo-terminal as its terminal and the parent the master
        // side. The child runs zova-run with the options placed before the model and output
        // folder, and exits with 127 if execv fails.
        const pid_t pid = ::forkpty(&master, nullptr, &raw, nullptr);
        if (pid == 0) {
            std::vector<char*> argv{const_cast<char*>("zova-run")};
            for (const std::string& option : options) argv.push_back(const_cast<char*>(option.c_str()));
            argv.push_back(const_cast<char*>(model.c_str()));
            argv.push_back(const_cast<char*>(outdir.c_str()));
            argv.push_back(nullptr);
            ::execv(ZOVA_RUN, argv.data());
            ::_exit(127);
        }
        std::string bytes;
        // If the fork fails, nothing is read and exitStatus keeps the caller's value.
        if (pid < 0) return bytes;
        char buf[4096];
        // Reads the master until it returns 0 or an error other than EINTR; EINTR is retried.
        for (;;) {
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0) bytes.append(buf, static_cast<std::size_t>(n));
            else if (n < 0 && errno == EINTR) continue;
            else break;  // EIO once the terminal's other side is closed
        }
        ::close(master);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The status is -1 when the child did not exit normally.
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return bytes;
    }

    static zova::Model dayModel() {
        return zova::testing::ModelBuilder().branches(2, zova::testing::channel(-8, 300, 4000)).hourlyFor(1).m2(1);
    }

    fs::path dir;
};

// The bytes must begin with the 0% text. The number after each "Calculating... " prefix (15
// characters) must rise. At least 50 such texts must appear, the last at 90 or above, and the
// screen must end as one blank line.
TEST_F(RunnerProgress, ATerminalSeesThePercentageRiseInPlaceThenAClearLine) {
    int status = -1;
    const std::string bytes = runOnTerminal(save(dayModel()), status);
    ASSERT_EQ(status, 0) << bytes;
    EXPECT_EQ(bytes.rfind("\rCalculating... 0%", 0), 0u) << bytes;
    int last = -1, shown = 0;
    for (std::size_t at = 0; (at = bytes.find("Calculating... ", at)) != std::string::npos; ++at, ++shown) {
        const int percent = std::atoi(bytes.c_str() + at + 15);
        EXPECT_GT(percent, last) << "each percentage once, rising";
        last = percent;
    }
    EXPECT_GE(shown, 50) << bytes;
    EXPECT_GE(last, 90) << bytes;
    EXPECT_EQ(screenLines(bytes).size(), 1u) << "all on one line";
    EXPECT_EQ(trimmedRight(screenLines(bytes).back()), "") << "cleared at the end";
    EXPECT_TRUE(fs::exists(dir / "tables" / "C.csv"));
}

TEST_F(RunnerProgress, AMessageAfterTheLoopStartsOnACleanLine) {
    zova::Model m = dayModel();
    m.setText("Edit7", "1");  // hour-long steps over 50 m branches: unstable
    m.branches.records[0].length = 50;
    m.branches.records[1].length = 50;
    int status = -1;
    const std::string bytes = runOnTerminal(save(m), status);
    // Exit status 3 marks the stop for instability.
    EXPECT_EQ(status, 3) << bytes;
    ASSERT_NE(bytes.find("Calculating... "), std::string::npos) << bytes;
    // The progress text was shown, yet no screen line still holds it, so the line was cleared
    // before the message was written.
    for (const std::string& line : screenLines(bytes)) EXPECT_EQ(line.find("Calculating"), std::string::npos) << line;
    EXPECT_NE(bytes.find("Calculation has stopped because of instability."), std::string::npos);
}

// The calibration's search on the terminal: run after run, each with its
// factor and percentage, then the best so far; cleared at the end.
TEST_F(RunnerProgress, ATerminalSeesTheCalibrationSearch) {
    const std::string model = save(dayModel());
    const fs::path observed = dir / "h2.csv";
    // Observations for node 2, given as date/time,value lines ending in CR LF.
    std::ofstream(observed, std::ios::binary) << "01/01/2000 03:00,0.5\r\n01/01/2000 06:00,-0.5\r\n";
    int status = -1;
    const std::string bytes = runOnTerminal(model, status, {"--calibrate", "--observed", "2=" + observed.string()});
    ASSERT_EQ(status, 0) << bytes;
    // The search begins with run 1 at factor 1.0000 and 0%. Later runs show their own factor,
    // followed by the best factor so far with its RMSE.
    EXPECT_EQ(bytes.rfind("\rCalibrating... run 1 (factor 1.0000) 0%", 0), 0u) << bytes;
    EXPECT_NE(bytes.find("Calibrating... run 2 (factor "), std::string::npos) << bytes;
    EXPECT_NE(bytes.find(", best 1.0000 (RMSE "), std::string::npos) << bytes;
    EXPECT_EQ(screenLines(bytes).size(), 1u) << "all on one line";
    EXPECT_EQ(trimmedRight(screenLines(bytes).back()), "") << "cleared at the end";
    EXPECT_TRUE(fs::exists(dir / "tables" / "calibration.txt"));
}

TEST_F(RunnerProgress, NeverInAPipeOrAFile) {
    const std::string model = save(dayModel());
    const std::string tables = (dir / "tables").string();
    // "2>&1 >/dev/null" sends standard error into the pipe and standard output to /dev/null. The
    // piped file therefore holds only what zova-run wrote to standard error.
    const std::string toPipe =
        std::string(ZOVA_RUN) + " " + model + " " + tables + " 2>&1 >/dev/null | cat >" + (dir / "piped").string();
    const std::string toFile = std::string(ZOVA_RUN) + " " + model + " " + tables + " 2>" + (dir / "filed").string();
    for (const std::string& command : {toPipe, toFile}) ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // Both files must be empty: when standard error is not a terminal, a successful run writes
    // nothing to it.
    for (const char* name : {"piped", "filed"}) EXPECT_EQ(fs::file_size(dir / name), 0u) << name;
}

}  // namespace
