// The four row writers of a run: one data row of a result table for step
// number s (0 = the initial state), labelled with the moment s * dtcalc
// seconds after the start to the nearest minute (rowLabelTime). Each table
// has its own row counter.
#pragma once

#include "results/common/runresults.h"
#include "simulation/tide.h"
#include "simulation/timestep.h"
#include "text/numtext.h"

namespace zova {

class TableWriter {
public:
    TableWriter(RunResults& results, DayTime start, long double dtcalc, int nrnode, int nrbran);

    // With s = 0 each starts its table again at row 1 (H, Q and V also
    // write their headers "     H1", "    Q1", "    V1" ...).
    void table_H(int s, const FlowState& state);
    void table_Q(int s, const FlowState& state);
    void table_V(int s, const FlowState& state);
    void table_constituents(int s, const Tide& tide);

    // The next row the level table's writer would write: 1 + rows written.
    int nextRowH() const { return rowH_; }

    // The number texts of one row, formatted before they enter the table;
    // zeroed once, as cells are filled from them 16 characters at a time.
    struct RowTexts {
        char column[kMaxNodes + 1][kFixedTextCapacity];
    };

private:
    const char* labelFor(int s);

    RunResults& results_;
    DayTime start_;
    long double dtcalc_;
    int nrnode_, nrbran_;
    int rowH_ = 1, rowQ_ = 1, rowV_ = 1, rowC_ = 1;
    int labelStep_ = -1;
    char label_[16]{};
    RowTexts texts_{};
};

}  // namespace zova
