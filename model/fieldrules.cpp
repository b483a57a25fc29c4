// The field rules, field by field, and the checks built on them.
#include "fieldrules.h"

#include <algorithm>
#include <cstdio>

#include "branchediting.h"
#include "fields.h"
#include "text/datetime.h"
#include "text/numtext.h"

namespace zova {

namespace {

// The only texts the output-step field takes. checkFieldText compares whole texts, so "05" or " 5"
// is refused.
constexpr std::array<std::string_view, 7> kOutputSteps = {"5", "10", "20", "30", "40", "60", "120"};
// Day and month may stay blank in the mask, the year needs three digits;
// the hour needs its second digit, the minutes both.
constexpr std::array<MaskGroup, 3> kDateGroups = {{{2, 0}, {2, 0}, {4, 3}}};
constexpr std::array<MaskGroup, 2> kTimeGroups = {{{2, 1}, {2, 2}}};
// Ordered as field::boundaryA and field::boundaryB, so a name's position in either array picks its
// label.
constexpr std::array<std::string_view, 9> kConstantLabels = {"ZO",  "gM2", "aM2", "gS2", "aS2",
                                                             "gK1", "aK1", "gO1", "aO1"};
// The fifth field of graph set 1 takes only this many typed characters.
constexpr int kShortCodeLength = 3;

// Linear search giving the position of name, or -1 when it is absent.
int indexIn(const std::array<std::string_view, 9>& names, std::string_view name) {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// Fills label, caption, keys and the field's extra rules from its stored name. typedLength, which
// makeRules sets before this call, stays unless a graph-set branch replaces it.
void describe(FieldRule& r) {
    const std::string_view name = r.name;
    const auto plain = [&r](const char* caption, FieldKeys keys) {
        r.label = r.caption = caption;
        r.keys = keys;
    };
    if (name == field::jobname) {
        plain("Job name", FieldKeys::Text);
    } else if (name == field::startDate) {
        plain("Start date", FieldKeys::Masked);
        r.mask = {'/', kDateGroups};
        r.leave = LeaveCheck::StartDate;
    } else if (name == field::startTime) {
        plain("Start time", FieldKeys::Masked);
        r.mask = {':', kTimeGroups};
        r.leave = LeaveCheck::StartTime;
    } else if (name == field::outputStep) {
        plain("Output steps (minutes)", FieldKeys::Chosen);
        r.choices = kOutputSteps;
    } else if (name == field::calculations) {
        plain("Calculations / output step", FieldKeys::Digits);
        r.leave = LeaveCheck::Calculations;
    } else if (name == field::duration) {
        plain("Duration (days)", FieldKeys::Digits);
    } else if (name == field::riverDischarge) {
        plain("River Discharge (m3/sec)", FieldKeys::WholeNumber);
    } else if (const int a = indexIn(field::boundaryA, name), b = indexIn(field::boundaryB, name); a >= 0 || b >= 0) {
        r.label = kConstantLabels[a >= 0 ? a : b];
        r.caption = r.label + (a >= 0 ? " boundary A" : " boundary B");
        r.keys = FieldKeys::Number;
    } else {
        for (std::size_t s = 0; s < field::graphSets.size(); ++s)
            for (std::size_t p = 0; p < field::graphSets[s].size(); ++p) {
                // Graph-set fields get a caption for refusals but keep an empty label.
                if (field::graphSets[s][p] != name) continue;
                // No caption on the main window: the codes are edited in the dialog.
                r.caption = "Time Series Graphs set " + std::to_string(s + 1) + " field " + std::to_string(p + 1);
                r.keys = FieldKeys::Text;
                // s counts from 0, so s==1 is the second set, Edit35..Edit40, whose letters become
                // capitals.
                r.upperCase = s == 1;
                // Replaces the catalogue length, so only set 1 field 5 (Edit29) is capped at three
                // characters; every other graph-set field has no limit.
                r.typedLength = s == 0 && p == 4 ? kShortCodeLength : 0;
            }
    }
}

std::array<FieldRule, kFieldCount> makeRules() {
    std::array<FieldRule, kFieldCount> rules;
    for (int i = 0; i < kFieldCount; ++i) {
        FieldRule& r = rules[i];
        r.index = i;
        r.name = kFields[i].name;
        // Seeded from the catalogue, so describe only has to change the lengths it overrides.
        r.typedLength = kFields[i].maxLength;
        describe(r);
    }
    return rules;
}

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool allDigits(std::string_view text) {
    // Each byte is widened as unsigned, so bytes of 0x80 and above never count as digits.
    return std::all_of(text.begin(), text.end(), [](char c) { return isDigit(static_cast<unsigned char>(c)); });
}

// Blank positions of a mask read as spaces.
std::string_view trimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // A group "5 " thus reads as "5", and a group of only blanks becomes empty and fails the digit
    // count.
    return text;
}

FieldCheck taken(std::string text) { return {true, std::move(text), {}}; }
FieldCheck refused(std::string_view message) { return {false, {}, std::string(message)}; }

// Why a key the window drops without a word was dropped.
std::string dropReason(const FieldRule& r, bool tooLong) {
    // The second argument is true when the key was one the field takes but the length limit had
    // been reached. Digit fields give one message for both causes.
    if (r.keys == FieldKeys::Digits || r.keys == FieldKeys::WholeNumber)
        return r.caption + ": digits only, at most " + std::to_string(r.typedLength);
    if (tooLong) return r.caption + ": at most " + std::to_string(r.typedLength) + " characters";
    return r.caption + ": printable Latin-1 characters only";
}

// The groups of a masked text as numbers, each with the digits its positions
// allow; put back into the mask with every position filled, or refused.
std::string_view maskMessage(const FieldRule& r) {
    // Only the two masked fields reach here, so any leave check other than StartDate gets the time
    // message.
    return r.leave == LeaveCheck::StartDate ? kInvalidStartDate : kInvalidStartTime;
}

// Walks the groups in order: each group but the last ends at the next separator after start, and
// the last takes the rest of the text. "1 /3 /2026" splits into "1", "3" and "2026" and comes back
// as "01/03/2026"; "9:5" is refused because the minutes require two digits.
FieldCheck maskedLeave(const FieldRule& r, std::string_view text) {
    const std::string_view message = maskMessage(r);
    const std::span<const MaskGroup> groups = r.mask.groups;
    std::array<int, 3> values{};
    std::size_t start = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // A missing separator refuses at once; an extra one stays in the last group and fails
        // allDigits.
        const std::size_t end = g + 1 < groups.size() ? text.find(r.mask.separator, start) : text.size();
        if (end == std::string_view::npos) return refused(message);
        const std::string_view part = trimSpaces(text.substr(start, end - start));
        const int digits = static_cast<int>(part.size());
        // A group needs at least one digit even when none is required, at most its positions, and
        // nothing but digits after trimming.
        if (digits < std::max(1, groups[g].required) || digits > groups[g].positions || !allDigits(part))
            return refused(message);
        // At most four decimal digits reach here, so stoi cannot throw.
        values[g] = std::stoi(std::string(part));
        start = end + 1;
    }
    // isValidDate takes year, month and day, the reverse of the mask's order. Times only need
    // upper bounds, since digits alone cannot be negative.
    const bool valid = r.leave == LeaveCheck::StartDate ? isValidDate(values[2], values[1], values[0])
                                                        : values[0] <= 23 && values[1] <= 59;
    if (!valid) return refused(message);
    std::string out;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        char digits[16];
        // %0*d pads each value to its group's width, so 1 becomes "01" and year 999 becomes
        // "0999".
        std::snprintf(digits, sizeof digits, "%0*d", groups[g].positions, values[g]);
        if (g > 0) out += r.mask.separator;
        out += digits;
    }
    return taken(out);
}

