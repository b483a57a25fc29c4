// Looking series codes up in the result tables.
#include "seriestable.h"

#include "model/fieldrules.h"
#include "text/numtext.h"

namespace zova {

// Trims first, then raises letters, so inner blanks stay: "  h 3 " becomes "H 3".
std::string seriesCode(std::string_view fieldText) { return upperCaseLatin1(trimBlanks(fieldText)); }

bool isUsableSeriesCode(std::string_view code) { return !code.empty() && code.size() <= 7; }

const ResultTable& gridForCode(const RunResults& results, std::string_view code) {
    return results.table(quantityOfCode(code));
}

std::vector<int> columnsForCode(const ResultTable& grid, std::string_view code) {
    std::vector<int> found;
    // Starting at column 1 keeps the date/time column out. A code in several headers yields each
    // of those columns.
    for (int c = 1; c < grid.colCount(); ++c)
        if (trimBlanks(grid.cell(c, 0)) == code) found.push_back(c);
    return found;
}

bool anySeriesField(std::span<const std::string> fields) {
    for (const std::string& f : fields)
        if (!isBlank(f)) return true;
    return false;
}

TimeSeriesTable::TimeSeriesTable(const RunResults& results, std::span<const std::string> fields)
    : results_(&results), dates_(&results.grid_H), rowCount_(results.grid_V.rowCount()) {
    for (const std::string& field : fields) {
        const std::string code = seriesCode(field);
        if (!isUsableSeriesCode(code)) continue;
        const ResultTable& grid = gridForCode(results, code);
        for (int c : columnsForCode(grid, code))
            if (seriesCount() < kMaxSeries) series_.push_back({&grid, c});
    }
}

std::string_view TimeSeriesTable::cell(int col, int row) const {
    // col may reach seriesCount() but no further, so later columns read empty. A series grid
    // shorter than rowCount_ also reads empty past its end.
    if (row < 0 || row >= rowCount_ || col < 0 || col > seriesCount()) return {};
    if (col == 0) {
        if (row == 0) return "Date time";
        return row < dates_->rowCount() ? dates_->cell(0, row) : std::string_view{};
    }
    const Column& s = series_[static_cast<std::size_t>(col - 1)];
    return row < s.grid->rowCount() ? s.grid->cell(s.column, row) : std::string_view{};
}

std::string_view TimeSeriesTable::code(int col) const { return trimBlanks(header(col)); }

}  // namespace zova
