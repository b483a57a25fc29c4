// Number texts: fixed patterns, general form and strict parsing.
#include "text/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zova {
namespace {

// One case gives the value, the number of decimals, whether a zero stays before the point when the
// integer part is zero, and the expected text.
struct FixedCase {
    double value;
    int decimals;
    bool leadingZero;
    const char* text;
};

TEST(NumberText, FixedPatternsRoundHalvesAwayFromZeroOnTheShortestText) {
    // clang-format off
    const FixedCase cases[] = {
        {1234.565, 2, true, "1234.57"},   {1234.567, 2, true, "1234.57"}, {2.675, 2, true, "2.68"},
        {-2.675, 2, true, "-2.68"},       {-0.5, 6, true, "-0.500000"},   {0.1, 6, true, "0.100000"},
        {1.5, 2, true, "1.50"},           {999.995, 2, true, "1000.00"},  {0.9999996, 6, true, "1.000000"},
        {-0.0000001, 6, true, "0.000000"}, {-0.0, 2, true, "0.00"},       {360, 4, true, "360.0000"},
        {85.71428571428571, 4, true, "85.7143"}, {123456789.125, 2, true, "123456789.13"},
        {1e-30, 6, true, "0.000000"},     {0.5, 1, false, ".5"},          {0, 1, false, ".0"},
        {-3.25, 1, false, "-3.3"},        {1200, 1, false, "1200.0"},     {-0.04, 1, false, ".0"},
        {0.96, 1, false, "1.0"},          {-0.5, 1, false, "-.5"},        {5, 0, true, "5"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(formatFixed(c.value, c.decimals, c.leadingZero), c.text) << c.value << " with " << c.decimals;
}

TEST(NumberText, FixedPatternsOfValuesNoPatternCanHold) {
    // Infinities, NaN and 1e20 fall back to upper-case words or the general exponent form instead
    // of a fixed pattern.
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::infinity(), 2), "INF");
    EXPECT_EQ(formatFixed(-std::numeric_limits<double>::infinity(), 2), "-INF");
    EXPECT_EQ(formatFixed(std::nan(""), 6), "NAN");
    EXPECT_EQ(formatFixed(1e20, 2), "1E20");
}

TEST(NumberText, GeneralFormIsShortestUpTo15Digits) {
    // clang-format off
    const std::pair<double, const char*> cases[] = {
        {600.0 / 7, "85.7142857142857"}, {30, "30"},       {-0.73, "-0.73"},   {1.2, "1.2"},
        {0, "0"},                        {-0.0, "0"},      {12.5, "12.5"},     {1e20, "1E20"},
        {1.5e-7, "1.5E-7"},              {0.00001, "0.00001"}, {0.1 + 0.2, "0.3"}, {-1234567.25, "-1234567.25"},
        {123456789012345678.0, "1.23456789012346E17"},
    };
    // clang-format on
    for (const auto& [value, text] : cases) EXPECT_EQ(formatGeneral(value), text) << value;
}

TEST(NumberText, GeneralFormDoesNotDependOnWhatWasFormattedBefore) {
    // Short exponents after long ones: the text must not pick up stale digits.
    for (int i = 0; i < 3; ++i) {
        // Alternates a three-digit exponent with short plain values three times over.
        EXPECT_EQ(formatGeneral(-1.23456789012345e-300), "-1.23456789012345E-300");
        EXPECT_EQ(formatGeneral(1.15), "1.15");
        EXPECT_EQ(formatGeneral(0.22), "0.22");
    }
}

TEST(NumberText, ParsesDecimalNumbersStrictly) {
    // The accepted texts include surrounding spaces, a plus or minus sign, digits on only one side
    // of the point, and an exponent.
    const std::pair<const char*, double> good[] = {{"1.5", 1.5},  {" -2 ", -2}, {".5", 0.5},     {"5.", 5},
                                                   {"1e3", 1000}, {"+7", 7},    {"-0.25", -0.25}};
    for (const auto& [text, value] : good) {
        auto parsed = parseFloat(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_DOUBLE_EQ(*parsed, value) << text;
    }
    // The refused texts include empty or blank input, a second point or sign, a comma, a bare sign
    // or point, a trailing sign, an exponent without digits, overflow to infinity, and the words
    // nan and inf.
    for (const char* bad : {"", " ", "1.2.3", "abc", "-", ".", "1,5", "1e", "5-", "--5", "1e999", "nan", "inf"})
        EXPECT_FALSE(parseFloat(bad).has_value()) << '"' << bad << '"';
    // parseExtended gives a long double.
    EXPECT_EQ(*parseExtended("7"), 7.0L);
}

TEST(NumberText, ParsesWholeNumbersStrictly) {
    EXPECT_EQ(parseInt("60"), 60);
    EXPECT_EQ(parseInt(" 7"), 7);
    EXPECT_EQ(parseInt("-3"), -3);
    // "99999999999" is expected to be refused as too large, alongside a fraction and letters
    // before or after the digits.
    for (const char* bad : {"", "1.5", "99999999999", "x1", "1x", "-"})
        EXPECT_FALSE(parseInt(bad).has_value()) << '"' << bad << '"';
}

TEST(NumberText, ConversionErrorsNameTheText) {
    EXPECT_EQ(notAValidInteger("1.5"), "'1.5' is not a valid integer value");
    EXPECT_EQ(notAValidFloat("abc"), "'abc' is not a valid floating point value");
}

}  // namespace
}  // namespace zova
