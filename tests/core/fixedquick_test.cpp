// The fixed patterns' quick route (binary arithmetic) against the exact route
// (the shortest round-trip digits): the quick one must decline every rounding
// half and agree with the exact one wherever it answers.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "text/numtext.h"

namespace zova {
namespace {

// `magnitude` / 10^decimals as a fixed text with a leading "-" when asked.
std::string scaledText(std::uint64_t magnitude, int decimals, bool negative) {
    std::string digits = std::to_string(magnitude);
    if (static_cast<int>(digits.size()) < decimals + 1)
        digits = std::string(decimals + 1 - digits.size(), '0') + digits;
    const std::size_t whole = digits.size() - decimals;
    return (negative ? "-" : "") + digits.substr(0, whole) + (decimals > 0 ? "." : "") + digits.substr(whole);
}

double parse(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

struct QuickCase {
    double value;
    int decimals;
    const char* text;
    bool quickDecides;
};

TEST(FixedQuickRoute, DeclinesHalvesAndDecidesTheRest) {
    // clang-format off
    const QuickCase cases[] = {
        {1234.565, 2, "1234.57", false},   // the double lies below the half, its shortest text on it
        {2.675, 2, "2.68", false},         {-3.25, 1, "-3.3", false},
        {0.125, 2, "0.13", false},         {-0.0000005, 6, "-0.000001", false},
        {0.5, 0, "1", false},              {2.5, 0, "3", false},
        {1234.567, 2, "1234.57", true},    {-1234.564, 2, "-1234.56", true},
        {0.1, 6, "0.100000", true},        {999.996, 2, "1000.00", true},
        {-0.0000001, 6, "0.000000", true}, {-0.0, 6, "0.000000", true},
        {0.49999, 0, "0", true},           {85.71428571428571, 4, "85.7143", true},
        {123456789.123456, 6, "123456789.123456", true},
        {5e15, 2, "5000000000000000.00", false},  // beyond 2^52 after scaling
    };
    // clang-format on
    for (const auto& c : cases) {
        const auto quick = formatFixedQuick(c.value, c.decimals);
        EXPECT_EQ(quick.has_value(), c.quickDecides) << c.value << " with " << c.decimals;
        if (quick) {
            EXPECT_EQ(*quick, c.text) << c.value << " with " << c.decimals;
        }
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
        EXPECT_EQ(formatFixedExact(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
    }
}

// Decimal halves of up to 15 significant digits (their own shortest texts)
// and the doubles next to them: the answer follows from the digits alone.
TEST(FixedQuickRoute, SweepOfDecimalHalvesAndTheirNeighbours) {
    std::mt19937_64 random(20260101);
    int checked = 0;
    for (int decimals : {0, 1, 2, 3, 4, 6, 8}) {
        for (int digits = 1; digits < 15; ++digits) {
            const auto limit = static_cast<std::uint64_t>(std::pow(10.0, digits));
            std::uniform_int_distribution<std::uint64_t> pick(0, limit - 1);
            for (int i = 0; i < 300; ++i, ++checked) {
                const std::uint64_t kept = pick(random);  // the digits up to the last kept place
                const bool negative = i % 2 == 1;
                const double half = parse(scaledText(kept * 10 + 5, decimals + 1, negative));
                const std::string away = scaledText(kept + 1, decimals, negative);
                const std::string toward = scaledText(kept, decimals, negative && kept != 0);
                ASSERT_FALSE(formatFixedQuick(half, decimals).has_value()) << half << " with " << decimals;
                ASSERT_EQ(formatFixed(half, decimals), away) << half << " with " << decimals;
                const double outer = std::nextafter(half, negative ? -INFINITY : INFINITY);
                const double inner = std::nextafter(half, 0.0);
                ASSERT_EQ(formatFixed(outer, decimals), away) << outer << " with " << decimals;
                ASSERT_EQ(formatFixed(inner, decimals), toward) << inner << " with " << decimals;
                for (double v : {outer, inner}) {
                    if (const auto quick = formatFixedQuick(v, decimals)) {
                        ASSERT_EQ(*quick, formatFixed(v, decimals));
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 10000);
}

// Values of every size: wherever the quick route answers it agrees with the
// exact one, and it answers nearly always where the scaled value is small
// enough for a binary fraction to resolve it.
TEST(FixedQuickRoute, SweepOfValuesAgreesWithTheExactRoute) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-10, 17.9);
    int candidates = 0, decided = 0;
    for (int i = 0; i < 100000; ++i) {
        const double value = (i % 2 ? -1 : 1) * std::pow(10.0, exponent(random));
        const int decimals = i % 9;
        const std::string exact = formatFixedExact(value, decimals);
        ASSERT_EQ(formatFixed(value, decimals), exact) << value << " with " << decimals;
        const auto quick = formatFixedQuick(value, decimals);
        if (quick) {
            ASSERT_EQ(*quick, exact) << value << " with " << decimals;
        }
        if (std::fabs(value) * std::pow(10.0, decimals) < 0x1p30) {
            ++candidates;
            decided += quick.has_value();
        }
    }
    EXPECT_GT(decided, candidates * 0.999) << decided << " of " << candidates;
}

}  // namespace
}  // namespace zova
