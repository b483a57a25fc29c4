// The five graph sets of six stored series codes each, and their clean-up
// after a branch has been removed from the model.
#pragma once

#include <span>
#include <string>

#include "model.h"

namespace zova {

// After a branch removal, nrofBraches being the count left: empties every
// non-empty code that contains the decimal text of nrofBraches + 1 anywhere.
// The test is on digits, not whole numbers, and codes are not renumbered:
// removing from 12 branches empties H12 and H120 alike and keeps H11 and Q1.
void removefrompreselectedgraph(std::span<std::string> codes, int nrofBraches);

// The same on the thirty graph-set texts of a model.
void removefrompreselectedgraph(Model& model, int nrofBraches);

}  // namespace zova