// The emptied mask: separators in place, every digit position blank.
std::string emptyMask(const FieldRule& r) {
    // For the date groups this yields the same text as kEmptyDateMask.
    std::string text;
    for (const MaskGroup& group : r.mask.groups) {
        if (!text.empty()) text += r.mask.separator;
        text.append(group.positions, ' ');
    }
    return text;
}

// Keys into a mask as the control takes them, from its first position: a
// digit fills the position at the caret, which then moves past any
// separator; the separator's own key jumps to the position after the next
// separator, leaving the positions between blank. A key there is no room
// for, or that no position takes, is dropped; so are a blank and the
// separator's key just after a separator, which are no refusal: the mask
// shows both already.
FieldTyping typeIntoMask(const FieldRule& r, std::u32string_view keys) {
    // Typing "1/3/2026" into the date mask: '1' fills position 0, '/' jumps to 3, '3' fills 3, '/'
    // jumps to 6, and the year fills 6..9. That leaves "1 /3 /2026" for maskedLeave.
    FieldTyping t;
    t.text = emptyMask(r);
    const auto size = t.text.size();
    const auto isSeparator = [&r](std::size_t i, const std::string& text) { return text[i] == r.mask.separator; };
    std::size_t caret = 0;
    for (const char32_t c : keys) {
        std::size_t next = std::string::npos;
        // Once the caret has passed the last position, a digit finds no room and is dropped.
        if (caret < size && isDigit(c)) {
            t.text[caret] = static_cast<char>(c);
            next = caret + 1;
        } else if (caret < size && c == static_cast<unsigned char>(r.mask.separator)) {
            const std::size_t n = t.text.find(r.mask.separator, caret);
            // Filling a group's last position moves the caret past the separator, so a separator
            // typed right after it, as in "12/", lands here and is ignored.
            const bool justAfterOne = caret > 0 && isSeparator(caret - 1, t.text);
            if (justAfterOne) continue;
            // In the last group no separator follows, so the key is dropped with the mask's
            // message.
            if (n != std::string::npos) next = n + 1;
        } else if (c == U' ') {
            // Blanks are skipped without a reason. Letters and other keys fall through with no
            // next position and are dropped.
            continue;
        }
        if (next == std::string::npos) {
            // Only the first drop is recorded.
            if (t.droppedBecause.empty()) t.droppedBecause = maskMessage(r);
            continue;
        }
        // The caret never rests on a separator; the jump and the justAfterOne test rely on that.
        caret = next;
        while (caret < size && isSeparator(caret, t.text)) ++caret;
    }
    return t;
}

