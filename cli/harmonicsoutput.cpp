// The runner's tidal analysis file.
#include "harmonicsoutput.h"

#include <variant>

#include "analysis/harmonicfit.h"
#include "analysis/harmonicsexport.h"

namespace zova::cli {

namespace {

// Every line this file puts on standard error or into `notes` starts with this prefix, so each one
// reads as a message of the runner's --harmonics option.
const std::string kPrefix = "zova-run: --harmonics: ";

// Why there is no analysis; for a run stopped by instability also that its
// tables are written all the same.
std::string refusal(const RunResults& results, const std::string& why) {
    // A run that reached its end gets only the reason. A run stopped by instability also gets the
    // analysis warning on a second line, after the reason's own newline.
    if (!results.stoppedByInstability) return why;
    return why + kPrefix + analysis::kUnstableRunWarning + " No harmonics.csv is written; the tables are.\n";
}

}  // namespace

std::optional<std::string> addHarmonics(const RunResults& results, const RowRange& rows, OutputSet& files,
                                        std::ostream& notes) {
    // within yields the block as a pair, or nothing when the rows do not fit dataRows(). The
    // refusal echoes what was asked, e.g. "--harmonics 5-900 lies outside the 720 result rows".
    const auto block = rows.within(results.dataRows());
    if (!block) {
        const std::string asked = rows.all ? "all" : std::to_string(rows.first) + "-" + std::to_string(rows.last);
        return refusal(results, "zova-run: --harmonics " + asked + " lies outside the " +
                                    std::to_string(results.dataRows()) + " result rows\n");
    }
    // The outcome is either an AnalysisError, whose message becomes the refusal, or a
    // HarmonicAnalysis, which the get below reads.
    const auto outcome = analysis::analyseHarmonics(results, block->first, block->second);
    if (const auto* error = std::get_if<analysis::AnalysisError>(&outcome))
        return refusal(results, kPrefix + error->message + "\n");
    const auto& analysed = std::get<analysis::HarmonicAnalysis>(outcome);
    // Each note goes to `notes` on its own line with the prefix, before the file is added; nullopt
    // tells the caller there is nothing to refuse.
    for (const std::string& note : analysis::analysisNotes(results, analysed)) notes << kPrefix << note << "\n";
    files.add(analysis::kHarmonicsFileName, analysis::harmonicsText(results, analysed));
    return std::nullopt;
}

}  // namespace zova::cli
