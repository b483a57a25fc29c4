// Result tables written by hand, for the tests of the views' pure parts: the
// headers a run writes ("     H1", "    Q1", "    V1") and data rows whose
// cells the test chooses, so that worked numbers can be read back.
//
//   RunResults r = ResultsBuilder(2).row("01/01/2000 00:00", {"1.25", "0", "0"}, {"1.50", "2"}, {"0", "0"});
#pragma once

#include <string>
#include <vector>

#include "simulation/results.h"

namespace zova::testing {

class ResultsBuilder {
public:
    // A chain of `nrbran` branches; no data rows yet.
    explicit ResultsBuilder(int nrbran) {
        results_.nrbran = nrbran;
        results_.nrnode = nrbran + 1;
        for (int j = 1; j <= results_.nrnode; ++j) results_.grid_H.setCell(j, 0, "     H" + std::to_string(j));
        for (int j = 1; j <= nrbran; ++j) {
            results_.grid_Q.setCell(j, 0, "    Q" + std::to_string(j));
            results_.grid_V.setCell(j, 0, "    V" + std::to_string(j));
        }
        results_.grid_H.setColCount(results_.nrnode + 1);
        results_.grid_Q.setColCount(nrbran + 1);
        results_.grid_V.setColCount(nrbran + 1);
        setRows(1);
    }

    // Appends a data row: its date/time label and the cells of the H, Q and V
    // tables from column 1 on (fewer cells leave the rest empty).
    ResultsBuilder& row(const std::string& label, const std::vector<std::string>& h,
                        const std::vector<std::string>& q, const std::vector<std::string>& v) {
        const int r = results_.grid_H.rowCount();
        put(results_.grid_H, r, label, h);
        put(results_.grid_Q, r, label, q);
        put(results_.grid_V, r, label, v);
        setRows(r + 1);
        return *this;
    }

    const RunResults& results() const { return results_; }
    operator RunResults() const { return results_; }  // NOLINT: a builder reads as what it builds

private:
    static void put(ResultTable& table, int r, const std::string& label, const std::vector<std::string>& cells) {
        table.setCell(0, r, label);
        for (std::size_t j = 0; j < cells.size(); ++j) table.setCell(static_cast<int>(j) + 1, r, cells[j]);
    }
    void setRows(int rows) {
        for (ResultTable* t : {&results_.grid_H, &results_.grid_Q, &results_.grid_V, &results_.grid_C})
            t->setRowCount(rows);
    }
    RunResults results_;
};

}  // namespace zova::testing
