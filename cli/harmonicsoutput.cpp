// The runner's tidal analysis file.
#include "harmonicsoutput.h"

#include <variant>

#include "analysis/harmonicfit.h"
#include "analysis/harmonicsexport.h"

namespace zova::cli {

std::optional<std::string> addHarmonics(const RunResults& results, const RowRange& rows, OutputSet& files) {
    const auto block = rows.within(results.dataRows());
    if (!block) {
        const std::string asked = rows.all ? "all" : std::to_string(rows.first) + "-" + std::to_string(rows.last);
        return "zova-run: --harmonics " + asked + " lies outside the " + std::to_string(results.dataRows()) +
               " result rows\n";
    }
    const auto outcome = analysis::analyseHarmonics(results, block->first, block->second);
    if (const auto* error = std::get_if<analysis::AnalysisError>(&outcome))
        return "zova-run: --harmonics: " + error->message + "\n";
    files.add(analysis::kHarmonicsFileName,
              analysis::harmonicsText(results, std::get<analysis::HarmonicAnalysis>(outcome)));
    return std::nullopt;
}

}  // namespace zova::cli
