// Result tables as comma-separated text: the shown rows and columns, every
// cell exactly as the table holds it, lines ended by CR LF.
#pragma once

#include <ostream>

#include "simulation/resulttable.h"

namespace zova {

void writeTableText(const ResultTable& table, std::ostream& out);

}  // namespace zova
