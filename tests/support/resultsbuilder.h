// Result tables made in code for the view tests, shaped as a run leaves them
// (headers "     H1", "    Q1", "    V1", labels "dd/mm/yyyy hh:nn" every
// output step) but with values a test can name without running anything:
//   H of node j in row r:   j + r / 1000        (node 2, row 3: "2.003000")
//   Q of branch j in row r: -(100 j + r)        (branch 2, row 3: "-203.00")
//   V of branch j in row r: j / 10 + r / 10000  (branch 2, row 3: "0.200300")
//   C column j in row r:    j + r / 100, general form ("1.03"); the B columns
//                           hold "0" when boundary B is not applied.
//
//   RunResults r = ResultsBuilder().branches(3).rows(48).build();
#pragma once

#include <string>

#include "simulation/results.h"
#include "text/datetime.h"
#include "text/numtext.h"

namespace zova::testing {

class ResultsBuilder {
public:
    ResultsBuilder& branches(int n) {
        nrbran_ = n;
        return *this;
    }
    ResultsBuilder& rows(int dataRows) {
        rows_ = dataRows;
        return *this;
    }
    // First label (default 01/01/2000 00:00) and the output step in minutes.
    ResultsBuilder& start(int year, int month, int day, int hour = 0, int minute = 0) {
        start_ = DayTime{encodeDate(year, month, day), (hour * 60 + minute) * 60'000LL};
        return *this;
    }
    ResultsBuilder& outputStep(int minutes) {
        dtoutp_ = minutes;
        return *this;
    }
    ResultsBuilder& boundaryB(bool applied = true) {
        boundaryB_ = applied;
        return *this;
    }

    RunResults build() const {
        RunResults r;
        r.nrbran = nrbran_;
        r.nrnode = nrbran_ + 1;
        r.dtoutp = dtoutp_;
        r.start = start_;
        r.boundaryBApplied = boundaryB_;
        for (int j = 1; j <= r.nrnode; ++j) r.grid_H.setCell(j, 0, "     H" + std::to_string(j));
        for (int j = 1; j <= r.nrbran; ++j) {
            r.grid_Q.setCell(j, 0, "    Q" + std::to_string(j));
            r.grid_V.setCell(j, 0, "    V" + std::to_string(j));
        }
        for (int row = 1; row <= rows_; ++row) {
            const std::string label = formatDayTime(start_.plusMinutes(static_cast<long long>(row - 1) * dtoutp_));
            for (ResultTable* t : {&r.grid_H, &r.grid_Q, &r.grid_V, &r.grid_C}) t->setCell(0, row, label);
            for (int j = 1; j <= r.nrnode; ++j) r.grid_H.setCell(j, row, formatFixed(j + row / 1000.0, 6));
            for (int j = 1; j <= r.nrbran; ++j) {
                r.grid_Q.setCell(j, row, formatFixed(-(100.0 * j + row), 2));
                r.grid_V.setCell(j, row, formatFixed(j / 10.0 + row / 10000.0, 6));
            }
            for (int j = 1; j <= 14; ++j)
                r.grid_C.setCell(j, row, j > 7 && !boundaryB_ ? "0" : formatGeneral(j + row / 100.0));
        }
        for (ResultTable* t : {&r.grid_H, &r.grid_Q, &r.grid_V, &r.grid_C}) t->setRowCount(rows_ + 1);
        r.grid_H.setColCount(r.nrnode + 1);
        r.grid_Q.setColCount(r.nrbran + 1);
        r.grid_V.setColCount(r.nrbran + 1);
        r.grid_C.setColCount(boundaryB_ ? 15 : 8);
        return r;
    }

private:
    int nrbran_ = 2;
    int rows_ = 24;
    int dtoutp_ = 60;
    DayTime start_{encodeDate(2000, 1, 1), 0};
    bool boundaryB_ = false;
};

}  // namespace zova::testing
