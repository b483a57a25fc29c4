// The least-squares fit behind analyseHarmonics.
//
// Solver: the normal equations X^T X b = X^T y, accumulated in one pass over
// the rows for all columns at once and factored once (Eigen's LDLT). Forming
// X^T X squares the condition number of the design, but the selection rule
// keeps every pair of fitted frequencies at least one cycle apart over the
// block, so the cosine and sine columns are nearly orthogonal and X^T X stays
// well conditioned (reciprocal condition estimate above 0.1 for every span
// from 12.5 hours to 99 days at 5- to 120-minute steps); the digit lost is
// nothing next to the 6 decimals of the table cells. A QR of
// the design would need the whole block of every column in memory (28,512 x
// 151 values for the largest table) for no accuracy the data can show. Each
// column is shifted by its first value before it is accumulated, so a large
// mean (a river discharge) does not swamp its tide.
#include "harmonicfit.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>

#include "text/numtext.h"

namespace zova::analysis {

namespace {

constexpr int kRowsPerPass = 256;  // rows gathered before they enter the normal equations
constexpr double kDegreesPerRadian = 180 / M_PI;

// Rows are filled one at a time.
using RowMajorMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

struct ColumnRef {
    const ResultTable* table;
    int col;
    char letter;  // H, Q or V
};

// One fitted constituent and the tied ones that ride on its unknowns.
struct FittedTerm {
    Constituent constituent;
    std::vector<std::pair<Constituent, double>> tied;  // with their amplitude ratios
};

std::string rowLabel(const RunResults& r, int row) { return std::string(r.grid_H.cell(0, row)); }

double reduceDegrees(double g) {
    g = std::fmod(g, 360.0);
    if (g < 0) g += 360;
    return g >= 360 ? 0 : g;  // -1e-17 + 360 rounds to 360
}

std::vector<FittedTerm> fittedTerms(const ConstituentSelection& selection) {
    std::vector<FittedTerm> terms;
    for (Constituent c : kAllConstituents)
        if (selection.of(c) == Treatment::Fitted) terms.push_back({c, {}});
    for (Constituent c : kAllConstituents) {
        if (selection.of(c) != Treatment::Tied) continue;
        const Tie tie = *runTie(c);
        for (FittedTerm& t : terms)
            if (t.constituent == tie.parent) t.tied.emplace_back(c, tie.amplitudeRatio);
    }
    return terms;
}

// One row of the design: 1, then cos and sin of each fitted term's argument
// (tied constituents added with their ratios), so that a = A cos G and
// b = A sin G of  A cos(theta - G) = a cos(theta) + b sin(theta).
void designRow(const std::vector<FittedTerm>& terms, const Astronomy& astro, double t,
               Eigen::Ref<Eigen::RowVectorXd> x) {
    x(0) = 1;
    for (std::size_t k = 0; k < terms.size(); ++k) {
        const auto theta = [&](Constituent c) { return astro.speed[indexOf(c)] * t + astro.argument[indexOf(c)]; };
        double cosSum = std::cos(theta(terms[k].constituent)), sinSum = std::sin(theta(terms[k].constituent));
        for (const auto& [c, ratio] : terms[k].tied) {
            cosSum += ratio * std::cos(theta(c));
            sinSum += ratio * std::sin(theta(c));
        }
        x(1 + 2 * k) = cosSum;
        x(2 + 2 * k) = sinSum;
    }
}

std::optional<AnalysisError> checkBlock(const RunResults& results, int firstRow, int lastRow) {
    if (!results.hasResults() || results.dataRows() < 1 || results.rowStep() <= 0)
        return AnalysisError{"There are no results to analyse."};
    if (firstRow < 1 || lastRow < firstRow || lastRow > results.dataRows())
        return AnalysisError{"Rows " + std::to_string(firstRow) + " to " + std::to_string(lastRow) +
                             " are not a block of the " + std::to_string(results.dataRows()) + " result rows."};
    return std::nullopt;
}

AnalysisError tooShort(const RunResults& results, int firstRow, int lastRow, double spanHours) {
    const double needed = shortestSpanHours(results.rowStep());
    // Two decimals, or as many as it takes for the span and the need to read differently.
    int decimals = 2;
    if (std::isfinite(needed))
        while (decimals < 9 && formatFixed(spanHours, decimals) == formatFixed(needed, decimals))
            decimals = decimals == 2 ? 4 : decimals + 1;
    std::string text = "The rows from " + rowLabel(results, firstRow) + " to " + rowLabel(results, lastRow) + " span " +
                       formatFixed(spanHours, decimals) + " hours, too short for a tidal analysis: ";
    if (std::isfinite(needed)) text += "at least " + formatFixed(needed, decimals) + " hours (one M2 tide) are needed.";
    else text += "an output step of " + std::to_string(results.dtoutp) + " minutes never shows the M2 tide.";
    return AnalysisError{text};
}

// Hours from the start of the run to data row `row`.
double runHours(const RunResults& results, int row) { return results.hoursSinceStart(row); }

std::vector<ColumnRef> resultColumns(const RunResults& results) {
    std::vector<ColumnRef> columns;
    for (int j = 1; j <= results.nrnode; ++j) columns.push_back({&results.grid_H, j, 'H'});
    for (int j = 1; j <= results.nrbran; ++j) columns.push_back({&results.grid_Q, j, 'Q'});
    for (int j = 1; j <= results.nrbran; ++j) columns.push_back({&results.grid_V, j, 'V'});
    return columns;
}

// X^T X and X^T y of all columns over the block, y shifted by each column's first value.
struct NormalEquations {
    Eigen::MatrixXd xtx, xty;
    Eigen::RowVectorXd shift;
};

std::variant<NormalEquations, AnalysisError> accumulate(const RunResults& results, int firstRow, int lastRow,
                                                        const std::vector<ColumnRef>& columns,
                                                        const std::vector<FittedTerm>& terms, const Astronomy& astro) {
    const int ncols = static_cast<int>(columns.size());
    const int unknowns = 1 + 2 * static_cast<int>(terms.size());
    NormalEquations eq{Eigen::MatrixXd::Zero(unknowns, unknowns), Eigen::MatrixXd::Zero(unknowns, ncols),
                       Eigen::RowVectorXd::Zero(ncols)};
    RowMajorMatrix x(kRowsPerPass, unknowns), y(kRowsPerPass, ncols);
    for (int passStart = firstRow; passStart <= lastRow; passStart += kRowsPerPass) {
        const int rows = std::min(kRowsPerPass, lastRow - passStart + 1);
        for (int i = 0; i < rows; ++i) {
            const int row = passStart + i;
            designRow(terms, astro, runHours(results, row), x.row(i));
            for (int j = 0; j < ncols; ++j) {
                const std::string_view text = columns[j].table->cell(columns[j].col, row);
                const std::optional<double> value = parseFloat(text);
                if (!value)
                    return AnalysisError{"The value of " + std::string(1, columns[j].letter) +
                                         std::to_string(columns[j].col) + " at " + rowLabel(results, row) +
                                         " is not a number: \"" + std::string(text) + "\"."};
                if (row == firstRow) eq.shift(j) = *value;
                y(i, j) = *value - eq.shift(j);
            }
        }
        eq.xtx.noalias() += x.topRows(rows).transpose() * x.topRows(rows);
        eq.xty.noalias() += x.topRows(rows).transpose() * y.topRows(rows);
    }
    return eq;
}

}  // namespace

std::variant<HarmonicAnalysis, AnalysisError> analyseHarmonics(const RunResults& results, int firstRow, int lastRow) {
    if (auto wrong = checkBlock(results, firstRow, lastRow)) return *wrong;
    HarmonicAnalysis out;
    out.firstRow = firstRow;
    out.lastRow = lastRow;
    out.spanHours = runHours(results, lastRow) - runHours(results, firstRow);
    out.selection = selectConstituents(out.spanHours, results.rowStep(), results.includeN2K2P1);
    if (!out.selection.analysed(Constituent::M2)) return tooShort(results, firstRow, lastRow, out.spanHours);

    const std::vector<ColumnRef> columns = resultColumns(results);
    const std::vector<FittedTerm> terms = fittedTerms(out.selection);
    const CalendarDate date = decodeDate(static_cast<std::int32_t>(results.start.days));
    auto accumulated =
        accumulate(results, firstRow, lastRow, columns, terms, astronomyOf(date.year, date.month, date.day));
    if (auto* wrong = std::get_if<AnalysisError>(&accumulated)) return *wrong;
    const NormalEquations& eq = std::get<NormalEquations>(accumulated);

    const Eigen::LDLT<Eigen::MatrixXd> ldlt(eq.xtx);
    if (ldlt.info() != Eigen::Success || !(ldlt.rcond() > 1e-12))
        return AnalysisError{"The constituents cannot be told apart over these rows."};
    const Eigen::MatrixXd solution = ldlt.solve(eq.xty);

    for (std::size_t j = 0; j < columns.size(); ++j) {
        ColumnConstants constants;
        constants.z0 = solution(0, j) + eq.shift(j);
        for (std::size_t k = 0; k < terms.size(); ++k) {
            const double a = solution(1 + 2 * k, j), b = solution(2 + 2 * k, j);
            const HarmonicConstant fitted{std::hypot(a, b), reduceDegrees(std::atan2(b, a) * kDegreesPerRadian)};
            constants.constants[indexOf(terms[k].constituent)] = fitted;
            for (const auto& [c, ratio] : terms[k].tied)
                constants.constants[indexOf(c)] = {ratio * fitted.amplitude, fitted.phase};
        }
        auto& list = columns[j].letter == 'H' ? out.levels : columns[j].letter == 'Q' ? out.discharges : out.velocities;
        list.push_back(constants);
    }
    return out;
}

// ---- The fit at arbitrary times -------------------------------------------
//
// The same design and the same normal equations as above, its rows at the
// given times instead of at every output row. The selection rule keeps the
// fitted frequencies apart only for a block without gaps: gaps can leave two
// constituents alike at the moments there are, and then the fit would turn
// the small errors of measurements into large false tides. So the
// factorisation's condition must stay within kWorstCondition: 48 hours
// sampled every 10 minutes give about 0.33 (as the rows of a table), with
// six hours missing each day 0.034, with only the first and last six hours
// 0.0004 (errors multiplied some fifty times), the first and last two hours
// 2e-8.
namespace {
constexpr double kWorstCondition = 1e-3;
}  // namespace

std::variant<std::vector<ColumnConstants>, AnalysisError> fitAtTimes(const std::vector<double>& hours,
                                                                     const std::vector<std::vector<double>>& columns,
                                                                     const ConstituentSelection& selection,
                                                                     const Astronomy& astronomy) {
    const std::vector<FittedTerm> terms = fittedTerms(selection);
    const int unknowns = 1 + 2 * static_cast<int>(terms.size());
    const int ncols = static_cast<int>(columns.size());
    const auto times = static_cast<int>(hours.size());
    for (const std::vector<double>& column : columns)
        if (column.size() != hours.size()) return AnalysisError{"Every column needs one value per time."};
    if (times < unknowns) return AnalysisError{"Too few values for the constituents asked for."};
    for (const std::vector<double>& column : columns)
        for (double v : column)
            if (!std::isfinite(v)) return AnalysisError{"A value is not a number."};

    Eigen::MatrixXd xtx = Eigen::MatrixXd::Zero(unknowns, unknowns), xty = Eigen::MatrixXd::Zero(unknowns, ncols);
    Eigen::RowVectorXd shift(ncols);
    for (int j = 0; j < ncols; ++j) shift(j) = columns[j][0];
    RowMajorMatrix x(kRowsPerPass, unknowns), y(kRowsPerPass, ncols);
    for (int passStart = 0; passStart < times; passStart += kRowsPerPass) {
        const int rows = std::min(kRowsPerPass, times - passStart);
        for (int i = 0; i < rows; ++i) {
            designRow(terms, astronomy, hours[passStart + i], x.row(i));
            for (int j = 0; j < ncols; ++j) y(i, j) = columns[j][passStart + i] - shift(j);
        }
        xtx.noalias() += x.topRows(rows).transpose() * x.topRows(rows);
        xty.noalias() += x.topRows(rows).transpose() * y.topRows(rows);
    }
    const Eigen::LDLT<Eigen::MatrixXd> ldlt(xtx);
    if (ldlt.info() != Eigen::Success || !(ldlt.rcond() > kWorstCondition))
        return AnalysisError{"The constituents cannot be told apart at these times."};
    const Eigen::MatrixXd solution = ldlt.solve(xty);

    std::vector<ColumnConstants> out(ncols);
    for (int j = 0; j < ncols; ++j) {
        out[j].z0 = solution(0, j) + shift(j);
        for (std::size_t k = 0; k < terms.size(); ++k) {
            const double a = solution(1 + 2 * k, j), b = solution(2 + 2 * k, j);
            const HarmonicConstant fitted{std::hypot(a, b), reduceDegrees(std::atan2(b, a) * kDegreesPerRadian)};
            out[j].constants[indexOf(terms[k].constituent)] = fitted;
            for (const auto& [c, ratio] : terms[k].tied)
                out[j].constants[indexOf(c)] = {ratio * fitted.amplitude, fitted.phase};
        }
    }
    return out;
}

std::vector<std::string> analysisNotes(const RunResults& results, const HarmonicAnalysis& analysis) {
    std::vector<std::string> notes;
    if (std::string line = notSeparatedLine(analysis.selection, results.rowStep()); !line.empty())
        notes.push_back(std::move(line));
    if (results.stoppedByInstability) notes.emplace_back(kUnstableRunWarning);
    return notes;
}

}  // namespace zova::analysis
