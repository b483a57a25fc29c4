// The runner's exports of the result views.
#include "viewexports.h"

#include "analysis/harmonicfit.h"
#include "analysis/harmonicsexport.h"
#include "results/longitudinal/nodegraph.h"
#include "results/longitudinal/statistics.h"
#include "results/timeseries/seriesexport.h"
#include "results/timeseries/seriestable.h"

namespace zova {

namespace {

// "rows 1-N", or "no rows".
std::string tableRows(const RunResults& results) {
    // checkTimeListItems uses this text in its refusal to name the items that exist.
    return results.dataRows() > 0 ? "rows 1-" + std::to_string(results.dataRows()) : "no rows";
}

// Why there is no tidal analysis; after a run stopped by instability also
// that its tables are written all the same.
ExportRefusal harmonicsRefusal(const RunResults& results, std::string why) {
    // The reason is always the first line. The second line is added only after a run stopped by
    // instability, so the runner can tell that the tables are still written.
    ExportRefusal refused{{std::move(why)}};
    if (results.stoppedByInstability)
        refused.lines.push_back(std::string("--harmonics: ") + analysis::kUnstableRunWarning +
                                " No harmonics.csv is written; the tables are.");
    return refused;
}

}  // namespace

std::optional<std::string> checkSeriesRows(const RunResults& results, const RowRange& rows) {
    // A nullopt result means the rows fit. makeSeriesExport relies on this check having passed,
    // because it dereferences within() without testing it.
    if (rows.within(results.dataRows())) return std::nullopt;
    return outsideTables(kSeriesRowsOption, rows, results.dataRows());
}

MadeExport makeSeriesExport(const RunResults& results, const std::vector<std::string>& fields, const RowRange& rows) {
    // This must only be called after checkSeriesRows accepted `rows`.
    const RowBlock block = *rows.within(results.dataRows());
    const TimeSeriesTable table(results, fields);
    ExportFile file{exportFileText(exportLines(table, block.firstRow, block.lastRow)), {}};
    // The graph leaves such codes out without a word; the runner says which.
    std::string unknown;
    // Blank field texts give an empty code and are skipped. A code is named only when it is
    // unusable or its grid has no column for it. The names are joined with "; ", so two unknown
    // codes A and B give "--series: no result column for A; B, left out".
    for (const std::string& field : fields) {
        const std::string code = seriesCode(field);
        if (code.empty()) continue;
        if (isUsableSeriesCode(code) && !columnsForCode(gridForCode(results, code), code).empty()) continue;
        unknown += (unknown.empty() ? "" : "; ") + code;
    }
    if (!unknown.empty()) file.notes.push_back("--series: no result column for " + unknown + ", left out");
    return file;
}

std::optional<std::string> checkStatisticsRows(const RunResults& results, const RowRange& rows) {
    if (rows.within(results.dataRows())) return std::nullopt;
    return outsideTables(kStatisticsExport.option, rows, results.dataRows());
}

MadeExport makeStatisticsExport(const RunResults& results, const RowRange& rows) {
    // The same precondition applies: checkStatisticsRows must have accepted `rows` first.
    const RowBlock block = *rows.within(results.dataRows());
    const Statistics statistics = computeStatistics(results, block.firstRow, block.lastRow);
    // A result cell that is not a number produces an ExportFailure carrying the statistics' own
    // error, and no file.
    if (statistics.error) return ExportFailure{*statistics.error};
    return ExportFile{statisticsExportText(statistics), {}};
}

std::optional<std::string> checkTimeListItems(const RunResults& results, const std::vector<int>& items) {
    // Only the upper bound is checked, because parsed items start at 0. With 10 rows, item 10
    // passes and item 11 gives "--nodes 11 is not an item of the time list (0 and rows 1-10)".
    for (int item : items)
        if (item > results.dataRows())
            return "--nodes " + std::to_string(item) + " is not an item of the time list (0 and " + tableRows(results) +
                   ")";
    return std::nullopt;
}

MadeExport makeNodesExport(const RunResults& results, const std::vector<int>& items) {
    // There is one flag per row of grid_H, indexed directly by item number, so item 0 ticks the
    // header item. at() throws std::out_of_range for an item past that count, so
    // checkTimeListItems should run first.
    std::vector<bool> ticked(static_cast<std::size_t>(results.grid_H.rowCount()), false);
    for (int item : items) ticked.at(static_cast<std::size_t>(item)) = true;
    const NodeGraphs graphs = drawNodeGraphs(results, ticked);
    if (graphs.error) return ExportFailure{*graphs.error};
    return ExportFile{nodeGraphExportText(graphs), {}};
}

MadeExport makeHarmonicsExport(const RunResults& results, const RowRange& rows) {
    // There is no separate check for harmonics: rows outside the tables become a refusal here
    // rather than a dereference of nullopt.
    const std::optional<RowBlock> block = rows.within(results.dataRows());
    if (!block) return harmonicsRefusal(results, outsideTables(kHarmonicsExport.option, rows, results.dataRows()));
    const auto outcome = analysis::analyseHarmonics(results, block->firstRow, block->lastRow);
    // The analysis's own refusal, for example of a block it cannot analyse, is passed on with the
    // option's prefix.
    if (const auto* error = std::get_if<analysis::AnalysisError>(&outcome))
        return harmonicsRefusal(results, "--harmonics: " + error->message);
    const auto& analysed = std::get<analysis::HarmonicAnalysis>(outcome);
    ExportFile file{analysis::harmonicsText(results, analysed), {}};
    // Notes such as constituents not separated go to standard error beside the file, each with the
    // option prefixed.
    for (const std::string& note : analysis::analysisNotes(results, analysed))
        file.notes.push_back("--harmonics: " + note);
    return file;
}

}  // namespace zova
