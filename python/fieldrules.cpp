// The window's rules for the input fields, field by field.
#include "fieldrules.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "model/branchediting.h"
#include "model/fields.h"
#include "results/timeseries/graphsetdialog.h"
#include "text/datetime.h"
#include "text/numtext.h"

namespace zova::python {

namespace {

// The text must equal one of these exactly, so "05", " 5" or "5.0" are refused even though they
// read as 5.
constexpr std::array<std::string_view, 7> kOutputSteps = {"5", "10", "20", "30", "40", "60", "120"};
// The order matches the nine boundary fields, index 0 to 8, so field i of boundary A gets caption
// i.
constexpr std::array<std::string_view, 9> kConstantCaptions = {"ZO",  "gM2", "aM2", "gS2", "aS2",
                                                               "gK1", "aK1", "gO1", "aO1"};
const std::string kInvalidCalculations = "Invalid value Calculations / output step.    ";

// Code points of a UTF-8 text (Python hands over valid UTF-8 only; a stray
// byte is taken as it stands).
std::vector<char32_t> codePoints(std::string_view text) {
    // The lead byte decides how many continuation bytes follow, and its payload bits are kept. For
    // "é" (C3 A9), extra is 1 and c = 0xC3 & 0x1F = 0x03; then (0x03 << 6) | 0x29 = 0xE9.
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        std::size_t j = 1;
        // A sequence cut short at the end of the text stops at the end, and the partial code point
        // is still pushed.
        for (; j <= static_cast<std::size_t>(extra) && i + j < text.size(); ++j)
            c = (c << 6) | (static_cast<unsigned char>(text[i + j]) & 0x3F);
        out.push_back(c);
        // The index always advances by at least one byte, so the loop ends even on malformed
        // input.
        i += j;
    }
    return out;
}

// Empty text counts as all digits, so requireDigits accepts an empty field.
bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Each character as typed at the end of the text so far, through checkNum.
void typeThroughCheckNum(std::string_view text) {
    // Each character is checked against the text before it, with the cursor at the end (its byte
    // length), as if typed one key at a time.
    std::string sofar;
    for (char32_t c : codePoints(text)) {
        // A control character is a key, not text (backspace would delete).
        const CheckNumResult r = c < 0x20 ? CheckNumResult{0, std::string(kInvalidCharacter) + utf8(c)}
                                          : checkNum(c, sofar, static_cast<int>(sofar.size()));
        // A key of 0 means the key is refused, and the window's message is thrown as it stands.
        if (r.key == 0) throw FieldRefused(r.message);
        sofar += utf8(c);
    }
}

// Code points are counted, not bytes, so "é" counts as one character against the limit.
void requireLength(int index, std::string_view text, int longest) {
    if (static_cast<int>(codePoints(text).size()) > longest)
        throw FieldRefused(fieldCaption(index) + ": at most " + std::to_string(longest) + " characters");
}

// A field that takes digits only (the window drops any other key silently).
void requireDigits(int index, std::string_view text, int longest) {
    // Only ASCII digits pass the first test, so the byte length here equals the character count.
    if (!allDigits(text) || static_cast<int>(text.size()) > longest)
        throw FieldRefused(fieldCaption(index) + ": digits only, at most " + std::to_string(longest));
}

// Numbers between separators with the mask's digit counts (for the date: day
// and month one or two digits, the year three or four); false if the text
// has another form.
bool splitNumbers(std::string_view text, char separator, std::array<int, 3>& parts, int count,
                  const std::array<std::pair<int, int>, 3>& digits) {
    int k = 0;
    std::size_t start = 0;
    while (k < count) {
        // The last part runs to the end of the text, so a surplus separator lands in it and fails
        // the digit test.
        const std::size_t end = k + 1 < count ? text.find(separator, start) : text.size();
        if (end == std::string_view::npos) return false;
        // Blank digit positions of the mask read as spaces.
        const std::string_view part = trimBlanks(text.substr(start, end - start));
        const int n = static_cast<int>(part.size());
        if (n < digits[k].first || n > digits[k].second || !allDigits(part)) return false;
        // Each part has at most four digits, so std::stoi cannot go out of range here.
        parts[k] = std::stoi(std::string(part));
        start = end + 1;
        ++k;
    }
    return true;
}

std::string startDateText(std::string_view text) {
    std::array<int, 3> p{};
    // Parts are read day first and passed to isValidDate as year, month, day. For example,
    // "5/3/2024" becomes day 5, month 3, year 2024.
    if (!splitNumbers(text, '/', p, 3, {{{1, 2}, {1, 2}, {3, 4}}}) || !isValidDate(p[2], p[1], p[0]))
        throw FieldRefused("Invalid start date");
    char out[48];
    // The date is padded to the mask, so "5/3/2024" is stored as "05/03/2024".
    std::snprintf(out, sizeof out, "%02d/%02d/%04d", p[0], p[1], p[2]);
    return out;
}

std::string startTimeText(std::string_view text) {
    std::array<int, 3> p{};
    // The hour has one or two digits and the minute exactly two, so "7:05" is taken as "07:05"
    // while "7:5" is refused. The third digit pair is unused because count is 2.
    if (!splitNumbers(text, ':', p, 2, {{{1, 2}, {2, 2}, {0, 0}}}) || p[0] > 23 || p[1] > 59)
        throw FieldRefused("Invalid start time");
    char out[32];
    std::snprintf(out, sizeof out, "%02d:%02d", p[0], p[1]);
    return out;
}

// Graph set (1..5) and position (1..6) of a series-code field; {0, 0} if none.
std::pair<int, int> graphSetPlace(std::string_view name) {
    // Every set is searched in order; the first match gives 1-based numbers.
    for (int s = 0; s < kGraphSets; ++s)
        for (int i = 0; i < kCodesPerSet; ++i)
            if (field::graphSets[s][i] == name) return {s + 1, i + 1};
    return {0, 0};
}

std::string upperCase(std::string_view text) {
    // Only ASCII letters change; other bytes, including those of UTF-8 letters, stay as they are.
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

// Named fields are matched first, then the boundary constants, and anything else is taken as a
// graph-set code field. A name found nowhere yields "set 0 field 0".
std::string fieldCaption(int index) {
    const std::string_view name = kFields[index].name;
    if (name == field::jobname) return "Job name";
    if (name == field::startDate) return "Start date";
    if (name == field::startTime) return "Start time";
    if (name == field::outputStep) return "Output steps (minutes)";
    if (name == field::calculations) return "Calculations / output step";
    if (name == field::duration) return "Duration (days)";
    if (name == field::riverDischarge) return "River Discharge (m3/sec)";
    for (int i = 0; i < 9; ++i) {
        if (name == field::boundaryA[i]) return std::string(kConstantCaptions[i]) + " boundary A";
        if (name == field::boundaryB[i]) return std::string(kConstantCaptions[i]) + " boundary B";
    }
    const auto [set, position] = graphSetPlace(name);
    return "Time Series Graphs set " + std::to_string(set) + " field " + std::to_string(position);
}

// Each field's rule is chosen by its stored name. A refusal throws before any text is returned, so
// the caller stores nothing.
std::string checkedFieldText(int index, std::string_view text) {
    const std::string_view name = kFields[index].name;
    if (name == field::jobname) {
        requireLength(index, text, kFields[index].maxLength);
        return std::string(text);
    }
    if (name == field::startDate) return startDateText(text);
    if (name == field::startTime) return startTimeText(text);
    if (name == field::outputStep) {
        // The choice is tested before anything else, and the refusal lists the allowed values.
        if (std::find(kOutputSteps.begin(), kOutputSteps.end(), text) == kOutputSteps.end())
            throw FieldRefused(fieldCaption(index) + ": one of 5, 10, 20, 30, 40, 60, 120");
        return std::string(text);
    }
    if (name == field::calculations) {
        // Left empty or at 0 the window names the field; 0 would divide by zero.
        if (text.empty() || (allDigits(text) && text.find_first_not_of('0') == std::string_view::npos))
            throw FieldRefused(kInvalidCalculations);
        requireDigits(index, text, kFields[index].maxLength);
        return std::string(text);
    }
    if (name == field::duration) {
        requireDigits(index, text, kFields[index].maxLength);
        return std::string(text);
    }
    if (name == field::riverDischarge) {
        // The key filter runs first, so a character it rejects gets the window's message. Anything
        // it lets through that is not a digit is then refused by requireDigits.
        typeThroughCheckNum(text);
        requireDigits(index, text, kFields[index].maxLength);
        return std::string(text);
    }
    // This covers all eighteen constants of boundaries A and B.
    const bool constant = std::find(field::boundaryA.begin(), field::boundaryA.end(), name) != field::boundaryA.end() ||
                          std::find(field::boundaryB.begin(), field::boundaryB.end(), name) != field::boundaryB.end();
    if (constant) {
        typeThroughCheckNum(text);
        requireLength(index, text, kFields[index].maxLength);
        return std::string(text);
    }
    const auto [set, position] = graphSetPlace(name);
    const DialogFieldTyping typing = dialogFieldTyping(set, position);
    // A maxLength of 0 means the graph-set field has no length limit.
    if (typing.maxLength > 0) requireLength(index, text, typing.maxLength);
    return typing.upperCase ? upperCase(text) : std::string(text);
}

}  // namespace zova::python
