// Rules of the branch menu, the branch dialog, the grid texts and checkNum.
#include "branchediting.h"

#include "text/numtext.h"

namespace zova {

namespace {

// Branches occupy columns 1 to branchCount. Column 0 and columns past the last branch hold none.
bool holdsBranch(int column, int branchCount) { return column >= 1 && column <= branchCount; }

}  // namespace

// There are three cases: a column on a branch, column 1 of an empty model, or the column just
// after the last branch (from 2 on). For example, c = 3 and n = 2 give "Insert branch 3".
BranchMenuState branchMenuState(int c, int n, int copyFromBranch) {
    const std::string col = std::to_string(c);
    BranchMenuState m;
    if (holdsBranch(c, n)) {
        m = {{{"Change branch " + col, true},
              {"Insert branch after branch " + col, true},
              {"Remove", true},
              {"Copy branch " + col, true},
              {"Paste", false}}};
    } else if (c == 1 && n == 0) {
        // Only the insert item is enabled for an empty model.
        m = {{{"...", false}, {"Insert first branch ", true}, {"...", false}, {"...", false}, {"...", false}}};
    } else if (c >= 2 && c == n + 1) {
        m = {{{"", false}, {"Insert branch " + col, true}, {"", false}, {"", false}, {"Paste", false}}};
    } else {
        // A column the header click refuses: nothing to offer.
        return m;
    }
    // Paste follows the waiting copy in all three cases, including the empty-model case whose
    // caption is "...".
    m[4].enabled = copyFromBranch != 0;
    return m;
}

bool headerClickOpensMenu(int column, int n) {
    // Columns past kMaxBranches never open the menu, even the one right after the last branch.
    if (column < 1 || column > kMaxBranches) return false;
    return holdsBranch(column, n) || column == n + 1;
}

InsertPlacement insertPlacement(int c, int n) {
    InsertPlacement p;
    // For example, c = 1 and n = 3 give branch 2 under "Insert new branch after branch 1". c = 2
    // and n = 1 give branch 2 under "Insert branch 2".
    if (n == 0 && c == 1) {
        p.branchNr = 1;
        p.action = BranchAction::First;
    } else if (!holdsBranch(c, n) && c >= 2) {
        p.branchNr = c;
        p.action = BranchAction::Insert;
    } else {
        p.branchNr = c + 1;
        p.action = BranchAction::Insert;
    }
    if (n == 0) p.caption = "Insert first branch";
    else if (!holdsBranch(p.branchNr, n)) p.caption = "Insert branch " + std::to_string(p.branchNr);
    else p.caption = "Insert new branch after branch " + std::to_string(p.branchNr - 1);
    return p;
}

// For example, with 3 branches, a paste on column 2 creates branch 3, and one on empty column 4
// creates branch 4.
int pasteBranchNr(int c, int n) { return holdsBranch(c, n) ? c + 1 : c; }

// The comparison is strict, so a value of exactly 0.1 is refused.
bool branchAcceptable(const TBranchRecord& b) { return b.length > 0.1 && b.width > 0.1 && b.chezy > 0.1; }

BranchDialogCheck checkBranchDialog(const std::array<std::string, TBranchRecord::kFieldCount>& texts) {
    BranchDialogCheck check;
    // Only a completely empty text counts as missing. Whitespace alone goes on to the parse and is
    // refused there as invalid.
    for (int i = 0; i < 4; ++i)
        if (texts[i].empty()) {
            check.verdict = BranchDialogVerdict::ValueMissing;
            return check;
        }
    for (int i = 0; i < TBranchRecord::kFieldCount; ++i) {
        // Fields 5 to 8 become 0 when blank. A blank required field reaches parseFloat instead.
        if (i >= 4 && isBlank(texts[i])) {
            check.values.field(i) = 0;
            continue;
        }
        const std::optional<double> v = parseFloat(texts[i]);
        if (!v) {
            check.verdict = BranchDialogVerdict::InvalidValue;
            // The values are cleared so that no partly filled record leaves with a refusal.
            check.values = {};
            return check;
        }
        check.values.field(i) = *v;
    }
    return check;
}

std::string branchDialogText(double value) { return formatGeneral(value); }

std::string gridHeaderText(int k) { return formatPadded(k, 5); }

std::string gridCellText(int row, double value) {
    std::string text = formatFixed(value, 1, false);
    if (row != 1) return text;
    const int len = static_cast<int>(text.size());
    if (len >= 8) return text + std::string(8, ' ');
    // For example, a 4-character text gets 3 spaces before it and 5 after. A text of 8 or more
    // characters gets 8 trailing spaces.
    return std::string(7 - len, ' ') + text + std::string(len + 1, ' ');
}

std::string utf8(char32_t c) {
    std::string s;
    // The byte count follows the code point's range, for example U+00E9 gives 0xC3 0xA9.
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

CheckNumResult checkNum(char32_t key, std::string_view text, int caret) {
    const auto refuse = [key] { return CheckNumResult{0, std::string(kInvalidCharacter) + utf8(key)}; };
    // Backspace passes this test, so deleting is never refused.
    const bool accepted = key == U'\b' || (key >= U'0' && key <= U'9') || key == U'-' || key == U'.';
    if (!accepted) return refuse();
    // Only an occurrence from the second character on counts: a lone sign or
    // point in front is left for the number check to refuse.
    if ((key == U'.' || key == U'-') && text.find(static_cast<char>(key), 1) != std::string_view::npos) return refuse();
    // A minus is taken only with the caret before the first character, whatever the text holds.
    if (key == U'-' && caret != 0) return refuse();
    // A passing key comes back unchanged with an empty message.
    return {key, {}};
}

}  // namespace zova
