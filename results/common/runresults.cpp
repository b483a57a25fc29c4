// The empty results of start-up, the moments of the rows, and the table of a quantity.
#include "runresults.h"

#include <cmath>

#include "model/fieldrules.h"

namespace zova {

RunResults::RunResults() {
    for (ResultTable* t : {&grid_H, &grid_Q, &grid_V, &grid_C}) t->setCell(0, 0, "Date time");
    for (int j = 1; j <= 14; ++j) grid_C.setCell(j, 0, kConstituentCodes[j - 1]);
    grid_C.setColCount(15);
}

double RunResults::rowStep() const {
    if (stepsPerRow > 0 && dtcalc > 0) return static_cast<double>(stepsPerRow * dtcalc / 60);
    return dtoutp;
}

long double RunResults::secondsSinceStart(int row) const {
    if (stepsPerRow > 0 && dtcalc > 0) return static_cast<long double>((row - 1) * stepsPerRow) * dtcalc;
    return static_cast<long double>(row - 1) * dtoutp * 60;
}

// Whole seconds stay whole in a double, so rows a whole number of minutes
// apart give exactly the hours of (row - 1) x minutes / 60.
double RunResults::hoursSinceStart(int row) const { return static_cast<double>(secondsSinceStart(row)) / 3600; }

double RunResults::rowDays(int row) const {
    const long double ms = static_cast<long double>(start.ms) + secondsSinceStart(row) * 1000;
    return static_cast<double>(static_cast<long double>(start.days) + ms / kMillisecondsPerDay);
}

Moment RunResults::rowMoment(int row) const { return momentOf(start) + std::llround(secondsSinceStart(row) * 1000); }

DayTime RunResults::labelTime(int row) const { return rowLabelTime(start, secondsSinceStart(row)); }

DayTime rowLabelTime(DayTime start, long double secondsSinceStart) {
    return start.plusMinutes(static_cast<long long>(std::rint(secondsSinceStart / 60)));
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
