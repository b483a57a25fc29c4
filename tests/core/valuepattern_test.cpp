// The grouped value pattern of the chart axes.
#include "text/valuepattern.h"

#include <gtest/gtest.h>

#include <limits>

namespace zova {
namespace {

struct PatternCase {
    double value;
    const char* text;
};

TEST(ValuePattern, GroupsThousandsWithTwoOrThreeDecimals) {
    // clang-format off
    const PatternCase cases[] = {
        {1234.5, "1,234.50"},         {0.1234, "0.123"},         {-1234567.891, "-1,234,567.891"},
        {0, "0.00"},                  {-0.0, "0.00"},            {12.3, "12.30"},
        {100, "100.00"},              {999, "999.00"},           {1000, "1,000.00"},
        {-1000, "-1,000.00"},         {123456, "123,456.00"},    {0.01, "0.01"},
        {0.001, "0.001"},             {2.675, "2.675"},          {-0.5, "-0.50"},
        // Halves away from zero, decided on the shortest decimal text.
        {1.0005, "1.001"},            {-1.0005, "-1.001"},       {2.6755, "2.676"},
        {0.0004, "0.00"},             {-0.0004, "0.00"},         {0.0005, "0.001"},
        // A carry that adds a digit and a group.
        {999.9995, "1,000.00"},       {999999.9996, "1,000,000.00"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(formatValuePattern(c.value), c.text) << c.value;
}

TEST(ValuePattern, OtherDecimalRanges) {
    EXPECT_EQ(formatGrouped(1234.5, 0, 0), "1,235");
    EXPECT_EQ(formatGrouped(1234, 0, 2), "1,234");
    EXPECT_EQ(formatGrouped(1234.25, 0, 2), "1,234.25");
    EXPECT_EQ(formatGrouped(1234.2, 1, 4), "1,234.2");
}

TEST(ValuePattern, ValuesNoPatternHoldsKeepTheGeneralForm) {
    EXPECT_EQ(formatValuePattern(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(formatValuePattern(std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(formatValuePattern(1e20), "1E20");
}

}  // namespace
}  // namespace zova
