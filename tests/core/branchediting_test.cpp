// Rules of the branch menu, insert/paste placement, the dialog's OK check,
// the grid texts and the numeric key filter.
#include "model/branchediting.h"

#include <gtest/gtest.h>

namespace zova {
namespace {

// Each row gives a clicked column, the branch count and copyFrom (zero in the rows where Paste
// stays disabled), then the five expected captions and enabled flags in menu order, so that index
// i is menu item i + 1.
struct MenuCase {
    const char* name;
    int col, count, copyFrom;
    std::array<const char*, 5> captions;
    std::array<bool, 5> enabled;
};

TEST(BranchMenu, CaptionsAndEnabledStatesFollowTheClickedColumn) {
    // Three states are covered. On an empty model every item except Insert shows "..." and Insert
    // keeps its trailing blank. On a branch all four branch items are live. On the first empty
    // column only Insert and Paste have captions. In every state Paste is enabled exactly when
    // copyFrom is nonzero.
    const MenuCase cases[] = {
        {"empty model, column 1",
         1,
         0,
         0,
         {"...", "Insert first branch ", "...", "...", "..."},
         {false, true, false, false, false}},
        {"empty model with a copy waiting",
         1,
         0,
         2,
         {"...", "Insert first branch ", "...", "...", "..."},
         {false, true, false, false, true}},
        {"on branch 3 of 5",
         3,
         5,
         0,
         {"Change branch 3", "Insert branch after branch 3", "Remove", "Copy branch 3", "Paste"},
         {true, true, true, true, false}},
        {"on the last of 50",
         50,
         50,
         7,
         {"Change branch 50", "Insert branch after branch 50", "Remove", "Copy branch 50", "Paste"},
         {true, true, true, true, true}},
        {"first empty column", 6, 5, 0, {"", "Insert branch 6", "", "", "Paste"}, {false, true, false, false, false}},
        {"first empty column with a copy",
         6,
         5,
         1,
         {"", "Insert branch 6", "", "", "Paste"},
         {false, true, false, false, true}},
    };
    // The same ten assertions run for every case, so SCOPED_TRACE tags each failure with the case
    // name and the message adds the 1-based item number.
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BranchMenuState m = branchMenuState(c.col, c.count, c.copyFrom);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(m[i].caption, c.captions[i]) << "item " << i + 1;
            EXPECT_EQ(m[i].enabled, c.enabled[i]) << "item " << i + 1;
        }
    }
}