bool isGraphSetCode(std::string_view name) {
    for (const auto& set : field::graphSets)
        if (std::find(set.begin(), set.end(), name) != set.end()) return true;
    return false;
}

}  // namespace

const FieldRule& fieldRule(int index) {
    // Built once, on the first call, from the catalogue; index is not range-checked.
    static const std::array<FieldRule, kFieldCount> rules = makeRules();
    return rules[index];
}

const FieldRule* findFieldRule(std::string_view name) {
    const int index = fieldIndex(name);
    // fieldIndex ignores ASCII letter case.
    return index < 0 ? nullptr : &fieldRule(index);
}

bool fieldTakesCharacter(const FieldRule& r, char32_t c) {
    switch (r.keys) {
        case FieldKeys::Digits:
        case FieldKeys::WholeNumber:
        case FieldKeys::Masked: return isDigit(c);
        case FieldKeys::Number: return true;  // checkNum decides
        case FieldKeys::Chosen: return false;
        case FieldKeys::Text: break;
    }
    // Text fields take printable ASCII 0x20..0x7E and Latin-1 0xA0..0xFF. Control codes,
    // 0x7F..0x9F and anything above 0xFF are refused.
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF);
}

char upperCaseLatin1(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Subtracting 0x20 maps a..z to A..Z and 0xE0..0xFE onto 0xC0..0xDE.
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) return static_cast<char>(u - 0x20);
    return c;
}

std::string upperCaseLatin1(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upperCaseLatin1(c);
    return out;
}

FieldTyping typeIntoField(const FieldRule& r, std::u32string_view keys) {
    // Chosen fields get no special case here: every key fails fieldTakesCharacter and is dropped.
    if (r.keys == FieldKeys::Masked) return typeIntoMask(r, keys);
    FieldTyping t;
    // Number and WholeNumber keys pass checkNum first, with the text typed so far and its end as
    // the caret.
    const bool throughCheckNum = r.keys == FieldKeys::Number || r.keys == FieldKeys::WholeNumber;
    for (const char32_t c : keys) {
        if (throughCheckNum) {
            // A control character is a key, not text (backspace would delete).
            const CheckNumResult checked = c < 0x20 ? CheckNumResult{0, std::string(kInvalidCharacter) + utf8(c)}
                                                    : checkNum(c, t.text, static_cast<int>(t.text.size()));
            // A key of 0 means refused: its message joins shown, and typing goes on with the next
            // key.
            if (checked.key == 0) {
                t.shown.push_back(checked.message);
                continue;
            }
        }
        const bool takes = fieldTakesCharacter(r, c);
        // typedLength 0 means no limit. Otherwise the key needs a free position, so a fourth digit
        // in a three-digit field is dropped.
        const bool room = r.typedLength == 0 || static_cast<int>(t.text.size()) < r.typedLength;
        if (!takes || !room) {
            // Only the first drop reason is kept; later drops are still skipped.
            if (t.droppedBecause.empty()) t.droppedBecause = dropReason(r, takes);
            continue;
        }
        // Stored as one byte, so a model text holds one Latin-1 character per byte.
        const char byte = static_cast<char>(c);
        t.text += r.upperCase ? upperCaseLatin1(byte) : byte;
    }
    return t;
}

