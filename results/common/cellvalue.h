// Reading result cells as extended-precision numbers, fast: the statistics
// read every cell of a table of millions.
#pragma once

#include <optional>
#include <string_view>

namespace zova {

// The same value as parseExtended (text/numtext.h) for every text, but the
// plain decimal texts the run writes ("-1.234567", "12.50") of at most 19
// digits are read without the general parser.
std::optional<long double> parseCellValue(std::string_view text);

}  // namespace zova
