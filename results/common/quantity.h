// The quantities of the result tables and the letter each goes by: the water
// level H of a node, the discharge Q and the velocity V of a branch, and C, a
// constituent of the boundary tide.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace zova {

// None: a time series line slot that no build has filled yet.
enum class Quantity { H, Q, V, C, None };

// The three quantities along the node line, in the order of its views (their
// charts top to bottom, the statistics table's codes 0, 1 and 2): what the
// node graphs, the statistics and the tide animation keep one of each of.
// Nothing else is one, so an array of three indexed by it is never read
// outside its bounds.
enum class LineQuantity { H, Q, V };
inline constexpr std::array<LineQuantity, 3> kLineQuantities = {LineQuantity::H, LineQuantity::Q, LineQuantity::V};

// 0 H, 1 Q, 2 V: the place of a node-line quantity in an array of three.
constexpr std::size_t index(LineQuantity quantity) { return static_cast<std::size_t>(quantity); }

// The result tables' quantity of a node-line quantity.
constexpr Quantity quantityOf(LineQuantity quantity) {
    constexpr std::array<Quantity, 3> kTables = {Quantity::H, Quantity::Q, Quantity::V};
    return kTables[index(quantity)];
}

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