// A header click opens the menu only for columns 1 to count + 1, and never beyond 50. For example,
// with 5 branches columns 1–6 open and column 7 does not. With 50 branches column 50 opens but 51
// does not. On an empty model only column 1 opens.
TEST(BranchMenu, HeaderClickOpensOnBranchesAndTheFirstEmptyColumnOnly) {
    struct {
        int col, count;
        bool opens;
    } cases[] = {
        {1, 0, true},  {2, 0, false},  {1, 5, true},   {5, 5, true},  {6, 5, true},
        {7, 5, false}, {50, 5, false}, {50, 50, true}, {0, 5, false}, {51, 50, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(headerClickOpensMenu(c.col, c.count), c.opens) << "column " << c.col << " of " << c.count;
}

// insertPlacement turns a clicked column into the new branch's number, action and caption. On
// branch c of n the new number is c + 1 with an "after branch c" caption. The exception is c = n:
// the caption then names the empty column, so 5 of 5 gives "Insert branch 6". An empty model gives
// First.
TEST(BranchPlacement, InsertChoosesNumberActionAndCaption) {
    struct {
        int col, count, branchNr;
        BranchAction action;
        const char* caption;
    } cases[] = {
        {1, 0, 1, BranchAction::First, "Insert first branch"},
        {3, 5, 4, BranchAction::Insert, "Insert new branch after branch 3"},
        {1, 5, 2, BranchAction::Insert, "Insert new branch after branch 1"},
        {6, 5, 6, BranchAction::Insert, "Insert branch 6"},
        // After the last branch the new one lands in an empty column.
        {5, 5, 6, BranchAction::Insert, "Insert branch 6"},
    };
    for (const auto& c : cases) {
        const InsertPlacement p = insertPlacement(c.col, c.count);
        EXPECT_EQ(p.branchNr, c.branchNr) << c.caption;
        EXPECT_EQ(p.action, c.action) << c.caption;
        EXPECT_EQ(p.caption, c.caption);
    }
    // Paste lands after the clicked branch (2 of 5 gives 3), on the clicked empty column itself (6
    // of 5 gives 6), and at 1 on an empty model.
    EXPECT_EQ(pasteBranchNr(2, 5), 3);
    EXPECT_EQ(pasteBranchNr(6, 5), 6);
    EXPECT_EQ(pasteBranchNr(1, 0), 1);
}

// field(1) to field(3) are the width, length and Chezy named by the test. Exactly 0.1 is refused
// and 0.1000001 accepted, so each must be strictly above one tenth. The bottom is not held to that
// rule and may be negative.
TEST(BranchPlacement, AcceptanceNeedsWidthLengthChezyAboveOneTenth) {
    const TBranchRecord ok{-5, 100, 1000, 50, 0, 0, 0, 0};
    EXPECT_TRUE(branchAcceptable(ok));
    for (int field : {1, 2, 3}) {
        TBranchRecord b = ok;
        b.field(field) = 0.1;
        EXPECT_FALSE(branchAcceptable(b)) << "field " << field;
        b.field(field) = 0.1000001;
        EXPECT_TRUE(branchAcceptable(b)) << "field " << field;
    }
    TBranchRecord negativeBottom = ok;
    negativeBottom.bottom = -100;
    EXPECT_TRUE(branchAcceptable(negativeBottom));
}

using Texts = std::array<std::string, TBranchRecord::kFieldCount>;

// Blank required fields give ValueMissing, while text that does not parse, even a lone space,
// gives InvalidValue. Optional fields that are blank or spaces only become zero. When both faults
// occur, ValueMissing wins: the "x" bottom is invalid, but the empty third field decides.
TEST(BranchDialog, OkCheckRequiresFourNumbersAndTakesBlankOptionalsAsZero) {
    struct Case {
        const char* name;
        Texts texts;
        BranchDialogVerdict verdict;
    };
    const Case cases[] = {
        {"complete", {"-5", "120", "2000", "45", "1.5", "30", "-12", "0.25"}, BranchDialogVerdict::Ok},
        {"blank and space-only optionals", {"-5", "120", "2000", "45", "", " ", "   ", ""}, BranchDialogVerdict::Ok},
        {"empty bottom", {"", "120", "2000", "45", "", "", "", ""}, BranchDialogVerdict::ValueMissing},
        {"empty chezy", {"1", "120", "2000", "", "", "", "", ""}, BranchDialogVerdict::ValueMissing},
        {"lone space in a required field", {"1", " ", "2000", "45", "", "", "", ""}, BranchDialogVerdict::InvalidValue},
        {"two points", {"1", "1.2.3", "2000", "45", "", "", "", ""}, BranchDialogVerdict::InvalidValue},
        {"lone minus in an optional", {"1", "12", "2000", "45", "-", "", "", ""}, BranchDialogVerdict::InvalidValue},
        {"missing wins over invalid", {"x", "12", "", "45", "", "", "", ""}, BranchDialogVerdict::ValueMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkBranchDialog(c.texts).verdict, c.verdict);
    }
    // The values come back parsed in field order, and the blank optionals of the second case come
    // back as 0.
    const TBranchRecord full = checkBranchDialog(cases[0].texts).values;
    EXPECT_EQ(full, (TBranchRecord{-5, 120, 2000, 45, 1.5, 30, -12, 0.25}));
    const TBranchRecord blanks = checkBranchDialog(cases[1].texts).values;
    EXPECT_EQ(blanks, (TBranchRecord{-5, 120, 2000, 45, 0, 0, 0, 0}));
}

TEST(BranchDialog, ValuesAreShownInTheShortestGeneralForm) {
    EXPECT_EQ(branchDialogText(12.5), "12.5");
    EXPECT_EQ(branchDialogText(0), "0");
    EXPECT_EQ(branchDialogText(-3.25), "-3.25");
    EXPECT_EQ(branchDialogText(1200), "1200");
}

// Headers are right-aligned to five characters. Row 1 cells are padded with blanks around the
// number, with widths exactly as listed. Other rows are bare. Every value has one decimal and no
// zero before the point, so 0.5 shows ".5" and 1234.55 shows "1234.6".
TEST(GridTexts, HeaderAndValueFormats) {
    EXPECT_EQ(gridHeaderText(1), "    1");
    EXPECT_EQ(gridHeaderText(50), "   50");
    struct {
        int row;
        double value;
        const char* text;
    } cases[] = {
        {1, -3.25, "   -3.3     "},  // 3 blanks before, 5 after
        {1, 0, "     .0   "},
        {1, 1234567, "1234567.0        "},  // 9 characters: no blank before, 8 after
        {1, 123456, "123456.0        "},
        {1, 12345, "12345.0        "},
        {2, 1200, "1200.0"},
        {3, 0.5, ".5"},
        {4, 0, ".0"},
        {8, 1234.55, "1234.6"},
        {5, -3.25, "-3.3"},
    };
    for (const auto& c : cases) EXPECT_EQ(gridCellText(c.row, c.value), c.text) << c.value;
}

// checkNum either passes the key back unchanged or replaces it with U'\0' and a message naming the
// character. Only digits, backspace, the point and the minus pass, and those last two only in the
// positions the cases show. A minus passes only at caret 0 when the text holds none. A second
// point typed at the end is refused.
TEST(CheckNum, TypedCharactersAreFilteredAsNumbers) {
    struct Case {
        char32_t key;
        const char* text;
        int caret;
        bool passes;
        const char* message;
    };
    const Case cases[] = {
        {U'7', "", 0, true, ""},
        {U'\b', "12", 2, true, ""},
        {U'.', "1", 1, true, ""},
        {U'.', "1.2", 3, false, "Invalid character: ."},  // typing 1.2.3
        {U'-', "5", 1, false, "Invalid character: -"},    // minus after a digit
        {U'-', "5", 0, true, ""},                         // minus in front of 5 gives -5
        {U'-', "5-", 0, false, "Invalid character: -"},
        {U'.', ".5", 2, true, ""},  // an occurrence in front does not count
        {U'a', "", 0, false, "Invalid character: a"},
        {U'E', "1", 1, false, "Invalid character: E"},
        {U',', "1", 1, false, "Invalid character: ,"},
        {U' ', "", 0, false, "Invalid character:  "},
        {U'\x03', "1", 1, false, "Invalid character: \x03"},
        {U'\u00e9', "", 0, false, "Invalid character: \u00e9"},
        {U'\u20ac', "", 0, false, "Invalid character: \u20ac"},
    };
    for (const Case& c : cases) {
        const CheckNumResult r = checkNum(c.key, c.text, c.caret);
        // The expected key is the typed key itself when it passes and U'\0' otherwise, so a
        // refused key can never reach the field.
        EXPECT_EQ(r.key, c.passes ? c.key : U'\0') << "key " << static_cast<unsigned>(c.key) << " into " << c.text;
        EXPECT_EQ(r.message, c.message) << "key " << static_cast<unsigned>(c.key) << " into " << c.text;
    }
}

}  // namespace
}  // namespace zova
