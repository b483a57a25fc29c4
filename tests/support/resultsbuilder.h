// Result tables made in code for the tests of the views, shaped as a run
// leaves them (headers "     H1", "    Q1", "    V1", labels "dd/mm/yyyy hh:nn"
// every output step), in two ways that can be combined:
// - generated rows whose values a test can name without running anything:
//     H of node j in row r:   j + r / 1000        (node 2, row 3: "2.003000")
//     Q of branch j in row r: -(100 j + r)        (branch 2, row 3: "-203.00")
//     V of branch j in row r: j / 10 + r / 10000  (branch 2, row 3: "0.200300")
//     C column j in row r:    j + r / 100, general form ("1.03"); the B columns
//                             hold "0" when boundary B is not applied;
// - rows written cell by cell, appended after the generated ones.
// Either way the rows' moments are those of the clock (start and output step),
// as a run's are; a hand-written label is only the text the tables show.
//
//   RunResults a = ResultsBuilder().branches(3).rows(48).build();   // 48 generated rows
//   RunResults b = ResultsBuilder(2).row("01/01/2000 00:00", {"1.25", "0", "0"}, {"1.50", "2"}, {"0", "0"});
#pragma once

#include <string>
#include <vector>

#include "results/common/runresults.h"
#include "text/datetime.h"
#include "text/numtext.h"

namespace zova::testing {

class ResultsBuilder {
public:
    // Two branches and 24 generated hourly rows from 01/01/2000 00:00.
    ResultsBuilder() = default;
    // `nrbran` branches and no rows yet: add them with row().
    explicit ResultsBuilder(int nrbran) : nrbran_(nrbran), rows_(0) {}

    ResultsBuilder& branches(int n) {
        nrbran_ = n;
        return *this;
    }
    // Number of generated data rows.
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
    // Appends a data row: its date/time label and the cells of the H, Q and V
    // tables from column 1 on (fewer cells leave the rest empty).
    ResultsBuilder& row(const std::string& label, const std::vector<std::string>& h, const std::vector<std::string>& q,
                        const std::vector<std::string>& v) {
        handRows_.push_back({label, h, q, v});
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
        int row = rows_;
        for (const HandRow& hand : handRows_) {
            ++row;
            put(r.grid_H, row, hand.label, hand.h);
            put(r.grid_Q, row, hand.label, hand.q);
            put(r.grid_V, row, hand.label, hand.v);
        }
        for (ResultTable* t : {&r.grid_H, &r.grid_Q, &r.grid_V, &r.grid_C}) t->setRowCount(row + 1);
        r.grid_H.setColCount(r.nrnode + 1);
        r.grid_Q.setColCount(r.nrbran + 1);
        r.grid_V.setColCount(r.nrbran + 1);
        r.grid_C.setColCount(boundaryB_ ? 15 : 8);
        return r;
    }
    operator RunResults() const { return build(); }  // NOLINT: a builder reads as what it builds

private:
    struct HandRow {
        std::string label;
        std::vector<std::string> h, q, v;
    };
    static void put(ResultTable& table, int r, const std::string& label, const std::vector<std::string>& cells) {
        table.setCell(0, r, label);
        for (std::size_t j = 0; j < cells.size(); ++j) table.setCell(static_cast<int>(j) + 1, r, cells[j]);
    }

    int nrbran_ = 2;
    int rows_ = 24;
    int dtoutp_ = 60;
    DayTime start_{encodeDate(2000, 1, 1), 0};
    bool boundaryB_ = false;
    std::vector<HandRow> handRows_;
};

}  // namespace zova::testing
