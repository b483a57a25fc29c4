// Which table and how many columns each quantity along the node line reads.
#include "nodeline.h"

#include "results/common/runresults.h"

namespace zova {

const ResultTable& tableOf(const RunResults& results, NodeQuantity quantity) {
    switch (quantity) {
        case NodeQuantity::H: return results.grid_H;
        case NodeQuantity::Q: return results.grid_Q;
        case NodeQuantity::V: break;
    }
    return results.grid_V;
}

int columnsOf(const RunResults& results, NodeQuantity quantity) {
    return quantity == NodeQuantity::H ? results.nrnode : results.nrbran;
}

}  // namespace zova
