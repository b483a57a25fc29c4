// The export list: each export's option, file name and save dialog, as the
// windows' save commands and zova-run use them.
#include "exports/exportlist.h"
#include "exports/runnerfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace zova {
namespace {

TEST(ExportList, EachExportHasItsOptionFileAndSaveDialog) {
    struct Case {
        const Export& file;
        const char* option;
        const char* fileName;
        const char* title;
        const char* filter;
        const char* extension;
        const char* folder;
    };
    const Case cases[] = {
        {kSeriesExport, "--series", "series.txt", "", "textfile (*.txt)|*.txt", "txt", "c:"},
        {kStatisticsExport, "--statistics", "statistics.txt", "Save statistics graph data ", "textfile (*.txt)|*.txt",
         "txt", "d:"},
        {kNodesExport, "--nodes", "nodes.txt", "", "textfile (*.txt)|*.txt", "txt", "C:"},
        // harmonics.csv is offered as CSV first, a text file besides.
        {kHarmonicsExport, "--harmonics", "harmonics.csv", "Save tidal analysis",
         "CSV file (*.csv)|*.csv|textfile (*.txt)|*.txt", "csv", "C:"},
        {kSkillExport, "--observed", "skill.csv", "Save skill figures", "CSV file (*.csv)|*.csv|textfile (*.txt)|*.txt",
         "csv", "C:"},
        {kCompareExport, "--compare", "compare.csv", "Save comparison of runs",
         "CSV file (*.csv)|*.csv|textfile (*.txt)|*.txt", "csv", "C:"},
        {kCalibrationExport, "--calibrate", "calibration.txt", "", "textfile (*.txt)|*.txt", "txt", "C:"},
        {kCalibratedModelExport, "--calibrate", "calibrated.zvf", "", "zvf files (*.zvf)|*.zvf", "zvf", "C:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        EXPECT_EQ(c.file.option, c.option);
        EXPECT_EQ(c.file.fileName, c.fileName);
        const FileDialogOptions dialog = c.file.saveDialog();
        EXPECT_EQ(dialog.title, c.title);
        EXPECT_EQ(dialog.filter, c.filter);
        EXPECT_EQ(dialog.defaultExtension, c.extension);
        EXPECT_EQ(dialog.initialFolder, c.folder);
        EXPECT_TRUE(dialog.initialFileName.empty());
        EXPECT_FALSE(dialog.confirmOverwrite);
    }
}

TEST(ExportList, TheRunnerReadsEveryExportOnceInTheOrderItChecksThem) {
    const auto list = runnerExports();
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(&list[0]->file(), &kStatisticsExport);
    EXPECT_EQ(&list[1]->file(), &kNodesExport);
    EXPECT_EQ(&list[2]->file(), &kSeriesExport);
    EXPECT_EQ(&list[3]->file(), &kHarmonicsExport);
    EXPECT_EQ(&list[4]->file(), &kSkillExport);
    EXPECT_EQ(&list[5]->file(), &kCalibrationExport);
    EXPECT_EQ(&list[6]->file(), &kCalibratedModelExport);
    EXPECT_EQ(&list[7]->file(), &kCompareExport);
    std::set<std::string> options, files;
    for (const auto& e : list) {
        EXPECT_FALSE(e->asked()) << e->file().option;
        EXPECT_TRUE(files.insert(std::string(e->file().fileName)).second) << e->file().fileName << " twice";
        for (const char* option : {"--series", "--series-rows", "--statistics", "--nodes", "--harmonics", "--observed",
                                   "--calibrate", "--compare"})
            if (e->reads(option)) {
                EXPECT_TRUE(options.insert(option).second) << option << " read twice";
            }
    }
    EXPECT_EQ(options.size(), 8u);
}

// --calibrate is a switch: it takes no value, and asks for both of its files.
TEST(ExportList, CalibrateIsASwitchThatNeedsObservationsAndAsksForBothItsFiles) {
    auto list = runnerExports();
    RunnerExport& calibration = *list[5];
    EXPECT_TRUE(calibration.isSwitch("--calibrate"));
    EXPECT_FALSE(list[4]->isSwitch("--observed"));
    EXPECT_FALSE(calibration.read("--calibrate", std::nullopt).has_value());
    EXPECT_TRUE(calibration.asked());
    EXPECT_TRUE(list[6]->asked()) << "calibrated.zvf";
    EXPECT_TRUE(calibration.makesTheRun());
    EXPECT_EQ(calibration.finish(), "--calibrate needs at least one --observed NODE=FILE");
    EXPECT_FALSE(list[4]->read("--observed", "3=h3.csv").has_value());
    EXPECT_FALSE(calibration.finish().has_value());
    EXPECT_TRUE(list[4]->asked());
    for (const char* wrong : {"3", "=h3.csv", "0=h3.csv", "x=h3.csv", "3="})
        EXPECT_EQ(list[4]->read("--observed", std::string(wrong)),
                  "--observed needs NODE=FILE (a node number, then the file), not " + std::string(wrong));
}

// The names a run removes when it does not write them: every export's file,
// read from the list, and the comparison's files; each once, no table.
TEST(ExportList, TheRunnerFileNamesAreTheListsFilesAndTheComparisons) {
    const std::vector<std::string> names = runnerFileNames();
    std::vector<std::string> expected;
    for (const auto& e : runnerExports()) expected.emplace_back(e->file().fileName);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "each once";
    for (const char* table : {"H.csv", "Q.csv", "V.csv", "C.csv"})
        EXPECT_EQ(std::count(names.begin(), names.end(), table), 0) << table;
    for (const char* name : {"series.txt", "statistics.txt", "nodes.txt", "harmonics.csv", "skill.csv", "compare.csv",
                             "calibration.txt", "calibrated.zvf"})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
}

}  // namespace
}  // namespace zova
