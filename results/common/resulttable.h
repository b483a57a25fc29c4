// A result table: text cells addressed by (column, row) with a row and a
// column count. A cell keeps its text until it is written again, whatever the
// counts are; the counts only decide what is shown and read. Cells are kept
// compactly (16 characters inline) because a long run has millions of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zova {

class ResultTable {
public:
    int rowCount() const { return rowCount_; }
    int colCount() const { return colCount_; }
    void setRowCount(int rows) { rowCount_ = rows; }
    void setColCount(int cols) { colCount_ = cols; }

    // The text of a cell; empty when never written. The view is valid until
    // the next write to the table.
    std::string_view cell(int col, int row) const;
    void setCell(int col, int row, std::string_view text);
    // The same for the first `length` characters of a buffer that holds at
    // least kInline readable characters (a formatting buffer): a short text
    // then moves as one fixed-size block.
    void setCellFromBuffer(int col, int row, const char* buffer, std::size_t length);

    // Appends the texts of columns 0 .. colCount - 1 of a row, joined by
    // `separator`, to `out`.
    void appendRow(int row, char separator, std::string& out) const;

    // Makes room for cells up to (cols - 1, rows - 1) in one step.
    void reserve(int cols, int rows);

    static constexpr int kInline = 16;

private:
    // Up to 16 characters inline, NUL-padded. A longer text lives in
    // overflow_: then text[0] is NUL, text[1] is 1 and bytes 4..7 hold its index.
    struct Cell {
        char text[kInline];
    };
    static_assert(sizeof(Cell) == kInline);

    void grow(int cols, int rows);
    static bool isLong(const Cell& c) { return c.text[0] == '\0' && c.text[1] == 1; }
    const std::string& longText(const Cell& c) const;
    static std::size_t inlineLength(const Cell& c);

    std::vector<Cell> cells_;  // row-major, stride_ cells a row
    int stride_ = 0;
    int storedRows_ = 0;
    std::vector<std::string> overflow_;
    int rowCount_ = 1;
    int colCount_ = 1;
};

}  // namespace zova
