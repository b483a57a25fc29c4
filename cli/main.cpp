// zova-run: opens a model file as the program's Open does, runs "Calculate
// time series" on it and writes the four result tables as H.csv, Q.csv,
// V.csv and C.csv. Messages go to standard error; questions are answered Yes,
// or No with --answer-no.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "model/modelfile.h"
#include "simulation/run.h"
#include "simulation/tabletext.h"

namespace {

constexpr const char* kUsage =
    "usage: zova-run [--answer-no] MODEL.zvf OUTDIR\n"
    "  Opens MODEL.zvf, runs \"Calculate time series\" and writes OUTDIR/H.csv, Q.csv, V.csv and C.csv.\n"
    "  Messages and questions go to standard error; questions are answered Yes, or No with --answer-no.\n"
    "  Exit status: 0 run completed, 3 stopped by instability, 1 model not loaded or run not done,\n"
    "  2 wrong arguments.\n";

enum ExitCode { kCompleted = 0, kNotRun = 1, kUsageError = 2, kUnstable = 3 };

class StderrUserInterface : public zova::UserInterface {
public:
    explicit StderrUserInterface(bool answer) : answer_(answer) {}
    void message(const std::string& text, zova::BoxIcon) override { show(text); }
    void error(const std::string& text) override { show(text); }
    bool question(const std::string& text, zova::BoxIcon) override {
        show(text);
        return answer_;
    }
    std::optional<std::string> openFileName(const zova::FileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> saveFileName(const zova::FileDialogOptions&) override { return std::nullopt; }

private:
    static void show(const std::string& text) { std::cerr << text << "\n\n"; }
    bool answer_;
};

bool writeTables(const zova::RunResults& tables, const std::filesystem::path& dir, zova::UserInterface& ui) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::pair<const char*, const zova::ResultTable*> files[] = {
        {"H.csv", &tables.grid_H}, {"Q.csv", &tables.grid_Q}, {"V.csv", &tables.grid_V}, {"C.csv", &tables.grid_C}};
    for (const auto& [name, table] : files) {
        const std::filesystem::path path = dir / name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        zova::writeTableText(*table, out);
        out.close();
        if (!out) {
            ui.error("Cannot create file \"" + path.string() + "\".");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool answerNo = false;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return kCompleted;
        }
        if (arg == "--answer-no") {
            answerNo = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::cerr << "zova-run: unknown option " << arg << "\n" << kUsage;
            return kUsageError;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) {
        std::cerr << kUsage;
        return kUsageError;
    }

    StderrUserInterface ui(!answerNo);
    zova::Model model;
    const zova::LoadResult loaded = zova::loadModelFile(positional[0], model);
    if (loaded.status != zova::LoadStatus::Loaded) {
        ui.error(loaded.message);
        return kNotRun;
    }
    if (model.branches.count() == 0) {
        ui.message("No branches defined...  ", zova::BoxIcon::None);
        return kNotRun;
    }

    zova::RunResults results;
    zova::CalculationRun run(results);
    const zova::RunOutcome outcome = run.Calculate1Click(model, ui);
    if (outcome != zova::RunOutcome::Completed && outcome != zova::RunOutcome::Stopped) return kNotRun;
    if (!writeTables(results, positional[1], ui)) return kNotRun;
    return outcome == zova::RunOutcome::Stopped ? kUnstable : kCompleted;
}
