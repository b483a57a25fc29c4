// Grouped number texts built on the fixed patterns of numtext.
#include "valuepattern.h"

#include <algorithm>

#include "numtext.h"

namespace zova {

std::string formatGrouped(double value, int minDecimals, int maxDecimals) {
    minDecimals = std::clamp(minDecimals, 0, maxDecimals);
    std::string text = formatFixed(value, maxDecimals);
    // formatFixed falls back to the general form for values it cannot hold.
    if (text.find_first_not_of("-0123456789.") != std::string::npos) return text;

    const std::size_t point = text.find('.');
    const std::size_t intEnd = point == std::string::npos ? text.size() : point;
    if (point != std::string::npos) {
        std::size_t end = text.size();
        while (end > point + 1 + static_cast<std::size_t>(minDecimals) && text[end - 1] == '0') --end;
        if (end == point + 1) end = point;  // no decimals left: no point either
        text.erase(end);
    }
    const std::size_t intBegin = text[0] == '-' ? 1 : 0;
    std::string grouped = text.substr(0, intBegin);
    for (std::size_t i = intBegin; i < intEnd; ++i) {
        grouped += text[i];
        const std::size_t left = intEnd - i - 1;
        if (left > 0 && left % 3 == 0) grouped += ',';
    }
    grouped += text.substr(intEnd);
    return grouped;
}

std::string formatValuePattern(double value) { return formatGrouped(value, 2, 3); }

}  // namespace zova
