// Lines drawn along the node line, from boundary A to boundary B: the shared
// shape of the node graphs and the statistics graph. Point k - 1 belongs to
// node k (H) or branch k (Q, V), so branch k lies under node k.
#pragma once

#include <string>
#include <vector>

#include "results/common/quantity.h"

namespace zova {

struct RunResults;

struct NodeLinePoint {
    double x = 0;  // 0, 1, 2 ... in the order appended
    double y = 0;
    std::string label;  // "H1", "Q2" ...: marks the bottom axis
};

struct NodeLine {
    std::string title;  // legend text (and, for H lines, the series title)
    std::vector<NodeLinePoint> points;
    bool singlePointAsPoint = false;  // a line of one point is drawn as a point
    bool valueMarks = false;          // each point shows its label and value
};

// The value columns of H, Q or V: nrnode for H, nrbran for Q and V.
int columnsOf(const RunResults& results, LineQuantity quantity);

// Value marks are shown on Q and V lines when the run had a single branch.
inline bool showsValueMarks(int nrnode) { return nrnode < 3; }

}  // namespace zova