FieldCheck leaveField(const FieldRule& r, std::string_view text) {
    switch (r.leave) {
        case LeaveCheck::StartDate:
        case LeaveCheck::StartTime: return maskedLeave(r, text);
        case LeaveCheck::Calculations: {
            // Left empty or at 0 the window names the field; 0 would divide by zero.
            const auto calcs = parseExtended(text);
            // Empty text, or text that parseExtended reads as 0, is refused; other texts are taken
            // unchanged.
            if (text.empty() || (calcs && *calcs == 0)) return refused(kInvalidCalculations);
            break;
        }
        case LeaveCheck::None: break;
    }
    // Fields without a leave check keep their text as typed.
    return taken(std::string(text));
}

FieldCheck checkFieldText(int index, std::string_view utf8Text) {
    // Checks run in order: list fields by exact match, then graph-set codes, then simulated
    // typing, then the leave check.
    const FieldRule& r = fieldRule(index);
    const std::u32string keys = codePoints(utf8Text);
    if (r.keys == FieldKeys::Chosen) {
        // The comparison is on the UTF-8 text itself. The choices are ASCII digits, so no
        // conversion is needed.
        if (std::find(r.choices.begin(), r.choices.end(), utf8Text) != r.choices.end())
            return taken(std::string(utf8Text));
        return refused(r.caption + ": one of " + choicesText(r));
    }
    // A constituent code is taken whole, skipping the length limit and capitals, so "M2 - A" fits
    // Edit29 despite its three-character cap.
    if (isGraphSetCode(r.name) &&
        std::find(kConstituentCodes.begin(), kConstituentCodes.end(), utf8Text) != kConstituentCodes.end())
        return taken(std::string(utf8Text));
    const FieldTyping typed = typeIntoField(r, keys);
    // The first box the typing would show decides the refusal, ahead of any leave check.
    if (!typed.shown.empty()) return refused(typed.shown.front());
    FieldCheck left = leaveField(r, typed.text);
    // A silent drop turns an accepted text into a refusal, while a refusing leave check keeps its
    // own message.
    if (left.accepted && !typed.droppedBecause.empty()) return refused(typed.droppedBecause);
    return left;
}

std::string choicesText(const FieldRule& r) {
    // For the output-step field this gives "5, 10, 20, 30, 40, 60, 120"; a field without choices
    // gives an empty text.
    std::string out;
    for (const std::string_view choice : r.choices) {
        if (!out.empty()) out += ", ";
        out += choice;
    }
    return out;
}

int largestNumber(const FieldRule& r) {
    int largest = 1;
    // Ten to the power typedLength, minus one: 3 gives 999, and 0 gives 0.
    for (int i = 0; i < r.typedLength; ++i) largest *= 10;
    return largest - 1;
}

std::u32string codePoints(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte sets how many continuation bytes follow. A byte below 0xC0, including a
        // stray continuation byte, stands alone as its own value.
        const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        // 0x3F >> extra keeps the lead's payload bits: 0x1F, 0x0F or 0x07. For "é", bytes C3 A9, c
        // starts at 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        std::size_t j = 1;
        // Continuation bytes are not checked for their marker bits. A sequence cut off by the end
        // of the text keeps the bits read so far.
        for (; j <= static_cast<std::size_t>(extra) && i + j < text.size(); ++j)
            c = (c << 6) | (static_cast<unsigned char>(text[i + j]) & 0x3F);
        out.push_back(c);
        i += j;
    }
    return out;
}

std::string latin1ToUtf8(std::string_view latin1) {
    std::string out;
    // Each byte becomes the code point of the same value, 0..255, encoded by utf8.
    for (const char c : latin1) out += utf8(static_cast<unsigned char>(c));
    return out;
}

}  // namespace zova
