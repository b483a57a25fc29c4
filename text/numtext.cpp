// Number formatting and parsing with "." as decimal point, independent of locale.
#include "numtext.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace zova {

namespace {

std::string nonFiniteText(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the grammar [sign] digits [. digits] [e [sign] digits] with at least one mantissa digit.
bool isDecimalNumber(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissaDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

template <typename T>
std::optional<T> parseReal(std::string_view text) {
    std::string_view s = trimBlanks(text);
    if (!isDecimalNumber(s)) return std::nullopt;
    if (s.front() == '+') s.remove_prefix(1);
    T value{};
    auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool isBlank(std::string_view text) { return trimBlanks(text).empty(); }

namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9, 1e10,
                                   1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20};

// The fixed patterns' domain: finite, below 1e18, 0..20 decimals.
bool fitsFixedPattern(double value, int decimals) {
    return std::isfinite(value) && std::fabs(value) < 1e18 && decimals >= 0 && decimals <= 20;
}

// |value| x 10^decimals rounded half away from zero, as decimal digits into
// `scaled` (at least one); returns their count. The exact route: the
// decision is taken on the shortest round-trip digits of the value.
int scaledDigitsExact(double value, int decimals, char* scaled) {
    int len = 0;
    if (value == 0) {
        scaled[len++] = '0';
        return len;
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    char digits[32];
    int nd = 0;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.') digits[nd++] = *p;
    int exp = 0;
    std::from_chars(p + 1 + (p[1] == '+'), res.ptr, exp);
    const int keep = exp + decimals + 1;  // digits at or above the last kept place
    bool roundUp = false;
    for (int i = 0; i < keep; ++i) scaled[len++] = i < nd ? digits[i] : '0';
    if (keep >= 0 && keep < nd) roundUp = digits[keep] >= '5';
    if (len == 0) scaled[len++] = '0';
    if (roundUp) {
        int i = len - 1;
        for (; i >= 0 && scaled[i] == '9'; --i) scaled[i] = '0';
        if (i >= 0) {
            ++scaled[i];
        } else {
            std::memmove(scaled + 1, scaled, len++);
            scaled[0] = '1';
        }
    }
    return len;
}

// |value| x 10^decimals rounded half away from zero by binary arithmetic,
// or kUndecided where that cannot decide. The shortest round-trip text lies
// within half an ulp of the value, so its scaled value lies within 1.5 ulp
// of the rounded product y: unless y's fraction is within a few ulp of one
// half, both round the same way. Near a half (every decimal half lands
// there) the exact route decides.
constexpr std::uint64_t kUndecided = ~std::uint64_t{0};

std::uint64_t scaledQuick(double value, int decimals) {
    const double y = std::fabs(value) * kPowersOfTen[decimals];
    if (!(y < 0x1p52)) return kUndecided;             // the fraction below would no longer be exact
    const auto whole = static_cast<std::int64_t>(y);  // floor: y is not negative
    const double fraction = y - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) <= y * 0x1p-50) return kUndecided;
    // Added rather than branched on: the direction is as good as random.
    return static_cast<std::uint64_t>(whole) + static_cast<std::uint64_t>(fraction > 0.5);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::uint64_t kPowersOfTenInt[] = {1ull,
                                             10ull,
                                             100ull,
                                             1000ull,
                                             10000ull,
                                             100000ull,
                                             1000000ull,
                                             10000000ull,
                                             100000000ull,
                                             1000000000ull,
                                             10000000000ull,
                                             100000000000ull,
                                             1000000000000ull,
                                             10000000000000ull,
                                             100000000000000ull,
                                             1000000000000000ull,
                                             10000000000000000ull,
                                             100000000000000000ull,
                                             1000000000000000000ull,
                                             10000000000000000000ull};

// Decimal digits of v > 0.
int digitCount(std::uint64_t v) {
    const int guess = (std::bit_width(v) * 1233) >> 12;  // log10 from log2, at most one too small
    return guess + (v >= kPowersOfTenInt[guess]);
}

// The pattern's text of the scaled value n, written straight into `out`
// from the right, two digits at a time (in 32-bit arithmetic when n
// allows, which is cheaper).
template <typename Unsigned>
std::size_t quickText(char* out, bool negative, Unsigned n, int decimals, bool leadingZero) {
    const int digits = n == 0 ? 0 : digitCount(n);
    const int wholeDigits = digits > decimals ? digits - decimals : (leadingZero ? 1 : 0);
    const bool minus = negative && n != 0;
    const std::size_t length = minus + wholeDigits + (decimals > 0 ? decimals + 1 : 0);
    char* p = out + length;
    Unsigned rest = n;
    int i = 0;
    for (; i + 2 <= decimals; i += 2, rest /= 100) std::memcpy(p -= 2, kDigitPairs + 2 * (rest % 100), 2);
    if (i < decimals) {
        *--p = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    if (decimals > 0) *--p = '.';
    if (wholeDigits > 0) {
        for (; rest >= 100; rest /= 100) std::memcpy(p -= 2, kDigitPairs + 2 * (rest % 100), 2);
        if (rest >= 10) std::memcpy(p -= 2, kDigitPairs + 2 * rest, 2);
        else *--p = static_cast<char>('0' + rest);
    }
    if (minus) *--p = '-';
    return length;
}

std::size_t quickText(char* out, bool negative, std::uint64_t n, int decimals, bool leadingZero) {
    if (n <= UINT32_MAX)
        return quickText<std::uint32_t>(out, negative, static_cast<std::uint32_t>(n), decimals, leadingZero);
    return quickText<std::uint64_t>(out, negative, n, decimals, leadingZero);
}

// The pattern's text from the scaled digits: sign, integer part, decimals.
std::size_t fixedText(char* out, bool negative, char* scaled, int len, int decimals, bool leadingZero) {
    if (len < decimals + 1) {
        const int pad = decimals + 1 - len;
        std::memmove(scaled + pad, scaled, len);
        std::memset(scaled, '0', pad);
        len += pad;
    }
    bool isZero = true;
    for (int i = 0; i < len && isZero; ++i) isZero = scaled[i] == '0';
    const int intLen = len - decimals;
    std::size_t n = 0;
    if (negative && !isZero) out[n++] = '-';
    if (leadingZero || intLen != 1 || scaled[0] != '0') {
        std::memcpy(out + n, scaled, intLen);
        n += intLen;
    }
    if (decimals > 0) {
        out[n++] = '.';
        std::memcpy(out + n, scaled + intLen, decimals);
        n += decimals;
    }
    return n;
}

std::size_t generalTextTo(char* out, double value) {
    // Not a case for a fixed pattern: the general form instead.
    const std::string text = formatGeneral(value);
    std::memcpy(out, text.data(), text.size());
    return text.size();
}

}  // namespace

std::size_t formatFixedTo(char* out, double value, int decimals, bool leadingZero) {
    if (!fitsFixedPattern(value, decimals)) return generalTextTo(out, value);
    if (const std::uint64_t n = scaledQuick(value, decimals); n != kUndecided)
        return quickText(out, value < 0, n, decimals, leadingZero);
    char scaled[64];
    const int len = scaledDigitsExact(value, decimals, scaled);
    return fixedText(out, value < 0, scaled, len, decimals, leadingZero);
}

std::optional<std::string> formatFixedQuick(double value, int decimals, bool leadingZero) {
    if (!fitsFixedPattern(value, decimals)) return std::nullopt;
    const std::uint64_t n = scaledQuick(value, decimals);
    if (n == kUndecided) return std::nullopt;
    char out[kFixedTextCapacity];
    return std::string(out, quickText(out, value < 0, n, decimals, leadingZero));
}

std::string formatFixedExact(double value, int decimals, bool leadingZero) {
    char out[kFixedTextCapacity];
    if (!fitsFixedPattern(value, decimals)) return std::string(out, generalTextTo(out, value));
    char scaled[64];
    const int len = scaledDigitsExact(value, decimals, scaled);
    return std::string(out, fixedText(out, value < 0, scaled, len, decimals, leadingZero));
}

std::string formatFixed(double value, int decimals, bool leadingZero) {
    char buf[kFixedTextCapacity];
    return std::string(buf, formatFixedTo(buf, value, decimals, leadingZero));
}

std::string formatGeneral(double value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    if (value == 0) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    std::string digits;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.') digits.push_back(*p);
    int exp = 0;
    std::from_chars(p + 1 + (p[1] == '+'), res.ptr, exp);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = value < 0 ? "-" : "";
    if (exp >= 15 || exp < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += "E" + std::to_string(exp);
    } else if (exp < 0) {
        out += "0." + std::string(-exp - 1, '0') + digits;
    } else if (static_cast<int>(digits.size()) <= exp + 1) {
        out += digits + std::string(exp + 1 - digits.size(), '0');
    } else {
        out += digits.substr(0, exp + 1) + "." + digits.substr(exp + 1);
    }
    return out;
}

std::string formatPadded(int value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
    return s;
}

std::optional<double> parseFloat(std::string_view text) { return parseReal<double>(text); }

std::optional<long double> parseExtended(std::string_view text) { return parseReal<long double>(text); }

std::optional<std::int32_t> parseInt(std::string_view text) {
    std::string_view s = trimBlanks(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || (s.front() == '-' && s.size() == 1)) return std::nullopt;
    std::int32_t value = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

std::string notAValidFloat(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid floating point value";
}

std::string notAValidInteger(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid integer value";
}

}  // namespace zova
