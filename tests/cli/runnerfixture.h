// zova-run driven as a program: a fresh output folder per test, the exit
// status and what the runner wrote to standard output and standard error.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/modelfile.h"
#include "support/modelbuilder.h"

namespace zova::testing {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of an export (CR LF ends), and the comma-separated fields of a line.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

inline std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (std::size_t end; (end = line.find(',', at)) != std::string::npos; at = end + 1)
        fields.push_back(line.substr(at, end - at));
    fields.push_back(line.substr(at));
    return fields;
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
        const std::string cmd = prefix + std::string(ZOVA_RUN) + " " + args + " >" + (dir / "stdout").string() + " 2>" +
                                (dir / "stderr").string();
        const int status = std::system(cmd.c_str());
        err = readFile(dir / "stderr");
        out = readFile(dir / "stdout");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static constexpr uid_t kNobody = 65534;
    static constexpr gid_t kNogroup = 65534;

    // Runs zova-run as run() does, with an ordinary user's rights: as nobody
    // when the tests run as root (who is refused nothing by permissions).
    int runAsNobody(const std::string& args) {
        if (::geteuid() != 0) return run(args);
        const std::string outPath = (dir / "stdout").string(), errPath = (dir / "stderr").string();
        const std::string cmd = std::string(ZOVA_RUN) + " " + args;
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The output files are opened before the rights are dropped: nobody may not write here.
            const int o = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(126);
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0) ::_exit(126);
            ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        err = readFile(dir / "stderr");
        out = readFile(dir / "stdout");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string save(const zova::Model& m, const std::string& name) {
        const std::string path = (dir / name).string();
        EXPECT_FALSE(zova::writeModelFile(path, m, false).has_value());
        return path;
    }

    // Two 50 m branches stepped an hour at a time for three days: unstable
    // within the first day, so the tables are cut back.
    static zova::Model unstableModel() {
        zova::Model m = smallModel();
        m.setText("Edit7", "1");
        m.setText("Edit67", "3");
        m.branches.records[0].length = 50;
        m.branches.records[1].length = 50;
        return m;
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

}  // namespace zova::testing
