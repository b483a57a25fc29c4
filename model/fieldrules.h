// The rules of every input field of the catalogue: its caption, the keys it
// takes, the values it may hold, the longest text typing gives it and the
// messages it refuses others with. The main window and the dialog "Time
// Series Graphs" build their controls from them, and texts set without a
// window (the Python module) are checked by them, so both take and refuse
// the same texts with the same words.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zova {

inline constexpr std::string_view kInvalidStartDate = "Invalid start date";
inline constexpr std::string_view kInvalidStartTime = "Invalid start time";
inline constexpr std::string_view kInvalidCalculations = "Invalid value Calculations / output step.    ";

// What typing does in a field.
enum class FieldKeys {
    Text,         // printable characters a model text holds (one byte each, Latin-1); other keys are dropped
    Digits,       // digits only; other keys are dropped
    Number,       // every key through checkNum: a refused key is named in a box
    WholeNumber,  // through checkNum, and then digits only (a key checkNum lets through may still be dropped)
    Masked,       // digits into the positions of a date or time mask, its separators fixed
    Chosen,       // chosen from a list; typed keys are dropped
};

// One group of digit positions of a masked field, and how many of them must
// be filled; a group with none required still needs one digit to be a number.
struct MaskGroup {
    int positions = 0;
    int required = 0;
};

struct FieldMask {
    char separator = '/';
    std::span<const MaskGroup> groups;
};

// The codes of the constituents of both boundaries, as the constituents'
// table heads its columns and the series chooser of the dialog "Time Series
// Graphs" lists them: a graph-set field takes them from the chooser whole,
// however few characters typing gives it.
inline constexpr std::array<std::string_view, 14> kConstituentCodes = {"M2 - A", "S2 - A", "K1 - A", "O1 - A", "N2 - A",
                                                                       "K2 - A", "P1 - A", "M2 - B", "S2 - B", "K1 - B",
                                                                       "O1 - B", "N2 - B", "K2 - B", "P1 - B"};

// The check made when the user leaves the field.
enum class LeaveCheck { None, StartDate, StartTime, Calculations };

struct FieldRule {
    int index = -1;         // into kFields
    std::string_view name;  // the stored name, which is the control's object name too
    std::string label;      // the caption shown beside the control; empty where there is none
    std::string caption;    // the field's name in a refusal ("gM2 boundary A")
    int typedLength = 0;    // the longest text typing gives the control; 0: no limit
    FieldKeys keys = FieldKeys::Text;
    bool upperCase = false;                     // typed letters become capitals
    FieldMask mask;                             // for FieldKeys::Masked
    std::span<const std::string_view> choices;  // for FieldKeys::Chosen, in the list's order
    LeaveCheck leave = LeaveCheck::None;
};

// The rule of field `index` (into kFields) or of the field of this name
// (letter case ignored; nullptr if there is none).
const FieldRule& fieldRule(int index);
const FieldRule* findFieldRule(std::string_view name);

// Whether the field's control lets a typed character in at all, its length
// limit and checkNum aside: what its validator allows.
bool fieldTakesCharacter(const FieldRule& rule, char32_t c);

// Capitals of a model text (Latin-1): a-z and the Latin-1 small letters that
// have a Latin-1 capital (0xE0..0xFE except 0xF7); others stay.
char upperCaseLatin1(char c);
std::string upperCaseLatin1(std::string_view text);

// What the control holds after `keys` have been typed one by one at the end
// of an empty field: the text (a model text, Latin-1), the boxes shown, and
// whether a key was dropped without a word (with the rule that dropped it).
// Masked and chosen fields are not typed into this way.
struct FieldTyping {
    std::string text;
    std::vector<std::string> shown;
    std::string droppedBecause;  // empty when nothing was dropped silently
};
FieldTyping typeIntoField(const FieldRule& rule, std::u32string_view keys);

// The verdict on a field's text: taken (as `text`, which may be put into its
// proper form, "01/03/2026" for "1/3/2026") or refused with `message`.
struct FieldCheck {
    bool accepted = false;
    std::string text;
    std::string message;
};

// The check made on leaving the field, of the text it holds (Latin-1; for a
// masked field its positions as the user left them, blanks as spaces).
FieldCheck leaveField(const FieldRule& rule, std::string_view text);

// A whole new text (UTF-8) for field `index`, as if the user had typed it
// into the emptied field and left it: refused with the first box the window
// would show, or, where the window only drops a key, with the rule that
// drops it; taken as the model's text (Latin-1). The model keeps nothing of a
// refused text.
FieldCheck checkFieldText(int index, std::string_view utf8Text);

// The Python-facing descriptions built from the rules: "5, 10, 20, ..." and
// the largest number a digits-only field holds (999 for three digits).
std::string choicesText(const FieldRule& rule);
int largestNumber(const FieldRule& rule);

// UTF-8 to the code points it holds (a stray byte taken as it stands), and
// a model text (Latin-1) as UTF-8.
std::u32string codePoints(std::string_view utf8);
std::string latin1ToUtf8(std::string_view latin1);

}  // namespace zova
