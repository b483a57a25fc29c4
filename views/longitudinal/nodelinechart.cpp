// Putting a node-line line into a chart slot.
#include "nodelinechart.h"

#include "results/longitudinal/nodeline.h"
#include "views/chart/chart.h"

namespace zova::gui {

// Clearing first means a line with fewer points than the one drawn before leaves none of the old
// points behind.
void drawNodeLine(Chart& chart, int slot, const zova::NodeLine& line) {
    chart.clear(slot);
    chart.setTitle(slot, QString::fromStdString(line.title));
    chart.setSinglePointAsDot(slot, line.singlePointAsPoint);
    chart.setValueMarks(slot, line.valueMarks);
    QVector<double> xs, ys;
    QStringList labels;
    // The three vectors are filled in step, one entry per point, so appendPoints gets each point's
    // x, y and label at the same index.
    xs.reserve(static_cast<qsizetype>(line.points.size()));
    ys.reserve(xs.capacity());
    labels.reserve(xs.capacity());
    for (const zova::NodeLinePoint& p : line.points) {
        xs.append(p.x);
        ys.append(p.y);
        labels.append(QString::fromStdString(p.label));
    }
    chart.appendPoints(slot, xs, ys, labels);
}

}  // namespace zova::gui
