// The quantities of the result tables and the letter each goes by: the water
// level H of a node, the discharge Q and the velocity V of a branch, and C, a
// constituent of the boundary tide.
#pragma once

#include <string_view>

namespace zova {

// H, Q and V come first in the order of the views along the node line (their
// charts top to bottom, the statistics table's codes 0, 1 and 2). None: a
// time series line slot that no build has filled yet.
enum class Quantity { H, Q, V, C, None };

// 0 H, 1 Q, 2 V, 3 C: the place of a quantity in what is kept per quantity.
constexpr int index(Quantity quantity) { return static_cast<int>(quantity); }

// "H", "Q", "V", "C"; empty for None.
std::string_view quantityLetter(Quantity quantity);

// Decimals of the water levels (6), discharges (2) and velocities (6) in
// their result tables; C cells are in the general form (-1).
constexpr int tableDecimals(Quantity quantity) {
    return quantity == Quantity::Q ? 2 : quantity == Quantity::H || quantity == Quantity::V ? 6 : -1;
}

// The quantity a series code draws, by its first character: "H", "V", "Q",
// anything else (an empty code too) C.
Quantity quantityOfCode(std::string_view code);

}  // namespace zova
