// Reading the values of zova-run's export options.
#include "requests.h"

#include <algorithm>

#include "text/numtext.h"

namespace zova {

std::optional<RowBlock> RowRange::within(int dataRows) const {
    if (all) {
        if (dataRows < 1) return std::nullopt;
        return RowBlock{1, dataRows};
    }
    if (first < 1 || last < first || last > dataRows) return std::nullopt;
    return RowBlock{first, last};
}

std::string RowRange::text() const { return all ? "all" : std::to_string(first) + "-" + std::to_string(last); }

std::variant<RowRange, std::string> readRowRange(std::string_view option, const std::string& text) {
    const std::string refused = std::string(option) + " " + text + ": ";
    if (text == "all") return RowRange{};
    const auto dash = text.find('-');
    if (dash == std::string::npos) return refused + "not all or FIRST-LAST";
    const auto first = parseInt(text.substr(0, dash));
    const auto last = parseInt(text.substr(dash + 1));
    if (!first || !last || *first < 0 || *last < 0) return refused + "not all or FIRST-LAST";
    if (*last < *first) return refused + "FIRST comes after LAST";
    return RowRange{false, *first, *last};
}

std::string outsideTables(std::string_view option, const RowRange& rows, int dataRows) {
    return std::string(option) + " " + rows.text() + " lies outside the tables (" +
           (dataRows > 0 ? "rows 1-" + std::to_string(dataRows) : std::string("no rows")) + ")";
}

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
        fields.push_back(codes.substr(from, semicolon == std::string::npos ? std::string::npos : semicolon - from));
        if (semicolon == std::string::npos) break;
        from = semicolon + 1;
    }
    if (std::count_if(fields.begin(), fields.end(), [](const std::string& f) { return !isBlank(f); }) > 6)
        return std::nullopt;
    return fields;
}

}  // namespace zova
