// The exports of the views and how zova-run asks for them.
#include "exportlist.h"

#include "analysis/harmonicfit.h"
#include "analysis/harmonicsexport.h"
#include "exports/comparisonexports.h"
#include "exports/requests.h"
#include "exports/textexport.h"
#include "results/common/runresults.h"
#include "results/longitudinal/nodegraph.h"
#include "results/longitudinal/statistics.h"
#include "results/timeseries/seriesexport.h"
#include "results/timeseries/seriestable.h"

namespace zova {

FileDialogOptions Export::saveDialog() const {
    FileDialogOptions options;
    options.title = std::string(dialogTitle);
    switch (type) {
        case ExportFileType::Text:
            options.filter = "textfile (*.txt)|*.txt";
            options.defaultExtension = "txt";
            break;
        case ExportFileType::Csv:
            options.filter = "CSV file (*.csv)|*.csv|textfile (*.txt)|*.txt";
            options.defaultExtension = "csv";
            break;
        case ExportFileType::Model:
            options.filter = "zvf files (*.zvf)|*.zvf";
            options.defaultExtension = "zvf";
            break;
    }
    options.initialFolder = std::string(initialFolder);
    options.confirmOverwrite = false;
    return options;
}

bool saveExport(UserInterface& ui, const Export& file, std::string_view text) {
    const std::optional<std::string> name = ui.saveFileName(file.saveDialog());
    return name && writeTextFile(*name, text, ui);
}

namespace {

std::string needsValue(std::string_view option) { return std::string(option) + " needs a value"; }

// Reads a rows option's value into `rows`: the refusal when it is wrong.
std::optional<std::string> readRows(std::string_view option, const std::optional<std::string>& value,
                                    std::optional<RowRange>& rows) {
    if (!value) return needsValue(option);
    auto read = readRowRange(option, *value);
    if (auto* refusal = std::get_if<std::string>(&read)) return std::move(*refusal);
    rows = std::get<RowRange>(read);
    return std::nullopt;
}

// "rows 1-N", or "no rows".
std::string tableRows(const RunResults& results) {
    return results.dataRows() > 0 ? "rows 1-" + std::to_string(results.dataRows()) : "no rows";
}

// --series CODES [--series-rows FIRST-LAST]: one time series graph drawn over
// all rows or FIRST to LAST.
class SeriesExport : public RunnerExport {
public:
    SeriesExport() : RunnerExport(kSeriesExport) {}

    bool reads(std::string_view option) const override { return option == "--series" || option == kRowsOption; }

    std::optional<std::string> read(std::string_view option, const std::optional<std::string>& value) override {
        if (option == kRowsOption) return readRows(option, value, rows_);
        if (!value) return needsValue(option);
        fields_ = splitSeriesCodes(*value);
        if (!fields_) return "--series takes at most six codes separated by ';'";
        if (!anySeriesField(*fields_)) return "--series names no series code";
        return std::nullopt;
    }

    std::optional<std::string> finish() const override {
        if (rows_ && !fields_) return std::string(kRowsOption) + " needs --series";
        return std::nullopt;
    }

    bool asked() const override { return fields_.has_value(); }

    std::optional<std::string> check(const RunResults& results) const override {
        const RowRange asked = rows_.value_or(RowRange{});
        if (asked.within(results.dataRows())) return std::nullopt;
        return outsideTables(kRowsOption, asked, results.dataRows());
    }

    Made make(const RunResults& results) const override {
        const RowBlock rows = *rows_.value_or(RowRange{}).within(results.dataRows());
        const TimeSeriesTable table(results, *fields_);
        File file{exportFileText(exportLines(table, rows.firstRow, rows.lastRow)), {}};
        // The graph leaves such codes out without a word; the runner says which.
        std::string unknown;
        for (const std::string& field : *fields_) {
            const std::string code = seriesCode(field);
            if (code.empty()) continue;
            if (isUsableSeriesCode(code) && !columnsForCode(gridForCode(results, code), code).empty()) continue;
            unknown += (unknown.empty() ? "" : "; ") + code;
        }
        if (!unknown.empty()) file.notes.push_back("--series: no result column for " + unknown + ", left out");
        return file;
    }

private:
    static constexpr std::string_view kRowsOption = "--series-rows";
    std::optional<std::vector<std::string>> fields_;  // one dialog row's field texts, as given
    std::optional<RowRange> rows_;                    // the rows drawn; all when not given
};

// --statistics ROWS: the statistics over those rows.
class StatisticsExport : public RunnerExport {
public:
    StatisticsExport() : RunnerExport(kStatisticsExport) {}

