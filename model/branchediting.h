// Rules of the branch menu, the branch dialog, the branch grid's texts and the
// numeric key filter, kept free of windows so they can be tested alone.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "branches.h"

namespace zova {

// ---- Branch menu -----------------------------------------------------------

struct MenuItemState {
    std::string caption;
    bool enabled = false;
};

// The five items of the branch menu: change, insert, remove, copy, paste.
using BranchMenuState = std::array<MenuItemState, 5>;

// Captions and enabled states when the menu opens on column `selectedCol`
// of a grid showing `branchCount` branches; paste is enabled whenever a copy
// waits (`copyFromBranch` != 0).
BranchMenuState branchMenuState(int selectedCol, int branchCount, int copyFromBranch);

// Whether a click on the header of `column` opens the branch menu: on a
// branch, on the first empty column after the last branch (column 1 of an
// empty model included). Other columns are refused.
bool headerClickOpensMenu(int column, int branchCount);

// ---- Insert and paste ------------------------------------------------------

inline constexpr std::string_view kMaxBranchesMessage = "Maximum number of branches reached: ";

// Where an insert on column `selectedCol` goes, with which action word and
// under which dialog caption.
struct InsertPlacement {
    int branchNr = 0;
    BranchAction action = BranchAction::Insert;  // First or Insert
    std::string caption;
};
InsertPlacement insertPlacement(int selectedCol, int branchCount);

// Branch number a paste on column `selectedCol` creates: after the branch
// there, or into the empty column itself.
int pasteBranchNr(int selectedCol, int branchCount);

// A new or changed branch is only taken with width, length and chezy > 0.1;
// the window drops another silently, callers without one say so in these words.
bool branchAcceptable(const TBranchRecord& branch);
inline constexpr std::string_view kBranchNotTaken =
    "A branch is only taken with width, length and chezy greater than 0.1";

// ---- Branch dialog ---------------------------------------------------------

inline constexpr std::string_view kValueMissing = "value missing...";
inline constexpr std::string_view kInvalidValue = "invalid value";

enum class BranchDialogVerdict { Ok, ValueMissing, InvalidValue };

struct BranchDialogCheck {
    BranchDialogVerdict verdict = BranchDialogVerdict::Ok;
    TBranchRecord values;  // meaningful only when verdict is Ok
};

// The OK button's check of the eight field texts (UTF-8): the first four are
// required, the other four give 0 when blank.
BranchDialogCheck checkBranchDialog(const std::array<std::string, TBranchRecord::kFieldCount>& texts);

// A value as the dialog shows it for editing: the shortest general form.
std::string branchDialogText(double value);

// ---- Grid texts ------------------------------------------------------------

// Header of branch column k: "%5d".
std::string gridHeaderText(int k);
// Text of data row 1..8 (the record's field order): "####.0", the bottom
// (row 1) centred in its eight-character frame.
std::string gridCellText(int row, double value);

// ---- Numeric key filter ----------------------------------------------------

inline constexpr std::string_view kInvalidCharacter = "Invalid character: ";

struct CheckNumResult {
    char32_t key = 0;     // the character to let through; 0 lets nothing through
    std::string message;  // shown to the user when the key was refused
};

// Filters one typed character for a numeric field holding `text` (UTF-8)
// with the caret at `caret` (0 = before the first character). Backspace
// (U+0008), digits, "-" at the start and a single "." pass.
CheckNumResult checkNum(char32_t key, std::string_view text, int caret);

// UTF-8 encoding of one character (for messages naming it).
std::string utf8(char32_t c);

}  // namespace zova
