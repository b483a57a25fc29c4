// The fast cell reader gives exactly what the general extended parser gives.
#include <gtest/gtest.h>

#include <random>

#include "results/common/cellvalue.h"
#include "text/numtext.h"

namespace zova {
namespace {

// The two readers must agree on whether the text parses, on the exact value, and on the sign bit,
// so "-0.000000" must stay negative zero.
void expectSameAsGeneralParser(const std::string& text) {
    const std::optional<long double> fast = parseCellValue(text);
    const std::optional<long double> general = parseExtended(text);
    ASSERT_EQ(fast.has_value(), general.has_value()) << "'" << text << "'";
    if (fast) {
        EXPECT_EQ(*fast, *general) << "'" << text << "'";
        EXPECT_EQ(std::signbit(*fast), std::signbit(*general)) << "'" << text << "'";
    }
}

// The texts cover padding, signs, bare points, digits past the 64-bit mantissa, exponents, and
// texts that must be rejected.
TEST(CellValue, SameAsTheGeneralParser) {
    // clang-format off
    const char* texts[] = {
        "1.500000", "-0.500000", "0", "-0.000000", "+2.5", ".5", "5.", "0.1", "0.3", "1234.57", "  7.25  ",
        "-1234567.891", "1234567890123456789",   // 19 digits
        "12345678901234567890",                  // 20 digits
        // 20 digits above 2^64 = 18446744073709551616: beyond the 64-bit mantissa the fast reader adds up.
        "18446744073709551616", "18446744073709551617", "99999999999999999999", "-1844674407370955161.7",
        "99999999999.999999999", ".00000000000000000001",
        "0.00000000000000000001", "99999999999999999999.5", "1e3", "-2.5E-2", "abc", "", " ", "-", ".", "+",
        "1.2.3", "1,5", "--1", "1-", "0x10", "inf", "nan", "1 2",
    };
    // clang-format on
    for (const char* t : texts) expectSameAsGeneralParser(t);
}

TEST(CellValue, SameAsTheGeneralParserForTheRunsNumberTexts) {
    // A fixed seed keeps the 60,000 texts the same on every run. They come in fixed six-decimal,
    // fixed two-decimal and general forms over level-like and discharge-like ranges.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> levels(-30, 30), discharges(-2e5, 2e5);
    for (int i = 0; i < 20000; ++i) {
        expectSameAsGeneralParser(formatFixed(levels(random), 6));
        expectSameAsGeneralParser(formatFixed(discharges(random), 2));
        expectSameAsGeneralParser(formatGeneral(levels(random)));
    }
}

}  // namespace
}  // namespace zova
