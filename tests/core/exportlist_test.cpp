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

// Each case pairs an export with its expected option, file name and save-dialog fields. Both
// calibration exports share "--calibrate", so an option alone does not identify one export. The
// folders are compared as exact strings, so "c:", "d:" and "C:" all differ.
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
    // Series and statistics each have their own lower-case folder; every other export opens at
    // "C:".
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
        // No export proposes a file name in its dialog or asks before overwriting.
        EXPECT_TRUE(dialog.initialFileName.empty());
        EXPECT_FALSE(dialog.confirmOverwrite);
    }
}

// The list is checked index by index, because the runner checks the exports in this order. A
// second insert of the same name into the set returns false, which catches any file name used
// twice.
TEST(ExportList, TheRunnerWritesEveryExportOnceInTheOrderItChecksThem) {
    const auto& list = kRunnerExports;
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[0], &kStatisticsExport);
    EXPECT_EQ(list[1], &kNodesExport);
    EXPECT_EQ(list[2], &kSeriesExport);
    EXPECT_EQ(list[3], &kHarmonicsExport);
    EXPECT_EQ(list[4], &kSkillExport);
    EXPECT_EQ(list[5], &kCalibrationExport);
    EXPECT_EQ(list[6], &kCalibratedModelExport);
    EXPECT_EQ(list[7], &kCompareExport);
    std::set<std::string> files;
    for (const Export* e : list) EXPECT_TRUE(files.insert(std::string(e->fileName)).second) << e->fileName << " twice";
}

// The names a run removes when it does not write them: every export's file,
// read from the list, and the comparison's files; each once, no table.
TEST(ExportList, TheRunnerFileNamesAreTheListsFilesAndTheComparisons) {
    // runnerFileNames must equal the list's file names in the list's own order. The four result
    // tables must never appear among them, and each export file must appear exactly once.
    const std::vector<std::string> names = runnerFileNames();
    std::vector<std::string> expected;
    for (const Export* e : kRunnerExports) expected.emplace_back(e->fileName);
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
