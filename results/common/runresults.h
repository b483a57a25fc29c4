// What a calculation run leaves behind for the views: the four result tables
// and the few run values the views read. The run writes it; everything else
// reads it through a const reference.
#pragma once

#include "results/common/quantity.h"
#include "results/common/resulttable.h"
#include "results/common/rowblock.h"
#include "text/datetime.h"

namespace zova {

struct RunResults {
    ResultTable grid_H;  // water levels per node, column k = node k
    ResultTable grid_Q;  // discharges per branch
    ResultTable grid_V;  // velocities per branch
    ResultTable grid_C;  // the boundary tide split into its constituents

    int nrnode = 0;  // nodes of the last run (nrbran + 1)
    int nrbran = 0;  // branches of the last run
    int dtoutp = 0;  // output step of the last run, minutes
    // Minutes between two data rows: whole calculation steps per row, so a
    // calculations value that does not divide the output step gives rows a
    // little off dtoutp (10 minutes with 3.3 calculations: 9.09). 0: dtoutp.
    double rowStepMinutes = 0;
    DayTime start;                      // date and time of the first data row
    bool boundaryBApplied = false;      // the constituents table has its B columns
    bool includeN2K2P1 = false;         // the boundary tide summed N2, K2 and P1 too
    bool stoppedByInstability = false;  // the tables end where the run blew up

    // "Date time" corners and the fourteen constituent headers.
    RunResults();

    // A run has written results since start-up: cell (1, 1) of grid_H is set.
    bool hasResults() const { return !grid_H.cell(1, 1).empty(); }
    // Data rows of the tables (row count less the header row).
    int dataRows() const { return grid_H.rowCount() - 1; }
    // The last data row, which is the number of data rows.
    int lastRow() const { return dataRows(); }
    // Every data row: 1 .. lastRow().
    RowBlock allRows() const { return {1, lastRow()}; }
    // Minutes between two data rows as the run wrote them.
    double rowStep() const { return rowStepMinutes > 0 ? rowStepMinutes : dtoutp; }
    // Hours from the first data row to data row `row`: row - 1 row steps.
    double hoursSinceStart(int row) const { return (row - 1) * rowStep() / 60; }

    // The table of a quantity: grid_H, grid_Q, grid_V, and grid_C for C (and None).
    const ResultTable& table(Quantity quantity) const;
};

}  // namespace zova
