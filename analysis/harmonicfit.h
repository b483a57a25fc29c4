// Least-squares harmonic analysis of the result columns of a run over a block
// of output rows: the mean (Z0) and the amplitude and phase of every
// constituent the block resolves, for the water level of each node and the
// discharge and velocity of each branch.
//
// Phases follow the boundary tide's convention: a column is
// Z0 + sum A cos(speed x t + argument - G), t the run time in hours (data row
// r is at (r - 1) x output step) and the arguments those of the start date,
// so node 1 gives back boundary A's constants.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "analysis/constituents.h"
#include "results/common/runresults.h"

namespace zova::analysis {

struct HarmonicConstant {
    double amplitude = 0;  // in the column's unit: m, m3/sec or m/sec
    double phase = 0;      // G, degrees, 0 <= G < 360
};

// The constants of one column. Constituents the block left out stay 0.
struct ColumnConstants {
    double z0 = 0;  // mean over the block
    std::array<HarmonicConstant, kConstituentCount> constants{};

    const HarmonicConstant& operator[](Constituent c) const { return constants[indexOf(c)]; }
};

struct HarmonicAnalysis {
    int firstRow = 0, lastRow = 0;            // the block, data rows counted from 1
    double spanHours = 0;                     // from the first to the last row
    ConstituentSelection selection;           // which constituents were fitted, tied or left out
    std::vector<ColumnConstants> levels;      // H, node 1 at index 0
    std::vector<ColumnConstants> discharges;  // Q, branch 1 at index 0
    std::vector<ColumnConstants> velocities;  // V, branch 1 at index 0
};

// Why a block could not be analysed, in words for the user.
struct AnalysisError {
    std::string message;
};

// Analyses every column of `results` over data rows firstRow..lastRow
// (1 = the first output row). An error, never an exception, when the run left
// no results, the rows lie outside the table, the block is too short to
// resolve M2, or a cell is not a number (the last row of a run stopped by
// instability). The design is the same for all columns: its normal equations
// are accumulated once over the rows and factored once.
std::variant<HarmonicAnalysis, AnalysisError> analyseHarmonics(const RunResults& results, int firstRow, int lastRow);

// The same least-squares fit at arbitrary times: measurements that are
// unevenly spaced or have gaps. `hours` are the times from the start of the
// run (the convention above), in any order; every column holds one value per
// time. The constituents are those of `selection` (for instance
// selectConstituents over the span of the times); tied ones follow their
// parents as above. An error when a column's length differs from the times',
// a value is not finite, there are fewer times than unknowns, or the times
// cannot tell the constituents apart (a gap where one of them would show).
std::variant<std::vector<ColumnConstants>, AnalysisError> fitAtTimes(const std::vector<double>& hours,
                                                                     const std::vector<std::vector<double>>& columns,
                                                                     const ConstituentSelection& selection,
                                                                     const Astronomy& astronomy);

// Said of every analysis of a run that stopped by instability, and when
// there is no analysis of one: its last rows hold the blow-up.
inline constexpr const char* kUnstableRunWarning =
    "The run stopped because of instability: its last rows are unreliable, and so is an analysis that includes "
    "them.";

// What the user should know beside the constants, one line each: the
// constituents the block did not separate (notSeparatedLine), and the
// warning above when the run stopped by instability.
std::vector<std::string> analysisNotes(const RunResults& results, const HarmonicAnalysis& analysis);

}  // namespace zova::analysis
