// The captions of a date list's block menu.
#include "rowblock.h"

#include "results/common/runresults.h"

namespace zova {

RowBlockMenu rowBlockMenu(const RunResults& results, RowBlock block) {
    RowBlockMenu menu;
    // A one-row block gets a disabled "..." caption. Otherwise the caption quotes the column-0
    // labels of grid_H at the block's first and last rows.
    if (block.firstRow == block.lastRow) {
        menu.subsetCaption = "...";
        menu.subsetEnabled = false;
    } else {
        menu.subsetCaption = "Show range " + std::string(results.grid_H.cell(0, block.firstRow)) + " - " +
                             std::string(results.grid_H.cell(0, block.lastRow));
        menu.subsetEnabled = true;
    }
    return menu;
}

}  // namespace zova
