// Reading the values of zova-run's options.
#include "optionvalues.h"

#include <algorithm>

#include "text/numtext.h"

namespace zova::cli {

std::variant<RowRange, std::string> readRowRange(std::string_view option, const std::string& text) {
    const std::string refused = std::string(option) + " " + text + ": ";
    // Only the exact text "all" matches; "ALL" or " all" go on to the FIRST-LAST reading.
    if (text == "all") return RowRange{};
    // The text is split at the first dash. "5-10" gives FIRST 5 and LAST 10, and "7-7" passes as
    // one row.
    const auto dash = text.find('-');
    if (dash == std::string::npos) return refused + "not all or FIRST-LAST";
    const auto first = parseInt(text.substr(0, dash));
    const auto last = parseInt(text.substr(dash + 1));
    if (!first || !last || *first < 0 || *last < 0) return refused + "not all or FIRST-LAST";
    // "10-5" reads as two numbers and is refused here, with its own sentence.
    if (*last < *first) return refused + "FIRST comes after LAST";
    return RowRange{false, *first, *last};
}

// Each comma-separated part must be non-empty digits; "1, 2" is refused because of the space.
std::optional<std::vector<int>> parseTimeListItems(const std::string& text) {
    std::vector<int> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const bool digitsOnly =
            !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
        const auto item = digitsOnly ? parseInt(part) : std::nullopt;
        if (!item) return std::nullopt;
        items.push_back(*item);
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

std::optional<std::vector<std::string>> splitSeriesCodes(const std::string& codes) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        const auto semicolon = codes.find(';', from);
        // Blank fields are kept, so "h3;;Q2" gives three fields with an empty middle one.
        fields.push_back(codes.substr(from, semicolon == std::string::npos ? std::string::npos : semicolon - from));
        if (semicolon == std::string::npos) break;
        from = semicolon + 1;
    }
    // Only non-blank fields count toward the six, so seven codes are refused while six codes with
    // extra empty fields pass.
    if (std::count_if(fields.begin(), fields.end(), [](const std::string& f) { return !isBlank(f); }) > 6)
        return std::nullopt;
    return fields;
}

std::optional<compare::ObservationEntry> parseObservedFile(const std::string& text) {
    // The text is split at the first '=', so the file name may itself contain '='. "3=tide.csv"
    // gives node 3 and file "tide.csv"; a node below 1 or an empty file is refused.
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) return std::nullopt;
    const auto node = parseInt(text.substr(0, equals));
    std::string file = text.substr(equals + 1);
    if (!node || *node < 1 || file.empty()) return std::nullopt;
    return compare::ObservationEntry{*node, std::move(file)};
}

}  // namespace zova::cli
