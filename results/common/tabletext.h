// Result tables as comma-separated text: the shown rows and columns, every
// cell exactly as the table holds it, lines ended by CR LF.
#pragma once

#include <ostream>
#include <string>

#include "results/common/resulttable.h"

namespace zova {

// One write per line.
void writeTableText(const ResultTable& table, std::ostream& out);
// The whole text at once, in a string sized for it beforehand.
std::string tableText(const ResultTable& table);

}  // namespace zova
