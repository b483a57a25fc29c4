// The empty results of start-up, and the table of a quantity.
#include "runresults.h"

#include "model/fieldrules.h"

namespace zova {

RunResults::RunResults() {
    for (ResultTable* t : {&grid_H, &grid_Q, &grid_V, &grid_C}) t->setCell(0, 0, "Date time");
    for (int j = 1; j <= 14; ++j) grid_C.setCell(j, 0, kConstituentCodes[j - 1]);
    grid_C.setColCount(15);
}

const ResultTable& RunResults::table(Quantity quantity) const {
    switch (quantity) {
        case Quantity::H: return grid_H;
        case Quantity::Q: return grid_Q;
        case Quantity::V: return grid_V;
        case Quantity::C:
        case Quantity::None: break;
    }
    return grid_C;
}

}  // namespace zova
