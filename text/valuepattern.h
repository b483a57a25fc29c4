// Grouped number texts for the value axes of the charts: the "#,##0.00#"
// pattern (thousands grouped with ",", two or three decimals). Independent of
// the process locale.
#pragma once

#include <string>

namespace zova {

// At least `minDecimals` and at most `maxDecimals` decimals, rounded to
// `maxDecimals` (halves away from zero, on the shortest decimal text, as
// formatFixed) and trailing zeros dropped down to `minDecimals`; the whole
// part grouped by thousands with ",". Values no fixed pattern can hold
// (infinite, not a number, 1e18 and above) keep the general form.
std::string formatGrouped(double value, int minDecimals, int maxDecimals);

// "#,##0.00#": 1234.5 -> "1,234.50", 0.1234 -> "0.123".
std::string formatValuePattern(double value);

}  // namespace zova
