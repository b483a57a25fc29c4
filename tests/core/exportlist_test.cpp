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
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(&list[0]->file(), &kStatisticsExport);
    EXPECT_EQ(&list[1]->file(), &kNodesExport);
    EXPECT_EQ(&list[2]->file(), &kSeriesExport);
    EXPECT_EQ(&list[3]->file(), &kHarmonicsExport);
    std::set<std::string> options;
    for (const auto& e : list) {
        EXPECT_FALSE(e->asked()) << e->file().option;
        for (const char* option : {"--series", "--series-rows", "--statistics", "--nodes", "--harmonics"})
            if (e->reads(option)) EXPECT_TRUE(options.insert(option).second) << option << " read twice";
    }
    EXPECT_EQ(options.size(), 5u);
}

// The names a run removes when it does not write them: every export's file,
// read from the list, and the comparison's files; each once, no table.
TEST(ExportList, TheRunnerFileNamesAreTheListsFilesAndTheComparisons) {
    const std::vector<std::string> names = runnerFileNames();
    std::vector<std::string> expected;
    for (const auto& e : runnerExports()) expected.emplace_back(e->file().fileName);
    for (const char* name : {"skill.csv", "compare.csv", "calibration.txt", "calibrated.zvf"}) {
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) expected.emplace_back(name);
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "each once";
    for (const char* table : {"H.csv", "Q.csv", "V.csv", "C.csv"})
        EXPECT_EQ(std::count(names.begin(), names.end(), table), 0) << table;
    for (const char* name : {"series.txt", "statistics.txt", "nodes.txt", "harmonics.csv"})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
}

}  // namespace
}  // namespace zova
