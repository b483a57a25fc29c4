// Export lines and file of a time series graph, the selected rows table and
// the texts of the bitmap save.
#include "results/timeseries/seriesexport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "exports/exportlist.h"
#include "exports/textexport.h"
#include "support/fakeui.h"
#include "support/resultsbuilder.h"

namespace zova {
namespace {

using testing::FakeUserInterface;
using testing::ResultsBuilder;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

class SeriesExport : public ::testing::Test {
protected:
    RunResults results = ResultsBuilder().branches(3).rows(30).build();
};

// Counts the fields of a line as its commas plus one, so a line with no comma counts 1.
int fields(const std::string& line) { return static_cast<int>(std::count(line.begin(), line.end(), ',')) + 1; }

TEST_F(SeriesExport, LinesOfARangeOfRows) {
    // Series codes are trimmed and upper-cased: " h2" becomes "H2" and "Q2 " becomes "Q2".
    const TimeSeriesTable table(results, Strings{" h2", "Q2 "});
    // Rows 10 to 20 inclusive give 11 data lines plus the header. Row 10 is 09:00 because row 1 is
    // 00:00.
    const Strings lines = exportLines(table, 10, 20);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "date/time,H2,Q2");
    EXPECT_EQ(lines[1], "01/01/2000 09:00,2.010000,-210.00");
    EXPECT_EQ(lines[11], "01/01/2000 19:00,2.020000,-220.00");
    for (const std::string& line : lines) EXPECT_EQ(fields(line), 3) << line;
}

TEST_F(SeriesExport, AllRowsFromTheFirstOutputRow) {
    // Row 30 lies 29 hours after the start: 02/01/2000 05:00.
    const TimeSeriesTable table(results, Strings{"M2 - A"});
    const Strings lines = exportLines(table, 1, 30);
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[0], "date/time,M2 - A");
    EXPECT_EQ(lines[1], "01/01/2000 00:00,1.01");
    EXPECT_EQ(lines[30], "02/01/2000 05:00,1.3");
}

TEST_F(SeriesExport, ATableWithoutSeriesGivesDatesAndCommas) {
    // H9 names no node of this table, so the header and each line end in an empty field.
    const TimeSeriesTable table(results, Strings{"H9"});
    EXPECT_EQ(exportLines(table, 1, 2), (Strings{"date/time,", "01/01/2000 00:00,", "01/01/2000 01:00,"}));
}

TEST_F(SeriesExport, ValuesAsTheTablesHoldThemWithoutOuterBlanks) {
    // The value text is copied as the table holds it. Outer blanks are cut, and "1E5" is not
    // turned into a number.
    results.grid_Q.setCell(1, 2, "   12.50 ");
    results.grid_Q.setCell(1, 3, "1E5");
    const TimeSeriesTable table(results, Strings{"Q1", "H1"});
    EXPECT_EQ(exportLines(table, 2, 3),
              (Strings{"date/time,Q1,H1", "01/01/2000 01:00,12.50,1.002000", "01/01/2000 02:00,1E5,1.003000"}));
}

TEST_F(SeriesExport, FileTextEndsEveryLineWithCrLf) {
    // The "time series" line comes first even when there are no lines.
    EXPECT_EQ(exportFileText({"date/time,H1", "01/01/2000 00:00,1.000000"}),
              "time series\r\ndate/time,H1\r\n01/01/2000 00:00,1.000000\r\n");
    EXPECT_EQ(exportFileText({}), "time series\r\n");
}

class ExportFile : public SeriesExport {
protected:
    void SetUp() override {
        // The process id keeps folders of test processes running at the same time apart. TearDown
        // removes the folder.
        dir = fs::temp_directory_path() / ("zova-export-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Binary mode reads the "\r\n" endings back byte for byte.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    FakeUserInterface ui;
};

TEST_F(ExportFile, WritesOverAnExistingFileWithoutAQuestion) {
    const fs::path file = dir / "series.txt";
    // The old file is longer than the new text, so an exact match shows that it was truncated.
    std::ofstream(file) << std::string(5000, 'x');
    // The fake dialog returns this name. With no queued name it acts as a cancel.
    ui.fileNames.push_back(file.string());
    const TimeSeriesTable table(results, Strings{"V1"});
    saveExport(ui, kSeriesExport, exportFileText(exportLines(table, 1, 2)));
    EXPECT_EQ(read(file), "time series\r\ndate/time,V1\r\n01/01/2000 00:00,0.100100\r\n01/01/2000 01:00,0.100200\r\n");
    EXPECT_TRUE(ui.shown.empty());
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].filter, "textfile (*.txt)|*.txt");
    EXPECT_EQ(ui.dialogs[0].defaultExtension, "txt");
    EXPECT_EQ(ui.dialogs[0].initialFolder, "c:");
    EXPECT_FALSE(ui.dialogs[0].confirmOverwrite);
}

