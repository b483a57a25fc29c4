// The compact cell store of the result tables.
#include "resulttable.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zova {

// An unstored cell and a never-written one read alike: a zeroed Cell has its first NUL at byte 0,
// so its length is 0. Only the stored extent is checked, so cells beyond rowCount or colCount
// still read.
std::string_view ResultTable::cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= stride_ || row >= storedRows_) return {};
    const Cell& c = cells_[static_cast<std::size_t>(row) * stride_ + col];
    if (isLong(c)) return longText(c);
    return std::string_view(c.text, inlineLength(c));
}

// The index sits at bytes 4..7 and is copied out, not read through a cast. The returned string
// lives in overflow_, which a later setCell may reallocate.
const std::string& ResultTable::longText(const Cell& c) const {
    std::uint32_t index;
    std::memcpy(&index, c.text + 4, sizeof index);
    return overflow_[index];
}

// Not called for long cells, whose first byte is NUL and would give length 0.
std::size_t ResultTable::inlineLength(const Cell& c) {
    // The first NUL byte of each half, found a word at a time: the lowest
    // flagged byte of the classic zero-byte test is always a true zero.
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
        for (int half = 0; half < 2; ++half) {
            std::uint64_t word;
            std::memcpy(&word, c.text + 8 * half, 8);
            // A zero byte minus one borrows to 0xFF, so its high bit survives the masks. Example:
            // "-1.25" has its first NUL at byte 5; bit 47 is the lowest set bit, and 47 / 8 = 5.
            if (const std::uint64_t zeros = (word - ones) & ~word & highs)
                return 8 * half + static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
        }
        // Neither half has a NUL: the text fills all 16 bytes.
        return kInline;
    } else {
        return strnlen(c.text, kInline);
    }
}

void ResultTable::setCell(int col, int row, std::string_view text) {
    if (col < 0 || row < 0) return;
    if (col >= stride_ || row >= storedRows_) grow(std::max(col + 1, stride_), std::max(row + 1, storedRows_));
    Cell& c = cells_[static_cast<std::size_t>(row) * stride_ + col];
    const bool wasLong = isLong(c);
    // A text starting with NUL could read as empty or as a long marker, so it goes to overflow_
    // like a long text.
    if (text.size() <= static_cast<std::size_t>(kInline) && (text.empty() || text[0] != '\0')) {
        // Texts are numbers, labels and headers: they never hold NUL bytes.
        std::memset(c.text, 0, kInline);
        std::memcpy(c.text, text.data(), text.size());
        return;
    }
    std::uint32_t index;
    // Rewriting a long cell reuses its overflow slot instead of appending a new string.
    if (wasLong) {
        std::memcpy(&index, c.text + 4, sizeof index);
        overflow_[index].assign(text);
    } else {
        index = static_cast<std::uint32_t>(overflow_.size());
        overflow_.emplace_back(text);
        std::memset(c.text, 0, kInline);
        // text[0] stays NUL and text[1] becomes 1: the pattern isLong tests.
        c.text[1] = 1;
        std::memcpy(c.text + 4, &index, sizeof index);
    }
}

void ResultTable::setCellFromBuffer(int col, int row, const char* buffer, std::size_t length) {
    const bool stored = col >= 0 && row >= 0 && col < stride_ && row < storedRows_;
    // The same test as setCell, so both paths store a text the same way.
    const bool plain = length <= kInline && (length == 0 || buffer[0] != '\0');
    if (std::endian::native == std::endian::little && stored && plain) {
        Cell& c = cells_[static_cast<std::size_t>(row) * stride_ + col];
        if (!isLong(c)) {
            // Both halves masked to the text's own bytes, the rest NUL.
            const auto keep = [](std::size_t n) {
                // Example: length 5 keeps the low 40 bits (five bytes), and the second half is
                // cleared; length 12 keeps all of the first half and four bytes of the second.
                return n >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1;
            };
            std::uint64_t half[2];
            // This always reads kInline bytes from the buffer, whatever the length; that is the
            // buffer precondition in the header.
            std::memcpy(half, buffer, kInline);
            half[0] &= keep(length);
            half[1] &= length > 8 ? keep(length - 8) : 0;
            std::memcpy(c.text, half, kInline);
            return;
        }
    }
    // Big-endian targets, cells outside the stored extent, long texts and texts over 16
    // characters, and cells already long all go through setCell.
    setCell(col, row, std::string_view(buffer, length));
}

void ResultTable::appendRow(int row, char separator, std::string& out) const {
    std::size_t used = out.size();
    // Room for every inline text moved as one block, with the separators.
    out.resize(used + static_cast<std::size_t>(colCount_) * (kInline + 1) + kInline);
    const bool stored = row >= 0 && row < storedRows_;
    for (int col = 0; col < colCount_; ++col) {
        if (col > 0) out[used++] = separator;
        // Unstored rows and columns still get their separators, so every line has colCount fields.
        if (!stored || col >= stride_) continue;
        const Cell& c = cells_[static_cast<std::size_t>(row) * stride_ + col];
        if (isLong(c)) {
            const std::string& text = longText(c);
            out.resize(out.size() + text.size());
            std::memcpy(out.data() + used, text.data(), text.size());
            used += text.size();
        } else {
            // The whole 16-byte block is copied, but used advances only by the text length. The
            // next write and the final resize overwrite or drop the padding.
            std::memcpy(out.data() + used, c.text, kInline);
            used += inlineLength(c);
        }
    }
    out.resize(used);
}

void ResultTable::reserve(int cols, int rows) {
    if (cols > stride_ || rows > storedRows_) grow(std::max(cols, stride_), std::max(rows, storedRows_));
}

// Callers pass values at least the current extent, so grow only widens or lengthens. With a new
// stride each row moves: going from 3 to 5 columns, row r goes from offset 3r to 5r. New cells are
// zeroed, which reads as empty.
void ResultTable::grow(int cols, int rows) {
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
