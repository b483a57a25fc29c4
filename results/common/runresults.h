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

    // The clock of the rows, set with the tables: data row r lies
    // (r - 1) x stepsPerRow x dtcalc seconds after `start`. A row holds whole
    // calculation steps, so a calculations value that does not divide the
    // output step gives rows a little off dtoutp (10 minutes with 3.3
    // calculations: three steps of 181.8 seconds, 9.09 minutes); the labels
    // show each row's moment to the nearest minute, the moments below are
    // exact. Tables made without a run leave dtcalc 0: rows dtoutp apart.
    DayTime start;           // date and time of the first data row
    long double dtcalc = 0;  // calculation step, seconds
    int stepsPerRow = 0;     // calculation steps per data row (nrDtOutp)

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

    // ---- The moment of every row, from the clock above (never from a label) ----
    // Minutes between two data rows as the run wrote them.
    double rowStep() const;
    // Seconds from the first data row to data row `row`: (row - 1) row steps.
    long double secondsSinceStart(int row) const;
    // The same in hours: the time of the tidal analysis and of every fit.
    double hoursSinceStart(int row) const;
    // The moment of data row `row` as days since 30/12/1899 (the fraction the time of day).
    double rowDays(int row) const;
    // The moment of data row `row`, to the nearest millisecond.
    Moment rowMoment(int row) const;
    // The minute the label of data row `row` shows: its moment to the nearest minute.
    DayTime labelTime(int row) const;

    // The table of a quantity: grid_H, grid_Q, grid_V, and grid_C for C (and None).
    const ResultTable& table(Quantity quantity) const;
};

// The moment a row's label shows: `secondsSinceStart` after `start`, to the
// nearest minute. The run labels its rows by it.
DayTime rowLabelTime(DayTime start, long double secondsSinceStart);

}  // namespace zova