TEST_F(ExportFile, CancelWritesNothingAndSaysNothing) {
    saveExport(ui, kSeriesExport, exportFileText({"date/time,"}));
    EXPECT_EQ(ui.dialogs.size(), 1u);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(ExportFile, AFileThatCannotBeCreatedIsReported) {
    // The "missing" folder is never created, so the file cannot be opened. rfind(..., 0) == 0
    // checks only the start of the message.
    const std::string name = (dir / "missing" / "series.txt").string();
    ui.fileNames.push_back(name);
    saveExport(ui, kSeriesExport, exportFileText({"date/time,"}));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, testing::Shown::Error);
    EXPECT_EQ(ui.shown[0].text.rfind("Cannot create file \"" + name + "\". ", 0), 0u) << ui.shown[0].text;
}

TEST_F(SeriesExport, BitmapTexts) {
    EXPECT_EQ(bitmapSavedMessage("/home/u/graph.bmp"), "file saved:  /home/u/graph.bmp");
    EXPECT_EQ(bitmapNotSavedMessage("graph.bmp"), "file graph.bmp could not be saved");
    // An empty name leaves the two spaces around it.
    EXPECT_EQ(bitmapNotSavedMessage(""), "file  could not be saved");
    const FileDialogOptions options = bitmapDialogOptions("/opt/zova");
    EXPECT_EQ(options.filter, "Bitmaps (*.bmp)|*.bmp");
    EXPECT_EQ(options.defaultExtension, "bmp");
    EXPECT_EQ(options.initialFolder, "/opt/zova");
}

TEST_F(SeriesExport, SelectedRowsOfASingleRowSelectionAreAllRows) {
    const TimeSeriesTable table(results, Strings{"H1", "Q2", "V3"});
    // A selection of one row stands for all 30 rows plus the header. Columns beyond the three
    // series, and rows past the last, read as empty.
    const SelectedRowsTable selected(table, 4, 4);
    EXPECT_EQ(selected.rowCount(), 31);
    EXPECT_EQ(selected.cell(0, 0), "Date time");
    EXPECT_EQ(selected.cell(1, 0), "     H1");
    EXPECT_EQ(selected.cell(3, 0), "    V3");
    EXPECT_EQ(selected.cell(0, 1), "01/01/2000 00:00");
    EXPECT_EQ(selected.cell(2, 30), "-230.00");
    for (int col = 4; col < 7; ++col) {
        EXPECT_EQ(selected.cell(col, 0), "") << col;
        EXPECT_EQ(selected.cell(col, 5), "") << col;
    }
    EXPECT_EQ(selected.cell(0, 31), "");
}

TEST_F(SeriesExport, SelectedRowsOfABlockAreThatBlock) {
    const TimeSeriesTable table(results, Strings{"H1"});
    // Rows 5 to 7 give three rows plus the header. tableRow maps selected row 1 back to table row
    // 5.
    const SelectedRowsTable selected(table, 5, 7);
    EXPECT_EQ(selected.rowCount(), 4);
    EXPECT_EQ(selected.tableRow(1), 5);
    EXPECT_EQ(selected.cell(0, 1), "01/01/2000 04:00");
    EXPECT_EQ(selected.cell(1, 3), "1.007000");
    EXPECT_EQ(selected.cell(0, 4), "");
}

// Pasted into a spreadsheet, the copy reads as a table: dates and names included.
TEST_F(SeriesExport, CopiedRowsCarryTheirDatesAndAHeaderOfTheSeriesCodes) {
    // The arguments are selected rows and columns. Row 1 is table row 5 (04:00). Cells are
    // separated by tabs and rows end in "\n". Columns without a series are dropped, and a first
    // row after the last row gives an empty text.
    const TimeSeriesTable table(results, Strings{"H1", "Q2", "V3"});
    const SelectedRowsTable selected(table, 5, 7);
    const struct {
        int firstRow, lastRow, firstColumn, lastColumn;
        const char* text;
    } cases[] = {
        {1, 2, 1, 2, "Date time\tH1\tQ2\n01/01/2000 04:00\t1.005000\t-205.00\n01/01/2000 05:00\t1.006000\t-206.00\n"},
        {3, 3, 3, 3, "Date time\tV3\n01/01/2000 06:00\t0.300700\n"},
        // Columns without a series give nothing; the rows keep their dates.
        {2, 3, 2, 6, "Date time\tQ2\tV3\n01/01/2000 05:00\t-206.00\t0.300600\n01/01/2000 06:00\t-207.00\t0.300700\n"},
        {1, 1, 4, 6, "Date time\n01/01/2000 04:00\n"},
        {2, 1, 1, 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(selected.copiedRows(c.firstRow, c.lastRow, c.firstColumn, c.lastColumn), c.text)
            << c.firstRow << "-" << c.lastRow << " x " << c.firstColumn << "-" << c.lastColumn;
}

}  // namespace
}  // namespace zova
