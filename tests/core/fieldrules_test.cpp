// The field rules without a window: one rule per catalogued field, agreeing
// with the catalogue's lengths; typing as the controls take keys; the check
// of a whole text the Python module makes. The window itself is held to the
// same cases in tests/gui/fieldrules_test.cpp.
#include <gtest/gtest.h>

#include "model/fieldrules.h"
#include "model/fields.h"

namespace zova {
namespace {

TEST(FieldRules, OneRuleForEveryCataloguedFieldWithItsLength) {
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldRule& rule = fieldRule(i);
        EXPECT_EQ(rule.index, i);
        EXPECT_EQ(rule.name, kFields[i].name);
        EXPECT_FALSE(rule.caption.empty()) << rule.name;
        EXPECT_EQ(findFieldRule(kFields[i].name), &rule);
        if (rule.keys == FieldKeys::Masked) {
            // The mask's positions and separators fill the text the catalogue allows.
            int length = -1;
            for (const MaskGroup& group : rule.mask.groups) length += group.positions + 1;
            EXPECT_EQ(length, kFields[i].maxLength) << rule.name;
        } else if (!rule.label.empty()) {
            EXPECT_EQ(rule.typedLength, kFields[i].maxLength) << rule.name;
        }
    }
    EXPECT_EQ(findFieldRule("EDIT64"), findFieldRule("Edit64"));
    EXPECT_EQ(findFieldRule("Edit99"), nullptr);
    EXPECT_EQ(fieldRule(fieldIndex("gO1_2")).caption, "gO1 boundary B");
    EXPECT_EQ(fieldRule(fieldIndex("Edit29")).typedLength, 3);
    EXPECT_EQ(fieldRule(fieldIndex("Edit29")).caption, "Time Series Graphs set 1 field 5");
    EXPECT_TRUE(fieldRule(fieldIndex("Edit35")).upperCase);
    EXPECT_EQ(choicesText(fieldRule(fieldIndex("ComboBox1"))), "5, 10, 20, 30, 40, 60, 120");
    EXPECT_EQ(largestNumber(fieldRule(fieldIndex("Edit7"))), 999);
    EXPECT_EQ(largestNumber(fieldRule(fieldIndex("Edit67"))), 99);
}

TEST(FieldRules, TypingIntoAMaskFillsItsPositions) {
    const FieldRule& date = *findFieldRule(field::startDate);
    const FieldRule& time = *findFieldRule(field::startTime);
    struct Case {
        const FieldRule& rule;
        std::u32string keys;
        std::string text;
        bool dropped;
    } cases[] = {
        {date, U"29022020", "29/02/2020", false},
        {date, U"1/3/2026", "1 /3 /2026", false},
        {date, U"01/03/2026", "01/03/2026", false},  // the "/" after a full group: the caret is past it already
        {date, U"1//3/2026", "1 /3 /2026", false},
        {date, U"01:03:2026", "01/03/2026", true},  // ":" is no position of a date
        {date, U"202001011", "20/20/0101", true},   // no room for the last digit
        {date, U"", "  /  /    ", false},
        {time, U"630", "63:0 ", false},
        {time, U" 6:30", "6 :30", false},  // a blank is what an empty position shows
        {time, U"12:30:00", "12:30", true},
    };
    for (const Case& c : cases) {
        const FieldTyping typed = typeIntoField(c.rule, c.keys);
        EXPECT_EQ(typed.text, c.text) << c.text;
        EXPECT_TRUE(typed.shown.empty()) << c.text;
        EXPECT_EQ(typed.droppedBecause.empty(), !c.dropped) << c.text;
    }
}

TEST(FieldRules, LeavingAMaskedFieldChecksItAndPutsItInFullForm) {
    const FieldRule& date = *findFieldRule(field::startDate);
    const FieldRule& time = *findFieldRule(field::startTime);
    struct Case {
        const FieldRule& rule;
        const char* text;
        const char* full;  // nullptr: refused
    } cases[] = {
        {date, "1 /3 /2026", "01/03/2026"}, {date, " 1/ 3/2026", "01/03/2026"}, {date, "29/02/2020", "29/02/2020"},
        {date, "29/02/2021", nullptr},      {date, "01/03/26  ", nullptr},      {date, "01/03/0000", nullptr},
        {date, "01/13/2020", nullptr},      {date, "  /  /    ", nullptr},      {time, "6 :30", "06:30"},
        {time, "23:59", "23:59"},           {time, "24:00", nullptr},           {time, "12:5 ", nullptr},
        {time, "12:60", nullptr},           {time, "  :  ", nullptr},
    };
    for (const Case& c : cases) {
        const FieldCheck check = leaveField(c.rule, c.text);
        EXPECT_EQ(check.accepted, c.full != nullptr) << c.text;
        if (c.full) EXPECT_EQ(check.text, c.full) << c.text;
        else EXPECT_EQ(check.message, &c.rule == &date ? kInvalidStartDate : kInvalidStartTime) << c.text;
    }
}

TEST(FieldRules, ModelTextsAreLatin1) {
    const int job = fieldIndex(field::jobname);
    const FieldCheck zoe = checkFieldText(job, "Zoë");
    ASSERT_TRUE(zoe.accepted);
    EXPECT_EQ(zoe.text, "Zo\xEB");
    EXPECT_EQ(latin1ToUtf8(zoe.text), "Zoë");
    EXPECT_EQ(checkFieldText(job, "a\tb").message, "Job name: printable Latin-1 characters only");
    EXPECT_EQ(checkFieldText(job, "x\xC2\x85").message, "Job name: printable Latin-1 characters only");  // U+0085
    // Thirty characters are thirty, however many bytes they take in UTF-8.
    std::string thirty;
    for (int i = 0; i < 30; ++i) thirty += "é";
    EXPECT_TRUE(checkFieldText(job, thirty).accepted);
    EXPECT_EQ(checkFieldText(job, thirty + "é").message, "Job name: at most 30 characters");

    // Capitals of set 2 are Latin-1's: letters without one stay.
    const FieldCheck upper = checkFieldText(fieldIndex("Edit36"), "hé ß ÿ µ ÷");
    ASSERT_TRUE(upper.accepted);
    EXPECT_EQ(latin1ToUtf8(upper.text), "HÉ ß ÿ µ ÷");
}

TEST(FieldRules, ANumberFieldNamesAControlCharacterAsAKey) {
    const FieldTyping typed = typeIntoField(*findFieldRule("zo_1"), U"1\b2");
    EXPECT_EQ(typed.text, "12");
    EXPECT_EQ(typed.shown, std::vector<std::string>{"Invalid character: \b"});
}

// A box the window shows comes before a key it drops without a word.
TEST(FieldRules, TheFirstBoxIsTheRefusal) {
    EXPECT_EQ(checkFieldText(fieldIndex("Edit64"), "1.2a").message, "Invalid character: a");
    EXPECT_EQ(checkFieldText(fieldIndex("Edit7"), "00a").message, kInvalidCalculations);
    EXPECT_EQ(checkFieldText(fieldIndex("Edit7"), "1x").message, "Calculations / output step: digits only, at most 3");
    EXPECT_EQ(checkFieldText(fieldIndex("MaskEdit20"), "1.3.2026").message, kInvalidStartDate);
}

}  // namespace
}  // namespace zova
