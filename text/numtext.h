// Number texts: the fixed patterns and the general form used by every grid,
// hint, message and file of the program, and the strict number parsers.
// Nothing here depends on the process locale: "." is always the decimal point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zova {

// Fixed number of decimals, halves rounded away from zero as decided on the
// value's shortest round-trip decimal text (so 1234.565 -> "1234.57").
// With leadingZero false a value below 1 has no digit before the point:
// the "####.0" pattern (0.5 -> ".5", 0 -> ".0").
std::string formatFixed(double value, int decimals, bool leadingZero = true);
// The same into a caller's buffer of at least kFixedTextCapacity characters,
// without allocating; returns the length (no terminator written).
inline constexpr std::size_t kFixedTextCapacity = 64;
std::size_t formatFixedTo(char* out, double value, int decimals, bool leadingZero = true);
// The two routes formatFixed takes, open to the tests that hold them to each
// other: the quick one (binary arithmetic) declines with nullopt near a
// rounding half and beyond 2^52 after scaling; the exact one rounds the
// shortest round-trip digits and decides every case.
std::optional<std::string> formatFixedQuick(double value, int decimals, bool leadingZero = true);
std::string formatFixedExact(double value, int decimals, bool leadingZero = true);

// Shortest text rendering the value to at most 15 significant digits,
// without trailing zeros; scientific ("1.5E-7", "1E20") outside 1e-5..1e15.
std::string formatGeneral(double value);

// Whole number, "%5d"-like right alignment in `width` characters.
std::string formatPadded(int value, int width);

// Decimal number with optional sign, digits, one decimal point and an
// optional exponent; blanks around it are allowed. Anything else fails.
std::optional<double> parseFloat(std::string_view text);
std::optional<long double> parseExtended(std::string_view text);

// Whole 32-bit number with optional sign; blanks around it are allowed.
std::optional<std::int32_t> parseInt(std::string_view text);

// The error texts of failed conversions, naming the text.
std::string notAValidFloat(std::string_view text);
std::string notAValidInteger(std::string_view text);

// True when the text is empty or holds only blanks.
bool isBlank(std::string_view text);
std::string_view trimBlanks(std::string_view text);

}  // namespace zova
