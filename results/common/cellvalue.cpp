// Fast exact reading of plain decimal cell texts in extended precision.
#include "cellvalue.h"

#include <cstdint>

#include "text/numtext.h"

namespace zova {

namespace {

// Powers of ten up to 10^19, all exact in the 64-bit mantissa of extended.
constexpr long double kPowersOfTen[20] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                          1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};

}  // namespace

std::optional<long double> parseCellValue(std::string_view text) {
    const std::string_view s = trimBlanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        ++i;
    }
    std::uint64_t mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            if (digits == 19) return parseExtended(s);
            mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
            ++digits;
            decimals += point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return parseExtended(s);  // exponents, and everything that is no number
        }
    }
    if (digits == 0) return parseExtended(s);
    // Mantissa and power of ten are both exact, so the one division rounds
    // correctly: the value nearest the decimal text, as the general parser gives.
    const long double value = static_cast<long double>(mantissa) / kPowersOfTen[decimals];
    return negative ? -value : value;
}

}  // namespace zova
