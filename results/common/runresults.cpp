// The empty results of start-up, and the table of a quantity.
#include "runresults.h"

namespace zova {

namespace {
constexpr const char* kConstituentHeaders[14] = {"M2 - A", "S2 - A", "K1 - A", "O1 - A", "N2 - A", "K2 - A", "P1 - A",
                                                 "M2 - B", "S2 - B", "K1 - B", "O1 - B", "N2 - B", "K2 - B", "P1 - B"};
}

RunResults::RunResults() {
    for (ResultTable* t : {&grid_H, &grid_Q, &grid_V, &grid_C}) t->setCell(0, 0, "Date time");
    for (int j = 1; j <= 14; ++j) grid_C.setCell(j, 0, kConstituentHeaders[j - 1]);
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
