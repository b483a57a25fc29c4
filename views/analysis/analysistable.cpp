// Filling the table of the tidal analysis.
#include "analysistable.h"

#include <QHeaderView>
#include <QTableWidget>
#include <optional>

#include "text/numtext.h"

namespace zova::gui {

using analysis::Constituent;

namespace {

// A missing value becomes "-", so every cell gets text and a value that does not exist at a node
// never reads as zero.
QString fixed(std::optional<double> value, int decimals) {
    return value ? QString::fromStdString(formatFixed(*value, decimals)) : QStringLiteral("-");
}

// The name is converted with its explicit size because a string_view need not end in a null
// character.
QString nameOf(Constituent c) {
    const std::string_view name = analysis::constituentName(c);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

// The order here must match the order of the cells in fillConstantsTable. Example: with three
// analysed constituents there are 1 Z0 column, 3 × 5 constituent columns and 2 asymmetry columns,
// so 18 headers.
QStringList constantsTableHeaders(const analysis::HarmonicAnalysis& analysis) {
    QStringList headers{"Z0\n(m)"};
    for (Constituent c : analysis.selection.analysedConstituents()) {
        const QString name = nameOf(c);
        headers << name + "\namplitude (m)" << name + "\nphase (deg)" << name + "\namplification"
                << name + "\nlag (deg)" << name + "\nlag (min)";
    }
    headers << "M4 / M2\nratio"
            << "2 G(M2) - G(M4)\n(deg)";
    return headers;
}

void fillConstantsTable(QTableWidget& table, const analysis::HarmonicAnalysis& analysis,
                        const std::vector<analysis::NodeTide>& line) {
    const QStringList headers = constantsTableHeaders(analysis);
    const std::vector<Constituent> analysed = analysis.selection.analysedConstituents();
    // clear() drops the old items and headers; the counts set next then size the table for this
    // analysis. line[n] is read for each level n, so line needs at least as many nodes as
    // analysis.levels.
    table.clear();
    table.setColumnCount(static_cast<int>(headers.size()));
    table.setRowCount(static_cast<int>(analysis.levels.size()));
    table.setHorizontalHeaderLabels(headers);
    for (std::size_t n = 0; n < analysis.levels.size(); ++n) {
        QStringList cells{fixed(analysis.levels[n].z0, 3)};
        for (Constituent c : analysed) {
            // i indexes the per-node arrays of line, while levels[n] is indexed by the constituent
            // itself.
            const int i = analysis::indexOf(c);
            const analysis::HarmonicConstant& h = analysis.levels[n][c];
            // A phase of next to nothing is noise: left out as the lag is.
            const std::optional<double> phase =
                analysis::hasPhase(analysis.levels[n], c) ? std::optional<double>(h.phase) : std::nullopt;
            cells << fixed(h.amplitude, 3) << fixed(phase, 1) << fixed(line[n].amplification[i], 3)
                  << fixed(line[n].phaseLagDegrees[i], 1) << fixed(line[n].phaseLagMinutes[i], 1);
        }
        cells << fixed(line[n].m4m2Ratio, 3) << fixed(line[n].asymmetryPhase, 1);
        const int row = static_cast<int>(n);
        // Nodes are numbered from 1 in the row headers; the table takes ownership of each new
        // item.
        table.setVerticalHeaderItem(row, new QTableWidgetItem("H" + QString::number(n + 1)));
        for (qsizetype col = 0; col < cells.size(); ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Without ItemIsEditable the cells are read-only, but they stay selectable so Ctrl+C
            // can copy them.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            table.setItem(row, static_cast<int>(col), item);
        }
    }
    // Widths are fitted only after all cells exist, so the multi-line headers and the widest
    // values both fit.
    table.resizeColumnsToContents();
}

}  // namespace zova::gui
