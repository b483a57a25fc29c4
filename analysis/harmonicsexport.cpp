// Writing harmonics.csv.
#include "harmonicsexport.h"

#include "text/numtext.h"

namespace zova::analysis {

namespace {

// Formats the phase with two decimals; a phase such as 359.996 rounds to the text "360.00", which
// is written "0.00" so that the column stays below 360.
std::string phaseText(double degrees) {
    std::string text = formatFixed(degrees, 2);
    return text == "360.00" ? "0.00" : text;
}

// Writes one line per entry of `columns`, labelled with `letter` and a 1-based index (H1, H2,
// ...), then Z0 and an amplitude and phase pair for each constituent in `analysed`. The order must
// be the one the header was built from, or values fall under the wrong titles.
void appendLines(std::string& out, char letter, const std::vector<ColumnConstants>& columns,
                 const std::vector<Constituent>& analysed) {
    for (std::size_t j = 0; j < columns.size(); ++j) {
        out += letter + std::to_string(j + 1) + "," + formatFixed(columns[j].z0, 6);
        for (Constituent c : analysed)
            out += "," + formatFixed(columns[j][c].amplitude, 6) + "," + phaseText(columns[j][c].phase);
        out += "\r\n";
    }
}

}  // namespace

std::string harmonicsText(const RunResults& results, const HarmonicAnalysis& analysis) {
    const std::vector<Constituent> analysed = analysis.selection.analysedConstituents();
    std::string out = "Tidal analysis\r\nfrom ";
    // Column 0 of the level grid holds each row's date/time, so the block's limits come from its
    // first and last analysed rows.
    out += results.grid_H.cell(0, analysis.firstRow);
    out += " to ";
    out += results.grid_H.cell(0, analysis.lastRow);
    out += "\r\nnode/branch,Z0";
    for (Constituent c : analysed) {
        const std::string name(constituentName(c));
        out += "," + name + " amplitude," + name + " phase";
    }
    out += "\r\n";
    appendLines(out, 'H', analysis.levels, analysed);
    appendLines(out, 'Q', analysis.discharges, analysed);
    appendLines(out, 'V', analysis.velocities, analysed);
    return out;
}

}  // namespace zova::analysis
