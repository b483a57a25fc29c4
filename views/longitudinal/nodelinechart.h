// A line along the node line drawn into a chart slot: the one way the node
// graphs and the statistics graph put their lines into their charts.
#pragma once

namespace zova {
struct NodeLine;
}

namespace zova::gui {

class Chart;

// Empties the slot and gives it the line: its legend text, its points with
// their bottom-axis labels, and a single point drawn as a dot and value marks
// as the line asks. An empty line leaves the slot empty without a legend entry.
void drawNodeLine(Chart& chart, int slot, const zova::NodeLine& line);

}  // namespace zova::gui