    std::optional<std::string> read(std::string_view option, const std::optional<std::string>& value) override {
        return readRows(option, value, rows_);
    }

    bool asked() const override { return rows_.has_value(); }

    std::optional<std::string> check(const RunResults& results) const override {
        if (rows_->within(results.dataRows())) return std::nullopt;
        return outsideTables(file().option, *rows_, results.dataRows());
    }

    Made make(const RunResults& results) const override {
        const RowBlock rows = *rows_->within(results.dataRows());
        const Statistics statistics = computeStatistics(results, rows.firstRow, rows.lastRow);
        if (statistics.error) return Failure{*statistics.error};
        return File{statisticsExportText(statistics), {}};
    }

private:
    std::optional<RowRange> rows_;
};

// --nodes ITEMS: the node graphs with those items of the time list ticked.
class NodesExport : public RunnerExport {
public:
    NodesExport() : RunnerExport(kNodesExport) {}

    std::optional<std::string> read(std::string_view option, const std::optional<std::string>& value) override {
        if (!value) return needsValue(option);
        items_ = parseTimeListItems(*value);
        if (!items_) return "--nodes " + *value + ": not a list N,N,...";
        return std::nullopt;
    }

    bool asked() const override { return items_.has_value(); }

    std::optional<std::string> check(const RunResults& results) const override {
        for (int item : *items_)
            if (item > results.dataRows())
                return "--nodes " + std::to_string(item) + " is not an item of the time list (0 and " +
                       tableRows(results) + ")";
        return std::nullopt;
    }

    Made make(const RunResults& results) const override {
        std::vector<bool> ticked(static_cast<std::size_t>(results.grid_H.rowCount()), false);
        for (int item : *items_) ticked.at(static_cast<std::size_t>(item)) = true;
        const NodeGraphs graphs = drawNodeGraphs(results, ticked);
        if (graphs.error) return Failure{*graphs.error};
        return File{nodeGraphExportText(graphs), {}};
    }

private:
    std::optional<std::vector<int>> items_;
};

// --harmonics ROWS: the tidal analysis of those rows. Whether the rows suit
// it is told when it is made, after the other exports, with the analysis's
// own refusal of a block it cannot analyse; what the analysis says beside the
// constants (constituents not separated, a run stopped by instability) goes
// to standard error.
class HarmonicsExport : public RunnerExport {
public:
    HarmonicsExport() : RunnerExport(kHarmonicsExport) {}

    std::optional<std::string> read(std::string_view option, const std::optional<std::string>& value) override {
        return readRows(option, value, rows_);
    }

    bool asked() const override { return rows_.has_value(); }

    std::optional<std::string> check(const RunResults&) const override { return std::nullopt; }

    Made make(const RunResults& results) const override {
        const std::optional<RowBlock> block = rows_->within(results.dataRows());
        if (!block) return refusal(results, outsideTables(file().option, *rows_, results.dataRows()));
        const auto outcome = analysis::analyseHarmonics(results, block->firstRow, block->lastRow);
        if (const auto* error = std::get_if<analysis::AnalysisError>(&outcome))
            return refusal(results, "--harmonics: " + error->message);
        const auto& analysed = std::get<analysis::HarmonicAnalysis>(outcome);
        File file{analysis::harmonicsText(results, analysed), {}};
        for (const std::string& note : analysis::analysisNotes(results, analysed))
            file.notes.push_back("--harmonics: " + note);
        return file;
    }

private:
    // Why there is no analysis; after a run stopped by instability also that
    // its tables are written all the same.
    static Refusal refusal(const RunResults& results, std::string why) {
        Refusal refused{{std::move(why)}};
        if (results.stoppedByInstability)
            refused.lines.push_back(std::string("--harmonics: ") + analysis::kUnstableRunWarning +
                                    " No harmonics.csv is written; the tables are.");
        return refused;
    }

    std::optional<RowRange> rows_;
};

}  // namespace

std::vector<std::unique_ptr<RunnerExport>> runnerExports() {
    std::vector<std::unique_ptr<RunnerExport>> list;
    list.push_back(std::make_unique<StatisticsExport>());
    list.push_back(std::make_unique<NodesExport>());
    list.push_back(std::make_unique<SeriesExport>());
    list.push_back(std::make_unique<HarmonicsExport>());
    addComparisonExports(list);
    return list;
}

}  // namespace zova
