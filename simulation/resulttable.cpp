// The compact cell store of the result tables.
#include "resulttable.h"

#include <algorithm>
#include <cstring>

namespace zova {

std::string_view ResultTable::cell(int col, int row) const {
    // Bounds are the stored stride and rows, not the shown counts; any cell outside them reads as
    // empty.
    if (col < 0 || row < 0 || col >= stride_ || row >= storedRows_) return {};
    const Cell& c = cells_[static_cast<std::size_t>(row) * stride_ + col];
    // A leading NUL with 1 in the second byte marks a long text whose overflow index sits in bytes
    // 4 to 7; an all-zero cell reads as empty.
    if (c.text[0] == '\0') {
        if (c.text[1] != 1) return {};
        std::uint32_t index;
        std::memcpy(&index, c.text + 4, sizeof index);
        return overflow_[index];
    }
    // strnlen stops at kInline, so an inline text that fills every byte needs no terminator.
    return std::string_view(c.text, strnlen(c.text, kInline));
}

void ResultTable::setCell(int col, int row, std::string_view text) {
    if (col < 0 || row < 0) return;
    // Writing outside the store grows it to cover the cell; reading never grows it.
    if (col >= stride_ || row >= storedRows_) grow(std::max(col + 1, stride_), std::max(row + 1, storedRows_));
    Cell& c = cells_[static_cast<std::size_t>(row) * stride_ + col];
    const bool wasLong = c.text[0] == '\0' && c.text[1] == 1;
    // A text that starts with NUL goes to overflow, so it cannot be taken for the long-text
    // marker.
    if (text.size() <= static_cast<std::size_t>(kInline) && (text.empty() || text[0] != '\0')) {
        // Texts are numbers, labels and headers: they never hold NUL bytes.
        std::memset(c.text, 0, kInline);
        std::memcpy(c.text, text.data(), text.size());
        return;
    }
    std::uint32_t index;
    // Rewriting a long cell with another long text reuses its overflow slot, so overflow_ does not
    // grow.
    if (wasLong) {
        std::memcpy(&index, c.text + 4, sizeof index);
        overflow_[index].assign(text);
    } else {
        index = static_cast<std::uint32_t>(overflow_.size());
        overflow_.emplace_back(text);
        std::memset(c.text, 0, kInline);
        c.text[1] = 1;
        std::memcpy(c.text + 4, &index, sizeof index);
    }
}

void ResultTable::reserve(int cols, int rows) {
    if (cols > stride_ || rows > storedRows_) grow(std::max(cols, stride_), std::max(rows, storedRows_));
}

void ResultTable::grow(int cols, int rows) {
    // With the stride unchanged, resizing keeps every row in place. A new stride moves each row:
    // going from 3 to 5 columns, row 2 starts at 10 instead of 6, so the rows are copied one by
    // one.
    if (cols == stride_) {
        cells_.resize(static_cast<std::size_t>(rows) * cols, Cell{});
    } else {
        std::vector<Cell> wider(static_cast<std::size_t>(rows) * cols, Cell{});
        for (int r = 0; r < storedRows_; ++r)
            std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(r) * stride_, stride_,
                        wider.begin() + static_cast<std::ptrdiff_t>(r) * cols);
        cells_.swap(wider);
        stride_ = cols;
    }
    storedRows_ = rows;
}

}  // namespace zova
