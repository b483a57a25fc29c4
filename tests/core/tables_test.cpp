// Result tables: headers, the cell store's semantics and the text output.
#include <gtest/gtest.h>

#include <sstream>

#include "results/common/resulttable.h"
#include "results/common/runresults.h"
#include "results/common/tabletext.h"
#include "simulation/tablewriter.h"

namespace zova {
namespace {

// Column 0 is the time. H names are right-aligned in seven characters and Q and V names in six.
// With three branches, Q column 4 stays empty.
TEST(ResultTables, HeadersOfAThreeBranchChain) {
    RunResults tables;
    TableWriter writer(tables, DayTime{}, 60, 4, 3);
    const FlowState still;
    writer.table_H(0, still);
    writer.table_Q(0, still);
    writer.table_V(0, still);
    const char* h[] = {"Date time", "     H1", "     H2", "     H3", "     H4"};
    for (int j = 0; j < 5; ++j) EXPECT_EQ(tables.grid_H.cell(j, 0), h[j]);
    EXPECT_EQ(tables.grid_Q.cell(3, 0), "    Q3");
    EXPECT_EQ(tables.grid_V.cell(1, 0), "    V1");
    EXPECT_EQ(tables.grid_Q.cell(4, 0), "");
    EXPECT_EQ(tables.grid_C.cell(7, 0), "P1 - A");
    EXPECT_EQ(tables.grid_C.cell(14, 0), "P1 - B");
}

// A cell outside the store reads as empty. Setting the row and column counts lower does not drop
// stored text, and texts longer than 16 characters are kept whole. A negative column is ignored on
// write and reads as empty.
TEST(ResultTables, CellsKeepTheirTextWhateverTheCounts) {
    ResultTable t;
    EXPECT_EQ(t.cell(3, 3), "");
    t.setCell(2, 5, "-0.500000");
    t.setRowCount(2);
    t.setColCount(2);
    EXPECT_EQ(t.cell(2, 5), "-0.500000");
    t.setCell(40, 1, "x");  // widening keeps every earlier cell
    EXPECT_EQ(t.cell(2, 5), "-0.500000");
    EXPECT_EQ(t.cell(40, 1), "x");
    const std::string longText = "a text of more than sixteen characters";
    t.setCell(2, 5, longText);
    EXPECT_EQ(t.cell(2, 5), longText);
    t.setCell(2, 5, "01/01/2000 06:00");  // exactly 16
    EXPECT_EQ(t.cell(2, 5), "01/01/2000 06:00");
    t.setCell(2, 5, longText + "!");
    EXPECT_EQ(t.cell(2, 5), longText + "!");
    t.setCell(-1, 0, "ignored");
    EXPECT_EQ(t.cell(-1, 0), "");
}

// setCellFromBuffer stores only the given length of text from the buffer. The trailing 'x'
// characters check that nothing past that length is copied, whether the column lies inside or
// beyond the reserved room.
TEST(ResultTables, CellsWrittenFromAFormattingBufferHoldJustTheirText) {
    const std::string longText = "a text of more than sixteen characters";
    const std::string texts[] = {"", "0", "-0.500000", "123456789012345", "1234567890123456", longText, "12.50"};
    ResultTable t;
    t.reserve(3, 2);
    for (int col : {0, 1, 7}) {  // column 7 lies beyond the room reserved
        for (const std::string& text : texts) {
            std::string buffer = text + std::string(24, 'x');  // what follows the text must not enter the cell
            t.setCellFromBuffer(col, 1, buffer.data(), text.size());
            EXPECT_EQ(t.cell(col, 1), text) << "column " << col;
        }
    }
}

// appendRow adds columns 0 to colCount - 1 joined by the separator, after what the string already
// holds. Missing cells give empty fields, so row 9 with 7 columns yields six separators.
TEST(ResultTables, RowsJoinTheShownColumns) {
    ResultTable t;
    t.setCell(0, 1, "01/01/2000 00:00");  // exactly 16
    t.setCell(2, 1, "a text of more than sixteen characters");
    t.setCell(3, 1, "-1.25");
    t.setCell(4, 1, "hidden");
    t.setColCount(5);
    std::string out = "before;";
    t.appendRow(1, ',', out);
    EXPECT_EQ(out, "before;01/01/2000 00:00,,a text of more than sixteen characters,-1.25,hidden");
    t.setColCount(7);  // beyond the stored columns and rows: empty texts
    out.clear();
    t.appendRow(1, ';', out);
    EXPECT_EQ(out, "01/01/2000 00:00;;a text of more than sixteen characters;-1.25;hidden;;");
    out.clear();
    t.appendRow(9, ',', out);
    EXPECT_EQ(out, ",,,,,,");
}

// Only rows below rowCount and columns below colCount are written, each row ended by CRLF.
// writeTableText and tableText give the same text, and a fresh table yields one empty header line.
TEST(ResultTables, TextOutputIsTheShownPartWithCrLf) {
    ResultTable t;
    t.setCell(0, 0, "Date time");
    t.setCell(1, 0, "     H1");
    t.setCell(0, 1, "01/01/2000 00:00");
    t.setCell(1, 1, "a text of more than sixteen characters");
    t.setCell(2, 1, "hidden");
    t.setCell(0, 2, "hidden");
    t.setColCount(2);
    t.setRowCount(2);
    const std::string expected = "Date time,     H1\r\n01/01/2000 00:00,a text of more than sixteen characters\r\n";
    std::ostringstream out;
    writeTableText(t, out);
    EXPECT_EQ(out.str(), expected);
    EXPECT_EQ(tableText(t), expected);
    EXPECT_EQ(tableText(ResultTable{}), "\r\n");  // the one empty header cell
}

}  // namespace
}  // namespace zova
