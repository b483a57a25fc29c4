// Number formatting and parsing with "." as decimal point, independent of locale.
#include "numtext.h"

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

std::size_t formatFixedTo(char* out, double value, int decimals, bool leadingZero) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e18 || decimals < 0 || decimals > 20) {
        // Not a case for a fixed pattern: fall back to the general form.
        const std::string text = formatGeneral(value);
        std::memcpy(out, text.data(), text.size());
        return text.size();
    }
    // |value| x 10^decimals, rounded half away from zero, as decimal digits.
    char scaled[64];
    int len = 0;
    if (value != 0) {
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
    } else {
        scaled[len++] = '0';
    }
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
    if (value < 0 && !isZero) out[n++] = '-';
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
