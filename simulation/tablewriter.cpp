// Writing result rows: labels, headers and the number texts of each table.
#include "tablewriter.h"

#include <string>

#include "text/numtext.h"

namespace zova {

namespace {

// One data row: label, then the value texts of columns 1..columns. The
// whole row is formatted before its cells are filled, so that reading a
// text back never waits for the stores that wrote it.
template <typename T>
void writeRow(ResultTable& table, int row, const char* label, int columns, const T* values, int decimals,
              TableWriter::RowTexts& texts) {
    table.setCell(0, row, std::string_view(label, 16));
    std::size_t lengths[kMaxNodes + 1];
    for (int j = 1; j <= columns; ++j)
        lengths[j] = formatFixedTo(texts.column[j], static_cast<double>(values[j]), decimals);
    for (int j = 1; j <= columns; ++j) table.setCellFromBuffer(j, row, texts.column[j], lengths[j]);
}

void writeHeaders(ResultTable& table, int columns, const char* prefix) {
    for (int j = 1; j <= columns; ++j) table.setCell(j, 0, prefix + std::to_string(j));
}

}  // namespace

TableWriter::TableWriter(RunResults& results, DayTime start, long double dtcalc, int nrnode, int nrbran)
    : results_(results), start_(start), dtcalc_(dtcalc), nrnode_(nrnode), nrbran_(nrbran) {}

const char* TableWriter::labelFor(int s) {
    // The four writers of one output step share the label.
    if (s != labelStep_) {
        formatDayTime(rowLabelTime(start_, s * dtcalc_), label_);
        labelStep_ = s;
    }
    return label_;
}

void TableWriter::table_H(int s, const FlowState& state) {
    if (s == 0) {
        rowH_ = 1;
        writeHeaders(results_.grid_H, nrnode_, "     H");
    }
    writeRow(results_.grid_H, rowH_++, labelFor(s), nrnode_, state.h.data(), tableDecimals(Quantity::H), texts_);
}

void TableWriter::table_Q(int s, const FlowState& state) {
    if (s == 0) {
        rowQ_ = 1;
        writeHeaders(results_.grid_Q, nrbran_, "    Q");
    }
    writeRow(results_.grid_Q, rowQ_++, labelFor(s), nrbran_, state.q.data(), tableDecimals(Quantity::Q), texts_);
}

void TableWriter::table_V(int s, const FlowState& state) {
    if (s == 0) {
        rowV_ = 1;
        writeHeaders(results_.grid_V, nrbran_, "    V");
    }
    writeRow(results_.grid_V, rowV_++, labelFor(s), nrbran_, state.v.data(), tableDecimals(Quantity::V), texts_);
}

void TableWriter::table_constituents(int s, const Tide& tide) {
    if (s == 0) rowC_ = 1;  // its headers are never rewritten
    ResultTable& table = results_.grid_C;
    const int row = rowC_++;
    table.setCell(0, row, std::string_view(labelFor(s), 16));
    for (int j = 1; j <= 14; ++j) table.setCell(j, row, formatGeneral(static_cast<double>(tide.cc[j - 1])));
}

}  // namespace zova
