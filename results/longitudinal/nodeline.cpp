// How many columns each quantity along the node line reads.
#include "nodeline.h"

#include "results/common/runresults.h"

namespace zova {

int columnsOf(const RunResults& results, LineQuantity quantity) {
    return quantity == LineQuantity::H ? results.nrnode : results.nrbran;
}

}  // namespace zova
